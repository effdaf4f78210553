/*
 * Keeps a table of channel bands as cell texts and guards the way into and out of it. A typed text
 * is stored at once and checked when its cell is left; the check of the whole table finds what
 * shows only across rows, such as gaps and overlaps. Cells hold MHz while the CSV text holds Hz,
 * so both CSV directions apply the factor 1E6. Both readers fill a separate set of rows and
 * replace the shown table only after the file was accepted. The row count comes from the shared
 * editor state, which must be set before the editor is built.
 */
#include "modules/editors/channelTableEditor.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <limits>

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

// The values index the cells of a ChannelRow and are added to 10469 to pick the message for a
// missing cell (kFirst gives 10470), so their order must stay.
enum Column { kName, kFirst, kFrequency, kCount, kSpacing };
constexpr int64_t kMaxChannel = 99999;
constexpr double kMaxMHz = 200000;  // the editors' highest frequency in MHz

// Numbers the cells row by row for a check's focus: row 2, column 3 gives 2 * 5 + 3 = 13.
int CellIndex(int row, int column) {
  return row * kChannelColumns + column;
}

// The gap and missing-cell messages take their row number with a leading space; the overlap and
// negative-frequency messages take it bare.
QString Blanked(int n) {
  return QChar(' ') + QString::number(n);
}

// A band: its name, first channel, frequency of the first channel and spacing (cells in MHz),
// number of channels.
const TableFamily& ChannelFamily() {
  using A = MedaxApi;
  static const TableFamily f{
      .clear = &A::ChannelTableClear,
      .load = &A::ChannelTableLoadFile,
      .save = &A::ChannelTableSaveFile,
      .getName = &A::ChannelTableGetName,
      .getDescription = &A::ChannelTableGetDescription,
      .setName = &A::ChannelTableSetName,
      .setDescription = &A::ChannelTableSetDescription,
      .values = {},
      .count = &A::ChannelTableGetNumberOfBands,
      .insert = &A::ChannelTableInsertBand,
      .row = {{kName, RowText{&A::ChannelBandGetName, &A::ChannelBandSetName}},
              {kFirst,
               RowItem<int32_t>{&A::ChannelBandGetFirstChannel, &A::ChannelBandSetFirstChannel}},
              {kFrequency,
               RowItem<double>{&A::ChannelBandGetFirstChannelFrequency,
                               &A::ChannelBandSetFirstChannelFrequency},
               1E6},
              {kCount, RowItem<int32_t>{&A::ChannelBandGetNumberOfChannels,
                                        &A::ChannelBandSetNumberOfChannels}},
              {kSpacing, RowItem<double>{&A::ChannelBandGetSpacing, &A::ChannelBandSetSpacing},
               1E6}},
      .numbersRequired = true,
  };
  return f;
}

}  // namespace

// Works on the text in place: a number is rewritten in its final form, while a refused text is
// left as it came. The focus is 0 here because the row is unknown; CellValidate fills it in.
EgCheck ChCellCheck(int column, QString& text) {
  if (text.isEmpty()) return {};
  if (column == kName) {
    // CsvBytes writes the name unquoted between commas, so a comma in it would add a field to a
    // line that must have six.
    for (QChar c : text)
      if (c == '\'' || c == ',' || c == '"')
        return EgCheck::Fail(10461, {}, 0);  // "Comma, single quote and/or double quote ..."
    return {};
  }
  const auto v = EgTextToNumber(text);
  if (!v) return EgCheck::Fail(10454, {}, 0);  // "Only numeric input allowed in this field"
  if (column == kFirst || column == kCount) {
    // 12.9 becomes channel 12, while a count of 0.5 becomes 0 and is refused. The range is tested
    // on the double, so a huge number never reaches the cast to an integer.
    const double whole = std::floor(*v);
    if (whole < (column == kFirst ? 0 : 1) || whole > kMaxChannel)
      return EgCheck::Fail(10468, {}, 0);  // "Channel number out of range"
    text = QString::number(static_cast<int64_t>(whole));
    return {};
  }
  // Only the spacing may be negative, for a band that runs downwards. Values beyond the limits are
  // clamped, not refused: 250000 becomes 200000.
  const double low = column == kFrequency ? 0 : -kMaxMHz;
  text = EgCellNumber(general::GnlLimitDouble(*v, low, kMaxMHz));
  return {};
}

