#include "forms/editors/FmEditorCableModel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>

#include "modules/shell/lang.h"
#include "modules/shell/shell.h"

namespace vdk {

FmEditorCableModel::FmEditorCableModel(Shell& shell, EditorServices& services, TableCsv& csv,
                                       TableLibrary& lib, TableFamilies& fam, QWidget* parent)
    : TableEditorDialog(shell, editor_, 12814, parent),  // "Cable Model Name"
      editor_(services, csv, lib, fam),
      grid_(control<QTableWidget>("Grid")),
      views_{control<QComboBox>("CbPropAbs"), control<QComboBox>("CbPropRel"),
             control<QComboBox>("CbDielectricRel")} {
  wireFrame();
  const Lang& lang = shell.lang;
  auto* frame = new QGroupBox(lang.LangGetStr(12782), this);  // "Propagation Velocity"
  frame->setObjectName(QStringLiteral("FrProp"));
  auto* velocity = new QGridLayout(frame);
  const int32_t labels[3][2] = {{12783, 12788}, {12784, 12366}, {12785, 0}};
  for (int v = 0; v < 3; ++v) {
    QComboBox* box = views_[size_t(v)];
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(editor_.presets(v));
    velocity->addWidget(new QLabel(lang.LangGetStr(labels[v][0]), frame), v, 0);
    velocity->addWidget(box, v, 1);
    if (labels[v][1]) velocity->addWidget(new QLabel(lang.LangGetStr(labels[v][1]), frame), v, 2);
    connect(box->lineEdit(), &QLineEdit::textEdited, this,
            [this, v](const QString& t) { editor_.ViewChange(v, t); });
    connect(box->lineEdit(), &QLineEdit::editingFinished, this, [this, v] {
      if (!editor_.ViewLeave(v)) {
        QTimer::singleShot(0, this, [this, v] { views_[size_t(v)]->setFocus(); });
        return;
      }
      fromEditor();
    });
    connect(box, &QComboBox::activated, this, [this, v](int i) {
      editor_.ViewPick(v, views_[size_t(v)]->itemText(i));
      fromEditor();
    });
  }
  fields_->addWidget(frame, 2, 0, 1, 3);

  const int rows = static_cast<int>(editor_.rows.size());
  grid_->setRowCount(rows);
  grid_->setColumnCount(2);
  grid_->setHorizontalHeaderLabels({lang.LangGetStr(12790), lang.LangGetStr(12791)});
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < 2; ++c) grid_->setItem(r, c, new QTableWidgetItem);
  top_->addWidget(grid_, 1, 0);
  moveWithKeys(grid_);
  connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (filling_) return;
    const int r = item->row(), c = item->column();
    editor_.CellChange(r, c, item->text().left(12));
    editor_.validateFailed = false;
    const bool ok = editor_.CellValidate(r, c);
    filling_ = true;
    item->setText(editor_.rows[size_t(r)][size_t(c)]);
    filling_ = false;
    if (!ok)
      QTimer::singleShot(0, this, [this, item] {
        grid_->setCurrentItem(item);
        grid_->editItem(item);
      });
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
  for (int v = 0; v < 3; ++v)
    if (views_[size_t(v)]->currentText() != editor_.viewText[size_t(v)])
      views_[size_t(v)]->setEditText(editor_.viewText[size_t(v)]);
  for (int r = 0; r < grid_->rowCount() && r < static_cast<int>(editor_.rows.size()); ++r)
    for (int c = 0; c < 2; ++c) grid_->item(r, c)->setText(editor_.rows[size_t(r)][size_t(c)]);
  filling_ = false;
}

void FmEditorCableModel::focusField(int field) {
  if (field <= kFocusVelocity && field > kFocusVelocity - 3) {
    views_[size_t(kFocusVelocity - field)]->setFocus();
    return;
  }
  if (field < 0) return TableEditorDialog::focusField(field);
  grid_->setCurrentCell(field / 2, field % 2);
  grid_->setFocus();
}

}  // namespace vdk
