/*
 * Builds the text form of a sweep window and delivers it to a file, the clipboard or the
 * CsvExportText member. ExportCsv calls CsvBuildText, which lays the settings lines of the
 * window's sweeps side by side and then lets the first sweep choose one table writer for the whole
 * window. A writer collects the rows of each sweep in its own CsvCells, and JoinSweeps merges them
 * into shared lines, so sweeps of different lengths stay in their own columns. A `complete` flag
 * travels back with the text, because a writer may give up after part of it exists, and the
 * destinations treat a partial text differently. The headers, blank fields and row order form a
 * contract with CsvSweepImport, which finds units, series and samples again by them.
 */
#include "modules/files/exportCsv.h"

#include <platform/missing.h>

#include <QStringList>
#include <algorithm>
#include <array>
#include <cstring>

#include "modules/codes/translate.h"
#include "modules/codes/unitCodes.h"
#include "modules/files/exportText.h"
#include "modules/shell/instrumentMode.h"
#include "modules/shell/lang.h"
#include "modules/shell/message.h"
#include "modules/shell/numberText.h"
#include "modules/shell/regional.h"
#include "modules/sweep/rgTests.h"
#include "modules/sweep/swp.h"
#include "modules/sweep/swpCodeDomain.h"
#include "modules/sweep/swpScale.h"

