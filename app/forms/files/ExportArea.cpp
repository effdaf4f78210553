#include "forms/files/ExportArea.h"

#include <QClipboard>
#include <QGuiApplication>

#include "modules/files/file.h"
#include "modules/shell/shell.h"

namespace vdk {

ExportArea::ExportArea(Shell& s, Files& files)
    : lib(s.libs), csv(s.swp, s.lang, s.regional, s.msg, lib), touchstone(s.swp, s.msg, lib) {
  Neighbours& nb = s.nb;
  csv.statusText = [&nb](int16_t swId, const QString& separator) {
    return CallOr<QString>(nb.vlCreateStatusStr, QString(), swId, uint8_t{2}, separator);
  };
  csv.setClipboardText = [](const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return false;
    clipboard->setText(text);
    return true;
  };
  csv.clearModified = [&nb](int16_t winId) { CallIf(nb.WinSetModified, false, winId); };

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
    const RegisterExtras* e = items.extras(rgId);
    return e && e->calFlags[0] != 0;
  };
  files.saveTouchstone = [this](const QString& path, int16_t winId, QString& reason) {
    return touchstone.TsWriteFile(path, winId, reason);
  };
  files.saveText = [this, &lang = s.lang](const QString& path, int16_t winId, QString& reason) {
    if (csv.ExportTabText(path, winId, kCsvToFile, &reason)) return true;
    if (reason.isEmpty()) reason = lang.LangGetStr(10447);  // "Error saving CSV file."
    return false;
  };
}

}  // namespace vdk
