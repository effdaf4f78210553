#include "modules/files/csvSweepImport.h"

#include <platform/missing.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <exception>
#include <new>
#include <optional>

#include "modules/codes/translate.h"
#include "modules/codes/unitCodes.h"
#include "modules/files/csvItems.h"
#include "modules/items/value.h"
#include "modules/shell/instrumentMode.h"
#include "modules/shell/lang.h"
#include "modules/shell/message.h"
#include "modules/shell/strings.h"
#include "modules/sweep/rgTests.h"
#include "modules/sweep/swp.h"
#include "modules/sweep/swpReg.h"

namespace vdk {
namespace {

constexpr int32_t kTextLoadError = 10446;     // "Error loading CSV File (%s)."
constexpr int32_t kTextUnknownField = 10448;  // "Don't know what to do with field: %s"
constexpr int32_t kTextLineError = 10415;     // "Error in line %s of file %s"
constexpr int32_t kTextSampleCount = 10451;   // "File contains %s samples instead of %s"
constexpr int32_t kTextSampleData = 10452;    // "Error in sample data"
constexpr int16_t kRegisterSource = 2;
constexpr int32_t kTraceRows = 1201;
constexpr int32_t kEchoRows = 8192;
constexpr int32_t kCdmaRows = 128;
// A constellation larger than this (cells per side) is refused as bad sample data.
constexpr int32_t kMaxRasterSide = 2048;

// A run-time fault of the import: it ends with text 10446.
struct ImportFault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

QString BlankLed(int64_t n) {
  return n < 0 ? QString::number(n) : ' ' + QString::number(n);
}

// The blanks that trimming drops: ASCII white space and the no-break space (0xA0).
bool IsBlankByte(char ch) {
  const auto b = static_cast<unsigned char>(ch);
  return b == ' ' || (b >= 0x09 && b <= 0x0D) || b == 0xA0;
}

// The start row: the first line whose first column reads as a number (digits before any
// character other than digits, sign, exponent, separators and blanks); the last line when none.
bool IsNumericText(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsBlankByte(text[i])) ++i;
  for (; i < text.size(); ++i) {
    const char ch = text[i];
    if (ch >= '0' && ch <= '9') return true;
    switch (ch) {
      case '+':
      case '-':
      case 'e':
      case 'E':
      case '.':
      case ',':
      case ' ':
        continue;
      default:
        return false;
    }
  }
  return false;
}

qsizetype StartRow(const CsvSweepColumns& c) {
  for (qsizetype i = 0; i < c.lineCount(); ++i)
    if (IsNumericText(c.bytes(0, i))) return i;
  return c.lineCount() - 1;
}

// The usual sample text, a sign, digits and one decimal separator of either kind, read straight
// from the file's bytes; anything else (exponents, group marks, odd texts) is read as text by
// EgStrToDouble.
std::optional<double> SampleNumber(std::string_view text) {
  const auto slow = [text] { return strings::EgStrToDouble(CsvDecode(text)); };
  size_t from = 0, to = text.size();
  while (from < to && IsBlankByte(text[from])) ++from;
  while (to > from && IsBlankByte(text[to - 1])) --to;
  char buf[32];
  if (from == to || to - from >= sizeof buf) return slow();
  size_t i = from;
  const bool negative = text[i] == '-';
  if (negative || text[i] == '+') ++i;
  size_t n = 0;
  bool separator = false;
  for (; i < to; ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      buf[n++] = c;
    } else if ((c == '.' || c == ',') && !separator) {
      separator = true;
      buf[n++] = '.';
    } else {
      return slow();
    }
  }
  double v = 0;
  const auto r = std::from_chars(buf, buf + n, v, std::chars_format::general);
  if (r.ec != std::errc() || r.ptr != buf + n || !std::isfinite(v)) return slow();
  return negative ? -v : v;
}

