// The standard families of the exports: channel power with adjacent channels, occupied
// bandwidth, TDMA, emission mask and digital TV, each on one current object of the process.
#include <medax/medax.h>
#include <platform/guard.h>

#include <memory>

#include "api/Families.h"
#include "tables/ACPStandard.h"
#include "tables/DVBStandard.h"
#include "tables/OBWStandard.h"
#include "tables/SEMStandard.h"
#include "tables/TDMAStandard.h"

namespace Api = Kdl::Api;
namespace F = Kdl::Api::Families;

namespace {

// Built at first use, so it does not depend on the order in which other static objects are set up.
// The name must be Current followed by the family name, because the export macros paste it
// together that way.
Kdl::SA::ACPStandard& CurrentCPStandard() {
  static Kdl::SA::ACPStandard standard;
  return standard;
}

Kdl::SA::OBWStandard& CurrentOBWStandard() {
  static Kdl::SA::OBWStandard standard;
  return standard;
}

Kdl::SA::TDMAStandard& CurrentTDMAStandard() {
  static Kdl::SA::TDMAStandard standard;
  return standard;
}

Kdl::SA::SEMStandard& CurrentSEMStandard() {
  static Kdl::SA::SEMStandard standard;
  return standard;
}

// Replaced by a load; always present.
Kdl::Ta::Dvb::DVBStandard& CurrentDvbStandard() {
  static Kdl::Ta::Dvb::DVBStandard standard;
  return standard;
}

// Name, description, load and save of a standard family; `Object` returns its standard.
template <auto& Object>
struct StandardFamily {
  static char16_t* getName(int16_t* status) {
    // Object is a reference to an accessor function, so Object() fetches the current standard at
    // the time of the call and the template itself holds no state.
    return F::GetWideText(status, [] { return Object().getName(); });
  }
  static void setName(int16_t* status, const char* const* text) {
    // The text is converted inside F::Run and before setName is entered, so a conversion that
    // throws leaves the old name.
    F::Run(status, [&] { Object().setName(Api::InWideString(status, text)); });
  }
  static char16_t* getDescription(int16_t* status) {
    return F::GetWideText(status, [] { return Object().getDescription(); });
  }
  static void setDescription(int16_t* status, const char* const* text) {
    // Unlike the name, the description is converted by the variant that is not given the status.
    F::Run(status, [&] { Object().setDescription(Api::InWideStringNoStatus(text)); });
  }
  // Into a copy of the standard: members the file lacks keep their values.
  static void load(int16_t* status, const char* const* path) {
    // The lambda has no declared return type, so it returns a copy although Object() gives a
    // reference. Returning the reference would make the load work on the current standard itself.
    F::LoadFamily(status, path, Object(), [] { return Object(); });
  }
  static void save(int16_t* status, const char* const* path) {
    F::Run(status, [&] {
      // Checked before SaveFamily is called, so an invalid standard gives kWriteError and the
      // target path is not touched.
      if (!Object().isValid()) return F::SetStatus(status, Api::kWriteError);
      F::SaveFamily(status, path, [](const auto& file) { Object().saveFile(file); });
    });
  }
};

}  // namespace

// For CPStandard this defines CPStandardGetName, CPStandardLoadFile and so on, all bound to
// CurrentCPStandard. The extern "C" names are the library's interface, so renaming the family
// argument renames the exports.
#define MEDAX_STANDARD_FAMILY_DEFINE(Family)                                                  \
  extern "C" char16_t* Family##GetName(int16_t* status) noexcept {                            \
    return StandardFamily<Current##Family>::getName(status);                                  \
  }                                                                                           \
  extern "C" void Family##SetName(int16_t* status, const char* const* text) noexcept {        \
    StandardFamily<Current##Family>::setName(status, text);                                   \
  }                                                                                           \
  extern "C" char16_t* Family##GetDescription(int16_t* status) noexcept {                     \
    return StandardFamily<Current##Family>::getDescription(status);                           \
  }                                                                                           \
  extern "C" void Family##SetDescription(int16_t* status, const char* const* text) noexcept { \
    StandardFamily<Current##Family>::setDescription(status, text);                            \
  }                                                                                           \
  extern "C" void Family##LoadFile(int16_t* status, const char* const* path) noexcept {       \
    StandardFamily<Current##Family>::load(status, path);                                      \
  }

// Separate from the other exports of a family because it carries the validity check of
// StandardFamily::save.
#define MEDAX_STANDARD_SAVE_DEFINE(Family)                                              \
  extern "C" void Family##SaveFile(int16_t* status, const char* const* path) noexcept { \
    StandardFamily<Current##Family>::save(status, path);                                \
  }

// A status-less segment getter (0 outside the segments) and an indexed setter.
#define MEDAX_ITEM_DEFINE_SEGMENT(Object, getter, setter, kind, member, codec)                  \
  extern "C" MEDAX_OUT_##kind getter(int16_t segment) noexcept {                                \
    namespace F = ::Kdl::Api::Families;                                                         \
    MEDAX_OUT_##kind value{};                                                                   \
    platform::Guard([&] {                                                                       \
      value = F::Codec_##codec::out<MEDAX_OUT_##kind>(Object().get##member(F::Index(segment))); \
    });                                                                                         \
    return value;                                                                               \
  }                                                                                             \
  MEDAX_ITEM_DEFINE_INDEX_SETTER(Object, setter, kind, member, codec)

// Expands the family's item table into its exports, each acting on the accessor given as second
// argument. The table is the single list of items: a row added there becomes an export here
// without further code. The helper macros for the row shapes, including the segment one above,
// must be defined before this point.
MEDAX_CPSTANDARD_ITEMS(MEDAX_ITEM_DEFINE, CurrentCPStandard)
MEDAX_STANDARD_FAMILY_DEFINE(CPStandard)
MEDAX_STANDARD_SAVE_DEFINE(CPStandard)

