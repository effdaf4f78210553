#include "forms/sweep/MfSweep.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <optional>

#include "forms/sweep/MdiWindowHost.h"
#include "modules/items/value.h"
#include "modules/shell/description.h"
#include "modules/shell/frm.h"
#include "modules/shell/help.h"
#include "modules/shell/shell.h"
#include "modules/sweep/libs.h"
#include "modules/sweep/pictBox.h"
#include "modules/sweep/qtDc.h"
#include "modules/sweep/rgTests.h"
#include "modules/sweep/swpCodeDomain.h"
#include "modules/sweep/swpScale.h"
#include "modules/sweep/windowCommands.h"

namespace vdk {
namespace {

constexpr int32_t kHelpGraph = 10104;
constexpr int32_t kHelpDescription = 10105;
constexpr int kDescriptionMaxLines = 10;
constexpr int16_t kKeyDelete = 46;
constexpr int16_t kKeyComma = 188;   // the comma / less-than key
constexpr int16_t kKeyPeriod = 190;  // the full-stop / greater-than key

int16_t ButtonOf(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton:
      return 1;
    case Qt::RightButton:
      return 2;
    case Qt::MiddleButton:
      return 4;
    default:
      return 0;
  }
}

int16_t ButtonsOf(Qt::MouseButtons b) {
  return static_cast<int16_t>(((b & Qt::LeftButton) ? 1 : 0) | ((b & Qt::RightButton) ? 2 : 0) |
                              ((b & Qt::MiddleButton) ? 4 : 0));
}

}  // namespace

int16_t WinKeyCodeOf(int qtKey) {
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
    return static_cast<int16_t>('A' + qtKey - Qt::Key_A);
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
    return static_cast<int16_t>('0' + qtKey - Qt::Key_0);
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
    return static_cast<int16_t>(112 + qtKey - Qt::Key_F1);
  switch (qtKey) {
    case Qt::Key_Left:
      return 37;
    case Qt::Key_Up:
      return 38;
    case Qt::Key_Right:
      return 39;
    case Qt::Key_Down:
      return 40;
    case Qt::Key_Delete:
      return kKeyDelete;
    case Qt::Key_Insert:
      return 45;
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Tab:
      return 9;
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Space:
      return 32;
    case Qt::Key_Comma:
    case Qt::Key_Less:
      return kKeyComma;
    case Qt::Key_Period:
    case Qt::Key_Greater:
      return kKeyPeriod;
    default:
      return 0;
  }
}

int16_t WinShiftOf(Qt::KeyboardModifiers m) {
  return static_cast<int16_t>(((m & Qt::ShiftModifier) ? 1 : 0) |
                              ((m & Qt::ControlModifier) ? 2 : 0) |
                              ((m & Qt::AltModifier) ? 4 : 0));
}

// ---- graph box ---------------------------------------------------------------------------------

GraphBox::GraphBox(MfSweep& form) : QWidget(&form), form_(form) {
  setObjectName("PbGraph");
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  // The picture covers the box: nothing under it needs painting.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

GraphBox::~GraphBox() = default;

PictureBox& GraphBox::picture() {
  const int32_t w = std::max(1, width()), h = std::max(1, height());
  if (!picture_)
    picture_ = std::make_unique<PictureBox>(PbScreenSurfaces(), w, h);
  else if (picture_->ScaleWidth() != w || picture_->ScaleHeight() != h)
    picture_->Resize(w, h);
  return *picture_;
}

QImage GraphBox::image() const {
  const auto* dc = picture_ ? dynamic_cast<const QtDc*>(&picture_->dc()) : nullptr;
  return dc ? dc->image() : QImage();
}

void GraphBox::release() {
  picture_.reset();
}

void GraphBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QImage shown = image();
  if (shown.isNull()) {
    p.fillRect(rect(), palette().window());
    return;
  }
  p.drawImage(0, 0, shown);
  // A box larger than its picture (a layout still owed) shows the form's colour beyond it.
  if (shown.width() < width()) p.fillRect(shown.width(), 0, width(), height(), palette().window());
  if (shown.height() < height())
    p.fillRect(0, shown.height(), shown.width(), height(), palette().window());
}

