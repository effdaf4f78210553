/*
 * Checks messages at three levels: the Messages calls against a scripted presenter that records
 * each box and answers from a list, the pure layout calculation with made-up sizes, and the real
 * FmMessage box in an event loop. The calls block until the box is answered, so the tests of the
 * real box queue their key presses and clicks with whenShown before they ask. The layout tests
 * share one Input helper, whose style value selects the button row.
 */
#include "modules/shell/message.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "fakes.h"
#include "forms/shell/FmMessage.h"
#include "modules/shell/keyhook.h"

namespace vdk {
namespace {

class MessagesTest : public ::testing::Test {
 protected:
  test::TestShell t;
  Messages& msg = t->msg;
  // Refers to the presenter's own list, so boxes shown later appear here without another fetch.
  std::vector<test::ScriptedPresenter::Shown>& shown = t.presenter->shown;
};

TEST_F(MessagesTest, MessagesAndQuestionsByStyle) {
  msg.MsgShow(10363);
  msg.MsgShowIntArg(10429, -5);
  msg.MsgShowErrorText(10356);
  msg.MsgShowErrorText(0, "Disk full");
  // Stops the test here if a box is missing, since the lines below index the list.
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0].style, kStyleExclamation);
  EXPECT_EQ(shown[0].text, "Insufficient Memory.");
  EXPECT_EQ(shown[1].text, "Maximum of -5 sweeps per window.");
  // The call with only an id, 10356, is recorded with text id 10077, while the call that brings
  // its own text shows that text.
  EXPECT_EQ(shown[2].textId, 10077);
  EXPECT_EQ(shown[3].text, "Disk full");

  // The low part of the style is the button row listed in ButtonRowsPerStyle: 36 is 32 + 4 for Yes
  // and No, 35 is 32 + 3 for Yes, No and Cancel. The "all" buttons give the plain answers Yes or
  // No; that they were meant for all is kept in separate flags.
  struct Case {
    std::function<int16_t()> ask;
    int16_t style;
    MsgButton press;
    int16_t answer;
  } cases[] = {
      {[&] { return msg.MsgAskYesNo(10360); }, 36, kBtNo, kAnswerNo},
      {[&] { return msg.MsgAskYesNoCancel1Arg(10020, "a"); }, 35, kBtCancel, kAnswerCancel},
      {[&] { return msg.MsgAskYesNoNoAllCancel1Arg(10020, "a"); }, 38, kBtNoAll, kAnswerNo},
      {[&] { return msg.MsgAskYesAllNoAll1Arg(10020, "a"); }, 34, kBtYesAll, kAnswerYes},
  };
  for (auto& c : cases) {
    t.presenter->script = {c.press};
    EXPECT_EQ(c.ask(), c.answer);
    EXPECT_EQ(shown.back().style, c.style);
  }
  // Set by the last case. The No-to-all flag comes from the case before it and has outlived one
  // more question.
  EXPECT_TRUE(msg.MsgYesToAll());
  EXPECT_TRUE(msg.MsgNoToAll());
  // The flag does not suppress the box: callers test it before asking.
  t.presenter->script = {kBtYes};
  const size_t before = shown.size();
  msg.MsgAskYesAllNoAll1Arg(10020, "b");
  EXPECT_EQ(shown.size(), before + 1);
}

TEST_F(MessagesTest, AskOnceAsksOnlyTheFirstTime) {
  for (MsgButton first : {kBtYes, kBtNo}) {
    // Forgets the remembered answer. Without it the second round would get the first round's Yes
    // back and show no box.
    msg.MsgResetAnswer();
    // One button is enough, since the two repeated calls return the stored answer without a box.
    t.presenter->script = {first};
    const size_t before = shown.size();
    const int16_t a = msg.MsgAskYesNoOnce(10360);
    EXPECT_EQ(msg.MsgAskYesNoOnce(10360), a);
    EXPECT_EQ(msg.MsgAskYesNoOnce(10360), a);
    EXPECT_EQ(shown.size(), before + 1);
  }
}

