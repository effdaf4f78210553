/*
 * Shows a picture taken from the instrument in a document window and answers the shell's hooks for
 * such windows. A drawing fetches the window's record, scales its picture to the graph widget,
 * then brings the status pane and the description into line. A layout sets fonts first, because
 * pane heights follow from them, then places the description, the status pane above it and the
 * graph in what is left. Forms are looked up by window id on each call, so no pointer to one is
 * kept here between calls. Painting for output repeats the same stack of graph, status pane and
 * description in a picture box.
 */
#include "forms/instrument/MfScreen.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextOption>
#include <algorithm>
#include <cmath>

#include "forms/shell/Workspace.h"
#include "forms/sweep/MdiWindowHost.h"
#include "forms/sweep/MfSweep.h"
#include "modules/instrument/screenLayout.h"
#include "modules/instrument/screenPane.h"
#include "modules/instrument/screenShot.h"
#include "modules/shell/fonts.h"
#include "modules/shell/frm.h"
#include "modules/shell/help.h"
#include "modules/sweep/description.h"
#include "modules/sweep/pictBox.h"
#include "modules/sweep/qtDc.h"
#include "modules/sweep/windowCommands.h"

namespace vdk {
namespace {

constexpr int32_t kHelpPreview = 10163, kHelpPreviewDescr = 10164;
constexpr int32_t kHelpScreen = 10165, kHelpScreenDescr = 10166, kHelpStatus = 10167;
constexpr int32_t kHelpNoWindow = 10024;
constexpr int32_t kTextDrawing = 10022;  // "Drawing %s."
constexpr int16_t kKeyF1 = 112;

int Rnd(double v) {
  return static_cast<int>(std::nearbyint(v));
}

// Red sits in the low byte, the reverse of Qt's own packed order: 0x0000FF becomes (255, 0, 0).
// Bits above the third byte are ignored.
QColor ColorOf(int32_t bgr) {
  return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// The picture in grey: 0.299 R + 0.587 G + 0.114 B in every channel.
QImage Grey(const QImage& image) {
  // The remap works on a picture box, so the image makes a round trip through a raster surface.
  // With another kind of surface the picture comes back in its colours.
  PictureBox box(PbRasterSurfaces(), image.width(), image.height());
  auto* dc = dynamic_cast<platform::RasterDc*>(&box.dc());
  if (!dc) return image;
  RasterOf(image, *dc);
  ScRemapGrey(box);
  return ImageOf(*dc);
}

// Both background roles are set because a label fills from Window while a text edit paints its
// viewport from Base. Without the automatic fill a label would let its parent show through.
void Colorize(QWidget* w, const QColor& back, const QColor& text) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, back);
  p.setColor(QPalette::Base, back);
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Text, text);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

}  // namespace

// ---- graph -------------------------------------------------------------------------------------

ScreenGraph::ScreenGraph(QWidget* parent) : QWidget(parent) {
  setObjectName("PbGraph");
  setFocusPolicy(Qt::StrongFocus);
  // Tells Qt not to erase the widget first. This holds as long as paintEvent covers the whole
  // rectangle, which its opening fill does.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

// QImage shares its pixels, so keeping a copy is cheap. The repaint is only scheduled here and
// happens later from the event loop.
void ScreenGraph::setImage(const QImage& image) {
  image_ = image;
  update();
}

void ScreenGraph::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Window));
  // Drawn one to one from the top left corner. A null image, which a window without a picture
  // gets, leaves the plain background.
  if (!image_.isNull()) p.drawImage(QPoint(0, 0), image_);
}

// ---- form --------------------------------------------------------------------------------------

