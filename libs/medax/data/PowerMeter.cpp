#include "data/PowerMeter.h"

#include <cstddef>
#include <cstring>

namespace Sys::SA {

static_assert(sizeof(PmIdentifierRecord) == 308 && offsetof(PmIdentifierRecord, model) == 304);
static_assert(sizeof(PmStatusRecord) == 52);
static_assert(sizeof(PmValueRecord) == 196);

void PmIdentifierData::store(PmText& target, const PmText& text) {
  std::memmove(target, text, kPmTextLength);
  target[kPmTextLength - 1] = '\0';
}

}  // namespace Sys::SA