TEST_F(MessagesTest, ProgramFailuresUseThePlainBox) {
  t->prj.PrjProgramName = "VDK View";
  msg.MsgShowError("FileOpen", 53);
  ASSERT_EQ(t.presenter->systemBoxes.size(), 1u);
  EXPECT_EQ(t.presenter->systemBoxes[0].first, "VDK View");
  // The error number is followed by its description, and the lines are parted by \r.
  EXPECT_EQ(t.presenter->systemBoxes[0].second,
            "Program Failure: FileOpen( )\rError = 53\r -> File not found");
  EXPECT_TRUE(shown.empty());
}

// ---- layout -----------------------------------------------------------------------------------

MsgLayoutInput Input(int16_t style, int w, int h) {
  MsgLayoutInput in;
  in.style = style;
  in.labelWidth = w;
  in.labelHeight = h;
  in.screenWidth = 1024;
  // Stands in for measuring wrapped text: the text is 3000 wide in all and a line is 16 high. The
  // division is integral, so a width of 750 gives 4 lines and a height of 64.
  in.wrappedHeight = [](int32_t width) { return 3000 / width * 16; };
  return in;
}

TEST(MsgLayoutTest, OneWordWithOk) {
  const MsgLayout l = MsgComputeLayout(Input(48, 30, 16));
  // The row for one button is 80 wide with 16 on each side, 112 in all. Taking off the 64 left of
  // the label and the 16 right of it leaves 32, which is more than the 30 asked for.
  EXPECT_EQ(l.labelWidth, 112 - 64 - 16);  // widened to the button row
  EXPECT_EQ(l.clientWidth, 200);           // at least 3000 twips
  EXPECT_EQ(*l.buttonLeft[kBtOk], (200 - 80) / 2.0);
  EXPECT_EQ(l.iconTop, 16);
  // The label is lower than the 32 high icon and is centred beside it, at 24.
  EXPECT_EQ(l.labelTop, 16 + (32 - 16) / 2);
  // The button starts 16 below the icon, which spans 16 to 48.
  EXPECT_EQ(l.buttonTop, 32 + 32);
  EXPECT_EQ(l.clientHeight, 64 + 25 + 16);
  EXPECT_EQ(l.defaultButton, kBtOk);
  for (int b = kBtYes; b < kMsgButtons; ++b) EXPECT_FALSE(l.buttonLeft[b]);
}

TEST(MsgLayoutTest, LongLineWrapsAndGrowsDownwards) {
  const MsgLayout l = MsgComputeLayout(Input(48, 3000, 16));
  EXPECT_TRUE(l.wrap);
  // The text may take the screen width less 274, here 750, and the height then comes from
  // wrappedHeight at that width.
  EXPECT_EQ(l.labelWidth, 1024 - 274);
  EXPECT_EQ(l.labelHeight, 3000 / 750 * 16);
  EXPECT_EQ(l.clientWidth, 64 + 750 + 16);
}

// Here the text is the taller part, so the roles change: the label stays at the top margin, the
// icon moves down to 48, and the buttons follow the text at 128.
TEST(MsgLayoutTest, TallTextCentresTheIcon) {
  const MsgLayout l = MsgComputeLayout(Input(36, 200, 96));
  EXPECT_EQ(l.labelTop, 16);
  EXPECT_EQ(l.iconTop, (96 - 32) / 2 + 16);
  EXPECT_EQ(l.buttonTop, 96 + 32);
}

