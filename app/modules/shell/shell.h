// The program's shell: its modules and the ports to the outside (texts, regional values, the
// helper library, the main window, the message box), wired together once. The program makes one;
// tests make their own with stand-ins.
#pragma once

#include <QString>

#include "modules/items/value.h"
#include "modules/present/libs.h"
#include "modules/present/present.h"
#include "modules/shell/description.h"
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
#include "modules/sweep/libs.h"
#include "modules/sweep/swp.h"
#include "modules/sweep/window.h"

namespace vdk {

class MainWindowPort;
class MessagePresenter;
class Regional;
class StatusView;
class Support;
class TextSource;

struct ShellConfig {
  int16_t programType = kProgramType;
  QString appFolder;      // settings and temporary files
  QString libraryFolder;  // where the shared libraries are loaded from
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
  // The sweep-window model and the description areas of the windows.
  KxgenSampleBlocks sampleBlocks;
  Swp swp;
  Windows win;
  Description descr;
  // The setting and result items of the registers.
  Items items;
  // The presentation of sweep windows: item lists, panes, header and footer, markers.
  KxswpPresentLibrary presentLib;
  Present present;
  // True while a remote-control recall of a dataset or sweep runs: dialogs show modeless.
  bool GnlDdeRecall = false;
};

}  // namespace vdk