// Goes down the rows once and returns the first failure, so later steps may rely on what earlier
// ones proved.
EgCheck ChCheckBands(const ChannelRows& rows) {
  if (rows.empty() || rows[0][kFirst].isEmpty())
    return EgCheck::Fail(10463, {}, CellIndex(0, kFirst));  // "You must enter at least 1 ..."
  struct Range {
    int64_t first, last;
  };
  // Every row before the current one was filled and passed, so an index in this list is also the
  // row's index in the table.
  std::vector<Range> earlier;
  bool end = false;
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    // The check works on a trimmed copy: a cell with only spaces counts as empty, and the table
    // itself stays unchanged.
    ChannelRow t = rows[size_t(i)];
    for (QString& c : t) c = c.trimmed();
    if (std::all_of(t.begin(), t.end(), [](const QString& c) { return c.isEmpty(); })) {
      // Empty rows at the end are fine; only a filled row after one is a gap. With row 3 empty and
      // row 4 filled, i is 3, so the message names row 3 and the focus goes there.
      end = true;
      continue;
    }
    // "Entries contain a gap in row %s. Not possible to save to file"
    if (end) return EgCheck::Fail(10465, {Blanked(i)}, CellIndex(i - 1, kFirst));
    // "Channel number / Frequency / Number of channels / Channel spacing is required in row %s"
    for (int c = kFirst; c <= kSpacing; ++c)
      if (t[size_t(c)].isEmpty())
        return EgCheck::Fail(10469 + c, {Blanked(i + 1)}, CellIndex(i, c));
    const auto first = EgCellWhole(t[kFirst]);
    const auto count = EgCellWhole(t[kCount]);
    const auto f = strings::EgStrToDouble(t[kFrequency]);
    const auto s = strings::EgStrToDouble(t[kSpacing]);
    // Listed in column order, so the leftmost cell that is no number is reported.
    const std::pair<bool, int> numbers[] = {{first.has_value(), kFirst},
                                            {f.has_value(), kFrequency},
                                            {count.has_value(), kCount},
                                            {s.has_value(), kSpacing}};
    for (const auto& n : numbers)
      if (!n.first) return EgCheck::Fail(10454, {}, CellIndex(i, n.second));
    // Also what a file placed in the cells: "Channel number out of range".
    if (*first < 0 || *first > kMaxChannel) return EgCheck::Fail(10468, {}, CellIndex(i, kFirst));
    if (*count < 1 || *count > kMaxChannel) return EgCheck::Fail(10468, {}, CellIndex(i, kCount));
    // Both ends belong to the band: first channel 5 with 3 channels covers 5 to 7. First channel
    // 99999 with 2 channels would end at 100000 and is refused.
    const Range r{*first, *first + *count - 1};
    if (r.last > kMaxChannel) return EgCheck::Fail(10468, {}, CellIndex(i, kCount));
    for (int j = 0; j < static_cast<int>(earlier.size()); ++j) {
      // Two ranges overlap exactly when the first channel of one lies in the other, so two tests
      // suffice. For an earlier band 10 to 19 and a new one 5 to 12, channel 10 lies in the new
      // band and the earlier row gets the focus.
      const Range& o = earlier[size_t(j)];
      const QStringList args{QString::number(j + 1), QString::number(i + 1)};
      // "Channel numbers are not unique (rows %s and %s)": the focus goes to the band whose
      // first channel lies inside the other one.
      if (o.first >= r.first && o.first <= r.last)
        return EgCheck::Fail(10474, args, CellIndex(j, kCount));
      if (r.first >= o.first && r.first <= o.last)
        return EgCheck::Fail(10474, args, CellIndex(i, kCount));
    }
    earlier.push_back(r);
    // With negative spacing the last channel is the lowest, hence the minimum of both ends. From
    // 100 MHz at -10 MHz, 11 channels end at 0 and pass; 12 end at -10 and fail.
    const double last = static_cast<double>(*count - 1) * *s + *f;
    if (std::min(*f, last) < 0)  // "Lowest frequency in band is negative (row %s)"
      return EgCheck::Fail(10475, {QString::number(i + 1)}, CellIndex(i, kSpacing));
  }
  return {};
}

