// The TV emission-mask editor's window: name, description and file type above the segment grid
// (four tabs of five segments), and the commands New, Open, Save, Sort, View and Close. The logic
// is EmissionMaskEditor's; the grid shows its segment table and reports to it.
#pragma once

#include "forms/editors/SemSegmentGrid.h"
#include "forms/editors/TableEditorDialog.h"
#include "modules/editors/emissionMaskEditor.h"

namespace vdk {

class FmEditorEmissionMask : public TableEditorDialog {
  Q_OBJECT

 public:
  FmEditorEmissionMask(Shell& shell, EditorServices& services, TableCsv& csv, TableLibrary& lib,
                       TvTableLibrary& tv, QWidget* parent = nullptr);

  EmissionMaskEditor& editor() { return editor_; }
  SemSegmentGrid* grid() const { return grid_; }

 protected:
  void fromEditor() override;
  void focusField(int field) override;
  // An unreadable file at load leaves the window open with a new mask (not while converting).
  bool closesOnFailedLoad() override;

 private:
  EmissionMaskEditor editor_;
  SemSegmentGrid* grid_;
};

}  // namespace vdk