// A sample text: a number (either separator) or the missing value; a text that starts like a
// number but does not read as one is a fault.
// The x column of the sample rows against the axis the settings gave: the export writes row i at
// xFirst + (xLast - xFirst) / (n - 1) * i, so a file cut short, or with rows lost or added, puts
// rows away from their place. Such a file would show its samples at other places: it is refused.
// Rows whose x is no number are left to the sample readers.
void RowsMatchTheAxis(const CsvSweepColumns& c, const SwpSwRg& rg) {
  const qsizetype start = StartRow(c);
  const qsizetype n = c.lineCount() - 1 - start;
  if (start < 1 || n < 1) return;
  const double x0 = rg.xFirst, x1 = rg.xLast;
  if (n > 1 && x0 == x1) return;  // the settings gave no axis to check against
  const double step = n > 1 ? (x1 - x0) / double(n - 1) : 0;
  // Half a step either way, and the digits the export writes.
  const double slack = std::max(std::fabs(step) / 2, 1e-9 * std::max(std::fabs(x0), std::fabs(x1)));
  for (qsizetype i = 0; i < n; ++i) {
    const std::string_view text = c.bytes(0, start + i);
    if (!IsNumericText(text)) continue;
    const auto x = SampleNumber(text);
    if (!x || std::fabs(*x - (x0 + step * double(i))) > slack)
      throw ImportFault("sample rows do not fit the axis");
  }
}

double SampleValue(std::string_view text) {
  if (!IsNumericText(text)) return platform::kMissingValue;
  const auto v = SampleNumber(text);
  if (!v) throw ImportFault("sample text");
  return *v;
}

// A number by the regional format; a text that reads as none is a fault of the file.
double NumberOf(const QString& text) {
  const auto v = strings::EgStrToDouble(text);
  if (!v || !std::isfinite(*v)) throw ImportFault("number text");
  return *v;
}

// A whole number, rounded as the regional conversion rounds; one beyond 32 bits is a fault.
int64_t IntegerOf(const QString& text) {
  const double v = NumberOf(text);
  if (std::fabs(v) > 2147483647.0) throw ImportFault("integer text");
  return std::llrint(v);
}

// The level display of a table or echo pattern: 0 dB on top over 50 dB, logarithmic.
void ForceDbDisplay(Register& r) {
  r.RgAmplitudeSettings.referenceLevel = 0.0;
  r.RgAmplitudeSettings.amplitudeUnit = unit::kDb;
  r.RgAmplitudeSettings.referencePosition = 1.0;
  r.RgAmplitudeSettings.scaleRange = 50.0;
  r.RgAmplitudeSettings.scaleType = 0;
  r.RgTraceSettings.detector = 1;
}

}  // namespace

CsvSweepImport::CsvSweepImport(Swp& swp, Items& items, const Lang& lang, Messages& msg,
                               CsvSweepLibrary& lib)
    : swp_(swp), items_(items), lang_(lang), msg_(msg), lib_(lib) {}

bool CsvSweepImport::ImportCsvFile(const QString& fileName, bool openTables) {
  QFile f(fileName);
  const QString name = QFileInfo(fileName).fileName();
  if (!f.open(QIODevice::ReadOnly)) {
    msg_.MsgShow1Arg(kTextLoadError, name);
    return false;
  }
  // Refused by its size before it is read; a file without one (a pipe) is read no further.
  if (f.size() > qint64{kCsvMaxFileBytes}) {
    msg_.MsgShowFileTooLarge(kTextLoadError, name, kCsvMaxFileBytes);
    return false;
  }
  const QByteArray bytes = f.read(qint64{kCsvMaxFileBytes} + 1);
  if (bytes.size() > qsizetype{kCsvMaxFileBytes}) {
    msg_.MsgShowFileTooLarge(kTextLoadError, name, kCsvMaxFileBytes);
    return false;
  }
  return ImportCsvBytes(bytes, name, fileName, openTables);
}

