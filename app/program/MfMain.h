// The program's main window: a multiple-document frame with the menus, the toolbar, the status
// bar with the connection icons, and the program's timers. Its load runs the start-up; closing
// it runs the exit query and the shut-down.
#pragma once

#include <QFrame>
#include <QMainWindow>
#include <QTimer>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "modules/shell/menu.h"
#include "modules/shell/ports.h"
#include "modules/shell/tip.h"

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QMimeData;
class QToolButton;

namespace vdk {

class MfSweep;
class FmTip;
class HelpViewer;
class KeyHookFilter;
class MdiWindowHost;
class Workspace;
class SweepForms;

// The picture box in the status bar that shows the progress of long operations.
class ProgressBox : public QFrame {
  Q_OBJECT

 public:
  explicit ProgressBox(QWidget* parent = nullptr);
  void setPercent(int percent);  // -1: empty
  int percent() const { return percent_; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  int percent_ = -1;
};

class MfMain : public QMainWindow, public MainWindowPort, public StatusView, public MenuView {
  Q_OBJECT

 public:
  explicit MfMain(Workspace& shell, QWidget* parent = nullptr);
  ~MfMain() override;

  // The form's load: the first start-up phase, the items of the instrument family, the second
  // phase. False when the program must end.
  bool formLoad(const QStringList& args);
  // A termination request (SIGTERM: a session manager at log-out, `kill`): open menus close and
  // the open dialogs close as Cancel, each as its command returns to the event loop; then the
  // program ends as File > Exit does, asking about unsaved windows.
  void takeTermination();

  QMdiArea* mdiArea() const { return mdi_; }
  // The document windows' forms: kinds register the makers of their forms here.
  MdiWindowHost& windowHost() const { return *windowHost_; }
  // The sweep windows' forms and the drawing of their graphs.
  SweepForms& sweepForms() const { return *sweepForms_; }
  // A drop onto the main window at `at` (its own pixels) from `source` (the dragging widget, or
  // none): files open, a sweep over a sweep window's graph joins that window, any other sweep
  // opens in a new window. False when it is refused.
  bool dropData(const QMimeData* data, const QPoint& at, const QObject* source);
  ProgressBox* progressBar() const { return progress_; }
  QTimer& TmProgress() { return tmProgress_; }
  QTimer& TmTips() { return tmTips_; }
  QTimer& TmInterval() { return tmInterval_; }
  QWidget* PbToolbar() const { return pbToolbar_; }
  QToolButton* Cm(int index) const;
  QAction* item(const QString& name) const;
  QMenu* menu(const QString& name) const;
  QLabel* ImConnect() const { return imConnect_; }
  QLabel* ImNoConnect() const { return imNoConnect_; }

  // Window > Cascade, Tile Horizontal, Tile Vertical, Arrange Icons on the document windows.
  void arrangeWindows(int arrangement);
  // The help id of the highlighted item of an open menu (the menu's own without one).
  std::optional<int32_t> openMenuHelpId() const;
  // A top-level entry of the menu bar is highlighted: its menu is open or the bar has the
  // keyboard focus.
  bool MnuIsMenuBarOpen() const;
  // The help folder beside the program (its browser opener can be replaced).
  HelpViewer& help() const { return *help_; }
  // The context menus: the document area's, and the status bar's (SbMn) or toolbar's (TbMn).
  // Nothing pops up while the program is not ready.
  void MnuClientPopup();
  void MnuScreenPopup(int16_t winId);
  void MnuBarPopup(const QString& holder);
  // Shows a context menu; replaced by tests (the menu is then not shown).
  std::function<void(QMenu*)> popupExec;
  // One tick of the toolbar's tips (the tip timer's, after the window module's).
  void TipOnTimer();
  FmTip* tipWindow() const { return tip_.get(); }
  const TipController& tips() const { return tips_; }

