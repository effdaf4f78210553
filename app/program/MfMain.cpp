/*
 * Builds the program's main window around a document area and ties it to the shared Workspace.
 * User actions leave as commands through shell_.mnu, while captions, check marks, status texts and
 * window sizes come back through the window, status and menu pointers that the constructor sets to
 * this object. Menu entries are addressed by name through two maps, toolbar buttons by index.
 * Sizes cross that interface in twips and are converted to pixels for Qt. One event filter turns
 * mouse and key events of the toolbar, the status bar and the document area into hints, commands
 * and context menus. Closing passes through closeEvent, where the project can refuse it.
 */
#include "program/MfMain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWhatsThis>
#include <cassert>
#include <optional>

#include "forms/shell/FmAbout.h"
#include "forms/shell/FmDescription.h"
#include "forms/shell/FmLogo.h"
#include "forms/shell/FmMeasPerson.h"
#include "forms/shell/FmTip.h"
#include "forms/shell/StackedDialog.h"
#include "forms/shell/Workspace.h"
#include "forms/sweep/FmSelectWindow.h"
#include "forms/sweep/MdiWindowHost.h"
#include "forms/sweep/MfSweep.h"
#include "modules/shell/arrange.h"
#include "modules/shell/drop.h"
#include "modules/shell/frm.h"
#include "modules/shell/help.h"
#include "modules/shell/helpViewer.h"
#include "modules/shell/keyhook.h"
#include "modules/shell/pictures.h"
#include "modules/shell/progressBar.h"
#include "modules/shell/toolbar.h"
#include "modules/sweep/sweepDrag.h"
#include "modules/sweep/swpPopup.h"

namespace vdk {

namespace {

// The integer division drops any remainder, so a length shorter than one pixel becomes 0.
int Px(int32_t twips) {
  return twips / kTwipsPerPixel;
}

// A null image becomes an empty icon, so a missing picture leaves the button or menu item without
// one.
QIcon IconOf(const QImage& image) {
  return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

// A menu item's or toolbar button's picture, drawn when it is first asked for (a menu shown, the
// main window painted, a test of the icon): the start-up draws none of the pictures of menus that
// are not shown, and the toolbar's only once the main window shows after the splash.
QIcon DeferredMenuPicture(int16_t picture, QSize size) {
  // The lambda holds copies of the number and the size because it runs after this function has
  // returned.
  return pictures::PicDeferredIcon(
      [picture, size] { return IconOf(pictures::PicMenuPicture(picture, size)); });
}

}  // namespace

// ---- progress box -----------------------------------------------------------------------------

ProgressBox::ProgressBox(QWidget* parent) : QFrame(parent) {
  setObjectName("ProgressBar");
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  setFixedSize(124, 20);
}

// Any negative value means an empty box: paintEvent then draws the frame and stops. The repaint is
// scheduled by update(), not done here, so several calls in a row can end in one painting.
void ProgressBox::setPercent(int percent) {
  percent_ = percent;
  update();
}

void ProgressBox::paintEvent(QPaintEvent* e) {
  QFrame::paintEvent(e);
  if (percent_ < 0) return;
  QPainter p(this);
  const QRect box = contentsRect();
  // The origin moves to the inner corner of the frame, and the clip keeps the bar and the text off
  // the frame, because the layout below is computed from the full width and height of the widget.
  p.setClipRect(box);
  p.translate(box.topLeft());
  // Laid out in twips, drawn in pixels.
  const QFontMetricsF fm(font());
  const auto widthTw = [&fm](const QString& s) { return fm.horizontalAdvance(s) * kTwipsPerPixel; };
  // The layout measures text through widthTw, so the font's pixel widths have to be scaled up to
  // twips like the other lengths passed in.
  const ProgressPaint paint = PgbLayout(width() * kTwipsPerPixel, height() * kTwipsPerPixel,
                                        percent_, widthTw, fm.height() * kTwipsPerPixel);
  const double k = 1.0 / kTwipsPerPixel;
  if (paint.barWidth > 0)
    p.fillRect(QRectF(0, 0, paint.barWidth * k, paint.barHeight * k),
               palette().color(QPalette::Active, QPalette::Highlight));
  // drawText takes the baseline, whereas the layout gives the top of the text; the font's ascent
  // makes up the difference.
  const double baseline = paint.textTop * k + fm.ascent();
  // The characters are drawn one by one because each carries its own colour, so a text can be
  // white in one part and black in another.
  for (const auto& g : paint.glyphs) {
    p.setPen(g.white ? Qt::white : Qt::black);
    p.drawText(QPointF(g.x * k, baseline), QString(g.c));
  }
}

// ---- main window ------------------------------------------------------------------------------

MfMain::MfMain(Workspace& shell, QWidget* parent) : QMainWindow(parent), shell_(shell) {
  setObjectName("MfMain");
  setWindowTitle(QStringLiteral("KX View"));  // the design caption; start-up sets the real one
  setAcceptDrops(true);
  // The toolbar strip above the document area; a narrow window clips it.
  auto* client = new QWidget(this);
  client->setObjectName("Client");
  auto* column = new QVBoxLayout(client);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  mdi_ = new QMdiArea(client);
  mdi_->setObjectName("MdiArea");
  // Mouse events on the empty background go to the viewport, not to the QMdiArea itself;
  // eventFilter opens the document area's context menu from here.
  mdi_->viewport()->installEventFilter(this);
  // The document windows' forms live in the document area.
  windowHost_ = std::make_unique<MdiWindowHost>(shell_.win, *mdi_, *this);
  windowHost_->arrangeWith = [this](int arrangement) { arrangeWindows(arrangement); };
  // The pointer is only lent: windowHost_ keeps the ownership, and the destructor takes the
  // pointer back before the host is destroyed.
  shell_.win.setHost(windowHost_.get());
  sweepForms_ = std::make_unique<SweepForms>(shell_, *windowHost_);
  buildMenus();
  buildToolbar();
  buildStatusBar();
  // This needs the strip that buildToolbar has just made; adding it to the layout also moves it
  // from the main window to the client widget.
  column->addWidget(pbToolbar_);
  column->addWidget(mdi_, 1);
  setCentralWidget(client);
  // A document window's own system menu would bind Ctrl+W and Ctrl+F4 (the platform's Close
  // keys) beside the menu items that carry them; the menu items keep them.
  connect(mdi_, &QMdiArea::subWindowActivated, this, [](QMdiSubWindow* w) {
    // This runs at every activation, so a newly opened window loses these shortcuts the first time
    // it becomes active.
    if (w && w->systemMenu())
      for (QAction* a : w->systemMenu()->actions()) a->setShortcuts({});
  });
  // A screen window's graph opens its context menu with the right button.
  connect(mdi_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) {
    QWidget* form = w ? w->widget() : nullptr;
    // The form is recognised by its object name, and eventFilter uses the same two names to open
    // the menu. Installing a filter again on the same graph moves it to the front instead of
    // adding a second one, so repeated activations do not lead to repeated menus.
    if (!form || form->objectName() != QLatin1String("MfScreen")) return;
    if (auto* graph =
            form->findChild<QWidget*>(QStringLiteral("PbGraph"), Qt::FindDirectChildrenOnly))
      graph->installEventFilter(this);
  });

