/*
 * Runs the form of a sweep window and connects all such forms to the rest of the program. GraphBox
 * turns the toolkit's mouse, key and drag events into the program's own codes and passes them to
 * its MfSweep, which calls the sweep routines with an environment built for the event; their
 * visible effects come back through FormMouseView. Drawing travels the other way: SweepForms puts
 * handlers into the shared neighbours table, finds or makes the form through the window host, and
 * draws into the picture GraphBox keeps, which paint events copy to the screen. Press, move,
 * release and drag share one mouse state per form, so a queued move has to run before the next
 * event. The handlers capture SweepForms, and its destructor empties them.
 */
#include "forms/sweep/MfSweep.h"

#include <QDrag>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>
#include <optional>

#include "forms/shell/Workspace.h"
#include "forms/sweep/MdiWindowHost.h"
#include "modules/items/value.h"
#include "modules/present/resultTables.h"
#include "modules/shell/frm.h"
#include "modules/shell/help.h"
#include "modules/shell/instrumentMode.h"
#include "modules/shell/shell.h"
#include "modules/sweep/description.h"
#include "modules/sweep/libs.h"
#include "modules/sweep/markers.h"
#include "modules/sweep/pictBox.h"
#include "modules/sweep/qtDc.h"
#include "modules/sweep/rgTests.h"
#include "modules/sweep/sweepDrag.h"
#include "modules/sweep/swpCodeDomain.h"
#include "modules/sweep/swpScale.h"
#include "modules/sweep/windowCommands.h"

namespace vdk {
namespace {

constexpr int32_t kHelpGraph = 10104;
constexpr int32_t kHelpDescription = 10105;
// These codes match what WinKeyCodeOf returns, as graphKeyUp compares the two directly.
constexpr int16_t kKeyDelete = 46;
constexpr int16_t kKeyComma = 188;   // the comma / less-than key
constexpr int16_t kKeyPeriod = 190;  // the full-stop / greater-than key

// A press or release names the one button that changed, given as the bit 1, 2 or 4. Other buttons
// give 0 but are still passed on to the form.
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

// Adds up the buttons held during a move: left and right together give 1 + 2 = 3. graphMouse
// relies on 0 to tell a hover, which runs at once, from a move with a button held, which it
// queues.
int16_t ButtonsOf(Qt::MouseButtons b) {
  return static_cast<int16_t>(((b & Qt::LeftButton) ? 1 : 0) | ((b & Qt::RightButton) ? 2 : 0) |
                              ((b & Qt::MiddleButton) ? 4 : 0));
}

// kShapeCustom has no entry and would come out as the arrow, so the callers handle it before they
// get here.
Qt::CursorShape ShapeOf(int16_t pointer) {
  switch (pointer) {
    case kShapeCross:
      return Qt::CrossCursor;
    case kShapeUpDown:
      return Qt::SizeVerCursor;
    case kShapeLeftRight:
      return Qt::SizeHorCursor;
    case kShapeBusy:
      return Qt::BusyCursor;
    case kShapeNoDrop:
      return Qt::ForbiddenCursor;
    default:
      return Qt::ArrowCursor;
  }
}

// The custom pointer pictures by key: a magnifier for the zoom box, the drag pointer for a sweep.
QCursor CustomPointer(const QString& key) {
  if (key != QLatin1String("ZOOM_CURSOR")) return QCursor(Qt::DragCopyCursor);
  QPixmap pm(32, 32);
  // A new pixmap's content is undefined until it is filled, so without this the area around the
  // magnifier could show garbage.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 2));
  p.setBrush(QColor(255, 255, 255, 160));
  p.drawEllipse(QRectF(2, 2, 17, 17));
  p.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(17, 17), QPointF(28, 28));
  // The painter has to let go of the pixmap before the cursor takes it.
  p.end();
  // The hot spot sits about in the middle of the lens (2 + 17 / 2 = 10.5), so the point aimed at
  // is the one seen through the glass.
  return QCursor(pm, 10, 10);
}

// The mouse's effects on a sweep window's form.
class FormMouseView : public MouseView {
 public:
  FormMouseView(MfSweep& form, Workspace& shell) : form_(form), shell_(shell) {}
  // The override cursor belongs to the whole application, so a form destroyed while it has one set
  // would leave it on screen for every window.
  ~FormMouseView() override { setScreenPointer(kShapeDefault); }