MfScreen::MfScreen(Workspace& shell, int16_t winId) : shell_(shell), winId_(winId) {
  setObjectName("MfScreen");
  frm::FrmSetWindowId(this, winId);
  DescrAddArea(this);
  graph_ = new ScreenGraph(this);
  defGraph_ = new QWidget(this);
  defGraph_->setObjectName("PbDefGraph");
  defGraph_->hide();
  for (int i = 0; i < 3; ++i) {
    auto* head = new QLabel(this);
    head->setObjectName(QStringLiteral("TbStatHead%1").arg(i));
    head->setAlignment(i == 0 ? Qt::AlignLeft : i == 1 ? Qt::AlignHCenter : Qt::AlignRight);
    head->hide();
    heads_[static_cast<size_t>(i)] = head;
  }
  line_ = new QFrame(this);
  line_->setObjectName("LnStatus");
  line_->setFrameShape(QFrame::HLine);
  line_->setFrameShadow(QFrame::Plain);
  line_->hide();
  status_ = new QPlainTextEdit(this);
  status_->setObjectName("TbStatus");
  status_->setReadOnly(true);
  status_->setFrameShape(QFrame::NoFrame);
  // The pane's height is line height times line count with nothing added, so a document margin
  // would push the last line out of view.
  status_->document()->setDocumentMargin(0);
  status_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  status_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // A wrapped line would take more rows than the line count, made from the text alone, allows for.
  status_->setLineWrapMode(QPlainTextEdit::NoWrap);
  status_->hide();
  HlpSetId(status_, kHelpStatus);
  // The box comes from DescrAddArea above, so the connection has to follow it. With the form as
  // context object the connection ends when the form is destroyed.
  if (QPlainTextEdit* box = TbDescription())
    connect(box, &QPlainTextEdit::textChanged, this, [this] { descriptionChanged(); });
  graph_->setGeometry(0, 0, width(), height());
  graph_->show();
  setHelpIds();
}

QPlainTextEdit* MfScreen::TbDescription() const {
  return DescrTextBox(this);
}

void MfScreen::setHelpIds() {
  const bool preview = shell_.win.WinGetSource(winId_) == win::kSourcePreview;
  const int32_t id = preview ? kHelpPreview : kHelpScreen;
  HlpSetId(this, id);
  HlpSetId(graph_, id);
  HlpSetId(defGraph_, id);
  // A form without a parent is its own window() and already has the id. Otherwise the top-level
  // window takes it too, until ScUnloadWindow sets another one after the last window.
  if (QWidget* main = window(); main && main != this) HlpSetId(main, id);
  if (QPlainTextEdit* box = TbDescription())
    HlpSetId(box, preview ? kHelpPreviewDescr : kHelpScreenDescr);
}

void MfScreen::keyReleaseEvent(QKeyEvent* e) {
  // A held key can deliver repeated releases; dropping them lets the key act once, when it is let
  // go.
  if (e->isAutoRepeat()) return;
  const int16_t key = WinKeyCodeOf(e->key());
  // F1 opens the help and is still passed on to the menu handler below.
  if (key == kKeyF1) CallIf(shell_.nb.HlpShowContext, HlpGetId(graph_));
  CallIf(shell_.nb.MnuKeyDown, key, WinShiftOf(e->modifiers()));
}

// Runs on each change of the text, including changes made by code, hence the way out while
// DescrEditing is set. Nothing is rearranged either when the box or the window is gone or
// DescrTakeBoxText answers false.
void MfScreen::descriptionChanged() {
  Description& descr = shell_.descr;
  QPlainTextEdit* box = TbDescription();
  if (descr.DescrEditing || !box || !shell_.win.WinExists(winId_)) return;
  if (!descr.DescrTakeBoxText(winId_, *box)) return;
  descr.DescrResizeGraph(winId_);
  descr.DescrArrange(winId_);
  // Taken before the arrangement so that a redraw, which rescales the picture, happens only when
  // the graph's height really changed. Typing that leaves the height alone costs no redraw.
  const int before = graph_->height();
  frm::FrmArrangeGraph(shell_, this, winId_);
  if (graph_->height() != before) shell_.win.WinRedraw(winId_, true);
}

// ---- the screen windows' forms -----------------------------------------------------------------

