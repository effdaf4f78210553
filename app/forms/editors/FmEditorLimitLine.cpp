/*
 * Shows the limit-line editor's rows through a Qt table model that stores no points of its own. A
 * cell edit goes from the view to setData and on to CellValidate; a refused text is kept in
 * editor_.editing and signalled, so that the window returns to the cell. The editor cannot tell
 * the model that its rows changed, so the window resets the model after the commands and choices
 * that may change them.
 */
#include "forms/editors/FmEditorLimitLine.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "forms/editors/GridKeys.h"
#include "modules/editors/editorGeneral.h"
#include "modules/shell/lang.h"
#include "modules/shell/shell.h"

namespace vdk {

LimitLineGridModel::LimitLineGridModel(LimitLineEditor& editor, QObject* parent)
    : QAbstractTableModel(parent), editor_(editor) {}

// In a flat table only the invalid root index has children, so a valid parent gives 0.
int LimitLineGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(editor_.rows.size());
}

int LimitLineGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : 2;
}

// The two roles differ for one cell only, the one recorded in editing: its edit text is the
// refused input, while its display text still comes from the editor.
QVariant LimitLineGridModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  // A refused text stays for correcting.
  if (role == Qt::EditRole && editor_.editing && editor_.editing->row == index.row() &&
      editor_.editing->column == index.column())
    return editor_.editing->text;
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

// The refused text is stored before the signal goes out, because the connected slot returns to the
// cell and data must find the text by then. One refused text is held at a time: another refusal
// replaces it, and accepting a cell drops it.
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

// The reset makes the view ask for all rows and cells again, whatever changed. It also clears the
// current cell and the selection, so a cell is to be focused after a refresh, not before.
void LimitLineGridModel::refresh() {
  beginResetModel();
  endResetModel();
}

FmEditorLimitLine::FmEditorLimitLine(Shell& shell, EditorServices& services, LimitLineFiles& files,
                                     QWidget* parent)
    : TableEditorDialog(shell, editor_, 12823, parent),  // "Limit Line Name"
      editor_(services, files),
      grid_(editor_, this),
      cbXUnit_(control<QComboBox>("CbXUnit")),
      cbYUnit_(control<QComboBox>("CbYUnit")),
      cbXScale_(control<QComboBox>("CbXScale")),
      view_(control<QTableView>("Grid")) {
  wireFrame();
  const Lang& lang = shell.lang;
  view_->setModel(&grid_);
  view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  view_->setEditTriggers(QAbstractItemView::AllEditTriggers);
  // Keys move among the lines shown; only the scroll bar scrolls (owned by the view).
  new ViewGridKeys(view_, ViewGridKeys::Reach::ShownLines);
  fields_->addWidget(new QLabel(lang.LangGetStr(12875), this), 2, 0);  // "X-unit"
  fields_->addWidget(cbXUnit_, 2, 1);
  fields_->addWidget(new QLabel(lang.LangGetStr(12876), this), 3, 0);  // "X-scaling"
  fields_->addWidget(cbXScale_, 3, 1);
  fields_->addWidget(new QLabel(lang.LangGetStr(12877), this), 4, 0);  // "Y-unit"
  fields_->addWidget(cbYUnit_, 4, 1);
  top_->addWidget(view_, 1, 0);
  QPushButton* btView = addButton("BtView", 12761);
  buttons_->addStretch();
  checkFieldsOn(FieldChecks::OnCheckingCommands, view_);
  connect(btView, &QPushButton::clicked, this, [this] {
    editor_.BtViewClick();
    grid_.refresh();
  });

  connect(&grid_, &LimitLineGridModel::refused, this,
          [this](const QModelIndex& index, const QString&) { GridFocusCell(view_, index); });
  connect(cbXUnit_, &QComboBox::activated, this, [this](int i) {
    editor_.CbXUnitClick(i);
    grid_.refresh();
  });
  connect(cbYUnit_, &QComboBox::activated, this, [this](int i) {
    editor_.CbYUnitClick(i);
    grid_.refresh();
  });
  // Scaling runs the whole fromEditor, which also refills the combo boxes; a unit choice only
  // resets the grid.
  connect(cbXScale_, &QComboBox::activated, this, [this](int i) {
    editor_.CbXScaleClick(i);
    fromEditor();
  });
}

// Refilling the boxes does not run their handlers, since QComboBox emits activated for user
// choices only.
void FmEditorLimitLine::fromEditor() {
  TableEditorDialog::fromEditor();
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
  grid_.refresh();
  // showFromTop is a request for one time: it is met after the reset and then cleared, so that
  // later fills do not jump to the top.
  if (editor_.showFromTop) view_->scrollToTop();
  editor_.showFromTop = false;
  filling_ = false;
}

// Cells are numbered row by row, two to a row: field 7 is row 3, column 1, the y value. Negative
// codes go to the base class.
void FmEditorLimitLine::focusField(int field) {
  if (field < 0) return TableEditorDialog::focusField(field);
  editor_.showFromTop = false;  // the cell asked for is shown instead
  GridFocusCell(view_, grid_.index(field / 2, field % 2));
}

// fromEditor builds the unit boxes from these lists, so they are filled before the base class goes
// on loading.
void FmEditorLimitLine::formLoad() {
  editor_.FillLists();
  TableEditorDialog::formLoad();
}

}  // namespace vdk