bool CsvSweepImport::ImportCsvBytes(const QByteArray& bytes, const QString& name,
                                    const QString& path, bool openTables) {
  int16_t winId = 0;
  try {
    // The kind from the first three lines; the fields are split once the separator is known.
    const auto kind = DetectCsvKind(lang_, CsvReadLines(bytes, 3));
    if (!kind) throw ImportFault("too few lines");
    if (*kind != kCsvKindSweep) {
      if (openTables) {
        if (setModelType) setModelType(*kind);
        if (openEditor) openEditor(*kind, path);
      }
      return false;
    }
    if (setModelType) setModelType(kCsvModelDataset);
    if (checkLibrary && !checkLibrary()) return false;
    const auto separator = CsvGetSweepSeparator(lang_, bytes);
    if (!separator) {
      msg_.MsgShow1Arg(kTextLoadError, name);
      return false;
    }
    winId = newWindow ? newWindow() : int16_t{0};
    if (winId < 1 || winId > swp::kWindows) return false;
    if (!CsvReadSweeps(bytes, char(separator->unicode()), winId, name)) {
      if (winId && closeWindow) closeWindow(winId);
      return false;
    }
    swp_.SwResetModifiedIfEmpty(winId);
    if (!showWindow || !showWindow(winId, name)) {
      if (closeWindow) closeWindow(winId);
      return false;
    }
    return true;
  } catch (const std::exception&) {
    msg_.MsgShow1Arg(kTextLoadError, name);
    if (winId && closeWindow) closeWindow(winId);
    return false;
  }
}

bool CsvSweepImport::CsvCreateSweeps(int count, int16_t winId) {
  if (count < 1) return false;
  int16_t swId = swp_.SwGetFirstSweep(winId);
  for (int i = 0; i < count; ++i) {
    if (i > 0) swId = swp_.SwAddSweep(winId, swId, false);
    if (swId <= 0) return false;
    const int16_t rgId = swp_.SwRgInit(swId);
    if (SwpSwPlot* p = swp_.plot(swId)) p->rgId = rgId;
    if (Register* r = swp_.reg(rgId))
      SwRgInitAdmin(r->SwRgTab, swId, rgId, kRegisterSource, QString());
  }
  return true;
}

bool CsvSweepImport::CsvReadSweeps(const QByteArray& bytes, char separator, int16_t winId,
                                   const QString& name) {
  const auto columns = CsvSplitColumns(bytes, separator);
  if (!columns || !CsvCreateSweeps(int(columns->size()), winId)) return false;
  CsvItemReader reader(items_, labels_);
  reader.setYScales = setYScales;
  const std::vector<int16_t> sweeps = swp_.chainOfWindow(winId);
  if (sweeps.size() < columns->size()) return false;
  for (size_t i = 0; i < columns->size(); ++i) {
    const int16_t swId = sweeps[i];
    const int16_t rgId = swp_.SwGetRgId(swId);
    const CsvSweepColumns& c = (*columns)[i];
    if (!CsvReadSweepSettings(c, rgId, name, reader)) return false;
    if (setYScales) setYScales(rgId);
    if (initPlotScales) initPlotScales(winId);
    traceRowsRead_ = false;
    if (!CsvReadSamples(c, rgId)) return false;
    CsvFinishSweep(int(i) + 1, swId, winId);
    // The axis is the sweep's once it is finished.
    if (const Register* r = swp_.reg(rgId); r && traceRowsRead_) RowsMatchTheAxis(c, r->SwRgTab);
  }
  return true;
}

bool CsvSweepImport::CsvReadSweepSettings(const CsvSweepColumns& c, int16_t rgId,
                                          const QString& name, CsvItemReader& reader) {
  qsizetype i = 0;
  try {
    for (; i < c.lineCount(); ++i) {
      const int code = reader.CsvReadItem(i, rgId, c);
      if (code == kCsvItemEnd) return true;
      if (code == kCsvItemUnknown)
        msg_.MsgShow1Arg(kTextUnknownField, c.at(0, i) + ' ' + c.at(1, i));
    }
  } catch (const std::exception&) {
    // a value a row cannot take: reported with its line below
  }
  msg_.MsgShow2Arg(kTextLineError, QString::number(i + 1), name);
  return false;
}

