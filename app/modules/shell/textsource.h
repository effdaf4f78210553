// The program's string table: texts by number, served by the language library at run time.
#pragma once

#include <QString>
#include <cstdint>

namespace vdk {

class TextSource {
 public:
  virtual ~TextSource() = default;
  // The table text of a number with continuations joined; "" when the number has no entry.
  virtual QString getText(int32_t id) const = 0;
  // Reads up to four comma-separated integers of the text of `id` into out; returns the count.
  virtual int getCtrlSize(int32_t id, int32_t out[4]) const = 0;
};

}  // namespace vdk