void GraphBox::mousePressEvent(QMouseEvent* e) {
  form_.graphMouse(QEvent::MouseButtonPress, ButtonOf(e->button()), WinShiftOf(e->modifiers()),
                   e->position().toPoint());
}

void GraphBox::mouseMoveEvent(QMouseEvent* e) {
  form_.graphMouse(QEvent::MouseMove, ButtonsOf(e->buttons()), WinShiftOf(e->modifiers()),
                   e->position().toPoint());
}

void GraphBox::mouseReleaseEvent(QMouseEvent* e) {
  form_.graphMouse(QEvent::MouseButtonRelease, ButtonOf(e->button()), WinShiftOf(e->modifiers()),
                   e->position().toPoint());
}

void GraphBox::mouseDoubleClickEvent(QMouseEvent*) {
  form_.graphDblClick();
}

void GraphBox::keyPressEvent(QKeyEvent* e) {
  form_.graphKeyDown(WinKeyCodeOf(e->key()), WinShiftOf(e->modifiers()));
  e->ignore();
}

void GraphBox::keyReleaseEvent(QKeyEvent* e) {
  if (!e->isAutoRepeat()) form_.graphKeyUp(WinKeyCodeOf(e->key()), WinShiftOf(e->modifiers()));
  e->ignore();  // the form's key-up runs the shortcut keys
}

// ---- form --------------------------------------------------------------------------------------

MfSweep::MfSweep(SweepForms& forms, int16_t winId)
    : forms_(forms), shell_(forms.shell()), winId_(winId) {
  setObjectName("MfSweep");
  frm::FrmSetWindowId(this, winId);
  DescrAddArea(this);
  graph_ = new GraphBox(*this);
  vsList_ = new QScrollBar(Qt::Vertical, this);
  vsList_->setObjectName("VsScrollableList");
  vsY_ = new QScrollBar(Qt::Vertical, this);
  vsY_->setObjectName("VsY");
  hsX_ = new QScrollBar(Qt::Horizontal, this);
  hsX_->setObjectName("HsX");
  for (QScrollBar* bar : {vsList_, vsY_, hsX_}) {
    bar->hide();
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) { barMoved(bar, value); });
  }
  HlpSetId(graph_, kHelpGraph);
  if (QPlainTextEdit* box = TbDescription()) {
    HlpSetId(box, kHelpDescription);
    connect(box, &QPlainTextEdit::textChanged, this, [this] { descriptionChanged(); });
  }
  graph_->setGeometry(0, 0, width(), height());
  graph_->show();
}

QPlainTextEdit* MfSweep::TbDescription() const {
  return DescrTextBox(this);
}

bool MfSweep::ready() const {
  return shell_.prj.PrjIsReady();
}

void MfSweep::graphKeyDown(int16_t keyCode, int16_t shift) {
  WinOnKeyDown(shell_.win, shell_.swp, shell_.prj, winId_, keyCode, shift);
}

void MfSweep::graphKeyUp(int16_t keyCode, int16_t shift) {
  Swp& swp = shell_.swp;
  if (!ready() || !WinIsValidId(winId_) || !shell_.win.WinExists(winId_)) return;
  const int16_t active = swp.SwGetActiveSweep(winId_);
  if (active <= 0) return;
  if (keyCode == kKeyDelete && shift == 0) {
    CallIf(shell_.nb.SwCmdDeleteActiveSweep, winId_, true);
    return;
  }
  if (shift != 1 || (keyCode != kKeyComma && keyCode != kKeyPeriod)) return;
  const int16_t rg = swp.SwGetRgId(active);
  if (SwIsSmithChart(swp, rg) || !SwIsMarkerSupported(swp, rg) || !SwHasTraceDiagram(swp, rg))
    return;
  std::ignore =
      shell_.nb.commands.run(keyCode == kKeyComma ? Cmd::WinCmdZoomOut : Cmd::WinCmdZoomIn,
                             0);  // both commands belong to the windows
}

void MfSweep::graphMouse(QEvent::Type type, int16_t button, int16_t shift, const QPoint& at) {
  const Neighbours& nb = shell_.nb;
  switch (type) {
    case QEvent::MouseButtonPress:
      CallIf(nb.SwGraphMouseDown, winId_, button, shift, at.x(), at.y());
      break;
    case QEvent::MouseMove:
      CallIf(nb.SwGraphMouseMove, winId_, button, shift, at.x(), at.y());
      break;
    case QEvent::MouseButtonRelease:
      MouseButton = button;
      if (button == 1) MouseMode = 0;
      CallIf(nb.SwGraphMouseUp, winId_, button, shift, at.x(), at.y());
      break;
    default:
      break;
  }
}

