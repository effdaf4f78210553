/*
 * Drives the dialog stack through fake forms that call back into it just as real ones do: showing
 * a form loads it, which puts it on the stack, and closing it takes it off again. DlgShow returns
 * only when a modal form is gone, so what a test checks during the show has to run inside the
 * form's whileShown script, and nested dialogs are scripts that call DlgShow again. The last test
 * repeats the nesting with real Qt dialogs, where zero timers take the place of the scripts.
 */
#include "modules/shell/dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <stdexcept>

#include "fakes.h"
#include "forms/shell/StackedDialog.h"
#include "modules/shell/keyhook.h"

namespace vdk {
namespace {

// A dialog without a window: while "shown" it runs its script, then it is closed by its
// title-bar button unless the script closed it.
class FakeForm : public DialogForm {
 public:
  explicit FakeForm(Shell& shell) : shell_(shell) {}
  void showModal() override {
    // Thrown before load(), so the form never reaches the stack.
    if (throws) throw std::runtime_error("cannot show");
    load();
    if (whileShown) whileShown(*this);
    if (loaded) requestUnload();
  }
  void showModeless() override {
    load();
    modeless = true;
  }
  // Clears loaded before telling the stack, so each load is matched by one DlgFormUnload. A
  // further request returns true without reaching the stack, and a refusal changes nothing.
  bool requestUnload() override {
    if (refuse) return false;
    if (loaded) {
      loaded = false;
      shell_.dlg.DlgFormUnload(*this);
    }
    return true;
  }
  bool isActiveWindow() const override { return active; }
  void setPointer(int p) override { pointer = p; }
  void centerOnScreen() override { centred = true; }
  void trimSystemMenu(bool removeClose) override { closeRemoved = removeClose; }
  void load() {
    loaded = true;
    shell_.dlg.DlgFormLoad(*this, false);
  }

  std::function<void(FakeForm&)> whileShown;
  bool loaded = false;
  bool refuse = false;
  bool active = false;
  bool modeless = false;
  bool throws = false;
  bool centred = false;
  // Starts true, so that finding it false proves trimSystemMenu(false) was called.
  bool closeRemoved = true;
  int pointer = -1;

