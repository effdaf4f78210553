/*
 * Shows a cable model as three linked velocity boxes and a grid that folds its points into two
 * blocks of ten rows. CellOf and PointOf translate between the editor's points and the grid's
 * cells. Input goes to editor_ first, and fromEditor refills the widgets from it. While code fills
 * the grid, filling_ is set so that the change signal doesn't feed the text back as input. Typed
 * and otherwise changed cells both end in takeCell.
 */
#include "forms/editors/FmEditorCableModel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include "forms/editors/GridKeys.h"
#include "modules/shell/lang.h"
#include "modules/shell/shell.h"

namespace vdk {
namespace {

constexpr int kBlockRows = 10;
constexpr int kNumberColumn = 2;

}  // namespace

std::pair<int, int> FmEditorCableModel::CellOf(int row, int column) {
  // Point row 13, column 1 gives grid row 3 and column 1 * 3 + 1 = 4; point row 4 stays in the
  // left block at row 4.
  return {row % kBlockRows, (row / kBlockRows) * (kNumberColumn + 1) + column};
}

std::pair<int, int> FmEditorCableModel::PointOf(int gridRow, int gridColumn) {
  // The inverse of CellOf: cell (3, 4) gives point row 13, column 1. The number column belongs to
  // no point, so callers must test for row -1 before indexing.
  if (gridColumn == kNumberColumn) return {-1, 0};
  return gridColumn > kNumberColumn ? std::pair{gridRow + kBlockRows, gridColumn - 3}
                                    : std::pair{gridRow, gridColumn};
}

FmEditorCableModel::FmEditorCableModel(Shell& shell, EditorServices& services, TableCsv& csv,
                                       TableLibrary& lib, TableFamilies& fam, QWidget* parent)
    : TableEditorDialog(shell, editor_, 12814, parent),  // "Cable Model Name"
      editor_(services, csv, lib, fam),
      grid_(control<QTableWidget>("Grid")),
      views_{control<QComboBox>("CbPropAbs"), control<QComboBox>("CbPropRel"),
             control<QComboBox>("CbDielectricRel")} {
  // The base constructor runs before editor_ exists although it is handed a reference to it, so
  // work that uses the editor waits until this body.
  wireFrame();
  const Lang& lang = shell.lang;
  auto* frame = new QGroupBox(lang.LangGetStr(12782), this);  // "Propagation Velocity"
  frame->setObjectName(QStringLiteral("FrProp"));
  auto* velocity = new QGridLayout(frame);
  // Each pair holds the text ids of the label before the box and the one after it; 0 means no
  // second label.
  const int32_t labels[3][2] = {{12783, 12788}, {12784, 12366}, {12785, 0}};
  for (int v = 0; v < 3; ++v) {
    QComboBox* box = views_[size_t(v)];
    box->setEditable(true);
    // Without this, pressing Enter would add the typed text to the presets.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(editor_.presets(v));
    velocity->addWidget(new QLabel(lang.LangGetStr(labels[v][0]), frame), v, 0);
    velocity->addWidget(box, v, 1);
    if (labels[v][1]) velocity->addWidget(new QLabel(lang.LangGetStr(labels[v][1]), frame), v, 2);
    // textEdited reports only the user's typing, so setEditText in fromEditor doesn't come back
    // through ViewChange.
    connect(box->lineEdit(), &QLineEdit::textEdited, this,
            [this, v](const QString& t) { editor_.ViewChange(v, t); });
    connect(box->lineEdit(), &QLineEdit::editingFinished, this, [this, v] {
      // A refused value keeps the focus and skips the refill, so the typed text stays there to be
      // corrected.
      if (!editor_.ViewLeave(v)) {
        GridKeepFocus(views_[size_t(v)]);
        return;
      }
      fromEditor();
    });
    // activated fires only on a choice by the user, even when the entry is the one already shown.
    connect(box, &QComboBox::activated, this, [this, v](int i) {
      editor_.ViewPick(v, views_[size_t(v)]->itemText(i));
      fromEditor();
    });
  }
  fields_->addWidget(frame, 2, 0, 1, 3);

  const int rows = static_cast<int>(editor_.rows.size());
  const QString f = lang.LangGetStr(12790), a = lang.LangGetStr(12791);
  grid_->setRowCount(kBlockRows);
  grid_->setColumnCount(5);
  grid_->setHorizontalHeaderLabels({f, a, QStringLiteral("Nr"), f, a});
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  grid_->horizontalHeader()->setSectionResizeMode(kNumberColumn, QHeaderView::ResizeToContents);
  // Every point gets its item now, because takeCell uses the item without a null test.
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < 2; ++c) {
      const auto [gr, gc] = CellOf(r, c);
      grid_->setItem(gr, gc, new QTableWidgetItem);
    }
  for (int r = 0; r < kBlockRows; ++r) {
    // The numbers belong to the right block: grid row 0 shows 11 and row 9 shows 20. Enabled
    // alone, without the editable flag, makes them read-only.
    auto* number = new QTableWidgetItem(QString::number(r + kBlockRows + 1));
    number->setFlags(Qt::ItemIsEnabled);
    number->setTextAlignment(Qt::AlignCenter);
    grid_->setItem(r, kNumberColumn, number);
  }
  top_->addWidget(grid_, 1, 0);
  // The keys move over the points (from row 10 the next row is the right block's first); on the
  // numbers they do nothing.
  auto* keys = new ViewGridKeys(grid_, [this](int key, GridPos from) -> std::optional<GridPos> {
    const auto [row, column] = PointOf(from.row, from.column);
    const std::optional<GridPos> to =
        GridKeyTarget(key, GridPos{row, column}, 2, 0, static_cast<int>(editor_.rows.size()) - 1);
    // On a number cell, a key that has a target answers with the same cell, so the selection
    // stays. A key without a target gives nullopt.
    if (!to || row < 0) return to ? std::optional(from) : std::nullopt;
    // A move from point row 9 to row 10 in column 0 goes from cell (9, 0) to cell (0, 3).
    const auto [gr, gc] = CellOf(to->row, to->column);
    return GridPos{gr, gc};
  });
  keys->delegate().check = [this](const QModelIndex& i, const QString& text) {
    return takeCell(i.row(), i.column(), text);
  };
  checkFieldsOn(FieldChecks::OnCheckingCommands, grid_);
  // Connected after the items are in place, so building the grid reports nothing. itemChanged also
  // fires for setText from code, hence the test of filling_.
  connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (!filling_) takeCell(item->row(), item->column(), item->text());
  });
  setHelpIds(10153, {{"BtNew", 10287},
                     {"BtOpen", 10285},
                     {"BtSave", 10286},
                     {"BtClose", 10283},
                     {"BtSort", 10288},
                     {"TbDescr", 10302},
                     {"FrProp", 10303},
                     {"TbName", 10307},
                     {"CbExt", 10307},
                     {"Grid", 10305}});
  setWindowTitle(editor_.caption);
}

