// The description area of a window and its options dialog.
#include "modules/sweep/description.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <cmath>

#include "fakes.h"
#include "forms/shell/FmDescription.h"
#include "forms/shell/tests/workspace_fakes.h"

namespace vdk {
namespace {

QString Lines(int n, const QString& sep) {
  QStringList l;
  for (int i = 1; i <= n; ++i) l << QStringLiteral("line %1").arg(i);
  return l.join(sep);
}

TEST(Description, LimitLines) {
  // Twelve lines: the first ten without the tenth line's CR LF.
  EXPECT_EQ(DescrLimitLines(Lines(12, "\r\n"), 90), Lines(10, "\r\n"));
  EXPECT_EQ(DescrLimitLines(Lines(10, "\r\n"), 90), Lines(10, "\r\n"));
  // Without line breaks: ten lines of 90 characters.
  EXPECT_EQ(DescrLimitLines(QString(1000, 'a'), 90), QString(900, 'a'));
  EXPECT_EQ(DescrLimitLines(QString(900, 'a'), 90), QString(900, 'a'));
  EXPECT_EQ(DescrLimitLines(QString(), 90), QString());
  // The character limit counts from the start of the text, not from the last break: a break at
  // 5 makes the next limit 2 n.
  const QString mixed = QString(5, 'a') + "\r\n" + QString(200, 'b');
  EXPECT_EQ(DescrLimitLines(mixed, 10).size(), 100);
}

TEST(Description, Placement) {
  const DescrPlacement p = DescrComputePlacement(false, 800, 600, 700, 3, 14.4);
  EXPECT_EQ(p.boxLeft, 50);
  EXPECT_EQ(p.boxWidth, 700);
  EXPECT_EQ(p.boxHeight, 43);
  EXPECT_EQ(p.boxTop, 600 - 43);
  EXPECT_EQ(p.lineY, 600 - 44);
  EXPECT_EQ(p.lineRight, 800);
  // An empty description still takes one line; a wider text than the form stays centred.
  EXPECT_EQ(DescrComputePlacement(false, 800, 600, 700, 0, 14).boxHeight, 14);
  EXPECT_EQ(DescrComputePlacement(false, 800, 600, 803, 1, 14).boxLeft, -2);
  // Maximized: out of sight below the form.
  const DescrPlacement m = DescrComputePlacement(true, 800, 600, 700, 3, 14);
  EXPECT_EQ(m.boxTop, 600);
  EXPECT_EQ(m.lineY, 600);
}

// A sweep window (id 1) with a form holding a graph and the description area.
struct DescribedWindow {
  DescribedWindow() {
    t.texts.texts[10426] = "You must specify a number between %s and %s.";
    SwpWin& rec = *t->swp.win(1);
    rec.windowKind = 1;
    rec.windowWord = 90;
    host.resize(1200, 900);
    form.resize(800, 500);
    graph = new QWidget(&form);
    graph->setObjectName("PbGraph");
    graph->setGeometry(0, 0, 800, 500);
    DescrAddArea(&form);
    WindowPort& nb = t->nb;  // what the description area and its dialog ask
    nb.WinGetActiveId = [] { return int16_t{1}; };
    nb.WinGetForm = [this](int16_t id) { return id == 1 ? &form : nullptr; };
    nb.WinGetDescriptionVisible = [this](int16_t) { return visible; };
    nb.WinSetModified = [this](bool m, int16_t id) { t->swp.win(id)->modified = m; };
    nb.WinRefreshLayout = [this](int16_t) { ++refreshed; };
  }
  QPlainTextEdit* box() { return DescrTextBox(&form); }
  int32_t blanks() {
    return static_cast<int32_t>(std::ceil(
        QFontMetricsF(form.font()).horizontalAdvance(QString(t->swp.win(1)->windowWord, ' '))));
  }

