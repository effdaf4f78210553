/*
 * Keeps a cable's attenuation points as cell texts beside one propagation velocity, and moves both
 * to and from dataset files and CSV text. The free functions check and convert without touching
 * the editor, while the class holds the state and reports refusals. Typed text is stored at once
 * but checked later, when its cell or view is left or when CheckTable runs. Both readers fill a
 * local table first and replace the editor's rows only after the whole read has succeeded, so a
 * failed read leaves the points as they were.
 */
#include "modules/editors/cableModelEditor.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "modules/editors/editorGeneral.h"
#include "modules/editors/tableCsv.h"
#include "modules/editors/tableLibrary.h"
#include "modules/shell/general.h"
#include "modules/shell/lang.h"
#include "modules/shell/message.h"
#include "modules/shell/numberText.h"
#include "modules/shell/strings.h"

namespace vdk {

namespace {

constexpr double kMaxMHz = 200000;
constexpr double kMaxAttenuation = 100;
constexpr int32_t kTextVelocity = 12782;  // "Propagation Velocity"

// Rounded to `decimals` with halves to even.
double RoundEven(double v, int decimals) {
  // nearbyint follows the current rounding mode, and only the default one takes halves to even.
  const double scale = std::pow(10.0, decimals);
  return std::nearbyint(v * scale) / scale;
}

// A point: frequency (cells in MHz) and attenuation (dB/m); the table holds the velocity.
const TableFamily& CableFamily() {
  using A = MedaxApi;
  // Built on the first call and then shared. The leading 0 and 1 are the columns of a CableRow,
  // and 1E6 is the factor between the MHz in the cells and the library's frequency: 1500 stands
  // for 1.5E9.
  static const TableFamily f{
      .clear = &A::CableModelClear,
      .load = &A::CableModelLoadFile,
      .save = &A::CableModelSaveFile,
      .getName = &A::CableModelGetName,
      .getDescription = &A::CableModelGetDescription,
      .setName = &A::CableModelSetName,
      .setDescription = &A::CableModelSetDescription,
      .values = {TableItem<double>{&TableHeader::velocity, &A::CableModelGetPropagationVelocity,
                                   &A::CableModelSetPropagationVelocity}},
      .count = &A::CableModelGetNumberOfPoints,
      .insert = &A::CableModelInsertPoint,
      .row = {{0, RowItem<double>{&A::CableModelRowGetFrequency, &A::CableModelRowSetFrequency},
               1E6},
              {1,
               RowItem<double>{&A::CableModelRowGetAttenuation, &A::CableModelRowSetAttenuation}}},
  };
  return f;
}

}  // namespace

// With c = 299792458, a relative 66 gives 197863022.28 m/s and a permittivity of 2.25 gives c /
// 1.5, about 199861639 m/s. The output v is written only on success. The focus is -3, -4 or -5
// according to the view.
EgCheck CableVelocityFromView(int view, const QString& text, double c,
                              const QString& dielectricCaption, double& v) {
  QString kept = text;
  if (const qsizetype paren = kept.indexOf('('); paren >= 0) kept = kept.left(paren);
  const auto x = EgTextToNumber(kept.trimmed());
  if (!x) return EgCheck::Fail(10454, {}, kFocusVelocity - view);
  double out = *x;
  if (view == kCableRelative) out = *x * c / 100;
  if (view == kCableDielectric) {
    // "%s cannot be zero or lower"
    if (*x <= 0) return EgCheck::Fail(10462, {dielectricCaption}, kFocusVelocity - view);
    out = c / std::sqrt(*x);
  }
  // A number outside the range is moved to its edge rather than refused: 5 percent becomes c / 10
  // and 250 percent becomes c. std::clamp needs its lower bound not above the upper one, so c must
  // not be negative.
  v = std::clamp(out, c / 10, c);
  return {};
}

std::array<QString, 3> CableVelocityViews(double v, double c) {
  // Written as negated comparisons so that NaN is caught as well as zero and negative values. The
  // result is then three empty texts, and the divisions below never see a zero.
  if (!(v > 0) || !(c > 0)) return {};
  const QString dot = QStringLiteral(".");
  return {strings::StrPlainNumber(RoundEven(v, 0), dot),
          strings::StrPlainNumber(RoundEven(v * 100 / c, 1), dot),
          strings::StrPlainNumber(RoundEven((c / v) * (c / v), 2), dot)};
}

EgCheck CableCellCheck(const CableRows& rows, int row, int column, QString& text) {
  if (text.isEmpty()) return {};
  const int focus = row * 2 + column;
  const auto v = EgTextToNumber(text);
  if (!v) return EgCheck::Fail(10454, {}, focus);  // "Only numeric input allowed in this field"
  if (column == 1) {
    text = EgCellNumber(general::GnlLimitDouble(*v, 0, kMaxAttenuation));
    return {};
  }
  // The text takes its final form before the search because duplicates are found by comparing
  // texts. Limiting counts too: two entries above 200000 both become 200000, and the second is
  // refused. The new text stays in place on that refusal, which CellValidate relies on.
  text = EgCellNumber(general::GnlLimitDouble(*v, 0, kMaxMHz));
  for (int i = 0; i < static_cast<int>(rows.size()); ++i)
    if (i != row && rows[size_t(i)][0] == text)  // "Value at %s %s already specified"
      return EgCheck::Fail(10467, {text, QStringLiteral("MHz")}, focus);
  return {};
}

EgCheck CableCheckRows(CableRows& rows) {
  if (rows.empty() || rows[0][0].isEmpty()) return EgCheck::Fail(10463, {}, 0);
  // One flag per column, set at its first empty cell; a filled cell after that is a gap. With rows
  // 1 and 2 filled, 3 empty and 4 filled, i is 3 at the refusal, so the message names the empty
  // row 3 while the focus goes to row 4.
  std::array<bool, 2> end{};
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    for (int c = 0; c < 2; ++c) {
      QString& cell = rows[size_t(i)][size_t(c)];
      // Checked on a copy, so a refused cell keeps what was typed. Cells accepted before it have
      // already been rewritten by then.
      QString text = cell;
      if (EgCheck k = CableCellCheck(rows, i, c, text); !k.ok()) return k;
      cell = text;
      if (cell.trimmed().isEmpty())
        end[size_t(c)] = true;
      else if (end[size_t(c)])  // "Entries contain a gap in row %s. Not possible to save ..."
        return EgCheck::Fail(10465, {QChar(' ') + QString::number(i)}, i * 2 + c);
    }
    // The flags differ after a row only when one of its two cells is filled. The focus goes to the
    // empty one: the frequency if end[0] is set, otherwise the attenuation.
    if (end[0] != end[1])
      return EgCheck::Fail(10465, {QChar(' ') + QString::number(i + 1)}, i * 2 + (end[0] ? 0 : 1));
  }
  return {};
}

