// Stand-ins for what the shell reaches outside: the string table, regional values, the helper
// library, the main window and its status bar, and a scripted message box.
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "modules/shell/message.h"
#include "modules/shell/ports.h"
#include "modules/shell/regional.h"
#include "modules/shell/shell.h"
#include "modules/shell/support.h"
#include "modules/shell/textsource.h"
#include "qt_support.h"

namespace vdk::test {

class FakeTexts : public TextSource {
 public:
  FakeTexts();  // holds the texts the shell's tests quote
  QString getText(int32_t id) const override;
  int getCtrlSize(int32_t id, int32_t out[4]) const override;
  std::map<int32_t, QString> texts;
};

// The program's shipped English text table (the language library's source), read directly.
class TableTexts : public TextSource {
 public:
  TableTexts();
  QString getText(int32_t id) const override;
  int getCtrlSize(int32_t, int32_t[4]) const override { return 0; }
  std::map<int32_t, QString> texts;
};

class FakeRegional : public Regional {
 public:
  QString decimal = ".";
  QString list = ",";
  QString time = ":";
  int order = 0;
  QString decimalSep() const override { return decimal; }
  QString listSep() const override { return list; }
  QString timeSep() const override { return time; }
  int dateOrder() const override { return order; }
  QString defaultPrinter() const override { return "Printer"; }
  bool isMetric() const override { return true; }
  QString formatShortDate(const QDate& d) const override { return d.toString("yyyy-MM-dd"); }
  QString formatLongTime(const QTime& t) const override { return t.toString("HH:mm:ss"); }
};

// The helper library's arithmetic as its documentation states it.
class FakeSupport : public Support {
 public:
  double GenMultiple(double value, double step) const override;
  double GenStrToDate(const std::string& date, const std::string& time) const override;
  mutable std::vector<std::pair<std::string, std::string>> dates;
};

class FakeMainWindow : public MainWindowPort {
 public:
  int state = kStateNormal;
  QSize screen{1280 * kTwipsPerPixel, 1024 * kTwipsPerPixel};
  QSize size{800 * kTwipsPerPixel, 600 * kTwipsPerPixel};
  QPoint pos;
  QRect restored;
  bool visible = false;
  bool active = true;
  int pointer = kPointerDefault;
  bool hook = false;
  std::vector<bool> visibility;  // every change

  int windowState() const override { return state; }
  void setWindowState(int s) override { state = s; }
  QSize screenSizeTwips() const override { return screen; }
  QSize sizeTwips() const override { return size; }
  void setSizeTwips(int w, int h) override { size = {w, h}; }
  void setPosTwips(int l, int t) override { pos = {l, t}; }
  QRect restoredRectTwips() const override {
    return restored.isValid() ? restored : QRect(pos, size);
  }
  bool isVisible() const override { return visible; }
  void setVisible(bool v) override {
    visible = v;
    visibility.push_back(v);
  }
  bool isActive() const override { return active; }
  void setPointer(int p) override { pointer = p; }
  void installKeyboardHook(bool install) override { hook = install; }
};

class FakeStatusView : public StatusView {
 public:
  std::map<int, QString> panels;
  std::vector<int> drawn;  // percentages drawn
  int writes = 0;
  bool timer = false;
  int interval = 0;
  bool cleared = false;
  QString panelText(int p) const override {
    const auto it = panels.find(p);
    return it == panels.end() ? QString() : it->second;
  }
  void setPanelText(int p, const QString& t) override {
    panels[p] = t;
    ++writes;
  }
  void drawProgress(int percent) override { drawn.push_back(percent); }
  void clearProgress() override { cleared = true; }
  void setProgressTimer(bool enabled, int ms) override {
    timer = enabled;
    interval = ms;
  }
  void processEvents() override {}
};

// Answers each box with the next scripted button (the default button when the script is empty)
// and records what was shown.
class ScriptedPresenter : public MessagePresenter {
 public:
  explicit ScriptedPresenter(Shell& shell) : shell_(shell) {}
  struct Shown {
    int16_t style;
    QString text;
    int32_t textId;
  };
  std::vector<Shown> shown;
  std::vector<std::pair<QString, QString>> systemBoxes;
  std::vector<int32_t> shownIds() const {
    std::vector<int32_t> out;
    for (const auto& s : shown) out.push_back(s.textId);
    return out;
  }
  std::vector<QString> shownTexts() const {
    std::vector<QString> out;
    for (const auto& s : shown) out.push_back(s.text);
    return out;
  }
  std::deque<MsgButton> script;
  void present() override;
  void systemBox(const QString& title, const QString& text, bool) override {
    systemBoxes.emplace_back(title, text);
  }

 private:
  Shell& shell_;
};

// A dialog that only sits on the stack.
class IdleForm : public DialogForm {
 public:
  void showModal() override {}
  void showModeless() override {}
  bool requestUnload() override { return true; }
  bool isActiveWindow() const override { return false; }
  void setPointer(int) override {}
  void centerOnScreen() override {}
  void trimSystemMenu(bool) override {}
};

// A fresh folder with links to the built libraries, for the start-up's library check; the
// libraries named in `missing` are left out.
class LibraryFolder {
 public:
  explicit LibraryFolder(const QStringList& missing = {});
  QString path() const { return FolderOf(dir_); }

 private:
  TempDir dir_{"vdkview-libs"};
};

// A shell with every port replaced; the program folder is a fresh temporary folder. With
// `texts` the shell takes its texts from there instead of the built-in few.
// A shell (or an area's composition over it, `S`) with stand-ins for its ports, in a folder of
// its own.
template <class S>
struct BasicTestShell {
  explicit BasicTestShell(int16_t programType = kProgramType, QString libraryFolder = {},
                          TextSource* tableTexts = nullptr) {
    ShellConfig config;
    config.programType = programType;
    config.appFolder = folder;
    config.libraryFolder = libraryFolder.isEmpty() ? folder : libraryFolder;
    shell = std::make_unique<S>(config, tableTexts ? tableTexts : &texts, &regional, &support);
    shell->mainWindow = &main;
    shell->statusView = &status;
    presenter = std::make_unique<ScriptedPresenter>(*shell);
    shell->presenter = presenter.get();
  }
  ~BasicTestShell() {
    shell.reset();  // before the folder goes
  }
  TempDir dir{"vdkview-test"};
  QString folder = FolderOf(dir);
  FakeTexts texts;
  FakeRegional regional;
  FakeSupport support;
  std::unique_ptr<S> shell;
  FakeMainWindow main;
  FakeStatusView status;
  std::unique_ptr<ScriptedPresenter> presenter;
  S& operator*() { return *shell; }
  S* operator->() { return shell.get(); }
};
using TestShell = BasicTestShell<Shell>;

}  // namespace vdk::test