void MfSweep::graphDblClick() {
  if (!ready() || MouseButton != 1 || !shell_.win.WinHasSweeps(winId_) ||
      shell_.win.WinGetInstrumentMode(winId_) == 3)
    return;
  std::ignore = shell_.nb.commands.run(Cmd::ShowSweepSettings, 0);  // the dialog tells its own
}

void MfSweep::unloadForm() {
  MouseMode = 0;
  DragSourceWindow = -1;
  graph_->release();
}

ScrollBarModel MfSweep::barModel(const QScrollBar* bar) {
  ScrollBarModel m;
  m.min = bar->minimum();
  m.max = bar->maximum();
  m.value = bar->value();
  m.smallStep = bar->singleStep();
  m.pageStep = bar->pageStep();
  m.left = bar->x();
  m.top = bar->y();
  m.width = bar->width();
  m.height = bar->height();
  m.visible = !bar->isHidden();
  return m;
}

void MfSweep::applyBar(QScrollBar* bar, const ScrollBarModel& m) {
  const QSignalBlocker quiet(bar);
  bar->setRange(m.min, std::max(m.min, m.max));
  bar->setValue(m.value);
  bar->setSingleStep(m.smallStep);
  bar->setPageStep(m.pageStep);
  bar->setGeometry(m.left, m.top, std::max(0, m.width), std::max(0, m.height));
  bar->setVisible(m.visible);
  if (m.visible) bar->raise();
}

void MfSweep::SwSetXScrollBar() {
  ScrollBarModel m = barModel(hsX_);
  SwSetupHScroll(shell_.swp, winId_, m);
  SwPlaceHScroll(shell_.swp, winId_, m);
  applyBar(hsX_, m);
}

void MfSweep::SwSetYScrollBar() {
  // The list bar belongs to a channel table only; the graph's bar takes its place otherwise.
  Swp& swp = shell_.swp;
  if (!SwIsCdma2000ChannelTable(swp, swp.SwGetRgId(swp.SwGetActiveSweep(winId_)))) {
    ScrollBarModel list = barModel(vsList_);
    SwPlaceListScroll(swp, winId_, false, list);
    applyBar(vsList_, list);
  }
  ScrollBarModel m = barModel(vsY_);
  SwSetupVScroll(shell_.swp, winId_, m);
  SwPlaceVScroll(shell_.swp, winId_, m);
  applyBar(vsY_, m);
}

void MfSweep::SwSetListScrollBar(int16_t rgId) {
  ScrollBarModel m = barModel(vsList_);
  SwSetupCdma2000ListScroll(shell_.swp, rgId, m, CdctTable::kChannelRows - 1);
  SwPlaceListScroll(shell_.swp, winId_, true, m);
  const SwpSwWin* w = shell_.swp.swWinOfWindow(winId_);
  m.value = w ? shell_.swp.SwGetCdctFirstEntry(w->swWinWord) : 0;
  m.value = std::clamp(m.value, m.min, std::max(m.min, m.max));
  applyBar(vsList_, m);
}

void MfSweep::barMoved(QScrollBar* bar, int value) {
  Swp& swp = shell_.swp;
  if (bar->isHidden() || !WinIsValidId(winId_) || !shell_.win.WinExists(winId_)) return;
  const SwpSwWin* w = swp.swWinOfWindow(winId_);
  if (!w) return;
  const SwpSwWin record = *w;
  if (bar == hsX_)
    SwOnHScroll(swp, record, value, bar->maximum());
  else if (bar == vsY_)
    SwOnVScroll(swp, record, value, bar->maximum());
  else
    SwOnListScroll(swp, winId_, value);
}

void MfSweep::keyReleaseEvent(QKeyEvent* e) {
  if (!e->isAutoRepeat())
    CallIf(shell_.nb.MnuKeyDown, WinKeyCodeOf(e->key()), WinShiftOf(e->modifiers()));
}