  // The design size: the place the window returns to from maximised on a first start.
  if (const QScreen* s = QGuiApplication::primaryScreen()) {
    const QRect avail = s->availableGeometry();
    // On an available area of 1920 x 1040 at the origin the window gets 1024 x 768 at (448, 136);
    // on one of 800 x 600 it shrinks to fill the area.
    const QSize size = QSize(1024, 768).boundedTo(avail.size());
    setGeometry(QRect(avail.topLeft() + QPoint((avail.width() - size.width()) / 2,
                                               (avail.height() - size.height()) / 2),
                      size));
  }

  tmProgress_.setObjectName("TmProgress");
  // The timer does not run yet; setProgressTimer starts and stops it.
  connect(&tmProgress_, &QTimer::timeout, this, [this] { shell_.pgb.PgbUpdate(); });
  tmTips_.setObjectName("TmTips");
  // The first tick comes after a second, the later ones every 50 ms.
  connect(&tmTips_, &QTimer::timeout, this, [this] {
    CallIf(shell_.nb.WinTipTimerTick);
    TipOnTimer();
    tmTips_.setInterval(50);
  });
  tmTips_.start(1000);
  tmInterval_.setObjectName("TmInterval");
  connect(&tmInterval_, &QTimer::timeout, this, [this] { CallIf(shell_.nb.IntervalTick); });

  // Help ids of the frame and its status bar (context id, and the id of What's This help).
  HlpSetId(this, 10024);
  HlpSetId(statusBar(), 10130);
  // The property is just a number until HelpSetUp runs and turns it into the widget's What's This
  // text.
  statusBar()->setProperty("whatsThisHelpId", 10106);
  HlpSetId(progress_, 10107);
  progress_->setProperty("whatsThisHelpId", 10107);
  imConnect_->setProperty("whatsThisHelpId", 10108);
  imNoConnect_->setProperty("whatsThisHelpId", 10109);

  // The help folder beside the program; its pages open in the desktop's browser.
  help_ = std::make_unique<HelpViewer>(shell_.msg,
                                       PrjHelpFolder(QCoreApplication::applicationDirPath()));
  // The browser start gets a callback for failure, which reports the same page back to the help
  // viewer.
  help_->openUrl = [this](const QUrl& url) {
    return HlpStartBrowser(this, url, [this, url] { help_->HlpBrowserFailed(url); });
  };

  registerCommands();
  // These pointers come last, so whoever reaches the window through them finds the menus, buttons,
  // panels and help viewer in place; setToolbarButtonHelpId, for one, uses help_ without a test.
  shell_.mainWindow = this;
  shell_.statusView = this;
  shell_.menuView = this;
}

MfMain::~MfMain() {
  installKeyboardHook(false);
  shell_.nb.MnuSweepPopup = nullptr;
  // The host must be withdrawn here, because windowHost_ is destroyed after this body ends and
  // shell_.win would keep a dangling pointer.
  shell_.win.setHost(nullptr);
  // A pointer is cleared only if it still names this window, so another object registered in the
  // meantime keeps its place.
  if (shell_.mainWindow == this) shell_.mainWindow = nullptr;
  if (shell_.statusView == this) shell_.statusView = nullptr;
  if (shell_.menuView == this) shell_.menuView = nullptr;
}

// Makes the whole tree in one pass over the table. A parent has to stand before its children,
// since menus_.at throws for a name not yet added, and a submenu, separator or plain item needs a
// parent because it is added to one.
void MfMain::buildMenus() {
  for (const MenuItemDef& def : MnuItems()) {
    const QString name = QLatin1String(def.name);
    QMenu* parent = def.parent[0] ? menus_.at(QLatin1String(def.parent)) : nullptr;
    QAction* a = nullptr;
    if (def.flags & (kItemTop | kItemHolder | kItemSubmenu)) {
      QMenu* m = nullptr;
      if (def.flags & kItemTop) {
        // The title stays empty here; setItemCaption supplies the text later by name.
        m = menuBar()->addMenu(QString());
      } else if (def.flags & kItemHolder) {
        m = new QMenu(this);  // a context menu: never on the menu bar
      } else {
        m = parent->addMenu(QString());
      }
      m->setObjectName(name);
      menus_[name] = m;
      // A menu is represented by its own action, so captions, enabling and visibility are set the
      // same way for menus and for plain items.
      a = m->menuAction();
    } else if (def.flags & kItemSeparator) {
      a = parent->addSeparator();
    } else {
      a = parent->addAction(def.designCaption ? QString::fromLatin1(def.designCaption) : QString());
      if (def.key[0]) a->setShortcut(QKeySequence(QString::fromLatin1(def.key)));
      // Copies for the handler, which runs long after the loop variable has gone.
      const Cmd cmd = def.command;
      const int32_t arg = def.arg;
      // Qt has already toggled a checkable action when triggered arrives, so the handler toggles
      // it back before running the command. A click on a checked item unchecks it, the handler
      // checks it again, and the command starts from the old mark. setChecked does not emit
      // triggered, so there is no recursion.
      connect(a, &QAction::triggered, this, [this, a, cmd, arg] {
        // A check mark follows the program's state, not the click.
        if (a->isCheckable()) a->setChecked(!a->isChecked());
        shell_.mnu.MnuRunCommand(cmd, arg);
      });
    }
    a->setObjectName(name);
    // For a menu, items_ and menus_ hold the same name: item("ClMn") gives its action,
    // menu("ClMn") the menu itself.
    items_[name] = a;
  }
  // The window list is rebuilt at each opening, so it shows the titles and the active window of
  // that moment. The lookup throws if the table has no menu of this name.
  connect(menus_.at("MnWindow"), &QMenu::aboutToShow, this, &MfMain::fillWindowList);
}

void MfMain::buildToolbar() {
  pbToolbar_ = new QWidget(this);
  pbToolbar_->setObjectName("PbToolbar");
  // With the horizontal size ignored, the buttons do not set a minimum width for the main window.
  pbToolbar_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  // Without tracking, moves arrive only while a mouse button is held, and the hints in eventFilter
  // would not follow the pointer. The same holds for the buttons and the status-bar widgets.
  pbToolbar_->setMouseTracking(true);
  pbToolbar_->setFocusPolicy(Qt::ClickFocus);
  pbToolbar_->installEventFilter(this);
  // F1 on a button that has the focus (the Connect button has it from the start) shows the main
  // window's topic; a button's own topic is shown by What's This.
  HlpSetWindowTopicOnly(pbToolbar_);
  lnToolBarB_ = new QFrame(pbToolbar_);
  lnToolBarB_->setObjectName("LnToolBarB");
  lnToolBarB_->setFrameShape(QFrame::HLine);
  lnToolBarB_->setFrameShadow(QFrame::Sunken);
  for (int i = 0; i < kToolbarButtons; ++i) {
    auto* b = new QToolButton(pbToolbar_);
    b->setObjectName(QStringLiteral("Cm%1").arg(i));
    b->setAutoRaise(true);
    b->setIconSize(pictures::kButtonPictureSize);
    b->setFocusPolicy(Qt::TabFocus);
    b->setMouseTracking(true);
    // The filter gives the button its hint, passes its key presses to keyDown and handles the
    // release on Stop.
    b->installEventFilter(this);
    connect(b, &QToolButton::clicked, this, [this, i] { shell_.mnu.MnuToolbarCommand(i); });
    cm_[static_cast<size_t>(i)] = b;
  }
  // Stop is usable only while a repeated acquisition runs.
  cm_[kStopButton]->setEnabled(false);
  // The design layout until the family set-up places the buttons.
  const ToolbarLayout design = MnuDesignToolbar(shell_.prj.PrjGetProjectType());
  for (int i = 0; i < kToolbarButtons; ++i) placeToolbarButton(i, design[static_cast<size_t>(i)]);
  // This measures the buttons, so it has to follow their placing.
  layoutToolbar();
}

void MfMain::buildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName("StatusBar");
  bar->setSizeGripEnabled(true);
  bar->setMouseTracking(true);
  bar->setFocusPolicy(Qt::ClickFocus);
  bar->installEventFilter(this);
  progress_ = new ProgressBox(bar);
  progress_->setMouseTracking(true);
  progress_->installEventFilter(this);
  bar->addWidget(progress_);
  // Panels are numbered from 1 to 4 and stored under that number, so the accessors refuse 0. Panel
  // 1 takes the free width; the others are permanent widgets at the right.
  for (int i = 1; i <= 4; ++i) {
    auto* label = new QLabel(bar);
    label->setObjectName(QString("Panel%1").arg(i));
    label->setTextFormat(Qt::PlainText);
    label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    label->setMouseTracking(true);
    label->installEventFilter(this);
    if (i == 1) {
      label->setText(" ");
      bar->addWidget(label, 1);
    } else {
      label->setMinimumWidth(60);
      bar->addPermanentWidget(label);
    }
    panels_[static_cast<size_t>(i)] = label;
  }
  // Both icons are made at once and the one for "not connected" starts visible; showConnectionIcon
  // later swaps them.
  for (bool connected : {true, false}) {
    auto* icon = new QLabel(bar);
    icon->setObjectName(connected ? "ImConnect" : "ImNoConnect");
    icon->setPixmap(QPixmap::fromImage(pictures::PicConnectionIcon(connected, 16)));
    icon->setMouseTracking(true);
    icon->installEventFilter(this);
    icon->setVisible(!connected);
    bar->addPermanentWidget(icon);
    (connected ? imConnect_ : imNoConnect_) = icon;
  }
}

