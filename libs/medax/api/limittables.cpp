// The TV limit-table family of the exports: one interface object with the three tables and the
// selection, its table-wide exports and the limit exports of its item table.
#include "setups/tv/LimitTables.h"

#include <medax/medax.h>

#include <stdexcept>
#include <string_view>

#include "api/Families.h"

namespace Api = Kdl::Api;
namespace F = Kdl::Api::Families;
namespace Dvb = Sys::Ta::Dvb;

namespace {

// The three tables and the selection: 1 DVB-T/H, 2 ISDB-T, 3 DVB-T2; 0 at first and after most
// clears; any value the code table gives (4 for the fourth standard).
struct LimitInterface {
  int32_t selection = 0;
  // All three tables exist side by side, so changing the selection keeps the values of the table
  // left behind. They come back when that standard is selected again.
  Dvb::Limits_DVBT_H_DOB dvbth{"LimitTable"};
  Dvb::Limits_ISDB_T_DOB isdbt{"LimitTable"};
  Dvb::Limits_DVBT2_DOB dvbt2{"LimitTable"};

  // The table the common exports act on: DVB-T/H for every selection but 2 and 3.
  template <class Fn>
  decltype(auto) onSelected(Fn&& fn) {
    // The return statements share one deduced type, so fn must give the same type for all three
    // table classes or the call does not compile. Selections 0, 1 and 4 all end at dvbth, which
    // lets the getters and setters work before a standard is chosen.
    switch (selection) {
      case 2:
        return fn(isdbt);
      case 3:
        return fn(dvbt2);
      default:
        return fn(dvbth);
    }
  }
  Dvb::Limits_Common& selected() {
    // The spelled-out return type matters: a lambda with plain auto would return a copy of the
    // common part instead of a reference to the table itself.
    return onSelected([](Dvb::Limits_Common& t) -> Dvb::Limits_Common& { return t; });
  }
};

LimitInterface& CurrentLimitTable() {
  // Built at the first call and kept for the life of the process. Exports share this one object,
  // so a selection made in one call governs the calls after it.
  static LimitInterface table;
  return table;
}

// The table of an item table row.
template <class Fn>
decltype(auto) On_SELECTED(Fn&& fn) {
  return CurrentLimitTable().onSelected(fn);
}
// This helper and the two below ignore the selection: an item bound to one table reads and writes
// that table even while another standard is selected. The item macro forms the name from the table
// column of a row, so a new column value needs a matching On_ function.
template <class Fn>
decltype(auto) On_DVBTH(Fn&& fn) {
  return fn(CurrentLimitTable().dvbth);
}
template <class Fn>
decltype(auto) On_ISDBT(Fn&& fn) {
  return fn(CurrentLimitTable().isdbt);
}
template <class Fn>
decltype(auto) On_DVBT2(Fn&& fn) {
  return fn(CurrentLimitTable().dvbt2);
}

// Layer code 0, 1, 2 to layer A, B, C; the tables refuse any other (std::out_of_range).
uint32_t Layer(int16_t code) {
  // Called from inside the find callbacks, so a refused code throws within F::Run and before any
  // limit is touched.
  return Api::Codes::kLayer.reverse(code);
}

// The value kinds at the door.
struct Kind_D {
  using Stored = double;
  static double out(double v) { return v; }
  static double in(double v) { return v; }
};
// Error rates cross the interface as plain doubles and are wrapped in ErrorRateType for the table.
// The struct name is pasted from the kind column, so a new kind needs its own struct with out and
// in.
struct Kind_E {
  using Stored = Sys::Ta::ErrorRateType;
  static double out(const Stored& v) { return v.getValue(); }
  static Stored in(double v) { return Stored(v); }
};
struct Kind_U {
  using Stored = uint32_t;
  static uint32_t out(uint32_t v) { return v; }
  static uint32_t in(uint32_t v) { return v; }
};

// Lets one getter and one setter template serve both ends of a limit. The result of get must
// unpack into two parts, the value and the off flag, in that order.
struct Side_Low {
  template <class L>
  static auto get(const L& limit) {
    return limit.getLow();
  }
  template <class L, class T>
  static void set(L& limit, const T& value, bool off) {
    limit.setLow(value, off);
  }
  template <class L>
  static void setOff(L& limit, bool off) {
    limit.setLowOff(off);
  }
};
struct Side_High {
  template <class L>
  static auto get(const L& limit) {
    return limit.getHigh();
  }
  template <class L, class T>
  static void set(L& limit, const T& value, bool off) {
    limit.setHigh(value, off);
  }
  template <class L>
  static void setOff(L& limit, bool off) {
    limit.setHighOff(off);
  }
};

// A flag argument counts as set when its low byte is 1.
bool FlagSet(int16_t flag) {
  // Other nonzero values do not count: 1 and 257 (low byte 1) are set, while 2 and -1 (low byte
  // 255) are clear.
  return static_cast<uint8_t>(flag) == 1;
}

// The items whose setter hands the flag to the limit's test with the value.
constexpr bool TakesFlagWithValue(std::string_view stem) {
  // The comparison uses the stem without Low or High, so both sides of an item behave alike. A
  // stem renamed in the item table but not here still compiles and falls back to false.
  return stem == "PowerLevel" || stem == "CrestFactor" || stem == "CarrierFrequencyOffset";
}

template <class Kind, class Side, class Find, class Out>
void GetLimit(int16_t* status, Out* value, uint8_t* off, Find&& find) {
  F::Run(status, [&] {
    // The limit is found and read before either output is written, so a refused layer leaves both
    // of the caller's variables as they were.
    const auto [stored, isOff] = Side::get(find());
    // Either output pointer may be null; the other one is still filled.
    if (value) *value = Kind::out(stored);
    if (off) *off = isOff ? 1 : 0;
  });
}

// Finds the limit, stores the value, then sets the off flag. With flag 1, a PowerLevel item gets
// set(value, true) and then setOff(true), whereas an item outside TakesFlagWithValue gets
// set(value, false) first, so its value is handled as that of an active limit even when the limit
// is being switched off.
template <class Kind, class Side, class Find, class In>
void SetLimit(int16_t* status, In value, int16_t flag, bool flagWithValue, Find&& find) {
  F::Run(status, [&] {
    // Must stay a reference: with a copy, the new value would be lost on return.
    auto& limit = find();
    const bool off = FlagSet(flag);
    Side::set(limit, Kind::in(value), flagWithValue && off);
    // Comes last, so it decides the final flag whatever was passed with the value. If set throws,
    // this line is not reached.
    Side::setOff(limit, off);
  });
}

}  // namespace

