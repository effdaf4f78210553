#include "forms/editors/TableEditorDialog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "forms/editors/GridKeys.h"
#include "modules/editors/editorGeneral.h"
#include "modules/shell/help.h"
#include "modules/shell/lang.h"
#include "modules/shell/shell.h"

namespace vdk {

TableEditorDialog::TableEditorDialog(Shell& shell, TableEditorFrame& frame, int32_t nameLabel,
                                     QWidget* parent)
    : StackedDialog(shell, parent),
      frame_(frame),
      tbName_(control<QLineEdit>("TbName")),
      tbDescr_(control<QLineEdit>("TbDescr")),
      cbExt_(control<QComboBox>("CbExt")) {
  const Lang& lang = shell.lang;
  tbName_->setMaxLength(32);
  tbDescr_->setMaxLength(32);
  fields_ = new QGridLayout;
  fields_->addWidget(new QLabel(lang.LangGetStr(nameLabel), this), 0, 0);
  fields_->addWidget(tbName_, 0, 1);
  fields_->addWidget(cbExt_, 0, 2);
  fields_->addWidget(new QLabel(lang.LangGetStr(12778) + lang.LangGetStr(12777), this), 1, 0);
  fields_->addWidget(tbDescr_, 1, 1, 1, 2);
  buttons_ = new QVBoxLayout;
  top_ = new QGridLayout(this);
  top_->addLayout(fields_, 0, 0);
  top_->addLayout(buttons_, 0, 1, 2, 1);

  QPushButton* btNew = addButton("BtNew", 12758);
  QPushButton* btOpen = addButton("BtOpen", 12756);
  btSave_ = addButton("BtSave", 12757);
  QPushButton* btClose = addButton("BtClose", 12754);
  btSort_ = addButton("BtSort", 12759);

  connect(tbName_, &QLineEdit::textEdited, this, [this](const QString& t) {
    frame_.TbNameChange(t);
    setWindowTitle(frame_.caption);
  });
  connect(tbDescr_, &QLineEdit::textEdited, this,
          [this](const QString& t) { frame_.TbDescrChange(t); });
  connect(tbDescr_, &QLineEdit::editingFinished, this, [this] {
    frame_.validateFailed = false;
    if (!frame_.TbDescrValidate()) tbDescr_->setFocus();
  });
  connect(cbExt_, &QComboBox::activated, this, [this](int i) {
    frame_.CbExtClick(i);
    setWindowTitle(frame_.caption);
  });
  // Where every command checks the focused field, a refusal stops the command.
  connect(btNew, &QPushButton::clicked, this, [this] {
    if (!everyCommandChecks_ || leaveFocusedField()) frame_.BtNewClick();
  });
  connect(btOpen, &QPushButton::clicked, this, [this] {
    if (!everyCommandChecks_ || leaveFocusedField()) frame_.BtOpenClick();
  });
  connect(btSave_, &QPushButton::clicked, this, [this] { frame_.BtSaveClick(); });
  connect(btSort_, &QPushButton::clicked, this, [this] { frame_.BtSortClick(); });
  connect(btClose, &QPushButton::clicked, this, [this] {
    if (!everyCommandChecks_ || leaveFocusedField()) close();
  });
}

void TableEditorDialog::wireFrame() {
  frame_.changed = [this] { fromEditor(); };
  frame_.close = [this] { QTimer::singleShot(0, this, [this] { close(); }); };
  frame_.focus = [this](int field) { focusField(field); };
}

void TableEditorDialog::focusField(int field) {
  if (field == -1) tbName_->setFocus();
  if (field == -2) tbDescr_->setFocus();
}

GridKeyDelegate& TableEditorDialog::moveWithKeys(QTableWidget* grid) {
  auto* keys = new ViewGridKeys(grid, [grid](int key, GridPos from) {
    return GridKeyTarget(key, from, grid->columnCount(), 0, grid->rowCount() - 1);
  });
  return keys->delegate();
}

void TableEditorDialog::setHelpIds(
    int32_t window, std::initializer_list<std::pair<const char*, int32_t>> controls) {
  HlpSetId(this, window);
  for (const auto& [name, id] : controls)
    for (QWidget* w : findChildren<QWidget*>(QString::fromLatin1(name))) HlpSetId(w, id);
}

QPushButton* TableEditorDialog::addButton(const char* name, int32_t captionId) {
  auto* b = control<QPushButton>(name);
  b->setText(shell_.lang.LangGetStr(captionId));
  b->setAutoDefault(false);
  commandButtons_.push_back(b);
  connect(b, &QPushButton::pressed, this, [this, b] { pressed_ = b; });
  buttons_->insertWidget(buttons_->count(), b);
  return b;
}

void TableEditorDialog::checkFieldsOn(FieldChecks when, QAbstractItemView* grid) {
  everyCommandChecks_ = when == FieldChecks::OnEveryCommand;
  for (QPushButton* b : commandButtons_) b->setFocusPolicy(Qt::TabFocus);
  frame_.validateFocused = [this, own = frame_.validateFocused] {
    return leaveFocusedField() && (!own || own());
  };
  if (!grid) return;
  auto* cells = qobject_cast<GridKeyDelegate*>(grid->itemDelegate());
  if (!cells) {
    cells = new GridKeyDelegate(grid);
    grid->setItemDelegate(cells);
  }
  cells->onEdited = [this] { frame_.services().eg.EgModified = true; };
  cells->discarding = [this] { return closing_; };
}

bool TableEditorDialog::leaveFocusedField() {
  QWidget* field = QApplication::focusWidget();
  if (!field || !isAncestorOf(field) || qobject_cast<QPushButton*>(field)) return true;
  frame_.validateFailed = false;
  // Leaving commits a cell's editor and finishes the text boxes (their checks run then).
  if (pressed_ && pressed_->isVisible())
    pressed_->setFocus(Qt::OtherFocusReason);
  else
    field->clearFocus();
  return !frame_.validateFailed;
}

void TableEditorDialog::fromEditor() {
  filling_ = true;
  cbExt_->clear();
  cbExt_->addItems(frame_.extensions());
  cbExt_->setCurrentIndex(frame_.extIndex);
  if (tbName_->text() != frame_.name) tbName_->setText(frame_.name);
  if (tbDescr_->text() != frame_.description) tbDescr_->setText(frame_.description);
  setWindowTitle(frame_.caption);
  filling_ = false;
}

void TableEditorDialog::formLoad() {
  StackedDialog::formLoad();
  loadFailed_ = !frame_.FormLoad();
  fromEditor();
  if (loadFailed_ && closesOnFailedLoad())
    QTimer::singleShot(0, this, [this] {
      closing_ = true;
      done(0);
    });
}

void TableEditorDialog::showEvent(QShowEvent* e) {
  StackedDialog::showEvent(e);
  if (frame_.services().eg.Plx3Converting)
    QTimer::singleShot(0, this, [this] { frame_.FormActivate(); });
}

void TableEditorDialog::closeEvent(QCloseEvent* e) {
  if (!closing_ && !frame_.FormUnload()) {
    e->ignore();
    return;
  }
  closing_ = true;
  StackedDialog::closeEvent(e);
}

void TableEditorDialog::reject() {
  if (!closing_ && !frame_.FormUnload()) return;
  closing_ = true;
  StackedDialog::reject();
}

}  // namespace vdk
