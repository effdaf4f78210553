/*
 * Connects the CSV export, the Touchstone export and the sweep import to the rest of the program.
 * The constructor gives each module the callbacks it needs to reach windows, sweeps, items and
 * libraries, then publishes the finished operations through Files, the Neighbours table and the
 * command list. A save or an import therefore enters through Files, runs in one of the member
 * modules and comes back through these callbacks. The lambdas hold this object or references into
 * the workspace, so both must stay alive for as long as the callbacks can be called.
 */
#include "forms/files/ExportArea.h"

#include <QClipboard>
#include <QGuiApplication>

#include "forms/shell/Workspace.h"
#include "modules/files/file.h"
#include "modules/present/sweepSettings.h"
#include "modules/shell/clip.h"
#include "modules/shell/lib.h"
#include "modules/sweep/swpDraw.h"
#include "modules/sweep/window.h"

namespace vdk {

// The three modules are constructed with lib, and members are built in the order the header
// declares them, so lib has to stay declared first.
ExportArea::ExportArea(Workspace& s, Files& files)
    : lib(s.libs),
      csv(s.swp, s.lang, s.regional, s.msg, lib),
      touchstone(s.swp, s.msg, lib),
      sweepImport(s.swp, s.items, s.lang, s.msg, lib) {
  Neighbours& nb = s.nb;
  csv.statusText = [&nb](int16_t swId, const QString& separator) {
    return CallOr<QString>(nb.vlCreateStatusStr, QString(), swId, uint8_t{2}, separator);
  };
  csv.setClipboardText = [](const QString& text) { return clip::ClipPutText(text); };
  csv.clearModified = [&nb](int16_t winId) { CallIf(nb.WinSetModified, false, winId); };
  csv.str = &s.str;

  // A null text is ignored, because the module takes a reference and could not be given one.
  nb.CsvAddMarkerLines = [this](QString* text, int16_t swId, const QString& separator) {
    if (text) csv.CsvAddMarkerLines(*text, swId, separator);
  };
  nb.ExportTabText = [this](const QString& file, int16_t winId, int16_t destination) -> int16_t {
    return csv.ExportTabText(file, winId, destination) ? 1 : 0;
  };
  files.saveCsv = [this](const QString& path, int16_t winId, QString& reason) {
    return csv.SaveCsvFile(path, winId, reason);
  };
  touchstone.isCalibrated = [&items = s.items](int16_t rgId) {
    return RgCalibrationFlags(items, rgId)[0] != 0;
  };
  files.saveTouchstone = [this](const QString& path, int16_t winId, QString& reason) {
    return touchstone.TsWriteFile(path, winId, reason);
  };
  WireImport(s, files);
  // Edit > Copy Data: the active window's text export on the clipboard.
  nb.commands.add(Cmd::ClipCopyActive, [&s](int32_t) { clip::ClipCopyActive(s); });
  // The export's own reason is kept when it gives one; the general text only fills an empty
  // reason, so a failed save does not end without an explanation.
  files.saveText = [this, &lang = s.lang](const QString& path, int16_t winId, QString& reason) {
    if (csv.ExportTabText(path, winId, kCsvToFile, &reason)) return true;
    if (reason.isEmpty()) reason = lang.LangGetStr(10447);  // "Error saving CSV file."
    return false;
  };
}

void ExportArea::WireImport(Workspace& s, Files& files) {
  Neighbours& nb = s.nb;
  sweepImport.checkLibrary = [&libs = s.libs] { return libs.LibCheckLoad(kLibKxswp); };
  sweepImport.openEditor = [&nb](int16_t type, const QString& file) {
    CallIf(nb.OpenModelEditor, type, file);
  };
  // An imported echo pattern's trace comes from the dataset library.
  sweepImport.updateEchoPattern = [&libs = s.libs, &swp = s.swp](int16_t rgId) {
    if (Register* r = swp.reg(rgId)) MedaxSweepSettingsLibrary(libs).UpdateEchoPattern(*r);
  };
  // An id that is not valid is turned into 0, so the import has a single value to test for no
  // window.
  sweepImport.newWindow = [&swp = s.swp] {
    bool keep = false;
    const int16_t id =
        swp.SwGetWinId(kCsvWindowSource, Windows::WinGetDefaultPlacement(swp::kKindSweep), keep,
                       int16_t{0}, int32_t{0});
    return WinIsValidId(id) ? id : int16_t{0};
  };
  sweepImport.closeWindow = [&win = s.win](int16_t winId) {
    if (win.WinExists(winId)) win.WinClose(winId);
  };
  // Showing comes before the existence check because the window may be gone once it has been
  // drawn; state and activation are then skipped and false is returned. The modified flag is
  // cleared last, so that the steps before it cannot leave a newly imported window marked as
  // changed.
  sweepImport.showWindow = [&win = s.win](int16_t winId, const QString& title) {
    win.WinSetTitle(title, winId);
    win.WinShowAndDraw(winId);
    if (!win.WinExists(winId)) return false;
    win.WinSetWindowState(win::kStateNormal, winId, false);
    win.WinActivate(winId);
    win.WinSetModified(false, winId);
    return true;
  };
  sweepImport.setYScales = [&nb](int16_t rgId) { CallIf(nb.SwRgSetYScales, rgId); };
  sweepImport.initPlotScales = [&swp = s.swp](int16_t winId) { SwInitPlotScales(swp, winId); };
  sweepImport.initWindowTexts = [&nb](int16_t fmId, int16_t rgId, int16_t swId) {
    CallIf(nb.InitWindowTexts, fmId, rgId, swId);
  };
  files.importCsv = [this](const QString& path, bool tableEditor) {
    return sweepImport.ImportCsvFile(path, tableEditor);
  };
  files.importText = [this](const QString& path) { return sweepImport.ImportTxtFile(path); };
}

}  // namespace vdk