#define MEDAX_LIMIT_LAYER_PLAIN
// The PLAIN variant above expands to nothing, giving a getter call without arguments; this one
// passes the converted layer parameter of the export.
#define MEDAX_LIMIT_LAYER_LAYER Layer(layer)

// Turns one item row into a getter and a setter export. Both lambdas return auto& so that the
// reference to the limit survives the two levels of calls, and #stem hands the item's name to
// TakesFlagWithValue as text.
#define MEDAX_LIMIT_DEFINE(X, stem, side, kind, table, shape)                        \
  extern "C" void LimitTableGet##stem##side(                                         \
      int16_t* status, MEDAX_LIMIT_LAYER_ARG_##shape MEDAX_LIMIT_DOOR_##kind* value, \
      uint8_t* off) noexcept {                                                       \
    GetLimit<Kind_##kind, Side_##side>(                                              \
        status, value, off, [&]() -> auto& {                                         \
          return On_##table([&](auto& t) -> auto& {                                  \
            return t.get##stem(MEDAX_LIMIT_LAYER_##shape);                           \
          });                                                                        \
        });                                                                          \
  }                                                                                  \
  extern "C" void LimitTableSet##stem##side(                                         \
      int16_t* status, MEDAX_LIMIT_LAYER_ARG_##shape MEDAX_LIMIT_DOOR_##kind value,  \
      int16_t flag) noexcept {                                                       \
    SetLimit<Kind_##kind, Side_##side>(                                              \
        status, value, flag, TakesFlagWithValue(#stem), [&]() -> auto& {             \
          return On_##table([&](auto& t) -> auto& {                                  \
            return t.get##stem(MEDAX_LIMIT_LAYER_##shape);                           \
          });                                                                        \
        });                                                                          \
  }

MEDAX_LIMITTABLE_ITEMS(MEDAX_LIMIT_DEFINE, _)

extern "C" void LimitTableGetTvStandard(int16_t* status, uint8_t* code) noexcept {
  F::Run(status, [&] {
    // Translated before the null test, so a selection without a code is reported even when the
    // caller passes no output.
    const uint8_t c =
        Api::Codes::kTvStandard.forward(static_cast<uint32_t>(CurrentLimitTable().selection));
    if (code) *code = c;
  });
}

extern "C" void LimitTableSetTvStandard(int16_t* status, int16_t code) noexcept {
  F::Run(status, [&] {
    // The code is translated before the assignment, so one that the table refuses leaves the
    // earlier selection in force.
    CurrentLimitTable().selection = static_cast<int32_t>(Api::Codes::kTvStandard.reverse(code));
  });
}

