// Limit lines between memory and files: the table files ".ABSLIM"/".RELLIM" through the dataset
// library's limit-line family, and the limit-line CSV file (also the older ".KXL" files, which
// have its layout):
//   <name label>,<name>            Description,<description>   (optional when read)
//   X-unit,<unit>                  X-scaling,Absolute|Relative  Y-unit,<unit>
//   <n>,<x>,<y>                    one line per point, n from 1
// Lines end with CR LF; the text is Windows-1252.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

namespace vdk {

class Lang;
class Messages;
class TableCsv;
class TableLibrary;

inline constexpr int kLimitLineMaxPoints = 1000;

struct EgLimitLineRecord {
  QString Name;
  QString Description;
  uint8_t XUnit = 10;  // unit numbers
  uint8_t XScale = 0;  // 0 absolute, 1 relative
  uint8_t YUnit = 22;
  int16_t Source = 0;     // set by the reader: 1 CSV or older text file, 0 table file
  std::vector<double> X;  // one per point, at most kLimitLineMaxPoints
  std::vector<double> Y;
  int16_t Count() const { return static_cast<int16_t>(X.size()); }
};

// "Relative" for a scaling other than 0, else "Absolute" (the English words in every language).
QString EgXScaleToText(uint8_t scale);
// True when the path's extension is "CSV" or "KXL" in any case.
bool EgIsCsvPath(const QString& path);

class LimitLineFiles {
 public:
  LimitLineFiles(Messages& msg, const Lang& lang, TableCsv& csv, TableLibrary& lib);

  // Writes the bytes to the path through a temporary file; false with the reason, the old file
  // untouched. Tests replace it to inject failures.
  std::function<bool(const QString& path, const QByteArray& bytes, QString& reason)> writeFile;

  // By extension: CSV and KXL through the CSV reader (Source 1), others through the library.
  bool EgReadLimitLine(const QString& path, EgLimitLineRecord& r, bool show);
  bool EgReadLimitLineCsv(const QString& path, EgLimitLineRecord& r, bool show);
  // The CSV reading of a file's bytes; `path` names the file in messages.
  bool EgReadLimitLineCsvBytes(const QString& path, const QByteArray& bytes, EgLimitLineRecord& r,
                               bool show);
  bool EgReadLimitLineFile(const QString& path, EgLimitLineRecord& r, bool show);
  // Both writers refuse a read-only target (10401) and ask before overwriting (10407).
  bool EgWriteLimitLineFile(const QString& path, const EgLimitLineRecord& r, bool show);
  bool EgWriteLimitLineCsv(const QString& path, const EgLimitLineRecord& r, bool show);
  // The data lines from `first`: exactly three fields, numbered from 1, at most 1000.
  bool EgCsvReadLimitRows(const QString& path, const QStringList& lines, QChar sep, int first,
                          EgLimitLineRecord& r, bool show);
  // The CSV text of a record.
  QByteArray EgLimitLineCsvBytes(const EgLimitLineRecord& r, QString& refused) const;

 private:
  bool mayWrite(const QString& path);

  Messages& msg_;
  const Lang& lang_;
  TableCsv& csv_;
  TableLibrary& lib_;
};

}  // namespace vdk
