// The conversion mode of each table editor, by editor kind: the older-generation conversion
// hands a file to the editor of its model type, which loads it and writes the table without a
// window. An editor joins by adding its line to EgRegisterConverters.
#pragma once

#include "modules/editors/dispatch.h"
#include "modules/editors/tableEditor.h"

namespace vdk {

class LimitLineFiles;
class TableCsv;
class TableFamilies;
class TableLibrary;

// What the editors' logic is built from.
struct EditorParts {
  EditorServices& services;
  TableCsv& csv;
  TableLibrary& lib;
  TableFamilies& fam;
  LimitLineFiles& limitLines;
};

// The conversion by the editor that `make()` builds.
template <class Make>
std::function<bool()> EgConverter(Make make) {
  return [make] {
    auto editor = make();
    return editor->Convert();
  };
}

void EgRegisterConverters(EditorDispatch& dispatch, EditorParts parts);

class Regional;
class TvTableLibrary;
namespace strings {
class Strings;
}

// What the TV limit-table and emission-mask editors take besides.
struct TvEditorParts {
  EditorServices& services;
  TableCsv& csv;
  TableLibrary& lib;
  TvTableLibrary& tv;
  const Regional& regional;
  const strings::Strings& str;
};

void EgRegisterTvConverters(EditorDispatch& dispatch, TvEditorParts parts);

class StandardEditor;
class StandardLibrary;

// What the standards editor takes besides: its families, the decimal separator of its boxes and
// the wiring of its standard CSV (an older ".KXU" standard is read as standard CSV).
struct StandardEditorParts {
  EditorServices& services;
  StandardLibrary& lib;
  QString decimalSep;
  std::function<void(StandardEditor&)> wire;
};

void EgRegisterStandardConverter(EditorDispatch& dispatch, StandardEditorParts parts);

}  // namespace vdk
