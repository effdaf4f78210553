// What the table editors share for their files: the check of a write target (read-only,
// overwrite question, the conversion's overwrite rule), writing bytes through a temporary file,
// the number form and the code page of table CSV text, file kinds by extension, the result of a
// pure check, and the dataset library's cable-model, channel-table and transducer families.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "modules/shell/lib.h"

class QFile;

namespace vdk {

class Messages;
struct EditorGeneral;

// A check's answer: a text number (0 when it passed), its arguments and the cell (or field) to
// focus.
struct EgCheck {
  int32_t textId = 0;
  QStringList args;
  int focus = 0;
  bool ok() const { return textId == 0; }
  static EgCheck Fail(int32_t id, QStringList a, int focusCell) {
    return EgCheck{id, std::move(a), focusCell};
  }
};
// Shows a failed check's text with its arguments.
void EgShowCheck(Messages& msg, const EgCheck& c);

// May `path` be written? A read-only file is refused (10401 with the path); an existing file is
// replaced after "%s Exists ... Overwrite?" (10407) is answered Yes, and in the conversion mode
// only when the conversion agreed to replace it (nothing asked).
bool EgMayWrite(Messages& msg, const EditorGeneral& eg, const QString& path);
// Writes the bytes through a temporary file in the target's folder; false with the reason, the
// old file untouched.
bool EgWriteAtomically(const QString& path, const QByteArray& bytes, QString& reason);
// How an editor writes its files (tests put a failing writer in its place).
using EgFileWriter =
    std::function<bool(const QString& path, const QByteArray& bytes, QString& reason)>;
// Writes a table's CSV text: a character the code page cannot hold (`refused`) is named and
// nothing is written; a failed write shows 10423 with the path when `show`.
bool EgWriteCsvText(Messages& msg, const QString& path, const QByteArray& bytes,
                    const QString& refused, const EgFileWriter& write, bool show = true);
// The bytes of a CSV file to import; nothing after 10540 (no such file) or 10577 with its name
// (unreadable).
std::optional<QByteArray> EgReadCsvFile(Messages& msg, const QString& path);
// The text in Windows-1252; empty with the first character the code page cannot hold.
std::optional<QByteArray> EgToCodePage(const QString& text, QString& refused);
// True when the path's extension, trimmed and in any case, is one of `extensions` ("CSV").
bool EgHasExtension(const QString& path, const QStringList& extensions);
// The most bytes an editor reads from a table or CSV file: far above any the editors write (the
// largest, a channel table of every band, stays below a megabyte), so that a damaged or hostile
// file of gigabytes is refused before it is read.
inline constexpr int64_t kEgMaxReadBytes = int64_t{32} << 20;
// The file's bytes; nothing when it is not a file that can be read, or is larger than
// kEgMaxReadBytes (`tooLarge` then says so, where given).
std::optional<QByteArray> EgReadBytes(const QString& path, bool* tooLarge = nullptr);
// The bytes of `f`, open for reading; nothing, and message `textId` (its %s the file's name)
// with the limit, when the file is larger than kEgMaxReadBytes (`show` false: no message).
std::optional<QByteArray> EgReadAll(QFile& f, Messages& msg, int32_t textId, bool show = true);
// A cell's text as a whole number, rounded to the nearest (halves to even); nothing for a text
// that is no number or lies outside 64 bits.
std::optional<int64_t> EgCellWhole(const QString& text);

// ---- the cable-model, channel-table and transducer families, described once ----------------

// An export of the dataset library, as a member of its bound table (`F` the function type).
template <class F>
using MedaxCall = F* MedaxApi::*;

// What the table of a family holds besides its rows (each family uses some of the values).
struct TableHeader {
  QString name, description;
  double velocity = 0;     // cable models: propagation velocity in m/s
  uint8_t unit = 0;        // transducers: the unit code of the factors
  int16_t directions = 1;  // transducers: 1, or 3 for an isotropic table
  int16_t count = 0;       // rows, bands or points (as read)
};
// A value of the table: the header member and the library's getter and setter.
template <class V>
struct TableItem {
  V TableHeader::*member;
  MedaxCall<void(int16_t*, V*)> get;
  MedaxCall<void(int16_t*, V)> set;
};
using TableValue = std::variant<TableItem<double>, TableItem<uint8_t>, TableItem<int16_t>>;

// A value of a row, by row index both ways.
template <class V>
struct RowItem {
  MedaxCall<void(int16_t*, int16_t, V*)> get;
  MedaxCall<void(int16_t*, int16_t, V)> set;
};
// A text of a row (a new automation string; Windows-1252 in).
struct RowText {
  MedaxCall<char16_t*(int16_t*, int16_t)> get;
  MedaxCall<void(int16_t*, int16_t, const char* const*)> set;
};
// A value read by row index and written to the scratch row that the insert then adds.
struct ScratchItem {
  MedaxCall<void(int16_t*, int16_t, double*)> get;
  MedaxCall<void(int16_t*, double)> set;
};
// One field of a row: where the editor holds it (cell or value column), the library's calls,
// the library's unit over the editor's (1E6 for cells in MHz), and whether only tables of three
// directions hold it.
struct RowField {
  int column;
  std::variant<RowItem<double>, RowItem<int32_t>, RowText, ScratchItem> access;
  double scale = 1;
  bool threeDirections = false;
};
// A value as the library passes it.
using FieldValue = std::variant<double, int32_t, QString>;

// A table family: the calls on its current object, the table's values after name and
// description, and a row's fields in the order they are read and written.
struct TableFamily {
  MedaxCall<void(int16_t*)> clear;
  MedaxCall<void(int16_t*, const char*const*)> load, save;
  MedaxCall<char16_t*(int16_t*)> getName, getDescription;
  MedaxCall<void(int16_t*, const char*const*)> setName, setDescription;
  std::vector<TableValue> values;
  MedaxCall<void(int16_t*, int16_t*)> count;
  MedaxCall<void(int16_t*)> insert;  // a new row (after the scratch values are set, when scratch)
  std::vector<RowField> row;
  bool scratchRows = false;      // the values go to the scratch row before the insert
  bool numbersRequired = false;  // a number cell that holds no number refuses the write (else 0)
};

// How a row of cell texts holds a field: a number as the cell shows it in the editor's unit, a
// whole number, a text; a cell read for writing gives nothing when it holds no number.
void FamilyPut(std::span<QString> cells, const RowField& f, const FieldValue& v);
std::optional<FieldValue> FamilyGet(std::span<const QString> cells, const RowField& f);
// What a field that holds no number is written as where numbers are not required: 0.
FieldValue FamilyZero(const RowField& f);
template <size_t N>
void FamilyPut(std::array<QString, N>& cells, const RowField& f, const FieldValue& v) {
  FamilyPut(std::span<QString>(cells), f, v);
}
template <size_t N>
std::optional<FieldValue> FamilyGet(const std::array<QString, N>& cells, const RowField& f) {
  return FamilyGet(std::span<const QString>(cells), f);
}

// The answer of a read or a write: the first status that was not 0 and the row it concerns
// (1 for the table's own values, the row number, and after the last row its number + 1); a
// table with more rows than the editor holds; a cell that holds no number; the rows written.
struct TableOutcome {
  int16_t status = 0;
  int32_t row = 1;
  bool tooMany = false;
  bool notNumber = false;
  int written = 0;
};

// The cable-model, channel-table and transducer families of libmedax (one current object each).
// Every call writes a status (0 success; 7 when the library cannot be bound; 4 for a text the
// code page cannot hold).
class TableFamilies {
 public:
  explicit TableFamilies(Libraries& libs) : libs_(libs) {}

