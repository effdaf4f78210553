// The toolbar's tips as a table of ticks, and the toolbar's and status bar's hit tests.
#include "modules/shell/tip.h"

#include <gtest/gtest.h>

#include "fakes.h"
#include "modules/shell/toolbar.h"

namespace vdk {
namespace {

// Buttons 0 to 43 in a row of 24 x 22 px at the top of a 1000 x 700 client area.
struct Mouse {
  TipInputs in;
  Mouse() {
    in.clientBottomRight = {1000, 700};
    in.onButton = [](int i, const QPoint& p) {
      return MnuIsPointOnToolbarButton(i, QRect(i * 24, 0, 24, 22), p);
    };
  }
  TipInputs on(int button) {
    TipInputs r = in;
    r.cursor = {button * 24 + 5, 10};
    return r;
  }
  TipInputs off() {
    TipInputs r = in;
    r.cursor = {500, 400};
    return r;
  }
};

// Runs ticks; gives the step of the last one.
TipStep Ticks(TipController& tip, const TipInputs& in, int n) {
  TipStep last;
  for (int i = 0; i < n; ++i) {
    last = tip.tick(in);
    if (i + 1 < n) {
      EXPECT_EQ(last.showIndex, -1) << "shown after " << i + 1 << " ticks";
    }
  }
  return last;
}

TEST(Tip, TenTicksShowATip) {
  Mouse m;
  TipController tip;
  const TipStep s = Ticks(tip, m.on(1), 10);
  EXPECT_EQ(s.showIndex, 1);
  EXPECT_EQ(s.showTextId, 12237);  // "Open File"
  EXPECT_FALSE(s.hide);
  // Resting on: nothing more happens.
  const TipStep rest = tip.tick(m.on(1));
  EXPECT_EQ(rest.showIndex, -1);
  EXPECT_FALSE(rest.hide);
  EXPECT_EQ(tip.counter(), 10);
}

TEST(Tip, AnotherButtonSwapsInOneTick) {
  Mouse m;
  TipController tip;
  Ticks(tip, m.on(1), 10);
  const TipStep s = tip.tick(m.on(5));  // 20 -> 9 -> 10
  EXPECT_TRUE(s.hide);
  EXPECT_EQ(s.showIndex, 5);
  EXPECT_EQ(s.showTextId, 12245);
  EXPECT_EQ(tip.counter(), 10);
}

TEST(Tip, GraceAfterLeaving) {
  Mouse m;
  TipController tip;
  Ticks(tip, m.on(1), 10);
  EXPECT_TRUE(tip.tick(m.off()).hide);  // 20, and down by one in the same tick
  EXPECT_EQ(tip.counter(), 19);
  for (int i = 0; i < 8; ++i) tip.tick(m.off());
  EXPECT_EQ(tip.counter(), 11);
  // Back within the grace: at once.
  EXPECT_EQ(tip.tick(m.on(2)).showIndex, 2);

  TipController late;
  Ticks(late, m.on(1), 10);
  for (int i = 0; i < 11; ++i) late.tick(m.off());
  EXPECT_EQ(late.counter(), 0);
  EXPECT_EQ(Ticks(late, m.on(2), 10).showIndex, 2);  // a new wait
}

TEST(Tip, ConnectTurnsDisconnectWithoutAWait) {
  Mouse m;
  TipController tip;
  EXPECT_EQ(Ticks(tip, m.on(0), 10).showTextId, 12253);  // "Connect"
  TipInputs connected = m.on(0);
  connected.connected = true;
  const TipStep s = tip.tick(connected);
  EXPECT_TRUE(s.hide);
  EXPECT_EQ(s.showTextId, 12254);  // "Disconnect"
}

TEST(Tip, HiddenWhenTheWindowCannotShowTips) {
  Mouse m;
  const std::function<void(TipInputs&)> states[] = {
      [](TipInputs& in) { in.menuBarOpen = true; },
      [](TipInputs& in) { in.mainActive = false; },
      [](TipInputs& in) { in.minimized = true; },
      [](TipInputs& in) { in.toolbarVisible = false; },
      [](TipInputs& in) { in.clientBottomRight = in.cursor; },  // outside the client area
  };
  for (size_t k = 0; k < std::size(states); ++k) {
    TipController tip;
    Ticks(tip, m.on(3), 10);
    TipInputs in = m.on(3);
    states[k](in);
    EXPECT_TRUE(tip.tick(in).hide) << k;
    // And none shows while it lasts.
    TipController never;
    TipStep last;
    for (int i = 0; i < 30; ++i) last = never.tick(in);
    EXPECT_EQ(never.shownTextId(), 0) << k;
  }
}

TEST(Tip, TextAndPlace) {
  EXPECT_EQ(TipGetTextId(31, false), 12259);
  EXPECT_EQ(TipGetTextId(43, true), 12329);
  EXPECT_EQ(TipGetTextId(44, false), 0);
  EXPECT_EQ(TipGetTextId(-1, false), 0);
  test::TestShell t;
  EXPECT_EQ(TipText(t->lang, 12241, true), t->lang.LangGetStr(12241));
  EXPECT_EQ(TipText(t->lang, 12241, false),
            t->lang.LangGetStr(12241) + ' ' + t->lang.LangGetStr(12268));

  EXPECT_EQ(TipPlace({100, 50}, {60, 14}, 1280), QRect(98, 68, 65, 17));
  // Near the right edge: ends 4 px before it; at the bottom nothing limits it.
  EXPECT_EQ(TipPlace({1270, 1019}, {60, 14}, 1280), QRect(1280 - 65 - 4, 1037, 65, 17));
  EXPECT_TRUE(TipIsInMainClient({999, 699}, {1000, 700}));
  EXPECT_FALSE(TipIsInMainClient({1000, 10}, {1000, 700}));
  EXPECT_TRUE(TipIsInMainClient({-50, -50}, {1000, 700}));
}

TEST(Toolbar, PointOnButtonEdges) {
  const QRect r(100, 10, 24, 22);
  struct Case {
    QPoint p;
    bool on;
  } cases[] = {
      {{100, 10}, true},  {{123, 31}, true},   // left and top edge in
      {{124, 20}, false}, {{110, 32}, false},  // right and bottom edge out
      {{99, 20}, false},  {{110, 9}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MnuIsPointOnToolbarButton(3, r, c.p), c.on) << c.p.x() << "," << c.p.y();
  EXPECT_FALSE(MnuIsPointOnToolbarButton(44, r, {110, 20}));
  EXPECT_FALSE(MnuIsPointOnToolbarButton(-1, r, {110, 20}));
}

TEST(Toolbar, StatusBarHintsExcludePanelBorders) {
  const std::array<PanelSpan, 4> panels = {{{0, 300}, {300, 124}, {424, 60}, {484, 60}}};
  struct Case {
    int x;
    int32_t id;
  } cases[] = {
      {0, 0},       {1, 12219}, {299, 12219}, {300, 0}, {301, 12222}, {424, 0},
      {425, 12220}, {484, 0},   {543, 12221}, {544, 0}, {900, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(MnuStatusBarHintId(c.x, panels), c.id) << c.x;
}

}  // namespace
}  // namespace vdk
