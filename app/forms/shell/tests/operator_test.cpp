// The operator (measurement responsible person): the list of five names, its keys in the
// settings file and the dialog.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "fakes.h"
#include "forms/shell/FmMeasPerson.h"
#include "modules/shell/measPerson.h"

namespace vdk {
namespace {

// Fills the list from the front and leaves the remaining entries empty. Pass no more names than
// the list has places.
MeasPersonList L(std::initializer_list<const char*> names) {
  MeasPersonList l;
  size_t i = 0;
  for (const char* n : names) l[i++] = n;
  return l;
}

// The new name goes to the front and the entries before its old place move down by one. With C at
// index 2, A and B move while D and E stay. An unknown name moves all entries, and the last one
// drops out.
TEST(Operator, MakingANameCurrent) {
  struct Case {
    MeasPersonList before;
    QString name;
    MeasPersonList after;
  } cases[] = {
      {L({"A", "B", "C", "D", "E"}), "C", L({"C", "A", "B", "D", "E"})},
      {L({"A", "B", "C", "D", "E"}), "F", L({"F", "A", "B", "C", "D"})},  // E dropped
      {L({"A"}), "B", L({"B", "A", "", "", ""})},
      {L({"A", "B", "C", "D", "E"}), "A", L({"A", "B", "C", "D", "E"})},
      {L({"A", "B", "C", "D", "E"}), "", L({"A", "B", "C", "D", "E"})},   // empty: no change
      {L({"A", "B", "C", "D", "E"}), "a", L({"a", "A", "B", "C", "D"})},  // case counts
      {L({"", "A", "", "B", ""}), "C", L({"C", "", "A", "", "B"})},  // empty entries take turns
  };
  for (const Case& c : cases)
    EXPECT_EQ(MpWithPerson(c.before, c.name), c.after) << c.name.toStdString();
}

TEST(Operator, ListLivesInTheSettingsFile) {
  test::TestShell t;
  t->mp.MpSetPerson("Smith");
  t->mp.MpSetPerson(QString::fromUtf8("Müller"));
  ASSERT_TRUE(t->ini.IniWriteAll());
  const QString file = t->ini.IniGetFileName();
  EXPECT_EQ(t->ini.IniReadText(file, "MeasPerson", "MeasPerson0", "?"),
            QString::fromUtf8("Müller"));
  EXPECT_EQ(t->ini.IniReadText(file, "MeasPerson", "MeasPerson1", "?"), "Smith");
  // The default "?" does not come back, so unused places are written to the file too, as empty
  // texts.
  EXPECT_EQ(t->ini.IniReadText(file, "MeasPerson", "MeasPerson4", "?"), "");

  MeasPerson fresh(t->ini);
  // A second object reading the same file shows that the list survives a restart.
  fresh.MpReadIni(file);
  EXPECT_EQ(fresh.list(), t->mp.list());
  MeasPerson none(t->ini);
  none.MpReadIni(t.folder + "missing.ini");
  EXPECT_EQ(none.MpGetPerson(), "");
}

// Runs `act` on the dialog once it is shown.
void WhenShown(FmMeasPerson& dialog, std::function<void()> act) {
  // Call it before DlgShow, whose event loop fires the timer. The dialog is the timer's context,
  // so nothing runs once it is destroyed.
  QTimer::singleShot(0, &dialog, [&dialog, act] {
    if (!dialog.isVisible()) return;
    act();
  });
}

TEST(Operator, DialogChoosesOrTypesTheName) {
  test::TestShell t;
  // Set in reverse, because each name goes in front of the earlier ones.
  for (const char* n : {"C", "B", "A"}) t->mp.MpSetPerson(n);  // A, B, C

  {
    FmMeasPerson dialog(*t);
    WhenShown(dialog, [&] {
      // Empty places of the list are not offered, so three entries and not five.
      EXPECT_EQ(dialog.CbName()->count(), 3);
      EXPECT_EQ(dialog.CbName()->currentText(), "A");
      // A pasted 40-character name keeps its first 32 characters.
      dialog.CbName()->lineEdit()->setText(QString(40, 'x'));
      EXPECT_EQ(dialog.CbName()->currentText(), QString(32, 'x'));
      // Replaces the long name, so that B is what the dialog takes over.
      dialog.CbName()->setEditText("B");
      dialog.BtClose()->click();
    });
    EXPECT_EQ(t->dlg.DlgShow(dialog), 0);
  }
  EXPECT_EQ(t->mp.list(), L({"B", "A", "C", "", ""}));
  EXPECT_FALSE(t->dlg.DlgIsOpen());

  {
    FmMeasPerson dialog(*t);
    WhenShown(dialog, [&] {
      dialog.CbName()->setEditText("Z");
      dialog.BtCancel()->click();
    });
    // Cancel gives 1, and Z must not show up in the list checked below.
    EXPECT_EQ(t->dlg.DlgShow(dialog), 1);
  }
  {
    FmMeasPerson dialog(*t);
    WhenShown(dialog, [&] {
      // An empty name is accepted with result 0 but leaves the list as it was.
      dialog.CbName()->setEditText("");
      dialog.BtClose()->click();
    });
    EXPECT_EQ(t->dlg.DlgShow(dialog), 0);
  }
  EXPECT_EQ(t->mp.list(), L({"B", "A", "C", "", ""}));

  // A name the measurement files cannot hold is refused, and the dialog stays open.
  {
    FmMeasPerson dialog(*t);
    WhenShown(dialog, [&] {
      dialog.CbName()->setEditText(QString::fromUtf8("Zhou 周"));
      dialog.BtClose()->click();
      EXPECT_TRUE(dialog.isVisible());
      // The refused name keeps the dialog open, so it has to be cancelled or DlgShow would not
      // return.
      dialog.BtCancel()->click();
    });
    t->dlg.DlgShow(dialog);
  }
  EXPECT_EQ(t->mp.MpGetPerson(), "B");
  ASSERT_FALSE(t.presenter->shown.empty());
  // The message names the character that was refused.
  EXPECT_TRUE(t.presenter->shown.back().text.contains(QString::fromUtf8("周")));
}

}  // namespace
}  // namespace vdk
