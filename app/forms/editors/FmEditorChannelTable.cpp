#include "forms/editors/FmEditorChannelTable.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QTimer>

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
  for (int32_t id = 12878; id <= 12882; ++id) headers << shell.lang.LangGetStr(id);
  grid_->setHorizontalHeaderLabels(headers);
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  const int lengths[kChannelColumns] = {15, 5, 11, 5, 11};
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < kChannelColumns; ++c) grid_->setItem(r, c, new QTableWidgetItem);
  top_->addWidget(grid_, 1, 0);
  moveWithKeys(grid_);
  checkFieldsOn(FieldChecks::OnEveryCommand, grid_);

  connect(grid_, &QTableWidget::itemChanged, this, [this, lengths](QTableWidgetItem* item) {
    if (filling_) return;
    const int r = item->row(), c = item->column();
    editor_.CellChange(r, c, item->text().left(lengths[c]));
    editor_.validateFailed = false;
    const bool ok = editor_.CellValidate(r, c);
    filling_ = true;
    item->setText(editor_.rows[size_t(r)][size_t(c)]);
    filling_ = false;
    if (!ok)  // the refused cell keeps the focus
      QTimer::singleShot(0, this, [this, item] {
        grid_->setCurrentItem(item);
        grid_->editItem(item);
      });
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
  for (int r = 0; r < grid_->rowCount() && r < static_cast<int>(editor_.rows.size()); ++r)
    for (int c = 0; c < kChannelColumns; ++c)
      grid_->item(r, c)->setText(editor_.rows[size_t(r)][size_t(c)]);
  filling_ = false;
}

void FmEditorChannelTable::focusField(int field) {
  if (field < 0) return TableEditorDialog::focusField(field);
  grid_->setCurrentCell(field / kChannelColumns, field % kChannelColumns);
  grid_->setFocus();
}

}  // namespace vdk
