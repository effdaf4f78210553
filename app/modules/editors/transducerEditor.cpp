/*
 * Keeps a grid of transducer points, each a frequency with one or three factors, and moves it
 * between the cells, the table library and CSV text. The library works on one current table:
 * writeDll fills it from the rows, and the sort and the file save then act on it, so the write has
 * to come first. Both readers fill local rows, and take installs them only after a complete read,
 * so a refused file leaves the grid as it was. The kind (0 primary, 1 secondary, 2 isotropic)
 * decides the unit list, the columns and the number of directions.
 */
#include "modules/editors/transducerEditor.h"

#include <QFileInfo>
#include <algorithm>

#include "modules/codes/translate.h"
#include "modules/codes/unitCodes.h"
#include "modules/editors/dispatch.h"
#include "modules/editors/tableCsv.h"
#include "modules/editors/tableLibrary.h"
#include "modules/shell/general.h"
#include "modules/shell/lang.h"
#include "modules/shell/message.h"
#include "modules/shell/numberText.h"
#include "modules/shell/strings.h"

namespace vdk {

namespace {

// Upper limit of a frequency in Hz, for typed and for CSV values alike.
constexpr double kMaxFrequency = 2E11;
constexpr int32_t kTextUnit = 12786;     // "Unit"
constexpr int32_t kTextType = 12907;     // "Type"
// The three texts have consecutive ids, and kTextPrimary + kind picks one, so their order must
// stay that of the kinds.
constexpr int32_t kTextPrimary = 12908;  // "Primary", "Secondary", "Isotropic"

bool HasQuote(const QString& t) {
  return t.contains('"') || t.contains('\'');
}

// A point: frequency and the factor of each direction (y and z in isotropic tables only); the
// table holds the unit and the number of directions. The values go to the scratch point, which
// the insert then adds.
const TableFamily& TransducerFamily() {
  using A = MedaxApi;
  // Built once and handed out by reference. The row entries are numbered 0 frequency, 1 x, 2 y, 3
  // z, the same numbering as the value and has arrays of a row.
  static const TableFamily f{
      .clear = &A::TransducerTableClear,
      .load = &A::TransducerTableLoadFile,
      .save = &A::TransducerTableSaveFile,
      .getName = &A::TransducerTableGetName,
      .getDescription = &A::TransducerTableGetDescription,
      .setName = &A::TransducerTableSetName,
      .setDescription = &A::TransducerTableSetDescription,
      .values = {TableItem<uint8_t>{&TableHeader::unit, &A::TransducerTableGetUnit,
                                    &A::TransducerTableSetUnit},
                 TableItem<int16_t>{&TableHeader::directions, &A::TransducerTableGetNrOfDirections,
                                    &A::TransducerTableSetNrOfDirections}},
      .count = &A::TransducerTableGetNumberOfPoints,
      .insert = &A::TransducerTableInsertPoint,
      .row = {{0, ScratchItem{&A::TransducerPointGetFrequency, &A::TransducerPointSetFrequency}},
              {1, ScratchItem{&A::TransducerPointGetxTRD, &A::TransducerPointSetxTRD}},
              {2, ScratchItem{&A::TransducerPointGetyTRD, &A::TransducerPointSetyTRD}, 1, true},
              {3, ScratchItem{&A::TransducerPointGetzTRD, &A::TransducerPointSetzTRD}, 1, true}},
      .scratchRows = true,
  };
  return f;
}

}  // namespace

// How a point holds the values of the family's fields (beside the point type, where the read
// and write paths find them).
static void FamilyPut(TransducerRow& r, const RowField& f, const FieldValue& v) {
  // The get throws for any other alternative, so a field of this family has to arrive as a double.
  r.value[f.column] = std::get<double>(v);
  // Without the mark the cell would show empty and the row check would report a gap.
  r.has[f.column] = true;
}
// Hands out the stored number without asking has. Gaps are the business of TrdCheckRows, which has
// to run before.
static std::optional<FieldValue> FamilyGet(const TransducerRow& r, const RowField& f) {
  return r.value[f.column];
}

// Checks in a fixed order: at least two used rows, then gaps, then equal frequencies; the first
// failure is returned. The focus is row * 4 + column, even when only two columns are shown. Rows
// not in use are skipped, so empty rows between points are no error.
EgCheck TrdCheckRows(const std::vector<TransducerRow>& rows, int kind) {
  const int factors = kind == 2 ? 3 : 1;
  int used = 0;
  for (const TransducerRow& r : rows) used += r.inUse(kind) ? 1 : 0;
  if (used < 2) return EgCheck::Fail(10464, {}, 1);  // "You must enter at least 2 valid values"
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    const TransducerRow& r = rows[size_t(i)];
    if (!r.inUse(kind)) continue;
    // Columns 0 to factors are needed: frequency and x, or all four for isotropic. Row 1 without y
    // gives 1 * 4 + 2 = 6.
    for (int c = 0; c <= factors; ++c)
      if (!r.has[c])  // "Entries contain a gap in row %s. Not possible to save to file"
        return EgCheck::Fail(10465, {QString::number(i + 1)}, i * 4 + c);
  }
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    if (!rows[size_t(i)].inUse(kind)) continue;
    // Compares each used row with the used rows above it, since equal frequencies may stand apart
    // in an unsorted grid. The match is exact, and the lower row of the pair gets the focus.
    for (int j = 0; j < i; ++j)
      if (rows[size_t(j)].inUse(kind) && rows[size_t(j)].value[0] == rows[size_t(i)].value[0])
        return EgCheck::Fail(10457, {}, i * 4);  // "Lines with equal frequency"
  }
  return {};
}