// Runs through the row values 0 to 7. Value 5 falls back to a single OK, and 7 has no buttons and
// therefore no default.
TEST(MsgLayoutTest, ButtonRowsPerStyle) {
  struct Case {
    int16_t style;
    std::vector<MsgButton> order;
    std::optional<MsgButton> def;
  } cases[] = {
      {0, {kBtOk}, kBtOk},
      {1, {kBtOk, kBtCancel}, kBtOk},
      {2, {kBtYes, kBtNo, kBtYesAll, kBtNoAll, kBtCancel}, kBtYes},
      {3, {kBtYes, kBtNo, kBtCancel}, kBtYes},
      {4, {kBtYes, kBtNo}, kBtYes},
      {5, {kBtOk}, kBtOk},
      {6, {kBtYes, kBtNo, kBtNoAll, kBtCancel}, kBtYes},
      {7, {}, std::nullopt},
  };
  for (const auto& c : cases) {
    const MsgLayout l = MsgComputeLayout(Input(c.style | 32, 10, 16));
    // Pairs each placed button with its left edge. Sorting by that edge gives the order seen on
    // screen, which need not be the order of the enum: Yes to all stands before Cancel, for
    // instance.
    std::vector<std::pair<double, MsgButton>> placed;
    for (int b = 0; b < kMsgButtons; ++b)
      if (l.buttonLeft[b]) placed.emplace_back(*l.buttonLeft[b], static_cast<MsgButton>(b));
    std::sort(placed.begin(), placed.end());
    std::vector<MsgButton> order;
    for (const auto& p : placed) order.push_back(p.second);
    EXPECT_EQ(order, c.order) << c.style;
    EXPECT_EQ(l.defaultButton, c.def) << c.style;
    const int n = static_cast<int>(order.size());
    // Leaves before front() and back() are used on an empty list.
    if (n == 0) {
      EXPECT_EQ(l.clientHeight, l.buttonTop) << "ends 16 below the icon";
      continue;
    }
    // One gap of 16 between neighbours; the row is centred and fits with its margins.
    for (size_t i = 1; i < placed.size(); ++i)
      EXPECT_EQ(placed[i].first - placed[i - 1].first, 96) << c.style;
    const double left = placed.front().first;
    const double right = placed.back().first + 80;
    // Left and right edge add up to the client width exactly when both margins are equal.
    EXPECT_DOUBLE_EQ(left + right, l.clientWidth) << c.style;
    EXPECT_GE(left, 16) << c.style;
    // Two buttons need at least 160 + 16 + 32 = 208, already more than the minimum width of 200.
    EXPECT_GE(l.clientWidth, n * 80 + (n - 1) * 16 + 32) << c.style;
  }
}

// ---- the box itself ---------------------------------------------------------------------------

class FmMessageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    presenter = std::make_unique<QtMessagePresenter>(*t, nullptr, false);
    // Puts the real box in place of the scripted presenter. The shell gets a plain pointer, and
    // the fixture keeps ownership.
    t->presenter = presenter.get();
    t->prj.PrjProgramName = "VDK View";
  }
  // The message box on screen now, if any.
  static FmMessage* openBox() {
    // The list of top-level widgets also holds hidden ones, so a box counts only while it is
    // visible.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<FmMessage*>(w); box && box->isVisible()) return box;
    return nullptr;
  }
  // Runs `act` on the box once it is shown.
  static void whenShown(std::function<void(FmMessage&)> act) {
    // Must be called before the message, whose call blocks: the timer fires inside the box's event
    // loop. The action is captured by copy because the caller's argument is gone by then.
    QTimer::singleShot(0, [act] {
      FmMessage* box = nullptr;
      // Waits up to 200 times 5 ms, about a second. If no box appears, the action is skipped, so a
      // test that relies on it needs a check of its own.
      for (int i = 0; i < 200 && !(box = openBox()); ++i) QTest::qWait(5);
      if (box) act(*box);
    });
  }

  test::TestShell t;
  std::unique_ptr<QtMessagePresenter> presenter;
};