  template <class F>
  void Call(int16_t& status, F&& f) {
    status = 0;
    try {
      f(libs_.medax().api());
    } catch (const platform::BindError&) {
      status = 7;
    }
  }
  // A text getter's answer (the automation string is freed).
  template <class M>
  QString GetText(int16_t& status, M getter) {
    QString out;
    Call(status, [&](const MedaxApi& api) { out = Take((api.*getter)(&status)); });
    return out;
  }
  template <class M>
  void SetText(int16_t& status, M setter, const QString& text) {
    Call(status, [&](const MedaxApi& api) {
      if (const auto t = CodePage(text, status)) {
        const char* p = t->c_str();
        (api.*setter)(&status, &p);
      }
    });
  }
  // A file read or written by the library: a PC path that 8-bit text cannot hold goes through a
  // copy beside the temporary files (the PC's paths are the system's own).
  template <class M>
  void File(int16_t& status, M loadOrSave, const QString& path, bool write = true) {
    Call(status, [&](const MedaxApi& api) {
      const auto run = [&](const std::optional<std::string>& bytes) {
        if (!bytes) {
          status = 4;
          return;
        }
        const char* p = bytes->c_str();
        (api.*loadOrSave)(&status, &p);
      };
      if (write) {
        LibraryWritePath file(path);
        run(file.bytes());
        if (status == 0 && !file.commit()) status = 4;
      } else {
        const LibraryReadPath file(path);
        run(file.bytes());
      }
    });
  }
  void SetBandName(int16_t& status, int16_t band, const QString& text);