TransducerEditor::TransducerEditor(EditorServices& s, TableCsv& csv, TableLibrary& lib,
                                   TableFamilies& fam)
    : CsvTableEditor(s, csv), lib_(lib), fam_(fam) {
  // The hook captures this, so it holds only while the editor stays at its address. BtViewClick
  // runs it to take in a cell that is still being edited.
  validateFocused = [this] { return commitEditing(); };
  // The form starts as a primary transducer, whatever type it was opened for.
  applyKind(0);
  ClearRows();
}

// Clamps the index, so a combo without a selection (-1) gives primary. The unit goes back to the
// first entry, because an index into the old list means nothing in the new one; whoever wants
// another unit sets it afterwards, as take does.
void TransducerEditor::applyKind(int k) {
  kind = std::clamp(k, 0, 2);
  // Editor types 3, 4 and 5 belong to kinds 0, 1 and 2. The unit list is copied only after this
  // call, so that it is the list of the new type.
  if (s_.eg.EgModelType != 3 + kind) s_.dispatch.EgInitEditorType(static_cast<int16_t>(3 + kind));
  units = s_.eg.EgYUnits;
  unit = 0;
}

// The grid has a fixed number of rows, and empty ones are rows with no column marked. The open
// edit is dropped because it belongs to the old contents.
void TransducerEditor::ClearRows() {
  rows.assign(kTransducerRows, TransducerRow{});
  editing.reset();
  showFromTop = true;
}

// Gives an empty text for a cell outside the grid, for one without a value, and for y and z unless
// the kind is isotropic. The hidden numbers stay in the row.
QString TransducerEditor::cellText(int row, int column) const {
  if (row < 0 || row >= static_cast<int>(rows.size()) || column < 0 || column > 3) return {};
  const TransducerRow& r = rows[size_t(row)];
  if (!r.has[column] || (column >= 2 && kind != 2)) return {};
  if (column == 0) {
    QString text = strings::FormatMask(r.value[0], QStringLiteral("#0.###"), QStringLiteral("."));
    if (text.endsWith(QChar('.'))) text.chop(1);  // a whole number shows no separator
    return text;
  }
  // Two decimals for show only: -1.234 reads -1.23, while the row keeps the full number.
  return strings::FormatMask(r.value[column], QStringLiteral("#0.00"), QStringLiteral("."));
}

// Returns false only for text that is no number, and then the old value stays. A cell outside the
// visible columns counts as valid and changes nothing.
bool TransducerEditor::CellValidate(int row, int column, const QString& text) {
  if (row < 0 || row >= static_cast<int>(rows.size()) || column < 0 || column >= columns())
    return true;
  // Comparing with the shown text keeps the hidden decimals: leaving a cell that reads -1.23 must
  // not overwrite the stored -1.234, nor mark the table as changed.
  if (text == cellText(row, column)) return true;  // nothing typed
  TransducerRow& r = rows[size_t(row)];
  s_.eg.EgModified = true;
  if (text.trimmed().isEmpty()) {
    r.has[column] = false;
    return true;
  }
  auto v = EgTextToNumber(text);
  if (!v) return refuse(EgCheck::Fail(10454, {}, row * 4 + column));
  // Values out of range are moved to the limit, not refused: 3e11 Hz becomes 2E11, and a factor of
  // 250 becomes 200 where the unit ends there.
  if (column == 0)
    *v = general::GnlLimitDouble(*v, 0, kMaxFrequency);
  else
    EgInterpolate(units, unit, *v);
  r.value[column] = *v;
  r.has[column] = true;
  return true;
}