void CableSortRows(CableRows& rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const CableRow& a, const CableRow& b) {
    if (a[0].isEmpty() != b[0].isEmpty()) return !a[0].isEmpty();
    // Two rows without a frequency must count as equal, or the comparison would not be the strict
    // ordering that std::stable_sort requires.
    if (a[0].isEmpty()) return false;
    // Compared as numbers, since as texts "1000" would come before "900".
    return strings::EgStrToDouble(a[0]).value_or(0) < strings::EgStrToDouble(b[0]).value_or(0);
  });
}

CableModelEditor::CableModelEditor(EditorServices& s, TableCsv& csv, TableLibrary& lib,
                                   TableFamilies& fam)
    : CsvTableEditor(s, csv), lib_(lib), fam_(fam) {
  // The function captures this, so it is valid only as long as the editor stays at its address.
  // With no cell being edited there is nothing to check and it returns true.
  validateFocused = [this] { return !editing || CellValidate(editing->row, editing->column); };
  ClearRows();
}

void CableModelEditor::ClearRows() {
  // A negative EgMaxRows is raised to 0 first, because converting it to size_t would ask for an
  // enormous table.
  rows.assign(size_t(std::max<int16_t>(s_.eg.EgMaxRows, 0)), CableRow{});
  editing.reset();
  speedOfLight = fam_.SpeedOfLight();
  velocity = 0;
  viewText = {};
  viewEdited = {};
}

// Stores the text unchecked and notes the cell in editing, which is how validateFocused later
// finds it.
void CableModelEditor::CellChange(int row, int column, const QString& text) {
  if (row < 0 || row >= static_cast<int>(rows.size()) || column < 0 || column > 1) return;
  rows[size_t(row)][size_t(column)] = text;
  editing = CellRef{row, column};
  s_.eg.EgModified = true;
}

