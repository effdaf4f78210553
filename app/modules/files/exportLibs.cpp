/*
 * Carries sample values and sample blocks between the CSV code and two run-time bound libraries,
 * one for y values and one for blocks. Conversions pass straight through to a library call or a
 * shared helper. Blocks cross as plain byte vectors: reading goes through a temporary copy that is
 * freed here, while a new block is handed to the caller, who must release it.
 */
#include "modules/files/exportLibs.h"

#include <platform/missing.h>

#include <cstring>

#include "modules/shell/lib.h"
#include "modules/sweep/libs.h"

namespace vdk {

int16_t KxswpCsvLibrary::NofYseries(const SwpSwRg& rg, int16_t kind) {
  return Bound(int16_t{0}, [&] { return libs_.kxswp().api().SwpGetNofYseries(&rg, kind); });
}

bool KxswpCsvLibrary::YvalueIsValid(double value) {
  return Bound(false, [&] { return libs_.kxswp().api().SwpYvalueIsValid(value) != 0; });
}

double KxswpCsvLibrary::ConvertDb(double dB, uint8_t toUnit) {
  return ConvertDbToUnit(libs_, dB, toUnit);
}

double KxswpCsvLibrary::ConvertYvalueToUnit(double value, int16_t fromUnit, int16_t baseUnit,
                                            double reference, int16_t impedance, int16_t toUnit) {
  // The qualifier is needed: unqualified, the name would find this member, which takes no library
  // argument.
  return vdk::ConvertYvalueToUnit(libs_, value, fromUnit, baseUnit, reference, impedance, toUnit);
}

std::optional<std::vector<uint8_t>> KxswpCsvLibrary::ReadBlock(GenElems block, int32_t count,
                                                               int16_t elementSize) {
  if (count < 0 || elementSize <= 0) return std::nullopt;
  // Tested before the block, so an empty series without a block reads as empty, not as a failure.
  if (count == 0) return std::vector<uint8_t>{};
  if (!block) return std::nullopt;
  try {
    const auto& gen = libs_.kxgen().api();
    // A copy of exactly the bytes wanted: the library refuses one that passes the block's end.
    GenElems copy = 0;
    if (gen.GenElemsAlloc(&copy, count, elementSize, 0) != 0) return std::nullopt;
    std::optional<std::vector<uint8_t>> out;
    if (gen.GenElemsCopy(&block, &copy, count, elementSize) == 0) {
      if (const void* p = gen.GenElemsLock(&copy)) {
        out.emplace(size_t(count) * size_t(elementSize));
        std::memcpy(out->data(), p, out->size());
        gen.GenElemsUnlock(&copy);
      }
    }
    // Reached also when the copy or the lock failed; the result is then still empty.
    gen.GenElemsFree(&copy);
    return out;
  } catch (const platform::BindError&) {
    return std::nullopt;
  }
}

double KxswpCsvLibrary::ConvertToYvalue(double shown, uint8_t fromUnit) {
  return Bound(platform::kMissingValue, [&] {
    // Fetched ahead of the switch, so even a value returned unchanged needs the library.
    const auto& api = libs_.kxswp().api();
    switch (fromUnit) {
      case 26:
        return api.SwpConvertVSWRtoYvalue(shown);
      case 35:
        return api.SwpConvertReflCoefRhoToYvalue(shown);
      case 36:
        return api.SwpConvertReflCoefMilliRhoToYvalue(shown);
      case 25:
        return api.SwpConvertCableLossToYvalue(shown);
      default:
        return shown;
    }
  });
}

GenElems KxswpCsvLibrary::NewBlock(const std::vector<uint8_t>& bytes, int16_t elementSize) {
  // Only whole elements are accepted: 20 bytes of 8-byte elements leave 4 over and give 0, while
  // 24 make 3 elements.
  if (bytes.empty() || elementSize <= 0 || bytes.size() % size_t(elementSize) != 0) return 0;
  try {
    const auto& gen = libs_.kxgen().api();
    GenElems block = 0;
    if (gen.GenElemsAlloc(&block, int32_t(bytes.size() / size_t(elementSize)), elementSize, 0) != 0)
      return 0;
    void* p = gen.GenElemsLock(&block);
    if (!p) {
      gen.GenElemsFree(&block);
      return 0;
    }
    std::memcpy(p, bytes.data(), bytes.size());
    gen.GenElemsUnlock(&block);
    return block;
  } catch (const platform::BindError&) {
    return 0;
  }
}

void KxswpCsvLibrary::FreeBlock(GenElems& block) {
  if (!block) return;
  try {
    libs_.kxgen().api().GenElemsFree(&block);
  } catch (const platform::BindError&) {
  }
  // Cleared even if the library could not be bound, so a second call does nothing.
  block = 0;
}

}  // namespace vdk