  void setGraphPointer(int16_t shape) override {
    if (shape == kShapeCustom)
      form_.PbGraph()->setCursor(graphCustom_);
    else
      form_.PbGraph()->setCursor(ShapeOf(shape));
  }
  // The toolkit keeps override cursors on a stack. This form holds at most one entry: the first
  // shape pushes it, later ones replace it, and the default shape pops it. A second push would
  // need a second restore to get the normal pointer back.
  void setScreenPointer(int16_t shape) override {
    if (shape == kShapeDefault) {
      if (overriding_) QGuiApplication::restoreOverrideCursor();
      overriding_ = false;
      return;
    }
    const QCursor c = shape == kShapeCustom ? screenCustom_ : QCursor(ShapeOf(shape));
    if (overriding_)
      QGuiApplication::changeOverrideCursor(c);
    else
      QGuiApplication::setOverrideCursor(c);
    overriding_ = true;
  }
  // Only stores the picture. It appears with the next setGraphPointer or setScreenPointer call
  // that asks for kShapeCustom, so the picture has to be set before the shape.
  void setCustomPointer(const QString& key, bool screen) override {
    (screen ? screenCustom_ : graphCustom_) = CustomPointer(key);
  }
  void showHint(const QString& text) override { shell_.sb.SbShowHelpText(text); }
  void refreshGraph() override { form_.PbGraph()->update(); }
  // Draws into the kept picture rather than on the widget, so the outline survives repaints.
  // Because it inverts what is under it, drawing the same rectangle again takes it away.
  void invertBox(const SwpSwRect& r) override {
    PictureBox& box = form_.PbGraph()->picture();
    PbPenKeeper keep(box);
    box.SetDrawMode(kDrawModeInvert);
    box.SetDrawStyle(DrawStyle::Dot);
    // A polyline does not close itself, so the first corner is repeated at the end.
    const platform::Point outline[] = {{r.left, r.top},
                                       {r.right, r.top},
                                       {r.right, r.bottom},
                                       {r.left, r.bottom},
                                       {r.left, r.top}};
    box.dc().polyline(outline);
    form_.PbGraph()->update();
  }
  void popupMenu(int16_t winId) override { CallIf(shell_.nb.MnuSweepPopup, winId); }
  void updateMenus() override { CallIf(shell_.nb.MnuUpdateState); }
  // Returns only when the drag is over, since runSweepDrag waits in the toolkit's drag loop; other
  // events of this form can be handled meanwhile.
  void startDrag(int16_t) override { form_.runSweepDrag(); }
  // The sweep routine gets the plot mapping and the unit conversion handed in, and works on the fm
  // id rather than the window id.
  void zoomToRect(int16_t winId, const SwpSwRect& r) override {
    CommandBracket command(shell_.sb);
    KxswpPlotMapping map(shell_.libs);
    Libraries& libs = shell_.libs;
    SwZoomToBox(
        shell_.swp, map,
        [&libs](double v, int16_t from, int16_t base, double ref, int16_t input, int16_t to) {
          return ConvertYvalueToUnit(libs, v, from, base, ref, input, to);
        },
        shell_.win.WinGetFmId(winId), r);
  }
  void setMarkerPosition(int16_t winId, int16_t marker, double value) override {
    SwSetMarkerPosition(shell_.swp, winId, marker, value, true);
  }
  void textsChanged(int16_t winId) override {
    CallIf(shell_.nb.InitDatasetWindowTexts, winId, int16_t{0});
    shell_.win.WinRedraw(winId, true);
  }
  void showMarkerInput(int16_t winId) override { CallIf(shell_.nb.WinShowMarkerInput, winId); }

 private:
  MfSweep& form_;
  Workspace& shell_;
  // The graph's and the application's custom pictures are kept apart, so setting one does not
  // replace the other.
  QCursor graphCustom_;
  QCursor screenCustom_;
  // True while this form has its entry on the application's override cursor stack.
  bool overriding_ = false;
};

// A dragged sweep: the drag block in the sweep's own type and the window's sweeps as text, each
// made only when a target asks for it.
class SweepMimeData : public QMimeData {
 public:
  SweepMimeData(Workspace& shell, int16_t winId, int16_t swId, QString type)
      : shell_(shell), winId_(winId), swId_(swId), type_(std::move(type)) {}
  // With no type of its own, as when the window has no active sweep, the drag offers the plain
  // text alone.
  QStringList formats() const override {
    QStringList out;
    if (!type_.isEmpty()) out << type_;
    out << QStringLiteral("text/plain");
    return out;
  }
  bool hasFormat(const QString& mime) const override { return formats().contains(mime); }

 protected:
  // Targets may ask for the same format several times, so each form of the data is made at the
  // first request and kept. An empty block is answered as no data at all.
  QVariant retrieveData(const QString& mime, QMetaType) const override {
    if (!type_.isEmpty() && mime == type_) {
      if (!block_) block_ = CallOr<QByteArray>(shell_.nb.DragDropSweepToBar, {}, swId_);
      return block_->isEmpty() ? QVariant() : QVariant(*block_);
    }
    if (mime == QLatin1String("text/plain")) {
      if (!text_) text_ = CallOr<QString>(shell_.nb.SwDragText, {}, winId_);
      return QVariant(*text_);
    }
    return {};
  }

 private:
  Workspace& shell_;
  int16_t winId_;
  int16_t swId_;
  QString type_;
  // An unset optional means not asked for yet, while a set but empty one means the request gave
  // nothing; the latter is not tried again. They are mutable because the toolkit asks through a
  // const method.
  mutable std::optional<QByteArray> block_;
  mutable std::optional<QString> text_;
};

// The sweep window whose graph started a drag of this program; -1 for another program's.
int16_t SourceWindowOf(const QObject* source) {
  const auto* graph = qobject_cast<const GraphBox*>(source);
  const auto* form = graph ? qobject_cast<const MfSweep*>(graph->parentWidget()) : nullptr;
  return form ? form->winId() : int16_t{-1};
}

// Any effect other than copy or move becomes the ignore action.
Qt::DropAction ActionOf(int16_t effect) {
  return effect == kDropCopy   ? Qt::CopyAction
         : effect == kDropMove ? Qt::MoveAction
                               : Qt::IgnoreAction;
}

}  // namespace