void ChSortBands(ChannelRows& rows) {
  // A first channel that is no whole number gets the largest key, so its row comes after the
  // numbered bands but before the rows without a first channel.
  const auto key = [](const ChannelRow& r) -> std::optional<int64_t> {
    if (r[kFirst].isEmpty()) return std::nullopt;
    return EgCellWhole(r[kFirst]).value_or(std::numeric_limits<int64_t>::max());
  };
  std::stable_sort(rows.begin(), rows.end(), [&](const ChannelRow& a, const ChannelRow& b) {
    // Two rows without a key compare as equal, which keeps the ordering consistent and leaves them
    // in their order.
    const auto ka = key(a), kb = key(b);
    if (ka.has_value() != kb.has_value()) return ka.has_value();
    return ka && *ka < *kb;
  });
}

ChannelTableEditor::ChannelTableEditor(EditorServices& s, TableCsv& csv, TableLibrary& lib,
                                       TableFamilies& fam)
    : CsvTableEditor(s, csv), lib_(lib), fam_(fam) {
  // With no cell being edited there is nothing to check and the answer is true. The function keeps
  // a pointer to this editor, so the editor must stay where it was built.
  validateFocused = [this] { return !editing || CellValidate(editing->row, editing->column); };
  ClearRows();
}

void ChannelTableEditor::ClearRows() {
  // A negative row count would turn into a huge size, so it is raised to 0 first.
  rows.assign(size_t(std::max<int16_t>(s_.eg.EgMaxRows, 0)), ChannelRow{});
  editing.reset();
}

void ChannelTableEditor::CellChange(int row, int column, const QString& text) {
  if (row < 0 || row >= static_cast<int>(rows.size()) || column < 0 || column >= kChannelColumns)
    return;
  // The text goes in unchecked, since a half-typed number may not be valid yet; CellValidate
  // judges it later.
  rows[size_t(row)][size_t(column)] = text;
  editing = CellRef{row, column};
  s_.eg.EgModified = true;
}

bool ChannelTableEditor::CellValidate(int row, int column) {
  if (row < 0 || row >= static_cast<int>(rows.size()) || column < 0 || column >= kChannelColumns)
    return true;
  QString& cell = rows[size_t(row)][size_t(column)];
  // Checking a copy keeps a refused text in the cell, where the user can correct it.
  QString text = cell;
  EgCheck c = ChCellCheck(column, text);
  if (!c.ok()) {
    c.focus = CellIndex(row, column);
    // The cell stays marked as being edited, so validateFocused checks it again.
    editing = CellRef{row, column};
    return refuse(c);
  }
  cell = text;
  editing.reset();
  return true;
}

bool ChannelTableEditor::CheckTable() {
  const EgCheck c = ChCheckBands(rows);
  return c.ok() || refuse(c);
}

// Compares with a copy of the old order, so sorting a table that is already in order does not mark
// it as modified.
void ChannelTableEditor::SortRows() {
  const ChannelRows before = rows;
  ChSortBands(rows);
  if (rows != before) s_.eg.EgModified = true;
}

bool ChannelTableEditor::LoadFile(const QString& path) {
  // A KXF file goes through the CSV reader but gets extIndex 0 like a library file; only the CSV
  // extension gives 1.
  const bool csv = EgHasExtension(path, {QStringLiteral("CSV"), QStringLiteral("KXF")});
  if (!(csv ? ImportCsv(path) : ReadChannelTableFile(path))) return false;
  extIndex = EgHasExtension(path, {QStringLiteral("CSV")}) ? 1 : 0;
  caption = Title();
  return true;
}

bool ChannelTableEditor::SaveFile(const QString& path) {
  return EgHasExtension(path, {QStringLiteral("CSV")}) ? ExportCsv(path)
                                                       : WriteChannelTableFile(path);
}

bool ChannelTableEditor::ReadChannelTableFile(const QString& path) {
  if (!TableLoadOk(s_.msg, lib_, fam_, ChannelFamily(), path, 1)) return false;
  TableHeader h;
  // Sized like the present table, so a load never changes the number of rows.
  ChannelRows read(rows.size());
  if (!TableReadOk(s_.msg, lib_, fam_.Read(ChannelFamily(), h, read))) return false;
  rows = std::move(read);
  filledRows = h.count;
  name = h.name;
  description = h.description;
  editing.reset();
  return true;
}