MEDAX_OBWSTANDARD_ITEMS(MEDAX_ITEM_DEFINE, CurrentOBWStandard)
MEDAX_STANDARD_FAMILY_DEFINE(OBWStandard)
MEDAX_STANDARD_SAVE_DEFINE(OBWStandard)

MEDAX_TDMASTANDARD_ITEMS(MEDAX_ITEM_DEFINE, CurrentTDMAStandard)
MEDAX_STANDARD_FAMILY_DEFINE(TDMAStandard)
MEDAX_STANDARD_SAVE_DEFINE(TDMAStandard)

// Emission mask.

MEDAX_SEMSTANDARD_ITEMS(MEDAX_ITEM_DEFINE, CurrentSEMStandard)
MEDAX_STANDARD_FAMILY_DEFINE(SEMStandard)
MEDAX_STANDARD_SAVE_DEFINE(SEMStandard)

extern "C" int16_t SEMStandardGetLimitCheckMode(int16_t segment) noexcept {
  // There is no status to report a failure, so this 0 is also what the caller gets when the read
  // throws; it cannot be told apart from a real code 0.
  int16_t code = 0;
  platform::Guard([&] {
    // Only the low byte counts, so -1 asks for index 255 and not for a negative one.
    const size_t i = static_cast<uint8_t>(segment);
    code = F::Codec_LimitCheckMode::out<int16_t>(CurrentSEMStandard().getLimitCheckMode(i));
  });
  return code;
}

extern "C" void SEMStandardSetLimitCheckMode(int16_t* status, int16_t segment,
                                             int16_t code) noexcept {
  F::Run(status, [&] {
    auto& mask = CurrentSEMStandard();
    // Segment and code are both converted before the mask is entered, so a conversion that throws
    // leaves the mask unchanged.
    mask.setLimitCheckMode(F::Index(segment), F::Codec_LimitCheckMode::in<SemLimitCheckMode>(code));
  });
}

extern "C" int16_t SEMStandardGetNrOfSegments() noexcept {
  // Reads the count of the current mask, unlike the minimum and maximum below, which are
  // constants.
  return static_cast<int16_t>(CurrentSEMStandard().getNrOfSegments());
}

extern "C" void SEMStandardSetNrOfSegments(int16_t* status, int16_t count) noexcept {
  // The cast turns a negative count into a very large one: -1 arrives as 4294967295. Whether a
  // count is accepted is left to setNrOfSegments.
  F::Run(status, [&] { CurrentSEMStandard().setNrOfSegments(static_cast<uint32_t>(count)); });
}

extern "C" void SEMStandardSetType(int16_t* status, int16_t type) noexcept {
  F::Run(status, [&] {
    // The cast is applied to the result of ThreeWayValue, not to the caller's raw number.
    CurrentSEMStandard().setType(
        static_cast<Kdl::SA::SEMStandard::SEMType::Type>(Api::ThreeWayValue(type)));
  });
}

// This and the bounds that follow are fixed numbers that read no standard, so they are the same
// before and after a load. They only inform the caller; the setters above do not consult them.
extern "C" double SEMStandardGetMinSegmentFreqRangeTVSem() noexcept {
  return 30000.0;
}
extern "C" double SEMStandardGetMinSegmentFreqRangeSASem() noexcept {
  return 100000.0;
}
extern "C" int16_t SEMStandardGetMinNrOfSegment() noexcept {
  return 0;
}
extern "C" int16_t SEMStandardGetMaxNrOfSegment() noexcept {
  // Written out here and not taken from SEMStandard, so a change of the mask's capacity has to be
  // repeated in this line.
  return 20;
}
extern "C" double SEMStandardGetMinRelLimit() noexcept {
  return -400.0;
}
extern "C" double SEMStandardGetMaxRelLimit() noexcept {
  return 400.0;
}
extern "C" double SEMStandardGetMinAbsLimit() noexcept {
  return -400.0;
}
extern "C" double SEMStandardGetMaxAbsLimit() noexcept {
  return 400.0;
}

// Digital TV: a load starts from a new default standard; the save writes without a check.

MEDAX_DVBSTANDARD_ITEMS(MEDAX_ITEM_DEFINE, CurrentDvbStandard)
extern "C" char16_t* DvbStandardGetName(int16_t* status) noexcept {
  // Written out by hand because load and save differ from the other families. Only the members of
  // StandardFamily that are called get instantiated, so DVBStandard does not need the isValid that
  // save relies on.
  return StandardFamily<CurrentDvbStandard>::getName(status);
}
extern "C" void DvbStandardSetName(int16_t* status, const char* const* text) noexcept {
  StandardFamily<CurrentDvbStandard>::setName(status, text);
}
extern "C" char16_t* DvbStandardGetDescription(int16_t* status) noexcept {
  return StandardFamily<CurrentDvbStandard>::getDescription(status);
}
extern "C" void DvbStandardSetDescription(int16_t* status, const char* const* text) noexcept {
  StandardFamily<CurrentDvbStandard>::setDescription(status, text);
}

extern "C" void DvbStandardLoadFile(int16_t* status, const char* const* path) noexcept {
  // Into a new default standard, taken only on success.
  F::LoadFile(status, path, [](const auto& file) { CurrentDvbStandard().loadFile(file); });
}

extern "C" void DvbStandardSaveFile(int16_t* status, const char* const* path) noexcept {
  // Goes straight to SaveFamily: routing it through StandardFamily::save would add the validity
  // test and could refuse standards that are written today.
  F::SaveFamily(status, path, [](const auto& file) { CurrentDvbStandard().saveFile(file); });
}