// Translates toolkit keys to Windows virtual-key codes. Letters and digits equal their ASCII
// capitals and figures, and function keys count up from 112, so F5 gives 112 + 4 = 116. A key not
// listed gives 0.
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
    // With Shift held the toolkit reports the shifted character, so on many keyboards Shift and
    // comma arrives as Key_Less. Both names have to give one code, or the zoom keys in graphKeyUp,
    // which require Shift, would not be recognised.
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

// Packs the modifiers into bits: Shift 1, Control 2, Alt 4. Control with Shift gives 3, so a
// comparison with 1 means Shift and none of the other two.
int16_t WinShiftOf(Qt::KeyboardModifiers m) {
  return static_cast<int16_t>(((m & Qt::ShiftModifier) ? 1 : 0) |
                              ((m & Qt::ControlModifier) ? 2 : 0) |
                              ((m & Qt::AltModifier) ? 4 : 0));
}

// ---- graph box ---------------------------------------------------------------------------------

GraphBox::GraphBox(MfSweep& form) : QWidget(&form), form_(form) {
  // The window host's forms are expected to hold their graph under this very name, so renaming it
  // breaks the lookup.
  setObjectName("PbGraph");
  setFocusPolicy(Qt::StrongFocus);
  // Without tracking the toolkit reports moves only while a button is held, and the hover branch
  // of graphMouse would never run.
  setMouseTracking(true);
  setAcceptDrops(true);
  // The picture covers the box: nothing under it needs painting.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

GraphBox::~GraphBox() = default;

// Makes the picture at first use and brings it to the box's present size at each later call, so
// callers get one that fits. Sizes are kept to at least 1: a box 0 wide and 40 high gets a picture
// of 1 by 40. The reference is valid until release() drops the picture.
PictureBox& GraphBox::picture() {
  const int32_t w = std::max(1, width()), h = std::max(1, height());
  // A new picture comes in the window's back colour, which its first drawing fills it with.
  if (!picture_)
    picture_ =
        std::make_unique<PictureBox>(PbScreenSurfaces(), w, h, FontCheck{}, form_.backColor());
  else if (picture_->ScaleWidth() != w || picture_->ScaleHeight() != h)
    picture_->Resize(w, h);
  return *picture_;
}

// Uses the same lower limit of 1 as picture(), otherwise a collapsed box would never count as
// fitting. It leaves the picture as it is and is false when there is none.
bool GraphBox::pictureFits() const {
  return picture_ && picture_->ScaleWidth() == std::max(1, width()) &&
         picture_->ScaleHeight() == std::max(1, height());
}

// Gives a null image when nothing has been drawn yet or the picture's surface is not a QtDc.
QImage GraphBox::image() const {
  const auto* dc = picture_ ? dynamic_cast<const QtDc*>(&picture_->dc()) : nullptr;
  return dc ? dc->screenImage() : QImage();
}

// Until picture() makes a new one, paint events fill the box with the window colour.
void GraphBox::release() {
  picture_.reset();
}

// The box is declared opaque, so the toolkit clears nothing beforehand and every pixel has to be
// covered here, with or without a picture.
void GraphBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const auto* dc = picture_ ? dynamic_cast<const QtDc*>(&picture_->dc()) : nullptr;
  if (!dc) {
    p.fillRect(rect(), palette().window());
    return;
  }
  // The kept picture: converted again only on the first paint after a drawing changed it.
  dc->paintOn(p);
  // For a box of 300 by 200 over a picture of 250 by 180, the first strip starts at x 250 and runs
  // the full height, the second starts at y 180 and is 250 wide. What reaches past the box's edge
  // is clipped.
  const QSize shown(dc->width(), dc->height());
  // A box larger than its picture (a layout still owed) shows the form's colour beyond it.
  if (shown.width() < width()) p.fillRect(shown.width(), 0, width(), height(), palette().window());
  if (shown.height() < height())
    p.fillRect(0, shown.height(), shown.width(), height(), palette().window());
}

void GraphBox::mousePressEvent(QMouseEvent* e) {
  form_.graphMouse(QEvent::MouseButtonPress, ButtonOf(e->button()), WinShiftOf(e->modifiers()),
                   e->position().toPoint());
}

// A move has no button that changed, so the buttons held are passed instead of the event's single
// button.
void GraphBox::mouseMoveEvent(QMouseEvent* e) {
  form_.graphMouse(QEvent::MouseMove, ButtonsOf(e->buttons()), WinShiftOf(e->modifiers()),
                   e->position().toPoint());
}

void GraphBox::mouseReleaseEvent(QMouseEvent* e) {
  form_.graphMouse(QEvent::MouseButtonRelease, ButtonOf(e->button()), WinShiftOf(e->modifiers()),
                   e->position().toPoint());
}

// The toolkit sends this in place of the second press, so SwMouseDown does not run for it; the
// release that follows still goes through graphMouse.
void GraphBox::mouseDoubleClickEvent(QMouseEvent*) {
  form_.graphDblClick();
}

void GraphBox::dragEnterEvent(QDragEnterEvent* e) {
  // A sweep is taken in wherever it enters, so that every move over the graph reaches it: the
  // toolkit hands the moves after a refused enter to no one, and a drag that enters at the
  // graph's edge would stay refused over its middle. The move that follows each enter decides.
  // Other data (files) are the main window's.
  if (!form_.graphTakesDragData(*e->mimeData())) {
    e->ignore();
    return;
  }
  e->acceptProposedAction();
}

