#include "forms/editors/FmEditorTransducer.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <algorithm>

#include "modules/shell/lang.h"
#include "modules/shell/shell.h"

namespace vdk {

TransducerGridModel::TransducerGridModel(TransducerEditor& editor, QObject* parent)
    : QAbstractTableModel(parent), editor_(editor) {}

int TransducerGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(editor_.rows.size());
}

int TransducerGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : editor_.columns();
}

QVariant TransducerGridModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  return editor_.cellText(index.row(), index.column());
}

QVariant TransducerGridModel::headerData(int section, Qt::Orientation o, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (o == Qt::Vertical) return section + 1;
  return editor_.header(section);
}

Qt::ItemFlags TransducerGridModel::flags(const QModelIndex& index) const {
  return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

bool TransducerGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole) return false;
  const QString text = value.toString();
  editor_.validateFailed = false;
  if (!editor_.CellValidate(index.row(), index.column(), text)) {
    editor_.editing = TransducerEditor::Cell{index.row(), index.column(), text};
    Q_EMIT refused(index);
    return false;
  }
  editor_.editing.reset();
  Q_EMIT dataChanged(index, index);
  return true;
}

void TransducerGridModel::refresh() {
  beginResetModel();
  endResetModel();
}

namespace {

bool IsMoveKey(int key) {
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Right:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool GridKeyDelegate::eventFilter(QObject* object, QEvent* event) {
  if (event->type() == QEvent::KeyPress && onKey) {
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor && onKey(editor, static_cast<QKeyEvent*>(event)->key())) return true;
  }
  return QStyledItemDelegate::eventFilter(object, event);
}

FmEditorTransducer::FmEditorTransducer(Shell& shell, EditorServices& services, TableCsv& csv,
                                       TableLibrary& lib, TableFamilies& fam, QWidget* parent)
    : TableEditorDialog(shell, editor_, 12831, parent),  // "Transducer Name"
      editor_(services, csv, lib, fam),
      grid_(editor_, this),
      view_(control<QTableView>("Grid")),
      cbType_(control<QComboBox>("CbType")),
      cbUnit_(control<QComboBox>("CbUnit")) {
  wireFrame();
  const Lang& lang = shell.lang;
  fields_->addWidget(new QLabel(lang.LangGetStr(12907), this), 2, 0);  // "Type"
  fields_->addWidget(cbType_, 2, 1);
  fields_->addWidget(new QLabel(lang.LangGetStr(12786), this), 3, 0);  // "Unit"
  fields_->addWidget(cbUnit_, 3, 1);
  view_->setModel(&grid_);
  view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  view_->setEditTriggers(QAbstractItemView::AllEditTriggers);
  view_->setItemDelegate(&keys_);
  keys_.onKey = [this](QWidget* editor, int key) { return moveFrom(editor, key); };
  view_->installEventFilter(this);
  top_->addWidget(view_, 1, 0);
  QPushButton* btView = addButton("BtView", 12761);
  QPushButton* btDelete = addButton("BtDelete", 12763);
  buttons_->addStretch();

  connect(cbType_, &QComboBox::activated, this, [this](int i) {
    editor_.CbTypeClick(i);
    fromEditor();
  });
  connect(cbUnit_, &QComboBox::activated, this, [this](int i) {
    editor_.CbUnitClick(i);
    grid_.refresh();
  });
  connect(&grid_, &TransducerGridModel::refused, this, [this](const QModelIndex& index) {
    QTimer::singleShot(0, this, [this, index] {
      view_->setCurrentIndex(index);
      view_->edit(index);
    });
  });
  btDelete->setEnabled(false);
  connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this, btDelete](const QModelIndex& current) {
            const int r = current.row();
            btDelete->setEnabled(r >= 0 && r < static_cast<int>(editor_.rows.size()) &&
                                 editor_.rows[size_t(r)].inUse(editor_.kind));
          });
  connect(btView, &QPushButton::clicked, this, [this] { editor_.BtViewClick(); });
  connect(btDelete, &QPushButton::clicked, this, [this] {
    if (editor_.validateFocused && !editor_.validateFocused()) return;
    editor_.BtDeleteClick(view_->currentIndex().row());
    grid_.refresh();
  });
  setHelpIds(10153, {{"BtNew", 10287},
                     {"BtOpen", 10285},
                     {"BtSave", 10286},
                     {"BtClose", 10283},
                     {"BtSort", 10288},
                     {"BtView", 10290},
                     {"BtDelete", 10292},
                     {"TbName", 10309},
                     {"TbDescr", 10302},
                     {"CbUnit", 10304},
                     {"CbType", 10329},
                     {"Grid", 10305}});
  setWindowTitle(editor_.caption);
}