bool CsvSweepImport::CsvReadSamples(const CsvSweepColumns& c, int16_t rgId) {
  const Register* r = swp_.reg(rgId);
  if (!r) return false;
  switch (InstrumentModeOf(r->RgAdminSettings.instrumentMode)) {
    case InstrumentMode::DigitalStandard:
    case InstrumentMode::PowerMeter:
    case InstrumentMode::Receiver:
    case InstrumentMode::Wcdma:
      return true;
    case InstrumentMode::Cdma2000:
      if (SwIsCdma2000CodeDomainPower(swp_, rgId)) return CsvReadCdpTable(c, rgId);
      if (SwIsCdma2000ChannelTable(swp_, rgId)) return CsvReadCdmaChannelTable(c, rgId);
      return true;
    case InstrumentMode::Tv:
      if (SwIsDvbConstellation(swp_, rgId)) return CsvReadConstellation(c, rgId);
      if (SwIsDvbEchoPattern(swp_, rgId)) {
        if (!CsvReadEchoPattern(c, rgId)) return false;
        if (updateEchoPattern) updateEchoPattern(rgId);
        return true;
      }
      if (SwIsDvbMerK(swp_, rgId)) return CsvReadTraceSamples(c, rgId);
      if (SwIsDvbAmplPhaseGd(swp_, rgId)) return CsvReadDvbTraces(c, rgId);
      return true;
    default:
      return CsvReadTraceSamples(c, rgId);
  }
}

void CsvSweepImport::CsvFinishSweep(int sweepNumber, int16_t swId, int16_t winId) {
  const int16_t rgId = swp_.SwGetRgId(swId);
  Register* r = swp_.reg(rgId);
  if (!r) return;
  r->RgTraceSettings.showTrace = 1;
  if (setYScales) setYScales(rgId);
  if (initPlotScales) initPlotScales(winId);
  if (SwpWin* w = swp_.win(winId)) w->showResultsPane = 1;
  if (const SwpWin* w = swp_.win(winId); w && initWindowTexts)
    initWindowTexts(w->formId, rgId, swId);
  if (SwpSwPlot* p = swp_.plot(swId))
    p->colour = swp_.SwSweepColors[size_t(std::clamp(sweepNumber, 1, 4))];
  // The memory twin: everything but the GPS settings, the AM modulation depth and the MPEG
  // decoder settings.
  r->TakeMemoryCopy(
      RecordsOf({RegisterRecord::RgGPSSettings, RegisterRecord::RgAMModulationDepthDob,
                 RegisterRecord::RgDvbMpegDecoderSettings}));
}

void CsvSweepImport::CsvSetSamplesXUnit(int16_t rgId, const QString& header) {
  Register* r = swp_.reg(rgId);
  const qsizetype open = header.indexOf('[');
  // An empty header is what the export writes for an x unit it has no text for.
  if (open < 0 && header.trimmed().isEmpty()) return;
  if (open < 0) throw ImportFault("column header without unit");
  if (!r) return;
  const qsizetype close = header.indexOf(']', open);
  const QString unit = header.mid(open + 1, close < 0 ? -1 : close - open - 1);
  if (unit == lang_.LangGetStr(12347)) {  // "Hz"
    r->SwRgTab.trace1.xUnit = unit::kHz;
  } else if (unit == lang_.LangGetStr(12346)) {  // "s"
    r->SwRgTab.trace1.xUnit = unit::kSecond;
  } else if (unit == lang_.LangGetStr(12373)) {  // "m"
    r->SwRgTab.trace1.xUnit = unit::kMetre;
    r->RgAdminSettings.lengthUnit = unit::kMetre;
  } else if (unit == lang_.LangGetStr(12374)) {  // "F": distances in feet
    r->SwRgTab.trace1.xUnit = unit::kMetre;
    r->RgAdminSettings.lengthUnit = unit::kFeet;
  }
}

void CsvSweepImport::Install(SwpYserie& series, GenElems block, int32_t count) {
  if (series.samples) lib_.FreeBlock(series.samples);
  series.samples = block;
  series.pointCount = count;
}

GenElems CsvSweepImport::TraceBlock(const std::vector<double>& values) {
  std::vector<uint8_t> bytes(size_t(kTraceRows) * sizeof(double));
  for (size_t i = 0; i < size_t(kTraceRows); ++i) {
    const double v = i < values.size() ? values[i] : platform::kMissingValue;
    std::memcpy(bytes.data() + i * sizeof(double), &v, sizeof v);
  }
  const GenElems block = lib_.NewBlock(bytes, sizeof(double));
  if (!block) throw std::bad_alloc();
  return block;
}

