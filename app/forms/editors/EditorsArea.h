// The editors area as the program composes it: the shared editor state, the dataset library's
// table families, the table CSV readers, the limit-line files and the dispatch to each kind's
// editor, wired to the shell's hooks and commands and to the file managers' kinds.
#pragma once

#include "modules/editors/dispatch.h"
#include "modules/editors/editorGeneral.h"
#include "modules/editors/limitLineFile.h"
#include "modules/editors/standardFiles.h"
#include "modules/editors/stdCsv.h"
#include "modules/editors/tableCsv.h"
#include "modules/editors/tableEditor.h"
#include "modules/editors/tableFiles.h"
#include "modules/editors/tableLibrary.h"
#include "modules/editors/tvTableLibrary.h"

class QWidget;

namespace vdk {

class InstrumentArea;
class Workspace;

class EditorsArea {
 public:
  // `mainWindow` is the window whose menus, toolbar and status bar a sibling program disables.
  EditorsArea(Workspace& shell, InstrumentArea& instrument, QWidget* mainWindow);
  EditorsArea(const EditorsArea&) = delete;
  EditorsArea& operator=(const EditorsArea&) = delete;

  Workspace& shell;
  InstrumentArea& instrument;
  EditorGeneral eg;
  MedaxTableLibrary lib;
  MedaxStandardLibrary standards;
  TableFamilies fam;
  TvTableLibrary tv;
  TableCsv csv;
  StdCsv stdCsv;
  LimitLineFiles limitLines;
  EditorDispatch dispatch;
  EditorServices services;
};

}  // namespace vdk