bool CableModelEditor::CellValidate(int row, int column) {
  if (row < 0 || row >= static_cast<int>(rows.size()) || column < 0 || column > 1) return true;
  QString text = rows[size_t(row)][size_t(column)];
  const EgCheck c = CableCellCheck(rows, row, column, text);
  // The cell shows the kept value even when it is refused as a duplicate.
  if (c.ok() || c.textId == 10467) rows[size_t(row)][size_t(column)] = text;
  // A refused cell is set as the edited one again, so the next validateFocused checks it once more
  // instead of passing.
  if (!c.ok()) {
    editing = CellRef{row, column};
    return refuse(c);
  }
  editing.reset();
  return true;
}

// All three views are rewritten from the one velocity and lose their edited marks, so text typed
// into another view and not yet applied is dropped.
void CableModelEditor::showVelocity(double v) {
  velocity = v;
  viewText = CableVelocityViews(v, speedOfLight);
  viewEdited = {};
}

bool CableModelEditor::apply(int view, bool report) {
  const QString& text = viewText[size_t(view)];
  // An empty view is refused only when the caller asks for a report; ViewPick does not, and then
  // the velocity stays as it was.
  if (text.trimmed().isEmpty()) {
    if (!report) return true;
    return refuse(EgCheck::Fail(10454, {}, kFocusVelocity - view));
  }
  double v = 0;
  const EgCheck c = CableVelocityFromView(view, text, speedOfLight, s_.lang.LangGetStr(12785), v);
  if (!c.ok()) return refuse(c);
  // text refers into viewText, which this call overwrites, so it must not be read afterwards.
  showVelocity(v);
  return true;
}

void CableModelEditor::ViewChange(int view, const QString& text) {
  if (view < 0 || view > 2) return;
  viewText[size_t(view)] = text;
  viewEdited[size_t(view)] = true;
  s_.eg.EgModified = true;
}

bool CableModelEditor::ViewLeave(int view) {
  // An unedited view is not applied, because its text is rounded: 197863022.28 shows as 197863022,
  // and just passing through the box would lose the fraction.
  if (view < 0 || view > 2 || !viewEdited[size_t(view)]) return true;
  validateFailed = false;
  return apply(view, true);
}

void CableModelEditor::ViewPick(int view, const QString& itemText) {
  if (view < 0 || view > 2) return;
  viewText[size_t(view)] = itemText;
  s_.eg.EgModified = true;
  apply(view, false);
}

QStringList CableModelEditor::presets(int view) const {
  // Solid polyethylene, foam polyethylene, foam polystyrene, solid PTFE: value texts by view.
  static constexpr int32_t kValues[3][4] = {
      {12792, 12796, 12800, 12804}, {12793, 12797, 12801, 12805}, {12794, 12798, 12802, 12806}};
  static constexpr int32_t kTypes[4] = {12795, 12799, 12803, 12807};
  QStringList out;
  if (view < 0 || view > 2) return out;
  for (int i = 0; i < 4; ++i)
    out << EgFormatPresetText(s_.lang.LangGetStr(kValues[view][i]), s_.lang.LangGetStr(kTypes[i]),
                              QStringLiteral("."));
  return out;
}

bool CableModelEditor::CheckTable() {
  // The velocity is applied again only if its box is empty or was edited; otherwise the unrounded
  // value stays.
  if (viewText[kCableAbsolute].trimmed().isEmpty() || viewEdited[kCableAbsolute])
    if (!apply(kCableAbsolute, true)) return false;
  const EgCheck c = CableCheckRows(rows);
  return c.ok() || refuse(c);
}

void CableModelEditor::SortRows() {
  // Compared with the order before, so sorting a table that is already in order does not mark it
  // as modified.
  const CableRows before = rows;
  CableSortRows(rows);
  if (rows != before) s_.eg.EgModified = true;
}

bool CableModelEditor::LoadFile(const QString& path) {
  const bool csv = EgHasExtension(path, {QStringLiteral("CSV"), QStringLiteral("KXC")});
  if (!(csv ? ImportCsv(path) : ReadCableModelFile(path))) return false;
  extIndex = csv ? 1 : 0;
  caption = Title();
  return true;
}

bool CableModelEditor::SaveFile(const QString& path) {
  return EgHasExtension(path, {QStringLiteral("CSV")}) ? ExportCsv(path)
                                                       : WriteCableModelFile(path);
}

bool CableModelEditor::ReadCableModelFile(const QString& path) {
  if (!TableLoadOk(s_.msg, lib_, fam_, CableFamily(), path, 1)) return false;
  TableHeader h;
  CableRows read(rows.size());
  if (!TableReadOk(s_.msg, lib_, fam_.Read(CableFamily(), h, read))) return false;
  rows = std::move(read);
  filledRows = h.count;
  name = h.name;
  description = h.description;
  editing.reset();
  showVelocity(h.velocity);
  return true;
}

