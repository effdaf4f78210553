// The registered windows on the main window's document area, offscreen: placement and graph
// sizes, layout on restore and after a held button, arrangements, the Close command, copying a
// window's picture and the window under a drop point; the frames' title-bar icons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMenu>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>

#include "forms/shell/tests/workspace_fakes.h"
#include "forms/sweep/MdiWindowHost.h"
#include "modules/shell/shell.h"
#include "modules/sweep/pictBox.h"
#include "program/MfMain.h"
#include "tests/fakes.h"

namespace vdk {
namespace {

struct Display : ::testing::Test {
  Display() {
    main.resize(800, 600);  // the offscreen screen's size
    main.show();
    host.leftButton = [this] { return button; };
    win.windowFromPoint = [](const QPoint& p) {
      return reinterpret_cast<uintptr_t>(QApplication::widgetAt(p));
    };
    win.WinInitTable();
    shell.nb.SwLayoutWindow = [this](int16_t id) { layouts.push_back(id); };
    shell.nb.ScLayoutWindow = [this](int16_t id) { layouts.push_back(id); };
  }
  ~Display() override {
    for (int16_t id = 1; id <= swp::kWindows; ++id) win.WinClose(id);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // A window of a kind, placed and sized from its placement as a loader does it.
  int16_t Open(int16_t kind, const win::WinPlacement& placement) {
    bool keep = false;
    const int16_t id = win.WinAllocateId(kind, 1, 0, keep, 0);
    win.WinInitRecord(id, kind, 1, false, placement);
    if (kind == swp::kKindSweep) shell.swp.swWin(win.WinGetFmId(id))->winId = id;
    win.WinResize(id);
    QCoreApplication::processEvents();
    return id;
  }
  int16_t Open(int16_t kind) { return Open(kind, Windows::WinGetDefaultPlacement(kind)); }
  QSize Graph(int16_t id) const { return {win.WinGetGraphWidth(id), win.WinGetGraphHeight(id)}; }
  // Lays the window out (drawing on) and forgets the layouts so far.
  void Shown(int16_t id) {
    win.WinSetDrawEnabled(id, true);
    layouts.clear();
  }

  test::TestWorkspace t;
  Workspace& shell = *t;
  Windows& win = shell.win;
  MfMain main{shell};
  MdiWindowHost& host = main.windowHost();
  bool button = false;
  std::vector<int16_t> layouts;
};

TEST_F(Display, PlacementGivesTheGraphSizeAndThePlace) {
  const int16_t sweep = Open(swp::kKindSweep);
  const int16_t screen = Open(swp::kKindScreen);
  EXPECT_EQ(Graph(sweep), QSize(792, 560));
  EXPECT_EQ(Graph(screen), QSize(642, 442));
  EXPECT_EQ(QSize(win.WinGetBoxWidth(screen), win.WinGetBoxHeight(screen)), QSize(642, 442));
  EXPECT_TRUE(win.WinIsDefaultSize(sweep));

  // A reference size of 0 x 0 is the kind's; a graph size wins over it; only both 32767 leave the
  // place to the system.
  const int16_t moved =
      Open(swp::kKindSweep, Windows::WinSetPlacement(32767, 100, 0, 0, 0, 0, 400, 300));
  EXPECT_EQ(Graph(moved), QSize(400, 300));
  const win::WinPlacement p = win.WinGetPlacement(moved);
  EXPECT_EQ(p[0], 32767);
  EXPECT_EQ(p[1], 100);
  EXPECT_EQ(p[4], 400);
  EXPECT_EQ(p[5], 300);
  EXPECT_EQ(p[6], 792);  // the reference size made effective
  EXPECT_EQ(p[7], 560);
  EXPECT_FALSE(win.WinIsDefaultSize(moved));
  win.WinSetDefaultSize(moved);
  EXPECT_EQ(Graph(moved), QSize(792, 560));

  // The normal place and size outlive a maximised spell.
  const win::WinPlacement before = win.WinGetPlacement(sweep);
  win.WinSetWindowState(win::kStateMaximized, sweep, false);
  EXPECT_TRUE(win.WinIsMaximized(sweep));
  EXPECT_FALSE(win.WinIsNotMaximized(sweep));
  const win::WinPlacement during = win.WinGetPlacement(sweep);
  EXPECT_TRUE(std::equal(before.begin(), before.begin() + 4, during.begin()));
  EXPECT_FALSE(win.WinIsNotMaximized(0));
}

TEST_F(Display, AMinimisedWindowIsLaidOutOnRestore) {
  const int16_t id = Open(swp::kKindSweep);
  Shown(id);
  win.WinSetWindowState(win::kStateMinimized, id, true);
  EXPECT_TRUE(win.WinIsMinimized(id));
  EXPECT_TRUE(win.WinAnyMinimized());
  EXPECT_FALSE(win.WinAnyNotMinimized());
  win.WinRefreshLayout(id);
  EXPECT_TRUE(layouts.empty());
  host.frame(id)->showNormal();
  QCoreApplication::processEvents();
  EXPECT_FALSE(layouts.empty());
  EXPECT_FALSE(win.WinAnyMinimized());
}

TEST_F(Display, AHeldButtonPutsTheLayoutOff) {
  const int16_t id = Open(swp::kKindSweep);
  Shown(id);
  button = true;
  host.frame(id)->resize(host.frame(id)->size() + QSize(40, 30));
  EXPECT_TRUE(layouts.empty());
  EXPECT_TRUE(win.WinLayoutPending);
  // Held: 24 ticks wait, the 25th lays out.
  for (int i = 0; i < 24; ++i) win.WinTipTimerTick();
  EXPECT_TRUE(layouts.empty());
  win.WinTipTimerTick();
  EXPECT_EQ(layouts, std::vector<int16_t>{id});
  EXPECT_FALSE(win.WinLayoutPending);

  // Released: the next tick lays out; a window being sized keeps its layout owed.
  layouts.clear();
  host.frame(id)->resize(host.frame(id)->size() - QSize(40, 30));
  button = false;
  win.WinSetSizing(true, id);
  win.WinTipTimerTick();
  EXPECT_TRUE(layouts.empty());
  EXPECT_TRUE(win.WinLayoutPending);
  win.WinSetSizing(false, id);
  win.WinTipTimerTick();
  EXPECT_EQ(layouts, std::vector<int16_t>{id});
  EXPECT_FALSE(win.WinLayoutPending);
}

TEST_F(Display, CascadeRestoresReferenceSizesTilingDoesNot) {
  const int16_t a = Open(swp::kKindSweep);
  const int16_t b = Open(swp::kKindScreen);
  Shown(a);
  Shown(b);
  button = true;  // an arrangement lays out at once all the same
  win.WinArrange(win::kArrangeTileHorizontal);
  EXPECT_FALSE(layouts.empty());
  EXPECT_NE(Graph(a), QSize(792, 560));
  EXPECT_NE(Graph(b), QSize(642, 442));
  win.WinArrange(win::kArrangeCascade);
  EXPECT_EQ(Graph(a), QSize(792, 560));
  EXPECT_EQ(Graph(b), QSize(642, 442));
  EXPECT_EQ(win.WinArrangeMode, -1);

  // Auto tile: with the option on and more than one window.
  shell.ini.settings().autoTile = true;
  win.WinAutoTile();
  EXPECT_NE(Graph(a), QSize(792, 560));
}

TEST_F(Display, CloseIsGreyedAndRefusedWhileBusy) {
  const int16_t id = Open(swp::kKindSweep);
  QAction* close = host.frame(id)->systemMenu()->actions().back();
  std::ignore = shell.sb.SbSetReady(false);
  win.WinEnableCloseBox(0, false);
  EXPECT_FALSE(close->isEnabled());
  host.frame(id)->close();
  EXPECT_TRUE(win.WinExists(id));
  std::ignore = shell.sb.SbSetReady(true);
  win.WinEnableCloseBox(id, true);
  EXPECT_TRUE(close->isEnabled());
  host.frame(id)->close();
  EXPECT_FALSE(win.WinExists(id));
  EXPECT_EQ(host.form(id), nullptr);
}

TEST_F(Display, TheActiveWindowFollowsTheFrames) {
  const int16_t a = Open(swp::kKindSweep);
  const int16_t b = Open(swp::kKindSweep);
  EXPECT_EQ(win.WinGetActiveId(), b);
  main.mdiArea()->setActiveSubWindow(host.frame(a));
  EXPECT_EQ(win.WinGetActiveId(), a);
  win.WinClose(a);
  QCoreApplication::processEvents();
  EXPECT_EQ(win.WinGetActiveId(), b);
  win.WinClose(b);
  EXPECT_EQ(win.WinGetActiveId(), 0);
}

TEST_F(Display, CopyGraphPutsTheWindowsPictureOnTheClipboard) {
  const int16_t id = Open(swp::kKindSweep);
  shell.nb.SwPaintTo = [](int16_t, PictureBox& box, bool) {
    box.dc().fillRect({0, 0, box.ScaleWidth(), box.ScaleHeight()}, 0x000000FF);
  };
  win.WinCopyGraphics(id);
  const QImage image = QGuiApplication::clipboard()->image();
  EXPECT_EQ(image.size(), QSize(792, 560));
  EXPECT_EQ(image.pixelColor(10, 10), QColor(255, 0, 0));
}

TEST_F(Display, TheWindowUnderADropPoint) {
  const int16_t source = Open(swp::kKindSweep, Windows::WinSetPlacement(0, 0, 0, 0, 0, 0, 100, 80));
  const int16_t target =
      Open(swp::kKindSweep, Windows::WinSetPlacement(150, 0, 0, 0, 0, 0, 400, 300));
  const int16_t screen =
      Open(swp::kKindScreen, Windows::WinSetPlacement(0, 350, 0, 0, 0, 0, 100, 80));
  QWidget* graph = host.form(target)->findChild<QWidget*>("PbGraph");
  QWidget* sourceForm = host.form(source);
  // A point given in the target's graph pixels, seen from the source's form.
  const auto at = [&](QWidget* w, int x, int y) {
    return sourceForm->mapFromGlobal(w->mapToGlobal(QPoint(x, y)));
  };

  QWidget* background = main.mdiArea()->viewport();
  EXPECT_EQ(win.WinIdFromPoint(
                source, at(background, background->width() - 5, background->height() - 5), 0),
            -1);
  EXPECT_EQ(win.WinIdFromPoint(source, at(host.form(screen), 50, 50), 0), 0);  // another kind
  EXPECT_EQ(win.WinIdFromPoint(source, at(graph, 5, 5), 0), target);

  // With the frame: the graph's frame widened 3 pixels sideways and 8 upwards.
  shell.swp.swWin(win.WinGetFmId(target))->paneRectB = {50, 50, 300, 200};
  const struct {
    int x, y;
    int16_t id;
  } cases[] = {{47, 100, target}, {46, 100, 0}, {302, 100, target}, {303, 100, 0},
               {100, 42, target}, {100, 41, 0}, {100, 199, target}, {100, 200, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(win.WinIdFromPoint(source, at(graph, c.x, c.y), 1), c.id) << c.x << "," << c.y;
}

TEST_F(Display, AFailedLoadClosesTheWindowAndSaysWhy) {
  const int16_t id = Open(swp::kKindSweep);
  win.WinFailureClose(id, QStringLiteral("SwGetWinId"), 7);
  EXPECT_FALSE(win.WinExists(id));
  ASSERT_EQ(t.presenter->systemBoxes.size(), 1u);
  EXPECT_TRUE(t.presenter->systemBoxes[0].second.contains("SwGetWinId"));
}

// The frames' title-bar icons are the program style's own, each made once for all frames: asked
// again, the same icon; each one the picture the style itself draws for it, in the system menu too.
TEST_F(Display, TitleBarIconsAreTheStylesOwnMadeOnce) {
  const int16_t id = Open(swp::kKindSweep);
  QStyle* style = QApplication::style();
  const auto* kept = qobject_cast<QProxyStyle*>(style);
  ASSERT_TRUE(kept);
  const std::unique_ptr<QStyle> own(QStyleFactory::create(kept->baseStyle()->name()));
  ASSERT_TRUE(own);
  const auto image = [](const QIcon& icon) { return icon.pixmap(16, 16).toImage(); };
  for (const QStyle::StandardPixmap icon :
       {QStyle::SP_TitleBarMenuButton, QStyle::SP_TitleBarMinButton, QStyle::SP_TitleBarMaxButton,
        QStyle::SP_TitleBarCloseButton, QStyle::SP_TitleBarNormalButton}) {
    SCOPED_TRACE(icon);
    const QIcon first = style->standardIcon(icon);
    EXPECT_EQ(style->standardIcon(icon).cacheKey(), first.cacheKey());
    EXPECT_EQ(image(first), image(own->standardIcon(icon)));
  }
  QAction* close = host.frame(id)->systemMenu()->actions().back();
  EXPECT_EQ(image(close->icon()), image(own->standardIcon(QStyle::SP_TitleBarCloseButton)));
  // The extension buttons' arrows, made when first drawn, are the style's own too.
  for (const QStyle::StandardPixmap icon :
       {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
    SCOPED_TRACE(icon);
    const QIcon arrow = style->standardIcon(icon);
    EXPECT_FALSE(arrow.isNull());
    EXPECT_EQ(image(arrow), image(own->standardIcon(icon)));
  }
}

}  // namespace
}  // namespace vdk