TEST_F(FmMessageTest, ButtonsCaptionsAndAnswers) {
  QStringList visible;
  QString title;
  bool questionIcon = false;
  whenShown([&](FmMessage& box) {
    // The form also has buttons that this question does not use; these are hidden and must not be
    // counted.
    for (auto* b : box.findChildren<QPushButton*>())
      if (b->isVisible()) visible << b->text();
    title = box.windowTitle();
    questionIcon = box.ImQuest()->isVisible() && !box.ImExcl()->isVisible();
    QTest::mouseClick(box.button(kBtNo), Qt::LeftButton);
  });
  EXPECT_EQ(t->msg.MsgAskYesNoCancel1Arg(10020, "x"), kAnswerNo);
  // The order in which the children are found does not matter here, only which captions are
  // visible.
  std::sort(visible.begin(), visible.end());
  EXPECT_EQ(visible, (QStringList{"&No", "&Yes", "Cancel"}));
  EXPECT_EQ(title, "VDK View");
  EXPECT_TRUE(questionIcon);
  EXPECT_FALSE(t->msg.MsgOpen());
  EXPECT_FALSE(t->dlg.DlgIsOpen());
}

TEST_F(FmMessageTest, AQuestionEndsOnlyThroughItsButtons) {
  KeyHookFilter filter(t->keys);
  qApp->installEventFilter(&filter);
  bool stillOpen = false;
  whenShown([&](FmMessage& box) {
    box.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
    QTest::keyClick(&box, Qt::Key_Escape);
    box.close();
    // Lets the event loop handle anything the Escape or the close request may have queued before
    // the box is looked at.
    QTest::qWait(10);
    stillOpen = box.isVisible();
    QTest::mouseClick(box.button(kBtYes), Qt::LeftButton);
  });
  EXPECT_EQ(t->msg.MsgAskYesNo(10360), kAnswerYes);
  EXPECT_TRUE(stillOpen);
  qApp->removeEventFilter(&filter);
}

TEST_F(FmMessageTest, OkOnlyBoxClosedWithEscapeAnswersNone) {
  KeyHookFilter filter(t->keys);
  qApp->installEventFilter(&filter);
  whenShown([](FmMessage& box) {
    box.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
    QTest::keyClick(&box, Qt::Key_Escape);
    if (box.isVisible()) {  // closed here, so that the test fails rather than waits
      ADD_FAILURE() << "Escape left the box open";
      box.cancel();
    }
  });
  // Escape through the key hook gives None, which differs from the Cancel of a character key below
  // and from the OK that cancel() gives on the same box.
  EXPECT_EQ(t->msg.MsgShowFormResult("Done.", kStyleExclamation, 1), kAnswerNone);
  qApp->removeEventFilter(&filter);

  // A character key on OK cancels; the keys that press a button answer OK.
  whenShown([](FmMessage& box) { QTest::keyClick(box.button(kBtOk), Qt::Key_A); });
  EXPECT_EQ(t->msg.MsgShowFormResult("Done.", kStyleExclamation, 1), kAnswerCancel);
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
    whenShown([key](FmMessage& box) { QTest::keyClick(box.button(kBtOk), key); });
    EXPECT_EQ(t->msg.MsgShowFormResult("Done.", kStyleExclamation, 1), kAnswerOk) << key;
  }
}

// Closed by the program's termination, a box answers its Cancel, else its No, else its OK: never
// Yes, which would go on with what it asks about (a deletion, an overwrite).
TEST_F(FmMessageTest, CancelledByTerminationABoxNeverAnswersYes) {
  const struct {
    const char* what;
    std::function<int16_t()> ask;
    int16_t answer;
  } cases[] = {
      {"Yes No Cancel", [this] { return t->msg.MsgAskYesNoCancel1Arg(10020, "x"); }, kAnswerCancel},
      {"Yes No", [this] { return t->msg.MsgAskYesNo(10360); }, kAnswerNo},
      {"OK", [this] { return t->msg.MsgShowFormResult("Done.", kStyleExclamation, 1); }, kAnswerOk},
  };
  for (const auto& c : cases) {
    // Proves that the action met a real box and that the answer came from cancel().
    bool shown = false;
    whenShown([&shown](FmMessage& box) {
      shown = true;
      box.cancel();
    });
    EXPECT_EQ(c.ask(), c.answer) << c.what;
    EXPECT_TRUE(shown) << c.what;
    EXPECT_FALSE(t->dlg.DlgIsOpen()) << c.what;
  }
}

