/*
 * Connects the program's hooks and menu commands to the sweep model by filling the function
 * members of the shell's Neighbours with lambdas. Most lambdas forward straight to Swp, Windows or
 * a free function; a few adapt types, guard against bad ids or turn an exception into a plain
 * value. Commands go into a table keyed by Cmd, and most pass through a helper that finds the
 * active window first. Nothing is computed while wiring: each lambda looks at the model when it is
 * called, so hooks may refer to others installed further down. Windows also receives a few
 * functions of its own, for what it needs from the description, settings, dialogs and library.
 */
#include "modules/sweep/sweepWiring.h"

#include <functional>
#include <tuple>

#include "modules/codes/translate.h"
#include "modules/codes/unitCodes.h"
#include "modules/shell/shell.h"
#include "modules/sweep/description.h"
#include "modules/sweep/libs.h"
#include "modules/sweep/pictBox.h"
#include "modules/sweep/sweepIni.h"
#include "modules/sweep/swp.h"
#include "modules/sweep/swpDraw.h"
#include "modules/sweep/swpReg.h"
#include "modules/sweep/swpScale.h"
#include "modules/sweep/window.h"
#include "modules/sweep/windowCommands.h"

namespace vdk {

void SwWireModel(Shell& shell, Swp& swp, Windows& win, Description& descr) {
  // The lambdas below capture these references by reference, which reaches the referred objects
  // and not the local names. They therefore stay usable after this function returns, but shell,
  // swp, win and descr must live as long as any hook can be called.
  Neighbours& nb = shell.nb;
  Ini& ini = shell.ini;
  StatusBar& sb = shell.sb;
  Project& prj = shell.prj;
  Libraries& libs = shell.libs;
  Lang& lang = shell.lang;
  DialogStack& dlg = shell.dlg;
  nb.SweepIniRead = [&](const QString& file) { SwIniReadSettings(swp, ini, file); };
  nb.SweepIniWrite = [&](const QString& file) {
    std::ignore = SwIniWriteSettings(swp, ini, file);  // the pass's save reports a failure
  };
  nb.SmithGridInit = [&] { swp.SwInitSmithCircleValues(); };
  nb.SwHasNoSweeps = [&](int16_t winId) { return swp.SwHasNoSweeps(winId); };
  nb.SwGetNrOfSweeps = [&](int16_t winId) { return swp.SwGetNrOfSweeps(winId); };
  nb.SwInitSweep = [&](int16_t winId, int16_t swId, bool keep) {
    // A sweep id outside the table gives a null plot and the call does nothing.
    if (SwpSwPlot* p = swp.plot(swId)) SwInitSweep(swp, *p, winId, swId, keep);
  };
  nb.SwLayoutYScales = [&](PictureBox& box, int16_t fmId) {
    SwLayoutYScaleColumns(box, swp, lang, fmId);
  };
  nb.SwGetMaxYCaptionWidth = [&](PictureBox& box, int16_t fmId) {
    return SwGetYUnitCaptionWidth(box, swp, lang, fmId);
  };
  nb.SwGetAllYscales = [&](int16_t winId) { return SwGetAllYscales(swp, winId); };
  nb.SwRgSetYScales = [&](int16_t rgId) {
    // The services object is built anew for each call from the library and language references.
    SwRgSetYScales(swp, LibYScaleServices(libs, lang), rgId);
  };
  // The window conditions of the menu state, and the view and window commands.
  nb.WinCanUseDeltaMarkers = [&](int16_t id) { return WinCanUseDeltaMarkers(win, swp, id); };
  nb.WinCanUseMarkers = [&](int16_t id) { return WinCanUseMarkers(win, swp, id); };
  nb.WinCanUseDisplayLine = [&](int16_t id) { return WinCanUseDisplayLine(win, swp, id); };
  nb.WinCanShowMeasResults = [&](int16_t id) { return WinCanShowMeasResults(win, swp, id); };
  nb.WinCanSetMarkerToPeak = [&](int16_t id) { return WinCanSetMarkerToPeak(win, swp, id); };
  nb.WinCanZoomIn = [&](int16_t id) { return WinCanZoomIn(win, swp, id); };
  nb.WinCanZoomOut = [&](int16_t id) { return WinCanZoomOut(win, swp, id); };
  nb.WinCanZoomReset = [&](int16_t id) { return WinCanZoomReset(win, swp, id); };
  nb.WinHasExportableSweep = [&](int16_t id) { return WinHasExportableSweep(win, swp, id); };
  nb.WinGetStatusVisible = [&](int16_t id) { return WinGetStatusVisible(swp, id); };
  nb.WinGetResultTableVisible = [&](int16_t id) { return WinGetResultTableVisible(swp, id); };
  nb.WinGetGridVisible = [&](int16_t id) { return WinGetGridVisible(win, swp, id); };
  nb.WinGetDisplayLineVisible = [&](int16_t id) { return WinGetDisplayLineVisible(win, swp, id); };
  // Registers a command that acts on the active window. The window is looked up when the command
  // runs, not when it is registered, and run is skipped if that window does not exist. The
  // command's integer argument is ignored.
  const auto command = [&](Cmd cmd, std::function<void(int16_t)> run) {
    // run is copied because it is a parameter and would be gone once this helper returns; the rest
    // is captured by reference.
    nb.commands.add(cmd, [&, run](int32_t) {
      const CommandBracket bracket(sb);
      const int16_t active = win.WinGetActiveId();
      if (win.WinExists(active)) run(active);
    });
  };
  // The view commands are toggles: each reads the present state and sets its opposite.
  command(Cmd::WinCmdViewGrid,
          [&](int16_t id) { WinSetGridVisible(win, swp, id, !WinGetGridVisible(win, swp, id)); });
  command(Cmd::WinCmdViewResult, [&](int16_t id) {
    WinSetResultTableVisible(win, swp, id, !WinGetResultTableVisible(swp, id));
  });
  command(Cmd::WinCmdViewMeasSetup,
          [&](int16_t id) { WinSetStatusVisible(win, swp, id, !WinGetStatusVisible(swp, id)); });
  command(Cmd::WinCmdViewMeasResults, [&](int16_t id) {
    // Asks through the hook, which is assigned further down and is in place by the time a command
    // runs. An empty hook counts as not visible, so the command would then show the results.
    WinSetMeasResultsVisible(win, swp, id, !CallOr<bool>(nb.WinGetMeasResultsVisible, false, id));
  });
  command(Cmd::WinCmdViewDisplayLine, [&](int16_t id) {
    WinSetDisplayLineVisible(win, swp, id, !WinGetDisplayLineVisible(win, swp, id));
  });
  command(Cmd::WinCmdZoomIn, [&](int16_t id) {
    // Windows of other kinds are left alone, but the busy display is cleared in either case. The
    // other two zoom commands follow the same pattern.
    if (win.WinIsSweepWindow(id)) SwZoom(swp, id, true);
    sb.SbClearBusy();
  });
  command(Cmd::WinCmdZoomOut, [&](int16_t id) {
    if (win.WinIsSweepWindow(id)) SwZoomOut(swp, id);
    sb.SbClearBusy();
  });
  command(Cmd::WinCmdZoomReset, [&](int16_t id) {
    if (win.WinIsSweepWindow(id)) SwZoomReset(swp, id);
    sb.SbClearBusy();
  });
  command(Cmd::WinCmdViewDescription, [&](int16_t id) {
    WinSetDescriptionVisible(win, swp, descr, id, !WinGetDescriptionVisible(win, swp, id));
  });
  command(Cmd::WinCmdViewMarker, [&](int16_t id) { CallIf(nb.WinShowMarkerDialog, id); });
  command(Cmd::WinCmdViewMarkerEditor, [&](int16_t id) { CallIf(nb.WinShowMarkerInput, id); });
  command(Cmd::WinCmdCopyGraphics, [&](int16_t id) { win.WinCopyGraphics(id); });
  command(Cmd::WinCmdDefaultSize, [&](int16_t id) { win.WinSetDefaultSize(id); });
  // Added directly and not through the helper, because closing all windows does not depend on an
  // active one.
  nb.commands.add(Cmd::WinCmdCloseAll, [&](int32_t) {
    const CommandBracket bracket(sb);
    std::ignore = win.WinCloseAll();  // a cancelled question keeps the windows
  });
  nb.commands.add(Cmd::WinCmdClose, [&](int32_t) {
    const CommandBracket bracket(sb);
    // The active window is left for WinCmdCloseActive to find, so no id is passed.
    WinCmdCloseActive(win);
  });
  nb.commands.add(Cmd::SwCmdAllYscales, [&](int32_t) {
    const CommandBracket bracket(sb);
    SwToggleAllYscales(swp, win.WinGetActiveId());
  });

  // The window registry.
  nb.WinInitAll = [&] { win.WinInitTable(); };
  nb.WinCloseAllForExit = [&] { return win.WinCloseAll(); };
  nb.WinExists = [&](int16_t id) { return win.WinExists(id); };
  nb.WinGetKind = [&](int16_t id) { return win.WinGetKind(id); };
  nb.WinGetFmId = [&](int16_t id) { return win.WinGetFmId(id); };
  nb.WinHasNoSweeps = [&](int16_t id) { return win.WinHasNoSweeps(id); };
  nb.WinGetActiveId = [&] { return win.WinGetActiveId(); };
  nb.WinGetInstrumentMode = [&](int16_t id) { return win.WinGetInstrumentMode(id); };
  nb.WinGetMeasFormat = [&](int16_t id) { return win.WinGetMeasFormat(id); };
  // The hook's type is uint8_t, the type in which SwCanCombineWindows compares the measurement
  // modes of two windows.
  nb.WinGetMeasMode = [&](int16_t id) { return static_cast<uint8_t>(win.WinGetMeasMode(id)); };
  nb.WinGetMeasResultsVisible = [&](int16_t id) {
    // This needs the project as well as the window and the model, which is why the toggle command
    // above goes through the hook.
    return WinGetMeasResultsVisible(win, swp, prj, id);
  };
  nb.WinGetDescriptionVisible = [&](int16_t id) { return WinGetDescriptionVisible(win, swp, id); };
  // keep stays a reference all the way through, so a change made by the allocation reaches
  // SwGetWinId. Taking it by value here would lose that change.
  nb.WinAllocateId = [&](int16_t kind, int16_t source, int32_t sweeps, bool& keep, int16_t target) {
    return win.WinAllocateId(kind, source, sweeps, keep, target);
  };
  // The parameter order differs from that of WinAllocateId: here kind comes second, after the
  // window id.
  nb.WinInitRecord = [&](int16_t id, int16_t kind, int16_t source, bool keep,
                         const std::array<int32_t, 8>& placement) {
    win.WinInitRecord(id, kind, source, keep, placement);
  };
  nb.WinSetModified = [&](bool modified, int16_t id) { win.WinSetModified(modified, id); };
  nb.WinRelease = [&](int16_t id) { win.WinRelease(id); };
  nb.WinGetColor = [&](int16_t id, int16_t index) { return win.WinGetColor(id, index); };
  nb.WinGetBackColor = [&](int16_t id) { return win.WinGetBackColor(id); };
  nb.WinGetTextColor = [&](int16_t id) { return win.WinGetTextColor(id); };
  nb.WinBuildPrintList = [&](int16_t kind, int16_t previews) {
    // The hook carries previews as a number and Windows wants a bool. SwBuildCopyTargetList passes
    // 0 and so gets false.
    return win.WinBuildPrintList(kind, previews != 0);
  };
  nb.WinIsSizing = [&](int16_t id) { return win.WinIsSizing(id); };
  nb.WinSetSizing = [&](bool sizing, int16_t id) { win.WinSetSizing(sizing, id); };
  // Display and placement of the windows.
  win.descrSetFont = [&](int16_t id) { descr.DescrSetFont(id, 0); };
  win.descrHeight = [&](int16_t id) { return int32_t{descr.DescrGetHeight(id)}; };
  // The settings are read at each call, so a changed autoTile takes effect without wiring again.
  win.autoTileOn = [&] { return ini.settings().autoTile; };
  win.dialogActive = [&] { return dlg.DlgIsActiveWindow(); };
  win.windowFromPoint = [&](const QPoint& p) -> uintptr_t {
    try {
      // A BindError from the library call becomes 0 here, so the exception does not travel out
      // through the hook into window code.
      return libs.kxgen().api().GenWindowFromPoint(p.x(), p.y());
    } catch (const platform::BindError&) {
      return 0;
    }
  };
  // SwGetWinId calls a hook of this name when preparing a window throws; the procedure name and
  // error number are passed on unchanged.
  nb.WinFailureClose = [&](int16_t id, const QString& procedure, int16_t error) {
    win.WinFailureClose(id, procedure, error);
  };
  nb.WinGetForm = [&](int16_t id) { return win.WinGetForm(id); };
  nb.WinRefreshLayout = [&](int16_t id) { win.WinRefreshLayout(id); };
  nb.WinApplyBackColor = [&](int16_t id) { win.WinApplyBackColor(id); };
  nb.WinTipTimerTick = [&] { win.WinTipTimerTick(); };
  nb.WinAutoTile = [&] { win.WinAutoTile(); };
  // Despite the plural in the hook's name, one call handles one window.
  nb.WinEnableCloseBoxes = [&](int16_t id, bool enable) { win.WinEnableCloseBox(id, enable); };
  nb.WinSetFocus = [&](int16_t id) { win.WinSetFocus(id); };
  nb.WinAnyMinimized = [&] { return win.WinAnyMinimized(); };
  nb.WinAnyNotMinimized = [&] { return win.WinAnyNotMinimized(); };
  nb.WinIsNotMaximized = [&](int16_t id) { return win.WinIsNotMaximized(id); };
  nb.WinHasDefaultSize = [&](int16_t id) { return win.WinIsDefaultSize(id); };
  nb.SuUnitToString = [&](int16_t unit) {
    // The range is tested before the cast, since narrowing alone would turn 300 into 44 and -1
    // into 255, which are different unit codes. Numbers outside 0 to 255 give the text of
    // kUnitUnknown.
    return unit >= 0 && unit <= 255 ? SuUnitToString(lang, static_cast<uint8_t>(unit))
                                    : SuUnitToString(lang, kUnitUnknown);
  };
}

}  // namespace vdk
