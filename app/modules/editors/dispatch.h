// Opening the editor of a table kind: the model types with their row counts, extensions and
// editors, the editor state an opening prepares, the sibling programs for wizard sets and wizard
// results, and the Open dialog's file types per kind.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "modules/editors/editorGeneral.h"

namespace vdk {

class Lang;
class Launcher;
class Messages;
class ModelTypes;
class StatusBar;
class TableLibrary;

enum class EditorKind : int16_t {
  None,
  CableModel,
  LimitLine,
  Transducer,
  ChannelTable,
  Standard,
  LimitTable,
  EmissionMask,
  WizardSet,     // a sibling program
  WizardResult,  // a sibling program
};

struct EditorTypeRow {
  int16_t type;
  int16_t maxRows;          // -1: left as it was
  int32_t extensionTextId;  // 0: left as it was
  EditorKind editor;
};
// The row of a model type; nullptr for a type without an editor (14 to 19, 24, outside 0..27).
const EditorTypeRow* EgFindEditorType(int16_t type);

// One entry of the Open dialog: its text and the patterns it lists.
struct FileFilterEntry {
  QString text;
  QStringList patterns;
};
// The Open dialog's entries for a kind, the first one preselected; `extension` is the kind's
// extension in lower case.
std::vector<FileFilterEntry> EgFileFilters(const Lang& lang, int16_t modelType,
                                           const QString& extension);
// A pattern that matches without regard to case ("*.csv" as "*.[cC][sS][vV]").
QString EgAnyCasePattern(const QString& pattern);
// The entries as a file dialog's filter ("text (patterns)" joined by ";;"), any case.
QString EgFilterString(const std::vector<FileFilterEntry>& entries);

class EditorDispatch {
 public:
  EditorDispatch(EditorGeneral& eg, ModelTypes& model, const Lang& lang, Messages& msg,
                 StatusBar& sb, Launcher& launcher, TableLibrary& lib);

  // The editors register how they are shown (modally; the call returns when it has closed).
  // A kind without an editor answers "This command is not available yet.".
  std::map<EditorKind, std::function<void()>> editors;
  // The conversion mode of each table editor without a window: it loads EgFileName and writes
  // the table into FileConvertFolder (TableEditorFrame::Convert); true when it wrote the file.
  std::map<EditorKind, std::function<bool()>> converters;
  // Disables (false) and enables the main window's menus, toolbar and status bar around a
  // sibling program.
  std::function<void(bool enabled)> setMainControlsEnabled;
  // Shows the Open dialog: its title, filter entries and start folder; "" when cancelled.
  std::function<QString(const QString& title, const std::vector<FileFilterEntry>& filters,
                        const QString& folder)>
      openDialog;

  // Opens the editor of `type` on EgFileName ("" for a new table); nothing for a type without
  // an editor.
  void OpenModelEditor(int16_t type);
  // The older-generation conversion of one table file: the editor of `type` loads `source` and
  // saves it into `folder` under the table's name, replacing a file there only with `overwrite`;
  // its checks say nothing. True only when it saved.
  bool EgConvertTable(int16_t type, const QString& source, const QString& folder, bool overwrite);
  // The kind's current type, choice lists, extension and row count.
  void EgInitEditorType(int16_t type);
  // Runs `program` of the program folder with `argument` as its one argument and waits for it,
  // the main window's controls disabled meanwhile; `failureText` when it cannot be started.
  // EgFileName is emptied.
  void StartExternalTool(const QString& program, const QString& argument, int32_t failureText);
  void EgStartWizardSetEditor();
  void EgStartReportGenerator();
  // The Open dialog of the current editor kind; "" when cancelled.
  QString EgGetFileFilter(const QString& initialFolder);

 private:
  EditorGeneral& eg_;
  ModelTypes& model_;
  const Lang& lang_;
  Messages& msg_;
  StatusBar& sb_;
  Launcher& launcher_;
  TableLibrary& lib_;
};

}  // namespace vdk
