#include "forms/editors/FmEditorLimitLine.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "modules/editors/editorGeneral.h"
#include "modules/shell/lang.h"
#include "modules/shell/shell.h"

namespace vdk {

LimitLineGridModel::LimitLineGridModel(LimitLineEditor& editor, QObject* parent)
    : QAbstractTableModel(parent), editor_(editor) {}

int LimitLineGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(editor_.rows.size());
}

int LimitLineGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : 2;
}

QVariant LimitLineGridModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  return editor_.cellText(index.row(), index.column());
}

QVariant LimitLineGridModel::headerData(int section, Qt::Orientation o, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (o == Qt::Vertical) return section + 1;
  return editor_.header(section);
}

Qt::ItemFlags LimitLineGridModel::flags(const QModelIndex& index) const {
  return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

bool LimitLineGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole) return false;
  const QString text = value.toString();
  editor_.validateFailed = false;
  if (!editor_.CellValidate(index.row(), index.column(), text)) {
    editor_.editing = LimitLineEditor::Cell{index.row(), index.column(), text};
    Q_EMIT refused(index, text);
    return false;
  }
  editor_.editing.reset();
  Q_EMIT dataChanged(index, index);
  return true;
}

void LimitLineGridModel::refresh() {
  beginResetModel();
  endResetModel();
}

FmEditorLimitLine::FmEditorLimitLine(Shell& shell, EditorServices& services, LimitLineFiles& files,
                                     QWidget* parent)
    : StackedDialog(shell, parent),
      editor_(services, files),
      grid_(editor_, this),
      tbName_(control<QLineEdit>("TbName")),
      tbDescr_(control<QLineEdit>("TbDescr")),
      cbXUnit_(control<QComboBox>("CbXUnit")),
      cbYUnit_(control<QComboBox>("CbYUnit")),
      cbXScale_(control<QComboBox>("CbXScale")),
      cbExt_(control<QComboBox>("CbExt")),
      view_(control<QTableView>("Grid")),
      btNew_(control<QPushButton>("BtNew")),
      btOpen_(control<QPushButton>("BtOpen")),
      btSave_(control<QPushButton>("BtSave")),
      btSort_(control<QPushButton>("BtSort")),
      btClose_(control<QPushButton>("BtClose")) {
  const Lang& lang = shell.lang;
  tbName_->setMaxLength(32);
  tbDescr_->setMaxLength(32);
  view_->setModel(&grid_);
  view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  view_->setEditTriggers(QAbstractItemView::AllEditTriggers);

  auto* fields = new QFormLayout;
  fields->addRow(lang.LangGetStr(12823), tbName_);  // "Limit Line Name"
  fields->addRow(lang.LangGetStr(12778) + lang.LangGetStr(12777), tbDescr_);
  fields->addRow(lang.LangGetStr(12875), cbXUnit_);  // "X-unit"
  fields->addRow(lang.LangGetStr(12876), cbXScale_);
  fields->addRow(lang.LangGetStr(12877), cbYUnit_);
  fields->addRow(QString(), cbExt_);
  auto* buttons = new QVBoxLayout;
  const std::pair<QPushButton*, int32_t> captions[] = {
      {btNew_, 12758}, {btOpen_, 12756}, {btSave_, 12757}, {btSort_, 12759}, {btClose_, 12754}};
  for (const auto& [b, id] : captions) {
    b->setText(lang.LangGetStr(id));
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  buttons->addStretch();
  auto* top = new QGridLayout(this);
  top->addLayout(fields, 0, 0);
  top->addWidget(view_, 1, 0);
  top->addLayout(buttons, 0, 1, 2, 1);

  editor_.changed = [this] { fromEditor(); };
  editor_.close = [this] { QTimer::singleShot(0, this, [this] { close(); }); };

  connect(tbName_, &QLineEdit::textEdited, this, [this](const QString& t) {
    editor_.TbNameChange(t);
    setWindowTitle(editor_.caption);
  });
  connect(tbDescr_, &QLineEdit::textEdited, this,
          [this](const QString& t) { editor_.TbDescrChange(t); });
  connect(tbDescr_, &QLineEdit::editingFinished, this, [this] {
    editor_.validateFailed = false;
    if (!editor_.TbDescrValidate()) tbDescr_->setFocus();
  });
  connect(cbXUnit_, &QComboBox::activated, this, [this](int i) {
    editor_.CbXUnitClick(i);
    grid_.refresh();
  });
  connect(cbYUnit_, &QComboBox::activated, this, [this](int i) {
    editor_.CbYUnitClick(i);
    grid_.refresh();
  });
  connect(cbXScale_, &QComboBox::activated, this, [this](int i) {
    editor_.CbXScaleClick(i);
    fromEditor();
  });
  connect(cbExt_, &QComboBox::activated, this, [this](int i) {
    editor_.CbExtClick(i);
    setWindowTitle(editor_.caption);
  });
  connect(&grid_, &LimitLineGridModel::refused, this,
          [this](const QModelIndex& index, const QString&) {
            // The refused cell keeps the focus.
            QTimer::singleShot(0, this, [this, index] {
              view_->setCurrentIndex(index);
              view_->edit(index);
            });
          });
  connect(btNew_, &QPushButton::clicked, this, [this] { editor_.BtNewClick(); });
  connect(btOpen_, &QPushButton::clicked, this, [this] { editor_.BtOpenClick(); });
  connect(btSave_, &QPushButton::clicked, this, [this] { editor_.BtSaveClick(); });
  connect(btSort_, &QPushButton::clicked, this, [this] { editor_.BtSortClick(); });
  connect(btClose_, &QPushButton::clicked, this, [this] { close(); });
}

void FmEditorLimitLine::fromEditor() {
  filling_ = true;
  const auto fill = [](QComboBox* box, const QStringList& items, int current) {
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(current);
  };
  QStringList x, y;
  for (const auto& e : editor_.xUnits) x << e.Text;
  for (const auto& e : editor_.yUnits) y << e.Text;
  fill(cbXUnit_, x, editor_.xUnit);
  fill(cbYUnit_, y, editor_.yUnit);
  fill(cbXScale_, {shell_.lang.LangGetStr(13039), shell_.lang.LangGetStr(13040)}, editor_.xScale);
  fill(cbExt_, editor_.extensions(), editor_.extIndex);
  if (tbName_->text() != editor_.name) tbName_->setText(editor_.name);
  if (tbDescr_->text() != editor_.description) tbDescr_->setText(editor_.description);
  setWindowTitle(editor_.caption);
  grid_.refresh();
  filling_ = false;
}

void FmEditorLimitLine::formLoad() {
  StackedDialog::formLoad();
  editor_.FillLists();
  loadFailed_ = !editor_.FormLoad();
  fromEditor();
  if (loadFailed_)
    QTimer::singleShot(0, this, [this] {
      closing_ = true;
      done(0);
    });
}

void FmEditorLimitLine::showEvent(QShowEvent* e) {
  StackedDialog::showEvent(e);
  if (editor_.services().eg.Plx3Converting)
    QTimer::singleShot(0, this, [this] { editor_.FormActivate(); });
}

void FmEditorLimitLine::closeEvent(QCloseEvent* e) {
  if (!closing_ && !editor_.FormUnload()) {
    e->ignore();
    return;
  }
  closing_ = true;
  StackedDialog::closeEvent(e);
}

void FmEditorLimitLine::reject() {
  if (!closing_ && !editor_.FormUnload()) return;
  closing_ = true;
  StackedDialog::reject();
}

}  // namespace vdk
