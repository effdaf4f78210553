// Any bytes through the CSV import's text layer: lines, kind, separator and the columns of every
// sweep. Nothing may crash, and the columns never hold more lines than the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <tuple>

#include "modules/files/csvImport.h"
#include "modules/items/tests/fuzz_items_world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static vdk::test::ItemsWorld* world = new vdk::test::ItemsWorld;
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const QStringList lines = vdk::CsvReadLines(bytes);
  std::ignore = vdk::DetectCsvKind(world->lang, lines);
  const auto separator = vdk::CsvGetSweepSeparator(world->lang, bytes);
  if (const auto columns =
          vdk::CsvSplitColumns(bytes, char(separator.value_or(QChar(';')).unicode()))) {
    if (columns->empty() || columns->size() > 4) std::abort();
    for (const auto& c : *columns) {
      if (c.lineCount() != lines.size()) std::abort();
      // Every field lies within its line.
      for (qsizetype j = 0; j < c.lineCount(); ++j)
        if (c.at(int(j % 8), j).size() > lines[j].size()) std::abort();
    }
  }
  return 0;
}