namespace vdk {
namespace {

// The two measurement modes that get marker lines; CsvAddMarkerLines returns without writing for
// any other mode.
constexpr uint8_t kMeasHarmonicDistortion = 8, kMeasAmModDepth = 9;
constexpr int32_t kTextCsvSaveError = 10447;  // "Error saving CSV file."
constexpr int32_t kTextSampleCount = 10450;   // "Trace %s does not consist of %s samples"
// Stands for "no value here" in a field. The import reads such a sample as missing, and as the
// third column header it announces a trace with one series.
const QString kBlank = QStringLiteral(" ");
const QString kCrLf = QStringLiteral("\r\n");

// A number in a message: decimal with one leading blank.
QString MsgNumber(int64_t n) {
  return kBlank + QString::number(n);
}

// One sweep's cells of a sample table, in one text.
struct CsvCells {
  QString text;
  // Entry i is the position just past cell i, which begins where cell i - 1 ended. The cells "ab"
  // and "cde" make the text "abcde" with ends 2 and 5, so at(1) takes 3 characters from position
  // 2. One growing text spares a string per row.
  std::vector<qsizetype> ends;
  // Ends the cell written since the last one.
  void close() { ends.push_back(text.size()); }
  size_t size() const { return ends.size(); }
  // The view points into `text`, so it is valid just as long as that text is not changed. The
  // index must be below size().
  QStringView at(size_t i) const {
    const qsizetype from = i > 0 ? ends[i - 1] : 0;
    return QStringView(text).mid(from, ends[i] - from);
  }
};

// Maps 0 to 5 onto the six separately named marker fields; any other k also gives the sixth.
const SwpSuMarker& MarkerOf(const SwpSuMarkerSettings& s, int k) {
  switch (k) {
    case 0:
      return s.marker1;
    case 1:
      return s.marker2;
    case 2:
      return s.marker3;
    case 3:
      return s.marker4;
    case 4:
      return s.marker5;
    default:
      return s.marker6;
  }
}

}  // namespace

CsvExport::CsvExport(Swp& swp, const Lang& lang, const Regional& regional, Messages& msg,
                     CsvSweepLibrary& lib)
    : swp_(swp), lang_(lang), regional_(regional), msg_(msg), lib_(lib) {}

// Narrows the unit to its low byte, so a code above 255 would come out as another unit.
QString CsvExport::UnitText(int16_t unit) const {
  return SuUnitToString(lang_, static_cast<uint8_t>(unit));
}

// The square brackets matter beyond looks: the import cuts the unit out from between them, for x
// in CsvSetSamplesXUnit and for y when the settings lines gave no y unit.
QString CsvExport::Header(int32_t labelId, const QString& unit) const {
  return lang_.LangGetStr(labelId) + " [" + unit + "]";
}

// Takes the first character of the regional decimal separator, as a separator of several
// characters would not read back as a number.
QString CsvExport::Number(double v) const {
  return ExportFormatDouble(v, regional_.decimalSep().left(1));
}

// Keeps two outcomes apart: a series without points is an empty vector and no error, while a block
// that cannot be read or is shorter than its point count gives nullopt, on which the table writers
// fail.
std::optional<std::vector<double>> CsvExport::Samples(const SwpYserie& series) {
  const int32_t n = series.pointCount;
  if (n <= 0) return std::vector<double>{};
  const auto bytes = lib_.ReadBlock(series.samples, n, sizeof(double));
  if (!bytes || bytes->size() < size_t(n) * sizeof(double)) return std::nullopt;
  std::vector<double> out(static_cast<size_t>(n));
  // The block arrives as raw bytes; copying them avoids reading doubles from storage that may not
  // be aligned for them.
  std::memcpy(out.data(), bytes->data(), out.size() * sizeof(double));
  return out;
}

// ---- headers --------------------------------------------------------------------------------

QString CsvExport::CsvGetSamplesHeaderX(int16_t rgId) const {
  const Register* r = swp_.reg(rgId);
  if (!r) return {};
  uint8_t unit = r->SwRgTab.trace1.xUnit;
  // Feet are not an x unit of the trace itself: it holds metres, and the length unit of the admin
  // settings says how to label them. CsvSetSamplesXUnit restores the same pair of fields from "F".
  if (unit == unit::kMetre && r->RgAdminSettings.lengthUnit == unit::kFeet) unit = unit::kFeet;
  switch (unit) {
    case unit::kHz:
      return Header(11134, lang_.LangGetStr(12347));  // "Freq." "Hz"
    case unit::kSecond:
      return Header(11135, lang_.LangGetStr(12346));  // "Time" "s"
    case unit::kMetre:
      return Header(11136, lang_.LangGetStr(12373));  // "Distance" "m"
    case unit::kFeet:
      return Header(11136, lang_.LangGetStr(12374));  // "Distance" "F"
    default:
      // An x unit with no text here yields an empty header. The import accepts that and leaves the
      // unit it already has, whereas a non-empty header without a bracket is refused.
      return {};
  }
}

QString CsvExport::CsvGetSamplesHeaderY(int16_t rgId) const {
  // The special formats are tested before the fallback, and the first match wins; only a sweep
  // that is none of them is labelled as a magnitude with its own y unit.
  if (SwIsPhase(swp_, rgId, 0)) return Header(11145, UnitText(unit::kDegree));     // "Phase"
  if (SwIsVswr(swp_, rgId, 0)) return Header(11147, UnitText(unit::kVswr));        // "VSWR"
  if (SwIsReflCoefRho(swp_, rgId, 0)) return Header(11148, UnitText(unit::kRho));  // "Reflection
  if (SwIsReflCoefMilliRho(swp_, rgId, 0)) return Header(11148, UnitText(unit::kMilliRho));
  if (SwIsCableLoss(swp_, rgId, 0)) return Header(11150, UnitText(unit::kDb));  // "Cable Loss"
  if (SwIsGroupDelay(swp_, rgId, 0))
    return Header(11151, UnitText(unit::kSecond));            // "Group Delay"
  return Header(11144, UnitText(SwGetYUnit(swp_, rgId, 0)));  // "Magnitude"
}

// ---- marker lines -----------------------------------------------------------------------------

void CsvExport::CsvAddMarkerLines(QString& text, int16_t swId, const QString& separator) const {
  const Register* r = swp_.regOfSweep(swId);
  if (!r || InstrumentModeOf(r->RgAdminSettings.instrumentMode) != InstrumentMode::Spectrum) return;
  const uint8_t mode = r->RgMeasurementSettings.measMode;
  if (mode != kMeasHarmonicDistortion && mode != kMeasAmModDepth) return;
  const uint8_t unit = r->SwRgTab.trace1.xUnit;
  // Markers that are off leave no line, so the number in the label, not the line's place,
  // identifies a marker.
  for (int k = 0; k < 6; ++k) {
    const SwpSuMarker m = MarkerOf(r->RgMarkerSettings, k);
    // Each marker holds its position in several units at once; the x unit of the trace picks the
    // field. With a unit outside the four cases the line shows position 0.
    if (!m.on) continue;
    double position = 0;
    switch (unit) {
      case unit::kHz:
        position = m.frequencyPosition;
        break;
      case unit::kSecond:
        position = m.timePosition;
        break;
      case unit::kMetre:
        position = m.distance;
        break;
      case unit::kMiles:
        position = m.distanceMiles;
        break;
      default:
        break;
    }
    // "Marker 1".. or "DeltaMarker 1"..
    const int32_t label = (m.type == 1 ? 11979 : 11972) + k;
    text +=
        lang_.LangGetStr(label) + separator + Number(position) + separator + UnitText(unit) + kCrLf;
  }
}

// ---- the whole text ---------------------------------------------------------------------------

QString CsvExport::CsvBuildText(int16_t winId, const QString& sep, bool quiet, bool& complete) {
  // Stays false through the early return below, so a window that is not a valid sweep window gives
  // an empty text that counts as incomplete.
  complete = false;
  const std::vector<int16_t> sweeps = swp_.chainOfWindow(winId);
  const SwpWin* w = swp_.win(winId);
  if (!w || w->windowKind != swp::kKindSweep || !WinIsValidId(winId)) return {};

  // Settings block: line j of every sweep side by side, four fields per sweep. A sweep with
  // fewer lines than another leaves its three fields empty there, so the stride holds.
  std::vector<QStringList> texts;
  qsizetype lineCount = 0;
  for (int16_t swId : sweeps) {
    // Splitting yields at least one element even for an empty text, so last() has something to
    // look at. A sweep without status text ends up with no lines and is filled with empty fields
    // below.
    QStringList own = (statusText ? statusText(swId, sep) : QString()).split(kCrLf);
    if (own.last().isEmpty()) own.removeLast();  // after the final CR LF
    lineCount = std::max(lineCount, own.size());
    texts.push_back(std::move(own));
  }
  QStringList lines;
  // Runs one step past the longest block to add a closing line with nothing from any sweep: empty
  // for one sweep, and just ";;" for two with ";" as separator. The doubled separator between
  // sweeps makes the empty fourth field of the stride.
  for (qsizetype j = 0; j <= lineCount; ++j) {
    QStringList cells;
    for (const QStringList& own : texts)
      cells << (j < own.size() ? own[j] : j == lineCount ? QString() : sep + sep);
    lines << cells.join(sep + sep);
  }
  QString out = lines.join(kCrLf) + kCrLf;

  // The first sweep decides for the whole window whether a sample table follows and of which kind;
  // the chosen writer then runs over all sweeps.
  const int16_t first = sweeps.empty() ? int16_t(-1) : Swp::SwRgIdOfSweep(sweeps.front());
  const bool table = SwIsVectorVoltmeter(swp_, first) || SwIsMarkerSupported(swp_, first) ||
                     SwIsCdma2000CodeDomainPower(swp_, first) ||
                     SwIsCdma2000ChannelTable(swp_, first);
  // A window of a kind without samples to list is finished with its settings block, so this counts
  // as a complete export.
  if (!table) {
    complete = true;
    return out;
  }
  out += kCrLf;
  bool ok;
  // The order is part of the choice: the special tables are tested first and WriteTrace takes
  // whatever is left.
  if (SwIsDvbConstellation(swp_, first))
    ok = WriteConstellation(sweeps, sep, out);
  else if (SwIsDvbEchoPattern(swp_, first))
    ok = WriteEcho(sweeps, sep, out);
  else if (SwIsCdma2000CodeDomainPower(swp_, first))
    ok = WriteCodeDomainPower(sweeps, sep, out);
  else if (SwIsCdma2000ChannelTable(swp_, first))
    ok = WriteChannelTable(sweeps, sep, out);
  else if (SwIsDvbAmplPhaseGd(swp_, first))
    ok = WriteChannelAnalysis(sweeps, sep, quiet, out);
  else
    ok = WriteTrace(sweeps, sep, quiet, out);
  // The text is returned even when the writer failed, holding at least the settings block. Callers
  // must look at `complete`, not at whether the text is empty.
  complete = ok;
  return out;
}

bool CsvExport::ExportCsv(const QString& fileName, int16_t winId, const QString& separator,
                          int16_t destination, QString* reason) {
  // The old content goes first, so a failed export cannot leave the previous one looking like its
  // result.
  if (destination == kCsvToText) CsvExportText.clear();
  if (destination == kCsvToClipboard && setClipboardText) std::ignore = setClipboardText({});
  bool complete = false;
  // Only the export to CsvExportText is quiet: it reports a wrong sample count through the return
  // value alone, with no message shown.
  const QString text = CsvBuildText(winId, separator, destination == kCsvToText, complete);
  switch (destination) {
    case kCsvToClipboard:
      // Text on the desktop's clipboard ends its lines with LF.
      if (!text.isEmpty() && (!setClipboardText || !setClipboardText(QString(text).replace(
                                                       kCrLf, QStringLiteral("\n")))))
        return false;
      // The clipboard and CsvExportText keep a partial text and report it by returning false,
      // unlike a file.
      return complete;
    case kCsvToText:
      CsvExportText = text;
      return complete;
    default: {
      // A file gets the whole text or nothing: the caller's temporary file is then dropped.
      if (!complete) return false;
      QString why;
      if (!ExportWriteFile(fileName, text, why)) {
        if (reason) *reason = why;
        return false;
      }
      return true;
    }
  }
}

bool CsvExport::SaveCsvFile(const QString& fileName, int16_t winId, QString& reason) {
  // A single character is used because the import takes its separator as one char; a region
  // without a list separator falls back to the semicolon.
  QString list = regional_.listSep().left(1);
  if (list.isEmpty()) list = QStringLiteral(";");
  QString why;
  if (!ExportCsv(fileName, winId, list, kCsvToFile, &why)) {
    // `why` is filled only when writing the file failed. If the text itself was incomplete, the
    // reason is the general message alone.
    reason = lang_.LangGetStr(kTextCsvSaveError);  // "Error saving CSV file."
    if (!why.isEmpty()) reason += "\n" + why;
    return false;
  }
  // Must come after the successful export, or a window whose save failed would lose its modified
  // mark.
  if (clearModified) clearModified(winId);
  return true;
}

bool CsvExport::ExportTabText(const QString& fileName, int16_t winId, int16_t destination,
                              QString* reason) {
  return ExportCsv(fileName, winId, QStringLiteral("\t"), destination, reason);
}

// ---- sample tables ----------------------------------------------------------------------------

// The rows of a table from the sweeps' own cells (three fields each, five for a channel
// analysis), each row ending in CR LF: row i holds every sweep's cell i side by side, `empty`
// where a sweep has fewer rows, so each sweep keeps its own fields.
static void JoinSweeps(const std::vector<CsvCells>& cells, const QString& sep, const QString& empty,
                       QString& out) {
  // The longest sweep sets the number of rows. With sweeps of 3 and 2 rows, the third line holds
  // the first sweep's cell, two separators and then `empty`.
  size_t count = 0;
  qsizetype chars = 0;
  for (const CsvCells& c : cells) {
    count = std::max(count, c.size());
    chars += c.text.size();
  }
  // An upper bound that avoids regrowing: all cell text, plus for each row two separators and one
  // `empty` per sweep and 2 characters for CR LF.
  out.reserve(out.size() + chars +
              qsizetype(count) * (qsizetype(cells.size()) * (2 * sep.size() + empty.size()) + 2));
  for (size_t i = 0; i < count; ++i) {
    for (size_t k = 0; k < cells.size(); ++k) {
      if (k > 0) {
        out += sep;
        out += sep;
      }
      if (i < cells[k].size())
        out += cells[k].at(i);
      else
        out += empty;
    }
    out += kCrLf;
  }
}

bool CsvExport::WriteTrace(const std::vector<int16_t>& sweeps, const QString& sep, bool quiet,
                           QString& out) {
  QStringList header;
  std::vector<CsvCells> cells;
  // The x header of the first sweep is repeated over the x column of every sweep.
  const QString xHeader = CsvGetSamplesHeaderX(Swp::SwRgIdOfSweep(sweeps.front()));
  for (size_t k = 0; k < sweeps.size(); ++k) {
    const int16_t rgId = Swp::SwRgIdOfSweep(sweeps[k]);
    const Register* r = swp_.reg(rgId);
    if (!r) return false;
    const int n2 = lib_.NofYseries(r->SwRgTab, 0) >= 2 ? 2 : 1;
    const SwpYserie* series[2] = {&r->SwRgTab.trace1, &r->SwRgTab.trace1Second};
    const int32_t n = series[0]->pointCount;
    // Zero points are allowed and give a header without rows. Both series of a dual trace must
    // have the same count, as they share one x column and are indexed together below.
    bool countsOk = n >= 0 && n <= kCsvMaxTraceRows;
    for (int s = 1; s < n2; ++s) countsOk = countsOk && series[s]->pointCount == n;
    if (!countsOk) {
      // "Trace %s does not consist of %s samples"
      if (!quiet) msg_.MsgShow2Arg(kTextSampleCount, MsgNumber(int64_t(k)), MsgNumber(1201));
      return false;
    }
    std::vector<double> values[2];
    for (int s = 0; s < n2; ++s) {
      auto v = Samples(*series[s]);
      if (!v) return false;
      values[s] = std::move(*v);
    }
    const uint8_t u = SwGetYUnit(swp_, rgId, 0);
    // The third header cell tells the import how many series follow. It cannot use the first row
    // for that, since an invalid sample of a dual trace is blank in both value columns.
    if (n2 == 2) {
      const QString unit = UnitText(u);
      header << xHeader + sep + Header(11129, unit) + sep + Header(11128, unit);  // "Max." "Min."
    } else {
      header << xHeader + sep + CsvGetSamplesHeaderY(rgId) + sep + kBlank;
    }
    // The value as shown: converted by the first trace's format (decided once per sweep).
    const bool asStored = SwIsPhase(swp_, rgId, 0) || SwIsGroupDelay(swp_, rgId, 0);
    // Zero means none of these formats, which sends the value through the unit conversion instead.
    // CsvReadTraceSamples tests the same formats for the way back, so the two lists must stay in
    // step.
    const uint8_t dbUnit = SwIsVswr(swp_, rgId, 0)               ? unit::kVswr
                           : SwIsReflCoefRho(swp_, rgId, 0)      ? unit::kRho
                           : SwIsReflCoefMilliRho(swp_, rgId, 0) ? unit::kMilliRho
                           : SwIsCableLoss(swp_, rgId, 0)        ? unit::kDb
                                                                 : uint8_t{0};
    // The unit the samples are held in, derived from the shown unit. The import computes its
    // target unit by the same rule; changing one side alone would shift the levels of a file read
    // back.
    const int16_t storage = (u == 28 || u == 29 || u == 31 || u == 37) ? unit::kDbuVm
                            : u == unit::kDb                           ? unit::kDb
                                                                       : unit::kDbm;
    const int16_t base = SwGetYvalueBaseUnit(u, SwGetScaleMode(swp_, rgId, 0));
    const double reference = SwGetRefLevel(swp_, rgId, 0);
    const int16_t input = r->RgAmplitudeSettings.rfInput;
    const auto convert = [&](double v) {
      if (asStored) return v;
      if (dbUnit != 0) return lib_.ConvertDb(v, dbUnit);
      return lib_.ConvertYvalueToUnit(v, storage, base, reference, input, u);
    };
    const QString decimal = regional_.decimalSep().left(1);
    // Row i stands at x0 + (x1 - x0) / (n - 1) * i: from 100 to 200 with 5 points the step is 25
    // and row 3 reads 175. The import checks each numeric x against this formula and refuses rows
    // more than about half a step off.
    const double x0 = r->SwRgTab.xFirst, x1 = r->SwRgTab.xLast;
    CsvCells& own = cells.emplace_back();
    own.ends.reserve(size_t(n));
    own.text.reserve(qsizetype(n) * (3 * 20 + 2 * sep.size()));
    QString& text = own.text;
    for (int32_t i = 0; i < n; ++i) {
      // One sample stands at x start.
      const double x = n > 1 ? x0 + (x1 - x0) / (n - 1) * i : x0;
      bool valid = true;
      double shown[2] = {0, 0};
      // Stops at the first bad series: one invalid value of a dual trace blanks both columns of
      // the row.
      for (int s = 0; s < n2 && valid; ++s) {
        const double raw = values[s][size_t(i)];
        valid = lib_.YvalueIsValid(raw);
        if (valid) {
          shown[s] = convert(raw);
          // Checked again after the conversion, which can turn a valid stored value into one that
          // cannot be shown.
          valid = lib_.YvalueIsValid(shown[s]) && !platform::IsMissingValue(shown[s]);
        }
      }
      ExportAppendDouble(text, x, decimal);
      text += sep;
      if (!valid) {
        text += kBlank;
        text += sep;
        text += kBlank;
      } else {
        ExportAppendDouble(text, shown[0], decimal);
        text += sep;
        if (n2 == 2)
          ExportAppendDouble(text, shown[1], decimal);
        else
          text += kBlank;
      }
      own.close();
    }
  }
  // `out` is touched only now that every sweep has been read, so a failure above leaves it with
  // the settings block alone.
  out += header.join(sep + sep) + kCrLf;
  JoinSweeps(cells, sep, sep + sep, out);
  return true;
}

bool CsvExport::WriteChannelAnalysis(const std::vector<int16_t>& sweeps, const QString& sep,
                                     bool quiet, QString& out) {
  QStringList header;
  std::vector<CsvCells> cells;
  const QString xHeader = CsvGetSamplesHeaderX(Swp::SwRgIdOfSweep(sweeps.front()));
  for (size_t k = 0; k < sweeps.size(); ++k) {
    const int16_t rgId = Swp::SwRgIdOfSweep(sweeps[k]);
    const Register* r = swp_.reg(rgId);
    if (!r) return false;
    const SwpSwRg& g = r->SwRgTab;
    // Clamped because the result sizes the loops over two-element arrays, and the first series of
    // each group is written in any case.
    const int a = std::clamp<int>(lib_.NofYseries(g, 0), 1, 2);
    const int b = std::clamp<int>(lib_.NofYseries(g, 1), 1, 2);
    const SwpYserie* amp[2] = {&g.trace1, &g.trace1Second};
    const SwpYserie* second[2] = {&g.trace2, &g.trace2Second};
    const int32_t n = amp[0]->pointCount;
    const int32_t m = second[0]->pointCount;
    bool ok = n >= 0 && n <= kCsvMaxTraceRows && m >= 0 && m <= kCsvMaxTraceRows;
    for (int s = 1; s < a; ++s) ok = ok && amp[s]->pointCount == n;
    for (int s = 1; s < b; ++s) ok = ok && second[s]->pointCount == m;
    if (!ok) {
      // "Trace %s does not consist of %s samples"
      if (!quiet) msg_.MsgShow2Arg(kTextSampleCount, MsgNumber(int64_t(k)), MsgNumber(1201));
      return false;
    }
    // Both groups share the x column of the row, so each needs a value for every x.
    if (n != m) {
      if (!quiet) msg_.MsgShow2Arg(kTextSampleCount, MsgNumber(n), MsgNumber(m));
      return false;
    }
    std::vector<double> av[2], bv[2];
    for (int s = 0; s < a; ++s) {
      auto v = Samples(*amp[s]);
      if (!v) return false;
      av[s] = std::move(*v);
    }
    for (int s = 0; s < b; ++s) {
      auto v = Samples(*second[s]);
      if (!v) return false;
      bv[s] = std::move(*v);
    }
    const SwpSuChannelAnalysisTraceSettings& t = r->RgChannelAnalysisTraceSettings;
    const bool groupDelay = t.display > 0;
    const QString dbUnit = UnitText(unit::kDb);
    QString h = xHeader;
    // Without a second curve the column stays, headed by a blank. This keeps every sweep at five
    // fields: x, two for the first group and two for the second.
    if (t.trace1Detector == 1)
      h += sep + Header(12150, dbUnit) + sep + Header(12151, dbUnit);  // "Min.AMP" "Max.AMP"
    else
      h += sep + Header(11144, dbUnit) + sep + kBlank;  // "Magnitude"
    const QString unit2 =
        groupDelay ? lang_.LangGetStr(12336) + UnitText(unit::kSecond) : UnitText(unit::kDegree);
    if (t.trace2Detector == 1)
      h += sep + Header(groupDelay ? 12154 : 12152, unit2) + sep +
           Header(groupDelay ? 12155 : 12153, unit2);  // "Min.GD" "Max.GD" / "Min.Phase" ...
    else
      h += sep + Header(groupDelay ? 12141 : 12140, unit2) + sep + kBlank;  // "GroupDelay"
    header << h;
    // Writes one group as two fields, each led by its separator, with the values as stored. A bad
    // value blanks its own group and leaves the other one standing. CsvReadDvbTraces relies on the
    // column order: first, its second series, then the other pair.
    const auto part = [&](const std::vector<double>* v, int count, size_t i) {
      const bool valid = lib_.YvalueIsValid(v[0][i]) && (count < 2 || lib_.YvalueIsValid(v[1][i]));
      if (!valid) return sep + kBlank + sep + kBlank;
      return sep + Number(v[0][i]) + sep + (count < 2 ? kBlank : Number(v[1][i]));
    };
    const double x0 = g.xFirst, x1 = g.xLast;
    CsvCells& own = cells.emplace_back();
    for (int32_t i = 0; i < n; ++i) {
      const double x = n > 1 ? x0 + (x1 - x0) / (n - 1) * i : x0;
      own.text += Number(x) + part(av, a, size_t(i)) + part(bv, b, size_t(i));
      own.close();
    }
  }
  // A channel analysis's cells are five fields wide.
  out += header.join(sep + sep) + kCrLf;
  JoinSweeps(cells, sep, sep.repeated(4), out);
  return true;
}

bool CsvExport::WriteEcho(const std::vector<int16_t>& sweeps, const QString& sep, QString& out) {
  QStringList header;
  std::vector<CsvCells> cells;
  for (int16_t swId : sweeps) {
    const Register* r = swp_.regOfSweep(swId);
    if (!r) return false;
    // The blank first cell keeps the header from being taken for a sample row: the import starts
    // at the first line whose first column reads as a number.
    header << kBlank + sep + lang_.LangGetStr(11630) + sep + kBlank;  // "Echo Pattern Data"
    CsvCells& own = cells.emplace_back();
    own.ends.reserve(kCsvEchoRows);
    const QString decimal = regional_.decimalSep().left(1);
    for (int i = 0; i < kCsvEchoRows; ++i) {
      const float v = r->RgDvbEchoPattern.pattern[i];
      own.text += QString::number(i) + sep;
      // The level is a float, so it gets its own digit count instead of the one for doubles.
      ExportAppendDouble(own.text, v, decimal, kFloatDigits);
      own.text += sep + kBlank;
      own.close();
    }
  }
  out += header.join(sep + sep) + kCrLf;
  JoinSweeps(cells, sep, sep + sep, out);
  return true;
}

bool CsvExport::WriteConstellation(const std::vector<int16_t>& sweeps, const QString& sep,
                                   QString& out) {
  const Register* first = swp_.regOfSweep(sweeps.front());
  if (!first) return false;
  const int32_t rows = first->RgDvbDob.constellationRows;
  const int32_t columns = first->RgDvbDob.constellationColumns;
  // The product is formed in 64 bits, as two large sides could overflow 32. Past this test rows *
  // columns is at most 4194304 and fits an int32_t below.
  if (rows < 0 || columns < 0 || int64_t(rows) * columns > 2048 * 2048) return false;
  QStringList header;
  std::vector<CsvCells> cells;
  for (int16_t swId : sweeps) {
    const Register* r = swp_.regOfSweep(swId);
    if (!r) return false;
    header << kBlank + sep + lang_.LangGetStr(11130) + sep + kBlank;  // "Constellation Diagram
    const SwpYserie& raster = r->SwRgTab.constellation;
    // The size comes from the first sweep, so a later sweep with a smaller raster fails the whole
    // table.
    if (!raster.samples || raster.pointCount < rows * columns) return false;
    const auto bytes = lib_.ReadBlock(raster.samples, rows * columns, 1);
    if (!bytes) return false;
    CsvCells& own = cells.emplace_back();
    // The raster's last row first.
    for (int32_t row = rows - 1; row >= 0; --row) {
      // The number is the raster row and counts down: 4 rows are written as 3, 2, 1, 0.
      // CsvReadConstellation puts the last line of the file back into raster row 0, and drops the
      // brackets by taking 2 off the field length.
      own.text += QString::number(row) + sep + "[";
      // One character per cell from its two low bits, so the digits run from 0 to 3.
      for (int32_t c = 0; c < columns; ++c)
        own.text += QChar('0' + ((*bytes)[size_t(row) * size_t(columns) + size_t(c)] & 3));
      own.text += "]" + sep + kBlank;
      own.close();
    }
  }
  out += header.join(sep + sep) + kCrLf;
  JoinSweeps(cells, sep, sep + sep, out);
  return true;
}

bool CsvExport::WriteCodeDomainPower(const std::vector<int16_t>& sweeps, const QString& sep,
                                     QString& out) {
  QStringList header;
  std::vector<CsvCells> cells;
  for (int16_t swId : sweeps) {
    const int16_t rgId = Swp::SwRgIdOfSweep(swId);
    const Register* r = swp_.reg(rgId);
    if (!r) return false;
    const bool bitReverse = r->RgCDMA2000Settings.value8 != 0;
    const bool toTotal = r->RgCDMA2000Settings.value12 != 0;
    // "Bit Reverse Order" "Hadamard Order" "Rel Tot (dB)" / "Rel Pilot (dB)"
    header << lang_.LangGetStr(11603) + sep + lang_.LangGetStr(11602) + kBlank + sep +
                  lang_.LangGetStr(toTotal ? 11604 : 11605) + sep + kBlank;
    const int32_t sf = SuGetCdmaSpreadingFactor(swp_, rgId);
    CsvCells& own = cells.emplace_back();
    for (int32_t i = 0; i < sf; ++i) {
      const CdmaChannel entry = CdmaChannelOf(*r, i);
      // Entry i only says which entry belongs at row i in the chosen order; the row is then
      // written from that other entry.
      const int32_t index = bitReverse ? entry.bitReverseIndex : entry.walshCode;
      // An entry number outside the code entries reads nothing.
      if (index < 0 || index >= kCdmaChannels) {
        // Four separators make five empty fields, as many as a filled row has.
        own.text += sep.repeated(4);
        own.close();
        continue;
      }
      const CdmaChannel e = CdmaChannelOf(*r, index);
      // The same two settings choose among four stored powers as choose the field in
      // CsvReadCdpTable, so a power returns to where it came from.
      const double value = bitReverse ? (toTotal ? e.relTotal : e.relPilot)
                                      : (toTotal ? e.cdpRelTotal : e.cdpRelPilot);
      own.text += QString::number(e.bitReverseIndex) + sep + QString::number(e.walshCode) + sep +
                  Number(value) + sep + lang_.LangGetStr(e.channelState == 1 ? 11598 : 11599) +
                  sep + kBlank;
      own.close();
    }
  }
  out += header.join(sep + sep) + kCrLf;
  JoinSweeps(cells, sep, sep + sep, out);
  return true;
}

bool CsvExport::WriteChannelTable(const std::vector<int16_t>& sweeps, const QString& sep,
                                  QString& out) {
  if (!str) return false;
  QStringList header;
  std::vector<CsvCells> cells;
  // Hands the library's conversion to the view's row builder, so the exported levels are made by
  // the builder's own rules.
  const CdctConvert convert = [this](double v, int16_t from, int16_t base, double reference,
                                     int16_t impedance, int16_t to) {
    return lib_.ConvertYvalueToUnit(v, from, base, reference, impedance, to);
  };
  for (int16_t swId : sweeps) {
    const int16_t rgId = Swp::SwRgIdOfSweep(swId);
    if (!swp_.reg(rgId)) return false;
    // The view's own heading and rows: 26 rows at a time from each table position on.
    CdctTable table;
    SwCdctHeaderItems(swp_, lang_, rgId, table);
    QStringList labels;
    // A column heading is stacked in rows 4 and 5 of the table; the two are joined by a blank. The
    // import finds the table by the first column's joined text.
    for (const auto& column : table.cells) {
      const QString second = column[4 + 1].text;
      labels << column[4].text + (second.isEmpty() ? QString() : kBlank + second);
    }
    header << labels.join(sep) + sep;
    const int32_t sf = SuGetCdmaSpreadingFactor(swp_, rgId);
    CsvCells& own = cells.emplace_back();
    for (int32_t first = 0; first < sf; first += CdctTable::kChannelRows) {
      SwListGetCDMA2000CDCTDataItems(swp_, lang_, *str, convert, rgId, int16_t(first), table);
      // The second condition cuts the last block short: with 64 positions the blocks start at 0,
      // 26 and 52, and the last gives 12 rows.
      for (int k = 0; k < CdctTable::kChannelRows && first + k < sf; ++k) {
        // Empty positions are written too, because the import uses the row number as the table
        // position and marks a row with an empty first field as holding no channel.
        QStringList fields;
        for (const auto& column : table.cells)
          fields << column[size_t(CdctTable::kFirstChannelRow + k)].text;
        // A position without a channel keeps its fields empty.
        own.text += fields[0].isEmpty() ? sep.repeated(8) : fields.join(sep) + sep + sep + kBlank;
        own.close();
      }
    }
  }
  out += header.join(sep + sep) + kCrLf;
  // Rows only when the first sweep's results are valid.
  const Register* first = swp_.regOfSweep(sweeps.front());
  // The heading is already in `out` here. Returning false keeps a file from being written, while
  // the clipboard and CsvExportText receive the settings and the heading.
  if (!first || first->RgCDMA2000Dob.inSync != 1) return false;
  JoinSweeps(cells, sep, sep + sep, out);
  return true;
}

}  // namespace vdk