ScreenForms::ScreenForms(Workspace& shell, MdiWindowHost& host, ScreenShots& sc)
    : shell_(shell), host_(host), sc_(sc) {
  host_.registerKind(swp::kKindScreen,
                     [this](int16_t winId) { return new MfScreen(shell_, winId); });
  // These hooks capture this object, so the destructor has to empty the same set. A hook added
  // here needs its line there, or a later call would run on a destroyed object.
  Neighbours& nb = shell_.nb;
  nb.DrawScreenWindow = [this](int16_t winId) {
    std::ignore = DrawScreenWindow(winId);  // a failure is reported there
  };
  nb.ScLayoutWindow = [this](int16_t winId) { ScLayoutWindow(winId); };
  nb.ScPaintTo = [this](int16_t winId, PictureBox& box) { ScPaintTo(winId, box); };
  nb.ScUnloadWindow = [this](int16_t winId) { ScUnloadWindow(winId); };
  nb.ScFreeImage = [this](int16_t winId) { sc_.ScFreeRecord(winId); };
  nb.ScGetDate = [this](int16_t winId) { return sc_.ScGetDate(winId); };
  nb.ScGetColor = [this](int16_t winId, int16_t index) { return sc_.ScGetColor(winId, index); };
  nb.ScGetBackColor = [this](int16_t winId) { return sc_.ScGetBackColor(winId); };
  nb.ScChangeColor = [this](int32_t color, int16_t winId, int16_t index, bool redraw) {
    sc_.ScSetColorValue(color, winId, index, redraw);
  };
  nb.StsGetPaneHeight = [this](int16_t winId) { return StsGetPaneHeight(winId); };
  // The record is written first because the next drawing refills the box from it. A window that
  // has no form yet still gets its text that way.
  nb.ScSetStatusText = [this](int16_t winId, const QString& text) {
    sc_.ScSetStatusText(winId, text);
    if (MfScreen* f = form(winId)) f->TbStatus()->setPlainText(text);
  };
  nb.ScGetStatusTexts = [this](int16_t winId) { return sc_.ScGetStatusTexts(winId); };
}

ScreenForms::~ScreenForms() {
  Neighbours& nb = shell_.nb;
  nb.DrawScreenWindow = nullptr;
  nb.ScLayoutWindow = nullptr;
  nb.ScPaintTo = nullptr;
  nb.ScUnloadWindow = nullptr;
  nb.ScFreeImage = nullptr;
  nb.ScGetDate = nullptr;
  nb.ScGetColor = nullptr;
  nb.ScGetBackColor = nullptr;
  nb.ScChangeColor = nullptr;
  nb.StsGetPaneHeight = nullptr;
  nb.ScSetStatusText = nullptr;
  nb.ScGetStatusTexts = nullptr;
}

// Null when the host has no form for the id, and also when the form belongs to another kind of
// window.
MfScreen* ScreenForms::form(int16_t winId) const {
  return qobject_cast<MfScreen*>(host_.form(winId));
}

// The kind is tested first, so the visibility setting counts for screen windows alone; for the
// others the pane has height 0.
bool ScreenForms::statusShown(int16_t winId) const {
  return shell_.win.WinGetKind(winId) == swp::kKindScreen && WinGetStatusVisible(shell_.swp, winId);
}

bool ScreenForms::descriptionShown(int16_t winId) const {
  return WinGetDescriptionVisible(shell_.win, shell_.swp, winId);
}

// Measured on the graph's font, which StsSetPaneFont keeps equal to the status pane's. The font
// must therefore be set before a height is asked for.
int32_t ScreenForms::lineHeight(const MfScreen* f) const {
  return f ? QFontMetrics(f->PbGraph()->font()).height() : 0;
}

