// The standard CSV file of the standards and profile editors: one "label,value" line per
// setting in an order fixed per standard type, after a three-line header (name, description,
// type); an emission mask instead has eight row lines with one value per segment. Written with
// "," and numbers in point form; read with "," or ";" and either decimal separator.
//
// The editor hands its settings as a `StdCsvForm` value; the import reads into a copy and gives
// it back only when the whole file was read, so a failed import leaves the form as it was.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "modules/editors/editorGeneral.h"

namespace vdk {

class Lang;
class Messages;
class Regional;
class TableCsv;

// Standard types (the codes of EgStandardTypes).
inline constexpr uint8_t kStdCsvChannelPower = 0, kStdCsvOccupiedBw = 1, kStdCsvTdmaPower = 2,
                         kStdCsvDvbTh = 4, kStdCsvSem = 5, kStdCsvIsdbT = 6, kStdCsvDvbT2 = 7;
// The model type of the profile editor.
inline constexpr int16_t kStdCsvProfileEditor = 11;

// One emission-mask segment; a limit that is not set is empty.
struct StdSemSegment {
  std::optional<double> rangeStart, rangeStop, rbw;
  uint8_t limitCheckMode = 0;
  std::optional<double> limitStartAbs, limitStopAbs, limitStartRel, limitStopRel;
  bool valid() const { return rangeStart && rangeStop && rbw; }
  bool operator==(const StdSemSegment&) const = default;
};

// What the editor's controls hold. Text boxes keep their text; an empty text is no value.
struct StdCsvForm {
  QString name, description;
  uint8_t type = kStdCsvChannelPower;
  bool autoRbw = false, autoVbw = false, autoSwt = false, autoSpan = false, autoFft = false,
       autoPlp = false;
  QString rbw, vbw, cbw, swt, span, burstLength, fft, plp;
  uint8_t detector = 0;  // detector code (the standard's list, or the TV list for profiles)
  uint8_t unit = 22;     // unit number
  uint8_t bitstream = 0, symbolLoop = 0, channelAdaption = 0, lockCondition = 0, sideband = 0,
          t2Profile = 0;
  QString channelBandwidth = QStringLiteral("8");  // the DVB-T2 bandwidth entry ("1.7" .. "8")
  EgAdjacentRecord adjacent;
  std::vector<StdSemSegment> segments;  // up to 20
};
bool operator==(const StdCsvForm& a, const StdCsvForm& b);

class StdCsv {
 public:
  // `regional` gives the decimal separator of the text boxes the import fills.
  StdCsv(Messages& msg, const Lang& lang, const Regional& regional, const EditorGeneral& eg,
         TableCsv& csv);

  // The file's lines (without line ends) for the editor of `modelType`; nothing when a value
  // cannot be written (a burst length that is no number).
  std::optional<QStringList> StdCsvLines(const StdCsvForm& form, int16_t modelType) const;
  // Writes the file: a read-only file shows 10401 (full path), an existing one asks 10407 (No
  // writes nothing); the file is replaced whole or not at all, a failure shows 10423.
  bool StdExportCsv(const QString& path, const StdCsvForm& form, int16_t modelType);
  // Reads the file into `form`; false (with the line's message) leaves `form` unchanged.
  bool StdImportCsv(const QString& path, StdCsvForm& form, int16_t modelType);
  // The same over lines already split (`fileName` for the messages).
  bool StdReadCsv(const QStringList& lines, const QString& fileName, StdCsvForm& form,
                  int16_t modelType);

 private:
  bool StdReadCsvSettings(const QStringList& lines, QChar sep, int& index, StdCsvForm& f);
  bool ReadAdjacent(const QStringList& lines, QChar sep, int& index, EgAdjacentRecord& a);
  bool ReadSem(const QStringList& lines, QChar sep, int& index, std::vector<StdSemSegment>& out);
  QString Text(int32_t id) const;
  // A text box's number in the regional form, or empty under the auto rule.
  QString BoxText(double value, bool autoOn) const;

  Messages& msg_;
  const Lang& lang_;
  const Regional& regional_;
  const EditorGeneral& eg_;
  TableCsv& csv_;
  QString fileName_;  // of the file being read, for its messages
};

}  // namespace vdk
