/*
 * Moves a limit-line record between memory and two kinds of file: CSV text, parsed and built here,
 * and table files, which the library reads and writes. The library calls carry no handle, so they
 * work on one current limit line that is cleared first, then loaded and queried, or filled and
 * saved. Each of them reports through a status that is checked before the next call. CSV text is
 * built completely in memory before it goes to writeFile. When reading, the path's extension picks
 * the form; when writing, the caller picks it by the method it calls.
 */
#include "modules/editors/limitLineFile.h"

#include <platform/text.h>

#include <QFile>
#include <QFileInfo>

#include "modules/codes/translate.h"
#include "modules/editors/editorGeneral.h"
#include "modules/editors/tableCsv.h"
#include "modules/editors/tableFiles.h"
#include "modules/editors/tableLibrary.h"
#include "modules/shell/lang.h"
#include "modules/shell/message.h"
#include "modules/shell/numberText.h"
#include "modules/shell/strings.h"

namespace vdk {

namespace {

// Text numbers of the labels on the three settings lines; reader and writer share them, so both
// use the same words.
constexpr int32_t kTextXUnit = 12875;
constexpr int32_t kTextXScaling = 12876;
constexpr int32_t kTextYUnit = 12877;

QString FileNameOf(const QString& path) {
  return QFileInfo(path).fileName();
}

}  // namespace

QString EgXScaleToText(uint8_t scale) {
  return scale != 0 ? QStringLiteral("Relative") : QStringLiteral("Absolute");
}

bool EgIsCsvPath(const QString& path) {
  // Only the part after the last dot counts: "band.v2.csv" gives "CSV". Trimming the path first
  // keeps blanks at its end out of the suffix.
  const QString ext = QFileInfo(path.trimmed()).suffix().trimmed().toUpper();
  return ext == QStringLiteral("CSV") || ext == QStringLiteral("KXL");
}

// Only the CSV writer goes through writeFile; table files are saved by the library itself.
LimitLineFiles::LimitLineFiles(Messages& msg, const Lang& lang, TableCsv& csv, TableLibrary& lib)
    : writeFile(EgWriteAtomically), msg_(msg), lang_(lang), csv_(csv), lib_(lib) {}

bool LimitLineFiles::EgReadLimitLine(const QString& path, EgLimitLineRecord& r, bool show) {
  if (EgIsCsvPath(path)) {
    r.Source = 1;
    return EgReadLimitLineCsv(path, r, show);
  }
  r.Source = 0;
  return EgReadLimitLineFile(path, r, show);
}

bool LimitLineFiles::EgReadLimitLineCsv(const QString& path, EgLimitLineRecord& r, bool show) {
  QFile f(path);
  // A directory also fails this test. The message appears whatever show says, unlike the open
  // error below.
  if (!QFileInfo(path).isFile()) {
    msg_.MsgShow(10540);  // "File does not exist"
    return false;
  }
  if (!f.open(QIODevice::ReadOnly)) {
    if (show) msg_.MsgShow1Arg(kTextUndefinedError, FileNameOf(path));
    return false;
  }
  const auto bytes = EgReadAll(f, msg_, kTextUndefinedError, show);
  f.close();
  return bytes && EgReadLimitLineCsvBytes(path, *bytes, r, show);
}

bool LimitLineFiles::EgReadLimitLineCsvBytes(const QString& path, const QByteArray& bytes,
                                             EgLimitLineRecord& r, bool show) {
  const QStringList lines = EgCsvSplitLines(bytes);
  QChar sep;
  if (!csv_.EgCsvGetSeparator(lines, sep)) return false;
  int index = 0;
  // The order is that of the lines in the file: index passes from reader to reader and ends at the
  // first data line. The chain stops at the first failure, and what earlier readers stored in r
  // stays there, so a caller should read into a record it can discard, as LoadFile does.
  return csv_.EgCsvReadHeader(lines, r.Name, r.Description, sep, true, index) &&
         csv_.EgCsvReadUnit(lines, r.XUnit, sep, kTextXUnit, index, true) &&
         csv_.EgCsvReadXScale(lines, r.XScale, sep, kTextXScaling, index, true) &&
         csv_.EgCsvReadUnit(lines, r.YUnit, sep, kTextYUnit, index, true) &&
         EgCsvReadLimitRows(path, lines, sep, index, r, show);
}

bool LimitLineFiles::EgCsvReadLimitRows(const QString& path, const QStringList& lines, QChar sep,
                                        int first, EgLimitLineRecord& r, bool show) {
  std::vector<double> xs, ys;
  const int end = EgCsvEnd(lines);
  for (int i = first; i < end; ++i) {
    const int number = i - first + 1;
    if (number > kLimitLineMaxPoints) {
      msg_.MsgShow(10541);  // "Data file contains more lines then maximum"
      return false;
    }
    const QStringList f = EgCsvFields(lines[i], sep);
    const auto row = f.size() == 3 ? strings::EgStrToDouble(f[0]) : std::nullopt;
    if (f.size() == 3 && !row) {
      if (show) msg_.MsgShow1Arg(kTextUndefinedError, FileNameOf(path));
      return false;
    }
    // Reached without a row number when the field count is not three. A line "3,100,-20" in second
    // place also ends here, since 3 is not 2.
    if (!row || *row != number) {
      // "Error in reading data line %s format"
      msg_.MsgShow1Arg(10542, QString::number(number));
      return false;
    }
    const auto x = strings::EgStrToDouble(f[1]);
    const auto y = strings::EgStrToDouble(f[2]);
    if (!x || !y) {
      if (show) msg_.MsgShow1Arg(kTextUndefinedError, FileNameOf(path));
      return false;
    }
    xs.push_back(*x);
    ys.push_back(*y);
  }
  // Assigned after the last line has passed, so a bad line leaves the record's points as they
  // were. No data lines at all give empty vectors and success.
  r.X = std::move(xs);
  r.Y = std::move(ys);
  return true;
}

bool LimitLineFiles::EgReadLimitLineFile(const QString& path, EgLimitLineRecord& r, bool show) {
  if (!QFileInfo(path).isFile()) {
    msg_.MsgShow(10540);  // "File does not exist"
    return false;
  }
  int16_t st = 0;
  // Captures st by reference, so it reports the status of the call that has just failed; row tells
  // which point was being handled, 0 before the first.
  const auto fail = [&](int32_t row) {
    ReportTableFileError(msg_, lib_, st, row, show);
    return false;
  };
  lib_.LimitLineClear(st);
  if (st) return fail(0);
  lib_.LimitLineLoadFile(st, path);
  if (st) return fail(0);
  r.Name = lib_.LimitLineGetName(st);
  if (st) return fail(0);
  r.Description = lib_.LimitLineGetDescription(st);
  if (st) return fail(0);
  r.XScale = lib_.LimitlineGetXScale(st);
  if (st) return fail(0);
  r.XUnit = lib_.LimitlineGetXUnit(st);
  if (st) return fail(0);
  r.YUnit = lib_.LimitlineGetYUnit(st);
  if (st) return fail(0);
  const int16_t count = lib_.LimitLineGetNumberOfPoints(st);
  if (st) return fail(0);
  if (count > kLimitLineMaxPoints) {
    msg_.MsgShow(10541);  // "Data file contains more lines then maximum"
    return false;
  }
  // A negative count gives empty vectors, and the loop below then does not run.
  r.X.assign(size_t(std::max<int16_t>(count, 0)), 0);
  r.Y.assign(r.X.size(), 0);
  for (int16_t i = 0; i < count; ++i) {
    r.X[size_t(i)] = lib_.LimitLineRowGetXValue(st, i);
    if (st) return fail(i);
    r.Y[size_t(i)] = lib_.LimitLineRowGetYValue(st, i);
    if (st) return fail(i);
  }
  return true;
}

bool LimitLineFiles::mayWrite(const QString& path) {
  return EgMayWrite(msg_, csv_.editorState(), path);
}

bool LimitLineFiles::EgWriteLimitLineFile(const QString& path, const EgLimitLineRecord& r,
                                          bool show) {
  // Settled before the library is touched, so a refusal leaves its current limit line alone.
  if (!mayWrite(path)) return false;
  int16_t st = 0;
  const auto fail = [&](int32_t row) {
    ReportTableFileError(msg_, lib_, st, row, show);
    return false;
  };
  lib_.LimitLineClear(st);
  if (st) return fail(0);
  lib_.LimitLineSetName(st, r.Name);
  if (st) return fail(0);
  lib_.LimitLineSetDescription(st, r.Description);
  if (st) return fail(0);
  lib_.LimitlineSetXScale(st, r.XScale);
  if (st) return fail(0);
  lib_.LimitlineSetXUnit(st, r.XUnit);
  if (st) return fail(0);
  lib_.LimitLineSetYUnit(st, r.YUnit);
  if (st) return fail(0);
  const int16_t count = std::min<int16_t>(r.Count(), kLimitLineMaxPoints);
  for (int16_t i = 0; i < count; ++i) {
    // The values are set on row i right after this, so the code relies on the insert having made
    // that row.
    lib_.LimitLineInsertPoint(st);
    if (st) return fail(i);
    lib_.LimitLineRowSetXValue(st, i, r.X[size_t(i)]);
    if (st) return fail(i);
    // A record with fewer y than x values is filled up with 0: with 3 x and 2 y the third point
    // gets y = 0.
    lib_.LimitLineRowSetYValue(st, i, i < static_cast<int>(r.Y.size()) ? r.Y[size_t(i)] : 0);
    if (st) return fail(i);
  }
  lib_.LimitLineSaveFile(st, path);
  if (st) return fail(count);
  return true;
}

QByteArray LimitLineFiles::EgLimitLineCsvBytes(const EgLimitLineRecord& r, QString& refused) const {
  const QString sep = QStringLiteral(",");
  const QString nl = QStringLiteral("\r\n");
  // The name label can be supplied from outside through nameLabelId; without it the fixed text
  // number is used.
  const int32_t label = csv_.nameLabelId ? csv_.nameLabelId() : 12823;
  QString t;
  t += lang_.LangGetStr(label) + sep + r.Name + nl;
  t += lang_.LangGetStr(12778) + sep + r.Description + nl;  // "Description"
  t += lang_.LangGetStr(kTextXUnit) + sep + SuUnitToString(lang_, r.XUnit) + nl;
  t += lang_.LangGetStr(kTextXScaling) + sep + EgXScaleToText(r.XScale) + nl;
  t += lang_.LangGetStr(kTextYUnit) + sep + SuUnitToString(lang_, r.YUnit) + nl;
  for (int i = 0; i < r.Count(); ++i)
    t += QString::number(i + 1) + sep + EgCsvNumber(r.X[size_t(i)]) + sep +
         EgCsvNumber(i < static_cast<int>(r.Y.size()) ? r.Y[size_t(i)] : 0) + nl;
  // Checked unit by unit before converting, so that the first character the code page lacks can be
  // handed back in refused. The result is then empty.
  for (QChar c : t)
    if (!platform::text::UnitToCp1252(c.unicode())) {
      refused = c;
      return {};
    }
  const auto bytes = platform::text::Utf16ToCp1252(t.toStdU16String());
  return bytes ? QByteArray::fromStdString(*bytes) : QByteArray();
}

bool LimitLineFiles::EgWriteLimitLineCsv(const QString& path, const EgLimitLineRecord& r,
                                         bool show) {
  if (!mayWrite(path)) return false;
  QString refused;
  const QByteArray bytes = EgLimitLineCsvBytes(r, refused);
  // Receives refused along with the bytes, since an empty array alone would not tell which
  // character stopped the text.
  return EgWriteCsvText(msg_, path, bytes, refused, writeFile, show);
}

}  // namespace vdk