// Asks the form what a drop at this point would do and sets that as the action. The change of
// action is also what the source's drag object signals, so the hint in runSweepDrag follows from
// here.
void GraphBox::dragMoveEvent(QDragMoveEvent* e) {
  const int16_t effect = form_.graphDragOver(*e->mimeData(), SourceWindowOf(e->source()),
                                             e->position().toPoint(), false);
  if (effect == kDropNone) {
    e->ignore();
    return;
  }
  e->setDropAction(ActionOf(effect));
  e->accept();
}

// A leave event carries neither data nor a position, so the form gets empty data and source -1. It
// tells its own drag by the window noted in its mouse state.
void GraphBox::dragLeaveEvent(QDragLeaveEvent*) {
  const QMimeData empty;
  form_.graphDragOver(empty, -1, {}, true);
}

// The action reported back is what the drop did, which can differ from the one proposed.
void GraphBox::dropEvent(QDropEvent* e) {
  const int16_t effect =
      form_.graphDrop(*e->mimeData(), SourceWindowOf(e->source()), e->position().toPoint());
  if (effect == kDropNone) {
    e->ignore();
    return;
  }
  e->setDropAction(ActionOf(effect));
  e->accept();
}

// Repeated presses of a held key are all passed on. Ignoring the event afterwards lets it travel
// up to the form.
void GraphBox::keyPressEvent(QKeyEvent* e) {
  form_.graphKeyDown(WinKeyCodeOf(e->key()), WinShiftOf(e->modifiers()));
  e->ignore();
}

void GraphBox::keyReleaseEvent(QKeyEvent* e) {
  // A held key produces a release for each repeat. Only the real one counts, so holding Delete
  // removes one sweep and not a row of them.
  if (!e->isAutoRepeat()) form_.graphKeyUp(WinKeyCodeOf(e->key()), WinShiftOf(e->modifiers()));
  e->ignore();  // the form's key-up runs the shortcut keys
}

// ---- form --------------------------------------------------------------------------------------

MfSweep::MfSweep(SweepForms& forms, int16_t winId)
    : forms_(forms), shell_(forms.shell()), winId_(winId) {
  setObjectName("MfSweep");
  frm::FrmSetWindowId(this, winId);
  view_ = std::make_unique<FormMouseView>(*this, shell_);
  // The description's box is made when first asked for: most windows never show one.
  DescrAddArea(this, [this](QPlainTextEdit& box) {
    HlpSetId(&box, kHelpDescription);
    connect(&box, &QPlainTextEdit::textChanged, this, [this] { descriptionChanged(); });
  });
  graph_ = new GraphBox(*this);
  vsList_ = new QScrollBar(Qt::Vertical, this);
  vsList_->setObjectName("VsScrollableList");
  vsY_ = new QScrollBar(Qt::Vertical, this);
  vsY_->setObjectName("VsY");
  hsX_ = new QScrollBar(Qt::Horizontal, this);
  hsX_->setObjectName("HsX");
  // The bars start hidden, and barMoved ignores a hidden bar, so nothing scrolls before applyBar
  // has shown one.
  for (QScrollBar* bar : {vsList_, vsY_, hsX_}) {
    bar->hide();
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) { barMoved(bar, value); });
  }
  HlpSetId(graph_, kHelpGraph);
  graph_->setGeometry(0, 0, width(), height());
  // Clears the graph's own hidden flag although the form is not on screen yet; resizeEvent reads
  // that flag and keeps it.
  graph_->show();
}

// Null as long as the description's box has not been made.
QPlainTextEdit* MfSweep::TbDescription() const {
  return DescrTextBox(this);
}

bool MfSweep::ready() const {
  return shell_.prj.PrjIsReady();
}

void MfSweep::graphKeyDown(int16_t keyCode, int16_t shift) {
  WinOnKeyDown(shell_.win, shell_.swp, shell_.prj, winId_, keyCode, shift);
}

// Acts on the active sweep when the key is let go: Delete alone removes it, Shift with comma zooms
// out, Shift with period zooms in. Without a ready project, an existing window and an active sweep
// nothing happens.
void MfSweep::graphKeyUp(int16_t keyCode, int16_t shift) {
  Swp& swp = shell_.swp;
  if (!ready() || !WinIsValidId(winId_) || !shell_.win.WinExists(winId_)) return;
  const int16_t active = swp.SwGetActiveSweep(winId_);
  if (active <= 0) return;
  if (keyCode == kKeyDelete && shift == 0) {
    CallIf(shell_.nb.SwCmdDeleteActiveSweep, winId_, true);
    return;
  }
  // Shift has to be the only modifier: Control with Shift arrives as 3 and is left alone.
  if (shift != 1 || (keyCode != kKeyComma && keyCode != kKeyPeriod)) return;
  const int16_t rg = swp.SwGetRgId(active);
  // Zooming needs a trace diagram that supports markers and is not a Smith chart.
  if (SwIsSmithChart(swp, rg) || !SwIsMarkerSupported(swp, rg) || !SwHasTraceDiagram(swp, rg))
    return;
  std::ignore =
      shell_.nb.commands.run(keyCode == kKeyComma ? Cmd::WinCmdZoomOut : Cmd::WinCmdZoomIn,
                             0);  // both commands belong to the windows
}

