// The cable-model editor's window: name, description, file type, the propagation velocity in
// three editable views with their presets, a grid of 20 points whose cells are the table (two
// blocks of ten rows side by side), and the commands New, Open, Save, Sort and Close. The logic
// is CableModelEditor's.
#pragma once

#include <array>
#include <utility>

#include "forms/editors/TableEditorDialog.h"
#include "modules/editors/cableModelEditor.h"

class QComboBox;
class QTableWidget;

namespace vdk {

class FmEditorCableModel : public TableEditorDialog {
  Q_OBJECT

 public:
  FmEditorCableModel(Shell& shell, EditorServices& services, TableCsv& csv, TableLibrary& lib,
                     TableFamilies& fam, QWidget* parent = nullptr);

  CableModelEditor& editor() { return editor_; }
  // Rows 1 to 10 in columns 0 and 1, rows 11 to 20 in columns 3 and 4; column 2 numbers them.
  QTableWidget* Grid() const { return grid_; }
  // The grid cell of a point's frequency (column 0) or attenuation (1), row 0 to 19.
  static std::pair<int, int> CellOf(int row, int column);
  // CbPropAbs, CbPropRel, CbDielectricRel.
  QComboBox* View(int view) const { return views_[size_t(view)]; }

 protected:
  void fromEditor() override;
  void focusField(int field) override;

 private:
  // The point and column of a grid cell; row -1 for the numbers.
  static std::pair<int, int> PointOf(int gridRow, int gridColumn);
  // A cell's text typed or committed: the editor's check, the cell shown as the editor keeps it;
  // false when refused.
  bool takeCell(int gridRow, int gridColumn, const QString& text);
  CableModelEditor editor_;
  QTableWidget* grid_;
  std::array<QComboBox*, 3> views_;
};

}  // namespace vdk
