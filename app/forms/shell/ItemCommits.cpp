/*
 * Marks the span in which a view's delegate writes an editor's text to the model, so that
 * AfterItemCommit can hold a step back until that span has ended.
 */
#include "forms/shell/ItemCommits.h"

#include <QAbstractItemView>
#include <QMetaProperty>
#include <QTimer>

namespace vdk {

void ItemCommitDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                      const QModelIndex& index) const {
  // A count, not a flag: a commit that runs inside another one leaves committing() true when it
  // ends.
  ++committing_;
  refused_ = !commitText(editor, model, index);
  --committing_;
}

bool ItemCommitDelegate::commitText(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const {
  const QByteArray name = editor->metaObject()->userProperty().name();
  if (name.isEmpty()) {
    QStyledItemDelegate::setModelData(editor, model, index);
    return true;
  }
  return model->setData(index, editor->property(name.constData()), Qt::EditRole);
}

bool ItemCommitRunning(const QAbstractItemView* view) {
  const auto* cells = qobject_cast<const ItemCommitDelegate*>(view->itemDelegate());
  return cells && cells->committing();
}

void AfterItemCommit(QAbstractItemView* view, std::function<void()> step) {
  // The timer is bound to the view, so a waiting step is dropped if the view is destroyed first.
  if (ItemCommitRunning(view))
    QTimer::singleShot(0, view, std::move(step));
  else
    step();
}

}  // namespace vdk
