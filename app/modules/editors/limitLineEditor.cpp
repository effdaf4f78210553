/*
 * Keeps a fixed-size grid of x and y rows with the unit, scale and name settings, and converts the
 * whole to and from the record that the limit-line files read and write. Typed text reaches a row
 * through commitEditing and CellValidate, while loading fills the rows straight from a record.
 * FormToRecord and CheckTable stop at the first unused row, so the rows in use have to lie
 * together from row 0, which SortRows brings about. Unit selections are positions in the editor's
 * own lists and become unit codes when the record is built.
 */
#include "modules/editors/limitLineEditor.h"

#include <algorithm>

#include "modules/codes/translate.h"
#include "modules/editors/dispatch.h"
#include "modules/shell/lang.h"
#include "modules/shell/message.h"
#include "modules/shell/strings.h"

namespace vdk {

LimitLineEditor::LimitLineEditor(EditorServices& s, LimitLineFiles& files)
    : TableEditorFrame(s), files_(files) {
  // The callback captures this, so it is bound to this one object; BtViewClick goes through it to
  // commit an open cell.
  validateFocused = [this] { return commitEditing(); };
  FillLists();
  ClearRows();
}

void LimitLineEditor::FillLists() {
  xUnits = s_.eg.EgXUnits;
  yUnits = s_.eg.EgYUnits;
  xUnit = yUnit = xScale = extIndex = 0;
}

void LimitLineEditor::ClearRows() {
  // A negative EgMaxRows is raised to 0 first, because the cast to size_t would turn it into a
  // huge row count.
  rows.assign(size_t(std::max<int16_t>(s_.eg.EgMaxRows, 0)), Row{});
  editing.reset();
  showFromTop = true;
}

QString LimitLineEditor::cellText(int row, int column) const {
  if (row < 0 || row >= static_cast<int>(rows.size())) return {};
  const Row& r = rows[size_t(row)];
  if (column == 0) {
    if (!r.hasX) return {};
    QString text = strings::FormatMask(r.X, QStringLiteral("#0.############"), QStringLiteral("."));
    if (text.endsWith(QChar('.'))) text.chop(1);  // a whole number shows no separator
    return text;
  }
  return r.hasY ? strings::FormatMask(r.Y, QStringLiteral("#0.00"), QStringLiteral("."))
                : QString();
}

bool LimitLineEditor::CellValidate(int row, int column, const QString& text) {
  if (row < 0 || row >= static_cast<int>(rows.size())) return true;
  Row& r = rows[size_t(row)];
  // Leaving before the modified mark is set means that passing through a cell does not count as a
  // change.
  if (text == cellText(row, column)) return true;  // nothing typed
  s_.eg.EgModified = true;
  if (text.trimmed().isEmpty()) {
    (column == 0 ? r.hasX : r.hasY) = false;
    return true;
  }
  auto v = EgTextToNumber(text);
  if (!v) {
    s_.msg.MsgShow(10454);  // "Only numeric input allowed in this field"
    validateFailed = true;
    return false;
  }
  // Runs before the number is stored and uses the unit selected now; CbXUnitClick and CbYUnitClick
  // do not revisit numbers already in the rows.
  EgInterpolate(column == 0 ? xUnits : yUnits, column == 0 ? xUnit : yUnit, *v);
  (column == 0 ? r.X : r.Y) = *v;
  (column == 0 ? r.hasX : r.hasY) = true;
  return true;
}

bool LimitLineEditor::commitEditing() {
  if (!editing) return true;
  validateFailed = false;
  if (!CellValidate(editing->row, editing->column, editing->text)) {
    // Cells are numbered row by row, two to a row: row 3, column 1 gives 3 * 2 + 1 = 7. The edit
    // stays open, so its text can still be corrected.
    focusRequest = editing->row * 2 + editing->column;
    return false;
  }
  editing.reset();
  return true;
}

QString LimitLineEditor::header(int column) const {
  const EgList& list = column == 0 ? xUnits : yUnits;
  const int i = column == 0 ? xUnit : yUnit;
  if (i < 0 || i >= static_cast<int>(list.size())) return {};
  return list[size_t(i)].Symbol + QStringLiteral(" (") + list[size_t(i)].Text + QChar(')');
}

void LimitLineEditor::CbXUnitClick(int index) {
  xUnit = index;
  s_.eg.EgModified = true;
}

void LimitLineEditor::CbYUnitClick(int index) {
  yUnit = index;
  s_.eg.EgModified = true;
}

void LimitLineEditor::CbXScaleClick(int index) {
  xScale = index;
  s_.eg.EgModified = true;
  const int16_t type = index == 0 ? 1 : 2;
  if (s_.eg.EgModelType == type) return;
  s_.dispatch.EgInitEditorType(type);  // the extension follows; the lists stay the editor's
}

void LimitLineEditor::SortRows() {
  showFromTop = true;
  // Stable: rows in use first in ascending x, equal x in their order, empty rows last.
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
    if (a.inUse() != b.inUse()) return a.inUse();
    // Two unused rows compare false both ways and so count as equal, as the sort requires. Rows
    // (empty), 5, 2 become 2, 5, (empty).
    return a.inUse() && a.X < b.X;
  });
}