bool CsvSweepImport::CsvReadTraceSamples(const CsvSweepColumns& c, int16_t rgId) {
  Register* r = swp_.reg(rgId);
  if (!r) return false;
  const qsizetype start = StartRow(c);
  if (start < 1) throw ImportFault("no column header");
  CsvSetSamplesXUnit(rgId, c.at(0, start - 1));
  const qsizetype n = c.lineCount() - 1 - start;
  // Settings without a single sample row are no sweep (the file was cut, or is not an export).
  if (n < 1) throw ImportFault("no sample rows");
  if (n > kTraceRows) {
    msg_.MsgShow2Arg(kTextSampleCount, BlankLed(n), BlankLed(kTraceRows));
    return false;
  }
  traceRowsRead_ = true;
  // The header tells one series from two (" " in its third column): the first row may be a
  // dual trace's invalid sample, written " " in both columns.
  const int columns = c.at(2, start - 1) == QStringLiteral(" ") ? 1 : 2;
  // A y unit that no settings line gave comes from the column header ("Magnitude [dBm]"):
  // without one every level would read as a missing value.
  if (SwGetYUnit(swp_, rgId, 0) == 0) {
    const QString header = c.at(1, start - 1);
    const qsizetype open = header.indexOf('['), close = header.indexOf(']', open + 1);
    const uint8_t unit =
        open < 0 || close < 0 ? 0 : SuUnitToNumber(lang_, header.mid(open + 1, close - open - 1));
    if (unit != kUnitUnknown) {
      r->SwRgTab.trace1.displayUnit = unit;
      if (r->RgAmplitudeSettings.amplitudeUnit == 0) r->RgAmplitudeSettings.amplitudeUnit = unit;
    }
  }
  const uint8_t u = SwGetYUnit(swp_, rgId, 0);
  const uint8_t target = (u == 28 || u == 29 || u == 31 || u == 37) ? unit::kDbuVm
                         : u == unit::kDb                           ? unit::kDb
                                                                    : unit::kDbm;
  const double ref = SwGetRefLevel(swp_, rgId, 0);
  const uint8_t base = SwGetYvalueBaseUnit(u, SwGetScaleMode(swp_, rgId, 0));
  // How a shown value becomes the stored one, decided once for the sweep.
  const uint8_t shownUnit = SwIsPhase(swp_, rgId, 0) || SwIsGroupDelay(swp_, rgId, 0) ? 0
                            : SwIsVswr(swp_, rgId, 0)                                 ? 26
                            : SwIsReflCoefRho(swp_, rgId, 0)                          ? 35
                            : SwIsReflCoefMilliRho(swp_, rgId, 0)                     ? 36
                            : SwIsCableLoss(swp_, rgId, 0)                            ? unit::kDb
                                                                                      : 255;
  const int16_t input = r->RgAmplitudeSettings.rfInput;
  const auto stored = [&](double v) {
    if (platform::IsMissingValue(v) || shownUnit == 0) return v;
    if (shownUnit != 255) return lib_.ConvertToYvalue(v, shownUnit);
    return lib_.ConvertYvalueToUnit(v, u, base, ref, input, target);
  };
  std::vector<double> series[2];
  for (int s = 0; s < columns; ++s) series[s].reserve(size_t(n));
  for (qsizetype i = 0; i < n; ++i)
    for (int s = 0; s < columns; ++s)
      series[s].push_back(stored(SampleValue(c.bytes(1 + s, start + i))));
  SwpYserie* out[2] = {&r->SwRgTab.trace1, &r->SwRgTab.trace1Second};
  for (int s = 0; s < columns; ++s) {
    Install(*out[s], TraceBlock(series[s]), int32_t(n));
  }
  return true;
}

bool CsvSweepImport::CsvReadDvbTraces(const CsvSweepColumns& c, int16_t rgId) {
  Register* r = swp_.reg(rgId);
  if (!r) return false;
  const qsizetype start = StartRow(c);
  if (start < 1) throw ImportFault("no column header");
  CsvSetSamplesXUnit(rgId, c.at(0, start - 1));
  const qsizetype n = c.lineCount() - 1 - start;
  // Settings without a single sample row are no sweep (the file was cut, or is not an export).
  if (n < 1) throw ImportFault("no sample rows");
  if (n > kTraceRows) {
    msg_.MsgShow2Arg(kTextSampleCount, BlankLed(n), BlankLed(kTraceRows));
    return false;
  }
  // Second series only where the channel-analysis settings flag one (trace mode 0 is a view
  // of a second curve).
  const SwpSuChannelAnalysisTraceSettings& ca = r->RgChannelAnalysisTraceSettings;
  const bool second[2] = {ca.trace1ModeIsZero == 1, ca.trace2ModeIsZero == 1};
  SwpYserie* out[4] = {&r->SwRgTab.trace1, &r->SwRgTab.trace1Second, &r->SwRgTab.trace2,
                       &r->SwRgTab.trace2Second};
  for (int k = 0; k < 4; ++k) {
    const bool used = k % 2 == 0 || second[k / 2];
    if (!used) {
      out[k]->pointCount = 0;
      continue;
    }
    std::vector<double> v;
    for (qsizetype i = 0; i < n; ++i) v.push_back(SampleValue(c.bytes(1 + k, start + i)));
    Install(*out[k], TraceBlock(v), int32_t(n));
  }
  return true;
}