// Stores the cell being edited, if there is one. A refused text stays in editing, so the user can
// correct it, and the caller must stop.
bool TransducerEditor::commitEditing() {
  if (!editing) return true;
  validateFailed = false;
  if (!CellValidate(editing->row, editing->column, editing->text)) return false;
  editing.reset();
  return true;
}

// Empties the row in place; the rows below do not move up. The next sort closes the hole.
void TransducerEditor::BtDeleteClick(int row) {
  if (row < 0 || row >= static_cast<int>(rows.size())) return;
  rows[size_t(row)] = TransducerRow{};
  // An open edit in this row would otherwise be stored into the emptied row by the next
  // commitEditing.
  if (editing && editing->row == row) editing.reset();
  s_.eg.EgModified = true;
}

// Changes kind and unit list but not the rows, so y and z survive a visit to primary and come back
// with isotropic.
void TransducerEditor::CbTypeClick(int index) {
  s_.eg.EgModified = true;
  applyKind(index);
}

// Changes the unit's index only; the numbers in the rows are not converted.
void TransducerEditor::CbUnitClick(int index) {
  s_.eg.EgModified = true;
  unit = index;
}

QString TransducerEditor::header(int column) const {
  if (column == 0) return s_.lang.LangGetStr(12902);      // "f(Hz)"
  // Isotropic column 3 gives 12903 + 3 = 12906, which is zTRD; the other kinds use the plain TRD
  // at 12903.
  const int32_t id = kind == 2 ? 12903 + column : 12903;  // "TRD" or "xTRD", "yTRD", "zTRD"
  const QString u =
      unit >= 0 && unit < static_cast<int>(units.size()) ? units[size_t(unit)].Text : QString();
  return s_.lang.LangGetStr(id) + QStringLiteral(" (") + u + QChar(')');
}

bool TransducerEditor::CheckTable() {
  const EgCheck c = TrdCheckRows(rows, kind);
  return c.ok() || refuse(c);
}

// Replaces the library's current table with the rows in use, in grid order, so empty rows never
// reach it. The kind itself is not stored: three directions stand for isotropic, and the unit
// tells the other two apart when the table is read.
bool TransducerEditor::writeDll() {
  const TableHeader h{.name = name,
                      .description = description,
                      .unit = EgListFindCode(units, static_cast<int16_t>(unit)),
                      .directions = int16_t(kind == 2 ? 3 : 1)};
  const TableOutcome r = fam_.Write(TransducerFamily(), h, rows,
                                    [this](const TransducerRow& row) { return row.inUse(kind); });
  if (r.status) return TableFileFailed(s_.msg, lib_, r.status, -1);
  int16_t verify = 0;
  fam_.Call(verify, [&](const MedaxApi& api) { api.TransducerVerify(&verify); });
  return true;
}

// Reads the library's current table into the caller's variables and leaves the editor's own fields
// alone. The rows are emptied before the read, so callers pass a local vector.
bool TransducerEditor::readDll(std::vector<TransducerRow>& out, QString& n, QString& d, int& k,
                               uint8_t& code, int& filled) {
  TableHeader h;
  out.assign(kTransducerRows, TransducerRow{});
  if (!TableReadOk(s_.msg, lib_, fam_.Read(TransducerFamily(), h, out))) return false;
  n = h.name;
  d = h.description;
  code = h.unit;
  // The kind follows the table: three directions isotropic, one in dB secondary, else primary.
  k = h.directions == 3 ? 2 : (code == unit::kDb ? 1 : 0);
  filled = h.count;
  return true;
}

// Puts a completely read table into the editor. The order matters: applyKind loads the unit list
// and resets the index, and only then can the code be looked up in the right list. Name and
// description are left to the caller.
void TransducerEditor::take(std::vector<TransducerRow>&& r, int k, uint8_t code, int filled) {
  applyKind(k);
  unit = EgListFindValue(units, code);
  rows = std::move(r);
  filledRows = filled;
  editing.reset();
}

