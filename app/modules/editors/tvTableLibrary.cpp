/*
 * Carries the editors' calls for TV limit tables and emission masks over to the dataset library.
 * Methods with a status run their library call in a lambda handed to Call together with libs_,
 * unbound_ and that status; ConvertPower has no status and uses the y-value conversion instead.
 * Texts and paths become bytes first, and the library function is skipped when that fails. Limits
 * are reached through two switches that macros generate from the library's item list, mask fields
 * through switches written by hand. The current table or mask lives in the library, so each load
 * or set changes what later gets and saves work on.
 */
#include "modules/editors/tvTableLibrary.h"

#include <cmath>

#include "modules/editors/libraryCall.h"
#include "modules/shell/lib.h"
#include "modules/sweep/libs.h"
#include "modules/sweep/rgTests.h"

namespace vdk {

using editors::Call;
using editors::FromAuto;
using editors::ToCodePage;

namespace {

// A text handed to a setter of the library in the code page.
template <class F>
void WithText(int16_t& status, const QString& text, F&& set) {
  // A text that cannot be converted leaves bytes empty: the setter is skipped and the library
  // keeps the text it had.
  if (const auto bytes = ToCodePage(text, status)) {
    // The library wants the address of a pointer to the characters. Both p and bytes end with this
    // block, so set must be finished with them when it returns.
    const char* p = bytes->c_str();
    set(&p);
  }
}

// A PC path handed to the library as the file system's bytes.
template <class F>
void WithPath(int16_t& status, const QString& path, F&& use) {
  const auto bytes = LibraryPathBytes(path);
  // Unlike ToCodePage, LibraryPathBytes is not given the status, so the failure is recorded here.
  // Returning early means that no load or save is tried without a usable path.
  if (!bytes) {
    status = 4;
    return;
  }
  const char* p = bytes->c_str();
  use(&p);
}

}  // namespace

void TvTableLibrary::LimitTableClear(int16_t& status) {
  Call(libs_, unbound_, status, [&](const MedaxApi& api) { api.LimitTableClear(&status); });
}

void TvTableLibrary::LimitTableSetTvStandard(int16_t& status, int16_t standard) {
  Call(libs_, unbound_, status,
       [&](const MedaxApi& api) { api.LimitTableSetTvStandard(&status, standard); });
}

void TvTableLibrary::LimitTableLoadFile(int16_t& status, const QString& path) {
  // Two places can write the status: WithPath when the path has no byte form, and the library for
  // the load itself. The caller checks one code for both.
  Call(libs_, unbound_, status, [&](const MedaxApi& api) {
    WithPath(status, path, [&](const char* const* p) { api.LimitTableLoadFile(&status, p); });
  });
}

void TvTableLibrary::LimitTableSaveFile(int16_t& status, const QString& path) {
  Call(libs_, unbound_, status, [&](const MedaxApi& api) {
    WithPath(status, path, [&](const char* const* p) { api.LimitTableSaveFile(&status, p); });
  });
}

QString TvTableLibrary::LimitTableGetName(int16_t& status) {
  // FromAuto runs inside the lambda, so callers get a QString and never the library's own text.
  return Call(libs_, unbound_, status,
              [&](const MedaxApi& api) { return FromAuto(api.LimitTableGetName(&status)); });
}

QString TvTableLibrary::LimitTableGetDescription(int16_t& status) {
  return Call(libs_, unbound_, status,
              [&](const MedaxApi& api) { return FromAuto(api.LimitTableGetDescription(&status)); });
}

void TvTableLibrary::LimitTableSetName(int16_t& status, const QString& text) {
  Call(libs_, unbound_, status, [&](const MedaxApi& api) {
    WithText(status, text, [&](const char* const* p) { api.LimitTableSetName(&status, p); });
  });
}

void TvTableLibrary::LimitTableSetDescription(int16_t& status, const QString& text) {
  Call(libs_, unbound_, status, [&](const MedaxApi& api) {
    WithText(status, text, [&](const char* const* p) { api.LimitTableSetDescription(&status, p); });
  });
}

uint8_t TvTableLibrary::LimitTableGetPowerLevelUnit(int16_t& status) {
  // Starts at 0 so that a call that is not made still returns a defined value. Only the status
  // tells that 0 from a unit that the library reported as 0.
  uint8_t unit = 0;
  Call(libs_, unbound_, status,
       [&](const MedaxApi& api) { api.LimitTableGetPowerLevelUnit(&status, &unit); });
  return unit;
}

void TvTableLibrary::LimitTableSetPowerLevelUnit(int16_t& status, uint8_t unit) {
  Call(libs_, unbound_, status,
       [&](const MedaxApi& api) { api.LimitTableSetPowerLevelUnit(&status, unit); });
}

bool TvTableLibrary::LimitTableGetDemodulatorUnlocked(int16_t& status) {
  // The flag crosses as a byte: any nonzero value reads as true, and a call that is not made reads
  // as false. The setter below sends exactly 1 or 0.
  uint8_t flag = 0;
  Call(libs_, unbound_, status,
       [&](const MedaxApi& api) { api.LimitTableGetDemodulatorUnlocked(&status, &flag); });
  return flag != 0;
}

void TvTableLibrary::LimitTableSetDemodulatorUnlocked(int16_t& status, bool on) {
  Call(libs_, unbound_, status,
       [&](const MedaxApi& api) { api.LimitTableSetDemodulatorUnlocked(&status, on ? 1 : 0); });
}

bool TvTableLibrary::LimitTableGetFECUnlocked(int16_t& status) {
  uint8_t flag = 0;
  Call(libs_, unbound_, status,
       [&](const MedaxApi& api) { api.LimitTableGetFECUnlocked(&status, &flag); });
  return flag != 0;
}

void TvTableLibrary::LimitTableSetFECUnlocked(int16_t& status, bool on) {
  Call(libs_, unbound_, status,
       [&](const MedaxApi& api) { api.LimitTableSetFECUnlocked(&status, on ? 1 : 0); });
}

#define VDK_LT_LAYER_PLAIN
// The shape column of the item list picks a prefix: PLAIN expands to nothing, LAYER to the layer
// argument with its comma. One macro body thus fits library functions with and without a layer.
#define VDK_LT_LAYER_LAYER layer,
// Makes one case per item side. The value is read into the type the library uses for that kind and
// then converted to double. The return leaves the whole lambda, so an item of the list never
// reaches the status 7 after the switch.
#define VDK_LT_GET(X, stem, side, kind, table, shape)                    \
  case LtItem::stem##side: {                                             \
    MEDAX_LIMIT_DOOR_##kind v{};                                         \
    uint8_t o = 0;                                                       \
    api.LimitTableGet##stem##side(&status, VDK_LT_LAYER_##shape& v, &o); \
    value = static_cast<double>(v);                                      \
    off = o != 0;                                                        \
    return;                                                              \
  }
