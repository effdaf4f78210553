#include "forms/sweep/MdiWindowHost.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QMdiArea>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionTitleBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "modules/shell/clip.h"
#include "modules/shell/frm.h"
#include "modules/shell/pictures.h"
#include "modules/sweep/swp.h"

namespace vdk {
namespace {

// A form for a kind that has none of its own yet: an empty graph box that fills it.
QWidget* PlainForm(int16_t kind) {
  auto* form = new QWidget;
  form->setObjectName(kind == swp::kKindScreen ? "MfScreen" : "MfSweep");
  auto* column = new QVBoxLayout(form);
  column->setContentsMargins(0, 0, 0, 0);
  auto* graph = new QWidget(form);
  graph->setObjectName("PbGraph");
  column->addWidget(graph);
  if (kind == swp::kKindScreen) {
    auto* def = new QWidget(graph);
    def->setObjectName("PbDefGraph");
  }
  return form;
}

// The system menu's Close command (the last entry; its text is the platform's).
QAction* CloseAction(QMdiSubWindow* frame) {
  QMenu* menu = frame ? frame->systemMenu() : nullptr;
  if (!menu) return nullptr;
  const QList<QAction*> actions = menu->actions();
  for (auto it = actions.rbegin(); it != actions.rend(); ++it)
    if (!(*it)->isSeparator()) return *it;
  return nullptr;
}

QColor ColorOf(int32_t bgr) {
  return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

uint64_t titleFits = 0;

// The program's style with its title-bar icons made once: every new frame asks for them for its
// system menu and buttons, and the style reads them from their pictures each time. The menu
// bar's extension button (shown only when the bar is too narrow for its menus) gets its arrow
// when that is first drawn: reading its picture at start-up loads the image plugins. It counts
// the titled title bars whose label it places.
class KeptTitleBarIcons : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                       const QWidget* widget) const override {
    if (control == CC_TitleBar && part == SC_TitleBarLabel)
      if (const auto* bar = qstyleoption_cast<const QStyleOptionTitleBar*>(option);
          bar && !bar->text.isEmpty())
        ++titleFits;
    return QProxyStyle::subControlRect(control, option, part, widget);
  }
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                     const QWidget* widget) const override {
    if (!option &&
        (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton))
      return pictures::PicDeferredIcon(
          [base = QPointer<QStyle>(baseStyle()), icon, on = QPointer<const QWidget>(widget)] {
            return base ? base->standardIcon(icon, nullptr, on) : QIcon();
          });
    if (option || icon < SP_TitleBarMenuButton || icon > SP_TitleBarContextHelpButton)
      return QProxyStyle::standardIcon(icon, option, widget);
    const auto key = std::pair{icon, QGuiApplication::layoutDirection()};
    auto it = kept_.find(key);
    if (it == kept_.end())
      it = kept_.emplace(key, QProxyStyle::standardIcon(icon, option, widget)).first;
    return it->second;
  }

 private:
  mutable std::map<std::pair<StandardPixmap, Qt::LayoutDirection>, QIcon> kept_;
};

}  // namespace

uint64_t MdiTitleFits() {
  return titleFits;
}

void MdiKeepTitleBarIcons() {
  QStyle* style = QApplication::style();
  if (!style || dynamic_cast<KeptTitleBarIcons*>(style)) return;
  if (QStyle* base = QStyleFactory::create(style->name()))
    QApplication::setStyle(new KeptTitleBarIcons(base));
}

// ---- frame -------------------------------------------------------------------------------------

WindowFrame::WindowFrame(Windows& win, int16_t winId) : win_(win), winId_(winId) {
  setObjectName(QStringLiteral("Window%1").arg(winId));
}

void WindowFrame::closeEvent(QCloseEvent* e) {
  if (unloading) {
    e->accept();
    return;
  }
  if (!win_.WinCanUnload(winId_)) {
    e->ignore();
    if (closeRefused) closeRefused();
    return;
  }
  // The registry unloads the form (through the host) and releases the window.
  e->ignore();
  win_.WinClose(winId_);
}