bool CableModelEditor::WriteCableModelFile(const QString& path) {
  if (!EgMayWrite(s_.msg, s_.eg, path)) return false;
  // The velocity held, not its box's whole metres per second: the check applied a typed one,
  // and one nobody typed is written as it was read.
  const TableHeader h{.name = name, .description = description, .velocity = velocity};
  TableOutcome r =
      fam_.Write(CableFamily(), h, rows, [](const CableRow& row) { return !row[0].isEmpty(); });
  // The file is saved only if filling the dataset gave no error, and one status serves both steps.
  // filledRows changes only once the save has worked.
  if (!r.status) r.status = fam_.Save(CableFamily(), path);
  if (r.status) return TableFileFailed(s_.msg, lib_, r.status, 0);
  filledRows = r.written;
  return true;
}

QByteArray CableModelEditor::CsvBytes(QString& refused) const {
  const QString sep = QStringLiteral(",");
  const QString nl = QStringLiteral("\r\n");
  QString t = csvHeader(12814);
  t += s_.lang.LangGetStr(kTextVelocity) + sep + viewText[kCableAbsolute] + nl;
  // Counts the points written, not the table rows, so skipped rows leave no hole in the numbering
  // that readPoints expects.
  int n = 0;
  for (const CableRow& r : rows) {
    if (r[0].isEmpty()) continue;
    t += QString::number(++n) + sep + EgCsvNumber(strings::EgStrToDouble(r[0]).value_or(0)) + sep +
         EgCsvNumber(strings::EgStrToDouble(r[1]).value_or(0)) + nl;
  }
  return EgToCodePage(t, refused).value_or(QByteArray());
}

bool CableModelEditor::ImportCsvBytes(const QString& path, const QByteArray& bytes) {
  int filled = 0;
  double v = 0;
  CableRows read(rows.size());
  const auto table = [&](const QStringList& lines, QChar sep, int index) {
    // The velocity line, when there is one.
    const QStringList f = index < lines.size() ? EgCsvFields(lines[index], sep) : QStringList{};
    // Without a velocity line this catalogue value applies. A velocity line with a bad number
    // clears x instead, so the import fails rather than quietly using the default.
    std::optional<double> x = strings::EgStrToDouble(s_.lang.LangGetStr(12792));  // "1.977E08"
    if (!f.isEmpty() &&
        strings::StrEqualNoCase(f[0].trimmed(), s_.lang.LangGetStr(kTextVelocity).trimmed())) {
      ++index;
      x = f.size() == 2 && general::GnlIsNumeric(f[1]) ? strings::EgStrToDouble(f[1])
                                                       : std::nullopt;
    }
    // The accepted range is wider than the one kept: 1000000 passes here and is then raised to a
    // tenth of the speed of light, about 29979246.
    if (!x || *x < 500000 || *x > 300000000) return false;
    v = std::clamp(*x, speedOfLight / 10, speedOfLight);
    return readPoints(lines, sep, index, read, filled);
  };
  if (!readCsv(path, bytes, table)) return false;
  rows = std::move(read);
  filledRows = filled;
  editing.reset();
  showVelocity(v);
  return true;
}

bool CableModelEditor::readPoints(const QStringList& lines, QChar sep, int start, CableRows& out,
                                  int& filled) {
  filled = 0;
  const int end = EgCsvEnd(lines);
  for (int i = start; i < end; ++i) {
    const int number = i - start + 1;
    const QStringList f = EgCsvFields(lines[i], sep);
    // Three fields with an unreadable number end the import without the message below. Any other
    // field count, or a number out of sequence, reports the expected line number.
    const auto row = f.size() == 3 ? EgCellWhole(f[0]) : std::nullopt;
    if (f.size() == 3 && !row) return false;
    if (!row || *row != number) {
      s_.msg.MsgShow1Arg(10542, QString::number(number));  // "Error in reading data line %s ..."
      return false;
    }
    // Refuses a file with more points than the editor has rows, before the write below could run
    // past the end.
    if (filled >= static_cast<int>(out.size())) return false;
    const auto fr = strings::EgStrToDouble(f[1]);
    const auto at = strings::EgStrToDouble(f[2]);
    if (!fr || !at) return false;
    // The values are stored as read; ranges and duplicate frequencies are left to CableCheckRows.
    out[size_t(filled++)] = {EgCellNumber(*fr), EgCellNumber(*at)};
  }
  return true;
}

}  // namespace vdk
