// Views whose items are edited in place. While an item's editor commits its text, the text's
// check runs and may show a message; a step that then moves the view's current item or rebuilds
// its items commits or closes that same editor again from inside its own commit, which ends the
// program. The view's delegate knows when a commit runs, and such a step waits for its end.
#pragma once

#include <QStyledItemDelegate>
#include <functional>

class QAbstractItemView;

namespace vdk {

class ItemCommitDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // True while an editor's text is being committed.
  bool committing() const { return committing_ > 0; }
  // True when the last commit was refused.
  bool refused() const { return refused_; }
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const final;

 protected:
  // The commit itself: by default the editor's value into the model, refused when the model's
  // setData answers false.
  virtual bool commitText(QWidget* editor, QAbstractItemModel* model,
                          const QModelIndex& index) const;

 private:
  mutable int committing_ = 0;
  mutable bool refused_ = false;
};

// True while an item of `view` is being committed (its delegate is an ItemCommitDelegate).
bool ItemCommitRunning(const QAbstractItemView* view);

// Runs `step` at once, or, while an item of `view` is being committed, on the next turn of the
// event loop (the commit has ended then, its editor closed or kept open).
void AfterItemCommit(QAbstractItemView* view, std::function<void()> step);

}  // namespace vdk