void MfMain::registerCommands() {
  // The commands this window carries out itself (an area that takes one over removes it here).
  CommandTable& cmd = shell_.nb.commands;
  // close() leads to closeEvent, so leaving by the menu asks the same question as the window's
  // close button.
  cmd.add(Cmd::MnuExit, [this](int32_t) { close(); });
  cmd.add(Cmd::MpShowDialog, [this](int32_t) { MpShowDialog(shell_); });
  cmd.add(Cmd::DescrShowOptions, [this](int32_t) { DescrShowOptions(shell_); });
  // Id 10025 shows the about box and goes no further. For id 10117 the address is read from the
  // settings at each call, so a changed setting counts without a restart.
  cmd.add(Cmd::HlpMenuCommand, [this](int32_t id) {
    if (id == 10025) {
      AbtShowAbout(shell_);
      return;
    }
    // The home page's address is a setting ([Help] HomePage); unset, the help's start page.
    if (id == 10117)
      help_->HlpHomePage =
          shell_.ini.IniReadText(shell_.ini.IniGetFileName(), QStringLiteral("Help"),
                                 QStringLiteral("HomePage"), QString());
    help_->HlpMenuCommand(id);
  });
  // The hook is looked up when the command runs, so whatever it holds then decides; the plain Qt
  // mode is used when it is empty.
  cmd.add(Cmd::MnuWhatsThisMode, [this](int32_t) {
    if (shell_.nb.WhatsThisMode)
      shell_.nb.WhatsThisMode();
    else
      QWhatsThis::enterWhatsThisMode();
  });
  cmd.add(Cmd::WinCmdArrange, [this](int32_t arrangement) {
    shell_.win.WinArrange(static_cast<int16_t>(arrangement));
  });
  // The splash and the menu help lookup are set only if nothing is there yet, so functions
  // installed before this window was built stay. The hooks further down are overwritten.
  if (!shell_.nb.ShowSplash)
    shell_.nb.ShowSplash = [this] {
      FmLogo logo(shell_);
      shell_.dlg.DlgShow(logo);
    };
  if (!shell_.nb.OpenMenuHelpId) shell_.nb.OpenMenuHelpId = [this] { return openMenuHelpId(); };
  // Help: the maps are read at the first start-up step; What's This texts follow the ids.
  shell_.nb.HelpSetUp = [this] {
    std::ignore = help_->HlpLoad();  // without the folder every topic reports itself missing
    // A widget without the property yields 0 and is passed over, so just the widgets with an id
    // get a text.
    for (QWidget* w : findChildren<QWidget*>())
      if (const int32_t id = w->property("whatsThisHelpId").toInt())
        w->setWhatsThis(help_->HlpPopupText(id));
  };
  shell_.nb.HlpShowContext = [this](int32_t id) { help_->HlpShowContext(id); };
  shell_.nb.WhatsThisMode = [] { QWhatsThis::enterWhatsThisMode(); };
  // The tip window and the logic that tracks it are reset together; otherwise tips_ would go on
  // from a tip that no longer exists. TipOnTimer makes a new window when the next one is due.
  shell_.nb.TipUnload = [this] {
    tip_.reset();
    tips_.unloaded();
  };
  shell_.win.selectDialog = [this] { return ShowSelectWindow(shell_); };
  // The sweep window's context menu.
  shell_.nb.MnuSweepPopup = [this](int16_t winId) {
    Windows& win = shell_.win;
    // An invalid window id, or one whose form id is below 1, opens no menu.
    if (!WinIsValidId(winId) || win.WinGetFmId(winId) < 1) return;
    win.WinActivate(winId);
    // Pending events are handled first, so the activation can take effect before the menu's state
    // is computed from the windows.
    QCoreApplication::processEvents();
    popup("SwMn", MnuSweepPopupState(win, shell_.swp, shell_.prj, winId));
  };
}

