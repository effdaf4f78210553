/*
 * Shows the transducer editor's rows in a table view and passes the user's entries back to the
 * editor. The grid model holds no data of its own: it reads texts from the editor and hands each
 * committed text to CellValidate. A refused text is parked in the editor's editing cell, and the
 * refused signal makes the window return the focus there. Changes that affect many cells, such as
 * type, unit or delete, go to the editor first and then reset the model.
 */
#include "forms/editors/FmEditorTransducer.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "modules/shell/lang.h"
#include "modules/shell/shell.h"

namespace vdk {

TransducerGridModel::TransducerGridModel(TransducerEditor& editor, QObject* parent)
    : QAbstractTableModel(parent), editor_(editor) {}

int TransducerGridModel::rowCount(const QModelIndex& parent) const {
  // A valid parent is a cell, and cells of a table have no children, so the answer must then be 0.
  return parent.isValid() ? 0 : static_cast<int>(editor_.rows.size());
}

int TransducerGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : editor_.columns();
}

QVariant TransducerGridModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  // A refused text stays for correcting.
  if (role == Qt::EditRole && editor_.editing && editor_.editing->row == index.row() &&
      editor_.editing->column == index.column())
    return editor_.editing->text;
  return editor_.cellText(index.row(), index.column());
}

QVariant TransducerGridModel::headerData(int section, Qt::Orientation o, int role) const {
  if (role != Qt::DisplayRole) return {};
  // Points are numbered from 1, so row 0 carries the header 1.
  if (o == Qt::Vertical) return section + 1;
  return editor_.header(section);
}

Qt::ItemFlags TransducerGridModel::flags(const QModelIndex& index) const {
  return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

// Returning false reports the refusal, and the typed text is kept with its row and column so that
// data() gives it back for the edit role. Only one refused cell is remembered at a time; a later
// accepted entry in any cell clears it.
bool TransducerGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole) return false;
  const QString text = value.toString();
  editor_.validateFailed = false;
  if (!editor_.CellValidate(index.row(), index.column(), text)) {
    editor_.editing = TransducerEditor::Cell{index.row(), index.column(), text};
    Q_EMIT refused(index);
    return false;
  }
  // The parked text goes before dataChanged, because views read the cell again on that signal and
  // must get the accepted text.
  editor_.editing.reset();
  Q_EMIT dataChanged(index, index);
  return true;
}

// A full reset makes the view ask again for row count, column count and headers, which dataChanged
// would not do. It also invalidates existing indexes, so a position that must survive has to be
// kept as row and column.
void TransducerGridModel::refresh() {
  beginResetModel();
  endResetModel();
}

// The base class receives a reference to editor_ before that member is constructed and may only
// store it at that point. editor_ must also stay declared ahead of grid_, which is built on it.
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
  // These triggers include a change of the current cell, so moving by key or click opens the new
  // cell's editor without a further key.
  view_->setEditTriggers(QAbstractItemView::AllEditTriggers);
  // Every row is reached, scrolling at the edges and with the page keys (owned by the view).
  new ViewGridKeys(view_, ViewGridKeys::Reach::WholeTable);
  top_->addWidget(view_, 1, 0);
  QPushButton* btView = addButton("BtView", 12761);
  QPushButton* btDelete = addButton("BtDelete", 12763);
  buttons_->addStretch();
  checkFieldsOn(FieldChecks::OnCheckingCommands, view_);

  // activated reports only the user's choice, so refilling the boxes in fromEditor does not come
  // back here. A new type can change the number of columns and needs the full refill; a new unit
  // needs only the grid redrawn.
  connect(cbType_, &QComboBox::activated, this, [this](int i) {
    editor_.CbTypeClick(i);
    fromEditor();
  });
  connect(cbUnit_, &QComboBox::activated, this, [this](int i) {
    editor_.CbUnitClick(i);
    grid_.refresh();
  });
  connect(&grid_, &TransducerGridModel::refused, this,
          [this](const QModelIndex& index) { GridFocusCell(view_, index); });
  btDelete->setEnabled(false);
  connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this, btDelete](const QModelIndex& current) {
            const int r = current.row();
            // The row is -1 when there is no current cell, so both bounds are tested before rows
            // is indexed.
            btDelete->setEnabled(r >= 0 && r < static_cast<int>(editor_.rows.size()) &&
                                 editor_.rows[size_t(r)].inUse(editor_.kind));
          });
  connect(btView, &QPushButton::clicked, this, [this] { editor_.BtViewClick(); });
  connect(btDelete, &QPushButton::clicked, this, [this] {
    // The field being edited is checked first, and a refusal there stops the delete with the rows
    // unchanged.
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
  // The lists are rebuilt each time since the units come from the editor. kind is used directly as
  // the index, so the three texts must stay in the order of its values 0 to 2.
  cbType_->clear();
  cbType_->addItems({lang.LangGetStr(12908), lang.LangGetStr(12909), lang.LangGetStr(12910)});
  cbType_->setCurrentIndex(editor_.kind);
  QStringList units;
  for (const auto& e : editor_.units) units << e.Text;
  cbUnit_->clear();
  cbUnit_->addItems(units);
  cbUnit_->setCurrentIndex(editor_.unit);
  grid_.refresh();
  // The request to scroll up is used once and cleared, so later refills leave the scroll position
  // to the view.
  if (editor_.showFromTop) view_->scrollToTop();
  editor_.showFromTop = false;
  filling_ = false;
}

void FmEditorTransducer::focusField(int field) {
  if (field < 0) return TableEditorDialog::focusField(field);
  editor_.showFromTop = false;  // the cell asked for is shown instead
  // A field number counts four cells to a row, even when the grid shows two columns: field 9 is
  // row 2, column 1. Negative numbers belong to the base class's fields.
  GridFocusCell(view_, grid_.index(field / 4, field % 4));
}

}  // namespace vdk