// The counterpart for writing. Door is declared further down, which works because the macro is
// expanded only in LimitTableSetLimit; that method has to stay below Door.
#define VDK_LT_SET(X, stem, side, kind, table, shape)                                            \
  case LtItem::stem##side:                                                                       \
    api.LimitTableSet##stem##side(&status,                                                       \
                                  VDK_LT_LAYER_##shape Door<MEDAX_LIMIT_DOOR_##kind>(value), 0); \
    return;

namespace {

// Turns the editor's double into the type the library's setter takes. Floating kinds pass
// unchanged. Whole-number kinds are limited to 0 to 4294967295 before the cast, because casting a
// double outside the target's range is undefined in C++. So 2.5 gives 2, 3.5 gives 4, -1 gives 0
// and 5E9 gives 4294967295.
template <class T>
T Door(double v) {
  if constexpr (std::is_integral_v<T>) {
    // The negated comparison also catches NaN, which v < 0 would let through to the cast.
    if (!(v >= 0)) return 0;
    if (v >= 4294967295.0) return UINT32_MAX;
    return static_cast<T>(std::nearbyint(v));  // halves to even
  } else {
    return v;
  }
}

}  // namespace

void TvTableLibrary::LimitTableGetLimit(int16_t& status, LtItem item, int16_t layer, double& value,
                                        bool& off) {
  // Set before the call, so that a call that is not made or an unknown item leaves 0 and switched
  // off, not the caller's old values.
  value = 0;
  off = true;
  Call(libs_, unbound_, status, [&](const MedaxApi& api) {
    switch (item) {
      MEDAX_LIMITTABLE_ITEMS(VDK_LT_GET, _)
      case LtItem::Count:
        break;
    }
    // Reached only for Count or a value outside the enumeration; no library getter has run then.
    status = 7;
  });
}

void TvTableLibrary::LimitTableSetLimit(int16_t& status, LtItem item, int16_t layer, double value) {
  Call(libs_, unbound_, status, [&](const MedaxApi& api) {
    switch (item) {
      MEDAX_LIMITTABLE_ITEMS(VDK_LT_SET, _)
      case LtItem::Count:
        break;
    }
    // As in the getter, only an item without a case gets here, and nothing has been set.
    status = 7;
  });
}

double TvTableLibrary::ConvertPower(double value, uint8_t fromUnit, uint8_t toUnit) {
  // Equal units return the value bit for bit and need no library, so this works even when it
  // cannot be bound.
  if (fromUnit == toUnit) return value;
  const uint8_t base = SwGetYvalueBaseUnit(22, 0);  // dBm
  return ConvertYvalueToUnit(libs_, value, fromUnit, base, 0.0, 0, toUnit);
}

// ---- emission masks ----------------------------------------------------------------------------

void TvTableLibrary::SEMStandardLoadFile(int16_t& status, const QString& path) {
  Call(libs_, unbound_, status, [&](const MedaxApi& api) {
    WithPath(status, path, [&](const char* const* p) { api.SEMStandardLoadFile(&status, p); });
  });
}

