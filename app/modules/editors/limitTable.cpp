/*
 * Describes every box of a limit table in one constant table and uses it to read and write the
 * table as CSV. Reading takes the header and the TV standard first, then matches the first field
 * of each further line against labels built from the same table, so lines may come in any order.
 * Writing puts out the general lines, the common fields, the fields of the standard's own frame
 * and the two unlock flags. A field's index in the table is also its index in the content's text
 * array, so reordering rows means adjusting the index constants and kCsvCommon too.
 */
#include "modules/editors/limitTable.h"

#include <platform/text.h>

#include <cmath>

#include "modules/codes/model.h"
#include "modules/codes/translate.h"
#include "modules/editors/tableCsv.h"
#include "modules/shell/lang.h"
#include "modules/shell/message.h"

namespace vdk {

namespace {

using F = LtFrame;
using M = LtFormat;
using I = LtItem;
// Values of the table's high column, from which LtCsvLabel chooses between the upper and lower
// limit text.
constexpr bool kLow = false;
constexpr bool kHigh = true;
constexpr int32_t kDb = 12369;
constexpr int32_t kPercent = 12366;
constexpr int32_t kPerSecond = -1;
constexpr int32_t kTextLower = 12912;          // "Lower Limit"
constexpr int32_t kTextUpper = 12913;          // "Upper Limit"
constexpr int32_t kTextStandardLabel = 12865;  // "TV Standard"
// These two lines are no rows of the field table; reader and writer handle them by these text
// numbers.
constexpr int32_t kTextDemod = 12930;          // "Demod Unlocked"
constexpr int32_t kTextFec = 12929;            // "FEC Unlocked"

// clang-format off
constexpr std::array<LtFieldRow, kLtFieldCount> kFields{{
    {"TbPowerLevelLow", F::Common, kLow, 12915, 0, M::Fixed1, -199.9, 999.9, 15, false, I::PowerLevelLow, 0, 0},
    {"TbPowerLevelHigh", F::Common, kHigh, 12915, 0, M::Fixed1, -199.9, 999.9, 15, false, I::PowerLevelHigh, 0, 0},
    {"TbCrestFactorLow", F::Common, kLow, 12916, kDb, M::Fixed1, 0, 30, 15, false, I::CrestFactorLow, 0, 12917},
    {"TbCrestFactorHigh", F::Common, kHigh, 12916, kDb, M::Fixed1, 0, 30, 15, false, I::CrestFactorHigh, 0, 12918},
    {"TbCarrierFrequencyOffsetLow", F::Common, kLow, 12919, 12347, M::Integer, -999999, 999999, 15, false, I::CarrierFrequencyOffsetLow, 0, 0},
    {"TbCarrierFrequencyOffsetHigh", F::Common, kHigh, 12919, 12347, M::Integer, -999999, 999999, 15, false, I::CarrierFrequencyOffsetHigh, 0, 0},
    {"TbSymbolRateOffsetLow", F::Common, kLow, 12920, 12409, M::Fixed1, -99.9, 99.9, 15, false, I::SymbolRateOffsetLow, 0, 0},
    {"TbSymbolRateOffsetHigh", F::Common, kHigh, 12920, 12409, M::Fixed1, -99.9, 99.9, 15, false, I::SymbolRateOffsetHigh, 0, 0},

    {"TbMERrmsLow", F::Dvb, kLow, 12921, kDb, M::Fixed1, 0, 60, 15, false, I::MERrmsLow, 0, 0},
    {"TbMERpeakLow", F::Dvb, kLow, 12922, kDb, M::Fixed1, 0, 60, 15, false, I::MERpeakLow, 0, 0},
    {"TbEVMrmsHigh", F::Dvb, kHigh, 12923, kPercent, M::Fixed1, 0.1, 100, 15, false, I::EVMrmsHigh, 0, 0},
    {"TbEVMpeakHigh", F::Dvb, kHigh, 12924, kPercent, M::Fixed1, 0.1, 100, 15, false, I::EVMpeakHigh, 0, 0},
    {"TbBERbeforeViterbiHigh", F::Dvb, kHigh, 12925, 0, M::Exponent, 0, 0.99, 17, true, I::BERbeforeViterbiHigh, 0, 0},
    {"TbBERbeforeReedSolomonHigh", F::Dvb, kHigh, 12926, 0, M::Exponent, 0, 0.99, 17, true, I::BERbeforeReedSolomonHigh, 0, 0},
    {"TbPERHigh", F::Dvb, kHigh, 12927, 0, M::Exponent, 0, 0.99, 17, true, I::PERHigh, 0, 0},
    {"TbPEHigh", F::Dvb, kHigh, 12928, kPerSecond, M::Integer, 0, 99999, 15, false, I::PEHigh, 0, 0},

    {"TbMERTotalrmsLow", F::Isdb, kLow, 12931, kDb, M::Fixed1, 0, 60, 15, false, I::MERTotalrmsLow, 0, 0},
    {"TbMERTotalpeakLow", F::Isdb, kLow, 12932, kDb, M::Fixed1, 0, 60, 15, false, I::MERTotalpeakLow, 0, 0},
    {"TbMERTMCCrmsLow", F::Isdb, kLow, 12933, kDb, M::Fixed1, 0, 60, 15, false, I::MERTMCCrmsLow, 0, 0},
    {"TbMERACrmsLow", F::Isdb, kLow, 12934, kDb, M::Fixed1, 0, 60, 15, false, I::MERACrmsLow, 0, 0},
    {"TbMERLayArmsLow", F::Isdb, kLow, 12935, kDb, M::Fixed1, 0, 60, 15, false, I::LayMERrmsLow, 0, 0},
    {"TbMERLayBrmsLow", F::Isdb, kLow, 12936, kDb, M::Fixed1, 0, 60, 15, false, I::LayMERrmsLow, 1, 0},
    {"TbMERLayCrmsLow", F::Isdb, kLow, 12937, kDb, M::Fixed1, 0, 60, 15, false, I::LayMERrmsLow, 2, 0},
    {"TbBERBefViterbiLayAHigh", F::Isdb, kHigh, 12938, 0, M::Exponent, 0, 0.99, 15, true, I::LayBERBefViterbiHigh, 0, 0},
    {"TbBERBefViterbiLayBHigh", F::Isdb, kHigh, 12939, 0, M::Exponent, 0, 0.99, 15, true, I::LayBERBefViterbiHigh, 1, 0},
    {"TbBERBefViterbiLayCHigh", F::Isdb, kHigh, 12940, 0, M::Exponent, 0, 0.99, 15, true, I::LayBERBefViterbiHigh, 2, 0},
    {"TbBERBefRsLayAHigh", F::Isdb, kHigh, 12941, 0, M::Exponent, 0, 0.99, 15, true, I::LayBERBefRsHigh, 0, 0},
    {"TbBERBefRsLayBHigh", F::Isdb, kHigh, 12942, 0, M::Exponent, 0, 0.99, 15, true, I::LayBERBefRsHigh, 1, 0},
    {"TbBERBefRsLayCHigh", F::Isdb, kHigh, 12943, 0, M::Exponent, 0, 0.99, 15, true, I::LayBERBefRsHigh, 2, 0},
    {"TbBERaftRsLayAHigh", F::Isdb, kHigh, 12944, 0, M::Exponent, 0, 0.99, 15, true, I::LayBERaftRsHigh, 0, 0},
    {"TbBERaftRsLayBHigh", F::Isdb, kHigh, 12945, 0, M::Exponent, 0, 0.99, 15, true, I::LayBERaftRsHigh, 1, 0},
    {"TbBERaftRsLayCHigh", F::Isdb, kHigh, 12946, 0, M::Exponent, 0, 0.99, 15, true, I::LayBERaftRsHigh, 2, 0},
    {"TbPERLayAHigh", F::Isdb, kHigh, 12947, kPerSecond, M::Integer, 0, 99999, 15, false, I::LayPEHigh, 0, 0},
    {"TbPERLayBHigh", F::Isdb, kHigh, 12948, kPerSecond, M::Integer, 0, 99999, 15, false, I::LayPEHigh, 1, 0},
    {"TbPERLayCHigh", F::Isdb, kHigh, 12949, kPerSecond, M::Integer, 0, 99999, 15, false, I::LayPEHigh, 2, 0},

    {"TbMERL1rmsLow", F::Dvbt2, kLow, 13002, kDb, M::Fixed1, 0, 60, 2, false, I::MERL1rmsLow, 0, 0},
    {"TbMERL1peakLow", F::Dvbt2, kLow, 13003, kDb, M::Fixed1, 0, 60, 2, false, I::MERL1peakLow, 0, 0},
    {"TbMERPLPrmsLow", F::Dvbt2, kLow, 13004, kDb, M::Fixed1, 0, 60, 2, false, I::MERPLPrmsLow, 0, 0},
    {"TbMERPLPpeakLow", F::Dvbt2, kLow, 13005, kDb, M::Fixed1, 0, 60, 2, false, I::MERPLPpeakLow, 0, 0},
    {"TbEVMPLPrmsHigh", F::Dvbt2, kHigh, 13007, kPercent, M::Fixed1, 0, 100, 3, true, I::EVMPLPrmsHigh, 0, 0},
    {"TbEVMPLPpeakHigh", F::Dvbt2, kHigh, 13006, kPercent, M::Fixed1, 0, 100, 3, true, I::EVMPLPpeakHigh, 0, 0},
    {"TbBERbfLDPCHigh", F::Dvbt2, kHigh, 13008, 0, M::Exponent, 1E-15, 0.99, 17, true, I::BERbfLDPCHigh, 0, 0},
    {"TbBERbfBCHHigh", F::Dvbt2, kHigh, 13009, 0, M::Exponent, 1E-15, 0.99, 17, true, I::BERbfBCHHigh, 0, 0},
    {"TbBBFRAMEerrorRatioHigh", F::Dvbt2, kHigh, 13010, 0, M::Exponent, 1E-15, 0.99, 17, true, I::BBFRAMEErrorRatioHigh, 0, 0},
    {"TbTsPacketErrorRatioHigh", F::Dvbt2, kHigh, 13011, 0, M::Exponent, 1E-15, 0.99, 17, true, I::TSPacketErrorRatioHigh, 0, 0},
}};
// clang-format on

// The common lines of the CSV text after the two power lines, in their order.
constexpr std::array<int, 6> kCsvCommon{3, 2, 4, 5, 6, 7};

// Brings numbers to one form whatever separator the box shows, and the upper-casing writes an
// exponent with "E".
QString FileCsvNumber(const QString& text) {
  // A box's text in the point form; a text that is no number as it stands.
  const auto v = EgTextToNumber(text);
  return v ? ModCsvNumber(*v, false, QStringLiteral(".")).toUpper() : text;
}

}  // namespace

// The reference is to a constant with static lifetime, so callers may keep it.
const std::array<LtFieldRow, kLtFieldCount>& LtFields() {
  return kFields;
}

int LtFieldOf(const QString& box) {
  for (int i = 0; i < kLtFieldCount; ++i)
    if (box == QLatin1String(kFields[size_t(i)].box)) return i;
  // Has to be checked before use as an index, as the other functions here take a field number
  // without testing it.
  return -1;
}

QString LtFormatMask(LtFormat f) {
  switch (f) {
    case LtFormat::Fixed1:
      return QStringLiteral("#0.0");
    case LtFormat::Integer:
      return QStringLiteral("#0");
    case LtFormat::Exponent:
      // Leaves the switch for the return below it, so the function also has a result for a value
      // outside the enumeration.
      break;
  }
  return QStringLiteral("0.0e-0");
}

// Reader and writer both build their labels here, which is what lets a written file be read again
// in the same language. The field must lie between 0 and kLtFieldCount - 1.
QString LtCsvLabel(const Lang& lang, int field) {
  const LtFieldRow& r = kFields[size_t(field)];
  // A row with its own label uses that text alone, as the crest factor rows do with 12917 and
  // 12918. The others join caption and limit text: TbMERrmsLow gives text 12921, a blank and text
  // 12912.
  if (r.csvLabelId != 0) return lang.LangGetStr(r.csvLabelId);
  return lang.LangGetStr(r.captionId) + QChar(' ') +
         lang.LangGetStr(r.high ? kTextUpper : kTextLower);
}

uint8_t LtStandardCode(const EgList& standards, int16_t position) {
  const uint8_t code = EgListFindCode(standards, position);
  // LtCsvBytes casts the result straight to LtFrame, so a code outside 1 to 3 must not get
  // through; a code of 7, for example, becomes 1.
  return code >= 1 && code <= 3 ? code : 1;
}

QString LtNormalise(const QString& text, const QString& decimalSep) {
  auto v = EgTextToNumber(text);
  if (!v) return text;
  // Rounds to 15 decimal places: 1E-15, the smallest nonzero lower bound in the table, survives,
  // while 4E-16 becomes 0. Numbers of 1E15 and above skip this step.
  if (std::abs(*v) < 1E15) *v = std::round(*v * 1E15) / 1E15;
  // Turns a negative zero into a plain one: -4E-16 rounds to -0, which would otherwise be shown as
  // "-0".
  if (*v == 0) *v = 0;
  // The number is formatted with a point, which is replaced last: 0.5 with the separator "," gives
  // "0,5".
  return QString::number(*v, 'g', 15).toUpper().replace(QChar('.'), decimalSep);
}

// Fills c while reading, so after a failure it can hold a mixture of old and new values. Fields
// whose lines are absent keep what c held before the call.
bool LtReadCsvBytes(const LtCsvContext& ctx, const QString& fileName, const QByteArray& bytes,
                    LimitTableContent& c) {
  const auto failed = [&] {
    ctx.msg.MsgShow1Arg(kTextUndefinedError, fileName);
    return false;
  };
  const QStringList lines = EgCsvSplitLines(bytes);
  QChar sep;
  if (!ctx.csv.EgCsvGetSeparator(lines, sep)) return failed();
  int index = 0;
  if (!ctx.csv.EgCsvReadHeader(lines, c.name, c.description, sep, true, index)) return failed();
  uint8_t code = 1;
  // Reports its own message instead of going through failed, so a wrong standard can be told from
  // a damaged file.
  if (!ctx.csv.EgCsvReadTvStandard(lines, code, sep, kTextStandardLabel, index)) {
    ctx.msg.MsgShow(10489);  // "Measurement in file incorrect"
    return false;
  }
  c.standard = EgListFindValue(ctx.standards, code);

  // The labels of the file's language.
  std::vector<std::pair<QString, int>> labels;
  // Built once per call, because the labels depend on the language; the search below takes the
  // first match in table order.
  for (int i = 0; i < kLtFieldCount; ++i) labels.emplace_back(LtCsvLabel(ctx.lang, i), i);
  const QString demod = ctx.lang.LangGetStr(kTextDemod);
  const QString fec = ctx.lang.LangGetStr(kTextFec);

  const int end = EgCsvEnd(lines);
  for (; index < end; ++index) {
    const QStringList f = EgCsvFields(lines[index], sep);
    // A line without a separator carries no value and is passed over.
    if (f.size() < 2) continue;
    if (f[0] == demod || f[0] == fec) {
      const auto v = EgTextToNumber(f[1]);
      // The -1 for text that is no number falls into the range test below. "1.4" rounds to 1 and
      // is taken, "2.6" rounds to 3 and fails the whole read.
      const double r = v ? std::round(*v) : -1;
      if (r < 0 || r > 2) return failed();
      (f[0] == demod ? c.demodUnlock : c.fecUnlock) = static_cast<uint8_t>(r);
      continue;
    }
    int field = -1;
    for (const auto& [label, i] : labels)
      if (f[0] == label) {
        field = i;
        break;
      }
    // An unknown label is no error; the line is skipped. Labels of all frames are known here, not
    // just those of the standard read above.
    if (field < 0) continue;
    if (field == kLtPowerLow || field == kLtPowerHigh) {
      if (f.size() < 3) continue;
      uint8_t unit = SuUnitToNumber(ctx.lang, f[2]);
      const int16_t pos = EgListFindValue(ctx.units, unit);
      // Looking the position up and translating it back shows whether the list really has this
      // unit; if not, the unit of its first entry is used.
      if (EgListFindCode(ctx.units, pos) != unit) unit = EgListFindCode(ctx.units, 0);
      // The content has one display unit, taken from the lower limit's line. The upper limit is
      // still converted with the unit on its own line.
      if (field == kLtPowerLow) c.powerUnit = EgListFindValue(ctx.units, unit);
      // Without a readable number the value and its empty flag stay as they were, though the unit
      // has already been taken over.
      if (const auto v = EgTextToNumber(f[1])) {
        const double dbm = ctx.toDbm(*v, unit);
        (field == kLtPowerLow ? c.powerLowDbm : c.powerHighDbm) = dbm;
        (field == kLtPowerLow ? c.powerLowEmpty : c.powerHighEmpty) = false;
      }
      // The power texts in c.text are not touched here. LtCsvBytes writes from those texts, so
      // they must be brought in line with the dBm values before writing.
      continue;
    }
    // Stored as it stands in the file, with no test for a number or for the field's range.
    c.text[size_t(field)] = f[1];
  }
  return true;
}

QByteArray LtCsvBytes(const LtCsvContext& ctx, const LimitTableContent& c, QString& refused) {
  const QChar sep(',');
  QStringList lines;
  const auto line = [&](const QString& label, const QString& value) {
    lines << label + sep + value;
  };
  const Lang& lang = ctx.lang;
  const QString unit = EgListGetText(ctx.units, c.powerUnit);
  line(lang.LangGetStr(12873), c.name);  // "Limit Table Name"
  line(lang.LangGetStr(12778), c.description);
  line(lang.LangGetStr(kTextStandardLabel), EgListGetText(ctx.standards, c.standard));
  // Both power lines carry the same unit as a third field, without which the reader would skip
  // them.
  for (int p : {int(kLtPowerLow), int(kLtPowerHigh)})
    line(LtCsvLabel(lang, p), FileCsvNumber(c.text[size_t(p)]) + sep + unit);
  // kCsvCommon starts with 3 and 2, so the high crest factor is written before the low one, unlike
  // the order of the table.
  for (int i : kCsvCommon) line(LtCsvLabel(lang, i), FileCsvNumber(c.text[size_t(i)]));
  const auto frame = static_cast<LtFrame>(LtStandardCode(ctx.standards, c.standard));
  // Texts that c holds for the frames of other standards are left out of the file.
  for (int i = 0; i < kLtFieldCount; ++i)
    if (kFields[size_t(i)].frame == frame)
      line(LtCsvLabel(lang, i), FileCsvNumber(c.text[size_t(i)]));
  // Written as 0 or 1: a stored 2, which the reader accepts, goes out as 1.
  line(lang.LangGetStr(kTextDemod), QString::number(c.demodUnlock != 0 ? 1 : 0));
  line(lang.LangGetStr(kTextFec), QString::number(c.fecUnlock != 0 ? 1 : 0));
  // The join puts line ends only between the lines, so the last one gets its own.
  const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
  // Finds the first character the code page lacks, so that the caller can name it; the conversion
  // below gives only success or failure.
  for (QChar ch : text)
    if (!platform::text::UnitToCp1252(ch.unicode())) {
      refused = ch;
      return {};
    }
  const auto bytes = platform::text::Utf16ToCp1252(text.toStdU16String());
  return bytes ? QByteArray::fromStdString(*bytes) : QByteArray();
}

}  // namespace vdk
