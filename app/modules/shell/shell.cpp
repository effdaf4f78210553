#include "modules/shell/shell.h"

#include <tuple>

#include "modules/shell/bound.h"
#include "modules/shell/instrument.h"
#include "modules/shell/regional.h"
#include "modules/sweep/sweepIni.h"

namespace vdk {

Shell::Shell(const ShellConfig& config, TextSource* texts, Regional* regional, Support* support)
    : ownTexts_(texts ? nullptr : std::make_unique<KxlngTextSource>(libs)),
      ownRegional_(regional ? nullptr : std::make_unique<LocaleRegional>()),
      ownSupport_(support ? nullptr : std::make_unique<KxgenSupport>(libs)),
      prj(*this, config.programType, config.appFolder),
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
      launcher(*this),
      sampleBlocks(libs),
      swp(nb, sampleBlocks),
      descr(nb, swp) {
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
  nb.SweepIniRead = [this](const QString& file) { SwIniReadSettings(swp, ini, file); };
  nb.SweepIniWrite = [this](const QString& file) {
    std::ignore = SwIniWriteSettings(swp, ini, file);  // the pass's save reports a failure
  };
  nb.SmithGridInit = [this] { swp.SwInitSmithCircleValues(); };
  nb.SwHasNoSweeps = [this](int16_t winId) { return swp.SwHasNoSweeps(winId); };
  nb.SwGetNrOfSweeps = [this](int16_t winId) { return swp.SwGetNrOfSweeps(winId); };

  // The commands the shell owns; the windows and the later subsystems add theirs.
  CommandTable& cmd = nb.commands;
  cmd.add(Cmd::MnuToggleToolbar, [this](int32_t) { mnu.MnuToggleToolbar(); });
  cmd.add(Cmd::MnuToggleStatusBar, [this](int32_t) { mnu.MnuToggleStatusBar(); });
  cmd.add(Cmd::MnuEscape, [this](int32_t) { mnu.MnuEscape(); });
  cmd.add(Cmd::InstrSyncClock, [this](int32_t) { instrument::InstrSyncClock(*this); });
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
  keys.escapeTarget = [this](bool close) { return dlg.escapeTarget(close); };
  keys.whatsThis = [this] { CallIf(nb.WhatsThisMode); };
  keys.openMenuHelpId = [this]() -> std::optional<int32_t> {
    return nb.OpenMenuHelpId ? nb.OpenMenuHelpId() : std::nullopt;
  };
  keys.showHelp = [this](int32_t id) { CallIf(nb.HlpShowContext, id); };
}

Shell::~Shell() = default;

}  // namespace vdk
