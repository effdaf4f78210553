// The text layer of the CSV import: a file's lines, the kind of a CSV file (a table of one of the
// editors or a sweep export), the separator behind the first label, the number of sweeps and the
// columns of each sweep. Fields follow the export's quoting: a field that begins with a quote
// runs to the closing quote, doubled quotes inside stand for one.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vdk {

class Lang;

// The kind of a sweep CSV (and of every file that is no table).
inline constexpr int16_t kCsvKindSweep = 29;
// At most this many sweeps in one file.
inline constexpr int kCsvMaxSweeps = 4;
// The largest CSV or text file that is read. The largest the import takes is four sweeps of a
// 2048 by 2048 constellation at one digit a cell, some 17 MiB; every other file the program
// writes is far smaller.
inline constexpr int64_t kCsvMaxFileBytes = 32 << 20;

// The fields of a file, split once: the file's bytes (Windows-1252) cut into lines at every
// CR LF and each line into fields at the separator. A field is a view into the bytes; a quoted
// field whose text differs from its bytes (doubled quotes, text after the closing quote) has a
// string of its own. An empty line has no fields.
class CsvFields {
 public:
  CsvFields(const QByteArray& bytes, char separator);
  CsvFields(const CsvFields&) = delete;
  CsvFields& operator=(const CsvFields&) = delete;

  qsizetype lineCount() const { return qsizetype(lineStart_.size()) - 1; }
  qsizetype fieldCount(qsizetype line) const {
    return qsizetype(lineStart_[size_t(line) + 1] - lineStart_[size_t(line)]);
  }
  // Field k of a line; empty beyond the line.
  // True when the file's bytes are UTF-8 (else they are read as Windows-1252).
  bool utf8() const { return utf8_; }
  std::string_view field(qsizetype line, qsizetype k) const {
    return k < fieldCount(line) ? fields_[lineStart_[size_t(line)] + size_t(k)]
                                : std::string_view();
  }

 private:
  QByteArray bytes_;
  bool utf8_ = true;
  std::deque<std::string> own_;
  std::vector<std::string_view> fields_;
  std::vector<size_t> lineStart_;  // the first field of each line, then the end
};

// Text files come from this program (UTF-8) or from its older versions and other programs
// (Windows-1252): bytes that are valid UTF-8 are read as UTF-8, any others as Windows-1252.
bool CsvIsUtf8(std::string_view bytes);
QString CsvDecode(std::string_view bytes, bool utf8);
// The bytes as text, their encoding taken from them alone.
QString CsvDecode(std::string_view bytes);

// The columns of one sweep: column k (0 to 6) of sweep i is field 4 i + k of each line ("" when
// the line has no such field). The sweeps share the file's fields, split once.
struct CsvSweepColumns {
  std::shared_ptr<const CsvFields> fields;
  int sweep = 0;
  qsizetype lineCount() const { return fields ? fields->lineCount() : 0; }
  // The field as text, and as the file's bytes.
  QString at(int k, qsizetype line) const {
    return CsvDecode(bytes(k, line), !fields || fields->utf8());
  }
  std::string_view bytes(int k, qsizetype line) const;
};

// The file's bytes (UTF-8, else Windows-1252, decided for the whole file) split at every CR LF; a
// final CR LF gives a last empty line. At most `limit` lines when it is not negative.
QStringList CsvReadLines(const QByteArray& bytes, qsizetype limit = -1);
// The text begins with the label (case ignored) / ends with it (case counts).
bool CsvStartsWithText(const QString& text, const QString& label);
bool CsvEndsWithText(const QString& text, const QString& label);
// The model type of the file's kind; nothing when the file has too few lines to tell.
std::optional<int16_t> DetectCsvKind(const Lang& lang, const QStringList& lines);
// The separator: the character right behind the label "Name" that begins a sweep CSV; nothing
// when the file is shorter or it is none of "," ";" and TAB.
std::optional<QChar> CsvGetSweepSeparator(const Lang& lang, const QByteArray& bytes);
// The number of sweeps of a line of F fields: (F - 2) / 4 + 1, halves rounded to even.
int CsvSweepCount(qsizetype fields);
// The columns of every sweep; nothing when the second line gives no count of 1 to 4.
std::optional<std::vector<CsvSweepColumns>> CsvSplitColumns(const QByteArray& bytes,
                                                            char separator);
// The same over lines of text, as a file would hold them (Windows-1252).
std::optional<std::vector<CsvSweepColumns>> CsvSplitColumns(const QStringList& lines,
                                                            QChar separator);

}  // namespace vdk
