/*
 * Runs one operation of Transfers from its own window and serves as that operation's progress
 * display. formLoad sets the texts and clears the stop flag, the first showEvent queues run(), and
 * run() calls TrRun directly in the GUI thread. During that call pump() processes waiting events,
 * which lets a click on Cancel arrive. A stop request merely sets TransferCancel to -1; run()
 * closes the window after TrRun has returned.
 */
#include "forms/instrument/FmTransfer.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "modules/shell/instrumentLink.h"
#include "modules/shell/shell.h"

namespace vdk {

namespace {

constexpr int32_t kTextDatasetTransfer = 12615;    // "Dataset Transfer"
constexpr int32_t kTextModelTransfer = 12616;      // "Model Transfer"
constexpr int32_t kTextCancel = 12617;             // "&Cancel"
constexpr int32_t kTextUploading = 12618;          // "Uploading %s"
constexpr int32_t kTextDownloading = 12619;        // "Downloading %s"
constexpr int32_t kTextDeleting = 12620;           // "Deleting %s"
constexpr int32_t kTextCanceling = 12621;          // "Canceling"
constexpr int32_t kTextUploadingActive = 12622;    // "Uploading Active Dataset"
constexpr int32_t kTextDownloadingActive = 12623;  // "Downloading Active Dataset"
constexpr int kSteps = 100;                        // progress steps of one row

}  // namespace

FmTransfer::FmTransfer(Shell& shell, Transfers& tr, FileList& pcList, FileList& instrList,
                       std::function<void()> refill, QWidget* parent)
    : StackedDialog(shell, parent),
      tr_(tr),
      pcList_(pcList),
      instrList_(instrList),
      refill_(std::move(refill)) {
  setObjectName("FmTransfer");
  lbItem_ = control<QLabel>("LbItem");
  progress_ = control<QProgressBar>("ProgressBar");
  btCancel_ = control<QPushButton>("BtCancel");
  auto* column = new QVBoxLayout(this);
  column->addWidget(lbItem_);
  column->addWidget(progress_);
  column->addWidget(btCancel_, 0, Qt::AlignRight);
  resize(360, 110);
  connect(btCancel_, &QPushButton::clicked, this, &FmTransfer::requestStop);
}

FmTransfer::~FmTransfer() {
  // The pointer is cleared only while it still names this dialog, so a display registered later by
  // another object is left alone.
  if (tr_.progress == this) tr_.progress = nullptr;
}

int32_t FmTransfer::CaptionId(int16_t type) {
  // Relies on the numeric order of the transfer types: kTrUploadTables and everything above it
  // gets the model caption.
  return type >= kTrUploadTables ? kTextModelTransfer : kTextDatasetTransfer;
}

void FmTransfer::FmInit() {
  const Lang& lang = shell_.lang;
  const int16_t type = tr_.TransferType;
  const QString dots = QStringLiteral(" ...");
  switch (type) {
    case kTrUploadDatasets:
    case kTrUploadTables:
      lbItem_->setText(lang.LangGetStr1Arg(kTextUploading, dots));
      break;
    case kTrDownloadDatasets:
    case kTrDownloadTables:
      lbItem_->setText(lang.LangGetStr1Arg(kTextDownloading, dots));
      break;
    case kTrUploadActive:
      lbItem_->setText(lang.LangGetStr(kTextUploadingActive));
      break;
    case kTrDownloadActive:
      lbItem_->setText(lang.LangGetStr(kTextDownloadingActive));
      break;
    // Types without a case of their own are shown as deletions.
    default:
      lbItem_->setText(lang.LangGetStr1Arg(kTextDeleting, dots));
      break;
  }
  // A stop request left from an earlier operation would otherwise end this one and keep setItem
  // from showing its texts.
  tr_.TransferCancel = 0;
  running_ = false;
  progress_->setRange(0, 100);
  progress_->setValue(0);
  setWindowTitle(lang.LangGetStr(CaptionId(type)));
  btCancel_->setText(lang.LangGetStr(kTextCancel));
}

void FmTransfer::formLoad() {
  FmInit();
  shell_.dlg.DlgFormLoad(*this, false);
}

void FmTransfer::showEvent(QShowEvent* e) {
  StackedDialog::showEvent(e);
  // A window can receive several show events, for instance after being hidden; the operation must
  // start once.
  if (started_) return;
  started_ = true;
  // The zero timer lets the show event finish and starts the operation from the event loop.
  QTimer::singleShot(0, this, &FmTransfer::run);
}

void FmTransfer::run() {
  QCoreApplication::processEvents();
  running_ = true;
  // The hold stays in scope until run() returns, so it spans the refill as well as the operation.
  const LinkHold hold(tr_.link());
  tr_.progress = this;
  tr_.TrRun(pcList_, instrList_);
  // Cleared before the refill, so that nothing reports to this dialog through it any more.
  tr_.progress = nullptr;
  if (tr_.TransferCancel == -1) {
    // A cancelled operation closes at once; the list refills behind it, in the manager's own
    // reading that its Stop ends.
    running_ = false;
    // running_ had to be reset first, because closeEvent refuses a close while it is set.
    shell_.dlg.DlgClose(*this, 0);
    if (refill_) refill_();
    return;
  }
  // running_ is still set during this refill, so the close box and Escape turn into stop requests
  // instead of closing the window.
  if (refill_) refill_();
  running_ = false;
  shell_.dlg.DlgClose(*this, 0);
}

void FmTransfer::requestStop() {
  lbItem_->setText(shell_.lang.LangGetStr(kTextCanceling));
  tr_.TransferCancel = -1;
}

void FmTransfer::closeEvent(QCloseEvent* e) {
  if (running_) {
    // The close box asks for a stop; the window stays until the row in hand is done.
    requestStop();
    e->ignore();
    return;
  }
  StackedDialog::closeEvent(e);
}

void FmTransfer::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    if (running_) requestStop();
    // Escape ends here even when nothing runs, so the base class never gets to act on it.
    return;
  }
  StackedDialog::keyPressEvent(e);
}

void FmTransfer::setItem(const QString& text) {
  if (tr_.TransferCancel == -1) return;  // "Canceling" stays
  lbItem_->setText(text);
}

// The bar counts hundredths of a row, so that it moves within a file.
void FmTransfer::setMax(float max) {
  max_ = max;
  // With max 3 the range is 0 to 300, and setValue(1.5) puts the bar at 150. The lower bound of
  // one row matters for max 0: a QProgressBar with the range 0 to 0 turns into a busy indicator.
  progress_->setRange(0, std::max(1, static_cast<int>(max)) * kSteps);
  progress_->setValue(0);
}

void FmTransfer::setValue(float value) {
  progress_->setValue(static_cast<int>(value * kSteps));
}

void FmTransfer::pump() {
  QCoreApplication::processEvents();
}

}  // namespace vdk