void FmEditorCableModel::fromEditor() {
  TableEditorDialog::fromEditor();
  filling_ = true;
  // Boxes that already show the right text are left alone, because setting it again would move the
  // cursor while the user types.
  for (int v = 0; v < 3; ++v)
    if (views_[size_t(v)]->currentText() != editor_.viewText[size_t(v)])
      views_[size_t(v)]->setEditText(editor_.viewText[size_t(v)]);
  for (int r = 0; r < static_cast<int>(editor_.rows.size()); ++r)
    for (int c = 0; c < 2; ++c) {
      const auto [gr, gc] = CellOf(r, c);
      if (QTableWidgetItem* item = grid_->item(gr, gc))
        item->setText(editor_.rows[size_t(r)][size_t(c)]);
    }
  filling_ = false;
}

void FmEditorCableModel::focusField(int field) {
  // Three codes counting down from kFocusVelocity stand for views 0, 1 and 2; other negative codes
  // belong to the base class.
  if (field <= kFocusVelocity && field > kFocusVelocity - 3) {
    views_[size_t(kFocusVelocity - field)]->setFocus();
    return;
  }
  if (field < 0) return TableEditorDialog::focusField(field);
  // Codes from 0 up are row * 2 + column: 27 is point row 13, column 1, shown in cell (3, 4).
  const auto [gr, gc] = CellOf(field / 2, field % 2);
  GridFocusCell(grid_, grid_->model()->index(gr, gc));
}

bool FmEditorCableModel::takeCell(int gridRow, int gridColumn, const QString& typed) {
  const auto [r, c] = PointOf(gridRow, gridColumn);
  if (r < 0) return true;
  // At most 12 characters are kept, also for text that didn't come from the cell's own input
  // field.
  const QString text = typed.left(12);
  const auto pending = editor_.editing;
  // Read before CellChange can alter it. A refused text must be checked again even when unchanged,
  // or committing it a second time would pass.
  const bool refusedHere = pending && pending->row == r && pending->column == c;
  // A text left as it was is taken as it stands (unless it is the refused one).
  if (text == editor_.rows[size_t(r)][size_t(c)] && !refusedHere) return true;
  editor_.CellChange(r, c, text);
  editor_.validateFailed = false;
  const bool ok = editor_.CellValidate(r, c);  // a refusal puts the focus back here
  // The editor may keep the value in another form than typed, so the cell shows its text; the flag
  // stops this setText from calling takeCell again.
  filling_ = true;
  grid_->item(gridRow, gridColumn)->setText(editor_.rows[size_t(r)][size_t(c)]);
  filling_ = false;
  return ok;
}

}  // namespace vdk
