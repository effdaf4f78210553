// The program's shell: the services every area takes (texts, regional values, strings, settings,
// messages, status bar, dialogs, the shared libraries, menu state, remote control) and the ports
// to the outside (the main window, the message box), wired together once. The areas above it are
// composed over it (see forms/shell/Workspace.h); tests make their own with stand-ins.
#pragma once

#include <QString>

#include "modules/shell/dde.h"
#include "modules/shell/dialog.h"
#include "modules/shell/general.h"
#include "modules/shell/ini.h"
#include "modules/shell/lang.h"
#include "modules/shell/launcher.h"
#include "modules/shell/lib.h"
#include "modules/shell/measPerson.h"
#include "modules/shell/menu.h"
#include "modules/shell/message.h"
#include "modules/shell/progressBar.h"
#include "modules/shell/project.h"
#include "modules/shell/services.h"
#include "modules/shell/statusBar.h"
#include "modules/shell/strings.h"

namespace vdk {

class MainWindowPort;
class MessagePresenter;
class Regional;
class StatusView;
class Support;
class TextSource;

struct ShellConfig {
  int16_t programType = kProgramType;
  QString appFolder;               // the settings file; the other folders default to it
  QString tempFolder;              // temporary files
  QString documentsFolder;         // the base of the default PC folders
  QStringList oldSettingsFolders;  // where older versions kept the settings file
  QString libraryFolder;           // where the shared libraries are loaded from
};

class Shell {
 public:
  // Null ports are served by the shared libraries (texts, helpers) and the system locale.
  Shell(const ShellConfig& config, TextSource* texts = nullptr, Regional* regional = nullptr,
        Support* support = nullptr);
  ~Shell();
  Shell(const Shell&) = delete;
  Shell& operator=(const Shell&) = delete;

 private:
  std::unique_ptr<TextSource> ownTexts_;
  std::unique_ptr<Regional> ownRegional_;
  std::unique_ptr<Support> ownSupport_;

 public:
  Neighbours nb;
  MainWindowPort* mainWindow = nullptr;
  StatusView* statusView = nullptr;
  MenuView* menuView = nullptr;
  MessagePresenter* presenter = nullptr;

  Project prj;
  Libraries libs;
  TextSource& texts;
  Regional& regional;
  Support& support;
  Lang lang;
  strings::Strings str;
  Ini ini;
  StatusBar sb;
  Progress pgb;
  DialogStack dlg;
  Messages msg;
  Menu mnu;
  MeasPerson mp;
  Launcher launcher;
  general::KeyboardHook keys;
  // True while a remote-control recall of a dataset or sweep runs: dialogs show modeless.
  bool GnlDdeRecall = false;
  // Remote control: its items, flags and commands.
  Dde dde;
};

}  // namespace vdk
