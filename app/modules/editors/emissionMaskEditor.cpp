/*
 * Loads, edits, checks, previews and saves a TV emission mask held as a fixed array of segments.
 * LoadFile picks a reader by the path's suffix and replaces the editor's values only after that
 * reader has succeeded. Saving goes to the dataset library or, for a CSV suffix, through
 * SemCsvBytes, and both write only the leading run of valid segments. The free CSV functions get
 * the message, language and label services in a context and touch no editor state. The code of the
 * chosen standard steers the rest: for ISDB-T the RBW is forced to one value and CheckTable tests
 * the mask.
 */
#include "modules/editors/emissionMaskEditor.h"

#include <platform/text.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "modules/codes/model.h"
#include "modules/codes/translate.h"
#include "modules/editors/editorGeneral.h"
#include "modules/editors/tableCsv.h"
#include "modules/editors/tableFiles.h"
#include "modules/editors/tableLibrary.h"
#include "modules/editors/tvTableLibrary.h"
#include "modules/shell/lang.h"
#include "modules/shell/message.h"
#include "modules/shell/numberText.h"

namespace vdk {

namespace {

// Compared with code(), never with `standard`, which is a position in the list.
constexpr uint8_t kIsdbt = 6;
constexpr double kTvRbw = 10000;
constexpr int32_t kTextTooMany = 10541;  // "Data file contains more lines then maximum"

// These are text ids, so the labels written and recognised in a CSV file are those of the current
// language.
const SemCsvLabels kMaskLabels{12865, {12988, 12989, 12990, 12973, 12974, 12975, 12976}, 12972};

// A segment's values in the order the file and the CSV lines hold them: the range, the limit
// check mode (no field), the limits (an empty one is written as 0).
struct MaskColumn {
  // No value marks the limit check mode, which has its own library calls and its own text
  // conversion.
  std::optional<SemField> field;
  bool emptyAsZero;
};
// Both writers and the library reader walk this table, so a new order changes the CSV line order
// as well. The CSV reader goes by label and does not depend on it.
constexpr MaskColumn kMaskColumns[] = {
    {SemField::RangeStart, false},   {SemField::RangeStop, false},
    {SemField::RBW, false},          {std::nullopt, false},
    {SemField::LimitStartAbs, true}, {SemField::LimitStopAbs, true},
    {SemField::LimitStartRel, true}, {SemField::LimitStopRel, true}};

// Gives the part after the last dot without the dot, so "mask.v2.csv " becomes "CSV".
QString Suffix(const QString& path) {
  return QFileInfo(path.trimmed()).suffix().trimmed().toUpper();
}

}  // namespace

const SemCsvLabels& SemMaskCsvLabels() {
  return kMaskLabels;
}

bool ReadSegmentCsvLines(const SemCsvContext& ctx, const QStringList& lines, QChar sep, int index,
                         uint8_t& code, Segments& segments, bool& reported) {
  reported = false;
  if (!ctx.csv.EgCsvReadStandardType(lines, code, sep, ctx.labels.standard, index)) {
    ctx.msg.MsgShow(10489);  // "Measurement in file incorrect"
    reported = true;
    return false;
  }
  const int end = EgCsvEnd(lines);
  for (int line = index; line < index + 8; ++line) {
    if (line >= end) return false;
    const QStringList f = EgCsvFields(lines[line], sep);
    const QString label = f.value(0);
    // Stays -1 when no field label matches; the line is then either the mode line or passed over.
    int field = -1;
    for (size_t i = 0; i < kSemFields.size(); ++i)
      if (label == ctx.lang.LangGetStr(ctx.labels.fields[i])) field = static_cast<int>(i);
    const bool mode = label == ctx.lang.LangGetStr(ctx.labels.mode);
    if (field < 0 && !mode) continue;
    // The label is not counted as a value. This test also keeps the index j - 1 below inside the
    // segment array.
    if (f.size() - 1 > kSemSegments) {
      ctx.msg.MsgShow(kTextTooMany);
      reported = true;
      return false;
    }
    // Value j belongs to segment j - 1, so f[1] goes to segments[0]. A short line leaves the later
    // segments as they were, which is why the caller passes cleared ones.
    for (qsizetype j = 1; j < f.size(); ++j) {
      SemSegment& g = segments[size_t(j - 1)];
      if (mode) {
        g.LimitCheckMode = SuLimitCheckModeToNumber(ctx.lang, f[j]);
        continue;
      }
      const auto v = EgTextToNumber(f[j]);
      // Values stored before this point stay in `segments`, so a caller must discard them on
      // failure.
      if (!v) return false;
      SemFieldRef(g, kSemFields[size_t(field)]) = *v;
    }
  }
  return true;
}

bool SemReadCsvBytes(const SemCsvContext& ctx, const QString& fileName, const QByteArray& bytes,
                     QString& name, QString& description, uint8_t& code, Segments& segments) {
  const auto failed = [&] {
    ctx.msg.MsgShow1Arg(kTextUndefinedError, fileName);
    return false;
  };
  const QStringList lines = EgCsvSplitLines(bytes);
  QChar sep;
  int index = 0;
  if (!ctx.csv.EgCsvGetSeparator(lines, sep) ||
      !ctx.csv.EgCsvReadHeader(lines, name, description, sep, true, index))
    return failed();
  bool reported = false;
  // `reported` keeps a failure to one message: the general one is shown only when the line reader
  // has not shown its own.
  if (ReadSegmentCsvLines(ctx, lines, sep, index, code, segments, reported)) return true;
  // A missing line or a value that is no number is reported too.
  if (!reported) failed();
  return false;
}

QByteArray SemCsvBytes(const SemCsvContext& ctx, const QString& name, const QString& description,
                       const QString& standardText, const Segments& segments, QString& refused) {
  const QChar sep(',');
  // Segments behind the first invalid one are left out of the text.
  const int n = SemValidRun(segments);
  QStringList lines;
  lines << ctx.lang.LangGetStr(12862) + sep + name;  // "Emission Mask Name"
  lines << ctx.lang.LangGetStr(12778) + sep + description;
  lines << ctx.lang.LangGetStr(ctx.labels.standard) + sep + standardText;
  // Builds one line per quantity with one column per segment; `value` turns a segment into its
  // text.
  const auto row = [&](int32_t label, const std::function<QString(const SemSegment&)>& value) {
    QString line = ctx.lang.LangGetStr(label);
    for (int k = 0; k < n; ++k) line += sep + value(segments[size_t(k)]);
    lines << line;
  };
  const auto number = [](SemField f) {
    return [f](const SemSegment& g) { return ModCsvNumberUpper(SemFieldValue(g, f)); };
  };
  for (const MaskColumn& c : kMaskColumns) {
    // `emptyAsZero` plays no part here: in CSV an empty limit keeps its marker number, and only
    // the library file gets 0.
    if (c.field) {
      const auto i =
          size_t(std::find(kSemFields.begin(), kSemFields.end(), *c.field) - kSemFields.begin());
      // The label is found by the field's position in kSemFields, not by its position in
      // kMaskColumns. Each field of the table must therefore occur in kSemFields, or the index
      // would run past the labels.
      row(ctx.labels.fields[i], number(*c.field));
    } else {
      row(ctx.labels.mode, [&](const SemSegment& g) {
        return SuLimitCheckModeToString(ctx.lang, g.LimitCheckMode);
      });
    }
  }
  const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
  // Tested unit by unit so that the first offending character can be named. The euro sign has a
  // place in code page 1252 and passes; a Greek capital omega has none and ends up in `refused`
  // with an empty result.
  for (QChar ch : text)
    if (!platform::text::UnitToCp1252(ch.unicode())) {
      refused = ch;
      return {};
    }
  const auto bytes = platform::text::Utf16ToCp1252(text.toStdU16String());
  return bytes ? QByteArray::fromStdString(*bytes) : QByteArray();
}

// ---- the editor ---------------------------------------------------------------------------------

EmissionMaskEditor::EmissionMaskEditor(EditorServices& s, const QString& decimalSep, TableCsv& csv,
                                       TableLibrary& errors, TvTableLibrary& lib)
    : TableEditorFrame(s),
      writeFile(EgWriteAtomically),
      decimalSep_(decimalSep),
      csv_(csv),
      errors_(errors),
      lib_(lib) {
  // A virtual call in a constructor runs this class's own version. It looks up the standard list
  // through code(), so the starting RBW depends on what that list holds by now.
  ClearRows();
}

uint8_t EmissionMaskEditor::code() const {
  return EgListFindCode(s_.eg.EgStandardTypes, standard);
}

// The context holds references only, so it is made for each call and must not outlive the editor.
SemCsvContext EmissionMaskEditor::csvContext() {
  return {s_.msg, s_.lang, csv_, s_.eg.EgStandardTypes, kMaskLabels};
}

// Sets all segments, the unused ones too, so a segment filled in later already has its RBW.
void EmissionMaskEditor::ApplyStandardLayout() {
  if (code() != kIsdbt) return;
  for (SemSegment& g : segments) g.RBW = kTvRbw;
}

void EmissionMaskEditor::ClearRows() {
  standard = 0;
  tab = 1;
  ClearSegments(segments);
  // Must follow both the reset of `standard`, which decides the code, and the clearing, which
  // would otherwise undo the RBW.
  ApplyStandardLayout();
}

QString EmissionMaskEditor::fieldText(int segment, SemField field) const {
  // Segment numbers count from 1 and the array from 0: segment 3 is segments[2].
  if (segment < 1 || segment > kSemSegments) return {};
  return SemFieldText(segments[size_t(segment - 1)], field, s_.eg.limits, decimalSep_);
}

bool EmissionMaskEditor::FieldValidate(int segment, SemField field, const QString& text) {
  if (segment < 1 || segment > kSemSegments) return true;
  SemSegment& g = segments[size_t(segment - 1)];
  // The typed text is ignored and the field passes whatever it holds.
  if (field == SemField::RBW) {
    if (code() == kIsdbt) g.RBW = kTvRbw;  // the box is never read
    return true;
  }
  if (!SemStoreField(g, field, text, s_.eg.limits)) {
    // A conversion runs without messages, but the failure is still flagged and returned.
    if (!s_.eg.Plx3Converting) s_.msg.MsgShow(10454);  // "Only numeric input allowed in this field"
    validateFailed = true;
    return false;
  }
  return true;
}

void EmissionMaskEditor::RangeChange() {
  // Only marks the table as changed; the value itself is stored by FieldValidate when the box is
  // left.
  s_.eg.EgModified = true;
}

void EmissionMaskEditor::ModeValidate(int segment, uint8_t mode) {
  if (segment < 1 || segment > kSemSegments) return;
  segments[size_t(segment - 1)].LimitCheckMode = mode;
}

void EmissionMaskEditor::TabClick(int newTab) {
  // Out-of-range tabs go to the nearest end, so 0 selects tab 1.
  tab = std::clamp(newTab, 1, kSemTabs);
  notify();
}

void EmissionMaskEditor::SortRows() {
  // The frame sorts before its check; this editor's check sorts the table itself, so that a
  // refusal names the segment where the user left it.
}

void EmissionMaskEditor::BtSortClick() {
  // The box still being edited has to be stored before the segments move, or its text would end up
  // in another segment. A refused text cancels the sort.
  if (validateFocused && !validateFocused()) return;
  SortSegments(segments, true);
  notify();
}

bool EmissionMaskEditor::CheckTable() {
  if (code() != kIsdbt) return true;
  // The smallest width comes from the limits set by the dataset library. Without a formatter,
  // 30000 is shown as the plain text "30000".
  const double width = s_.eg.limits.sem.minRangeTv;
  const SemCheckResult r =
      SemCheckMask(segments, width, formatWidth ? formatWidth(width) : QString::number(width));
  if (r.ok()) return true;
  if (s_.eg.Plx3Converting) {
    // Converting: the mask is not written, and nobody is asked to correct it.
  } else if (r.argument.isEmpty()) {
    s_.msg.MsgShow(r.textId);
  } else {
    s_.msg.MsgShow1Arg(r.textId, r.argument);
  }
  // Segment 0 means that the finding has no place in the grid, so tab and focus stay.
  if (r.segment > 0) {
    const SemPlace p = SemPlaceOf(r.segment);
    // The tab changes before the focus is requested, since the box lies on that tab.
    tab = p.tab;
    // The focus: the segment's column and its row.
    focusRequest = r.segment * 16 + static_cast<int>(r.field);
    // The request packs two numbers: segment 3 with field number 4 gives 3 * 16 + 4 = 52. Dividing
    // by 16 gives back the segment and the remainder the field, which holds while field numbers
    // stay below 16.
    if (focus) focus(focusRequest);
  }
  // Set during a conversion as well, so a silent refusal still stops the save.
  validateFailed = true;
  notify();
  return false;
}

void EmissionMaskEditor::BtViewClick() {
  // Stores the text of the focused box first, so that the drawing includes it.
  if (validateFocused && !validateFocused()) return;
  SortSegments(segments, true);
  EgPreviewRecord p;
  p.title = caption;
  p.labels = QStringList{caption, QString()};
  p.xUnit = 10;  // Hz
  p.yUnit = 22;  // dBm
  // The axis is in the y unit: without a unit the drawing has no scale for the limits and
  // shows no curve.
  p.yUnitValid = true;
  p.interpolation = 2;  // straight lines, none drawn from an empty value
  const SemPreviewPoints pts = SemBuildPreview(segments);
  p.x = pts.x;
  p.curves = {pts.y1, pts.y2};  // the absolute and the relative limits
  // Refreshes the grid after sorting and completing the limits, so it agrees with the curves when
  // the viewer opens.
  notify();
  preview(p);
}

bool EmissionMaskEditor::LoadFile(const QString& path) {
  const QString ext = Suffix(path);
  QString n, d;
  Segments s;
  // Everything is read into locals; a failed load leaves the mask on screen as it was.
  ClearSegments(s);
  bool csv = false;
  // KXU text goes through the same reader as CSV, but only CSV sets `extIndex` to 1 below.
  if (ext == QStringLiteral("CSV") || ext == QStringLiteral("KXU")) {
    csv = ext == QStringLiteral("CSV");
    if (!ImportCsvFile(path, n, d, s)) return false;
  } else if (ext == s_.eg.EgExtension.mid(1).toUpper()) {
    if (!ReadSemFile(path, n, d, s)) return false;
  } else {
    s_.msg.MsgShow(10488);  // "This filetype is not supported"
    return false;
  }
  segments = s;
  name = n;
  description = d;
  // The position is reset to the first entry; the code read from a CSV file is not carried over.
  standard = 0;
  tab = 1;
  extIndex = csv ? 1 : 0;
  // Runs after the segments are taken over, so for ISDB-T it replaces the RBW values read from the
  // file.
  ApplyStandardLayout();
  notify();
  return true;
}

bool EmissionMaskEditor::ReadSemFile(const QString& path, QString& n, QString& d, Segments& s) {
  if (!QFileInfo(path).isFile()) {
    s_.msg.MsgShow(10540);  // "File does not exist"
    return false;
  }
  using L = TvTableLibrary;
  TvCalls call(lib_);
  // The library holds the loaded standard itself, so this call must come before the getters.
  call(&L::SEMStandardLoadFile, path);
  n = call(&L::SEMStandardGetName);
  d = call(&L::SEMStandardGetDescription);
  const int16_t count = call(&L::SEMStandardGetNrOfSegments);
  // The status is tested before `count` is used, because a failed call gives no count to rely on.
  if (!call.ok()) return TableFileFailed(s_.msg, errors_, call.status, 0);
  // Guards the writes into the fixed array below.
  if (count > kSemSegments) {
    s_.msg.MsgShow(kTextTooMany);
    return false;
  }
  for (int16_t k = 0; k < count; ++k) {
    SemSegment& g = s[size_t(k)];
    for (const MaskColumn& c : kMaskColumns) {
      if (c.field)
        SemFieldRef(g, *c.field) = call(&L::SEMStandardGetField, *c.field, k);
      else
        g.LimitCheckMode = static_cast<uint8_t>(call(&L::SEMStandardGetLimitCheckMode, k));
    }
  }
  // The failure report runs only when a call failed, and its result is then the answer.
  return call.ok() || TableFileFailed(s_.msg, errors_, call.status, 0);
}

bool EmissionMaskEditor::ImportCsvFile(const QString& path, QString& n, QString& d, Segments& s) {
  if (!QFileInfo(path).isFile()) {
    s_.msg.MsgShow(10540);  // "File does not exist"
    return false;
  }
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    s_.msg.MsgShow1Arg(kTextUndefinedError, QFileInfo(path).fileName());
    return false;
  }
  const auto bytes = EgReadAll(f, s_.msg, kTextUndefinedError);
  if (!bytes) return false;
  uint8_t c = 0;
  return SemReadCsvBytes(csvContext(), QFileInfo(path).fileName(), *bytes, n, d, c, s);
}

