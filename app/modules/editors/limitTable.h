// A TV limit table as the editor holds it, and the one field table that drives its layout, its
// checks, its library reads and writes and its CSV lines: for every limit box its frame, side,
// format, range, typed length, the library item it maps to and its captions.
//
// The CSV text of a table (lines end with CR LF, numbers in the point form):
//   Limit Table Name,<name>          Description,<description>      TV Standard,<standard>
//   Power/Level Lower Limit,<value>,<unit>    Power/Level Upper Limit,<value>,<unit>
//   Crest Factor High,<v>   Crest Factor Low,<v>   <caption> Lower Limit|Upper Limit,<v> ...
//   Demod Unlocked,<0|1>    FEC Unlocked,<0|1>
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

#include "modules/editors/editorGeneral.h"
#include "modules/editors/tvTableLibrary.h"

namespace vdk {

class Lang;
class Messages;
class TableCsv;

// The frame a limit box sits in: the common one or the one of a standard (its code).
enum class LtFrame : uint8_t { Common = 0, Dvb = 1, Isdb = 2, Dvbt2 = 3 };
enum class LtFormat : uint8_t { Fixed1, Integer, Exponent };  // "#0.0", "#0", "0.0e-0"

struct LtFieldRow {
  const char* box;  // the box's control name
  LtFrame frame;
  bool high;          // the upper limit side
  int32_t captionId;  // the row's caption
  int32_t unitId;     // the unit label's text (0 none, -1 "/s")
  LtFormat format;
  double min, max;
  int maxLength;   // typed characters
  bool normalise;  // the text is rewritten as a plain number before the check
  LtItem item;
  int16_t layer;
  int32_t csvLabelId;  // a CSV label of its own (0: caption, blank, "Lower/Upper Limit")
};

// The editable limit boxes, common ones first, then DVB-T/H, ISDB-T and DVB-T2, each in the
// order of the form, of the checks, of the library calls and of the CSV lines.
enum LtField : int { kLtPowerLow = 0, kLtPowerHigh = 1 };
inline constexpr int kLtFieldCount = 45;
const std::array<LtFieldRow, kLtFieldCount>& LtFields();
// The field of a control name; -1 when there is none.
int LtFieldOf(const QString& box);
QString LtFormatMask(LtFormat f);
// The CSV label of a field: its own text, or the caption, a blank and "Lower Limit" or
// "Upper Limit".
QString LtCsvLabel(const Lang& lang, int field);

// The table: what the form shows.
struct LimitTableContent {
  QString name, description;
  int16_t standard = 0;   // position in the limit-table type list: 0 DVB-T/H, 1 ISDB-T, 2 DVB-T2
  int16_t powerUnit = 0;  // position in the power-unit list
  std::array<QString, kLtFieldCount> text;  // the boxes (the power boxes in the shown unit)
  double powerLowDbm = 0, powerHighDbm = 0;
  bool powerLowEmpty = true, powerHighEmpty = true;
  uint8_t demodUnlock = 0, fecUnlock = 0;  // 0 unticked, 1 ticked, 2 grey
};

// The code (1 DVB-T/H, 2 ISDB-T, 3 DVB-T2) of a position of the type list.
uint8_t LtStandardCode(const EgList& standards, int16_t position);

// The normalisation of an error-rate box: a number becomes its plain form rounded to 15
// decimals; other text stays.
QString LtNormalise(const QString& text, const QString& decimalSep);

// What the CSV reader and writer use of the program.
struct LtCsvContext {
  Messages& msg;
  const Lang& lang;
  TableCsv& csv;
  const EgList& standards;  // the limit-table type list
  const EgList& units;      // the power-unit list
  // A power level in a unit (number) in dBm, clamped to the store's range.
  std::function<double(double value, uint8_t unit)> toDbm;
};

// Reads the CSV text into `c`, which the caller starts empty; messages as the reader shows
// them, `fileName` in 10577. False when the file was not read to its end.
bool LtReadCsvBytes(const LtCsvContext& ctx, const QString& fileName, const QByteArray& bytes,
                    LimitTableContent& c);
// The CSV text of the table; `refused` names a character the code page cannot hold.
QByteArray LtCsvBytes(const LtCsvContext& ctx, const LimitTableContent& c, QString& refused);

}  // namespace vdk