// ---- host --------------------------------------------------------------------------------------

MdiWindowHost::MdiWindowHost(Windows& win, QMdiArea& area, QWidget& main)
    : win_(win), area_(area), main_(main) {
  MdiKeepTitleBarIcons();
  connect(&area_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow*) { activated(); });
}

MdiWindowHost::~MdiWindowHost() {
  for (auto& [id, frame] : frames_)
    if (frame) frame->removeEventFilter(this);
}

void MdiWindowHost::registerKind(int16_t kind, WindowFormMaker make,
                                 std::function<void(int16_t)> refused) {
  makers_[kind] = std::move(make);
  refused_[kind] = std::move(refused);
}

WindowFrame* MdiWindowHost::frame(int16_t winId) const {
  const auto it = frames_.find(winId);
  return it == frames_.end() ? nullptr : it->second.data();
}

QWidget* MdiWindowHost::graph(int16_t winId) const {
  QWidget* f = form(winId);
  return f ? f->findChild<QWidget*>("PbGraph") : nullptr;
}

// The current window of the area is the active one, also while another top-level window (a
// dialog) has the focus; none only when no window is left.
void MdiWindowHost::activated() {
  const auto* current = qobject_cast<WindowFrame*>(area_.currentSubWindow());
  if (current && frame(current->winId()) == current)
    win_.WinSetActiveIdAndMenus(current->winId());
  else if (area_.subWindowList().isEmpty() || !current)
    win_.WinClearActiveId();
}

WindowFrame* MdiWindowHost::create(int16_t winId, int16_t kind) {
  const auto maker = makers_.find(kind);
  QWidget* form = maker != makers_.end() && maker->second ? maker->second(winId) : PlainForm(kind);
  frm::FrmSetWindowId(form, winId);
  auto* f = new WindowFrame(win_, winId);
  // A frame made before the program's icon was known would show the toolkit's.
  f->setWindowIcon(main_.windowIcon());
  if (const auto refused = refused_.find(kind); refused != refused_.end() && refused->second)
    f->closeRefused = [call = refused->second, winId] { call(winId); };
  f->setWidget(form);
  f->setAttribute(Qt::WA_DeleteOnClose, false);
  frames_[winId] = f;
  form->installEventFilter(this);
  f->installEventFilter(this);
  area_.addSubWindow(f);
  f->show();
  normal_[winId] = f->geometry();
  // The new window is the active one.
  activate(f);
  win_.WinSetActiveIdAndMenus(winId);
  return f;
}

void MdiWindowHost::select(int16_t winId, int16_t kind) {
  if (!frame(winId)) create(winId, kind);
}

void MdiWindowHost::unload(int16_t winId) {
  WindowFrame* f = frame(winId);
  frames_.erase(winId);
  normal_.erase(winId);
  restoreSize_.erase(winId);
  if (!f) return;
  f->removeEventFilter(this);
  if (QWidget* form = f->widget()) form->removeEventFilter(this);
  f->unloading = true;
  area_.removeSubWindow(f);
  f->hide();
  f->deleteLater();
  activated();
}

QString MdiWindowHost::caption(int16_t winId) const {
  const WindowFrame* f = frame(winId);
  return f ? f->windowTitle() : QString();
}

void MdiWindowHost::setCaption(int16_t winId, const QString& caption) {
  if (WindowFrame* f = frame(winId)) {
    // A layout the new frame still owes is done first, while it has no title to work out.
    if (f->windowTitle() != caption) QCoreApplication::sendPostedEvents(f, QEvent::LayoutRequest);
    f->setWindowTitle(caption);
    if (QWidget* form = f->widget()) form->setWindowTitle(caption);
  }
}

void MdiWindowHost::processEvents() {
  QCoreApplication::processEvents();
}

QWidget* MdiWindowHost::form(int16_t winId) const {
  const WindowFrame* f = frame(winId);
  return f ? f->widget() : nullptr;
}