bool CsvSweepImport::CsvReadConstellation(const CsvSweepColumns& c, int16_t rgId) {
  Register* r = swp_.reg(rgId);
  if (!r) return false;
  const qsizetype start = StartRow(c);
  const qsizetype rows = c.lineCount() - 1 - start;
  // "[0123]": one digit per cell between the brackets; every row as long as the first.
  const qsizetype columns = rows > 0 ? c.at(1, start).size() - 2 : 0;
  if (rows < 1 || columns < 1 || rows * columns > kMaxRasterSide * kMaxRasterSide) {
    msg_.MsgShow(kTextSampleData);
    return false;
  }
  std::vector<uint8_t> cells(size_t(rows) * size_t(columns));
  for (qsizetype row = 0; row < rows; ++row) {
    const QString text = c.at(1, start + row);
    if (text.size() != columns + 2) {
      msg_.MsgShow(kTextSampleData);
      return false;
    }
    // The file's last row is the raster's first.
    const size_t at = size_t(rows - 1 - row) * size_t(columns);
    for (qsizetype col = 0; col < columns; ++col) {
      const QChar ch = text[col + 1];
      if (!ch.isDigit()) throw ImportFault("constellation cell");
      cells[at + size_t(col)] = uint8_t(ch.digitValue());
    }
  }
  const GenElems block = lib_.NewBlock(cells, 1);
  if (!block) throw std::bad_alloc();
  Install(r->SwRgTab.constellation, block, int32_t(cells.size()));
  r->RgDvbDob.constellationRows = int32_t(rows);
  r->RgDvbDob.constellationColumns = int32_t(columns);
  return true;
}

bool CsvSweepImport::CsvReadEchoPattern(const CsvSweepColumns& c, int16_t rgId) {
  Register* r = swp_.reg(rgId);
  if (!r) return false;
  const qsizetype start = StartRow(c);
  const qsizetype n = c.lineCount() - 1 - start;
  if (n != kEchoRows) {
    msg_.MsgShow(kTextSampleData);
    return false;
  }
  for (qsizetype i = 0; i < n; ++i) {
    const auto v = strings::EgStrToDouble(c.at(1, start + i));
    if (!v) throw ImportFault("echo level");
    r->RgDvbEchoPattern.pattern[i] = float(*v);
  }
  ForceDbDisplay(*r);
  return true;
}

bool CsvSweepImport::CsvReadCdpTable(const CsvSweepColumns& c, int16_t rgId) {
  Register* r = swp_.reg(rgId);
  if (!r) return false;
  const qsizetype start = StartRow(c);
  const qsizetype n = c.lineCount() - 1 - start;
  if (n > kCdmaRows) {
    msg_.MsgShow(kTextSampleData);
    return false;
  }
  const bool bitReverse = r->RgCDMA2000Settings.value8 != 0;
  const bool toTotal = r->RgCDMA2000Settings.value12 != 0;
  const QString active = lang_.LangGetStr(11598);  // "Active"
  for (qsizetype i = 0; i < n; ++i) {
    const qsizetype line = start + i;
    const int64_t a = IntegerOf(c.at(0, line)), b = IntegerOf(c.at(1, line));
    if (a < 0 || a >= kCdmaRows || b < 0 || b >= kCdmaRows) {
      msg_.MsgShow(kTextSampleData);
      return false;
    }
    const double power = NumberOf(c.at(2, line));
    SwpMtCDMA2000OutCDPDob& e = r->RgCDMA2000Dob.codeChannel[a];
    e.code84 = int32_t(a);
    e.count48 = uint32_t(b);
    // Hadamard order: value8 to total, value16 to pilot; bit-reverse order: value24, value32.
    if (bitReverse && toTotal)
      e.value24 = power;
    else if (bitReverse)
      e.value32 = power;
    else if (toTotal)
      e.value8 = power;
    else
      e.value16 = power;
    e.count56 = c.at(3, line) == active ? 1 : 0;
  }
  ForceDbDisplay(*r);
  return true;
}