// Sorts by way of the library: check, write, sort there, read back. The rows come back packed from
// row 0, in ascending frequency. A failure at any step leaves the editor's rows as they were.
bool TransducerEditor::SortTable() {
  // The open cell is stored first, so that its text is part of what is checked and sorted.
  if (!commitEditing() || !CheckForm()) return false;
  if (!writeDll()) return false;
  int16_t st = 0;
  fam_.Call(st, [&](const MedaxApi& api) { api.TransducerTableSort(&st); });
  if (st) return TableFileFailed(s_.msg, lib_, st, -1);
  std::vector<TransducerRow> r;
  // readDll needs places for these, but a sort changes only the order, so name, description, kind
  // and unit of the editor stay.
  QString n, d;
  int k = 0, filled = 0;
  uint8_t code = 0;
  if (!readDll(r, n, d, k, code, filled)) return false;
  const int keepUnit = unit;
  rows = std::move(r);
  filledRows = filled;
  unit = keepUnit;
  showFromTop = true;
  return true;
}

EgPreviewRecord TransducerEditor::previewRecord() const {
  EgPreviewRecord p;
  p.title = caption;
  p.yUnit = EgListFindCode(units, static_cast<int16_t>(unit));
  const int directions = kind == 2 ? 3 : 1;
  p.curves.resize(size_t(directions));
  for (int c = 1; c <= directions; ++c) p.labels << header(c);
  for (const TransducerRow& r : rows) {
    // Stops at the first unused row and so relies on packed rows, which SortTable has just
    // produced in BtViewClick. In an unsorted grid the points after a hole would be missing.
    if (!r.inUse(kind)) break;
    p.x.push_back(r.value[0]);
    for (int c = 1; c <= directions; ++c) p.curves[size_t(c - 1)].push_back(r.value[c]);
  }
  return p;
}

// Nothing is shown when the open cell, the check or the library refuses; the user has then already
// been told why.
void TransducerEditor::BtViewClick() {
  if (validateFocused && !validateFocused()) return;
  if (!SortTable()) return;
  notify();
  preview(previewRecord());
}

bool TransducerEditor::LoadFile(const QString& path) {
  const bool csv = EgHasExtension(path, {QStringLiteral("CSV")});
  const bool old = EgHasExtension(path, {QStringLiteral("KXT")});
  // A KXT file holds the same kind of text as a CSV file and shares its reader, but extIndex stays
  // 0 for it, as for a library file.
  if (!(csv || old ? ReadTransducerCSVFile(path) : ReadTransducerSAFile(path))) return false;
  extIndex = csv ? 1 : 0;
  caption = Title();
  return true;
}

bool TransducerEditor::SaveFile(const QString& path) {
  return EgHasExtension(path, {QStringLiteral("CSV")}) ? WriteTransducerCSVFile(path)
                                                       : WriteTransducerSAFile(path);
}

// Loads the file into the library's current table and then reads that table. The editor changes
// only after both have worked.
bool TransducerEditor::ReadTransducerSAFile(const QString& path) {
  if (!TableLoadOk(s_.msg, lib_, fam_, TransducerFamily(), path, -1)) return false;
  std::vector<TransducerRow> r;
  QString n, d;
  int k = 0, filled = 0;
  uint8_t code = 0;
  if (!readDll(r, n, d, k, code, filled)) return false;
  take(std::move(r), k, code, filled);
  name = n;
  description = d;
  return true;
}

bool TransducerEditor::WriteTransducerSAFile(const QString& path) {
  // Asked before writeDll, so a refused path leaves the library's table untouched as well.
  if (!EgMayWrite(s_.msg, s_.eg, path)) return false;
  if (!writeDll()) return false;
  if (const int16_t st = fam_.Save(TransducerFamily(), path))
    return TableFileFailed(s_.msg, lib_, st, -1);
  return true;
}

