// The limit-line editor's logic: up to 1000 points (x, y) with the x unit, the x scaling, which
// switches the kind between absolute (".ABSLIM") and relative (".RELLIM") lines, and the y unit;
// read and written through the limit-line files.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "modules/editors/editorGeneral.h"
#include "modules/editors/limitLineFile.h"
#include "modules/editors/tableEditor.h"

namespace vdk {

class LimitLineEditor : public TableEditorFrame {
 public:
  struct Row {
    bool hasX = false;
    bool hasY = false;
    double X = 0;
    double Y = 0;
    bool inUse() const { return hasX || hasY; }
  };
  // A cell being edited: its row (0 to 999), column (0 x, 1 y) and typed text.
  struct Cell {
    int row;
    int column;
    QString text;
  };

  LimitLineEditor(EditorServices& s, LimitLineFiles& files);

  std::vector<Row> rows;  // EgMaxRows rows
  // The editor's unit lists: the kind's lists, plus a unit a file brought that they lack.
  EgList xUnits, yUnits;
  int xUnit = 0, yUnit = 0, xScale = 0;
  // The cell being edited, if any; Save, Sort and View check it first.
  std::optional<Cell> editing;

  // FillLists: the lists of the kind, entry 0 selected.
  void FillLists();
  // The text a cell shows: x with up to 12 decimals, y with two; "" for an empty cell.
  QString cellText(int row, int column) const;
  // A cell that is left: "" empties it (the stored value stays), a number is clamped into the
  // selected unit's range and stored, other text is refused with 10454. A text equal to what
  // the cell shows changes nothing, so a shown 12.35 never replaces 12.345.
  bool CellValidate(int row, int column, const QString& text);
  // The column headers: symbol and unit ("f (Hz)", " (dBm)").
  QString header(int column) const;
  void CbXUnitClick(int index);
  void CbYUnitClick(int index);
  // Absolute (0) or relative (1): the kind and the extension follow.
  void CbXScaleClick(int index);
  // The points in use from row 0 up to the first row not in use.
  EgLimitLineRecord FormToRecord() const;
  // View: Sort, then the points in use plotted as one curve of straight lines.
  void BtViewClick();
  EgPreviewRecord previewRecord() const;

 protected:
  int32_t titleTextId() const override { return 12822; }  // "Limit Line Editor"
  bool LoadFile(const QString& path) override;
  bool SaveFile(const QString& path) override;
  bool CheckTable() override;
  void ClearRows() override;
  void SortRows() override;

 private:
  bool commitEditing();

  LimitLineFiles& files_;
};

}  // namespace vdk