// Applies the given states, then shows the menu. The fields are optional: one that is not set
// leaves the item as it was, so an empty map shows the menu with its last state.
void MfMain::popup(const QString& holder, const std::map<QString, ItemState>& states) {
  for (const auto& [name, state] : states) {
    if (state.enabled) setItemEnabled(name, *state.enabled);
    if (state.checked) setItemChecked(name, *state.checked);
    if (state.captionId) setItemCaption(name, MnuItemCaption(shell_.lang, *state.captionId));
    if (state.picture && menuPicturesFit()) setItemPicture(name, *state.picture);
  }
  QMenu* m = menu(holder);
  // An unknown holder shows nothing, though the states above have been applied by then.
  if (!m) return;
  // popupExec, when set, takes the place of the menu's own exec, which would block here until the
  // menu closes.
  if (popupExec)
    popupExec(m);
  else
    m->exec(QCursor::pos());
}

void MfMain::MnuClientPopup() {
  const QAction* holder = item("ClMn");
  // A disabled ClMn entry switches the whole context menu off, as does a project that is not
  // ready.
  if (!shell_.prj.PrjIsReady() || (holder && !holder->isEnabled())) return;
  ClientPopupInputs in;
  // The value 0 means connected, so the fallback of -1 counts as not connected, as the fallback of
  // 1 does in TipOnTimer.
  in.connected = CallOr<int16_t>(shell_.nb.scpiGetConnected, int16_t{-1}) == 0;
  in.showToolbar = toolbarVisible();
  in.showStatusbar = statusBarVisible();
  in.programType = shell_.prj.PrjGetProjectType();
  popup("ClMn", MnuClientPopupState(in));
}

void MfMain::MnuScreenPopup(int16_t winId) {
  Windows& win = shell_.win;
  if (!WinIsValidId(winId)) return;
  // As for the sweep menu: activate, let the events run, and only then work out the state.
  win.WinActivate(winId);
  QCoreApplication::processEvents();
  popup("ScMn", MnuScreenPopupState(win, shell_.swp, winId));
}

// No states are passed, so the items appear as the setters last left them.
void MfMain::MnuBarPopup(const QString& holder) {
  if (shell_.prj.PrjIsReady()) popup(holder, {});
}

// The family set-up runs between the two halves of the project's start-up. If the first half
// returns false, neither the set-up nor the second half runs, and the caller gets false.
bool MfMain::formLoad(const QStringList& args) {
  if (!shell_.prj.PrjStartupBegin(args)) return false;
  shell_.mnu.MnuFamilySetUp();
  shell_.prj.PrjStartupEnd();
  QToolButton* connect = cm_[0];
  // isVisible is true only when the main window is shown too, so a start with a hidden window sets
  // no focus.
  if (connect->isVisible() && connect->isEnabled()) connect->setFocus();
  return true;
}

// Closes what is in front one dialog per round and returns to the event loop in between, so that a
// dialog's own nested loop can end before the next one is tried. 200 rounds of 10 ms give the two
// seconds.
void MfMain::takeTermination() {
  // A dialog that stays open (it refuses to close) does not hold the exit for ever: after two
  // seconds the exit is tried as it is, and refused while the dialog is open.
  constexpr int kRounds = 200, kRoundMs = 10;
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  QWidget* modal = QApplication::activeModalWidget();
  if (modal && terminationRounds_ < kRounds) {
    ++terminationRounds_;
    // StackedDialog is tested first because it has its own cancel(); other dialogs are rejected,
    // and any other modal widget is closed.
    if (auto* form = dynamic_cast<StackedDialog*>(modal))
      form->cancel();
    else if (auto* dialog = qobject_cast<QDialog*>(modal))
      dialog->reject();
    else
      modal->close();
    // With this window as the context object, a pending round is dropped if the window is
    // destroyed first.
    QTimer::singleShot(kRoundMs, this, [this] { takeTermination(); });
    return;
  }
  // The count starts afresh, so a later request after a refused exit has its full number of rounds
  // again.
  terminationRounds_ = 0;
  close();
}

QToolButton* MfMain::Cm(int index) const {
  return MnuIsToolbarIndex(index) ? cm_[static_cast<size_t>(index)] : nullptr;
}

QAction* MfMain::item(const QString& name) const {
  const auto it = items_.find(name);
  return it == items_.end() ? nullptr : it->second;
}

// The lookup for names that must exist: a wrong one stops a debug build at the assert. With
// asserts compiled out it returns null, which the setters for caption, picture, visibility,
// enabling and check mark test for.
QAction* MfMain::treeItem(const QString& name) const {
  QAction* a = item(name);
  assert(a && "not an item of the menu tree");
  return a;
}

QMenu* MfMain::menu(const QString& name) const {
  const auto it = menus_.find(name);
  return it == menus_.end() ? nullptr : it->second;
}

// ---- document windows -------------------------------------------------------------------------

void MfMain::arrangeWindows(int arrangement) {
  // Hidden windows are left alone; the visible ones are split into minimised and others, both in
  // the order of creation.
  QList<QMdiSubWindow*> normal;
  QList<QMdiSubWindow*> icons;
  for (QMdiSubWindow* w : mdi_->subWindowList(QMdiArea::CreationOrder)) {
    if (!w->isVisible()) continue;
    (w->isMinimized() ? icons : normal).push_back(w);
  }
  const QRect area = mdi_->viewport()->rect();
  // With nothing minimised a size of 160 x 28 stands in; otherwise the first icon's size is used
  // for the lot.
  const QSize icon = icons.isEmpty() ? QSize(160, 28) : icons.front()->size();
  switch (arrangement) {
    case arrange::kCascade: {
      // The others in the order they were opened, the active one last and in front: each title
      // bar stays visible below the next window's.
      QMdiSubWindow* active = mdi_->currentSubWindow();
      // removeOne finds nothing when there is no active window or it is minimised; the order then
      // stays as it is.
      if (normal.removeOne(active)) normal.push_back(active);
      for (QMdiSubWindow* w : normal) w->showNormal();
      // The step is the height of the frame above its content, that is the title bar with its
      // border. It is measured after showNormal, since a maximised window may have a different
      // frame. At 30 pixels the call gets 30 and 120.
      const int step =
          normal.isEmpty() ? 0 : normal.front()->widget()->mapTo(normal.front(), QPoint()).y();
      const auto places =
          arrange::ArrCascade(static_cast<int>(normal.size()),
                              arrange::ArrTileArea(area, icons.size(), icon), step, 4 * step);
      // Raising in list order stacks the windows as they cascade, with the last one on top.
      for (qsizetype i = 0; i < normal.size(); ++i) {
        normal[i]->move(places[static_cast<size_t>(i)]);
        normal[i]->raise();
      }
      // Returns the activation to the window that had it before the arrangement, whatever the
      // restoring and raising did.
      if (active) mdi_->setActiveSubWindow(active);
      break;
    }
    case arrange::kTileHorizontal:
    case arrange::kTileVertical: {
      const auto cells = arrange::ArrTile(static_cast<int>(normal.size()),
                                          arrange::ArrTileArea(area, icons.size(), icon),
                                          arrangement == arrange::kTileHorizontal);
      for (qsizetype i = 0; i < normal.size(); ++i) {
        // Restored first, so that a maximised window takes its cell instead of staying maximised.
        normal[i]->showNormal();
        normal[i]->setGeometry(cells[static_cast<size_t>(i)]);
      }
      break;
    }
    case arrange::kArrangeIcons: {
      const auto places = arrange::ArrIcons(static_cast<int>(icons.size()), area, icon);
      for (qsizetype i = 0; i < icons.size(); ++i) icons[i]->move(places[static_cast<size_t>(i)]);
      break;
    }
    default:
      break;
  }
}

