// The keys that move between the cells of the table editors' grids: one rule for every grid, and
// the machinery that applies it to a table view whose cells are edited in place. Also the one way
// every editor's grid keeps the focus on a refused entry.
#pragma once

#include <QObject>
#include <functional>
#include <optional>

#include "forms/shell/ItemCommits.h"

class QAbstractItemView;
class QTableView;

namespace vdk {

struct GridPos {
  int row = 0;
  int column = 0;
  bool operator==(const GridPos&) const = default;
};

// Where a key moves from a cell of a grid of `columns` columns whose reachable rows are
// first..last: Enter and Right to the next column, from the last column to the first of the next
// row; Left to the previous column, from the first column to the last of the row above; Down and
// Up by a row in the same column. Empty for other keys (left to the cell's text box); the cell
// itself where the move would leave the reachable rows (the key then does nothing).
std::optional<GridPos> GridKeyTarget(int key, GridPos from, int columns, int first, int last);

// The cells' editors: the moving keys go to the grid's handler instead of the text box.
class GridKeyDelegate : public ItemCommitDelegate {
  Q_OBJECT

 public:
  using ItemCommitDelegate::ItemCommitDelegate;
  // Answers true when it handled the key (editor, key).
  std::function<bool(QWidget*, int)> onKey;
  // Takes a cell's text as its editor commits it, every time (also a text left as it was);
  // answers false when it refused it. Without it the text goes to the model's setData.
  std::function<bool(const QModelIndex&, const QString&)> check;
  // A cell's text was typed (a change of the table).
  std::function<void()> onEdited;
  // True while the window closes with its changes given up: a cell left then is not committed.
  std::function<bool()> discarding;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void commit(QWidget* editor) { Q_EMIT commitData(editor); }
  void close(QWidget* editor) { Q_EMIT closeEditor(editor, NoHint); }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;
  bool commitText(QWidget* editor, QAbstractItemModel* model,
                  const QModelIndex& index) const override;
};

// The moving keys of a table view over a grid model, in a cell's editor or on the view. The cell
// left is committed first, and a refused cell keeps the focus and its editor. The keys are taken
// here, so a key never reaches the view while the cell it leaves is being committed.
class ViewGridKeys : public QObject {
  Q_OBJECT

 public:
  enum class Reach {
    // Keys reach only the lines shown and never scroll; the page keys do nothing.
    ShownLines,
    // Keys reach every row, scrolling at the edges; Page Up and Page Down go to the first or
    // last line shown, and from there by a page.
    WholeTable,
  };
  ViewGridKeys(QTableView* view, Reach reach);
  // The target of a key from a cell (empty: not a moving key, left to the view); the grid's own
  // layout of rows and columns.
  using Moves = std::function<std::optional<GridPos>(int key, GridPos from)>;
  ViewGridKeys(QTableView* view, Moves moves);
  // Answers true when the key was a moving key (handled, perhaps without a move).
  bool moveFrom(QWidget* editor, int key);
  // The rows first..last wholly shown.
  std::pair<int, int> shownLines() const;
  GridKeyDelegate& delegate() { return delegate_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  QTableView* view_;
  Reach reach_ = Reach::WholeTable;
  Moves moves_;
  GridKeyDelegate delegate_;
};

// The one way a grid keeps the focus on a cell: at once, or, when a check refused the cell while
// its editor was being committed, once that commit has ended; the cell's editor is then open
// again with the refused text for correcting.
void GridFocusCell(QAbstractItemView* view, const QModelIndex& index);
// The same for a grid of text boxes: a box whose check refused it on leaving gets the focus back
// once the leaving has ended.
void GridKeepFocus(QWidget* box);

}  // namespace vdk