bool LimitLineEditor::CheckTable() {
  for (int i = 0; i < 2; ++i)
    if (i >= static_cast<int>(rows.size()) || !rows[size_t(i)].hasX)
      return refuse(EgCheck::Fail(10464, {}, i * 2));  // "You must enter at least 2 ..."
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    if (!r.inUse()) break;
    // The focus goes to the missing cell: with i = 4 and only x present, the message names row 5
    // and the cell is 4 * 2 + 1 = 9.
    if (r.hasX != r.hasY)  // "Entries contain a gap in row %s. Not possible to save to file"
      return refuse(EgCheck::Fail(10465, {QString::number(i + 1)},
                                  static_cast<int>(i) * 2 + (r.hasX ? 1 : 0)));
  }
  return true;
}

EgLimitLineRecord LimitLineEditor::FormToRecord() const {
  EgLimitLineRecord r;
  r.Name = name;
  r.Description = description;
  r.XScale = static_cast<uint8_t>(xScale);
  r.XUnit = EgListFindCode(xUnits, static_cast<int16_t>(xUnit));
  r.YUnit = EgListFindCode(yUnits, static_cast<int16_t>(yUnit));
  for (const Row& row : rows) {
    if (!row.inUse()) break;
    r.X.push_back(row.X);
    r.Y.push_back(row.Y);
  }
  return r;
}

EgPreviewRecord LimitLineEditor::previewRecord() const {
  const EgLimitLineRecord r = FormToRecord();
  EgPreviewRecord p;
  p.title = caption;
  p.xUnit = r.XUnit;
  p.yUnit = r.YUnit;
  p.yUnitValid = true;
  p.interpolation = 1;
  p.x = r.X;
  p.curves = {r.Y};
  return p;
}

void LimitLineEditor::BtViewClick() {
  // An open cell is remembered by its row number, so it must be committed before the sort moves
  // another row into that place.
  if (validateFocused && !validateFocused()) return;
  SortRows();
  notify();
  preview(previewRecord());
}

bool LimitLineEditor::SaveFile(const QString& path) {
  const EgLimitLineRecord r = FormToRecord();
  return EgIsCsvPath(path) ? files_.EgWriteLimitLineCsv(path, r, true)
                           : files_.EgWriteLimitLineFile(path, r, true);
}

namespace {

// The list position of a unit number; a unit the list lacks but that has a text is added.
int UnitIndex(const Lang& lang, EgList& list, uint8_t code) {
  for (const EgListEntry& e : list)
    if (e.Code == code) return e.Value;
  const QString text = SuUnitToString(lang, code);
  // A code that has no text of its own selects the first entry instead.
  if (code >= kUnitUnknown || text == lang.LangGetStr(kTextUnknown)) return 0;
  EgListEntry e;
  // Taken before the entry is appended, so Value equals its position: in a list of 5 the new entry
  // gets 5.
  e.Value = static_cast<int16_t>(list.size());
  e.Text = text;
  e.Code = code;
  list.push_back(e);
  return e.Value;
}

}  // namespace

bool LimitLineEditor::LoadFile(const QString& path) {
  EgLimitLineRecord r;
  // A file that cannot be read leaves the editor as it was.
  if (!files_.EgReadLimitLine(path, r, true)) return false;
  ClearRows();
  for (size_t i = 0; i < r.X.size() && i < rows.size(); ++i)
    rows[i] = Row{true, true, r.X[i], r.Y[i]};
  // Must come before the selections below: it zeroes them and extIndex, and drops a unit that an
  // earlier file had added.
  FillLists();
  xUnit = UnitIndex(s_.lang, xUnits, r.XUnit);
  CbXScaleClick(r.XScale != 0 ? 1 : 0);
  yUnit = UnitIndex(s_.lang, yUnits, r.YUnit);
  extIndex = r.Source;
  name = r.Name;
  description = r.Description;
  caption = Title();
  return true;
}

}  // namespace vdk
