/*
 * Lays out the segments of an emission mask as a grid of columns, with a tab bar choosing which
 * segments the columns show. The widget stores no segment values: the owner supplies callbacks
 * that give texts, check entries and take tab and mode changes, and calls showSegments to fill the
 * grid. Columns and tabs count from 1, and SemSegmentAt turns the pair into a segment number.
 * filling_ marks the widget's own writes so that they are not handled as entries.
 */
#include "forms/editors/SemSegmentGrid.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QVBoxLayout>

#include "forms/editors/GridKeys.h"
#include "modules/shell/lang.h"

namespace vdk {

namespace {

// The names and the grid rows below are read by position in kSemFields, so all three must keep the
// same order. box() uses the field's numeric value instead, which must therefore equal that
// position.
constexpr std::array<const char*, 7> kBoxNames{
    "TbSEMRangeStart",   "TbSEMRangeStop",     "TbSEMRBW",         "TbSEMLimitStartAbs",
    "TbSEMLimitStopAbs", "TbSEMLimitStartRel", "TbSEMLimitStopRel"};
// The grid row of each field (row 0 the numbers, row 4 the mode).
constexpr std::array<int, 7> kRowOf{1, 2, 3, 5, 6, 7, 8};

// Column 2 of the bandwidth row becomes TbSEMRBW(2).
QString Indexed(const char* name, int column) {
  return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(column);
}

}  // namespace

SemSegmentGrid::SemSegmentGrid(const Lang& lang, const Captions& captions,
                               const QStringList& modeTexts, QWidget* parent)
    : QWidget(parent), tabs_(new QTabBar(this)) {
  setObjectName(QStringLiteral("FrSEM"));
  tabs_->setObjectName(QStringLiteral("TsSEM"));
  for (int32_t id : captions.tabs) tabs_->addTab(lang.LangGetStr(id));
  auto* frame = new QGroupBox(lang.LangGetStr(captions.frame), this);
  auto* grid = new QGridLayout(frame);
  static constexpr std::array<const char*, 9> kLabelNames{
      "LbSEMRangeNr",      "LbSEMRangeStart",    "LbSEMRangeStop",
      "LbSEMRBW",          "LbSEMLimitMode",     "LbSEMLimitStartAbs",
      "LbSEMLimitStopAbs", "LbSEMLimitStartRel", "LbSEMLimitStopRel"};
  for (size_t r = 0; r < labels_.size(); ++r) {
    labels_[r] = new QLabel(lang.LangGetStr(captions.rows[r]), frame);
    labels_[r]->setObjectName(QLatin1String(kLabelNames[r]));
    grid->addWidget(labels_[r], static_cast<int>(r), 0);
  }
  for (int c = 1; c <= kSemColumns; ++c) {
    auto* nr = new QLineEdit(frame);
    nr->setObjectName(Indexed("TbSEMRangeNr", c));
    nr->setEnabled(false);
    // Columns count from 1 and the arrays from 0, hence the c - 1 wherever a control is stored.
    numbers_[size_t(c - 1)] = nr;
    grid->addWidget(nr, 0, c);
    for (size_t f = 0; f < kSemFields.size(); ++f) {
      auto* box = new QLineEdit(frame);
      box->setObjectName(Indexed(kBoxNames[f], c));
      boxes_[f][size_t(c - 1)] = box;
      grid->addWidget(box, kRowOf[f], c);
      const SemField field = kSemFields[f];
      // The column is captured and not the segment, because the same box stands for another
      // segment after a change of tab; leave works out the segment when it runs.
      connect(box, &QLineEdit::editingFinished, this, [this, c, field] { leave(c, field); });
      if (field == SemField::RangeStart || field == SemField::RangeStop)
        connect(box, &QLineEdit::textEdited, this, [this] {
          if (rangeEdited) rangeEdited();
        });
    }
    auto* mode = new QComboBox(frame);
    mode->setObjectName(Indexed("CbSEMLimitMode", c));
    mode->addItems(modeTexts);
    modes_[size_t(c - 1)] = mode;
    grid->addWidget(mode, 4, c);
    connect(mode, &QComboBox::activated, this, [this, c](int index) {
      if (filling_) return;
      // The limit boxes follow the new mode first, then the owner is told, and only then is the
      // stop checked, so that the check runs with the new mode already reported.
      enableLimits(c, static_cast<uint8_t>(index));
      if (modeChosen) modeChosen(SemSegmentAt(tab(), c), static_cast<uint8_t>(index));
      leave(c, SemField::RangeStop);  // leaving the mode re-checks the column's stop
    });
  }
  // The number boxes are only hidden; showSegments still fills them, so they have to exist.
  if (!captions.numbers) {
    labels_[0]->hide();
    for (QLineEdit* nr : numbers_) nr->hide();
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(tabs_);
  layout->addWidget(frame);
  // This signal also comes for a click on the current tab, and with -1 for a click beside the
  // tabs, which is ignored.
  connect(tabs_, &QTabBar::tabBarClicked, this, [this](int index) {
    if (tabChosen && index >= 0) tabChosen(index + 1);
  });
}

int SemSegmentGrid::tab() const {
  return tabs_->currentIndex() + 1;
}

QLineEdit* SemSegmentGrid::box(SemField field, int column) const {
  // There is no range check here, so the column must lie in 1 to kSemColumns.
  return boxes_[static_cast<size_t>(field)][size_t(column - 1)];
}

void SemSegmentGrid::enableLimits(int column, uint8_t mode) {
  const SemLimitEnables e = SemEnablesFor(mode);
  // Disabling keeps the text and the stored value.
  box(SemField::LimitStartAbs, column)->setEnabled(e.abs);
  box(SemField::LimitStopAbs, column)->setEnabled(e.abs);
  box(SemField::LimitStartRel, column)->setEnabled(e.rel);
  box(SemField::LimitStopRel, column)->setEnabled(e.rel);
}

// newTab counts from 1, and segments must reach the highest segment number of that tab. The tab is
// set under filling_ together with the boxes, so leave does nothing until all columns show the new
// segments.
void SemSegmentGrid::showSegments(int newTab, const Segments& segments) {
  filling_ = true;
  tabs_->setCurrentIndex(newTab - 1);
  for (int c = 1; c <= kSemColumns; ++c) {
    const int s = SemSegmentAt(newTab, c);
    numbers_[size_t(c - 1)]->setText(QString::number(s));
    for (SemField f : kSemFields) {
      const QString t = text ? text(s, f) : QString();
      // Writing only a text that differs leaves the cursor and undo history of an unchanged box
      // alone.
      if (box(f, c)->text() != t) box(f, c)->setText(t);
    }
    const uint8_t mode = segments[size_t(s - 1)].LimitCheckMode;
    // A stored mode beyond the list selects the first entry, so with three entries a 5 shows entry
    // 0. The limit boxes still follow the stored mode.
    modes_[size_t(c - 1)]->setCurrentIndex(mode < modes_[size_t(c - 1)]->count() ? mode : 0);
    enableLimits(c, mode);
  }
  filling_ = false;
}

// Answers false only when the owner refused the text; during filling, or with no validate set,
// there is nothing to check. After a refusal the text stays and the focus returns to the box. An
// accepted text is replaced by the owner's form of it if the two differ.
bool SemSegmentGrid::leave(int column, SemField field) {
  if (filling_ || !validate) return true;
  const int s = SemSegmentAt(tab(), column);
  QLineEdit* b = box(field, column);
  if (!validate(s, field, b->text())) {
    GridKeepFocus(b);
    return false;
  }
  if (text) {
    const QString t = text(s, field);
    if (b->text() != t) {
      filling_ = true;
      b->setText(t);
      filling_ = false;
    }
  }
  return true;
}

// Checks an entry whose box has not been left yet, as when a command runs without moving the
// focus. With no value box focused the answer is true, so the caller can go on.
bool SemSegmentGrid::commitFocused() {
  for (size_t f = 0; f < kSemFields.size(); ++f)
    for (int c = 1; c <= kSemColumns; ++c)
      if (boxes_[f][size_t(c - 1)]->hasFocus()) return leave(c, kSemFields[f]);
  return true;
}

void SemSegmentGrid::focusBox(int column, SemField field) {
  // Unlike box(), this takes any column and ignores one that is not in the grid.
  if (column < 1 || column > kSemColumns) return;
  box(field, column)->setFocus();
}

void SemSegmentGrid::setRbwEnabled(bool enabled) {
  for (QLineEdit* b : boxes_[static_cast<size_t>(SemField::RBW)]) b->setEnabled(enabled);
}

void SemSegmentGrid::setRbwVisible(bool visible) {
  // Label 3 is the bandwidth caption, matching row 3 in kRowOf; a change to the order of rows must
  // be made in both places.
  labels_[3]->setVisible(visible);
  for (QLineEdit* b : boxes_[static_cast<size_t>(SemField::RBW)]) b->setVisible(visible);
}

}  // namespace vdk