void MfMain::fillWindowList() {
  QMenu* m = menus_.at("MnWindow");
  // The entries of the previous opening go first, the separator included, since it is kept in the
  // same list.
  for (QAction* a : windowList_) {
    m->removeAction(a);
    delete a;
  }
  windowList_.clear();
  const QList<QMdiSubWindow*> windows = mdi_->subWindowList(QMdiArea::CreationOrder);
  // Without windows the separator is left out as well.
  if (windows.isEmpty()) return;
  windowList_.push_back(m->addSeparator());
  int n = 0;
  for (QMdiSubWindow* w : windows) {
    ++n;
    QString title = w->windowTitle();
    // A single ampersand would mark a shortcut letter: "A&B" is stored as "A&&B" and shown as
    // "A&B" again.
    title.replace('&', QLatin1String("&&"));
    // Windows 1 to 9 can be picked by their digit; from 10 on there is no shortcut, as its first
    // digit would clash with an earlier entry.
    QAction* a = m->addAction(n < 10 ? QStringLiteral("&%1 %2").arg(n).arg(title)
                                     : QStringLiteral("%1 %2").arg(n).arg(title));
    a->setObjectName(QStringLiteral("MnWindowList%1").arg(n));
    a->setCheckable(true);
    a->setChecked(w == mdi_->activeSubWindow());
    // The pick is the same as a click on the window's title.
    const auto* frame = qobject_cast<const WindowFrame*>(w);
    // A subwindow that is not a WindowFrame gets 0, which the handler takes as "no id".
    const int16_t id = frame ? frame->winId() : int16_t{0};
    connect(a, &QAction::triggered, this, [this, w, id] {
      // The window may have gone since the list was filled, so the pointer is compared with the
      // living windows before it is used.
      if (!mdi_->subWindowList().contains(w)) return;
      // The id must still belong to this very frame. Then the host activates it; otherwise Qt does
      // so directly, restoring a minimised window first.
      if (id > 0 && windowHost_->frame(id) == w) {
        windowHost_->activate(id);
        return;
      }
      if (w->isMinimized()) w->showNormal();
      mdi_->setActiveSubWindow(w);
    });
    windowList_.push_back(a);
  }
}

// Returns nothing when no menu is open, the id of the highlighted entry when there is one, and
// otherwise the id of the open menu itself.
std::optional<int32_t> MfMain::openMenuHelpId() const {
  auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (!open) return std::nullopt;
  if (QAction* a = open->activeAction()) {
    if (a->menu() && a->menu()->isVisible()) return HlpGetId(a->menu()->menuAction());
    return HlpGetId(a);
  }
  return HlpGetId(open->menuAction());
}

// A title that is merely highlighted counts too, even if its menu has not dropped down.
bool MfMain::MnuIsMenuBarOpen() const {
  return menuBar()->activeAction() != nullptr;
}

// Collects the state of the window and the pointer, lets tips_ decide, and carries out the
// decision. Positions are in screen coordinates throughout.
void MfMain::TipOnTimer() {
  TipInputs in;
  in.minimized = isMinimized();
  in.menuBarOpen = MnuIsMenuBarOpen();
  in.mainActive = isActiveWindow();
  in.toolbarVisible = pbToolbar_->isVisible();
  in.connected = CallOr<int16_t>(shell_.nb.scpiGetConnected, int16_t{1}) == 0;
  in.cursor = QCursor::pos();
  in.clientBottomRight = mapToGlobal(QPoint(width(), height()));
  in.onButton = [this](int i, const QPoint& p) {
    const QToolButton* b = cm_[static_cast<size_t>(i)];
    return b->isVisible() &&
           MnuIsPointOnToolbarButton(i, QRect(b->mapToGlobal(QPoint(0, 0)), b->size()), p);
  };
  // One step can ask for both: the old tip is hidden first, then a new one is shown. A negative
  // index means there is nothing to show.
  const TipStep step = tips_.tick(in);
  if (step.hide && tip_) tip_->hide();
  if (step.showIndex < 0) return;
  if (!tip_) tip_ = std::make_unique<FmTip>();
  const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
  const QRect area = s ? s->geometry() : QRect(0, 0, 1024, 768);
  const bool enabled = cm_[static_cast<size_t>(step.showIndex)]->isEnabled();
  // The right edge of the screen is its left edge plus its width, because a second screen need not
  // begin at 0: one at x = 1920 and 1280 wide ends at 3200.
  tip_->showTip(TipText(shell_.lang, step.showTextId, enabled), in.cursor, area.x() + area.width());
}

// ---- MainWindowPort ---------------------------------------------------------------------------

int MfMain::windowState() const {
  const Qt::WindowStates s = QMainWindow::windowState();
  // A window minimised from the maximised state carries both flags, so minimised has to be tested
  // first.
  if (s & Qt::WindowMinimized) return kStateMinimized;
  if (s & Qt::WindowMaximized) return kStateMaximized;
  return kStateNormal;
}

void MfMain::setWindowState(int state) {
  switch (state) {
    case kStateMinimized:
      QMainWindow::setWindowState(Qt::WindowMinimized);
      break;
    case kStateMaximized:
      QMainWindow::setWindowState(Qt::WindowMaximized);
      break;
    // Any other value restores the normal state.
    default:
      QMainWindow::setWindowState(Qt::WindowNoState);
      break;
  }
}

