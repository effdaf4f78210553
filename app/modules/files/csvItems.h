// The settings lines of a sweep CSV read back into a register: each line's label is looked up
// among the texts of a fixed, ordered table of label ids (exact text, first row wins), and the
// row's action stores the value, through an item setter, a translation or a conversion into a
// record field.
#pragma once

#include <QHash>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

#include "modules/files/csvImport.h"

namespace vdk {

class Items;

// A value that a row's conversion refuses; it ends the import of the file.
class CsvLineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct CsvItemRow {
  int16_t row;
  std::vector<int32_t> ids;  // label text ids, tried in this order
};
// The rows, in the order they are tried.
const std::vector<CsvItemRow>& CsvItemRows();

// What `CsvReadItem` answers.
inline constexpr int kCsvItemUnknown = 0;
inline constexpr int kCsvItemHandled = 1;
inline constexpr int kCsvItemEnd = 2;

// The rows' label texts of one language: text -> {row, id}, the earlier row keeping a text that
// two rows share.
using CsvItemLabelTable = QHash<QString, std::pair<int16_t, int32_t>>;

// The label table kept between imports. The language table never changes once it is bound; the
// one part of a label that can change is the connected instrument family's name ("@3"), so the
// table is built at first use and again only when that name changes.
class CsvItemLabels {
 public:
  std::shared_ptr<const CsvItemLabelTable> For(const Items& items);

 private:
  std::mutex mutex_;
  QString familyName_;
  std::shared_ptr<const CsvItemLabelTable> table_;
};

class CsvItemReader {
 public:
  // The label texts are fetched here (one reader per import)...
  explicit CsvItemReader(Items& items);
  // ... or taken from the table kept between imports.
  CsvItemReader(Items& items, CsvItemLabels& labels);

  // Recomputes a register's y scales after rows that change its display.
  std::function<void(int16_t rgId)> setYScales;

  // Line `line` of the columns into register `rgId`: kCsvItemEnd for an empty label (nothing
  // stored), kCsvItemHandled when a row took the label, kCsvItemUnknown when none did. Throws
  // CsvLineError when the row's conversion refuses the value (what the row stored before stays).
  int CsvReadItem(qsizetype line, int16_t rgId, const CsvSweepColumns& columns);

  // The row and id a label finds; row 0 when none.
  std::pair<int16_t, int32_t> Find(const QString& label) const;

 private:
  Items& it_;
  std::shared_ptr<const CsvItemLabelTable> labels_;
};

}  // namespace vdk