TEST_F(FmMessageTest, DefaultNoTakesTheFocus) {
  bool noFocused = false;
  whenShown([&](FmMessage& box) {
    box.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
    noFocused = box.button(kBtNo)->hasFocus();
    // Return goes to whichever widget has the focus, so the answer No depends on the default
    // button as well.
    QTest::keyClick(box.focusWidget(), Qt::Key_Return);
  });
  EXPECT_EQ(t->msg.MsgAskYesNoDefNo(10320), kAnswerNo);
  EXPECT_TRUE(noFocused);
  // The default applies to one question: the flag must be down again for the next.
  EXPECT_FALSE(t->msg.MsgDefaultNo());
}

TEST_F(FmMessageTest, LayoutFollowsTheTextAndTheTextIsShownVerbatim) {
  const QString text = "<b>C:\\data\\@3.set</b> & more\rsecond line";
  QString shownText;
  QSize client;
  QSize labelSize;
  int okLeft = -1;
  whenShown([&](FmMessage& box) {
    shownText = box.LbMsg()->text();
    client = box.size();
    labelSize = box.LbMsg()->size();
    okLeft = box.button(kBtOk)->x();
    QTest::mouseClick(box.button(kBtOk), Qt::LeftButton);
  });
  t->msg.MsgShowText(text, 10361);
  // Only the \r changes, into a line feed. The tags, the ampersand and the @3 must appear as
  // typed, not as formatting, a shortcut or an argument.
  EXPECT_EQ(shownText, "<b>C:\\data\\@3.set</b> & more\nsecond line");
  EXPECT_EQ(okLeft, (client.width() - 80) / 2);
  EXPECT_GE(client.width(), 64 + labelSize.width() + 16);
  // The higher of label and 32 high icon, then 32 for the margins above and below it, 25 for the
  // button and 16 beneath.
  EXPECT_EQ(client.height(), std::max(labelSize.height(), 32) + 32 + 25 + 16);
}

TEST_F(FmMessageTest, ASecondMessageWaitsForTheFirst) {
  int mostOpen = 0;
  std::vector<QString> order;
  QTimer watch;
  // Samples the number of visible boxes every millisecond, so that an overlap during either box is
  // noticed.
  QObject::connect(&watch, &QTimer::timeout, [&] {
    int open = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<FmMessage*>(w) && w->isVisible()) ++open;
    mostOpen = std::max(mostOpen, open);
  });
  watch.start(1);
  // While the first box is open, a timer asks for a second one.
  whenShown([&](FmMessage& first) {
    // This call is made inside the first box's loop and must hold its box back. "second closed" is
    // added when the call returns, which makes it the last entry.
    QTimer::singleShot(0, [&] {
      t->msg.MsgShowText("second", 2);
      order.push_back("second closed");
    });
    QTimer::singleShot(30, [&] {
      order.push_back("first closing");
      QTest::mouseClick(first.button(kBtOk), Qt::LeftButton);
      // Queued only after the click has closed the first box, since openBox would otherwise find
      // that one again.
      whenShown([&](FmMessage& second) {
        order.push_back(second.LbMsg()->text());
        QTest::mouseClick(second.button(kBtOk), Qt::LeftButton);
      });
    });
  });
  t->msg.MsgShowText("first", 1);
  // Keeps the event loop running for up to two seconds, in case the second box is still to be
  // answered when the first call returns.
  EXPECT_TRUE(QTest::qWaitFor([&] { return order.size() >= 3; }, 2000));
  EXPECT_EQ(order, (std::vector<QString>{"first closing", "second", "second closed"}));
  EXPECT_EQ(mostOpen, 1);
}

}  // namespace
}  // namespace vdk