void TvTableLibrary::SEMStandardSaveFile(int16_t& status, const QString& path) {
  Call(libs_, unbound_, status, [&](const MedaxApi& api) {
    WithPath(status, path, [&](const char* const* p) { api.SEMStandardSaveFile(&status, p); });
  });
}

QString TvTableLibrary::SEMStandardGetName(int16_t& status) {
  return Call(libs_, unbound_, status,
              [&](const MedaxApi& api) { return FromAuto(api.SEMStandardGetName(&status)); });
}

QString TvTableLibrary::SEMStandardGetDescription(int16_t& status) {
  return Call(libs_, unbound_, status, [&](const MedaxApi& api) {
    return FromAuto(api.SEMStandardGetDescription(&status));
  });
}

void TvTableLibrary::SEMStandardSetName(int16_t& status, const QString& text) {
  Call(libs_, unbound_, status, [&](const MedaxApi& api) {
    WithText(status, text, [&](const char* const* p) { api.SEMStandardSetName(&status, p); });
  });
}

void TvTableLibrary::SEMStandardSetDescription(int16_t& status, const QString& text) {
  Call(libs_, unbound_, status, [&](const MedaxApi& api) {
    WithText(status, text,
             [&](const char* const* p) { api.SEMStandardSetDescription(&status, p); });
  });
}

void TvTableLibrary::SEMStandardSetType(int16_t& status, int16_t type) {
  Call(libs_, unbound_, status,
       [&](const MedaxApi& api) { api.SEMStandardSetType(&status, type); });
}

int16_t TvTableLibrary::SEMStandardGetNrOfSegments(int16_t& status) {
  // This library getter takes no status, so it cannot report a failure through it.
  return Call(libs_, unbound_, status,
              [&](const MedaxApi& api) { return api.SEMStandardGetNrOfSegments(); });
}

void TvTableLibrary::SEMStandardSetNrOfSegments(int16_t& status, int16_t count) {
  Call(libs_, unbound_, status,
       [&](const MedaxApi& api) { api.SEMStandardSetNrOfSegments(&status, count); });
}

double TvTableLibrary::SEMStandardGetField(int16_t& status, SemField field, int16_t segment) {
  // These getters take just the segment index, which is passed on unchecked, and no status.
  // Keeping the index in range is up to the caller.
  return Call(libs_, unbound_, status, [&](const MedaxApi& api) {
    switch (field) {
      case SemField::RangeStart:
        return api.SEMStandardGetRangeStart(segment);
      case SemField::RangeStop:
        return api.SEMStandardGetRangeStop(segment);
      case SemField::RBW:
        return api.SEMStandardGetRBW(segment);
      case SemField::LimitStartAbs:
        return api.SEMStandardGetLimitStartAbs(segment);
      case SemField::LimitStopAbs:
        return api.SEMStandardGetLimitStopAbs(segment);
      case SemField::LimitStartRel:
        return api.SEMStandardGetLimitStartRel(segment);
      case SemField::LimitStopRel:
        break;
    }
    // LimitStopRel is handled after the switch so that every path of the lambda returns a double,
    // from which its return type is deduced.
    return api.SEMStandardGetLimitStopRel(segment);
  });
}

void TvTableLibrary::SEMStandardSetField(int16_t& status, SemField field, int16_t segment,
                                         double value) {
  // Unlike the getters, these setters receive the status and can refuse a value through it.
  Call(libs_, unbound_, status, [&](const MedaxApi& api) {
    switch (field) {
      case SemField::RangeStart:
        return api.SEMStandardSetRangeStart(&status, segment, value);
      case SemField::RangeStop:
        return api.SEMStandardSetRangeStop(&status, segment, value);
      case SemField::RBW:
        return api.SEMStandardSetRBW(&status, segment, value);
      case SemField::LimitStartAbs:
        return api.SEMStandardSetLimitStartAbs(&status, segment, value);
      case SemField::LimitStopAbs:
        return api.SEMStandardSetLimitStopAbs(&status, segment, value);
      case SemField::LimitStartRel:
        return api.SEMStandardSetLimitStartRel(&status, segment, value);
      case SemField::LimitStopRel:
        break;
    }
    api.SEMStandardSetLimitStopRel(&status, segment, value);
  });
}

int16_t TvTableLibrary::SEMStandardGetLimitCheckMode(int16_t& status, int16_t segment) {
  return Call(libs_, unbound_, status,
              [&](const MedaxApi& api) { return api.SEMStandardGetLimitCheckMode(segment); });
}

void TvTableLibrary::SEMStandardSetLimitCheckMode(int16_t& status, int16_t segment, int16_t code) {
  Call(libs_, unbound_, status,
       [&](const MedaxApi& api) { api.SEMStandardSetLimitCheckMode(&status, segment, code); });
}

}  // namespace vdk
