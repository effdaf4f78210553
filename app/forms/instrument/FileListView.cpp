#include "forms/instrument/FileListView.h"

#include <QApplication>
#include <QSignalBlocker>
#include <QStyle>

#include "forms/shell/ItemCommits.h"

namespace vdk {

namespace {

QIcon IconOf(const QString& key) {
  QStyle* s = QApplication::style();
  if (key == kIconFolder || key == "OpenFolder") return s->standardIcon(QStyle::SP_DirIcon);
  if (key == kIconLockedFile) return s->standardIcon(QStyle::SP_FileDialogInfoView);
  if (key == "HardDrive" || key == "Floppy" || key == "NetDrive" || key == "Cdrom")
    return s->standardIcon(QStyle::SP_DriveHDIcon);
  return s->standardIcon(QStyle::SP_FileIcon);
}

}  // namespace

void FlvSetUp(QTreeWidget* view) {
  view->setRootIsDecorated(false);
  view->setSelectionMode(QAbstractItemView::ExtendedSelection);
  view->setEditTriggers(QAbstractItemView::EditKeyPressed);
  // A typed name is taken after its editor's commit (see AfterItemCommit).
  view->setItemDelegate(new ItemCommitDelegate(view));
  view->setHeaderLabels({"Name", "Date", "Time", ""});
  view->setColumnHidden(3, true);
}

void FlvShow(QTreeWidget* view, const FileList& list) {
  const QSignalBlocker block(view);
  view->setUpdatesEnabled(false);
  view->clear();
  for (size_t i = 0; i < list.rows.size(); ++i) {
    const FileRow& r = list.rows[i];
    auto* item = new QTreeWidgetItem(view, {r.text, r.date, r.time, r.sortKey});
    item->setData(0, Qt::UserRole, r.key);
    item->setData(1, Qt::UserRole, r.icon);
    item->setIcon(0, IconOf(r.icon));
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    item->setSelected(r.selected);
    if (static_cast<int>(i) == list.current)
      view->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
  }
  view->setUpdatesEnabled(true);
}

void FlvRead(const QTreeWidget* view, FileList& list) {
  list.current = -1;
  const int n = view->topLevelItemCount();
  for (int i = 0; i < n && i < static_cast<int>(list.rows.size()); ++i) {
    const QTreeWidgetItem* item = view->topLevelItem(i);
    list.rows[static_cast<size_t>(i)].selected = item->isSelected();
    if (item == view->currentItem()) list.current = i;
  }
}

void CmbShow(QComboBox* combo, const FolderCombo& c) {
  const QSignalBlocker block(combo);
  combo->clear();
  for (const ComboItem& i : c.items)
    combo->addItem(IconOf(i.image), QString(std::max(0, i.indent - 1) * 2, ' ') + i.text, i.key);
  combo->setCurrentIndex(c.selected);
  combo->setToolTip(c.toolTip);
}

}  // namespace vdk