  test::TestWorkspace t;
  QWidget host;
  QWidget& form = *new QWidget(&host);
  QWidget* graph = nullptr;
  bool visible = true;
  int refreshed = 0;
};

TEST(Description, ShownUnderTheGraph) {
  DescribedWindow w;
  w.host.show();
  DescrSetRecordText(w.t->swp, 1, "First line\nsecond line   ");
  w.t->descr.DescrLoadText(1);
  ASSERT_TRUE(w.box()->isVisible());
  EXPECT_EQ(w.box()->toPlainText(), "First line\nsecond line");
  EXPECT_EQ(std::string(w.t->swp.win(1)->description), "First line\r\nsecond line");
  EXPECT_TRUE(w.t->swp.win(1)->modified);
  EXPECT_TRUE(w.box()->font().fixedPitch() || QFontInfo(w.box()->font()).fixedPitch());

  // The largest font whose 90 blanks fit the form's width, the area centred below the graph,
  // which keeps its height.
  EXPECT_LE(w.blanks(), 800);
  EXPECT_EQ(w.box()->x(), (800 - w.blanks()) / 2);
  EXPECT_EQ(w.box()->width(), w.blanks());
  const int16_t lineHeight = w.t->descr.DescrGetTextHeight(1);
  EXPECT_EQ(w.t->descr.DescrGetLineCount(1), 2);
  EXPECT_EQ(w.t->descr.DescrGetHeight(1), 2 * lineHeight + 1);
  EXPECT_EQ(w.form.height(), 500 + 2 * lineHeight + 1);
  EXPECT_EQ(w.box()->y() + w.box()->height(), w.form.height());
  EXPECT_EQ(DescrLine(&w.form)->y(), w.box()->y() - 1);

  // Long lines wrap at the area's width.
  w.box()->setPlainText(QString(100, 'x') + " " + QString(50, 'y'));
  EXPECT_EQ(w.t->descr.DescrGetLineCount(1), 2);
  w.t->descr.DescrArrange(1);
  const QStringList lines = DescrGetLines(w.box());
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0], QString(90, 'x'));
  EXPECT_EQ(lines[1], QString(10, 'x') + " " + QString(50, 'y'));
  EXPECT_EQ(DescrGetLines(nullptr), QStringList{QString()});

  // Hidden again: the form gives the area back.
  w.visible = false;
  w.t->descr.DescrUpdate(1);
  EXPECT_FALSE(w.box()->isVisible());
  EXPECT_EQ(w.form.height(), 500);
}

TEST(Description, ScreenWindowsTakeABoldFont) {
  DescribedWindow w;
  w.t->swp.win(1)->windowKind = 2;
  w.t->swp.win(1)->windowWord = 70;
  w.host.show();
  w.t->descr.DescrUpdate(1);
  EXPECT_TRUE(w.box()->font().bold());
  EXPECT_LE(w.blanks(), 800);
}

// Runs `act` on the shown dialog; a dialog `act` leaves open fails the test and is cancelled, so
// that its modal loop ends.
void WhenShown(FmDescription& dialog, std::function<void()> act) {
  QTimer::singleShot(0, &dialog, [&dialog, act] {
    if (!dialog.isVisible()) return;
    act();
    if (dialog.isVisible()) {
      ADD_FAILURE() << "the dialog stayed open";
      dialog.reject();
    }
  });
}

