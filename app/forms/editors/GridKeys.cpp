/*
 * Turns key presses in a table view or its cell editors into moves between cells, with a check of
 * the cell being left. Keys arrive through the delegate's filter or the view's filter and meet in
 * moveFrom, which finds the target, commits and closes the open editor, and only then moves. A
 * refused commit ends the move where it started. The two focus functions at the end put off their
 * work until the commit or focus change in progress is over.
 */
#include "forms/editors/GridKeys.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <algorithm>

namespace vdk {

std::optional<GridPos> GridKeyTarget(int key, GridPos from, int columns, int first, int last) {
  GridPos to = from;
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Right:
      // With 4 columns and last = 5, Right from row 2, column 3 gives row 3, column 0; from row 5,
      // column 3 it gives the same cell back.
      if (from.column < columns - 1) {
        to.column = from.column + 1;
      } else if (from.row < last) {
        to = {from.row + 1, 0};
      }
      break;
    case Qt::Key_Left:
      if (from.column > 0) {
        to.column = from.column - 1;
      } else if (from.row > first) {
        to = {from.row - 1, columns - 1};
      }
      break;
    case Qt::Key_Down:
      if (from.row < last) to.row = from.row + 1;
      break;
    case Qt::Key_Up:
      if (from.row > first) to.row = from.row - 1;
      break;
    default:
      return std::nullopt;
  }
  return to;
}

QWidget* GridKeyDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
  QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
  // textEdited comes only from typing, so loading the cell's text into the editor does not count
  // as a change.
  if (auto* line = qobject_cast<QLineEdit*>(editor))
    connect(line, &QLineEdit::textEdited, this, [this] {
      if (onEdited) onEdited();
    });
  return editor;
}

bool GridKeyDelegate::commitText(QWidget* editor, QAbstractItemModel* model,
                                 const QModelIndex& index) const {
  auto* line = qobject_cast<QLineEdit*>(editor);
  // Without a check, or with an editor that is not a line edit, the base class does the commit.
  if (!check || !line) return ItemCommitDelegate::commitText(editor, model, index);
  return check(index, line->text());
}

bool GridKeyDelegate::eventFilter(QObject* object, QEvent* event) {
  // This must come before the base filter, which would otherwise handle the loss of focus. The
  // editor is closed without a commit, and false lets it still receive the event.
  if (event->type() == QEvent::FocusOut && discarding && discarding()) {
    if (auto* editor = qobject_cast<QWidget*>(object)) Q_EMIT closeEditor(editor, NoHint);
    return false;
  }
  if (event->type() == QEvent::KeyPress && onKey) {
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor && onKey(editor, static_cast<QKeyEvent*>(event)->key())) return true;
  }
  return ItemCommitDelegate::eventFilter(object, event);
}

// The empty Moves makes moveFrom fall through to the rules of reach_, which is set once the other
// constructor has finished.
ViewGridKeys::ViewGridKeys(QTableView* view, Reach reach) : ViewGridKeys(view, Moves{}) {
  reach_ = reach;
}

ViewGridKeys::ViewGridKeys(QTableView* view, Moves moves)
    : QObject(view), view_(view), moves_(std::move(moves)) {
  // The view does not own its delegate; this object does, and as a child of the view it goes when
  // the view goes.
  view_->setItemDelegate(&delegate_);
  delegate_.onKey = [this](QWidget* editor, int key) { return moveFrom(editor, key); };
  view_->installEventFilter(this);
}

bool ViewGridKeys::eventFilter(QObject* watched, QEvent* e) {
  // A key on the view itself has no open editor to commit, hence the null.
  if (watched == view_ && e->type() == QEvent::KeyPress &&
      moveFrom(nullptr, static_cast<QKeyEvent*>(e)->key()))
    return true;
  return QObject::eventFilter(watched, e);
}

