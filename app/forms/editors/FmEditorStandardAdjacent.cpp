/*
 * Builds the controls for one adjacent-channel record and keeps them in step with it. The
 * constructor creates the boxes and check boxes first, then lays them out in four groups and fills
 * them through ShowRecord. An edit goes from the control to settings_, and an accepted one comes
 * back through ShowRecord, so the controls show what the record holds. Close ends the dialog with
 * the edits already in the record, while Cancel has settings_ undo them first.
 */
#include "forms/editors/FmEditorStandardAdjacent.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "forms/editors/GridKeys.h"
#include "modules/shell/lang.h"
#include "modules/shell/message.h"
#include "modules/shell/regional.h"
#include "modules/shell/shell.h"

namespace vdk {

namespace {

// boxes_ gets the length of this list and is then indexed by a kind's numeric value, so each value
// must be smaller than the number of entries here.
constexpr AdjBox kKinds[] = {AdjBox::Count,     AdjBox::TxBandwidth, AdjBox::AdjBandwidth,
                             AdjBox::TxSpacing, AdjBox::AdjSpacing,  AdjBox::AbsLimit,
                             AdjBox::RelLimit};

// "Adj" for channel 0, "Alt" and the number for the others.
QString RowLabel(const Lang& lang, int i) {
  // Twelve rows therefore run from the plain first label, through the second text with 1, to the
  // second text with 11.
  return i == 0 ? lang.LangGetStr(12957) : lang.LangGetStr(12958) + QString::number(i);
}

}  // namespace

fmEditorStandardAdjacent::fmEditorStandardAdjacent(Shell& shell, EgAdjacentRecord& rec,
                                                   QWidget* parent)
    : StackedDialog(shell, parent), settings_(rec) {
  setObjectName(QStringLiteral("fmEditorStandardAdjacent"));
  const Lang& lang = shell.lang;
  setWindowTitle(lang.LangGetStr(12950));  // "Channel Power Standard Adjacent Settings"
  boxes_.resize(std::size(kKinds));
  for (AdjBox kind : kKinds)
    for (int i = 0; i < AdjBoxCount(kind); ++i) {
      auto* b = new QLineEdit(this);
      b->setMaxLength(12);
      boxes_[size_t(kind)].push_back(b);
      // editingFinished comes on Return and when the box loses focus, so one handler covers both
      // ways of ending an entry. The kind and index are captured by value because the loop
      // variables are gone by then.
      connect(b, &QLineEdit::editingFinished, this, [this, kind, i] { validate(kind, i); });
    }
  for (int i = 0; i < 12; ++i) {
    absEnabled_.push_back(new QCheckBox(this));
    relEnabled_.push_back(new QCheckBox(this));
    // clicked is emitted for the user's action and not for setChecked, so ShowRecord can set the
    // check boxes without calling these handlers again.
    connect(absEnabled_.back(), &QCheckBox::clicked, this, [this, i](bool on) {
      settings_.SetAbsEnabled(i, on);
      ShowRecord();
    });
    connect(relEnabled_.back(), &QCheckBox::clicked, this, [this, i](bool on) {
      settings_.SetRelEnabled(i, on);
      ShowRecord();
    });
  }
  box(AdjBox::Count, 0)->setObjectName(QStringLiteral("TbNofAdjChannels"));
  box(AdjBox::TxBandwidth, 0)->setObjectName(QStringLiteral("TbBandwidthTx"));

  auto* top = new QGridLayout(this);
  auto* count = new QHBoxLayout;
  count->addWidget(new QLabel(lang.LangGetStr(12951), this));  // "Adj Channels"
  count->addWidget(box(AdjBox::Count, 0));
  count->addStretch();
  top->addLayout(count, 0, 0, 1, 4);

  const QString hz = lang.LangGetStr(12959);               // "f(Hz)"
  auto* bw = new QGroupBox(lang.LangGetStr(12952), this);  // "Channel Bandwidth"
  auto* bwGrid = new QGridLayout(bw);
  bwGrid->addWidget(new QLabel(hz, bw), 0, 1);
  bwGrid->addWidget(new QLabel(lang.LangGetStr(12956), bw), 1, 0);  // "TX"
  bwGrid->addWidget(box(AdjBox::TxBandwidth, 0), 1, 1);
  for (int i = 0; i < 12; ++i) {
    bwGrid->addWidget(new QLabel(RowLabel(lang, i), bw), i + 2, 0);
    bwGrid->addWidget(box(AdjBox::AdjBandwidth, i), i + 2, 1);
  }
  top->addWidget(bw, 1, 0);

  auto* sp = new QGroupBox(lang.LangGetStr(12953), this);  // "Channel Spacing"
  auto* spGrid = new QGridLayout(sp);
  spGrid->addWidget(new QLabel(hz, sp), 0, 1);
  spGrid->addWidget(new QLabel(hz, sp), 0, 3);
  // Twelve transmit channels have eleven gaps between neighbours: i = 0 gives 1-2 and i = 10 gives
  // 11-12.
  for (int i = 0; i < 11; ++i) {
    // "TX1-2" … "TX11-12"
    spGrid->addWidget(
        new QLabel(lang.LangGetStr(12956) + QStringLiteral("%1-%2").arg(i + 1).arg(i + 2), sp),
        i + 1, 0);
    spGrid->addWidget(box(AdjBox::TxSpacing, i), i + 1, 1);
  }
  for (int i = 0; i < 12; ++i) {
    spGrid->addWidget(new QLabel(RowLabel(lang, i), sp), i + 1, 2);
    spGrid->addWidget(box(AdjBox::AdjSpacing, i), i + 1, 3);
  }
  top->addWidget(sp, 1, 1);

  // Both limit groups share this layout of label, check box and value box. The check box lists
  // must already hold twelve entries, which is why they are filled before the layout starts.
  const auto limits = [&](int32_t title, int32_t unit, AdjBox kind,
                          const std::vector<QCheckBox*>& checks) {
    auto* g = new QGroupBox(lang.LangGetStr(title), this);
    auto* grid = new QGridLayout(g);
    grid->addWidget(new QLabel(lang.LangGetStr(unit), g), 0, 2);
    for (int i = 0; i < 12; ++i) {
      grid->addWidget(new QLabel(RowLabel(lang, i), g), i + 1, 0);
      grid->addWidget(checks[size_t(i)], i + 1, 1);
      grid->addWidget(box(kind, i), i + 1, 2);
    }
    return g;
  };
  top->addWidget(limits(12954, 12961, AdjBox::AbsLimit, absEnabled_), 1, 2);  // "Absolute Limits"
  top->addWidget(limits(12955, 12960, AdjBox::RelLimit, relEnabled_), 1, 3);  // "Relative Limits"

  auto* buttons = new QHBoxLayout;
  btClose_ = control<QPushButton>("BtClose");
  btClose_->setText(lang.LangGetStr(12754));
  btCancel_ = control<QPushButton>("BtCancel");
  btCancel_->setText(lang.LangGetStr(12755));
  buttons->addStretch();
  buttons->addWidget(btClose_);
  buttons->addWidget(btCancel_);
  top->addLayout(buttons, 2, 0, 1, 4);
  // In a Qt dialog Return clicks an auto-default button, so without this Return in a value box
  // could also end the dialog.
  btClose_->setAutoDefault(false);
  btCancel_->setAutoDefault(false);
  connect(btClose_, &QPushButton::clicked, this, [this] { done(0); });
  // The record is put back before done, so whoever continues after the dialog already finds the
  // old values. The result is 1 here and 0 for Close, the reverse of QDialog's Accepted and
  // Rejected.
  connect(btCancel_, &QPushButton::clicked, this, [this] {
    settings_.Cancel();
    done(1);
  });
  ShowRecord();
}

QLineEdit* fmEditorStandardAdjacent::box(AdjBox kind, int index) const {
  const auto& list = boxes_[size_t(kind)];
  // Only the index is checked; an index outside the kind's list gives null, so callers with a
  // computed index must test the result.
  return index >= 0 && index < int(list.size()) ? list[size_t(index)] : nullptr;
}

void fmEditorStandardAdjacent::ShowRecord() {
  // While this is set validate returns at once, so filling the boxes cannot be taken for an entry.
  showing_ = true;
  const QString sep = shell_.regional.decimalSep();
  for (AdjBox kind : kKinds)
    for (int i = 0; i < AdjBoxCount(kind); ++i) box(kind, i)->setText(settings_.Text(kind, i, sep));
  const EgAdjacentRecord& r = settings_.record();
  for (int i = 0; i < 12; ++i) {
    absEnabled_[size_t(i)]->setChecked(r.AdjChannelAbsLimitEnabled[size_t(i)] != 0);
    relEnabled_[size_t(i)]->setChecked(r.AdjChannelRelLimitEnabled[size_t(i)] != 0);
  }
  showing_ = false;
}

void fmEditorStandardAdjacent::validate(AdjBox kind, int index) {
  if (showing_) return;
  QLineEdit* b = box(kind, index);
  const EgCheck r = settings_.Validate(kind, index, b->text());
  if (!r.ok()) {
    // The refused text is left in the box for correcting, and the focus is returned later because
    // the box may be in the middle of losing it.
    EgShowCheck(shell_.msg, r);
    GridKeepFocus(b);
    return;
  }
  // Showing the whole record again replaces the typed text with the form settings_ gives it. An
  // accepted empty entry skips this, so the box stays blank instead of being refilled from the
  // record.
  if (!b->text().isEmpty()) ShowRecord();
}

}  // namespace vdk