// Built anew for each event and used as a local. It holds references to the shell and the view,
// and its functions capture this form, so it must not be kept beyond the form's life.
MouseEnv MfSweep::mouseEnv() {
  Workspace& s = shell_;
  HitEnv hit{s.swp, forms_.hitConversions(),
             [this](int16_t winId, const QPoint& p, int16_t flag) -> int16_t {
               // The graph's own points: inside the picture, with flag 1 inside its graph area.
               if (winId != winId_ || !graph_->rect().contains(p)) return 0;
               const SwpSwWin* w = shell_.swp.swWinOfWindow(winId);
               if (flag != 1) return winId;
               if (!w) return 0;
               const SwpSwRect g = w->paneRectB;
               // Both edges belong to the graph area: with left 10 and right 50, x 10 and x 50 are
               // inside and x 51 is not.
               return p.x() >= g.left && p.x() <= g.right && p.y() >= g.top && p.y() <= g.bottom
                          ? winId
                          : int16_t{0};
             },
             [&s](int16_t winId) { return WinGetMeasResultsVisible(s.win, s.swp, s.prj, winId); },
             [&s](const QString& procedure, int16_t errorNumber) {
               s.msg.MsgShowError(procedure, errorNumber);
             }};
  return MouseEnv{hit,
                  s.swp,
                  *view_,
                  [this] { return ready(); },
                  [&s](int32_t id, const QString& arg) { return s.lang.LangGetStr1Arg(id, arg); },
                  [&s](int16_t swId) { return CallOr<int32_t>(s.nb.SwGetTextColumn, 0, swId); }};
}

// Moves with a button held are merged. If moves to x 10, 12 and 15 arrive before the timer fires,
// SwMouseMove runs once, at 15, so slow drawing does not fall behind the mouse. Presses, releases
// and hovers run directly.
void MfSweep::graphMouse(QEvent::Type type, int16_t button, int16_t, const QPoint& at) {
  if (type == QEvent::MouseMove && button != 0) {
    // Moves with a button held run once the events queued before them are handled.
    moveButtons_ = button;
    moveAt_ = at;
    if (!movePending_) {
      movePending_ = true;
      // The zero timer is tied to this form and does not fire once the form is gone. One timer is
      // enough, since later moves just overwrite the stored point.
      QTimer::singleShot(0, this, [this] { flushMove(); });
    }
    return;
  }
  // The stored move comes before this event in time. Running it first lets a release find the drag
  // at its last position.
  flushMove();
  MouseEnv env = mouseEnv();
  switch (type) {
    case QEvent::MouseButtonPress:
      SwMouseDown(env, mouse, winId_, button, at);
      break;
    case QEvent::MouseMove:
      SwMouseMove(env, mouse, winId_, 0, at);
      break;
    case QEvent::MouseButtonRelease:
      SwMouseUp(env, mouse, winId_, button, at);
      break;
    default:
      break;
  }
}

// Runs the stored move, from the timer or ahead of the next event, whichever is first; the other
// then finds nothing pending.
void MfSweep::flushMove() {
  if (!movePending_) return;
  // Cleared before the call because a move can start a drag, whose own event loop may bring
  // further events back here. The same move would run twice otherwise.
  movePending_ = false;
  MouseEnv env = mouseEnv();
  SwMouseMove(env, mouse, winId_, moveButtons_, moveAt_);
}

// The double-click event passes no button on, so the left button (1) is checked in the mouse state
// left by the earlier press.
void MfSweep::graphDblClick() {
  if (!ready() || mouse.MouseButton != 1 || !shell_.win.WinHasSweeps(winId_) ||
      InstrumentModeOf(shell_.win.WinGetInstrumentMode(winId_)) == InstrumentMode::DigitalStandard)
    return;
  std::ignore = shell_.nb.commands.run(Cmd::ShowSweepSettings, 0);  // the dialog tells its own
}

// Runs a whole drag of the active sweep and returns when it has ended. The source window is noted
// before the loop starts, because graphDragOver needs it when the pointer leaves this window, and
// is set back to -1 afterwards.
void MfSweep::runSweepDrag() {
  Swp& swp = shell_.swp;
  mouse.DragSourceWindow = winId_;
  const int16_t active = swp.SwGetActiveSweep(winId_);
  QString type;
  if (active > 0) {
    const QStringList types = CallOr<QStringList>(shell_.nb.DragDropSweepTypes, {});
    const SwpSwPlot* plot = swp.plot(active);
    // The second half counts only for a split plot whose plotByteB is 2; in all other cases, a
    // missing plot included, the first is taken.
    const int16_t half = plot && SwIsSplit(*plot) && plot->plotByteB == 2 ? 2 : 1;
    const int16_t kind = DragDropGetSweepFormat(swp, winId_, half);
    // The kind counts from 1 and the list from 0, so kind 2 takes types[1]. A kind outside the
    // list leaves the type empty, and the drag then offers text only.
    if (kind >= 1 && kind <= types.size()) type = types[kind - 1];
  }
  // The graph box is the drag's source, which is how SourceWindowOf finds this window again.
  auto* drag = new QDrag(graph_);
  drag->setMimeData(new SweepMimeData(shell_, winId_, active, type));
  // The hint follows what a drop would do: copy the sweep, or move its scale.
  const QString name = SwGetSweepName(swp, active);
  connect(drag, &QDrag::actionChanged, this, [this, name](Qt::DropAction action) {
    shell_.sb.SbShowHelpText(
        shell_.lang.LangGetStr1Arg(action == Qt::CopyAction ? 11015 : 11013, name));
  });
  // The toolkit owns the drag object and deletes it once the drop is done (it may be gone when
  // the loop returns).
  drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
  // The drag is over: pointer and hint back, the next press starts afresh.
  view_->setScreenPointer(kShapeDefault);
  shell_.sb.SbClearHelpText();
  shell_.sb.MouseOnForm();
  mouse.MouseMode = kMouseDragDone;
  mouse.DragSourceWindow = -1;
}