TEST(Description, OptionsDialogRefusesNumbersOutsideTheRange) {
  struct Case {
    int16_t kind;
    QString entry;
    bool accepted;
    int low, high;
  } cases[] = {
      {1, "59", false, 60, 110},    {1, "111", false, 60, 110}, {1, "60", true, 0, 0},
      {1, "110", true, 0, 0},       {2, "39", false, 40, 100},  {2, "101", false, 40, 100},
      {2, "40", true, 0, 0},        {2, "100", true, 0, 0},     {1, "", false, 60, 110},
      {1, "99999", false, 60, 110},
  };
  for (const Case& c : cases) {
    DescribedWindow w;
    w.t->swp.win(1)->windowKind = c.kind;
    FmDescription dialog(*w.t);
    bool open = false;
    WhenShown(dialog, [&] {
      dialog.Tb()->setText(c.entry);
      dialog.BtClose()->click();
      open = dialog.isVisible();
      if (open) dialog.BtCancel()->click();
    });
    w.t->dlg.DlgShow(dialog);
    EXPECT_EQ(open, !c.accepted) << c.entry.toStdString();
    if (c.accepted) {
      EXPECT_EQ(w.t->swp.win(1)->windowWord, c.entry.toInt());
    } else {
      ASSERT_FALSE(w.t.presenter->shown.empty());
      EXPECT_EQ(w.t.presenter->shown.back().textId, 10426);
      EXPECT_EQ(
          w.t.presenter->shown.back().text,
          QStringLiteral("You must specify a number between %1 and %2.").arg(c.low).arg(c.high));
    }
  }
}

TEST(Description, ApplyThenCancelRestoresEverything) {
  DescribedWindow w;
  w.host.show();
  const QString text = QString(80, 'a') + "\n" + QString(20, 'b');
  DescrSetRecordText(w.t->swp, 1, text);
  w.t->descr.DescrLoadText(1);
  {
    FmDescription dialog(*w.t);
    WhenShown(dialog, [&] {
      EXPECT_TRUE(w.t->descr.DescrEditing);
      EXPECT_EQ(dialog.Tb()->text(), "90");
      EXPECT_EQ(dialog.LbDefault()->text().right(2), "90");
      dialog.Tb()->setText("60");
      dialog.BtApply()->click();
      EXPECT_TRUE(dialog.isVisible());
      EXPECT_EQ(w.t->swp.win(1)->windowWord, 60);
      EXPECT_EQ(dialog.UpDownValue(), 60);
      // Both lines fit ten lines of 60: nothing is cut.
      EXPECT_EQ(w.box()->toPlainText(), text);
      dialog.BtDefault()->click();
      EXPECT_EQ(dialog.Tb()->text(), "90");
      dialog.BtCancel()->click();
    });
    EXPECT_EQ(w.t->dlg.DlgShow(dialog), 1);
  }
  EXPECT_FALSE(w.t->descr.DescrEditing);
  EXPECT_EQ(w.t->swp.win(1)->windowWord, 90);
  EXPECT_EQ(w.box()->toPlainText(), text);
  EXPECT_EQ(DescrRecordText(w.t->swp, 1), text);
  EXPECT_GE(w.refreshed, 2);

  // Closed with a narrower width: a long text is cut to ten lines of it.
  const QString longText = QString(700, 'c');
  DescrSetRecordText(w.t->swp, 1, longText);
  w.t->descr.DescrLoadText(1);
  {
    FmDescription dialog(*w.t);
    WhenShown(dialog, [&] {
      dialog.Tb()->setText("60");
      dialog.BtClose()->click();
    });
    EXPECT_EQ(w.t->dlg.DlgShow(dialog), 0);
  }
  EXPECT_EQ(w.t->swp.win(1)->windowWord, 60);
  EXPECT_EQ(DescrRecordText(w.t->swp, 1), QString(600, 'c'));
  EXPECT_EQ(w.box()->toPlainText(), QString(600, 'c'));
}

TEST(Description, UpDownStepsWithinTheRange) {
  DescribedWindow w;
  w.t->swp.win(1)->windowWord = 110;
  FmDescription dialog(*w.t);
  WhenShown(dialog, [&] {
    auto buttons = dialog.UpDown()->findChildren<QToolButton*>();
    ASSERT_EQ(buttons.size(), 2);
    buttons[0]->click();  // up, already at the top
    EXPECT_EQ(dialog.Tb()->text(), "110");
    buttons[1]->click();
    EXPECT_EQ(dialog.Tb()->text(), "109");
    dialog.BtCancel()->click();
  });
  w.t->dlg.DlgShow(dialog);
}

}  // namespace
}  // namespace vdk
