// The active sweep of a sweep window as a one-port Touchstone file (".S1P"): a calibrated
// network-analyzer reflection over frequency, shown as a Smith chart, written as frequency,
// magnitude in dB and phase in degrees per sample. Numbers always take a decimal point.
//
// Every condition (the kind of sweep, the partner register with the other half of the pair, the
// impedance, equal sample counts) is checked before anything is made; the text is built whole
// and written into the caller's temporary file.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

namespace vdk {

class CsvSweepLibrary;
class Messages;
class Swp;

class Touchstone {
 public:
  Touchstone(const Swp& swp, Messages& msg, CsvSweepLibrary& lib);

  // True when the register's measurement is calibrated.
  std::function<bool(int16_t rgId)> isCalibrated;

  // The export conditions with their messages (10653 to 10656); false when one fails.
  bool TsCanExport(int16_t winId);
  // The whole file's lines; nothing when a condition fails (its message shown) or the
  // measurement has no Touchstone form.
  std::optional<QStringList> TsBuildLines(int16_t winId);
  // Writes the file at `path`; false (with the reason, empty when a message was shown) when it
  // could not.
  bool TsWriteFile(const QString& path, int16_t winId, QString& reason);

 private:
  const Swp& swp_;
  Messages& msg_;
  CsvSweepLibrary& lib_;
  QString lastReason_;  // of a failure that showed no message
};

}  // namespace vdk