// The data counts as a sweep when the format handler names a format for it; with an empty answer
// the drag is refused.
bool MfSweep::graphTakesDragData(const QMimeData& data) const {
  return !CallOr<QString>(shell_.nb.DragDropGetFormat, {}, data.formats()).isEmpty();
}

// Gives the effect a drop here would have. When SwDragOverEffect asks for a preview, the shifted Y
// scale is drawn as well, without being stored.
int16_t MfSweep::graphDragOver(const QMimeData& data, int16_t source, const QPoint& at,
                               bool leave) {
  DragOver d;
  d.target = winId_;
  d.source = source;
  d.p = at;
  d.leave = leave;
  d.busy = !ready();
  d.offered = data.formats();
  bool preview = false;
  const QStringList types = CallOr<QStringList>(shell_.nb.DragDropSweepTypes, {});
  const int16_t effect = SwDragOverEffect(shell_.swp, types, d, &preview);
  // The distance is positive upwards: pressed at y 200 and now at y 150 gives 50.
  if (preview) previewYScale(mouse.MouseDownY - at.y());
  // Leaving the own window: its labels show the stored scale again.
  if (leave && mouse.DragSourceWindow == winId_) previewYScale(0);
  return effect;
}

// A drop on the window the drag came from moves its Y scale; any other drop copies the sweep into
// this window. The result tells the toolkit which of the two happened, or that neither did.
int16_t MfSweep::graphDrop(const QMimeData& data, int16_t source, const QPoint& at) {
  Swp& swp = shell_.swp;
  if (source == winId_) {
    const int16_t active = swp.SwGetActiveSweep(winId_);
    // The true flag makes the shift final, where previewYScale passes false. When the scale cannot
    // be moved, the drop is refused and nothing is redrawn.
    if (!SwDragYScale(swp, active, mouse.MouseDownY - at.y(), true)) return kDropNone;
    shell_.win.WinRedraw(winId_, false);
    SwSetYScrollBar();
    return kDropMove;
  }
  const QStringList types = CallOr<QStringList>(shell_.nb.DragDropSweepTypes, {});
  const int16_t half = GraphHalf(swp, winId_, at);
  int16_t kind = 0;
  // A window that has sweeps takes only the format belonging to the half under the pointer. An
  // empty window takes whatever listed format the data has; one not in the list gives -1 + 1 = 0
  // and is refused below.
  if (swp.SwGetNrOfSweeps(winId_) > 0) {
    kind = DragDropGetSweepFormat(swp, winId_, half);
  } else {
    kind = static_cast<int16_t>(
        types.indexOf(CallOr<QString>(shell_.nb.DragDropGetFormat, {}, data.formats())) + 1);
  }
  if (kind < 1 || kind > types.size() || !data.hasFormat(types[kind - 1])) return kDropNone;
  CallIf(shell_.nb.DragDropBarToWindow, data.data(types[kind - 1]), winId_, half);
  return kDropCopy;
}

// Works out the scale limits for the distance without storing them and draws only the Y scale with
// them. Distance 0 therefore brings the stored scale back.
void MfSweep::previewYScale(int32_t distance) {
  Swp& swp = shell_.swp;
  const int16_t active = swp.SwGetActiveSweep(winId_);
  SwpSwWin* w = swp.swWinOfWindow(winId_);
  double low = 0, high = 0;
  if (!w || !SwDragYScale(swp, active, distance, false, &low, &high)) return;
  const SwpSwPlot plot = *swp.plot(active);
  SwDrawYScale(graph_->picture(), forms_.draw(), *w, plot, low, high);
  graph_->update();
}

// Drops the mouse state, any queued move and the picture, but leaves the widget itself in place. A
// move timer still running then finds nothing to do.
void MfSweep::unloadForm() {
  mouse = MouseState{};
  movePending_ = false;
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
  // Reads the bar's own flag, as isVisible would also be false for a shown bar in a form that is
  // not on screen yet.
  m.visible = !bar->isHidden();
  return m;
}