  // MainWindowPort
  int windowState() const override;
  void setWindowState(int state) override;
  QSize screenSizeTwips() const override;
  QRect desktopRectTwips() const override;
  QSize sizeTwips() const override;
  void setSizeTwips(int width, int height) override;
  void setPosTwips(int left, int top) override;
  QRect restoredRectTwips() const override;
  bool isVisible() const override { return QMainWindow::isVisible(); }
  void setVisible(bool visible) override { QMainWindow::setVisible(visible); }
  bool isActive() const override { return QMainWindow::isActiveWindow(); }
  void setPointer(int pointer) override;
  void installKeyboardHook(bool install) override;

  // StatusView
  QString panelText(int panel) const override;
  void setPanelText(int panel, const QString& text) override;
  void drawProgress(int percent) override;
  void clearProgress() override;
  void setProgressTimer(bool enabled, int intervalMs) override;
  void processEvents() override;

  // MenuView
  void setWindowCaption(const QString& caption) override;
  void setItemCaption(const QString& item, const QString& caption) override;
  void setItemPicture(const QString& item, int16_t picture) override;
  void setItemHelpId(const QString& item, int32_t helpId) override;
  void setItemVisible(const QString& item, bool visible) override;
  void setItemEnabled(const QString& item, bool enabled) override;
  void setItemChecked(const QString& item, bool checked) override;
  bool toolbarButtonEnabled(int index) const override;
  void setToolbarButtonEnabled(int index, bool enabled) override;
  void setToolbarButtonHelpId(int index, int32_t helpId) override;
  void setToolbarButtonPicture(int index, int16_t picture) override;
  void placeToolbarButton(int index, const ButtonPlace& place) override;
  void layoutToolbar() override;
  void placeConnectionIcons() override;
  void setFamilyIcons(const QString& windowIconKey, const QString& connectKey) override;
  bool menuPicturesFit() const override;
  bool toolbarVisible() const override;
  void setToolbarVisible(bool visible) override;
  bool statusBarVisible() const override;
  void setStatusBarVisible(bool visible) override;
  void showConnectionIcon(bool connected) override;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void buildMenus();
  void buildToolbar();
  int terminationRounds_ = 0;
  void buildStatusBar();
  void registerCommands();
  // The action of a menu item the menu module names; the name must be one of the tree's.
  QAction* treeItem(const QString& name) const;
  void fillWindowList();
  void connectionIconClicked();
  bool keyDown(QKeyEvent* k);
  // The status-bar panel's hint for a mouse position on the bar or one of its panels.
  void statusBarHint(QWidget* over, const QPoint& pos);
  bool takesDrag(const QMimeData* data) const;
  // Whether a drag over `at` (the main window's pixels) from `source` would be dropped there.
  bool takesDragAt(const QMimeData* data, const QPoint& at, const QObject* source);
  // The sweep window whose graph is under a point of the main window; none: nullptr.
  MfSweep* sweepFormAt(const QPoint& at) const;
  // Sets the items' states, then pops the holder up at the mouse.
  void popup(const QString& holder, const std::map<QString, ItemState>& states);

  Workspace& shell_;
  QMdiArea* mdi_ = nullptr;
  ProgressBox* progress_ = nullptr;
  std::array<QLabel*, 5> panels_{};  // 1..4 used
  QLabel* imConnect_ = nullptr;
  QLabel* imNoConnect_ = nullptr;
  QWidget* pbToolbar_ = nullptr;
  QFrame* lnToolBarB_ = nullptr;
  std::array<QToolButton*, kToolbarButtons> cm_{};
  std::map<QString, QAction*> items_;
  std::map<QString, QMenu*> menus_;
  std::vector<QAction*> windowList_;
  QTimer tmProgress_;
  QTimer tmTips_;
  QTimer tmInterval_;
  std::unique_ptr<KeyHookFilter> keyHook_;
  std::unique_ptr<MdiWindowHost> windowHost_;
  std::unique_ptr<SweepForms> sweepForms_;
  std::unique_ptr<HelpViewer> help_;
  std::unique_ptr<FmTip> tip_;
  TipController tips_;
  // The mouse button of the last release over a connection icon (1 left, 2 right).
  int iconButton_ = 0;
};

}  // namespace vdk