int MdiWindowHost::state(int16_t winId) const {
  const WindowFrame* f = frame(winId);
  if (!f) return win::kStateNormal;
  if (f->isMinimized()) return win::kStateMinimized;
  return f->isMaximized() ? win::kStateMaximized : win::kStateNormal;
}

void MdiWindowHost::setState(int16_t winId, int state) {
  WindowFrame* f = frame(winId);
  if (!f) return;
  switch (state) {
    case win::kStateMinimized:
      f->showMinimized();
      break;
    case win::kStateMaximized:
      f->showMaximized();
      break;
    default:
      f->showNormal();
      break;
  }
}

QRect MdiWindowHost::normalGeometry(int16_t winId) const {
  const auto it = normal_.find(winId);
  return it == normal_.end() ? QRect() : it->second;
}

void MdiWindowHost::move(int16_t winId, const QPoint& topLeft) {
  if (WindowFrame* f = frame(winId)) f->move(topLeft);
}

void MdiWindowHost::setClientSize(int16_t winId, const QSize& size) {
  WindowFrame* f = frame(winId);
  QWidget* client = form(winId);
  if (!f || !client) return;
  // A frame shown maximised (a new window while another one is) or minimised takes the size
  // when it is restored; without it the frame would come back at the area's smallest size.
  if (f->isMaximized() || f->isMinimized()) {
    restoreSize_[winId] = size;
    return;
  }
  restoreSize_.erase(winId);
  const QSize chrome = f->size() - client->size();
  f->resize(size.expandedTo(QSize(1, 1)) + chrome);
  // A screen window takes the picture's size wherever the area put it.
  if (win_.WinGetKind(winId) == swp::kKindScreen) MdiKeepInView(*f);
}

void MdiWindowHost::keepInView(int16_t winId) {
  if (WindowFrame* f = frame(winId)) MdiKeepInView(*f);
}

void MdiKeepInView(QMdiSubWindow& frame) {
  const QMdiArea* area = frame.mdiArea();
  if (!area || frame.isMaximized() || frame.isMinimized()) return;
  const QRect view = area->viewport()->rect();
  QPoint at = frame.pos();
  at.setX(std::max(view.left(), std::min(at.x(), view.right() + 1 - frame.width())));
  at.setY(std::max(view.top(), std::min(at.y(), view.bottom() + 1 - frame.height())));
  if (at != frame.pos()) frame.move(at);
}

QSize MdiWindowHost::graphSize(int16_t winId) const {
  const QWidget* g = graph(winId);
  return g ? g->size() : QSize();
}

QSize MdiWindowHost::defGraphSize(int16_t winId) const {
  const QWidget* f = form(winId);
  const QWidget* def = f ? f->findChild<QWidget*>("PbDefGraph") : nullptr;
  return def ? def->size() : QSize();
}

void MdiWindowHost::placeScreenBoxes(int16_t winId, const QSize& size) {
  QWidget* f = form(winId);
  if (!f) return;
  if (QWidget* g = graph(winId)) g->move(0, 0);
  if (auto* def = f->findChild<QWidget*>("PbDefGraph")) def->setGeometry(QRect(QPoint(0, 0), size));
}

void MdiWindowHost::setCloseEnabled(int16_t winId, bool enable) {
  QAction* close = CloseAction(frame(winId));
  if (close && close->isEnabled() != enable) close->setEnabled(enable);
}

void MdiWindowHost::activate(WindowFrame* f) {
  area_.setActiveSubWindow(f);
  f->raise();
  // The keyboard focus goes into the window as a click on its title puts it there: the focus
  // comes back to it after a dialog or when the main window is active again, and the document
  // area makes the window that gets the focus the active one.
  QWidget* form = f->widget();
  if (form && !form->isAncestorOf(QApplication::focusWidget()))
    form->setFocus(Qt::ActiveWindowFocusReason);
}

void MdiWindowHost::activate(int16_t winId) {
  WindowFrame* f = frame(winId);
  if (!f) return;
  if (f->isMinimized()) f->showNormal();
  activate(f);
}

void MdiWindowHost::raise(int16_t winId) {
  if (WindowFrame* f = frame(winId)) activate(f);
}