// Setting range and value emits valueChanged, which barMoved would take for the user's scrolling,
// so signals are blocked for the whole update.
void MfSweep::applyBar(QScrollBar* bar, const ScrollBarModel& m) {
  const QSignalBlocker quiet(bar);
  // The range goes first, since the toolkit clips a value to the range in force when it is set.
  bar->setRange(m.min, std::max(m.min, m.max));
  bar->setValue(m.value);
  bar->setSingleStep(m.smallStep);
  bar->setPageStep(m.pageStep);
  bar->setGeometry(m.left, m.top, std::max(0, m.width), std::max(0, m.height));
  bar->setVisible(m.visible);
  // Raised so that the graph, a sibling filling the same area, does not cover it.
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

// Sets the bar up for the channel table and then takes its position from the window's stored first
// entry, so a redraw keeps the place scrolled to.
void MfSweep::SwSetListScrollBar(int16_t rgId) {
  ScrollBarModel m = barModel(vsList_);
  SwSetupCdma2000ListScroll(shell_.swp, rgId, m, CdctTable::kChannelRows - 1);
  SwPlaceListScroll(shell_.swp, winId_, true, m);
  const SwpSwWin* w = shell_.swp.swWinOfWindow(winId_);
  m.value = w ? shell_.swp.SwGetCdctFirstEntry(w->swWinWord) : 0;
  // Clamped once the range is known. The upper limit is raised to at least the minimum because
  // std::clamp needs its limits in order.
  m.value = std::clamp(m.value, m.min, std::max(m.min, m.max));
  applyBar(vsList_, m);
}

// Passes the user's scrolling to the sweep code. Changes on a hidden bar or for a window that no
// longer exists are dropped.
void MfSweep::barMoved(QScrollBar* bar, int value) {
  Swp& swp = shell_.swp;
  if (bar->isHidden() || !WinIsValidId(winId_) || !shell_.win.WinExists(winId_)) return;
  const SwpSwWin* w = swp.swWinOfWindow(winId_);
  if (!w) return;
  // A copy, so the scroll routine reads the same values throughout, even if the stored record
  // changes while it runs.
  const SwpSwWin record = *w;
  if (bar == hsX_)
    SwOnHScroll(swp, record, value, bar->maximum());
  else if (bar == vsY_)
    SwOnVScroll(swp, record, value, bar->maximum());
  else
    SwOnListScroll(swp, winId_, value);
}

// Keeps the lower 24 bits, the three colour bytes: 0x7F123456 becomes 0x123456.
platform::Color MfSweep::backColor() const {
  return static_cast<platform::Color>(shell_.win.WinGetBackColor(winId_)) & 0x00FFFFFF;
}

// Also receives the releases that GraphBox ignored, so graphKeyUp has already run for those when
// the menu handler gets the key.
void MfSweep::keyReleaseEvent(QKeyEvent* e) {
  if (!e->isAutoRepeat())
    CallIf(shell_.nb.MnuKeyDown, WinKeyCodeOf(e->key()), WinShiftOf(e->modifiers()));
}

void MfSweep::resizeEvent(QResizeEvent*) {
  // The graph follows the form at once; drawing it anew is the layout's (perhaps owed) business.
  // A form not shown yet keeps its graph shown for when it is.
  const bool shown = !graph_->isHidden();
  frm::FrmArrangeGraph(shell_, this, winId_);
  // Restores the state from before, whatever the arranging did to it, so a hidden graph does not
  // appear through a mere resize.
  graph_->setVisible(shown);
}

// Follows the user's typing: takes the text over, fits the description's height to it and moves
// the graph only when that height changed.
void MfSweep::descriptionChanged() {
  Description& descr = shell_.descr;
  QPlainTextEdit* box = TbDescription();
  if (descr.DescrEditing || !box || !shell_.win.WinExists(winId_)) return;
  if (!descr.DescrTakeBoxText(winId_, *box)) return;
  descr.DescrResizeGraph(winId_);
  descr.DescrArrange(winId_);
  const QWidget* line = DescrLine(this);
  // The graph should end where the dividing line begins. A graph 300 high with the line now at y
  // 280 is arranged again; with the line still at 300 nothing moves.
  if (line && graph_->height() != line->y()) {
    frm::FrmArrangeGraph(shell_, this, winId_);
    // The description is not part of the picture: a graph that kept its size keeps it.
    if (!graph_->pictureFits()) forms_.screen().DrawSweepWindow(winId_, true);
  }
}

// ---- the sweep windows' forms -------------------------------------------------------------------

namespace {

// A library passed in stays the caller's; otherwise one is made and stored in `own`, which has to
// outlive the returned reference. As the constructor calls this while initialising draw_, ownLib_
// must be declared before draw_ to exist by then.
SweepDrawLibrary& LibraryOf(std::unique_ptr<SweepDrawLibrary>& own, SweepDrawLibrary* given,
                            Libraries& libs) {
  if (given) return *given;
  own = std::make_unique<KxswpDrawLibrary>(libs);
  return *own;
}

}  // namespace

SweepForms::SweepForms(Workspace& shell, MdiWindowHost& host, SweepDrawLibrary* lib)
    : shell_(shell),
      host_(host),
      hitCv_(std::make_unique<KxswpHitConversions>(shell.libs)),
      draw_{shell.swp, LibraryOf(ownLib_, lib, shell.libs), shell.lang, shell.str},
      screen_(draw_, shell.win, shell.msg, shell.descr, *this) {
  host_.registerKind(
      swp::kKindSweep, [this](int16_t winId) { return new MfSweep(*this, winId); },
      // A refused close (a transfer or a command runs) asks a running acquisition to stop.
      [this](int16_t) { std::ignore = shell_.nb.commands.run(Cmd::MnuEscape, 0); });
  Neighbours& nb = shell_.nb;
  nb.DrawSweepWindow = [this](int16_t winId, bool full) {
    // A window without a form gets one, laid out at its size without drawing: this drawing
    // lays its new picture out and draws it, once.
    if (!form(winId)) full = true;
    std::ignore = screen_.DrawSweepWindow(winId, full);  // a failure is reported there
  };
  nb.SwLayoutWindow = [this](int16_t winId) { SwArrangeWindow(winId); };
  nb.SwDrawEchoMerScaleTexts = [this](PictureBox& box, int16_t fmId) {
    if (SwpSwWin* w = shell_.swp.swWin(fmId)) SwDrawDvbXScale(box, draw_, *w);
  };
  // Two drawings share this handler: the channel table, followed by its list bar, and every other
  // code domain view. The bar is skipped when the window has no form.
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
    // Copied so that the limits and units drawn below come from one unchanged record.
    const SwpSwPlot plot = *p;
    SwDrawChannelAnalysisYScales(box, draw_, *w, plot, plot.yMin, plot.yMax, plot.y2Min,
                                 plot.y2Max);
    SwDrawChannelAnalysisUnits(box, draw_, *w, plot);
  };
  // Looks for an existing form only; a window without one has no bars to set, and none is made for
  // it.
  nb.SwSetXScrollBar = [this](int16_t winId) {
    if (MfSweep* f = form(winId)) f->SwSetXScrollBar();
  };
  nb.SwSetYScrollBar = [this](int16_t winId) {
    if (MfSweep* f = form(winId)) f->SwSetYScrollBar();
  };
  nb.SwPaintTo = [this](int16_t winId, PictureBox& box, bool blackWhite) {
    screen_.SwPaintTo(winId, box, blackWhite);
  };
  // Makes sure the form exists but does not draw it. Only a new window's picture is cleared here.
  nb.SwFormLoad = [this](int16_t fmId, bool newWindow) {
    const SwpSwWin* w = shell_.swp.swWin(fmId);
    if (!w || !shell_.win.WinExists(w->winId)) return;
    const int16_t winId = w->winId;
    MfSweep* f = load(winId);
    if (f && newWindow) {
      PictureBox& box = f->PbGraph()->picture();
      // picture() hands over the back colour only when it makes a picture, so one kept from before
      // needs the window's present colour before it is cleared.
      box.SetBackColor(static_cast<platform::Color>(shell_.win.WinGetBackColor(winId)));
      box.Cls();
      f->PbGraph()->update();
    }
  };
  // Frees the form's picture and mouse state; removing the widget is left to the window host.
  nb.SwFormUnload = [this](int16_t fmId) {
    const SwpSwWin* w = shell_.swp.swWin(fmId);
    if (MfSweep* f = w ? form(w->winId) : nullptr) f->unloadForm();
  };
  // The items read fresh limit-line verdicts and the memory-trace flag through the drawing code.
  ItemSeams& seams = shell_.items.seams;
  // Brings the verdict up to date before reading it from the register. An empty result means there
  // is no verdict, which differs from any stored value.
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

// Each handler captures this object, so one left in place would call into it after its end. A
// handler added to the constructor needs its line here too.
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

// Null when the window has no form, and also when its form is of another kind.
MfSweep* SweepForms::form(int16_t winId) const {
  return qobject_cast<MfSweep*>(host_.form(winId));
}

MfSweep* SweepForms::load(int16_t winId) {
  if (MfSweep* f = form(winId)) return f;
  Windows& win = shell_.win;
  // The form is made and given its size with its layout held: the sizes its frame takes on the
  // way are not laid out. It is laid out once at the size it has then; whoever asked for the
  // form draws it (or clears it) once, after. The menus are brought up to date once, as it is
  // made and laid out.
  const Windows::MenusHeld menus(win);
  // Both flags are noted and put back as found, so a call made while a caller already holds
  // drawing or sizing does not release it early.
  const bool drawing = win.WinIsDrawEnabled(winId);
  const bool sizing = win.WinIsSizing(winId);  // a caller that sizes it lays it out itself
  win.WinSetDrawEnabled(winId, false);
  win.WinSetSizing(true, winId);
  win.WinSelectForm(winId);
  // Looked up again because selecting the form gives nothing back; null here means that none was
  // made, and the flags are still restored.
  MfSweep* f = form(winId);
  if (f) win.WinResize(winId);
  win.WinSetSizing(sizing, winId);
  if (f && !sizing) win.WinRefreshLayout(winId);
  // Drawing comes back only after the layout, so that laying out does not already trigger a
  // redraw.
  win.WinSetDrawEnabled(winId, drawing);
  return f;
}

// Lays out a window's description and graph, making the form first if need be, and redraws it in
// full when drawing is enabled.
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
  // The description goes first, because the graph takes the room that is left above its line.
  shell_.descr.DescrArrange(winId);
  frm::FrmArrangeGraph(shell_, f, winId);
  // A window not drawn yet (its form being made) is drawn by whoever shows it.
  if (win.WinIsDrawEnabled(winId)) win.WinRedraw(winId, true);
}

// Makes the form if there is none and gives its picture at the box's present size; null only when
// no form could be made.
PictureBox* SweepForms::graphPicture(int16_t winId) {
  MfSweep* f = load(winId);
  return f ? &f->PbGraph()->picture() : nullptr;
}

// Unlike graphPicture, this does not make a form: without one there is nothing to show.
void SweepForms::showGraph(int16_t winId) {
  if (MfSweep* f = form(winId)) {
    f->PbGraph()->update();
    f->PbGraph()->show();
  }
}

}  // namespace vdk
