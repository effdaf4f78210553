/*
 * Checks what the status bar panels show, when commands make the program busy or ready, and how
 * progress turns into percentages and pixels. The fixture drives the StatusBar inside a TestShell
 * and reads the result from the recorded panels in t.status and the pointer in t.main. Begin and
 * end of a command have to pair up, since nesting decides when the program is ready again.
 */
#include "modules/shell/statusBar.h"

#include <gtest/gtest.h>

#include "fakes.h"
#include "modules/shell/progressBar.h"

namespace vdk {
namespace {

class StatusBarTest : public ::testing::Test {
 protected:
  test::TestShell t;
  StatusBar& sb = t->sb;
  QString panel1() { return t.status.panelText(kPanelText); }
};

TEST_F(StatusBarTest, TextsGetOneLeadingBlankAndAreWrittenOnlyWhenChanged) {
  sb.SbSetText("Ready");
  EXPECT_EQ(panel1(), " Ready");
  sb.SbSetText(" Ready");
  sb.SbSetText("Ready");
  // The three calls so far all come to " Ready", so the second and third find the panel unchanged
  // and write nothing.
  EXPECT_EQ(t.status.writes, 1);
  sb.SbSetText("");
  EXPECT_EQ(panel1(), " ");
}

TEST_F(StatusBarTest, HintsGiveWayToBusyTextsAndOtherPrograms) {
  sb.SbShowBusyTextId(10011);
  EXPECT_EQ(panel1(), " Waiting for interval timer.");
  EXPECT_EQ(t.main.pointer, kPointerBusy);
  sb.SbShowHelpTextId(10166);
  EXPECT_EQ(panel1(), " Waiting for interval timer.");
  sb.SbClearBusy();
  EXPECT_EQ(t.main.pointer, kPointerDefault);
  sb.SbShowHelpTextId(10166);
  EXPECT_EQ(panel1(), " Close dialog box.");

  // Another program's window is active: a hint is not shown, but clearing works.
  t.main.active = false;
  sb.SbShowHelpText("elsewhere");
  EXPECT_EQ(panel1(), " Close dialog box.");
  sb.SbClearHelpText();
  EXPECT_EQ(panel1(), " ");
}

TEST_F(StatusBarTest, CommandBracketsNest) {
  int menuUpdates = 0;
  t->nb.MnuUpdateState = [&] { ++menuUpdates; };
  sb.SbCommandBegin();
  sb.SbShowBusyText("outer");
  {
    CommandBracket inner(sb);  // a command run from inside another
    EXPECT_FALSE(sb.SbGetReady());
  }
  EXPECT_FALSE(sb.SbGetReady());  // only the outermost end makes the program ready
  EXPECT_EQ(panel1(), " outer");
  sb.SbCommandEnd();
  EXPECT_TRUE(sb.SbGetReady());
  EXPECT_FALSE(sb.SbGetBusy());
  EXPECT_EQ(panel1(), " ");
  // Two brackets were opened and two closed, yet the menus were updated twice, not four times.
  EXPECT_EQ(menuUpdates, 2);

  // An end without a begin changes nothing, not even the busy text.
  sb.SbShowBusyText("busy");
  sb.SbCommandEnd();
  EXPECT_TRUE(sb.SbGetReady());
  EXPECT_TRUE(sb.SbGetBusy());
  EXPECT_EQ(menuUpdates, 2);
}

TEST_F(StatusBarTest, BeginClearsTheHintAndTheCounter) {
  sb.SbSetPanel4("12");
  sb.SbShowHelpText("hint");
  sb.SbCommandBegin();
  EXPECT_EQ(t.status.panelText(kPanelCounter), "");
  EXPECT_EQ(panel1(), " ");
  EXPECT_FALSE(t->prj.PrjIsReady());
  sb.SbCommandEnd();
  EXPECT_TRUE(t->prj.PrjIsReady());
}

TEST_F(StatusBarTest, CountdownShowsTheWaitingText) {
  sb.SbSetPanel3("5");
  EXPECT_EQ(t.status.panelText(kPanelCountdown), "5");
  // Setting the countdown also puts the bar into the busy state with the text of 10011;
  // SbClearStatus undoes both.
  EXPECT_EQ(panel1(), " Waiting for interval timer.");
  sb.SbClearStatus();
  EXPECT_EQ(t.status.panelText(kPanelCountdown), "");
  EXPECT_FALSE(sb.SbGetBusy());
}

TEST_F(StatusBarTest, ProgressPercentages) {
  Progress& pgb = t->pgb;
  pgb.PgbStep(1);  // nothing runs: nothing happens
  EXPECT_TRUE(t.status.drawn.empty());

  pgb.PgbStart(3);
  EXPECT_TRUE(t.status.timer);
  EXPECT_EQ(t.status.interval, 200);
  pgb.PgbStep(1);
  pgb.PgbUpdate();  // the timer tick: unchanged, not drawn again
  pgb.PgbStep(2);
  pgb.PgbStep(5);  // beyond the total
  // PgbStep adds to the count: 1 of 3 is 33 %, 2 more make 3 of 3 and 100 %, and 5 more are held
  // at 100. An unchanged percentage is not drawn, so the last step leaves no entry.
  EXPECT_EQ(t.status.drawn, (std::vector<int>{0, 33, 100}));
  pgb.PgbStop();
  EXPECT_FALSE(t.status.timer);
  EXPECT_TRUE(t.status.cleared);
  EXPECT_FALSE(pgb.running());

  t.status.drawn.clear();
  pgb.PgbStart(0);
  // A total of 0 stays at 0 % whatever is added, with no division by it.
  pgb.PgbStep(10);
  EXPECT_EQ(t.status.drawn, std::vector<int>{0});
  EXPECT_EQ(pgb.PgbGetPercent(10, 0), 0);
  pgb.PgbStop();

  pgb.PgbStart(200);
  EXPECT_EQ(pgb.PgbGetPercent(1, 200), 0);  // 0.5 rounds to the even 0
  EXPECT_EQ(pgb.PgbGetPercent(3, 200), 2);  // 1.5 rounds to 2
}

TEST(ProgressLayout, CharactersOverTheBarAreWhite) {
  // Ten units per character; the text "33%" is 30 wide, centred in 150.
  const auto width = [](const QString& s) { return s.size() * 10.0; };
  const ProgressPaint p = PgbLayout(150, 40, 33, width, 12);
  EXPECT_EQ(p.text, "33%");
  // 33 % of 150 is 49.5, cut to 49. The text starts at (150 - 30) / 2 = 60, beyond the bar's end,
  // so its characters are not white. The top is (40 - 12) / 2 = 14.
  EXPECT_EQ(p.barWidth, 49);
  EXPECT_EQ(p.barHeight, 30);
  EXPECT_EQ(p.textTop, 14);
  ASSERT_EQ(p.glyphs.size(), 3u);
  EXPECT_EQ(p.glyphs[0].x, 60);
  EXPECT_FALSE(p.glyphs[0].white);
  const ProgressPaint full = PgbLayout(150, 40, 100, width, 12);
  for (const auto& g : full.glyphs) EXPECT_TRUE(g.white);
  const ProgressPaint half = PgbLayout(100, 40, 75, width, 12);  // bar to 75, text from 35
  EXPECT_TRUE(half.glyphs[0].white);
  EXPECT_TRUE(half.glyphs[2].white);
  const ProgressPaint none = PgbLayout(150, 40, 0, width, 12);
  EXPECT_EQ(none.barWidth, 0);
  EXPECT_EQ(none.text, "0%");
  for (const auto& g : none.glyphs) EXPECT_FALSE(g.white);
}

}  // namespace
}  // namespace vdk
