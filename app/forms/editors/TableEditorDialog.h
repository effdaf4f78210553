// What the windows of the channel-table, transducer and cable-model editors share: the name,
// description and file-type fields, the command buttons, and the frame's life cycle (load, the
// conversion mode when shown, the guard when closed). Each window adds its grid and fields and
// redraws them from its editor in fromEditor().
#pragma once

#include <QStringList>
#include <initializer_list>
#include <utility>
#include <vector>

#include "forms/shell/StackedDialog.h"
#include "modules/editors/tableEditor.h"

class QAbstractItemView;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace vdk {

class GridKeyDelegate;

class TableEditorDialog : public StackedDialog {
  Q_OBJECT

 public:
  QLineEdit* TbName() const { return tbName_; }
  QLineEdit* TbDescr() const { return tbDescr_; }
  QComboBox* CbExt() const { return cbExt_; }
  QPushButton* BtSave() const { return btSave_; }
  QPushButton* BtSort() const { return btSort_; }
  // True when the load found the file unreadable (the window then closes at once, unless the
  // editor keeps it open).
  bool loadFailed() const { return loadFailed_; }
  // True once the window's close was granted (a cell left then is not committed).
  bool closing() const { return closing_; }

 protected:
  // `nameLabel`: the kind's name label text number. The editor may be a member of the window
  // that is made after this base: nothing of it is used before wireFrame().
  TableEditorDialog(Shell& shell, TableEditorFrame& frame, int32_t nameLabel, QWidget* parent);

  // The editor redraws the window and closes it (call once the editor exists).
  void wireFrame();
  // The fields and the grid from the editor.
  virtual void fromEditor();
  // Whether a file that cannot be read at load closes the window at once.
  virtual bool closesOnFailedLoad() { return true; }
  // Puts the focus where a failed check asks (-1 name, -2 description, else the editor's cell).
  virtual void focusField(int field);
  void formLoad() override;
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void reject() override;
  // The moving keys of a grid whose cells are the table, over all its rows (GridKeyTarget); the
  // cells' editors, whose check takes a committed text.
  GridKeyDelegate& moveWithKeys(QTableWidget* grid);
  // Help context ids: the window's, then the controls' by name (every control of that name).
  void setHelpIds(int32_t window, std::initializer_list<std::pair<const char*, int32_t>> controls);
  // Adds a command button below the others.
  QPushButton* addButton(const char* name, int32_t captionId);
  // Which commands check the field being edited (call once every button is added). A click on a
  // command button does not take the focus; a checking command leaves the field first, its check
  // running there once, and a refusal stops the command. Typing in a cell of `grid` (if any) is a
  // change, and a close that was granted commits no cell.
  enum class FieldChecks {
    OnCheckingCommands,  // Save, Sort, View, Delete; not New, Open, Close
    OnEveryCommand,
  };
  void checkFieldsOn(FieldChecks when, QAbstractItemView* grid);

  QGridLayout* fields_;   // name, file type and description; editors add rows
  QVBoxLayout* buttons_;  // New, Open, Save, Close, Sort; editors add theirs
  QGridLayout* top_;      // fields at (0, 0), the editor's grid at (1, 0), buttons at the right
  bool filling_ = false;

 private:
  // Leaves the field that has the focus (for the button pressed), committing a cell's editor
  // and finishing a text box; false when the check on leaving refused it.
  bool leaveFocusedField();

  TableEditorFrame& frame_;
  QLineEdit* tbName_;
  QLineEdit* tbDescr_;
  QComboBox* cbExt_;
  QPushButton* btSave_;
  QPushButton* btSort_;
  std::vector<QPushButton*> commandButtons_;
  QPushButton* pressed_ = nullptr;  // the command button pressed last
  bool everyCommandChecks_ = false;
  bool loadFailed_ = false;
  bool closing_ = false;
};

}  // namespace vdk