void MfSweep::resizeEvent(QResizeEvent*) {
  // The graph follows the form at once; drawing it anew is the layout's (perhaps owed) business.
  // A form not shown yet keeps its graph shown for when it is.
  const bool shown = !graph_->isHidden();
  frm::FrmArrangeGraph(shell_, this, winId_);
  graph_->setVisible(shown);
}

void MfSweep::descriptionChanged() {
  Description& descr = shell_.descr;
  QPlainTextEdit* box = TbDescription();
  if (descr.DescrEditing || !box || !shell_.win.WinExists(winId_)) return;
  if (descr.DescrGetLineCount(winId_) > kDescriptionMaxLines) {
    const QSignalBlocker quiet(box);
    box->setPlainText(DescrRecordText(shell_.swp, winId_));
    box->moveCursor(QTextCursor::End);
    return;
  }
  if (!DescrSetRecordText(shell_.swp, winId_, box->toPlainText())) {
    // A character the record cannot keep: the stored text comes back.
    const QSignalBlocker quiet(box);
    box->setPlainText(DescrRecordText(shell_.swp, winId_));
    box->moveCursor(QTextCursor::End);
    return;
  }
  descr.DescrResizeGraph(winId_);
  descr.DescrArrange(winId_);
  const QWidget* line = DescrLine(this);
  if (line && graph_->height() != line->y()) {
    frm::FrmArrangeGraph(shell_, this, winId_);
    forms_.screen().DrawSweepWindow(winId_, true);
  }
}

// ---- the sweep windows' forms -------------------------------------------------------------------

namespace {

SweepDrawLibrary& LibraryOf(std::unique_ptr<SweepDrawLibrary>& own, SweepDrawLibrary* given,
                            Libraries& libs) {
  if (given) return *given;
  own = std::make_unique<KxswpDrawLibrary>(libs);
  return *own;
}

}  // namespace

SweepForms::SweepForms(Shell& shell, MdiWindowHost& host, SweepDrawLibrary* lib)
    : shell_(shell),
      host_(host),
      draw_{shell.swp, LibraryOf(ownLib_, lib, shell.libs), shell.lang, shell.str},
      screen_(draw_, shell.win, shell.msg, shell.descr, *this) {
  host_.registerKind(
      swp::kKindSweep, [this](int16_t winId) { return new MfSweep(*this, winId); },
      // A refused close (a transfer or a command runs) asks a running acquisition to stop.
      [this](int16_t) { std::ignore = shell_.nb.commands.run(Cmd::MnuEscape, 0); });
  Neighbours& nb = shell_.nb;
  nb.DrawSweepWindow = [this](int16_t winId, bool full) {
    std::ignore = screen_.DrawSweepWindow(winId, full);  // a failure is reported there
  };
  nb.SwLayoutWindow = [this](int16_t winId) { SwArrangeWindow(winId); };
  nb.SwDrawEchoMerScaleTexts = [this](PictureBox& box, int16_t fmId) {
    if (SwpSwWin* w = shell_.swp.swWin(fmId)) SwDrawDvbXScale(box, draw_, *w);
  };
  nb.SwDrawCodeDomainView = [this](PictureBox& box, int16_t fmId, int16_t rgId) {
    Swp& swp = shell_.swp;
    const SwpSwWin* w = swp.swWin(fmId);
    if (!w) return;
    if (!SwIsCdma2000ChannelTable(swp, rgId)) {
      vdk::SwDrawCodeDomainView(box, draw_, fmId);
      return;
    }
    Libraries& libs = shell_.libs;
    SwCdma2000CdctDraw(
        box, draw_, *w,
        [&libs](double v, int16_t from, int16_t base, double ref, int16_t input, int16_t to) {
          return ConvertYvalueToUnit(libs, v, from, base, ref, input, to);
        });
    if (MfSweep* f = form(w->winId)) f->SwSetListScrollBar(rgId);
  };
  nb.SwDrawChannelAnalysisYScale = [this](PictureBox& box, int16_t fmId, int16_t swId) {
    SwpSwWin* w = shell_.swp.swWin(fmId);
    const SwpSwPlot* p = shell_.swp.plot(swId);
    if (!w || !p) return;
    const SwpSwPlot plot = *p;
    SwDrawChannelAnalysisYScales(box, draw_, *w, plot, plot.yMin, plot.yMax, plot.y2Min,
                                 plot.y2Max);
    SwDrawChannelAnalysisUnits(box, draw_, *w, plot);
  };
  nb.SwSetXScrollBar = [this](int16_t winId) {
    if (MfSweep* f = form(winId)) f->SwSetXScrollBar();
  };
  nb.SwSetYScrollBar = [this](int16_t winId) {
    if (MfSweep* f = form(winId)) f->SwSetYScrollBar();
  };
  nb.SwPaintTo = [this](int16_t winId, PictureBox& box, bool blackWhite) {
    screen_.SwPaintTo(winId, box, blackWhite);
  };
  nb.SwFormLoad = [this](int16_t fmId, bool newWindow) {
    const SwpSwWin* w = shell_.swp.swWin(fmId);
    if (!w || !shell_.win.WinExists(w->winId)) return;
    const int16_t winId = w->winId;
    MfSweep* f = load(winId);
    if (f && newWindow) {
      PictureBox& box = f->PbGraph()->picture();
      box.SetBackColor(static_cast<platform::Color>(shell_.win.WinGetBackColor(winId)));
      box.Cls();
      f->PbGraph()->update();
    }
  };
  nb.SwFormUnload = [this](int16_t fmId) {
    const SwpSwWin* w = shell_.swp.swWin(fmId);
    if (MfSweep* f = w ? form(w->winId) : nullptr) f->unloadForm();
  };
  // The items read fresh limit-line verdicts and the memory-trace flag through the drawing code.
  ItemSeams& seams = shell_.items.seams;
  seams.updateLimitLineResult = [this](int16_t rgId, int16_t line) -> std::optional<uint8_t> {
    if (!SwUpdateLimitLineResult(draw_, rgId, line)) return std::nullopt;
    const Register* r = shell_.swp.reg(rgId);
    if (!r) return std::nullopt;
    return r->RgLimitLineDob.limitLines[line].result;
  };
  seams.isMemTraceOn = [this](int16_t swId) {
    return SwIsMemTraceOn(shell_.swp, shell_.swp.SwGetRgId(swId));
  };
}