 private:
  Shell& shell_;
};

class DialogStackTest : public ::testing::Test {
 protected:
  test::TestShell t;
  DialogStack& dlg = t->dlg;
};

TEST_F(DialogStackTest, EachCallerGetsItsOwnDialogsResult) {
  FakeForm a(*t), b(*t), plain(*t);
  int16_t fromB = 0;
  a.whileShown = [&](FakeForm& self) {
    EXPECT_TRUE(self.centred);
    EXPECT_FALSE(self.closeRemoved);
    // Runs b to its end inside a's script. b closes with 5 and a later with 0, so a result shared
    // by both dialogs would give one caller the wrong number.
    fromB = dlg.DlgShow(b);
    EXPECT_EQ(dlg.count(), 1);
    dlg.DlgClose(self, 0);
  };
  b.whileShown = [&](FakeForm& self) {
    EXPECT_EQ(dlg.top(), &b);
    dlg.DlgClose(self, 5);
  };
  EXPECT_EQ(dlg.DlgShow(a), 0);
  EXPECT_EQ(fromB, 5);
  EXPECT_FALSE(dlg.DlgIsOpen());
  // Closed by its title-bar button: the default result.
  EXPECT_EQ(dlg.DlgShow(plain), 1);
}

TEST_F(DialogStackTest, EscapeClosesTheActiveStackedDialog) {
  FakeForm a(*t), b(*t);
  int16_t fromB = 0;
  a.whileShown = [&](FakeForm& self) {
    EXPECT_FALSE(dlg.escapeTarget(true));  // the main window is active: nothing
    EXPECT_TRUE(self.loaded);
    fromB = dlg.DlgShow(b);
    EXPECT_TRUE(self.loaded);
    dlg.DlgClose(self, 0);
  };
  b.whileShown = [&](FakeForm& self) {
    // A fake has no window to activate, so the flag makes b the active dialog that Escape closes;
    // a stays inactive below it.
    self.active = true;
    dlg.DlgCloseOnEscape();
    EXPECT_FALSE(self.loaded);
  };
  EXPECT_EQ(dlg.DlgShow(a), 0);
  EXPECT_EQ(fromB, 1);
}

TEST_F(DialogStackTest, DialogsLeaveTheStackByIdentity) {
  std::vector<std::unique_ptr<FakeForm>> forms;
  for (int i = 0; i < 6; ++i) {
    forms.push_back(std::make_unique<FakeForm>(*t));
    // Loads without DlgShow: DlgFormLoad alone puts the form on the stack.
    forms.back()->load();
  }
  EXPECT_EQ(dlg.count(), 6);  // more than four fit
  // Taking out index 1 leaves 0, 2, 3, 4 and 5, so the top is still form 5.
  forms[1]->requestUnload();  // not the top one
  EXPECT_EQ(dlg.count(), 5);
  EXPECT_FALSE(dlg.contains(forms[1].get()));
  EXPECT_EQ(dlg.top(), forms[5].get());
  forms[5]->requestUnload();
  EXPECT_EQ(dlg.top(), forms[4].get());
  for (auto& f : forms) f->requestUnload();
  EXPECT_EQ(dlg.count(), 0);
  // Called directly, because requestUnload no longer reaches the stack for a form that is not
  // loaded.
  dlg.DlgFormUnload(*forms[0]);  // an unload with an empty stack keeps it empty
  EXPECT_EQ(dlg.count(), 0);
}

TEST_F(DialogStackTest, RefusedCloseLeavesTheDialogOpen) {
  FakeForm a(*t);
  a.whileShown = [&](FakeForm& self) {
    self.refuse = true;
    // The value 4 is kept although the form refuses to go.
    dlg.DlgClose(self, 4);
    EXPECT_EQ(dlg.count(), 1);
    self.refuse = false;
    self.requestUnload();  // later closed without DlgClose: the last value given stands
  };
  EXPECT_EQ(dlg.DlgShow(a), 4);
}

TEST_F(DialogStackTest, StatusBarAndPointerAroundAModalDialog) {
  t->sb.SbShowBusyText("Copying");
  FakeForm a(*t);
  a.whileShown = [&](FakeForm& self) {
    EXPECT_FALSE(t->sb.SbGetBusy());
    EXPECT_EQ(t.status.panelText(kPanelText), " ");
    EXPECT_TRUE(t->dlg.DlgIsOpen());
    EXPECT_FALSE(t->prj.PrjIsReady());
    // A busy text set and cleared inside the dialog must not disturb the outer one, which has to
    // come back as " Copying" afterwards.
    t->sb.SbShowBusyText("inside");
    EXPECT_EQ(self.pointer, kPointerBusy);  // the pointer goes to the top dialog
    t->sb.SbClearBusy();
  };
  dlg.DlgShow(a);
  EXPECT_TRUE(t->sb.SbGetBusy());
  EXPECT_EQ(t.status.panelText(kPanelText), " Copying");
  EXPECT_EQ(t.main.pointer, kPointerBusy);
}

TEST_F(DialogStackTest, MinimisedMainWindowHidesWhileADialogShows) {
  t.main.state = kStateMinimized;
  t.main.visible = true;
  FakeForm a(*t);
  a.whileShown = [&](FakeForm&) { EXPECT_FALSE(t.main.visible); };
  dlg.DlgShow(a);
  EXPECT_TRUE(t.main.visible);
  EXPECT_EQ(t.main.state, kStateMinimized);
  // Not minimised: never hidden.
  t.main.state = kStateNormal;
  // Forgets the hide and show of the first dialog, so that the list records the second one alone.
  t.main.visibility.clear();
  // The old script expects a hidden main window and would fail here.
  a.whileShown = nullptr;
  dlg.DlgShow(a);
  EXPECT_TRUE(t.main.visibility.empty());
}

TEST_F(DialogStackTest, RemoteRecallShowsModeless) {
  t->GnlDdeRecall = true;
  FakeForm a(*t);
  a.whileShown = [](FakeForm&) { FAIL() << "not modal"; };
  // The modeless show returns at once with 1 while the form stays loaded, so the test has to
  // unload it itself.
  EXPECT_EQ(dlg.DlgShow(a), 1);
  EXPECT_TRUE(a.modeless);
  EXPECT_TRUE(dlg.DlgIsOpen());
  a.requestUnload();
}

TEST_F(DialogStackTest, AFormThatCannotBeShownReports) {
  FakeForm a(*t);
  a.throws = true;
  EXPECT_EQ(dlg.DlgShow(a), kDlgShowFailed);
  ASSERT_EQ(t.presenter->shown.size(), 1u);
  EXPECT_EQ(t.presenter->shown[0].textId, 10372);
}

// The same with real dialogs, keys and event loops.
TEST_F(DialogStackTest, RealDialogsNestAndEscapeClosesOnlyTheTopOne) {
  KeyHookFilter filter(t->keys);
  qApp->installEventFilter(&filter);
  StackedDialog a(*t), b(*t);
  a.setWindowTitle("A");
  b.setWindowTitle("B");
  int16_t fromB = -1;
  bool aOpenAfterRepeat = false;
  // The outer timer fires in A's event loop. It queues the inner one before DlgShow(b) blocks, so
  // the Escape is pressed from within B's loop.
  QTimer::singleShot(0, [&] {
    QTimer::singleShot(0, [&] {
      EXPECT_TRUE(QTest::qWaitForWindowActive(&b));
      QTest::keyPress(&b, Qt::Key_Escape);
    });
    fromB = dlg.DlgShow(b);
    // The same key held down: its repeats reach A, which must stay open.
    a.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&a));
    // The last argument marks the event as an auto-repeat.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(a.focusWidget() ? a.focusWidget() : &a, &repeat);
    QTest::keyRelease(&a, Qt::Key_Escape);
    // Read before DlgClose, which takes A off the stack.
    aOpenAfterRepeat = a.isVisible() && dlg.contains(&a);
    dlg.DlgClose(a, 0);
  });
  EXPECT_EQ(dlg.DlgShow(a), 0);
  EXPECT_EQ(fromB, 1);
  EXPECT_TRUE(aOpenAfterRepeat);
  EXPECT_FALSE(dlg.DlgIsOpen());
  qApp->removeEventFilter(&filter);
}

}  // namespace
}  // namespace vdk