bool EmissionMaskEditor::mayWrite(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return true;
  // Tested before the question, so nobody is asked to overwrite a file that cannot be written.
  if (!(QFile::permissions(path) & QFileDevice::WriteOwner)) {
    s_.msg.MsgShow1Arg(10401, path);  // "%s is read only"
    return false;
  }
  // "%s Exists\n\nOverwrite?": No is no save.
  return s_.msg.MsgAskYesNoDefNo1Arg(10407, info.fileName()) == kAnswerYes;
}

bool EmissionMaskEditor::SaveFile(const QString& path) {
  // Any suffix other than CSV goes to the library's format.
  return Suffix(path) == QStringLiteral("CSV") ? WriteStandardCSVFile(path)
                                               : WriteStandardSAFile(path);
}

bool EmissionMaskEditor::WriteStandardSAFile(const QString& path) {
  if (!mayWrite(path)) return false;
  using L = TvTableLibrary;
  TvCalls call(lib_);
  call(&L::SEMStandardSetType, int16_t{1});  // a TV mask
  call(&L::SEMStandardSetName, name);
  call(&L::SEMStandardSetDescription, description);
  const int n = SemValidRun(segments);
  for (int16_t k = 0; k < n && call.ok(); ++k) {
    SemSegment& g = segments[size_t(k)];
    for (const MaskColumn& c : kMaskColumns) {
      if (!call.ok()) break;
      if (!c.field) {
        call(&L::SEMStandardSetLimitCheckMode, k, int16_t{g.LimitCheckMode});
        continue;
      }
      // Changes the editor's own segment, not a copy, so an empty limit reads as 0 in the table
      // after the save.
      if (c.emptyAsZero && SemIsEmpty(SemFieldValue(g, *c.field))) SemFieldRef(g, *c.field) = 0;
      call(&L::SEMStandardSetField, *c.field, k, SemFieldValue(g, *c.field));
    }
  }
  // The count is that of the valid run, matching the segments just set, and must be set before the
  // file is saved.
  call(&L::SEMStandardSetNrOfSegments, static_cast<int16_t>(n));
  call(&L::SEMStandardSaveFile, path);
  return call.ok() || TableFileFailed(s_.msg, errors_, call.status, 0);
}

bool EmissionMaskEditor::WriteStandardCSVFile(const QString& path) {
  // The overwrite question comes before the text is built, so a character that does not fit is
  // found only after the answer.
  if (!mayWrite(path)) return false;
  QString refused;
  const QByteArray bytes =
      SemCsvBytes(csvContext(), name, description, EgListGetText(s_.eg.EgStandardTypes, standard),
                  segments, refused);
  // `writeFile` is a replaceable member and serves CSV only; the library writes its own files.
  return EgWriteCsvText(s_.msg, path, bytes, refused, writeFile);
}

}  // namespace vdk
