#include "modules/shell/shell.h"

#include <functional>
#include <tuple>

#include "modules/items/itemDispatch.h"
#include "modules/items/statusText.h"
#include "modules/items/translate.h"
#include "modules/shell/bound.h"
#include "modules/shell/instrument.h"
#include "modules/shell/regional.h"
#include "modules/shell/toolbar.h"
#include "modules/sweep/pictBox.h"
#include "modules/sweep/sweepIni.h"
#include "modules/sweep/swpDraw.h"
#include "modules/sweep/swpReg.h"
#include "modules/sweep/swpScale.h"
#include "modules/sweep/windowCommands.h"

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
      win(swp, lang, msg, this->regional, sb, prj),
      descr(nb, swp),
      items(swp, lang, str, this->regional, LibrarySeams(libs)),
      presentLib(libs),
      present(swp, lang, str, this->regional, presentLib) {
  present.Wire(nb);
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
  nb.SwInitSweep = [this](int16_t winId, int16_t swId, bool keep) {
    if (SwpSwPlot* p = swp.plot(swId)) SwInitSweep(swp, *p, winId, swId, keep);
  };
  nb.SwLayoutYScales = [this](PictureBox& box, int16_t fmId) {
    SwLayoutYScaleColumns(box, swp, lang, fmId);
  };
  nb.SwGetMaxYCaptionWidth = [this](PictureBox& box, int16_t fmId) {
    return SwGetYUnitCaptionWidth(box, swp, lang, fmId);
  };
  nb.SwGetAllYscales = [this](int16_t winId) { return SwGetAllYscales(swp, winId); };
  nb.SwRgSetYScales = [this](int16_t rgId) {
    SwRgSetYScales(swp, LibYScaleServices(libs, lang), rgId);
  };
  // The window conditions of the menu state, and the view and window commands.
  nb.WinCanUseDeltaMarkers = [this](int16_t id) { return WinCanUseDeltaMarkers(win, swp, id); };
  nb.WinCanUseMarkers = [this](int16_t id) { return WinCanUseMarkers(win, swp, id); };
  nb.WinCanUseDisplayLine = [this](int16_t id) { return WinCanUseDisplayLine(win, swp, id); };
  nb.WinCanShowMeasResults = [this](int16_t id) { return WinCanShowMeasResults(win, swp, id); };
  nb.WinCanSetMarkerToPeak = [this](int16_t id) { return WinCanSetMarkerToPeak(win, swp, id); };
  nb.WinCanZoomIn = [this](int16_t id) { return WinCanZoomIn(win, swp, id); };
  nb.WinCanZoomOut = [this](int16_t id) { return WinCanZoomOut(win, swp, id); };
  nb.WinCanZoomReset = [this](int16_t id) { return WinCanZoomReset(win, swp, id); };
  nb.WinHasExportableSweep = [this](int16_t id) { return WinHasExportableSweep(win, swp, id); };
  nb.WinGetStatusVisible = [this](int16_t id) { return WinGetStatusVisible(swp, id); };
  nb.WinGetResultTableVisible = [this](int16_t id) { return WinGetResultTableVisible(swp, id); };
  nb.WinGetGridVisible = [this](int16_t id) { return WinGetGridVisible(win, swp, id); };
  nb.WinGetDisplayLineVisible = [this](int16_t id) {
    return WinGetDisplayLineVisible(win, swp, id);
  };
  const auto command = [this](Cmd cmd, std::function<void(int16_t)> run) {
    nb.commands.add(cmd, [this, run](int32_t) {
      const CommandBracket bracket(sb);
      const int16_t active = win.WinGetActiveId();
      if (win.WinExists(active)) run(active);
    });
  };
  command(Cmd::WinCmdViewGrid, [this](int16_t id) {
    WinSetGridVisible(win, swp, id, !WinGetGridVisible(win, swp, id));
  });
  command(Cmd::WinCmdViewResult, [this](int16_t id) {
    WinSetResultTableVisible(win, swp, id, !WinGetResultTableVisible(swp, id));
  });
  command(Cmd::WinCmdViewMeasSetup,
          [this](int16_t id) { WinSetStatusVisible(win, swp, id, !WinGetStatusVisible(swp, id)); });
  command(Cmd::WinCmdViewMeasResults, [this](int16_t id) {
    WinSetMeasResultsVisible(win, swp, id, !CallOr<bool>(nb.WinGetMeasResultsVisible, false, id));
  });
  command(Cmd::WinCmdViewDisplayLine, [this](int16_t id) {
    WinSetDisplayLineVisible(win, swp, id, !WinGetDisplayLineVisible(win, swp, id));
  });
  command(Cmd::WinCmdZoomIn, [this](int16_t id) {
    if (win.WinIsSweepWindow(id)) SwZoom(swp, id, true);
    sb.SbClearBusy();
  });
  command(Cmd::WinCmdZoomOut, [this](int16_t id) {
    if (win.WinIsSweepWindow(id)) SwZoomOut(swp, id);
    sb.SbClearBusy();
  });
  command(Cmd::WinCmdZoomReset, [this](int16_t id) {
    if (win.WinIsSweepWindow(id)) SwZoomReset(swp, id);
    sb.SbClearBusy();
  });
  command(Cmd::WinCmdViewDescription, [this](int16_t id) {
    WinSetDescriptionVisible(win, swp, descr, id, !WinGetDescriptionVisible(win, swp, id));
  });
  command(Cmd::WinCmdViewMarker, [this](int16_t id) { CallIf(nb.WinShowMarkerDialog, id); });
  command(Cmd::WinCmdViewMarkerEditor, [this](int16_t id) { CallIf(nb.WinShowMarkerInput, id); });
  command(Cmd::WinCmdCopyGraphics, [this](int16_t id) { win.WinCopyGraphics(id); });
  command(Cmd::WinCmdDefaultSize, [this](int16_t id) { win.WinSetDefaultSize(id); });
  nb.commands.add(Cmd::WinCmdCloseAll, [this](int32_t) {
    const CommandBracket bracket(sb);
    std::ignore = win.WinCloseAll();  // a cancelled question keeps the windows
  });
  nb.commands.add(Cmd::WinCmdClose, [this](int32_t) {
    const CommandBracket bracket(sb);
    WinCmdCloseActive(win);
  });
  nb.commands.add(Cmd::SwCmdAllYscales, [this](int32_t) {
    const CommandBracket bracket(sb);
    SwToggleAllYscales(swp, win.WinGetActiveId());
  });

  // The window registry.
  nb.WinInitAll = [this] { win.WinInitTable(); };
  nb.WinCloseAllForExit = [this] { return win.WinCloseAll(); };
  nb.WinExists = [this](int16_t id) { return win.WinExists(id); };
  nb.WinGetKind = [this](int16_t id) { return win.WinGetKind(id); };
  nb.WinGetFmId = [this](int16_t id) { return win.WinGetFmId(id); };
  nb.WinHasNoSweeps = [this](int16_t id) { return win.WinHasNoSweeps(id); };
  nb.WinGetActiveId = [this] { return win.WinGetActiveId(); };
  nb.WinGetInstrumentMode = [this](int16_t id) { return win.WinGetInstrumentMode(id); };
  nb.WinGetMeasFormat = [this](int16_t id) { return win.WinGetMeasFormat(id); };
  nb.WinGetMeasMode = [this](int16_t id) { return static_cast<uint8_t>(win.WinGetMeasMode(id)); };
  nb.WinGetMeasResultsVisible = [this](int16_t id) {
    return WinGetMeasResultsVisible(win, swp, prj, id);
  };
  nb.WinGetDescriptionVisible = [this](int16_t id) {
    return WinGetDescriptionVisible(win, swp, id);
  };
  nb.WinAllocateId = [this](int16_t kind, int16_t source, int32_t sweeps, bool& keep,
                            int16_t target) {
    return win.WinAllocateId(kind, source, sweeps, keep, target);
  };
  nb.WinInitRecord = [this](int16_t id, int16_t kind, int16_t source, bool keep,
                            const std::array<int32_t, 8>& placement) {
    win.WinInitRecord(id, kind, source, keep, placement);
  };
  nb.WinSetModified = [this](bool modified, int16_t id) { win.WinSetModified(modified, id); };
  nb.WinRelease = [this](int16_t id) { win.WinRelease(id); };
  nb.WinGetColor = [this](int16_t id, int16_t index) { return win.WinGetColor(id, index); };
  nb.WinGetBackColor = [this](int16_t id) { return win.WinGetBackColor(id); };
  nb.WinGetTextColor = [this](int16_t id) { return win.WinGetTextColor(id); };
  nb.WinBuildPrintList = [this](int16_t kind, int16_t previews) {
    return win.WinBuildPrintList(kind, previews != 0);
  };
  nb.WinIsSizing = [this](int16_t id) { return win.WinIsSizing(id); };
  nb.WinSetSizing = [this](bool sizing, int16_t id) { win.WinSetSizing(sizing, id); };
  // Display and placement of the windows.
  win.descrSetFont = [this](int16_t id) { descr.DescrSetFont(id, 0); };
  win.descrHeight = [this](int16_t id) { return int32_t{descr.DescrGetHeight(id)}; };
  win.autoTileOn = [this] { return ini.settings().autoTile; };
  win.dialogActive = [this] { return dlg.DlgIsActiveWindow(); };
  win.windowFromPoint = [this](const QPoint& p) -> uintptr_t {
    try {
      return libs.kxgen().api().GenWindowFromPoint(p.x(), p.y());
    } catch (const platform::BindError&) {
      return 0;
    }
  };
  nb.WinRedraw = [this](int16_t id, bool full) { win.WinRedraw(id, full); };
  nb.WinFailureClose = [this](int16_t id, const QString& procedure, int16_t error) {
    win.WinFailureClose(id, procedure, error);
  };
  nb.WinGetForm = [this](int16_t id) { return win.WinGetForm(id); };
  nb.WinRefreshLayout = [this](int16_t id) { win.WinRefreshLayout(id); };
  nb.WinApplyBackColor = [this](int16_t id) { win.WinApplyBackColor(id); };
  nb.WinTipTimerTick = [this] { win.WinTipTimerTick(); };
  nb.WinAutoTile = [this] { win.WinAutoTile(); };
  nb.WinEnableCloseBoxes = [this](int16_t id, bool enable) { win.WinEnableCloseBox(id, enable); };
  nb.WinSetFocus = [this](int16_t id) { win.WinSetFocus(id); };
  nb.WinAnyMinimized = [this] { return win.WinAnyMinimized(); };
  nb.WinAnyNotMinimized = [this] { return win.WinAnyNotMinimized(); };
  nb.WinIsNotMaximized = [this](int16_t id) { return win.WinIsNotMaximized(id); };
  nb.WinHasDefaultSize = [this](int16_t id) { return win.WinIsDefaultSize(id); };
  nb.SuUnitToString = [this](int16_t unit) {
    return unit >= 0 && unit <= 255 ? SuUnitToString(lang, static_cast<uint8_t>(unit))
                                    : SuUnitToString(lang, kUnitUnknown);
  };
  nb.SwGetCenterFreq = [this](int16_t rgId) { return SwGetCenterFreq(items, rgId); };
  nb.ItemsClearExtras = [this](int16_t rgId) { items.ClearExtras(rgId); };
  nb.vlGetAmModDepth = [this](int16_t rgId, QString& value, QString& unit, bool autoPrefix) {
    vlGetAmModDepth(items, rgId, value, unit, autoPrefix);
  };
  // The item table is built at start: an id claimed by two rows stops the program here.
  std::ignore = vlItemTable();
  nb.vlGetItem = [this](int16_t rgId, int32_t itemId, QString& label, QString& value, QString& unit,
                        bool autoPrefix, uint8_t outputMode) {
    vlGetItem(items, rgId, itemId, label, value, unit, autoPrefix, outputMode);
  };
  nb.vlGetItemInputs = [this](int16_t rgId, InputKey& key) { vlGetItemInputs(items, rgId, key); };
  nb.vlCreateStatusStr = [this](int16_t swId, uint8_t outputMode, const QString& separator) {
    return vlCreateStatusStr(items, swId, outputMode, separator);
  };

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
  // Remote control: the items, the colour mode, and what its commands do in the shell.
  nb.DdeSetStatus = [this](int16_t code) { dde.DdeSetStatus(code); };
  nb.DdeSetStatusText = [this](int16_t swIndex) { dde.DdeSetStatusText(swIndex); };
  nb.DdeGetColor = [this] { return dde.DdeColor(); };
  DdeServices& remote = dde.services();
  remote.linkConnected = [this] { return CallOr<int16_t>(nb.scpiGetConnected, int16_t{1}) == 0; };
  remote.autoConnect = [this] { CallIf(nb.AutoConnect); };
  remote.clearRecallFlag = [this] { GnlDdeRecall = false; };
  remote.fetchScreen = [this] { return CallOr<int16_t>(nb.ScDisplayScreen, int16_t{0}); };
  remote.copyWindowPicture = [this](int16_t id) { win.WinCopyGraphics(id); };
  remote.closeWindow = [this](int16_t id) {
    win.WinSetModified(false, id);
    win.WinClose(id);
  };
  remote.serverMode = [this] { return prj.PrjIsServerMode(); };
  remote.exitQuery = [this] {
    std::ignore = prj.PrjQueryExit(false);  // the program ends whatever it answers
  };
  remote.shutdown = [this] { prj.PrjShutdown(); };
  remote.colorChanged = [this](bool color) { swp.SwColorMode = color; };
  remote.setBusy = [this](bool busy) { prj.PrjDdeBusy = busy; };
  remote.statusText = [this](int16_t swId, const QString& separator) {
    return vlCreateStatusStr(items, swId, 1, separator);
  };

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
