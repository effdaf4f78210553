/*
 * Shows a channel table in a grid whose rows and columns match the editor's one to one, so no
 * translation of positions is needed. Input reaches takeCell from the key delegate or from
 * itemChanged, is checked by editor_, and is shown again as the editor keeps it. fromEditor
 * refills the whole grid, and filling_ keeps such writes from being taken as input.
 */
#include "forms/editors/FmEditorChannelTable.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QTableWidget>

#include "forms/editors/GridKeys.h"
#include "modules/shell/lang.h"
#include "modules/shell/shell.h"

namespace vdk {

FmEditorChannelTable::FmEditorChannelTable(Shell& shell, EditorServices& services, TableCsv& csv,
                                           TableLibrary& lib, TableFamilies& fam, QWidget* parent)
    : TableEditorDialog(shell, editor_, 12837, parent),  // "Channel Table Name"
      editor_(services, csv, lib, fam),
      grid_(control<QTableWidget>("Grid")) {
  wireFrame();
  const int rows = static_cast<int>(editor_.rows.size());
  grid_->setRowCount(rows);
  grid_->setColumnCount(kChannelColumns);
  QStringList headers;
  // Five consecutive text ids give the column headers from left to right.
  for (int32_t id = 12878; id <= 12882; ++id) headers << shell.lang.LangGetStr(id);
  grid_->setHorizontalHeaderLabels(headers);
  // Each column as wide as its header (and cells); the window opens wide enough for them all.
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // The last column takes up any width left over, so no gap opens at the right when the window is
  // widened.
  grid_->horizontalHeader()->setStretchLastSection(true);
  grid_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
  // fromEditor and takeCell use the items without a null test, so every cell needs one from the
  // start.
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < kChannelColumns; ++c) grid_->setItem(r, c, new QTableWidgetItem);
  top_->addWidget(grid_, 1, 0);
  moveWithKeys(grid_).check = [this](const QModelIndex& i, const QString& text) {
    return takeCell(i.row(), i.column(), text);
  };
  checkFieldsOn(FieldChecks::OnEveryCommand, grid_);
  // Made after the items are set, so filling the empty grid doesn't reach takeCell.
  connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (!filling_) takeCell(item->row(), item->column(), item->text());
  });
  setHelpIds(10154, {{"BtNew", 10287},
                     {"BtOpen", 10285},
                     {"BtSave", 10286},
                     {"BtClose", 10283},
                     {"BtSort", 10288},
                     {"TbDescr", 10302},
                     {"TbName", 10310},
                     {"CbExt", 10310},
                     {"Grid", 10282}});
  setWindowTitle(editor_.caption);
}

void FmEditorChannelTable::fromEditor() {
  TableEditorDialog::fromEditor();
  filling_ = true;
  // The row count was fixed at construction, so the loop stops at the shorter of grid and editor.
  for (int r = 0; r < grid_->rowCount() && r < static_cast<int>(editor_.rows.size()); ++r)
    for (int c = 0; c < kChannelColumns; ++c)
      grid_->item(r, c)->setText(editor_.rows[size_t(r)][size_t(c)]);
  filling_ = false;
}

bool FmEditorChannelTable::takeCell(int row, int column, const QString& typed) {
  static constexpr int kLengths[kChannelColumns] = {15, 5, 11, 5, 11};
  // Each column has its own limit: text in column 0 is cut to 15 characters, in column 1 to 5.
  const QString text = typed.left(kLengths[column]);
  const auto pending = editor_.editing;
  // The pending cell is copied before CellChange can alter it. If the refused text is committed
  // again unchanged, this sends it through the check instead of the early return.
  const bool refusedHere = pending && pending->row == row && pending->column == column;
  // A text left as it was is taken as it stands (unless it is the refused one).
  if (text == editor_.rows[size_t(row)][size_t(column)] && !refusedHere) return true;
  editor_.CellChange(row, column, text);
  editor_.validateFailed = false;
  const bool ok = editor_.CellValidate(row, column);  // a refusal puts the focus back here
  // The flag must cover the setText, or showing the editor's version would call takeCell from
  // within itself.
  filling_ = true;
  grid_->item(row, column)->setText(editor_.rows[size_t(row)][size_t(column)]);
  filling_ = false;
  return ok;
}

void FmEditorChannelTable::focusField(int field) {
  if (field < 0) return TableEditorDialog::focusField(field);
  // A field code is row * kChannelColumns + column; with five columns, 12 means row 2, column 2.
  // Negative codes went to the base class above.
  GridFocusCell(grid_, grid_->model()->index(field / kChannelColumns, field % kChannelColumns));
}

}  // namespace vdk
