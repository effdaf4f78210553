// The sweeps of a sweep window as CSV or tab-separated text: a block of settings lines with the
// sweeps side by side (four fields each: label, value, unit and an empty field), an empty line,
// a header line and the sample table. The same text goes to a file (File > Save As ".csv" with
// the regional list separator, ".txt" with a TAB), the clipboard (Copy Data) or the in-memory
// text of a dragged sweep. The readers of the CSV import rely on this layout.
//
// The text is built whole before anything is delivered: a file gets all of it or nothing (the
// caller's temporary file is then dropped), the clipboard and the in-memory text get what was
// built up to a failure.
#pragma once

#include <medax/records.h>

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vdk {

class Lang;
class Messages;
class Regional;
class Swp;
namespace strings {
class Strings;
}

// Destinations of an export.
inline constexpr int16_t kCsvToClipboard = 0;
inline constexpr int16_t kCsvToFile = 1;
inline constexpr int16_t kCsvToText = 2;

// What the export calls of the sweep drawing and dataset libraries.
class CsvSweepLibrary {
 public:
  virtual ~CsvSweepLibrary() = default;
  // The number of y series of a kind (0 the first trace, 1 the second) the register holds.
  virtual int16_t NofYseries(const SwpSwRg& rg, int16_t kind) = 0;
  // False for the invalid-value marks.
  virtual bool YvalueIsValid(double value) = 0;
  // A stored y value as VSWR (26), rho (35), mrho (36) or cable loss (25).
  virtual double ConvertDb(double dB, uint8_t toUnit) = 0;
  // A stored level from one unit into another.
  virtual double ConvertYvalueToUnit(double value, int16_t fromUnit, int16_t baseUnit,
                                     double reference, int16_t impedance, int16_t toUnit) = 0;
  // The first `count` elements of a sample block as bytes; nothing when the block is missing or
  // shorter.
  virtual std::optional<std::vector<uint8_t>> ReadBlock(GenElems block, int32_t count,
                                                        int16_t elementSize) = 0;
  // The import's way back: a shown VSWR (26), rho (35), mrho (36) or cable loss (25) as the
  // stored value, and a new sample block holding `bytes` (0 when none can be had; the register
  // that takes it frees it).
  virtual double ConvertToYvalue(double shown, uint8_t /*fromUnit*/) { return shown; }
  virtual GenElems NewBlock(const std::vector<uint8_t>& bytes, int16_t elementSize) {
    (void)bytes;
    (void)elementSize;
    return 0;
  }
  virtual void FreeBlock(GenElems& block) { block = 0; }
};

// The rows of a sample table never exceed these.
inline constexpr int32_t kCsvMaxTraceRows = 1201;
inline constexpr int32_t kCsvEchoRows = 8192;

class CsvExport {
 public:
  CsvExport(Swp& swp, const Lang& lang, const Regional& regional, Messages& msg,
            CsvSweepLibrary& lib);

  // A sweep's settings text in CSV form (label, separator, value, separator, unit per line,
  // each ending in CR LF); the program's status-text service.
  std::function<QString(int16_t swId, const QString& separator)> statusText;
  // Puts plain text on the clipboard; false when it could not.
  std::function<bool(const QString& text)> setClipboardText;
  // Clears the window's modified flag after a successful save.
  std::function<void(int16_t winId)> clearModified;
  // The number formatter of the cdma2000 channel table (as its view shows it); without one that
  // table is not written.
  const strings::Strings* str = nullptr;

  // The text of the last export to the in-memory destination (a dragged sweep).
  QString CsvExportText;

  // File > Save As ".csv": the regional list separator's first character. On failure `reason`
  // holds text 10447.
  bool SaveCsvFile(const QString& fileName, int16_t winId, QString& reason);
  // The TAB-separated form: ".txt" (destination 1), the clipboard (0), the in-memory text (2).
  bool ExportTabText(const QString& fileName, int16_t winId, int16_t destination,
                     QString* reason = nullptr);
  bool ExportCsv(const QString& fileName, int16_t winId, const QString& separator,
                 int16_t destination, QString* reason = nullptr);

  // The export's text; `complete` false when it stopped at a failure (the text then holds what
  // was built so far). Messages are shown unless `quiet`.
  QString CsvBuildText(int16_t winId, const QString& separator, bool quiet, bool& complete);

  // The marker lines of a harmonic-distortion or AM-modulation-depth sweep, appended to its
  // settings text.
  void CsvAddMarkerLines(QString& text, int16_t swId, const QString& separator) const;

  // Column headers.
  QString CsvGetSamplesHeaderX(int16_t rgId) const;
  QString CsvGetSamplesHeaderY(int16_t rgId) const;

 private:
  using Rows = std::vector<QString>;
  QString Header(int32_t labelId, const QString& unit) const;
  QString UnitText(int16_t unit) const;
  QString Number(double v) const;
  // The window's sample-table writers: the header line and the rows, each ending in CR LF,
  // appended to `out`; false on failure (nothing appended then, but for the channel table's
  // header when its results are not valid).
  bool WriteTrace(const std::vector<int16_t>& sweeps, const QString& sep, bool quiet, QString& out);
  bool WriteChannelAnalysis(const std::vector<int16_t>& sweeps, const QString& sep, bool quiet,
                            QString& out);
  bool WriteEcho(const std::vector<int16_t>& sweeps, const QString& sep, QString& out);
  bool WriteConstellation(const std::vector<int16_t>& sweeps, const QString& sep, QString& out);
  bool WriteCodeDomainPower(const std::vector<int16_t>& sweeps, const QString& sep, QString& out);
  bool WriteChannelTable(const std::vector<int16_t>& sweeps, const QString& sep, QString& out);
  // The samples of a series as doubles; nothing when the block cannot be read.
  std::optional<std::vector<double>> Samples(const SwpYserie& series);

  Swp& swp_;
  const Lang& lang_;
  const Regional& regional_;
  Messages& msg_;
  CsvSweepLibrary& lib_;
};

}  // namespace vdk
