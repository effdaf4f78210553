#include "modules/shell/shell.h"

#include <functional>
#include <tuple>

#include "modules/shell/bound.h"
#include "modules/shell/clockSync.h"
#include "modules/shell/regional.h"
#include "modules/shell/toolbar.h"

namespace vdk {

Shell::Shell(const ShellConfig& config, TextSource* texts, Regional* regional, Support* support)
    : ownTexts_(texts ? nullptr : std::make_unique<KxlngTextSource>(libs)),
      ownRegional_(regional ? nullptr : std::make_unique<LocaleRegional>()),
      ownSupport_(support ? nullptr : std::make_unique<KxgenSupport>(libs)),
      prj(*this, config.programType,
          {config.appFolder, config.tempFolder, config.documentsFolder, config.oldSettingsFolders}),
      libs(*this, config.libraryFolder),
      texts(texts ? *texts : *ownTexts_),
      regional(regional ? *regional : *ownRegional_),
      support(support ? *support : *ownSupport_),
      lang(this->texts, config.programType,
           [this] { return CallOr<int16_t>(nb.conFamilyCode, int16_t{0}); }),
      str(lang, this->regional, this->support),
      ini(*this),
      sb(*this),
      pgb(*this),
      dlg(*this),
      msg(*this),
      mnu(*this),
      mp(ini),
      launcher(*this) {
  nb.MenuSetUp = [this] { mnu.MnuInit(); };
  nb.MnuUpdateState = [this] { mnu.MnuUpdateState(); };
  nb.ApplyBarVisibility = [this] {
    mnu.MnuApplyToolbar();
    mnu.MnuApplyStatusBar();
    mnu.MnuSetAutoTileCheck();
  };
  nb.MeasPersonIniRead = [this](const QString& file) { mp.MpReadIni(file); };
  nb.MeasPersonIniWrite = [this](const QString& file) { mp.MpWriteIni(file); };
  nb.CloseSiblingWindow = [this] { launcher.LnchCloseFirst(); };
  // The commands the shell owns; the windows and the later subsystems add theirs.
  CommandTable& cmd = nb.commands;
  cmd.add(Cmd::MnuToggleToolbar, [this](int32_t) { mnu.MnuToggleToolbar(); });
  cmd.add(Cmd::MnuToggleStatusBar, [this](int32_t) { mnu.MnuToggleStatusBar(); });
  cmd.add(Cmd::MnuEscape, [this](int32_t) { mnu.MnuEscape(); });
  cmd.add(Cmd::InstrSyncClock, [this](int32_t) { InstrSyncClock(sb, nb, msg); });
  cmd.add(Cmd::IniLoadDefaults, [this](int32_t) { ini.IniLoadDefaults(); });
  cmd.add(Cmd::WinCmdAutoTile, [this](int32_t) {
    ini.settings().autoTile = !ini.settings().autoTile;
    mnu.MnuSetAutoTileCheck();
    CallIf(nb.WinAutoTile);
  });
  cmd.add(Cmd::EgStartWizardSetEditor, [this](int32_t) {
    CommandBracket command(sb);
    launcher.LnchRunAndWait(kWizardSetEditor, QString(), 10528);
  });
  cmd.add(Cmd::EgStartReportGenerator, [this](int32_t) {
    CommandBracket command(sb);
    launcher.LnchRunAndWait(kReportGenerator, QString(), 10529);
  });
  // Remote control: the items, the colour mode, and what its commands do in the shell.
  nb.DdeSetStatus = [this](int16_t code) { dde.DdeSetStatus(code); };
  nb.DdeSetStatusText = [this](int16_t swIndex) { dde.DdeSetStatusText(swIndex); };
  nb.DdeGetColor = [this] { return dde.DdeColor(); };
  DdeServices& remote = dde.services();
  remote.linkConnected = [this] { return CallOr<int16_t>(nb.scpiGetConnected, int16_t{1}) == 0; };
  remote.autoConnect = [this] { CallIf(nb.AutoConnect); };
  remote.clearRecallFlag = [this] { GnlDdeRecall = false; };
  remote.fetchScreen = [this] { return CallOr<int16_t>(nb.ScDisplayScreen, int16_t{0}); };
  remote.serverMode = [this] { return prj.PrjIsServerMode(); };
  remote.exitQuery = [this] {
    std::ignore = prj.PrjQueryExit(false);  // the program ends whatever it answers
  };
  remote.shutdown = [this] { prj.PrjShutdown(); };
  remote.setBusy = [this](bool busy) { prj.PrjDdeBusy = busy; };

  keys.escapeTarget = [this](bool close) { return dlg.escapeTarget(close); };
  keys.whatsThis = [this] { CallIf(nb.WhatsThisMode); };
  keys.openMenuHelpId = [this]() -> std::optional<int32_t> {
    return nb.OpenMenuHelpId ? nb.OpenMenuHelpId() : std::nullopt;
  };
  keys.showHelp = [this](int32_t id) { CallIf(nb.HlpShowContext, id); };
  nb.MnuKeyDown = [this](int16_t keyCode, int16_t shift) { MnuKeyDown(mnu, keyCode, shift); };
}

Shell::~Shell() = default;

}  // namespace vdk