QSize MfMain::screenSizeTwips() const {
  const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
  // The available area leaves out task bars and the like; 1024 x 768 is the fallback when there is
  // no screen.
  const QSize px = s ? s->availableGeometry().size() : QSize(1024, 768);
  return px * kTwipsPerPixel;
}

QRect MfMain::desktopRectTwips() const {
  const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
  // This spans the screens of the whole virtual desktop, so x and y can be negative when a screen
  // lies left of or above the primary one.
  const QRect px = s ? s->availableVirtualGeometry() : QRect(0, 0, 1024, 768);
  return {px.x() * kTwipsPerPixel, px.y() * kTwipsPerPixel, px.width() * kTwipsPerPixel,
          px.height() * kTwipsPerPixel};
}

QSize MfMain::sizeTwips() const {
  return size() * kTwipsPerPixel;
}

void MfMain::setSizeTwips(int width, int height) {
  // At least one pixel each way, so a width of 0 twips or below still gives a valid size.
  resize(std::max(width / kTwipsPerPixel, 1), std::max(height / kTwipsPerPixel, 1));
}

void MfMain::setPosTwips(int left, int top) {
  move(left / kTwipsPerPixel, top / kTwipsPerPixel);
}

QRect MfMain::restoredRectTwips() const {
  // The place is the frame's (setPosTwips moves the frame), the size the inner one (as
  // setSizeTwips sets it), so that a window read back sits where it was.
  QRect r = normalGeometry().isValid() ? normalGeometry() : geometry();
  // The offset between frame and inner area turns the inner corner into the frame's. With the
  // inner area at (108, 131) and the frame at (100, 100) the offset is (-8, -31). While the window
  // is maximised, the size and place still come from the normal geometry.
  r.moveTopLeft(r.topLeft() + (frameGeometry().topLeft() - geometry().topLeft()));
  return {r.x() * kTwipsPerPixel, r.y() * kTwipsPerPixel, r.width() * kTwipsPerPixel,
          r.height() * kTwipsPerPixel};
}

void MfMain::setPointer(int pointer) {
  if (pointer == kPointerBusy)
    setCursor(Qt::WaitCursor);
  else
    unsetCursor();
}

// Repeated calls with the same value change nothing, so there is one filter at most. It is
// installed on the application and so sees key events for other windows and dialogs as well.
void MfMain::installKeyboardHook(bool install) {
  if (install && !keyHook_) {
    keyHook_ = std::make_unique<KeyHookFilter>(shell_.keys);
    qApp->installEventFilter(keyHook_.get());
  } else if (!install && keyHook_) {
    qApp->removeEventFilter(keyHook_.get());
    keyHook_.reset();
  }
}

// ---- StatusView -------------------------------------------------------------------------------

QString MfMain::panelText(int panel) const {
  return (panel >= 1 && panel <= 4) ? panels_[static_cast<size_t>(panel)]->text() : QString();
}

void MfMain::setPanelText(int panel, const QString& text) {
  if (panel >= 1 && panel <= 4) panels_[static_cast<size_t>(panel)]->setText(text);
}

void MfMain::drawProgress(int percent) {
  progress_->setPercent(percent);
}

// A value of -1 is what paintEvent takes as "draw no bar and no text".
void MfMain::clearProgress() {
  progress_->setPercent(-1);
}

void MfMain::setProgressTimer(bool enabled, int intervalMs) {
  if (enabled) {
    // Starting a running timer restarts it with the new interval.
    tmProgress_.start(intervalMs);
  } else {
    tmProgress_.stop();
  }
}

void MfMain::processEvents() {
  // Input is handled too, so commands can run inside this call; a caller has to expect changed
  // state when it returns.
  QCoreApplication::processEvents();
}

// ---- MenuView ---------------------------------------------------------------------------------

void MfMain::setWindowCaption(const QString& caption) {
  setWindowTitle(caption);
}

void MfMain::setItemCaption(const QString& name, const QString& caption) {
  if (QAction* a = treeItem(name)) a->setText(caption);
}

void MfMain::setItemPicture(const QString& name, int16_t picture) {
  // A negative number removes the picture.
  if (QAction* a = treeItem(name))
    a->setIcon(picture < 0 ? QIcon() : DeferredMenuPicture(picture, pictures::kMenuPictureSize));
}

void MfMain::setItemHelpId(const QString& name, int32_t helpId) {
  HlpSetId(treeItem(name), helpId);
}

void MfMain::setItemVisible(const QString& name, bool visible) {
  if (QAction* a = treeItem(name)) a->setVisible(visible);
}

void MfMain::setItemEnabled(const QString& name, bool enabled) {
  if (QAction* a = treeItem(name)) a->setEnabled(enabled);
}

void MfMain::setItemChecked(const QString& name, bool checked) {
  if (QAction* a = treeItem(name)) {
    // An item becomes checkable the first time its mark is set; from then on the handler in
    // buildMenus undoes Qt's own toggling for it.
    a->setCheckable(true);
    a->setChecked(checked);
  }
}

bool MfMain::toolbarButtonEnabled(int index) const {
  return MnuIsToolbarIndex(index) && cm_[static_cast<size_t>(index)]->isEnabled();
}

void MfMain::setToolbarButtonEnabled(int index, bool enabled) {
  if (MnuIsToolbarIndex(index)) cm_[static_cast<size_t>(index)]->setEnabled(enabled);
}

void MfMain::setToolbarButtonHelpId(int index, int32_t helpId) {
  if (!MnuIsToolbarIndex(index)) return;
  QToolButton* b = cm_[static_cast<size_t>(index)];
  // The id goes to three places: the topic for F1, the property that HelpSetUp reads when it
  // renews the texts, and the What's This text itself, so a change after that step shows at once.
  HlpSetId(b, helpId);
  b->setProperty("whatsThisHelpId", helpId);
  b->setWhatsThis(help_->HlpPopupText(helpId));
}

void MfMain::setToolbarButtonPicture(int index, int16_t picture) {
  if (MnuIsToolbarIndex(index))
    cm_[static_cast<size_t>(index)]->setIcon(
        DeferredMenuPicture(picture, pictures::kButtonPictureSize));
}

void MfMain::placeToolbarButton(int index, const ButtonPlace& place) {
  if (!MnuIsToolbarIndex(index)) return;
  QToolButton* b = cm_[static_cast<size_t>(index)];
  // Left edge and width are cut to whole pixels separately; top and height are the same for every
  // button.
  b->setGeometry(Px(place.left), Px(kButtonTopTw), Px(place.width), Px(kButtonHeightTw));
  // A removed button takes no room: it is hidden with no width, outside the strip.
  b->setVisible(place.visible && place.width > 0);
}

