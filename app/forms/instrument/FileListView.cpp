#include "forms/instrument/FileListView.h"

#include <QEvent>
#include <QHash>
#include <QHeaderView>
#include <QPixmap>
#include <QSignalBlocker>

#include "forms/shell/ItemCommits.h"
#include "modules/shell/pictures.h"

namespace vdk {

namespace {

// Keeps the first column of a view fitted while the view changes size.
class NameColumnFit : public QObject {
 public:
  explicit NameColumnFit(QTreeWidget* view) : QObject(view), view_(view) {
    setObjectName(kName);
    view->viewport()->installEventFilter(this);
  }
  static NameColumnFit* of(QTreeWidget* view) {
    auto* fit =
        dynamic_cast<NameColumnFit*>(view->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly));
    return fit ? fit : new NameColumnFit(view);
  }
  static inline const QString kName = QStringLiteral("FlvNameColumnFit");
  void fit() const {
    QHeaderView* h = view_->header();
    int others = 0;
    for (int c = 1; c < h->count(); ++c)
      if (!h->isSectionHidden(c)) others += h->sectionSize(c);
    const int spare = view_->viewport()->width() - others;
    h->resizeSection(0,
                     std::max(static_cast<QAbstractItemView*>(view_)->sizeHintForColumn(0), spare));
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Resize) fit();
    return QObject::eventFilter(watched, e);
  }

 private:
  QTreeWidget* view_;
};

}  // namespace

void FolderComboBox::showPopup() {
  if (beforePopup) beforePopup();
  QComboBox::showPopup();
}

QIcon FlvIcon(const QString& key) {
  // One icon per key: a list of many rows shares it.
  static QHash<QString, QIcon> made;
  if (const auto it = made.constFind(key); it != made.constEnd()) return *it;
  // Drives of every kind look alike; an unknown key is a file.
  const bool drive = key == "Floppy" || key == "NetDrive" || key == "Cdrom";
  const QString shown = drive                        ? QStringLiteral("HardDrive")
                        : pictures::PicHasImage(key) ? key
                                                     : kIconFile;
  const QIcon icon(QPixmap::fromImage(pictures::PicImageByKey(shown, 16)));
  made.insert(key, icon);
  return icon;
}

void FlvPictureButton(QPushButton* button, const QImage& picture) {
  button->setText(QString());
  button->setIcon(QIcon(QPixmap::fromImage(picture)));
  button->setIconSize(picture.size());
}

void FlvFitNameColumn(QTreeWidget* view) {
  QHeaderView* h = view->header();
  h->setStretchLastSection(false);
  h->setSectionResizeMode(QHeaderView::ResizeToContents);
  h->setSectionResizeMode(0, QHeaderView::Interactive);
  NameColumnFit::of(view)->fit();
}

void FlvSetUp(QTreeWidget* view) {
  view->setRootIsDecorated(false);
  view->setSelectionMode(QAbstractItemView::ExtendedSelection);
  view->setEditTriggers(QAbstractItemView::EditKeyPressed);
  // A typed name is taken after its editor's commit (see AfterItemCommit).
  view->setItemDelegate(new ItemCommitDelegate(view));
  view->setHeaderLabels({"Name", "Date", "Time", ""});
  view->setColumnHidden(3, true);
  // A click on a header sorts (the form's sectionClicked handler); the view itself never sorts,
  // the rows keep the model's order.
  view->header()->setSectionsClickable(true);
  view->header()->setSortIndicatorShown(false);
  FlvFitNameColumn(view);
}

void FlvShow(QTreeWidget* view, const FileList& list) {
  const QSignalBlocker block(view);
  view->setUpdatesEnabled(false);
  view->clear();
  // The rows go in at once: one insertion for the whole list, not one per row.
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(list.rows.size()));
  for (const FileRow& r : list.rows) {
    auto* item = new QTreeWidgetItem({r.text, r.date, r.time, r.sortKey});
    item->setData(0, Qt::UserRole, r.key);
    item->setData(1, Qt::UserRole, r.icon);
    item->setIcon(0, FlvIcon(r.icon));
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    items.push_back(item);
  }
  view->addTopLevelItems(items);
  // The sign shows how the model sorts; the hidden sort key is the Name column's order.
  QHeaderView* header = view->header();
  if (list.sorted)
    header->setSortIndicator(list.sortColumn == 3 ? 0 : list.sortColumn,
                             list.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
  header->setSortIndicatorShown(list.sorted);
  for (size_t i = 0; i < list.rows.size(); ++i) {
    if (list.rows[i].selected) items[static_cast<qsizetype>(i)]->setSelected(true);
    if (static_cast<int>(i) == list.current)
      view->setCurrentItem(items[static_cast<qsizetype>(i)], 0, QItemSelectionModel::NoUpdate);
  }
  view->setUpdatesEnabled(true);
  FlvFitNameColumn(view);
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
    combo->addItem(FlvIcon(i.image), QString(std::max(0, i.indent - 1) * 2, ' ') + i.text, i.key);
  combo->setCurrentIndex(c.selected);
  combo->setToolTip(c.toolTip);
}

}  // namespace vdk