void FmEditorTransducer::fromEditor() {
  TableEditorDialog::fromEditor();
  filling_ = true;
  const Lang& lang = shell_.lang;
  cbType_->clear();
  cbType_->addItems({lang.LangGetStr(12908), lang.LangGetStr(12909), lang.LangGetStr(12910)});
  cbType_->setCurrentIndex(editor_.kind);
  QStringList units;
  for (const auto& e : editor_.units) units << e.Text;
  cbUnit_->clear();
  cbUnit_->addItems(units);
  cbUnit_->setCurrentIndex(editor_.unit);
  grid_.refresh();
  filling_ = false;
}

bool FmEditorTransducer::eventFilter(QObject* watched, QEvent* e) {
  if (watched == view_ && e->type() == QEvent::KeyPress &&
      moveFrom(nullptr, static_cast<QKeyEvent*>(e)->key()))
    return true;
  return TableEditorDialog::eventFilter(watched, e);
}

bool FmEditorTransducer::moveFrom(QWidget* editor, int key) {
  if (!IsMoveKey(key)) return false;
  const QModelIndex current = view_->currentIndex();
  if (!current.isValid()) return false;
  const int row = current.row(), column = current.column();
  const int rows = grid_.rowCount(), last = grid_.columnCount() - 1;
  // The lines shown: the first and the last whole one.
  const int top = std::max(0, view_->rowAt(0));
  int bottom = view_->rowAt(view_->viewport()->height() - 1);
  if (bottom < 0) bottom = rows - 1;
  if (bottom > top &&
      view_->rowViewportPosition(bottom) + view_->rowHeight(bottom) > view_->viewport()->height())
    --bottom;
  const int page = bottom - top + 1;

  int r = row, c = column;
  auto hint = QAbstractItemView::EnsureVisible;
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Right:
      if (column < last) {
        c = column + 1;
      } else if (row < rows - 1) {
        r = row + 1;
        c = 0;
      }
      break;
    case Qt::Key_Left:
      if (column > 0) {
        c = column - 1;
      } else if (row > 0) {
        r = row - 1;
        c = last;
      }
      break;
    case Qt::Key_Down:
      r = std::min(row + 1, rows - 1);
      break;
    case Qt::Key_Up:
      r = std::max(row - 1, 0);
      break;
    case Qt::Key_PageUp:
      r = row != top ? top : std::max(0, row - page);
      hint = QAbstractItemView::PositionAtTop;
      break;
    case Qt::Key_PageDown:
      r = row != bottom ? bottom : std::min(rows - 1, row + page);
      hint = QAbstractItemView::PositionAtBottom;
      break;
  }
  if (r == row && c == column) return true;  // at an end: nothing, not even the check
  if (editor) {
    // The cell left is checked; a refused entry stays for correcting.
    keys_.commit(editor);
    if (editor_.editing) return true;
    keys_.close(editor);
  }
  const QModelIndex target = grid_.index(r, c);
  view_->setCurrentIndex(target);
  view_->scrollTo(target, hint);
  return true;
}

void FmEditorTransducer::focusField(int field) {
  if (field < 0) return TableEditorDialog::focusField(field);
  const QModelIndex index = grid_.index(field / 4, field % 4);
  view_->setCurrentIndex(index);
  view_->scrollTo(index);
  view_->setFocus();
}

}  // namespace vdk