void MfMain::layoutToolbar() {
  // Equal margins above and below the buttons; the strip as wide as its last button.
  const QToolButton* first = cm_[0];
  // The last 2 pixels belong to the line: a first button at y = 3 and 24 high gives 2 * 3 + 24 + 2
  // = 32.
  const int height = 2 * first->y() + first->height() + 2;
  int right = 0;
  for (const QToolButton* b : cm_)
    if (!b->isHidden()) right = std::max(right, b->geometry().right() + 1);
  pbToolbar_->setFixedHeight(height);
  // The line ends one left margin beyond the last button; when the strip is resized, eventFilter
  // stretches it over the full width.
  lnToolBarB_->setGeometry(0, height - 2, std::max(right + first->x(), 1), 2);
}

void MfMain::placeConnectionIcons() {
  // The icons sit right of the status-bar panels, vertically centred (the bar's layout).
  for (QLabel* icon : {imConnect_, imNoConnect_}) icon->setFixedSize(20, 20);
}

void MfMain::setFamilyIcons(const QString& windowIconKey, const QString& connectKey) {
  QIcon icon;
  // Several sizes go into one icon so that the title bar, the task bar and the like can take the
  // nearest one.
  for (int size : {16, 32, 48})
    icon.addPixmap(QPixmap::fromImage(pictures::PicImageByKey(windowIconKey, size)));
  setWindowIcon(icon);
  // Every window without an icon of its own (the document windows, the dialogs) shows the
  // program's.
  QApplication::setWindowIcon(icon);
  cm_[0]->setIcon(IconOf(pictures::PicImageByKey(connectKey, 16)));
  layoutToolbar();
}

bool MfMain::menuPicturesFit() const {
  const int side = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
  return MnuPicturesFit(side, side);
}

bool MfMain::toolbarVisible() const {
  // Asks for the strip's own setting, so the answer stays true while the main window itself is not
  // yet shown.
  return !pbToolbar_->isHidden();
}

void MfMain::setToolbarVisible(bool visible) {
  pbToolbar_->setVisible(visible);
}

bool MfMain::statusBarVisible() const {
  return !statusBar()->isHidden();
}

void MfMain::setStatusBarVisible(bool visible) {
  statusBar()->setVisible(visible);
}

void MfMain::showConnectionIcon(bool connected) {
  imConnect_->setVisible(connected);
  imNoConnect_->setVisible(!connected);
}

// ---- events -----------------------------------------------------------------------------------

void MfMain::closeEvent(QCloseEvent* e) {
  // The question comes before anything is taken down: a refused exit leaves the connection and the
  // project as they were.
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
  // A change of state is passed on here and a change of size in resizeEvent, so both end in the
  // same function.
  if (e->type() == QEvent::WindowStateChange) frm::FrmMainResize(shell_);
}

void MfMain::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  frm::FrmMainResize(shell_);
}

bool MfMain::takesDrag(const QMimeData* data) const {
  if (!data || !shell_.prj.PrjIsReady()) return false;
  // Data with URLs are judged as files alone, and their other formats are not looked at. Web
  // addresses are left out of the list.
  if (data->hasUrls()) {
    QStringList files;
    for (const QUrl& u : data->urls())
      if (u.isLocalFile()) files << u.toLocalFile();
    return drop::DropTakesFiles(files, shell_.nb.FileIsOpenable);
  }
  return !CallOr<QString>(shell_.nb.DragDropGetFormat, QString(), data->formats()).isEmpty();
}

bool MfMain::takesDragAt(const QMimeData* data, const QPoint& at, const QObject* source) {
  if (!takesDrag(data)) return false;
  // Files may be dropped anywhere in the window; the place matters only for a sweep.
  if (data->hasUrls()) return true;
  // A sweep: a sweep window's graph decides (also where the platform hands the move to the main
  // window); over any other part of a document window nothing is dropped.
  if (MfSweep* under = sweepFormAt(at)) {
    // The source is null when the drag comes from another program; the sweep window then gets -1
    // instead of a window id.
    const auto* graph = qobject_cast<const GraphBox*>(source);
    const auto* from = graph ? qobject_cast<const MfSweep*>(graph->parentWidget()) : nullptr;
    return under->graphDragOver(*data, from ? from->winId() : int16_t{-1},
                                under->PbGraph()->mapFrom(this, at), false) != kDropNone;
  }
  // The frames' geometry is relative to the viewport, so the point has to be mapped there before
  // the comparison.
  const QPoint inArea = mdi_->viewport()->mapFrom(this, at);
  for (const QMdiSubWindow* frame : mdi_->subWindowList())
    if (frame->isVisible() && frame->geometry().contains(inArea)) return false;
  return true;
}

void MfMain::dragEnterEvent(QDragEnterEvent* e) {
  // Data the program can take are taken in wherever they enter (over a title bar too), so that
  // the moves after it reach the window: the move that follows decides by the place.
  if (takesDrag(e->mimeData())) {
    e->setDropAction(Qt::CopyAction);
    e->accept();
  } else {
    e->ignore();
  }
}

void MfMain::dragMoveEvent(QDragMoveEvent* e) {
  if (takesDragAt(e->mimeData(), e->position().toPoint(), e->source())) {
    e->setDropAction(Qt::CopyAction);
    e->accept();
  } else {
    e->ignore();
  }
}

void MfMain::dropEvent(QDropEvent* e) {
  if (!dropData(e->mimeData(), e->position().toPoint(), e->source())) {
    e->ignore();
    return;
  }
  // The copy action tells the source to keep its data; a move would let it delete them.
  e->setDropAction(Qt::CopyAction);
  e->accept();
}

bool MfMain::dropData(const QMimeData* data, const QPoint& at, const QObject* source) {
  // The test is repeated because the project's state may have changed since the last move.
  if (!takesDrag(data)) return false;
  if (data->hasUrls()) {
    QStringList files;
    for (const QUrl& u : data->urls())
      if (u.isLocalFile()) files << u.toLocalFile();
    drop::DropOpenFiles(files, shell_.nb.FileIsOpenable, [this](const QString& file) {
      // The bracket object lives until the file has been opened, so each file has a command
      // bracket of its own.
      CommandBracket command(shell_.sb);
      return CallOr<bool>(shell_.nb.FileOpen, false, file, int16_t{0});
    });
  } else if (MfSweep* under = sweepFormAt(at)) {
    // A drop the platform hands to the main window while the pointer is over a sweep window's
    // graph (its idea of where the windows are can lag behind an arrangement) joins that window.
    const auto* graph = qobject_cast<const GraphBox*>(source);
    const auto* from = graph ? qobject_cast<const MfSweep*>(graph->parentWidget()) : nullptr;
    return under->graphDrop(*data, from ? from->winId() : int16_t{-1},
                            under->PbGraph()->mapFrom(this, at)) != kDropNone;
  } else {
    // takesDrag has just had a non-empty format from this hook, so it can be called here without a
    // fallback.
    const QString format = shell_.nb.DragDropGetFormat(data->formats());
    CallIf(shell_.nb.DragDropOpenSweep, data->data(format));
  }
  return true;
}