// Sizes the form through its frame, whose borders and title bar stay as they are. With a form of
// 400 by 300, a frame of 408 by 330 and a wish for 500 by 350, the frame grows by 100 by 50 to 508
// by 380. Maximized and minimized frames are left alone.
void ScreenForms::setClientSize(MfScreen* f, int width, int height) {
  if (!f) return;
  const QSize want(std::max(width, 1), std::max(height, 1));
  auto* frame = qobject_cast<QMdiSubWindow*>(f->parentWidget());
  if (frame && !frame->isMaximized() && !frame->isMinimized()) {
    frame->resize(frame->size() + (want - f->size()));
    MdiKeepInView(*frame);
  } else if (!frame)
    f->resize(want);
}

bool ScreenForms::DrawScreenWindow(int16_t winId) {
  Windows& win = shell_.win;
  if (!win.WinIsDrawEnabled(winId)) return false;
  shell_.sb.SbShowBusyText1Arg(kTextDrawing, win.WinBuildCaption(winId));
  try {
    const int16_t palette = sc_.ScPrepareDraw(winId);
    win.WinSelectForm(winId);
    MfScreen* f = form(winId);
    const ScRecord* r = sc_.rec(winId);
    // Caught at the end of this method, so a missing form or record is reported like any other
    // drawing failure.
    if (!f || !r) throw std::runtime_error("no form");
    ScreenGraph* graph = f->PbGraph();
    // This colour shows while there is no picture, since a picture is scaled to cover the whole
    // graph.
    Colorize(graph, ColorOf(sc_.ScGetBackColor(winId)), Qt::black);
    QImage shown;
    if (!r->picture.isNull() && graph->width() > 0 && graph->height() > 0) {
      // Fast scaling picks existing pixels and blends none, so no new colours appear. The
      // proportions are not kept here; the layout receives the aspect and sizes the window by it.
      shown = r->picture.size() == graph->size()
                  ? r->picture
                  : r->picture.scaled(graph->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
      // Grey is made from the scaled copy. The stored picture keeps its colours, so a change back
      // to a colour palette needs no new fetch.
      if (palette == sc::kPaletteGrey) shown = Grey(shown);
    }
    graph->setImage(shown);
    graph->show();
    win.WinShowCaption(winId);
    // Filled before the pane is shown, because StsLayoutPane counts the lines in this box to find
    // the pane's height.
    f->TbStatus()->setPlainText(r->status);
    StsShowPane(winId);
    StsSetPaneColors(winId);
    shell_.descr.DescrUpdate(winId);
    shell_.descr.DescrSetColors(winId);
    shell_.sb.SbClearBusy();
    // After a success the old failure is forgotten, so the same one is told again if it returns
    // later.
    reported_.erase(winId);
    return true;
  } catch (const std::exception& e) {
    // The window and its picture stay: the next drawing may succeed. The same failure again is
    // not told twice.
    shell_.sb.SbClearBusy();
    const QString error = QString::fromUtf8(e.what());
    // try_emplace leaves an existing entry alone and says whether it added one. Failures A, A, B
    // in a row on one window are therefore told twice, once for A and once for B.
    auto [it, fresh] = reported_.try_emplace(winId, error);
    if (fresh || it->second != error) {
      it->second = error;
      shell_.msg.MsgProgramFailure(QStringLiteral("DrawScreenWindow"), error);
    }
  }
  return false;
}

void ScreenForms::ScLayoutWindow(int16_t winId) {
  Windows& win = shell_.win;
  win.WinSelectForm(winId);
  MfScreen* f = form(winId);
  if (!f) return;
  Description& descr = shell_.descr;
  // StsSetPaneFont takes a width below 2 as the form's present width, so fonts(0) after a resize
  // fits the pane's font to the new size.
  const auto fonts = [&](int width) {
    descr.DescrSetFont(winId, static_cast<int16_t>(width));
    StsSetPaneFont(winId, width);
  };
  const bool maximized = win.WinIsMaximized(winId);
  if (!maximized) {
    ScLayoutInput in;
    in.width = f->width();
    in.height = f->height();
    in.aspect = sc_.ScGetAspect(winId);
    in.graphWidth = f->PbGraph()->width();
    in.graphHeight = f->PbGraph()->height();
    in.panesShown = descriptionShown(winId) || statusShown(winId);
    switch (win.WinArrangeMode) {
      case 0:
        in.mode = ScArrange::Cascade;
        break;
      case 1:
        in.mode = ScArrange::TileHorizontal;
        break;
      case 2:
        in.mode = ScArrange::TileVertical;
        break;
      default:
        in.mode = ScArrange::None;
        break;
    }
    // The layout asks for the pane height at a width it is trying. The font depends on that width
    // and the height on the font, so the fonts are set before measuring. The widgets keep the font
    // of the last width tried until fonts(0) below.
    in.panes = [&](int width) {
      fonts(width);
      return (descriptionShown(winId) ? descr.DescrGetHeight(winId) : 0) + StsGetPaneHeight(winId);
    };
    const ScLayout out = ScRefreshLayout(in);
    if (out.resize) {
      setClientSize(f, out.width, out.height);
      fonts(0);
    }
  } else if (QPlainTextEdit* box = f->TbDescription(); box && descriptionShown(winId)) {
    // Disabling a widget takes the keyboard focus from it and enabling does not return it, so the
    // box stays usable but loses the caret.
    box->setEnabled(false);
    box->setEnabled(true);
  }
  // The order matters: the status pane is placed from the position of the description's line, and
  // the graph is arranged after both panes.
  descr.DescrArrange(winId);
  StsLayoutPane(winId);
  frm::FrmArrangeGraph(shell_, f, winId);
  win.WinRedraw(winId, true);
}

void ScreenForms::ScPaintTo(int16_t winId, PictureBox& box) {
  MfScreen* f = form(winId);
  const ScRecord* r = sc_.rec(winId);
  if (!f || !r) return;
  Windows& win = shell_.win;
  const auto back = static_cast<platform::Color>(win.WinGetBackColor(winId));
  const auto text = static_cast<platform::Color>(win.WinGetTextColor(winId));
  // The image as last drawn, so it is already grey under the grey palette. If nothing was drawn,
  // that part of the box stays in the background colour.
  const QImage& shown = f->PbGraph()->image();
  const int32_t w = std::max(1, f->width());
  const int32_t gh = std::max(1, f->PbGraph()->height());
  const bool withDescr = descriptionShown(winId);
  const int32_t d = withDescr ? shell_.descr.DescrGetHeight(winId) : 0;
  const int32_t s = StsGetPaneHeight(winId);
  // The three parts are stacked: a graph of 300, a status pane of 40 and a description of 30 give
  // a box 370 high.
  box.Resize(w, d + gh + s);
  box.SetBackColor(back);
  box.Cls();
  if (!shown.isNull()) {
    const QImage scaled = shown.scaled(QSize(w, gh), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                              .convertToFormat(QImage::Format_RGB32);
    // The named raster keeps the pixels alive while blit reads them through a plain pointer.
    const auto raster = RasterOf(scaled);
    box.dc().blit({0, 0, w, gh}, raster->pixels().data(), w, gh);
  }
  int32_t t = 0;
  if (statusShown(winId)) {
    const QFont font = f->PbGraph()->font();
    box.SetFontName(font.family());
    box.SetFontSize(static_cast<float>(font.pointSizeF()));
    box.SetFontBold(font.bold());
    const QStringList heads = sc_.ScGetStatusTexts(winId);
    StsHeads h;
    if (heads.size() >= 3) h = {heads[0], heads[1], heads[2]};
    t = StsDrawPane(box, w, gh, h, r->status, text);
  }
  if (withDescr) {
    const PbPenKeeper pen(box);
    // The description follows the height StsDrawPane returned, which stays 0 when no status pane
    // was drawn.
    const int32_t y = Rnd(gh + t);
    box.SetDrawStyle(DrawStyle::Solid);
    box.SetForeColor(text);
    box.dc().moveTo(0, y);
    box.dc().lineTo(w, y);
    const QFont font = f->font();
    box.SetFontName(font.family());
    box.SetFontSize(static_cast<float>(font.pointSizeF()));
    box.SetFontBold(font.bold());
    box.CurrentX = 1;
    box.CurrentY = y + 1;
    const QStringList lines = DescrGetLines(f->TbDescription());
    const int16_t n = shell_.descr.DescrGetLineCount(winId);
    // Bounded by the description's own line count and by the lines at hand, whichever is smaller.
    // The left position is set anew for each line, while Print moves the vertical one on.
    for (int i = 0; i < n && i < lines.size(); ++i) {
      box.CurrentX = 1;
      box.Print(lines[i]);
    }
  }
}

QImage ScreenForms::ScPaintImage(int16_t winId) {
  // A screen window sizes the box itself; a sweep window draws into the box as given, which is
  // therefore its graph's size.
  const Windows& win = shell_.win;
  PictureBox box(PbScreenSurfaces(), std::max<int32_t>(1, win.WinGetBoxWidth(winId)),
                 std::max<int32_t>(1, win.WinGetBoxHeight(winId)));
  shell_.win.WinPaintTo(winId, box);
  // A surface of another type has no image to hand out, and the caller then gets a null image.
  const auto* dc = dynamic_cast<const QtDc*>(&box.dc());
  return dc ? dc->image() : QImage();
}

void ScreenForms::ScUnloadWindow(int16_t winId) {
  QWidget* main = nullptr;
  // The top-level window is reached through the form, so it has to be read before the host unloads
  // that form.
  if (MfScreen* f = form(winId)) main = f->window();
  reported_.erase(winId);
  host_.unload(winId);
  shell_.win.WinRelease(winId);
  // Counted after the release, so that the window being closed no longer takes part.
  if (main && shell_.win.WinCountByKind(0) == 0) HlpSetId(main, kHelpNoWindow);
}

// ---- status pane -------------------------------------------------------------------------------

void ScreenForms::StsShowPane(int16_t winId) {
  // A call that comes back here while the pane is being rearranged returns at once. The flag is
  // shared by all windows, so a nested call for another window is dropped too.
  if (paneBusy_) return;
  paneBusy_ = true;
  shell_.win.WinSelectForm(winId);
  if (MfScreen* f = form(winId)) {
    const QStringList texts = sc_.ScGetStatusTexts(winId);
    for (int i = 0; i < 3 && i < texts.size(); ++i) f->TbStatHead(i)->setText(texts[i]);
    // The pane's widgets are touched just when their state differs from the wanted one; the head
    // texts are renewed on each call.
    if (!statusShown(winId)) {
      if (f->TbStatus()->isVisible()) {
        shell_.descr.DescrResizeGraph(winId);
        for (int i = 0; i < 3; ++i) f->TbStatHead(i)->hide();
        f->TbStatus()->hide();
        f->LnStatus()->hide();
      }
      shell_.descr.DescrArrange(winId);
    } else if (f->TbStatus()->isHidden()) {
      // Font first, then the description, then the layout: StsLayoutPane measures lines with this
      // font and sits on the description's line. The widgets appear once they are in place.
      StsSetPaneFont(winId, 0);
      StsSetPaneColors(winId);
      shell_.descr.DescrResizeGraph(winId);
      shell_.descr.DescrArrange(winId);
      StsLayoutPane(winId);
      for (int i = 0; i < 3; ++i) f->TbStatHead(i)->show();
      f->TbStatus()->show();
      f->LnStatus()->show();
    }
  }
  paneBusy_ = false;
}

void ScreenForms::StsSetPaneFont(int16_t winId, int32_t width) {
  MfScreen* f = form(winId);
  if (!f || !statusShown(winId)) return;
  if (width < 2) width = f->width();
  QFont font(fonts::FontFamilyFor(QStringLiteral("Arial")));
  font.setBold(true);
  font.setPointSizeF(StsFontPoints(width));
  f->TbStatus()->setFont(font);
  for (int i = 0; i < 3; ++i) f->TbStatHead(i)->setFont(font);
  // The graph shows no text itself but carries the font for others: lineHeight measures it and
  // ScPaintTo prints the pane with it.
  f->PbGraph()->setFont(font);
}

void ScreenForms::StsSetPaneColors(int16_t winId) {
  MfScreen* f = form(winId);
  if (!f) return;
  // Applied before the colours are read, so that the widgets take the colour now in force.
  shell_.win.WinApplyBackColor(winId);
  const QColor back = ColorOf(shell_.win.WinGetBackColor(winId));
  const QColor text = ColorOf(shell_.win.WinGetTextColor(winId));
  Colorize(f->TbStatus(), back, text);
  for (int i = 0; i < 3; ++i) Colorize(f->TbStatHead(i), back, text);
  QPalette p = f->LnStatus()->palette();
  // A plain QFrame line is drawn in the WindowText colour, so this role is enough.
  p.setColor(QPalette::WindowText, text);
  f->LnStatus()->setPalette(p);
  f->update();
}

void ScreenForms::StsLayoutPane(int16_t winId) {
  MfScreen* f = form(winId);
  if (!f || !statusShown(winId)) return;
  const int W = f->width(), H = f->height();
  if (shell_.win.WinIsMaximized(winId)) {
    // In a maximized window the pane is pushed just below the bottom edge rather than hidden.
    // StsShowPane, which goes by the hidden state, thus still takes it as shown.
    f->TbStatus()->move(f->TbStatus()->x(), H);
    for (int i = 0; i < 3; ++i) f->TbStatHead(i)->move(f->TbStatHead(i)->x(), H);
    f->LnStatus()->move(f->LnStatus()->x(), H);
    return;
  }
  const QWidget* descrLine = DescrLine(f);
  // The lowest row the pane may reach. With H 300, no description, two lines and a line height of
  // 15, B is 299: the text starts at 269, the line lies at 268 and the heads start at 252.
  const int B = descriptionShown(winId) && descrLine ? descrLine->y() - 1 : H - 1;
  const int L = lineHeight(f);
  const int n = StsGetLineCount(f->TbStatus()->toPlainText());
  const int P = std::max(0, L * n);
  f->TbStatus()->setGeometry(6, B - P, std::max(0, W - 12), P);
  f->LnStatus()->setGeometry(0, B - P - 1, W, 1);
  // The outer heads take a fifth of the width each, less a margin of 6. At W 500 they span 6 to
  // 100 and 400 to 494, and the middle one fills 100 to 400.
  const int C = Rnd(W / 5.0);
  const int top = B - P - 2 - L;
  f->TbStatHead(0)->setGeometry(6, top, std::max(0, C - 6), L);
  f->TbStatHead(1)->setGeometry(C, top, std::max(0, W - 2 * C), L);
  f->TbStatHead(2)->setGeometry(W - C, top, std::max(0, C - 6), L);
  // Tab stops where the printed pane puts the second and third fields.
  QTextOption option = f->TbStatus()->document()->defaultTextOption();
  // Tab positions count from the text box, which itself starts at 6, hence the subtraction. At W
  // 642 the stops are 122.4 and 237.
  option.setTabs({QTextOption::Tab(W / 5.0 - 6, QTextOption::LeftTab),
                  QTextOption::Tab(W * 243.0 / 642.0 - 6, QTextOption::LeftTab)});
  f->TbStatus()->document()->setDefaultTextOption(option);
}

int16_t ScreenForms::StsGetPaneHeight(int16_t winId) {
  MfScreen* f = form(winId);
  if (!f || !statusShown(winId)) return 0;
  const ScRecord* r = sc_.rec(winId);
  // Counts the lines of the record's text, not of the box, so the height is right even before a
  // drawing has filled the box.
  return StsPaneHeight(StsGetLineCount(r ? r->status : QString()), lineHeight(f));
}

}  // namespace vdk