extern "C" void LimitTableClear(int16_t* status) noexcept {
  F::Run(status, [] {
    LimitInterface& i = CurrentLimitTable();
    // Only the selected table is cleared. Selections 0, 1, 2 and 4 end at 0, so a file can be
    // loaded or saved only after the standard is set again; selection 3 stays as it is.
    switch (i.selection) {
      case 2:
        i.isdbt.clear();
        i.selection = 0;
        break;
      case 3:
        i.dvbt2.clear();
        break;
      default:
        i.dvbth.clear();
        i.selection = 0;
        break;
    }
  });
}

extern "C" char16_t* LimitTableGetName(int16_t* status) noexcept {
  return F::GetText(status, [] { return CurrentLimitTable().selected().getName(); });
}

extern "C" void LimitTableSetName(int16_t* status, const char* const* text) noexcept {
  F::Run(status, [&] { CurrentLimitTable().selected().setName(Api::InText(status, text)); });
}

extern "C" char16_t* LimitTableGetDescription(int16_t* status) noexcept {
  return F::GetText(status, [] { return CurrentLimitTable().selected().getDescription(); });
}

extern "C" void LimitTableSetDescription(int16_t* status, const char* const* text) noexcept {
  F::Run(status, [&] { CurrentLimitTable().selected().setDescription(Api::InTextNoStatus(text)); });
}

extern "C" void LimitTableGetPowerLevelUnit(int16_t* status, uint8_t* unit) noexcept {
  F::Run(status, [&] {
    const uint8_t code =
        F::Codec_Unit::out<uint8_t>(CurrentLimitTable().selected().getPowerLevelUnit());
    if (unit) *unit = code;
  });
}

extern "C" void LimitTableSetPowerLevelUnit(int16_t* status, int16_t unit) noexcept {
  F::Run(status, [&] {
    // Only the low byte of the unit reaches the codec, so 257 is read as 1.
    CurrentLimitTable().selected().setPowerLevelUnit(
        F::Codec_Unit::in<Sys::Unit::Type>(static_cast<uint8_t>(unit)));
  });
}

extern "C" void LimitTableGetDemodulatorUnlocked(int16_t* status, uint8_t* flag) noexcept {
  F::Run(status, [&] {
    const uint8_t f = CurrentLimitTable().selected().getDemodulatorUnlocked() ? 1 : 0;
    if (flag) *flag = f;
  });
}

extern "C" void LimitTableSetDemodulatorUnlocked(int16_t* status, int16_t flag) noexcept {
  F::Run(status, [&] { CurrentLimitTable().selected().setDemodulatorUnlocked(FlagSet(flag)); });
}

extern "C" void LimitTableGetFECUnlocked(int16_t* status, uint8_t* flag) noexcept {
  F::Run(status, [&] {
    const uint8_t f = CurrentLimitTable().selected().getFECUnlocked() ? 1 : 0;
    if (flag) *flag = f;
  });
}

extern "C" void LimitTableSetFECUnlocked(int16_t* status, int16_t flag) noexcept {
  F::Run(status, [&] { CurrentLimitTable().selected().setFECUnlocked(FlagSet(flag)); });
}

namespace {

// The table of selection 1, 2 or 3 for fn; status 1 for any other selection.
template <class Fn>
bool WithFileTable(int16_t* status, Fn&& fn) {
  // Stricter than onSelected: with selection 0 or 4 the getters and setters still act on the
  // DVB-T/H table, but loading and saving are refused.
  LimitInterface& i = CurrentLimitTable();
  switch (i.selection) {
    case 1:
      fn(i.dvbth);
      return true;
    case 2:
      fn(i.isdbt);
      return true;
    case 3:
      fn(i.dvbt2);
      return true;
    default:
      F::SetStatus(status, Api::kFailed);
      return false;
  }
}

}  // namespace

extern "C" void LimitTableLoadFile(int16_t* status, const char* const* path) noexcept {
  // Set first because WithFileTable writes the status only when it refuses the selection.
  F::SetStatus(status, Api::kOk);
  WithFileTable(status, [&](auto& table) {
    F::LoadFile(status, path, [&](const std::filesystem::path& file) {
      // The loader returns the kind it found in the file. A DVB-T2 file read while ISDB-T is
      // selected therefore ends as a load error.
      if (Dvb::LoadLimitTableFile(table, file) != table.kind())
        throw Sys::Serialization::ReadError("File is not a limit table of the selected standard");
    });
  });
}

extern "C" void LimitTableSaveFile(int16_t* status, const char* const* path) noexcept {
  F::SetStatus(status, Api::kOk);
  WithFileTable(status, [&](auto& table) {
    F::SaveFamily(status, path,
                  [&](const std::filesystem::path& file) { Dvb::SaveLimitTableFile(table, file); });
  });
}
