// The standards and profile editor's window: name, type, file type and description above the
// settings of the chosen type (bandwidths, sweep time, span and the type's own rows), shown or
// hidden per type from the layout data, and the commands New, Open, Save and Close. The logic is
// StandardEditor's; the window applies its model after every change.
#pragma once

#include <map>

#include "forms/editors/SemSegmentGrid.h"
#include "forms/editors/TableEditorDialog.h"
#include "modules/editors/standardEditor.h"

class QCheckBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QPushButton;

namespace vdk {

class FmEditorStandard : public TableEditorDialog {
  Q_OBJECT

 public:
  FmEditorStandard(Shell& shell, EditorServices& services, StandardLibrary& lib,
                   QWidget* parent = nullptr);

  StandardEditor& editor() { return editor_; }
  // A control by the form's name ("TbRBW1", "CbAutoSpan1", "CbTrcDet1", "LbCBWUnit1" ...).
  QWidget* ctrl(const char* name) const;
  // Is the settings row of `row` shown?
  bool rowShown(StdRow row) const;
  SemSegmentGrid* semGrid() const { return frSem_; }

 protected:
  void fromEditor() override;

 private:
  struct Text {
    QLineEdit* box;
    QLabel* unit;
    QString StdModel::*field;
    StdField check;
  };
  struct Auto {
    QCheckBox* box;
    uint8_t StdModel::*state;
    std::vector<QWidget*> governs;
  };
  struct Choice {
    QComboBox* box;
    QString StdModel::*field;
    const EgList* list;
    bool marks;
  };
  QLineEdit* addText(const char* name, QString StdModel::*field, StdField check);
  QComboBox* addChoice(const char* name, QString StdModel::*field, const EgList& list, bool marks);
  QGroupBox* addAutoFrame(const char* name, int32_t title, QLineEdit* box, uint8_t StdModel::*state,
                          int32_t unit);
  void validate(const Text& t);
  // The constructor's parts, in this order: the type box beside the name; the settings frame
  // with its rows; the emission-mask page; View and Help; the help ids; the connections to the
  // editor.
  void buildTypeBox();
  void buildSettings();
  void buildSemPage();
  void buildButtons();
  void assignHelpIds();
  void connectEditor();

  StandardEditor editor_;
  QComboBox* cbStandardType_;
  QGroupBox* frame1_;
  SemSegmentGrid* frSem_;
  QPushButton* btView_;
  QPushButton* btEdit_;
  QPushButton* btHelp_;
  QFormLayout* rows_;
  std::map<StdRow, QWidget*> rowFields_;
  std::vector<Text> texts_;
  std::vector<Auto> autos_;
  std::vector<Choice> choices_;
  QWidget* frSpan_ = nullptr;
  QLabel* lbCbwUnit_ = nullptr;
};

}  // namespace vdk