// Writes name, description, unit and type, then one line per used row. If the text cannot be put
// into the code page the result is empty, and refused is there to carry the reason.
QByteArray TransducerEditor::CsvBytes(QString& refused) const {
  const QString sep = QStringLiteral(",");
  const QString nl = QStringLiteral("\r\n");
  const uint8_t code = EgListFindCode(units, static_cast<int16_t>(unit));
  QString t = csvHeader(12831);  // "Transducer Name"
  t += s_.lang.LangGetStr(kTextUnit) + sep + SuUnitToString(s_.lang, code) + nl;
  t += s_.lang.LangGetStr(kTextType) + sep + s_.lang.LangGetStr(kTextPrimary + kind) + nl;
  int n = 0;
  for (const TransducerRow& r : rows) {
    if (!r.inUse(kind)) continue;
    // Counts written lines, not grid rows: rows 0 and 5 become 1 and 2. readPoints insists on
    // numbers without a hole.
    t += QString::number(++n);
    for (int c = 0; c < columns(); ++c) t += sep + EgCsvNumber(r.value[c]);
    t += nl;
  }
  return EgToCodePage(t, refused).value_or(QByteArray());
}

// The lambda reads what follows the common header and fills locals only, so a refused text changes
// nothing in the editor.
bool TransducerEditor::ImportCsvBytes(const QString& path, const QByteArray& bytes) {
  uint8_t code = 0;
  int k = 0, filled = 0;
  std::vector<TransducerRow> r;
  const auto table = [&](const QStringList& lines, QChar sep, int index) {
    if (!csv_.EgCsvReadUnit(lines, code, sep, kTextUnit, index, true)) return false;
    // Without a type line the kind follows the unit.
    k = code == unit::kDb ? 1 : 0;
    if (index < lines.size()) {
      const QStringList f = EgCsvFields(lines[index], sep);
      // A line that does not match here is not skipped; readPoints then takes it for the first
      // point and refuses it, as its first field is no number.
      if (f.size() >= 2 && f[0] == s_.lang.LangGetStr(kTextType) && !HasQuote(f[1])) {
        ++index;
        // A known type word overrides the kind taken from the unit; an unknown one leaves that
        // kind in place.
        for (int i = 0; i < 3; ++i)
          if (f[1] == s_.lang.LangGetStr(kTextPrimary + i)) k = i;
      }
    }
    return readPoints(path, lines, sep, index, k, r, filled);
  };
  if (!readCsv(path, bytes, table, CsvRefusal::StepOnly)) return false;
  take(std::move(r), k, code, filled);
  // Factors are kept within the unit's range, as in the grid.
  for (TransducerRow& row : rows)
    for (int c = 1; c < 4; ++c) EgInterpolate(units, unit, row.value[c]);
  return true;
}

bool TransducerEditor::readPoints(const QString& path, const QStringList& lines, QChar sep,
                                  int start, int k, std::vector<TransducerRow>& out, int& filled) {
  out.assign(kTransducerRows, TransducerRow{});
  filled = 0;
  // The line number, the frequency and one or three factors, which is what CsvBytes writes.
  const int fields = k == 2 ? 5 : 3;
  const int end = EgCsvEnd(lines);
  for (int i = start; i < end; ++i) {
    const int counter = i - start + 1;
    // Stands before the line is parsed, so a line too many is reported as such even if it is also
    // malformed.
    if (filled >= kTransducerRows) {
      s_.msg.MsgShow(10541);  // "Data file contains more lines then maximum"
      return false;
    }
    const QStringList f = EgCsvFields(lines[i], sep);
    // An empty line is sorted out before its first field is touched.
    const auto number = lines[i].trimmed().isEmpty() ? std::nullopt : EgCellWhole(f[0]);
    if (!number) {
      s_.msg.MsgShow1Arg(kTextUndefinedError, QFileInfo(path).fileName());
      return false;
    }
    // Lines must be numbered 1, 2, 3 and so on: with 1, 2, 4 the third line is refused, and the
    // message names 3.
    if (f.size() != fields || *number != counter) {
      // "Error in reading data line %s format"
      s_.msg.MsgShow1Arg(10542, QString::number(counter));
      return false;
    }
    TransducerRow& r = out[size_t(filled)];
    for (int c = 0; c + 1 < fields; ++c) {
      const auto v = strings::EgStrToDouble(f[c + 1]);
      if (!v) {
        // "Error in reading data line %s: wrong Frequency / TRDx / TRDy / TRDz"
        s_.msg.MsgShow1Arg(10554 + c, QString::number(filled + 1));
        return false;
      }
      // Only the frequency is limited here; the factors wait until ImportCsvBytes knows the unit's
      // range.
      r.value[c] = c == 0 ? general::GnlLimitDouble(*v, 0, kMaxFrequency) : *v;
      r.has[c] = true;
    }
    ++filled;
  }
  return true;
}

}  // namespace vdk