SweepForms::~SweepForms() {
  Neighbours& nb = shell_.nb;
  nb.DrawSweepWindow = nullptr;
  nb.SwLayoutWindow = nullptr;
  nb.SwSetXScrollBar = nullptr;
  nb.SwDrawEchoMerScaleTexts = nullptr;
  nb.SwDrawCodeDomainView = nullptr;
  nb.SwDrawChannelAnalysisYScale = nullptr;
  nb.SwSetYScrollBar = nullptr;
  nb.SwPaintTo = nullptr;
  nb.SwFormLoad = nullptr;
  nb.SwFormUnload = nullptr;
  shell_.items.seams.updateLimitLineResult = nullptr;
  shell_.items.seams.isMemTraceOn = nullptr;
}

MfSweep* SweepForms::form(int16_t winId) const {
  return qobject_cast<MfSweep*>(host_.form(winId));
}

MfSweep* SweepForms::load(int16_t winId) {
  if (MfSweep* f = form(winId)) return f;
  Windows& win = shell_.win;
  win.WinSelectForm(winId);
  MfSweep* f = form(winId);
  // The form's load lays out its graph, description and panes.
  if (f) win.WinResize(winId);
  return f;
}

void SweepForms::SwArrangeWindow(int16_t winId) {
  Windows& win = shell_.win;
  MfSweep* f = load(winId);
  if (!f) return;
  if (!win.WinIsMaximized(winId)) {
    shell_.descr.DescrSetFont(winId, 0);
  } else if (CallOr<bool>(shell_.nb.WinGetDescriptionVisible, false, winId)) {
    if (QPlainTextEdit* box = f->TbDescription()) {
      box->hide();
      box->show();
    }
  }
  shell_.descr.DescrArrange(winId);
  frm::FrmArrangeGraph(shell_, f, winId);
  win.WinRedraw(winId, true);
}

PictureBox* SweepForms::graphPicture(int16_t winId) {
  MfSweep* f = load(winId);
  return f ? &f->PbGraph()->picture() : nullptr;
}

void SweepForms::showGraph(int16_t winId) {
  if (MfSweep* f = form(winId)) {
    f->PbGraph()->update();
    f->PbGraph()->show();
  }
}

}  // namespace vdk
