/*
 * Builds the main window and its progress box and serves the shell as both its window port and its
 * status view. The constructor registers the window with the shell, formLoad runs the start-up
 * phases, and closeEvent asks the project before shutting it down. Sizes and positions cross the
 * port in twips and are converted to pixels here. Resizes and window state changes both end in the
 * same FrmMainResize call.
 */
#include "forms/MfMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>

#include "modules/frm.h"
#include "modules/keyhook.h"
#include "modules/progressBar.h"
#include "modules/shell.h"

namespace vdk {

// ---- progress box -----------------------------------------------------------------------------

ProgressBox::ProgressBox(QWidget* parent) : QFrame(parent) {
  setObjectName("ProgressBar");
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  setFixedSize(124, 20);
}

// The value is stored as given; any negative one leaves the box empty. update() only queues the
// repaint, so the new bar shows once events are processed again.
void ProgressBox::setPercent(int percent) {
  percent_ = percent;
  update();
}

void ProgressBox::paintEvent(QPaintEvent* e) {
  QFrame::paintEvent(e);
  if (percent_ < 0) return;
  QPainter p(this);
  const QRect box = contentsRect();
  // The clip is set before the translation because box is in widget coordinates. After the
  // translation the origin is the inner corner of the frame.
  p.setClipRect(box);
  p.translate(box.topLeft());
  // Laid out in twips, drawn in pixels.
  const QFontMetricsF fm(font());
  const auto widthTw = [&fm](const QString& s) { return fm.horizontalAdvance(s) * kTwipsPerPixel; };
  // The layout receives the outer size, 124 by 20 pixels, though drawing starts inside the frame;
  // the clip cuts off whatever runs over the far edges.
  const ProgressPaint paint = PgbLayout(width() * kTwipsPerPixel, height() * kTwipsPerPixel,
                                        percent_, widthTw, fm.height() * kTwipsPerPixel);
  const double k = 1.0 / kTwipsPerPixel;
  if (paint.barWidth > 0)
    p.fillRect(QRectF(0, 0, paint.barWidth * k, paint.barHeight * k),
               palette().color(QPalette::Active, QPalette::Highlight));
  // drawText takes a baseline, not a top edge, so the ascent is added to the text's top.
  const double baseline = paint.textTop * k + fm.ascent();
  // Characters are drawn one at a time because each has its own colour, white or black, chosen by
  // the layout.
  for (const auto& g : paint.glyphs) {
    p.setPen(g.white ? Qt::white : Qt::black);
    p.drawText(QPointF(g.x * k, baseline), QString(g.c));
  }
}

// ---- main window ------------------------------------------------------------------------------

MfMain::MfMain(Shell& shell, QWidget* parent) : QMainWindow(parent), shell_(shell) {
  setObjectName("MfMain");
  setWindowTitle(shell_.prj.PrjGetProgramName());
  mdi_ = new QMdiArea(this);
  mdi_->setObjectName("MdiArea");
  setCentralWidget(mdi_);

  QStatusBar* bar = statusBar();
  bar->setObjectName("StatusBar");
  bar->setSizeGripEnabled(true);
  progress_ = new ProgressBox(bar);
  bar->addWidget(progress_);
  // Panels count from 1, so slot 0 of panels_ stays null. Panel 1 takes the spare width; 2 to 4
  // sit at the right, at least 60 pixels wide.
  for (int i = 1; i <= 4; ++i) {
    auto* label = new QLabel(bar);
    label->setObjectName(QString("Panel%1").arg(i));
    // Plain text keeps a message containing angle brackets from being rendered as markup.
    label->setTextFormat(Qt::PlainText);
    label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    if (i == 1) {
      label->setText(" ");
      bar->addWidget(label, 1);
    } else {
      label->setMinimumWidth(60);
      bar->addPermanentWidget(label);
    }
    panels_[static_cast<size_t>(i)] = label;
  }

  // The design size: the place the window returns to from maximised on a first start.
  if (const QScreen* s = QGuiApplication::primaryScreen()) {
    const QRect avail = s->availableGeometry();
    // An available area of 1920x1040 gives 1024x768 at offset (448, 136). On 800x600 the window
    // shrinks to 800x600 at offset 0.
    const QSize size = QSize(1024, 768).boundedTo(avail.size());
    setGeometry(QRect(avail.topLeft() + QPoint((avail.width() - size.width()) / 2,
                                               (avail.height() - size.height()) / 2),
                      size));
  }

  tmProgress_.setObjectName("TmProgress");
  connect(&tmProgress_, &QTimer::timeout, this, [this] { shell_.pgb.PgbUpdate(); });

  // From here the shell holds plain pointers to this window, which the destructor must take back.
  shell_.mainWindow = this;
  shell_.statusView = this;
}

MfMain::~MfMain() {
  installKeyboardHook(false);
  // Cleared only if they still point here, so another window registered since then keeps its
  // place.
  if (shell_.mainWindow == this) shell_.mainWindow = nullptr;
  if (shell_.statusView == this) shell_.statusView = nullptr;
}

bool MfMain::formLoad(const QStringList& args) {
  // A refusal in the first phase skips the second one too. The title is set again in between,
  // since the program name may be known only after the first phase.
  if (!shell_.prj.PrjStartupBegin(args)) return false;
  setWindowTitle(shell_.prj.PrjProgramName.isEmpty() ? shell_.prj.PrjGetProgramName()
                                                     : shell_.prj.PrjProgramName);
  shell_.prj.PrjStartupEnd();
  return true;
}

int MfMain::windowState() const {
  const Qt::WindowStates s = QMainWindow::windowState();
  // Qt can report both flags for a maximised window that was then minimised, so minimised is
  // tested first.
  if (s & Qt::WindowMinimized) return kStateMinimized;
  if (s & Qt::WindowMaximized) return kStateMaximized;
  return kStateNormal;
}

void MfMain::setWindowState(int state) {
  switch (state) {
    case kStateMinimized:
      // The qualified call reaches Qt's setter instead of this override, which takes an int.
      QMainWindow::setWindowState(Qt::WindowMinimized);
      break;
    case kStateMaximized:
      QMainWindow::setWindowState(Qt::WindowMaximized);
      break;
    default:
      QMainWindow::setWindowState(Qt::WindowNoState);
      break;
  }
}

QSize MfMain::screenSizeTwips() const {
  const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
  const QSize px = s ? s->availableGeometry().size() : QSize(1024, 768);
  return px * kTwipsPerPixel;
}

QSize MfMain::sizeTwips() const {
  return size() * kTwipsPerPixel;
}

void MfMain::setSizeTwips(int width, int height) {
  // The division drops fractions of a pixel; the lower bound of 1 keeps zero or tiny twip values
  // from asking for an empty window.
  resize(std::max(width / kTwipsPerPixel, 1), std::max(height / kTwipsPerPixel, 1));
}

void MfMain::setPosTwips(int left, int top) {
  move(left / kTwipsPerPixel, top / kTwipsPerPixel);
}

QRect MfMain::restoredRectTwips() const {
  // While maximised, this is the place the window returns to; without a valid one the current
  // geometry serves.
  const QRect r = normalGeometry().isValid() ? normalGeometry() : geometry();
  return {r.x() * kTwipsPerPixel, r.y() * kTwipsPerPixel, r.width() * kTwipsPerPixel,
          r.height() * kTwipsPerPixel};
}

void MfMain::setPointer(int pointer) {
  if (pointer == kPointerBusy)
    setCursor(Qt::WaitCursor);
  else
    unsetCursor();
}

void MfMain::installKeyboardHook(bool install) {
  // Repeated calls are harmless: a second install adds no second filter, and removing without one
  // does nothing.
  if (install && !keyHook_) {
    keyHook_ = std::make_unique<KeyHookFilter>(shell_.keys);
    qApp->installEventFilter(keyHook_.get());
  } else if (!install && keyHook_) {
    qApp->removeEventFilter(keyHook_.get());
    keyHook_.reset();
  }
}

QString MfMain::panelText(int panel) const {
  // A number outside 1 to 4 reads as an empty string, and setPanelText ignores it, so slot 0 is
  // never dereferenced.
  return (panel >= 1 && panel <= 4) ? panels_[static_cast<size_t>(panel)]->text() : QString();
}

void MfMain::setPanelText(int panel, const QString& text) {
  if (panel >= 1 && panel <= 4) panels_[static_cast<size_t>(panel)]->setText(text);
}

void MfMain::drawProgress(int percent) {
  progress_->setPercent(percent);
}

void MfMain::clearProgress() {
  progress_->setPercent(-1);
}

void MfMain::setProgressTimer(bool enabled, int intervalMs) {
  if (enabled) {
    // Starting a timer that already runs restarts it with the new interval.
    tmProgress_.start(intervalMs);
  } else {
    tmProgress_.stop();
  }
}

void MfMain::processEvents() {
  QCoreApplication::processEvents();
}

void MfMain::closeEvent(QCloseEvent* e) {
  // The query comes before anything is torn down, so a refusal leaves the program running as it
  // was.
  if (!shell_.prj.PrjQueryExit(true)) {
    e->ignore();
    return;
  }
  CallIf(shell_.nb.scpiDisconnect);
  shell_.prj.PrjShutdown();
  e->accept();
}

void MfMain::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  // Many other changes arrive here as well, such as fonts or the title; only a state change needs
  // the layout.
  if (e->type() == QEvent::WindowStateChange) frm::FrmMainResize(shell_);
}

void MfMain::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  frm::FrmMainResize(shell_);
}

}  // namespace vdk