std::pair<int, int> ViewGridKeys::shownLines() const {
  const int rows = view_->model()->rowCount();
  const int top = std::max(0, view_->rowAt(0));
  // rowAt gives -1 below the last row, which then counts as the bottom. A row cut off by the edge
  // is dropped: in a viewport 100 high with rows of 30, row 3 spans 90 to 120, so the bottom is
  // row 2. The first row is kept even if it is cut off.
  int bottom = view_->rowAt(view_->viewport()->height() - 1);
  if (bottom < 0) bottom = rows - 1;
  if (bottom > top &&
      view_->rowViewportPosition(bottom) + view_->rowHeight(bottom) > view_->viewport()->height())
    --bottom;
  return {top, bottom};
}

bool ViewGridKeys::moveFrom(QWidget* editor, int key) {
  const bool page = key == Qt::Key_PageUp || key == Qt::Key_PageDown;
  const QModelIndex current = view_->currentIndex();
  if (!current.isValid()) return false;
  const GridPos from{current.row(), current.column()};
  const int rows = view_->model()->rowCount(), columns = view_->model()->columnCount();
  const auto [top, bottom] = shownLines();
  const bool shown = from.row >= top && from.row <= bottom;

  std::optional<GridPos> to;
  auto hint = QAbstractItemView::EnsureVisible;
  if (moves_) {
    to = moves_(key, from);
  } else if (page && reach_ == Reach::ShownLines) {
    return true;  // no key scrolls this grid
  } else if (page) {
    // With rows 10 to 19 shown the step is 10: Page Down from row 12 goes to 19, and from 19 to 29
    // or the last row if that is nearer.
    const int step = bottom - top + 1;
    to = from;
    if (key == Qt::Key_PageUp) {
      to->row = from.row != top ? top : std::max(0, from.row - step);
      hint = QAbstractItemView::PositionAtTop;
    } else {
      to->row = from.row != bottom ? bottom : std::min(rows - 1, from.row + step);
      hint = QAbstractItemView::PositionAtBottom;
    }
  } else if (reach_ == Reach::ShownLines && shown) {
    to = GridKeyTarget(key, from, columns, top, bottom);
  } else {
    // A current cell scrolled out of sight moves within the whole table.
    to = GridKeyTarget(key, from, columns, 0, rows - 1);
  }
  if (!to) return false;
  if (*to == from) return true;  // at an end: nothing, not even the check
  if (editor) {
    // The cell left is checked; a refused entry stays for correcting.
    delegate_.commit(editor);
    // The commit signal is handled before emit returns, so the outcome can be read here. True
    // still consumes the key, and the editor stays open.
    if (delegate_.refused()) return true;
    delegate_.close(editor);
  }
  // The index is made only after the commit, which may have reset the model and made earlier
  // indexes invalid.
  const QModelIndex target = view_->model()->index(to->row, to->column);
  view_->setCurrentIndex(target);
  view_->scrollTo(target, hint);
  return true;
}

void GridFocusCell(QAbstractItemView* view, const QModelIndex& index) {
  // Read now, because by the time the function below runs the commit has ended and the answer
  // would be lost.
  const bool refusedInCommit = ItemCommitRunning(view);
  // By row and column: a redraw may reset the model before the focus goes back.
  AfterItemCommit(view, [view, row = index.row(), column = index.column(), refusedInCommit] {
    const QModelIndex at = view->model()->index(row, column);
    if (!at.isValid()) return;
    view->setCurrentIndex(at);
    view->scrollTo(at);
    // An editor still open on the cell just gets the focus; a new one is opened only after a
    // refused commit.
    if (QWidget* editor = view->indexWidget(at)) {
      editor->setFocus();
    } else {
      view->setFocus();
      if (refusedInCommit) view->edit(at);
    }
  });
}

void GridKeepFocus(QWidget* box) {
  // The zero timer runs once control is back in the event loop. With the box as context it is
  // dropped if the box is destroyed first.
  QTimer::singleShot(0, box, [box] { box->setFocus(); });
}

}  // namespace vdk
