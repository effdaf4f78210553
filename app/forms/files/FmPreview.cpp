/*
 * Runs the Print Preview dialog as a thin view over Preview, which holds the page logic. Mouse,
 * keys, buttons and switches are passed to Preview, and Preview answers through callbacks that the
 * constructor installs and the destructor removes. SizePreview creates the drawing surface that
 * PreviewDrawing draws into and PreviewPicture copies to the screen, so it has to run before the
 * preview is opened. showState brings the controls back in line with the page state, with
 * flagsLocked_ keeping those updates from being taken for user input.
 */
#include "forms/files/FmPreview.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "modules/files/preview.h"
#include "modules/files/previewDraw.h"
#include "modules/files/previewPages.h"
#include "modules/files/printing.h"
#include "modules/shell/ports.h"
#include "modules/shell/shell.h"
#include "modules/sweep/qtDc.h"

namespace vdk {

// ---- the page picture --------------------------------------------------------------------------

PreviewPicture::PreviewPicture(Preview& preview, QWidget* parent)
    : QWidget(parent), preview_(preview) {
  // Without tracking, Qt reports moves only while a button is held, and the cursor could not
  // follow the zones under the mouse.
  setMouseTracking(true);
  // Qt does not erase the background before painting. This fits because the surface is made in the
  // same size as the widget and covers it.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

// Only copies the finished image; until SizePreview has made a surface there is nothing to paint.
void PreviewPicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (surface) p.drawImage(0, 0, surface->image());
}

// The preview gets 1 for the left button and 2 for any other. Positions are widget pixels, which
// match the pixels of the surface because both have the same size.
void PreviewPicture::mousePressEvent(QMouseEvent* e) {
  preview_.mouseDown(e->button() == Qt::LeftButton ? 1 : 2, e->position().toPoint().x(),
                     e->position().toPoint().y());
  update();
}

// A move event has no button of its own, so the held buttons are tested: 1 means dragging with the
// left button, 0 just moving.
void PreviewPicture::mouseMoveEvent(QMouseEvent* e) {
  preview_.mouseMove((e->buttons() & Qt::LeftButton) ? 1 : 0, e->position().toPoint().x(),
                     e->position().toPoint().y());
  update();
}

void PreviewPicture::mouseReleaseEvent(QMouseEvent*) {
  preview_.mouseUp();
  update();
}

// ---- the dialog --------------------------------------------------------------------------------

FmPreview::FmPreview(Shell& shell, Printing& prn, PreviewPages& pv, PreviewDrawing& draw,
                     Preview& preview, QWidget* parent)
    : StackedDialog(shell, parent), prn_(prn), pv_(pv), draw_(draw), preview_(preview) {
  setObjectName("FmPreview");
  const Lang& lang = shell.lang;
  setWindowTitle(lang.LangGetStr(10669));  // "Print Preview"
  btPrint_ = control<QPushButton>("BtPrint");
  btSetup_ = control<QPushButton>("BtSetup");
  btClose_ = control<QPushButton>("BtClose");
  btCancel_ = control<QPushButton>("BtCancel");
  btDflt_ = control<QPushButton>("BtDflt");
  chOutline_ = control<QCheckBox>("ChOutline");
  chTitle_ = control<QCheckBox>("ChTitle");
  chBw_ = control<QCheckBox>("ChBw");
  lbNrOfWindows_ = control<QLabel>("LbNrOfWindows");
  tbNrOfWindows_ = control<QLineEdit>("TbNrOfWindows");
  btAdd_ = control<QPushButton>("BtAdd");
  btDel_ = control<QPushButton>("BtDel");
  btHelp_ = control<QPushButton>("BtHelp");
  frPos_ = control<QGroupBox>("FrPos");
  // The area has no layout: SizePreview places the picture and the scroll bar in it by hand, since
  // a layout would not keep the paper's shape.
  area_ = new QWidget(this);
  pbPreview_ = new PreviewPicture(preview_, area_);
  pbPreview_->setObjectName("PbPreview");
  vsNrPages_ = new QScrollBar(Qt::Vertical, area_);
  vsNrPages_->setObjectName("VsNrPages");

  const std::pair<QAbstractButton*, int32_t> texts[] = {
      {btPrint_, 10673}, {btSetup_, 10675},   {btClose_, 10671}, {btCancel_, 10670},
      {btDflt_, 10677},  {chOutline_, 10679}, {chTitle_, 10681}, {chBw_, 10683},
      {btAdd_, 10686},   {btDel_, 10688},     {btHelp_, 10672}};
  for (const auto& [w, id] : texts) w->setText(lang.LangGetStr(id));
  lbNrOfWindows_->setText(lang.LangGetStr(10685));  // "Screens per page"
  frPos_->setTitle(lang.LangGetStr(10692));         // " Position "
  setHint(btPrint_, 10674);
  setHint(btSetup_, 10676);
  setHint(btClose_, 10168);
  setHint(btCancel_, 10167);
  setHint(btDflt_, 10678);
  setHint(chOutline_, 10680);
  setHint(chTitle_, 10682);
  setHint(chBw_, 10684);
  setHint(btAdd_, 10687);
  setHint(btDel_, 10689);
  btHelp_->hide();  // no help in this program type

  auto* pos = new QGridLayout(frPos_);
  // The four captions use consecutive text ids, 10693 to 10696, in the same order as the values in
  // preview_.positions.
  for (int i = 0; i < 4; ++i) {
    lbPos_[i] = new QLabel(lang.LangGetStr(10693 + i), frPos_);
    lbPosVal_[i] = new QLabel(frPos_);
    lbPosVal_[i]->setObjectName(QString("LbPosVal%1").arg(i));
    pos->addWidget(lbPos_[i], i, 0);
    pos->addWidget(lbPosVal_[i], i, 1);
  }

  auto* column = new QVBoxLayout;
  for (QWidget* w : {static_cast<QWidget*>(btPrint_), static_cast<QWidget*>(btSetup_),
                     static_cast<QWidget*>(btClose_), static_cast<QWidget*>(btCancel_)})
    column->addWidget(w);
  column->addSpacing(12);
  for (QWidget* w : {static_cast<QWidget*>(btDflt_), static_cast<QWidget*>(chOutline_),
                     static_cast<QWidget*>(chTitle_), static_cast<QWidget*>(chBw_),
                     static_cast<QWidget*>(lbNrOfWindows_), static_cast<QWidget*>(tbNrOfWindows_)})
    column->addWidget(w);
  column->addSpacing(12);
  column->addWidget(btAdd_);
  column->addWidget(btDel_);
  column->addStretch(1);
  column->addWidget(frPos_);
  column->addWidget(btHelp_);
  auto* main = new QHBoxLayout(this);
  main->addWidget(area_, 1);
  main->addLayout(column);
  // The picture has to follow the size of the area, not that of the dialog, so the area's own
  // resize events are watched in eventFilter.
  area_->installEventFilter(this);
  area_->setMinimumSize(200, 240);

  preview_.showState = [this] { showState(); };
  preview_.refresh = [this] { pbPreview_->update(); };
  // The zone is an index into the table: 0 is the plain arrow, 9 the move cursor, and 1 to 8 the
  // sizing cursors, where zones four apart share a shape, such as 2 and 6. Clamping keeps other
  // numbers inside the table, so 12 is shown as 9.
  preview_.setCursor = [this](int16_t zone) {
    static const Qt::CursorShape shapes[] = {
        Qt::ArrowCursor,     Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor,
        Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor,
        Qt::SizeFDiagCursor, Qt::SizeAllCursor};
    pbPreview_->setCursor(shapes[std::clamp<int>(zone, 0, 9)]);
  };
  preview_.focus = [this](int target) {
    if (target == 0 && btHelp_->isVisible() && btHelp_->isEnabled())
      btHelp_->setFocus();
    else if (target == 1)
      btPrint_->setFocus();
  };
  preview_.sizePreview = [this] { SizePreview(); };
  preview_.closeDialog = [this](int result) { done(result); };

  connect(btPrint_, &QPushButton::clicked, this, [this] { preview_.print(); });
  connect(btSetup_, &QPushButton::clicked, this, [this] { preview_.setup(); });
  connect(btClose_, &QPushButton::clicked, this, [this] { preview_.close(); });
  connect(btCancel_, &QPushButton::clicked, this, [this] { preview_.cancel(); });
  connect(btDflt_, &QPushButton::clicked, this, [this] { preview_.defaultLayoutAll(); });
  connect(btAdd_, &QPushButton::clicked, this, [this] { preview_.insert(); });
  connect(btDel_, &QPushButton::clicked, this, [this] { preview_.remove(); });
  // toggled is also emitted when showState sets the box from code. The lock stops such an update
  // from going back to the preview as a change by the user; the same holds for the next two
  // switches.
  connect(chOutline_, &QCheckBox::toggled, this, [this](bool on) {
    if (!flagsLocked_) preview_.setBorder(on);
  });
  connect(chTitle_, &QCheckBox::toggled, this, [this](bool on) {
    if (!flagsLocked_) preview_.setTitle(on);
  });
  connect(chBw_, &QCheckBox::toggled, this, [this](bool on) {
    if (!flagsLocked_) preview_.setBlackWhite(on);
  });
  // textEdited reports typing only, not setText, so this box needs no lock.
  connect(tbNrOfWindows_, &QLineEdit::textEdited, this,
          [this](const QString& text) { preview_.setWindowsPerPageText(text); });
  // Changing the range or value in showState also raises this signal, hence the lock. The
  // comparison avoids showing the current page a second time.
  connect(vsNrPages_, &QScrollBar::valueChanged, this, [this](int value) {
    if (!flagsLocked_ && value != preview_.currentPage()) preview_.ShowScrolledPage(value);
  });

  const Printing& p = prn_;
  // The stored size is in twips and is converted to pixels here; formUnload does the reverse.
  // Without a stored size the dialog starts at 900 by 700 pixels.
  if (p.pages.PrnPreviewWidth > 0 && p.pages.PrnPreviewHeight > 0)
    resize(static_cast<int>(p.pages.PrnPreviewWidth) / kTwipsPerPixel,
           static_cast<int>(p.pages.PrnPreviewHeight) / kTwipsPerPixel);
  else
    resize(900, 700);
}

// The preview and the drawing are only referenced here and may be used after the dialog is gone.
// The callbacks hold this dialog, so they are replaced by functions that do nothing, which can
// still be called. The drawing's pointer is cleared because the surface it points to is destroyed
// with the picture.
FmPreview::~FmPreview() {
  draw_.preview = nullptr;
  preview_.showState = [] {};
  preview_.refresh = [] {};
  preview_.setCursor = [](int16_t) {};
  preview_.focus = [](int) {};
  preview_.sizePreview = [] {};
  preview_.closeDialog = [](int) {};
}

// The order matters: SizePreview provides surface and scale, open then works with them, and only
// afterwards does loaded_ let resize events through to the preview. The screens-per-page text is
// set directly because showState leaves the box alone while it has the focus.
void FmPreview::formLoad() {
  StackedDialog::formLoad();
  if (prn_.pages.PrnPreviewMaximized) setWindowState(windowState() | Qt::WindowMaximized);
  SizePreview();
  preview_.open();
  tbNrOfWindows_->setText(preview_.windowsPerPageText);
  loaded_ = true;
  showState();
}

// A maximized window does not overwrite the stored size, so the last normal size is still there
// for the next time.
void FmPreview::formUnload() {
  prn_.pages.PrnPreviewMaximized = isMaximized();
  if (!isMaximized()) {
    prn_.pages.PrnPreviewWidth = static_cast<float>(width() * kTwipsPerPixel);
    prn_.pages.PrnPreviewHeight = static_cast<float>(height() * kTwipsPerPixel);
  }
  StackedDialog::formUnload();
}

// Fits the paper's shape into the free area, first by width and, if that is too high, by height.
// With 600 by 700 free pixels and an aspect of 0.75, the width gives a height of 800, so the
// height becomes 700 and the width 525; the picture then starts at x 41 and y 4.
void FmPreview::SizePreview() {
  const PrnRect paper = prn_.pages.PrnGetPaperRect();
  const int bar = vsNrPages_->sizeHint().width();
  // Room is left for the scroll bar and a margin of 4 pixels on each side. The minimum of 20 keeps
  // the sizes positive when the area is very small or not laid out yet.
  const int freeW = std::max(area_->width() - bar - 8, 20);
  const int freeH = std::max(area_->height() - 8, 20);
  const double aspect = paper.height > 0 ? paper.width / paper.height : 0.7;
  int w = freeW;
  int h = static_cast<int>(w / aspect);
  if (h > freeH) {
    h = freeH;
    w = static_cast<int>(h * aspect);
  }
  const int x = (freeW - w) / 2 + 4;
  const int y = (freeH - h) / 2 + 4;
  pbPreview_->setGeometry(x, y, w, h);
  vsNrPages_->setGeometry(x + w, y, bar, h);
  // The assignment destroys the previous surface, so the drawing's pointer has to be renewed right
  // after it. The page picture is not carried over, which is why eventFilter calls resized after a
  // change of size.
  pbPreview_->surface = std::make_unique<QtDc>(w, h);
  draw_.preview = pbPreview_->surface.get();
  pv_.clientWidth = w;
  pv_.clientHeight = h;
  pv_.tppX = kTwipsPerPixel;
  pv_.tppY = kTwipsPerPixel;
  // The scale is the picture's width over the paper's width, both in twips, at 1440 to the inch. A
  // picture 4320 twips wide for paper 6 inches wide, or 8640 twips, gives 0.5.
  pv_.PvScale = static_cast<float>(w * kTwipsPerPixel / (paper.width * 1440.0));
}

// Resizes before loading has finished are skipped, because the preview is not open yet and
// formLoad sizes the picture itself. The event is passed on in either case.
bool FmPreview::eventFilter(QObject* watched, QEvent* e) {
  if (watched == area_ && e->type() == QEvent::Resize && loaded_) {
    SizePreview();
    preview_.resized();
  }
  return StackedDialog::eventFilter(watched, e);
}

void FmPreview::resizeEvent(QResizeEvent* e) {
  StackedDialog::resizeEvent(e);
}

// Keys the preview does not use go to the base class, so the usual dialog keys keep working.
void FmPreview::keyPressEvent(QKeyEvent* e) {
  if (preview_.keyDown(e->key(), static_cast<int>(e->modifiers()))) {
    pbPreview_->update();
    return;
  }
  StackedDialog::keyPressEvent(e);
}

void FmPreview::keyReleaseEvent(QKeyEvent* e) {
  preview_.keyUp(e->key());
  pbPreview_->update();
  StackedDialog::keyReleaseEvent(e);
}

// Copies the page state into the controls. The lock is held from the first change to the last,
// since setRange alone can move the scroll bar's value and raise its signal.
void FmPreview::showState() {
  flagsLocked_ = true;
  const int g = preview_.currentPage();
  const PrnPage& pg = prn_.pages.page(g);
  // An empty page has nothing to remove or to lay out.
  const bool any = pg.pictureCount > 0;
  btDel_->setEnabled(any);
  btDflt_->setEnabled(any);
  // Pages count from 0, so the scroll bar's value is the page index itself.
  vsNrPages_->setRange(0, pv_.scrollMax);
  vsNrPages_->setEnabled(pv_.scrollEnabled);
  vsNrPages_->setValue(g);
  chBw_->setChecked(preview_.PvBlackWhite);
  chOutline_->setChecked(preview_.PvBorderDefault);
  chTitle_->setChecked(preview_.PvTitleDefault);
  // Labels are touched only when their text differs, which spares needless updates.
  for (int i = 0; i < 4; ++i)
    if (lbPosVal_[i]->text() != preview_.positions[i]) lbPosVal_[i]->setText(preview_.positions[i]);
  // The box is not overwritten while the user is typing in it. Spaces around the number do not
  // count as a difference.
  if (!tbNrOfWindows_->hasFocus() &&
      tbNrOfWindows_->text().trimmed() != preview_.windowsPerPageText)
    tbNrOfWindows_->setText(preview_.windowsPerPageText);
  flagsLocked_ = false;
  pbPreview_->update();
}

}  // namespace vdk