  // Clears the family's object and loads the file into it.
  int16_t Load(const TableFamily& f, const QString& path);
  int16_t Save(const TableFamily& f, const QString& path);
  // The object's name, description, values and rows into `h` and the first rows of `rows`
  // (whose size is the most the editor holds; `tooMany` before any row is read).
  template <class Row>
  TableOutcome Read(const TableFamily& f, TableHeader& h, std::vector<Row>& rows);
  // Clears the object and writes `h` and the rows that `inUse` takes into it, in their order.
  template <class Row, class InUse>
  TableOutcome Write(const TableFamily& f, const TableHeader& h, const std::vector<Row>& rows,
                     InUse inUse);
  double SpeedOfLight();

  static QString Take(char16_t* s);
  static std::optional<std::string> CodePage(const QString& text, int16_t& status);

 private:
  int16_t readHeader(const TableFamily& f, TableHeader& h);
  int16_t writeHeader(const TableFamily& f, const TableHeader& h);
  // One field of row `index` (read), or of the row being written.
  FieldValue getField(int16_t& status, const RowField& f, int16_t index);
  void setField(int16_t& status, const RowField& f, int16_t index, const FieldValue& v);
  static bool held(const RowField& f, const TableHeader& h) {
    return !f.threeDirections || h.directions == 3;
  }

  Libraries& libs_;
};

template <class Row>
TableOutcome TableFamilies::Read(const TableFamily& f, TableHeader& h, std::vector<Row>& rows) {
  TableOutcome out;
  out.status = readHeader(f, h);
  if (out.status) return out;
  if (h.count > static_cast<int>(rows.size())) {
    out.tooMany = true;
    return out;
  }
  for (int16_t i = 0; i < h.count; ++i) {
    out.row = i + 1;
    for (const RowField& field : f.row) {
      if (!held(field, h)) continue;
      const FieldValue v = getField(out.status, field, i);
      if (out.status) return out;
      FamilyPut(rows[size_t(i)], field, v);
    }
  }
  return out;
}

template <class Row, class InUse>
TableOutcome TableFamilies::Write(const TableFamily& f, const TableHeader& h,
                                  const std::vector<Row>& rows, InUse inUse) {
  TableOutcome out;
  out.status = writeHeader(f, h);
  if (out.status) return out;
  const auto insert = [&] {
    Call(out.status, [&](const MedaxApi& api) { (api.*f.insert)(&out.status); });
  };
  std::vector<FieldValue> values;
  for (const Row& r : rows) {
    if (!inUse(r)) continue;
    const auto index = static_cast<int16_t>(out.written);
    out.row = index + 1;
    values.clear();
    for (const RowField& field : f.row) {
      if (!held(field, h)) continue;
      auto v = FamilyGet(r, field);
      if (!v && f.numbersRequired) {
        out.notNumber = true;
        return out;
      }
      values.push_back(v ? std::move(*v) : FamilyZero(field));
    }
    if (!f.scratchRows) insert();
    size_t k = 0;
    for (const RowField& field : f.row)
      if (held(field, h) && !out.status) setField(out.status, field, index, values[k++]);
    if (!out.status && f.scratchRows) insert();
    if (out.status) return out;
    ++out.written;
  }
  out.row = out.written + 1;
  return out;
}

}  // namespace vdk
