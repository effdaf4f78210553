// Reads arbitrary bytes as a TV limit-table file of each kind and as a limit-table setting, uses
// every limit the way the exported limit-table functions do, and writes back what read
// completely: a second read and write of that output must give the same bytes. Errors of the
// reader are fine; crashes, undefined behaviour and hangs are not.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>

#include "Serialization/File.h"
#include "fuzz/ContainerIo.h"
#include "setups/tv/LimitTableSettings.h"
#include "setups/tv/LimitTables.h"

namespace {

namespace ser = Sys::Serialization;
using namespace Sys::Ta::Dvb;

using medax_fuzz::Read;
using medax_fuzz::Write;

volatile int sink;

template <class T>
void Use(Limit<T>& limit) {
  const T probe = limit.getHigh().first;
  sink = limit.isValid() + limit.isOutside(probe) + limit.isInside(limit.getLow().first) +
         limit.isChanged();
  // The editor's writes: each may be refused, and a refusal leaves the limit as it was.
  for (bool high : {true, false}) {
    try {
      if (high)
        limit.setHigh(limit.getLow().first, false);
      else
        limit.setLow(limit.getHigh().first, limit.isLowOff());
    } catch (const std::exception&) {
    }
  }
}

#define FUZZ_USE(Name, id, ...) Use(table.get##Name());
#define FUZZ_USE_LAYER(Name, id, ...) \
  for (uint32_t layer = 0; layer < 3; ++layer) Use(table.get##Name(layer));

void UseStandard(Limits_DVBT_H& table) {
  SYS_TA_DVB_DVBTH_LIMITS(FUZZ_USE)
}
void UseStandard(Limits_ISDB_T& table) {
  SYS_TA_DVB_ISDBT_LIMITS(FUZZ_USE)
  SYS_TA_DVB_ISDBT_LAYER_LIMITS(FUZZ_USE_LAYER)
}
void UseStandard(Limits_DVBT2& table) {
  SYS_TA_DVB_DVBT2_LIMITS(FUZZ_USE)
}

template <class D>
void Check(const std::string& bytes) {
  D table("LimitTable", 0, false);
  if (!Read(table, bytes)) {
    sink = table.isValid() + table.getName().size() + table.getDescription().size();
    return;
  }
  const std::string first = Write(table);
  D again("LimitTable", 0, false);
  if (!Read(again, first) || Write(again) != first) std::abort();
  sink = table.isValid() + static_cast<int>(table.tagKind()) + table.getName().size();
  table.getPowerLevel().clear();
  Use(table.getCrestFactor());
  UseStandard(table);
  table.clear();
  if (!table.getName().empty()) std::abort();

  Kdl::Ta::Dvb::LimitTableSetting<D> setting(false, false);
  if (Read(setting, bytes)) sink = setting.isValid() + setting.hasName() + setting.isChanged();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  Check<Limits_DVBT_H_DOB>(bytes);
  Check<Limits_ISDB_T_DOB>(bytes);
  Check<Limits_DVBT2_DOB>(bytes);
  return 0;
}