bool ChannelTableEditor::WriteChannelTableFile(const QString& path) {
  if (!EgMayWrite(s_.msg, s_.eg, path)) return false;
  // Rows without a first channel are not written. A status of 0 means success, and only then does
  // the save to the file follow.
  TableOutcome r =
      fam_.Write(ChannelFamily(), TableHeader{.name = name, .description = description}, rows,
                 [](const ChannelRow& row) { return !row[kFirst].isEmpty(); });
  if (r.notNumber) {
    s_.msg.MsgShow(10454);  // "Only numeric input allowed in this field"
    return false;
  }
  if (!r.status) r.status = fam_.Save(ChannelFamily(), path);
  if (r.status) return TableFileFailed(s_.msg, lib_, r.status, r.row);
  filledRows = r.written;
  return true;
}

QByteArray ChannelTableEditor::CsvBytes(QString& refused) const {
  const QString sep = QStringLiteral(",");
  const QString nl = QStringLiteral("\r\n");
  QString t = csvHeader(12837);
  for (size_t i = 0; i < rows.size(); ++i) {
    const ChannelRow& r = rows[i];
    // The row is skipped but still counted: the number written is the position in the table, so
    // the numbers in the text may have holes.
    if (r[kFirst].isEmpty()) continue;
    const auto number = [](const QString& cell, double factor) {
      return EgCsvNumber(strings::EgStrToDouble(cell).value_or(0) * factor);
    };
    t += QString::number(i + 1) + sep + r[kName] + sep +
         EgCsvNumber(static_cast<double>(EgCellWhole(r[kFirst]).value_or(0))) + sep +
         number(r[kFrequency], 1E6) + sep +
         EgCsvNumber(static_cast<double>(EgCellWhole(r[kCount]).value_or(0))) + sep +
         number(r[kSpacing], 1E6) + nl;
  }
  return EgToCodePage(t, refused).value_or(QByteArray());
}

bool ChannelTableEditor::ImportCsvBytes(const QString& path, const QByteArray& bytes) {
  int filled = 0;
  // readCsv finds the separator and the first data line and hands them to readCsvBands, which
  // fills this set.
  ChannelRows read(rows.size());
  if (!readCsv(path, bytes, [&](const QStringList& lines, QChar sep, int index) {
        return readCsvBands(path, lines, sep, index, read, filled);
      }))
    return false;
  rows = std::move(read);
  filledRows = filled;
  editing.reset();
  return true;
}

bool ChannelTableEditor::readCsvBands(const QString&, const QStringList& lines, QChar sep,
                                      int start, ChannelRows& out, int& filled) {
  filled = 0;
  const int end = EgCsvEnd(lines);
  for (int i = start; i < end; ++i) {
    const QStringList f = EgCsvFields(lines[i], sep);
    // Tested before the format, so a surplus line is never a format error: the user is told, and
    // the rows already read are kept.
    if (filled >= static_cast<int>(out.size())) {
      if (f.size() > 1) s_.msg.MsgShow(10541);  // "Data file contains more lines then maximum"
      return true;
    }
    if (f.size() != 6) {
      // "Error in reading data line %s format"
      s_.msg.MsgShow1Arg(10542, QString::number(i - start + 1));
      return false;
    }
    std::array<std::optional<double>, 6> v;
    // The row number in field 0 must be a number but is not used; field 1 is the name and is left
    // out.
    for (int k : {0, 2, 3, 4, 5}) {
      v[size_t(k)] = strings::EgStrToDouble(f[k]);
      if (!v[size_t(k)]) return false;
    }
    ChannelRow& r = out[size_t(filled)];
    r[kName] = f[1];
    // Channel numbers keep the file's text, so their range is checked only by ChCheckBands.
    // Frequencies are converted: 97500000 Hz becomes 97.5.
    r[kFirst] = f[2].trimmed();
    r[kFrequency] = EgCellNumber(*v[3] / 1E6);
    r[kCount] = f[4].trimmed();
    r[kSpacing] = EgCellNumber(*v[5] / 1E6);
    ++filled;
  }
  return true;
}

}  // namespace vdk