void MdiWindowHost::setFocus(int16_t winId) {
  if (QWidget* f = form(winId)) f->setFocus();
}

void MdiWindowHost::arrange(int mode) {
  if (arrangeWith) arrangeWith(mode);
}

bool MdiWindowHost::leftButtonDown() const {
  return leftButton ? leftButton() : (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0;
}

bool MdiWindowHost::mainActive() const {
  return QApplication::activeWindow() == &main_;
}

void MdiWindowHost::setBackColor(int16_t winId, int32_t color) {
  QWidget* f = form(winId);
  if (!f) return;
  QPalette p = f->palette();
  p.setColor(QPalette::Window, ColorOf(color));
  f->setPalette(p);
  f->setAutoFillBackground(true);
}

void MdiWindowHost::setIcon(int16_t winId, const QString& key) {
  if (WindowFrame* f = frame(winId))
    f->setWindowIcon(QIcon(QPixmap::fromImage(pictures::PicImageByKey(key, 16))));
}

bool MdiWindowHost::copyImage(const QImage& image) {
  return clip::ClipPutImage(image);
}

QPoint MdiWindowHost::formToScreen(int16_t winId, const QPoint& p) const {
  const QWidget* f = form(winId);
  return f ? f->mapToGlobal(p) : p;
}

QPoint MdiWindowHost::graphToScreen(int16_t winId, const QPoint& p) const {
  const QWidget* g = graph(winId);
  return g ? g->mapToGlobal(p) : p;
}

uintptr_t MdiWindowHost::backgroundHandle() const {
  return reinterpret_cast<uintptr_t>(area_.viewport());
}

uintptr_t MdiWindowHost::graphHandle(int16_t winId) const {
  return reinterpret_cast<uintptr_t>(graph(winId));
}

bool MdiWindowHost::eventFilter(QObject* watched, QEvent* e) {
  if (auto* f = qobject_cast<WindowFrame*>(watched)) {
    const int16_t id = f->winId();
    if (frame(id) != f) return false;
    switch (e->type()) {
      case QEvent::Move:
      case QEvent::Resize:
        // The normal place and size are kept while the frame is in normal state.
        if (!f->isMinimized() && !f->isMaximized()) normal_[id] = f->geometry();
        break;
      case QEvent::WindowStateChange: {
        // A restored window is laid out even when its form kept its size.
        const auto* change = static_cast<QWindowStateChangeEvent*>(e);
        if (!f->isMinimized() && !f->isMaximized()) {
          if (const auto owed = restoreSize_.find(id); owed != restoreSize_.end()) {
            const QSize size = owed->second;
            // Sized once the frame has its normal geometry back, then laid out at that size.
            // The area placed the frame for the size it was shown with (a new window opened
            // while another one was maximised): grown to its own size there, it can reach far
            // beyond the area's edges, so it is moved into view.
            QTimer::singleShot(0, this, [this, id, size] {
              if (!frame(id) || frame(id)->isMaximized() || frame(id)->isMinimized()) return;
              setClientSize(id, size);
              MdiKeepInView(*frame(id));
              win_.WinOnResize(id);
            });
            break;
          }
        }
        if ((change->oldState() & Qt::WindowMinimized) && !f->isMinimized()) win_.WinOnResize(id);
        break;
      }
      default:
        break;
    }
    return false;
  }
  if (e->type() == QEvent::LayoutRequest) {
    // A form places its children itself: their showing, hiding and moving ask its frame for a
    // new layout that cannot change the frame's, yet has it work out its title bar anew.
    auto* w = qobject_cast<QWidget*>(watched);
    const int16_t id = w ? frm::FrmGetWindowId(w) : int16_t{0};
    if (id > 0 && form(id) == w && !w->layout()) return true;
  }
  if (e->type() == QEvent::Resize) {
    auto* w = qobject_cast<QWidget*>(watched);
    const int16_t id = w ? frm::FrmGetWindowId(w) : int16_t{0};
    if (id > 0 && form(id) == w) win_.WinOnResize(id);
  }
  return false;
}

}  // namespace vdk