bool CsvSweepImport::CsvReadCdmaChannelTable(const CsvSweepColumns& c, int16_t rgId) {
  Register* r = swp_.reg(rgId);
  if (!r) return false;
  const QString headerText = lang_.LangGetStr(11560) + ' ' + lang_.LangGetStr(11561);
  qsizetype header = 0;
  while (header < c.lineCount() && c.at(0, header) != headerText) ++header;
  if (header >= c.lineCount()) return false;
  const qsizetype n = c.lineCount() - 1 - header - 1;
  if (n > kCdmaRows) {
    msg_.MsgShow(kTextSampleData);
    return false;
  }
  const auto text = [this](int32_t id) { return lang_.LangGetStr(id); };
  SwpSuCDMA2000Settings& settings = r->RgCDMA2000Settings;
  const QString unitText = c.at(5, header);
  uint8_t unit = unit::kDbm;
  if (unitText.contains(text(11571)))  // "(dBuV)"
    unit = unit::kDbuV;
  else if (unitText.contains(text(11570)))  // "(dBmV)"
    unit = unit::kDbmV;
  else if (unitText.contains(text(11572)))  // "(V)"
    unit = unit::kV;
  else if (unitText.contains(text(11573)))  // "(W)"
    unit = unit::kW;
  settings.flag80 = unit;
  const bool toTotal = c.at(6, header).contains(text(11578));  // "to Total (dB)"
  settings.value12 = toTotal ? 1 : 0;
  const double reference = SwGetRefLevel(swp_, rgId, 0);
  const int16_t impedance = r->RgAmplitudeSettings.rfInput;
  for (qsizetype k = 0; k < n; ++k) {
    const qsizetype line = header + 1 + k;
    const QString type = c.at(0, line);
    if (type.isEmpty()) {
      r->RgCDMA2000Dob.codeIndex[k] = -1;
      continue;
    }
    const QString walsh = c.at(1, line);
    const qsizetype point = walsh.indexOf('.');
    const int64_t code = IntegerOf(walsh.left(point));
    const int64_t sf = IntegerOf(point < 0 ? QString() : walsh.mid(point + 1));
    if (code < 0 || code >= kCdmaRows) {
      msg_.MsgShow(kTextSampleData);
      return false;
    }
    SwpMtCDMA2000OutCDPDob& e = r->RgCDMA2000Dob.codeChannel[code];
    e.count48 = uint32_t(code);
    e.count60 = uint32_t(sf);
    r->RgCDMA2000Dob.codeIndex[k] = int32_t(code);
    e.value72 = NumberOf(c.at(2, line));
    e.flag80 = c.at(4, line) == text(11599) ? 0 : 1;  // "Inactive"
    // Watts and volts come as the export printed them: pW or nW, uV or mV.
    double power = NumberOf(c.at(5, line));
    if (unit == unit::kW)
      power *= power < 1.0 ? 1e-12 : 1e-9;
    else if (unit == unit::kV)
      power *= power < 1.0 ? 1e-6 : 1e-3;
    e.value0 = lib_.ConvertYvalueToUnit(power, unit, unit, reference, impedance, unit::kDbm);
    const double relative = NumberOf(c.at(6, line));
    if (toTotal)
      e.value24 = relative;
    else
      e.value32 = relative;
    const QString rc = c.at(3, line);
    e.count52 = rc == text(11609) ? 1u : rc == text(11610) ? 2u : 11611u;  // "1 to 2" "3 to 5"
    e.code88 = type == text(11581) ? 1 : type == text(11582) ? 2 : type == text(11583) ? 3 : 0;
  }
  ForceDbDisplay(*r);
  return true;
}

}  // namespace vdk