MfSweep* MfMain::sweepFormAt(const QPoint& at) const {
  // The topmost window under the point.
  const QList<QMdiSubWindow*> frames = mdi_->subWindowList(QMdiArea::StackingOrder);
  // The stacking order lists the topmost window last, hence the walk from the end.
  for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
    QMdiSubWindow* frame = *it;
    if (!frame->isVisible() || frame->isMinimized()) continue;
    auto* form = qobject_cast<MfSweep*>(frame->widget());
    GraphBox* graph = form ? form->PbGraph() : nullptr;
    if (graph && graph->isVisible() && graph->rect().contains(graph->mapFrom(this, at)))
      return form;
  }
  return nullptr;
}

void MfMain::connectionIconClicked() {
  // The focus moves to the status bar for any mouse button; the dialog opens for the left one
  // alone, as eventFilter noted it in iconButton_.
  statusBar()->setFocus();
  if (iconButton_ == 1 && shell_.prj.PrjIsReady())
    shell_.mnu.MnuRunCommand(Cmd::ShowConnectDialog, 0);
}

bool MfMain::keyDown(QKeyEvent* k) {
  const int16_t code = WinKeyCodeOf(k->key());
  const int16_t shift = WinShiftOf(k->modifiers());
  MnuKeyDown(shell_.mnu, code, shift);
  // The key is passed on in any case; the result just tells eventFilter whether to swallow it,
  // which happens for code 27 and for code 67 with a shift state of exactly 2.
  return code == 27 || (code == 67 && shift == 2);
}

void MfMain::statusBarHint(QWidget* over, const QPoint& pos) {
  QStatusBar* bar = statusBar();
  std::array<PanelSpan, 4> spans{};
  for (int i = 1; i <= 4; ++i) {
    const QLabel* panel = panels_[static_cast<size_t>(i)];
    // Panel 1 goes to entry 0 and panel 4 to entry 3. Their edges and the pointer are both
    // expressed in the bar's coordinates, so it does not matter which widget reported the move.
    spans[static_cast<size_t>(i - 1)] = {panel->mapTo(bar, QPoint(0, 0)).x(), panel->width()};
  }
  if (const int32_t id = MnuStatusBarHintId(over->mapTo(bar, pos).x(), spans))
    shell_.sb.SbShowHelpTextId(id);
}

// Buttons, panels, connection icons and the progress box are dealt with first and return early;
// what follows concerns the strip, the bar, the document area and the graphs. Returning true stops
// the event, and that happens only for keys keyDown claims.
bool MfMain::eventFilter(QObject* watched, QEvent* e) {
  const QEvent::Type type = e->type();
  const bool move = type == QEvent::MouseMove || type == QEvent::Enter;
  for (int i = 0; i < kToolbarButtons; ++i) {
    if (watched != cm_[static_cast<size_t>(i)]) continue;
    if (move) shell_.mnu.MnuToolbarHint(i);
    // The release calls MnuEscape directly, apart from the clicked signal, which runs
    // MnuToolbarCommand.
    if (i == kStopButton && type == QEvent::MouseButtonRelease) shell_.mnu.MnuEscape();
    if (type == QEvent::KeyPress && keyDown(static_cast<QKeyEvent*>(e))) return true;
    return QMainWindow::eventFilter(watched, e);
  }
  // The status-bar panels' hints by the position along the bar, borders excluded.
  for (int i = 1; i <= 4; ++i) {
    if (watched != panels_[static_cast<size_t>(i)]) continue;
    if (type == QEvent::MouseMove)
      statusBarHint(panels_[static_cast<size_t>(i)],
                    static_cast<QMouseEvent*>(e)->position().toPoint());
    if (type == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(e)->button() == Qt::RightButton)
      MnuBarPopup(QStringLiteral("SbMn"));
    return QMainWindow::eventFilter(watched, e);
  }
  if (watched == imConnect_ || watched == imNoConnect_) {
    if (move) shell_.sb.SbShowHelpTextId(watched == imConnect_ ? 12223 : 12224);
    if (type == QEvent::MouseButtonRelease) {
      const auto* m = static_cast<QMouseEvent*>(e);
      iconButton_ = m->button() == Qt::LeftButton ? 1 : m->button() == Qt::RightButton ? 2 : 4;
      // The widget pressed keeps receiving the mouse until the release, so a release outside the
      // icon is not taken as a click.
      if (static_cast<QWidget*>(watched)->rect().contains(m->position().toPoint()))
        connectionIconClicked();
    }
    return QMainWindow::eventFilter(watched, e);
  }
  if (watched == progress_) {
    if (move) shell_.sb.SbShowHelpTextId(12222);
    return QMainWindow::eventFilter(watched, e);
  }
  if (watched == pbToolbar_ && type == QEvent::Resize)  // the frame line spans the strip
    lnToolBarB_->setGeometry(0, pbToolbar_->height() - 2, pbToolbar_->width() + 20, 2);
  if (watched == statusBar() && type == QEvent::MouseMove)
    statusBarHint(statusBar(), static_cast<QMouseEvent*>(e)->position().toPoint());
  // The context menus of the document area's background, the status bar and the toolbar.
  if (type == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
    if (watched == mdi_->viewport()) MnuClientPopup();
    // Graphs of screen windows are recognised by the same object names as in the constructor, and
    // the window id is taken from the form.
    const auto* target = qobject_cast<QWidget*>(watched);
    const QWidget* form = target ? target->parentWidget() : nullptr;
    if (form && target->objectName() == QLatin1String("PbGraph") &&
        form->objectName() == QLatin1String("MfScreen"))
      MnuScreenPopup(frm::FrmGetWindowId(form));
    // Not over the connection icons or the progress box (they have their own clicks).
    const QWidget* over =
        watched == statusBar()
            ? statusBar()->childAt(static_cast<QMouseEvent*>(e)->position().toPoint())
            : nullptr;
    if (watched == statusBar() && over != imConnect_ && over != imNoConnect_ && over != progress_)
      MnuBarPopup(QStringLiteral("SbMn"));
    if (watched == pbToolbar_) MnuBarPopup(QStringLiteral("TbMn"));
  }
  if (watched == pbToolbar_ || watched == statusBar()) {
    // The pointer is on the strip itself here, not on a button, since those returned above.
    if (move && watched == pbToolbar_) shell_.sb.MouseOnForm();
    if (type == QEvent::KeyPress && keyDown(static_cast<QKeyEvent*>(e))) return true;
  }
  return QMainWindow::eventFilter(watched, e);
}

}  // namespace vdk
