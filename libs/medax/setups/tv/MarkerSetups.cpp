/*
 * Keeps six markers, plus a view of the selected one, as settings for the echo pattern, MER(k) and
 * channel analysis displays. A setup's constructor files the settings with the host;
 * createMediator then builds the object that settles them after a change. The common mediation
 * brings count, on/off flags and selection into line and copies between the view (display units)
 * and the selected marker (internal units). Derived setups supply unit conversions and limits, and
 * search the attached measurement for places to put new markers. Registrations, direct member
 * lists and fixed-offset forms describe the same stored layout, so ids and order must change
 * together.
 */
#include "setups/tv/MarkerSetups.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "Common/Exception.h"
#include "Runtime/Compare.h"
#include "Serialization/DirectFields.h"
#include "Serialization/Members.h"
#include "data/TraceScans.h"
#include "data/tv/EchoPatternPeakSearcher.h"
#include "data/tv/Measurement.h"
#include "ipc/EnumSettingInterface.h"
#include "ipc/SettingInterfaces.h"

namespace Kdl::Ta::Dvb {

using Sys::Serialization::Var;

// Index 0 is the view's id and 1 to 6 belong to markers 0 to 5, the order addInterfaces uses. A
// start of 713 gives 713 to 719, so a run that follows directly starts at 720.
std::array<uint32_t, 7> InterfaceIdRun(uint32_t first) {
  std::array<uint32_t, 7> ids{};
  for (uint32_t i = 0; i < ids.size(); ++i) ids[i] = first + i;
  return ids;
}

namespace {
// A marker position starts with the widest finite range; the mediation later narrows it to what
// the display can show.
constexpr double kLargest = std::numeric_limits<double>::max();
}

// A new marker is off, of type 0 and at position 0. The unit is None here, and the setup's
// constructor replaces it for the six markers.
CommonMarkerSetup::MarkerData::Marker::Marker()
    : enabled("MarkerEnabled", false, false, OffOnType::Off, false),
      type("MarkerType", false, false, 0, 0, std::numeric_limits<uint32_t>::max()),
      position("MarkerPosition", false, false, 0.0, -kLargest, kLargest, Sys::Unit::None) {}

// Ids 10, 20 and 30 appear again in directMembers and as literal bytes in isFixedForm. An id
// changed in one place alone makes the three ways of reading disagree.
void CommonMarkerSetup::MarkerData::Marker::registerMembers(Sys::Serialization::MemberMap& map) {
  map.add(10, Var(enabled));
  map.add(20, Var(type));
  map.add(30, Var(position));
}

// Marker i is stored under 50 + i, so marker 5 has id 55. The view's id 0 is a parameter of the
// shared helpers below, because the channel analysis list puts its view under 10.
void CommonMarkerSetup::MarkerData::registerMembers(Sys::Serialization::MemberMap& map) {
  map.add(0, Var(currentMarker));
  for (uint32_t i = 0; i < kMarkers; ++i) map.add(static_cast<uint8_t>(50 + i), Var(markers[i]));
}

namespace {

namespace ser = Sys::Serialization;
namespace direct = Sys::Serialization::DirectFields;

// A marker list's direct members: the view under id `viewId`, the markers under 50 to 55.
template <class C, auto View, auto Markers>
constexpr std::array<ser::DirectMember, 7> MarkerListMembers(uint8_t viewId) {
  // Slot 0 is the view and slot i + 1 is marker i, the same order in which the registration adds
  // them. A template serves both list classes, which differ in their marker type and view id.
  std::array<ser::DirectMember, 7> members{};
  members[0] = direct::Field<C, View>(viewId);
  for (uint32_t i = 0; i < 6; ++i)
    members[i + 1] = direct::Element<C, Markers>(static_cast<uint8_t>(50 + i), i);
  return members;
}

}  // namespace

// What the registrations give, straight from constant lists.
const std::array<Sys::Serialization::DirectMember, 3>&
CommonMarkerSetup::MarkerData::Marker::directMembers() {
  static constexpr std::array<ser::DirectMember, 3> kMembers = {
      direct::Field<Marker, &Marker::enabled>(10), direct::Field<Marker, &Marker::type>(20),
      direct::Field<Marker, &Marker::position>(30)};
  return kMembers;
}
// Fills this marker through the constant list, without building a MemberMap.
bool CommonMarkerSetup::MarkerData::Marker::readMembersDirect(ser::Source& source) {
  return direct::Read(*this, directMembers(), source);
}
bool CommonMarkerSetup::MarkerData::Marker::writeMembersDirect(ser::Destination& destination) {
  return direct::Write(*this, directMembers(), destination);
}

bool CommonMarkerSetup::MarkerData::readMembersDirect(ser::Source& source) {
  static constexpr auto kMembers =
      MarkerListMembers<MarkerData, &MarkerData::currentMarker, &MarkerData::markers>(0);
  return direct::Read(*this, kMembers, source);
}
bool CommonMarkerSetup::MarkerData::writeMembersDirect(ser::Destination& destination) {
  static constexpr auto kMembers =
      MarkerListMembers<MarkerData, &MarkerData::currentMarker, &MarkerData::markers>(0);
  return direct::Write(*this, kMembers, destination);
}

// The one-pass reads: each form at fixed offsets, its members' forms in it.
namespace {

using Kdl::Common::BoolSetting;
using Kdl::Common::DoubleSetting;
using Kdl::Common::IntegerSetting;
using Kdl::Common::UnsignedIntegerSetting;

// Where a marker list's entry k (the view, then markers 0 to 5) starts, its id in front.
constexpr size_t MarkerEntry(size_t k, size_t markerBytes) {
  // The leading 1 skips the composite's code byte, and an entry is one id byte plus the marker's
  // form. With 39-byte markers the entries start at 1, 41, 81 and so on up to 241, and the end
  // byte follows at 281.
  return 1 + k * (1 + markerBytes);
}
// For view id 0 the sequence is 0, 50, 51, 52, 53, 54, 55: entry k above 0 belongs to marker k -
// 1.
constexpr uint8_t MarkerId(size_t k, uint8_t viewId) {
  return k == 0 ? viewId : static_cast<uint8_t>(50 + k - 1);
}

}  // namespace

// 17, 10 enabled, 20 type, 30 position, the end byte.
bool CommonMarkerSetup::MarkerData::Marker::isFixedForm(const unsigned char* at) {
  // Tests the whole layout before anything is stored. The enabled form fills bytes 2 to 9, the
  // type 11 to 18 and the position 20 to 37, with the member ids at 1, 10 and 19 between them. The
  // bytes up to index 38 must be readable, which the caller has to ensure.
  return at[0] == ser::kCodeComposite && at[1] == 10 && OffOnSetting::isFixedForm(at + 2) &&
         at[10] == 20 && UnsignedIntegerSetting::isFixedForm(at + 11) && at[19] == 30 &&
         DoubleSetting::isFixedForm(at + 20) && at[38] == ser::kEndOfComposite;
}
// Does no checking, so isFixedForm must have accepted the same bytes first. The offsets point just
// past the id bytes and must match those tested there.
void CommonMarkerSetup::MarkerData::Marker::takeFixedForm(const unsigned char* at) {
  enabled.takeFixedForm(at + 2);
  type.takeFixedForm(at + 11);
  position.takeFixedForm(at + 20);
}
// A marker in a list does not come through here: the list calls takeFixedForm on its markers
// directly, after testing its whole form.
bool CommonMarkerSetup::MarkerData::Marker::readTaggedFixed(ser::Source& source) {
  return ser::fixed::TakeExactForm(*this, source, kFixedBytes, 2,
                                   [&](const unsigned char* at) { takeFixedForm(at); });
}

// 17, 0 the view, 50 to 55 the markers, the end byte.
bool CommonMarkerSetup::MarkerData::isFixedForm(const unsigned char* at) {
  // The two outer bytes are compared first, so a composite of another kind or length is mostly
  // turned down before the seven entries are walked.
  if (at[0] != ser::kCodeComposite || at[kFixedBytes - 1] != ser::kEndOfComposite) return false;
  for (size_t k = 0; k < 7; ++k) {
    const unsigned char* entry = at + MarkerEntry(k, Marker::kFixedBytes);
    // A marker under another id, or in another order, fails the test even if its own form is
    // right, because takeFixedForm assigns by place and does not look at the ids again.
    if (entry[0] != MarkerId(k, 0) || !Marker::isFixedForm(entry + 1)) return false;
  }
  return true;
}
void CommonMarkerSetup::MarkerData::takeFixedForm(const unsigned char* at) {
  // The added 1 steps over the entry's id byte to the marker's own form.
  currentMarker.takeFixedForm(at + MarkerEntry(0, Marker::kFixedBytes) + 1);
  for (size_t i = 0; i < kMarkers; ++i)
    markers[i].takeFixedForm(at + MarkerEntry(i + 1, Marker::kFixedBytes) + 1);
}
bool CommonMarkerSetup::MarkerData::readTaggedFixed(ser::Source& source) {
  return ser::fixed::TakeExactForm(*this, source, kFixedBytes, 3,
                                   [&](const unsigned char* at) { takeFixedForm(at); });
}

namespace {
// The common entries' offsets: 10 the marker list, 15 the selected marker, 20 the count.
constexpr size_t kSelectedAt = 1 + CommonMarkerSetup::MarkerData::kFixedBytes;
// Each offset names the id byte of its entry, and the value's form starts one byte later. With a
// marker list of 282 bytes the selected marker's id is at 283, its 8-byte form follows, and the
// count's id is at 292.
constexpr size_t kActiveAt = kSelectedAt + 1 + UnsignedIntegerSetting::kFixedBytes;
}  // namespace

// The pointer stands on the first entry's id, not on the composite's code byte. That lets the
// channel analysis setup use the same test at the front of its longer composite.
bool CommonMarkerSetup::isCommonFixedForm(const unsigned char* at) {
  // Ties the offsets worked out here to the size declared in the class, so a changed setting form
  // stops the build instead of shifting the reads.
  static_assert(kActiveAt + 1 + IntegerSetting::kFixedBytes == kCommonFixedBytes);
  return at[0] == 10 && MarkerData::isFixedForm(at + 1) && at[kSelectedAt] == 15 &&
         UnsignedIntegerSetting::isFixedForm(at + kSelectedAt + 1) && at[kActiveAt] == 20 &&
         IntegerSetting::isFixedForm(at + kActiveAt + 1);
}
// Needs a preceding isCommonFixedForm on the same pointer, since nothing is checked again here.
void CommonMarkerSetup::takeCommonFixedForm(const unsigned char* at) {
  markerData.takeFixedForm(at + 1);
  selectedMarker.takeFixedForm(at + kSelectedAt + 1);
  numberOfActiveMarkers.takeFixedForm(at + kActiveAt + 1);
}
// Reads a composite that holds the common entries and nothing else. The 2 extra bytes are the code
// in front and the end byte behind, which is why the entries are handed on from at + 1.
bool CommonMarkerSetup::readCommonFixed(ser::Source& source) {
  return ser::fixed::TakeForm(
      source, kCommonFixedBytes + 2, 4,
      [](const unsigned char* at) {
        return at[0] == ser::kCodeComposite && isCommonFixedForm(at + 1) &&
               at[kCommonFixedBytes + 1] == ser::kEndOfComposite;
      },
      [&](const unsigned char* at) { takeCommonFixedForm(at + 1); });
}

CommonMarkerSetup::CommonMarkerSetup(SetupHost* host, TvStandardSetting& tvStandard,
                                     const MarkerInterfaceIds& ids,
                                     const Kdl::Common::DoubleStepper* fine,
                                     const Kdl::Common::DoubleStepper* coarse)
    : host(host),
      tvStandard(tvStandard),
      ids(ids),
      selectedMarker("SelectedMarker", false, false, 0, 0, 5),
      numberOfActiveMarkers("NumberOfActiveMarkers", false, false, 0, 0, 6) {
  // The view gets the same two steppers as the markers, so stepping either follows one step size.
  // Its unit is not set here but by the derived mediations.
  markerData.currentMarker.getPosition().stepper = fine;
  markerData.currentMarker.getPosition().alternateStepper = coarse;
  for (Marker& marker : markerData.markers) {
    Kdl::Common::DoubleSetting& position = marker.getPosition();
    position.stepper = fine;
    position.alternateStepper = coarse;
    // Not yet transactional: a fresh setting takes its unit without a change record.
    position.unit = positionUnit;
  }
  // Without a host the setup still works as a plain holder of settings; nothing is filed and
  // nothing has to be removed.
  if (host) {
    // A constructor that throws does not get its own destructor run, so interfaces filed before
    // the failure must be taken out here. Otherwise the container would keep entries for settings
    // that no longer exist.
    try {
      addInterfaces();
    } catch (...) {
      removeInterfaces();
      throw;
    }
  }
}

CommonMarkerSetup::~CommonMarkerSetup() {
  removeInterfaces();
}

// Files 23 interfaces: the selection, the count, and three for each of the view and the six
// markers.
void CommonMarkerSetup::addInterfaces() {
  using namespace Kdl::Common;
  InterfaceContainer& container = host->interfaceContainer();
  // The id is noted only after the add has returned. If an add throws, filed_ lists just the
  // interfaces that really went in, which is what removeInterfaces relies on.
  const auto file = [&](auto add, uint32_t id) {
    add(id);
    filed_.push_back(id);
  };
  file(
      [&](uint32_t id) {
        addSettingInterface<UnsignedIntegerSettingInterface>(container, selectedMarker, id);
      },
      ids.selectedMarker);
  file(
      [&](uint32_t id) {
        addSettingInterface<IntegerSettingInterface>(container, numberOfActiveMarkers, id);
      },
      ids.numberOfActiveMarkers);
  // Entry 0 of each id array is the view and entry k is marker k - 1, matching InterfaceIdRun.
  // Reordering this loop would attach the ids to other markers.
  for (uint32_t k = 0; k < 7; ++k) {
    Marker& m = k == 0 ? markerData.currentMarker : markerData.markers[k - 1];
    file(
        [&](uint32_t id) {
          addSettingInterface<EnumSettingInterface<OffOnType>>(container, m.getEnabled(), id);
        },
        ids.enabled[k]);
    file(
        [&](uint32_t id) {
          addSettingInterface<UnsignedIntegerSettingInterface>(container, m.getType(), id);
        },
        ids.type[k]);
    file(
        [&](uint32_t id) {
          addSettingInterface<DoubleSettingInterface>(container, m.getPosition(), id);
        },
        ids.position[k]);
  }
}

// Only what this setup filed leaves the container.
void CommonMarkerSetup::removeInterfaces() {
  if (!host) return;
  // Goes backwards, so the interfaces leave in the reverse of the order in which they were added.
  for (auto it = filed_.rbegin(); it != filed_.rend(); ++it)
    host->interfaceContainer().removeSubInterface(3, *it);
  // Emptying the list makes a second call do nothing, so the constructor's cleanup and the
  // destructor can share this method.
  filed_.clear();
}

// Switches range checks and transactions on for the 23 common settings. Run it before a mediator
// is built: the Mediator constructor turns the range check off for the selection and the count,
// and a later call would turn it on again.
void CommonMarkerSetup::makeTransactional() {
  {
    std::vector<Kdl::Common::Setting*> settings = {&selectedMarker, &numberOfActiveMarkers};
    for (Marker* m : {&markerData.currentMarker, &markerData.markers[0], &markerData.markers[1],
                      &markerData.markers[2], &markerData.markers[3], &markerData.markers[4],
                      &markerData.markers[5]}) {
      settings.push_back(&m->getEnabled());
      settings.push_back(&m->getType());
      settings.push_back(&m->getPosition());
    }
    for (Kdl::Common::Setting* setting : settings)
      setting->rangeChecked = setting->transactional = true;
  }
}

// The base answers of these placement queries mean "no position known": they return false and
// leave the result argument untouched. If neither the peak query nor the default has an answer,
// the mediation leaves the marker where it is.
bool CommonMarkerSetup::getPositionAfterMarker(uint32_t, uint32_t, double&) const {
  return false;
}
bool CommonMarkerSetup::getFirstPosition(uint32_t, double&) const {
  return false;
}
bool CommonMarkerSetup::getNextPeakPosition(double, uint32_t, double&) const {
  return false;
}
bool CommonMarkerSetup::getDefaultPosition(uint32_t, double&) const {
  return false;
}
// Unlike the position queries this has an answer, so a newly switched on marker falls back to type
// 0 unless a derived class says otherwise.
bool CommonMarkerSetup::getDefaultType(uint32_t, uint32_t& type) const {
  type = 0;
  return true;
}
bool CommonMarkerSetup::getMinimumPosition(uint32_t, double&) const {
  return false;
}
bool CommonMarkerSetup::getPeakPositions(const std::set<uint32_t>&, uint32_t,
                                         std::array<double, kMarkers>&) const {
  return false;
}

// ---- the common marker mediation

CommonMarkerSetup::Mediator::Mediator(CommonMarkerSetup& setup, const char* name)
    : Kdl::Common::Mediator(name), setup(setup) {
  // These watched settings are the ones the common mediation reads or writes; derived mediators
  // add the further settings their displays depend on.
  watch(setup.selectedMarker);
  watch(setup.numberOfActiveMarkers);
  for (uint32_t k = 0; k < 7; ++k) {
    Marker& m = k == 0 ? setup.markerData.currentMarker : setup.markerData.markers[k - 1];
    watch(m.getEnabled());
    watch(m.getType());
    watch(m.getPosition());
  }
  // The mediation brings these two into range itself: a count of 9 becomes 6, a count of -1
  // becomes 0, and a selected marker of 7 becomes 0.
  setup.selectedMarker.rangeChecked = false;
  setup.numberOfActiveMarkers.rangeChecked = false;
}

CommonMarkerSetup::Mediator::~Mediator() = default;

// Works in four stages: match the count and the markers' flags, make sure the selection names an
// active marker, merge the view with that marker, then write back what differs. The stages depend
// on this order, because which marker the view is merged with is known only after the first two.
void CommonMarkerSetup::Mediator::mediate(const Kdl::Common::SettingList& changed, int) {
  auto& markers = setup.markerData.markers;
  Marker& view = setup.markerData.currentMarker;
  // Looks at the flag at the moment of the call, not at a copy, so markers switched during this
  // mediation count with their new state.
  const auto active = [&](uint32_t i) { return markers[i].getEnabled().getItem() == 1; };

  // Works on local copies; the corrected selection and count go back into their settings further
  // down.
  int32_t n = setup.numberOfActiveMarkers.getValue();
  uint32_t s = setup.selectedMarker.getValue();
  if (s >= kMarkers) s = 0;
  n = std::clamp(n, 0, int32_t(kMarkers));
  int32_t count = 0;
  for (uint32_t i = 0; i < kMarkers; ++i) count += active(i) ? 1 : 0;

  // The nearest active marker below i, cyclically.
  const auto previousActive = [&](uint32_t i) -> std::optional<uint32_t> {
    // Tries the five other markers and leaves out i itself: for i = 2 the order is 1, 0, 5, 4, 3.
    // No value means that no other marker is active.
    uint32_t j = i == 0 ? kMarkers - 1 : i - 1;
    for (uint32_t tries = 0; tries < kMarkers - 1; ++tries) {
      if (active(j)) return j;
      j = j == 0 ? kMarkers - 1 : j - 1;
    }
    return std::nullopt;
  };
  const auto nextActive = [&](uint32_t i) {
    // Takes six tries, the last of which is i itself. If no marker is active the plain successor
    // is returned, so the result is a valid index in either case.
    uint32_t j = (i + 1) % kMarkers;
    for (uint32_t tries = 0; tries < kMarkers; ++tries, j = (j + 1) % kMarkers)
      if (active(j)) return j;
    return (i + 1) % kMarkers;
  };
  // Puts marker i at the next peak after its nearest active predecessor, or at the first peak if
  // it has none. When the search finds nothing, for example without a measurement, the default
  // position is used. The position goes into the marker in internal units.
  const auto place = [&](uint32_t i) {
    double position = 0.0;
    const auto previous = previousActive(i);
    const bool found = previous ? setup.getPositionAfterMarker(*previous, i, position)
                                : setup.getFirstPosition(i, position);
    if (found || setup.getDefaultPosition(i, position)) markers[i].getPosition().set(position);
  };
  const auto giveType = [&](uint32_t i) {
    uint32_t type = 0;
    if (!setup.getDefaultType(i, type)) type = 0;
    markers[i].getType().set(type);
  };

  // The side that was changed wins. If the count was not touched, it follows the flags; if it was,
  // the flags are switched until they agree with it.
  if (!wasChanged(changed, &setup.numberOfActiveMarkers)) {
    n = count;
  } else if (count != n) {
    const bool on = count < n;
    std::set<uint32_t> touched;
    // Switching on fills the gaps from marker 0 upwards, while switching off begins at the
    // selected marker and goes round. With markers 0 to 3 active, marker 2 selected and a new
    // count of 2, markers 2 and 3 go off and 0 and 1 stay.
    uint32_t i = on ? 0 : s;
    std::optional<uint32_t> last;
    // The bound of six steps ends the loop after one full round.
    for (uint32_t steps = 0; (on ? count < n : n < count) && steps < kMarkers; ++steps) {
      // Markers already in the wanted state are passed over and do not count as touched, so their
      // position and type are kept.
      if (active(i) != on) {
        markers[i].getEnabled().assign(on ? 1 : 0);
        count += on ? 1 : -1;
        touched.insert(i);
        last = i;
      }
      i = (i + 1) % kMarkers;
    }
    if (on) {
      // The marker switched on last becomes the selected one: with 0 to 2 active and a new count
      // of 5, markers 3 and 4 go on and 4 is selected.
      if (last) s = *last;
      // Placing waits until the switching is finished and then runs in ascending order. With 0 to
      // 2 active and two more switched on, marker 3 is placed after 2 and marker 4 after the new
      // position of 3.
      for (uint32_t t : touched) {
        place(t);
        giveType(t);
      }
    }
  }
  // The selection may point at a marker that is off, for instance one just switched off. It then
  // moves to the next active one, or to marker 0 when none is left: with 0 and 1 active, selection
  // 2 tries 3, 4 and 5 and lands on 0.
  if (!active(s)) s = n == 0 ? 0 : nextActive(s);

  Marker& selected = markers[s];
  // Tells whether a value was entered through the view. For an entered value the view is the
  // source, and for the others the selected marker is.
  const bool e = wasChanged(changed, &view.getEnabled());
  const bool tc = wasChanged(changed, &view.getType());
  const bool pc = wasChanged(changed, &view.getPosition());
  uint32_t v;
  if (e) {
    v = view.getEnabled().getItem();
    // Switching the marker on through the view gives it a fresh place and type, as switching on
    // through the count does. This has to come before the type and position are read below.
    if (v == 1) {
      place(s);
      giveType(s);
    }
  } else {
    v = selected.getEnabled().getItem();
  }
  // The type is settled before the position, because the conversions, the rounding and the limits
  // take it as an argument.
  const uint32_t t = tc ? view.getType().getValue() : selected.getType().getValue();
  if (s != setup.selectedMarker.getValue()) setup.selectedMarker.set(s);

  // An entered position is already in display units; a stored one has to be converted. After a
  // change of unit or type alone, the marker's internal position is therefore shown anew in the
  // new unit.
  double x =
      pc ? view.getPosition().getValue() : toDisplayPosition(selected.getPosition().getValue(), t);
  x = roundPosition(x, t);
  // The internal position comes from the rounded display value, so the marker sits exactly where
  // the number shown says.
  double y = toInternalPosition(x, t);
  double low = 0, high = 0;
  // Limits apply to the internal position, after which display and internal values are worked out
  // again so that they still agree. An override must fill low and high whatever it returns, since
  // the ranges below use them.
  if (limitPosition(y, t, low, high)) {
    x = roundPosition(toDisplayPosition(y, t), t);
    y = toInternalPosition(x, t);
  }
  // The range ends take the same way through display and rounding as the positions do. A marker
  // moved to its limit then matches the end of its range instead of missing it by a rounding step.
  const double lowShown = roundPosition(toDisplayPosition(low, t), t);
  const double highShown = roundPosition(toDisplayPosition(high, t), t);
  const double lowInternal = toInternalPosition(lowShown, t);
  const double highInternal = toInternalPosition(highShown, t);

  // Writes happen only on a difference, so a mediation that finds the settings in agreement adds
  // no changes of its own.
  if (view.getEnabled().getItem() != v) view.getEnabled().assign(v);
  if (selected.getEnabled().getItem() != v) selected.getEnabled().assign(v);
  view.getPosition().setIfDifferent(x);
  selected.getPosition().setIfDifferent(y);
  if (view.getType().getValue() != t) view.getType().set(t);
  if (selected.getType().getValue() != t) selected.getType().set(t);
  if (setup.numberOfActiveMarkers.getValue() != n) setup.numberOfActiveMarkers.assign(n);
  if (setup.selectedMarker.getValue() != s) setup.selectedMarker.set(s);
  // The ranges follow the values. The marker's range is in internal units and the view's in
  // display units, both taken from the same two rounded ends.
  selected.getPosition().setRange(lowInternal, highInternal);
  view.getPosition().setRange(lowShown, highShown);
}

// The echo pattern and MER(k) setups add no members, so this is their whole stored form; the
// channel analysis setup appends two more.
void CommonMarkerSetup::registerMembers(Sys::Serialization::MemberMap& map) {
  map.add(10, Var(markerData));
  map.add(15, Var(selectedMarker));
  map.add(20, Var(numberOfActiveMarkers));
}

// Also the start of the channel analysis setup's list, which copies these three entries by index,
// so their number and order matter there too.
const std::array<Sys::Serialization::DirectMember, 3>& CommonMarkerSetup::directMembers() {
  using S = CommonMarkerSetup;
  static constexpr std::array<ser::DirectMember, 3> kMembers = {
      direct::Field<S, &S::markerData>(10), direct::Field<S, &S::selectedMarker>(15),
      direct::Field<S, &S::numberOfActiveMarkers>(20)};
  return kMembers;
}

bool CommonMarkerSetup::readMembersDirect(ser::Source& source) {
  // One part is enough here, since the three members are addressed from the common setup itself.
  // The channel analysis setup passes two.
  void* const parts[] = {this};
  ser::ReadDirectComposite(source, directMembers(), parts);
  return true;
}
bool CommonMarkerSetup::writeMembersDirect(ser::Destination& destination) {
  void* const parts[] = {this};
  ser::WriteDirectComposite(destination, directMembers(), parts);
  return true;
}

// 678 and 679 are the interface ids of the selected marker and of the count; the three per-marker
// runs come from the caller.
EchoPatternMarkerSetup::EchoPatternMarkerSetup(
    SetupHost* host, TvStandardSetting& tvStandard, const std::array<uint32_t, 7>& enabledIds,
    const std::array<uint32_t, 7>& typeIds, const std::array<uint32_t, 7>& positionIds,
    const Kdl::Common::DoubleStepper* fine, const Kdl::Common::DoubleStepper* coarse,
    Kdl::Common::EnumSetting<Sys::Unit::Type>& spanUnit, const Kdl::Common::DoubleRounder* rounder,
    Kdl::Common::DoubleSetting& centerPosition, Kdl::Common::DoubleSetting& spanInSeconds,
    OffOnSetting& traceFrozen)
    : CommonMarkerSetup(host, tvStandard, {678, 679, enabledIds, typeIds, positionIds}, fine,
                        coarse),
      spanUnit(spanUnit),
      rounder(rounder),
      centerPosition(centerPosition),
      spanInSeconds(spanInSeconds),
      traceFrozen(traceFrozen) {}

// The new mediator is complete before it replaces a former one, so on a second call both exist for
// a moment. Its mediation rewrites the rounder passed in here.
void EchoPatternMarkerSetup::createMediator(Kdl::Common::SingleRangeDoubleRounder& echoRounder) {
  mediator_ = std::make_unique<Mediator>(*this, echoRounder);
}

// A derived class could register further members and so have another form. The exact type is
// therefore required, and for other types the answer is false with nothing read.
bool EchoPatternMarkerSetup::readTaggedFixed(ser::Source& source) {
  static_assert(ser::QuietReading<EchoPatternMarkerSetup>);
  return typeid(*this) == typeid(EchoPatternMarkerSetup) && readCommonFixed(source);
}

// Turns a distance in the span unit into a delay at 300000000 metres per second: 300 m give
// 0.000001 s. The mile factor is the same speed divided by 1609.344, so both units lead to the
// same delay. Other units are taken as seconds already.
double EchoPatternMarkerSetup::toSeconds(double x) const {
  switch (spanUnit.getItem()) {
    case Sys::Unit::Meter:
      return x / 300000000.0;
    case Sys::Unit::Mile:
      return x / 186411.35767120018;
    default:
      return x;
  }
}

// Exact counterpart of toSeconds. The factors must stay equal in both, or a marker would move each
// time its position goes through the display and back.
double EchoPatternMarkerSetup::fromSeconds(double x) const {
  switch (spanUnit.getItem()) {
    case Sys::Unit::Meter:
      return x * 300000000.0;
    case Sys::Unit::Mile:
      return x * 186411.35767120018;
    default:
      return x;
  }
}

namespace {

// Microseconds as the peak search holds them; a value beyond the float range (a position read
// from a file) is held at the range's end.
float Microseconds(double seconds) {
  // NaN has to be sorted out first, because the clamp would pass it through. The clamp comes
  // before the cast, since converting a double beyond the float range is undefined. For example,
  // 0.000002 s become 2.
  const double us = seconds * 1000000.0;
  constexpr double kLimit = std::numeric_limits<float>::max();
  return static_cast<float>(std::isnan(us) ? 0.0 : std::clamp(us, -kLimit, kLimit));
}

// A searcher over the attached measurement's echo pattern (the frozen one while frozen).
std::unique_ptr<EchoPatternPeakSearcher> Searcher(Sys::Ta::Dvb::MeasurementDOB* measurement,
                                                  const OffOnSetting& frozen) {
  // Null without a measurement, which the callers test before they search. Each call makes a new
  // searcher, so nothing is carried over from an earlier search.
  if (!measurement) return nullptr;
  auto searcher = std::make_unique<EchoPatternPeakSearcher>();
  searcher->initialized = false;
  searcher->update(*measurement, frozen.getItem() == 1 ? 2 : 0);
  return searcher;
}

}  // namespace

// The previous marker's position is stored in seconds, which is what the search takes as its
// start, so no unit conversion is needed.
bool EchoPatternMarkerSetup::getPositionAfterMarker(uint32_t previous, uint32_t marker,
                                                    double& position) const {
  return getNextPeakPosition(getMarker(previous).getPosition().getValue(), marker, position);
}

bool EchoPatternMarkerSetup::getFirstPosition(uint32_t, double& position) const {
  const auto searcher = Searcher(measurement, traceFrozen);
  float time = 0, level = 0;
  if (!searcher || !searcher->isValid() || !searcher->getFirstPeak(time, level)) return false;
  // The searcher works in microseconds and markers hold seconds: a peak at 12.5 becomes 0.0000125.
  position = double(time) / 1000000.0;
  return true;
}

bool EchoPatternMarkerSetup::getNextPeakPosition(double start, uint32_t, double& position) const {
  const auto searcher = Searcher(measurement, traceFrozen);
  if (!searcher) return false;
  // The span and the start both go to microseconds, the searcher's unit. The span is replaced only
  // when it differs by more than float rounding.
  const float span = Microseconds(spanInSeconds.getValue());
  if (!Sys::AlmostEqual(searcher->span, span, 10)) searcher->span = span;
  float time = 0, level = 0;
  if (!searcher->findNextPeak(Microseconds(start), time, level)) return false;
  position = double(time) / 1000000.0;
  return true;
}

// The centre is held in the span unit and has to be converted: 3000 m give 0.00001 s. It needs no
// measurement, so placing an echo marker works even before there is a result.
bool EchoPatternMarkerSetup::getDefaultPosition(uint32_t, double& position) const {
  position = toSeconds(centerPosition.getValue());
  return true;
}

bool EchoPatternMarkerSetup::getPeakPositions(const std::set<uint32_t>& markers, uint32_t,
                                              std::array<double, kMarkers>& positions) const {
  // Only the number of requested markers counts here, not which ones they are.
  if (markers.empty()) return false;
  const auto searcher = Searcher(measurement, traceFrozen);
  std::vector<float> times;
  if (!searcher || !searcher->collectPeakTimes(times, uint32_t(markers.size())) || times.empty())
    return false;
  // Times fill the result from index 0 in the order found. Two peaks for markers 2 and 4 land in
  // positions[0] and positions[1], and entries without a peak keep their old content.
  for (size_t i = 0; i < times.size() && i < kMarkers; ++i)
    positions[i] = double(times[i]) / 1000000.0;
  return true;
}

EchoPatternMarkerSetup::Mediator::Mediator(EchoPatternMarkerSetup& setup,
                                           Kdl::Common::SingleRangeDoubleRounder& rounder)
    : CommonMarkerSetup::Mediator(setup, "EchoPatternMarkerMediator"),
      echo(setup),
      rounder(rounder) {
  // The view's shown value depends on the unit and the default place on the centre, so changes of
  // these settings must start a mediation too.
  watch(setup.spanUnit);
  watch(setup.centerPosition);
  watch(setup.spanInSeconds);
}

// Sets up the rounder before the common mediation, which rounds with it, and gives the view its
// unit afterwards.
void EchoPatternMarkerSetup::Mediator::mediate(const Kdl::Common::SettingList& changed, int mode) {
  uint32_t unit = echo.spanUnit.getItem();
  if (unit == Sys::Unit::Meter) {
    // In metres the rounder works unscaled with a step of 1. The multiplier is reset just on the
    // change from a scaled unit.
    if (rounder.scaled) rounder.multiplier = 1;
    rounder.scaled = false;
    rounder.step = 1.0;
  } else {
    // An unsuitable unit is an error in mode 1; in other modes it counts as seconds, as toSeconds
    // and fromSeconds also treat it. The throw comes before the rounder is touched.
    if (unit != Sys::Unit::Second && unit != Sys::Unit::Mile) {
      if (mode == 1) throw Kdl::Common::SettingConflict("Illegal span unit.");
      unit = Sys::Unit::Second;
    }
    // The step of 1 left over from metres is cleared once on the change; later mediations in a
    // scaled unit leave the step alone.
    if (!rounder.scaled) rounder.step = 0.0;
    rounder.scaled = true;
    // Seconds are scaled by 1000000000, that is to nanoseconds, and miles by 1000, to thousandths
    // of a mile.
    rounder.multiplier = unit == Sys::Unit::Mile ? 1000 : 1000000000;
  }
  CommonMarkerSetup::Mediator::mediate(changed, mode);
  Kdl::Common::DoubleSetting& view = echo.getCurrentMarker().getPosition();
  if (view.getUnit() != unit) view.setUnit(static_cast<Sys::Unit::Type>(unit));
}

double EchoPatternMarkerSetup::Mediator::toInternalPosition(double x, uint32_t) const {
  return echo.toSeconds(x);
}
double EchoPatternMarkerSetup::Mediator::toDisplayPosition(double x, uint32_t) const {
  return echo.fromSeconds(x);
}
double EchoPatternMarkerSetup::Mediator::roundPosition(double x, uint32_t) const {
  return rounder.round(x);
}
bool EchoPatternMarkerSetup::Mediator::limitPosition(double& position, uint32_t, double& low,
                                                     double& high) const {
  // Echo markers stay within one second on either side of zero, in internal units. The tolerant
  // comparison leaves a position alone that passes the end merely by rounding noise.
  low = -1.0;
  high = 1.0;
  if (Sys::IsDefinitelyLess(position, low, 10)) position = low;
  if (Sys::IsDefinitelyGreater(position, high, 10)) position = high;
  return true;
}

// The three runs take 713 to 719, 720 to 726 and 727 to 733, directly after 711 for the selection
// and 712 for the count.
MERkMarkerSetup::MERkMarkerSetup(SetupHost* host, TvStandardSetting& tvStandard,
                                 const Kdl::Common::DoubleStepper* fine,
                                 const Kdl::Common::DoubleStepper* coarse, OffOnSetting& traceView)
    : CommonMarkerSetup(host, tvStandard,
                        {711, 712, InterfaceIdRun(713), InterfaceIdRun(720), InterfaceIdRun(727)},
                        fine, coarse),
      traceView(traceView) {}

// Needs the exact type for the same reason as the echo pattern setup's version.
bool MERkMarkerSetup::readTaggedFixed(ser::Source& source) {
  static_assert(ser::QuietReading<MERkMarkerSetup>);
  return typeid(*this) == typeid(MERkMarkerSetup) && readCommonFixed(source);
}

void MERkMarkerSetup::createMediator(Kdl::Common::LinearDoubleStepper& fine,
                                     Kdl::Common::LinearDoubleStepper& coarse) {
  mediator_ = std::make_unique<Mediator>(*this, fine, coarse);
}

namespace {

using Kdl::SA::kTracePoints;
// Points count from 0, so this is the last valid index into a trace and the upper end of a
// marker's internal range.
constexpr double kLastPoint = kTracePoints - 1;

// The MER(k) result the markers read, held under the measurement's read lock; null without a
// measurement. The marker operations read only a valid one.
class MerKReader {
 public:
  // The lock is taken before the result is fetched and lives as long as the reader. A trace
  // pointer must therefore not be kept beyond the reader.
  MerKReader(Sys::Ta::Dvb::MeasurementDOB* measurement, const OffOnSetting& traceView) {
    if (!measurement) return;
    lock_.emplace(*measurement);
    lock_->lock();
    part = measurement->MerK(traceView.getItem() == 1 ? 2 : 0);
  }
  // Has to be true before trace() is used, which follows the pointer without a test. A result can
  // be present and still not valid.
  bool valid() const { return part && part->getValid(); }
  const float* trace() const { return part->DisplayTrace1(); }

  const Sys::Ta::Dvb::MerK* part = nullptr;

 private:
  std::optional<Sys::DOB::ScopedReadLock> lock_;
};

// The lowest point of 1 .. 629.
uint32_t LowestInner(const float* trace) {
  return Kdl::SA::FindTraceMinMax(trace, kTracePoints - 1).minimum.index;
}

// The grid divisions of the MER(k) display for a TV standard (ISDB-T 13, the others 10).
double GridDivisions(uint32_t tvStandard) {
  return tvStandard == 2 ? 13.0 : 10.0;
}

}  // namespace

bool MERkMarkerSetup::getPositionAfterMarker(uint32_t previous, uint32_t marker,
                                             double& position) const {
  return getNextPeakPosition(getMarker(previous).getPosition().getValue(), marker, position);
}

// Peaks of this display are its dips: the first marker goes to the lowest point and later ones
// climb to the next higher minima.
bool MERkMarkerSetup::getFirstPosition(uint32_t marker, double& position) const {
  return getMinimumPosition(marker, position);
}

bool MERkMarkerSetup::getNextPeakPosition(double start, uint32_t, double& position) const {
  const MerKReader reader(measurement, traceView);
  // NaN is turned away before the rounding to an integer, and the range check comes before the
  // index is used on the trace.
  if (!reader.valid() || std::isnan(start)) return false;
  const int32_t k = Kdl::SA::RoundToInt(start);
  if (k < 0 || k > int32_t(kLastPoint)) return false;
  const float* trace = reader.trace();
  // The search goes by level, not by place. If the minima lie at levels 20, 25 and 31, a start on
  // the one at 20 leads to the one at 25, on whichever side it is.
  position = Kdl::SA::FindNextHigherMinimum(trace[k], trace, kTracePoints).index;
  return true;
}

// Internal positions are trace points, so this lies halfway between points 315 and 316. It needs
// no result, so placing a marker succeeds without a measurement.
bool MERkMarkerSetup::getDefaultPosition(uint32_t, double& position) const {
  position = 315.5;
  return true;
}

bool MERkMarkerSetup::getMinimumPosition(uint32_t, double& position) const {
  const MerKReader reader(measurement, traceView);
  if (!reader.valid()) return false;
  position = LowestInner(reader.trace());
  return true;
}

// The number of points comes from count and the marker set is ignored, the other way round from
// the other two displays. A count of 0 succeeds and writes nothing.
bool MERkMarkerSetup::getPeakPositions(const std::set<uint32_t>&, uint32_t count,
                                       std::array<double, kMarkers>& positions) const {
  const MerKReader reader(measurement, traceView);
  if (!reader.valid()) return false;
  if (count == 0) return true;
  const float* trace = reader.trace();
  // Starts at the lowest point and derives each further one from the level of the one before, so
  // the positions come out in the order of the climb.
  std::vector<uint32_t> points{LowestInner(trace)};
  while (points.size() < count)
    points.push_back(
        Kdl::SA::FindNextHigherMinimum(trace[points.back()], trace, kTracePoints).index);
  for (size_t i = 0; i < points.size() && i < kMarkers; ++i) positions[i] = points[i];
  return true;
}

// Carriers map onto the points by the result's bins and orientation; the results name no span,
// centre or offset, so a frequency is 0 and lands on the middle point.
double PointTraceMarkerMediator::toInternalPosition(double x, uint32_t type) const {
  // Without a measurement there are no bins to convert with, so the value passes unchanged and
  // display and internal positions are the same number.
  const std::optional<Points> p = points();
  if (!p) return x;
  return Kdl::SA::MarkerValueToPointIndex631(int32_t(type), p->bins, p->orientation, x, 0.0, 0.0,
                                             0.0);
}

// The internal position is rounded to a whole point first, so a marker at 315.5 is shown with the
// value of a neighbouring point.
double PointTraceMarkerMediator::toDisplayPosition(double x, uint32_t type) const {
  const std::optional<Points> p = points();
  if (!p) return x;
  return Kdl::SA::PointIndexToMarkerValue631(Kdl::SA::RoundToInt(x), p->orientation, 0.0, 0.0, 0.0,
                                             int32_t(type), p->bins);
}

double PointTraceMarkerMediator::roundPosition(double x, uint32_t type) const {
  // Only type 0 is rounded, by going to the trace point, into the trace's range and back. The
  // value shown is then one that a point really stands for. The low and high filled in on the way
  // are not needed here.
  if (type != 0) return x;
  double position = toInternalPosition(x, 0);
  double low = 0, high = 0;
  limitPosition(position, 0, low, high);
  return toDisplayPosition(position, 0);
}

bool PointTraceMarkerMediator::limitPosition(double& position, uint32_t, double& low,
                                             double& high) const {
  // The limits are trace points, whatever the type, because they apply to the internal position.
  low = 0.0;
  high = kLastPoint;
  if (Sys::IsDefinitelyLess(position, low, 10)) position = low;
  if (Sys::IsDefinitelyGreater(position, high, 10)) position = high;
  return true;
}

// Must run after the common mediation, since it reads the view's type, which that mediation may
// just have changed. Types above 2 leave unit and steps as they are.
void PointTraceMarkerMediator::mediateViewAndSteps() {
  const double divisions = GridDivisions(setup.getTvStandard().getItem());
  Kdl::Common::DoubleSetting& view = setup.getCurrentMarker().getPosition();
  const uint32_t type = setup.getCurrentMarker().getType().getValue();
  if (type > 2) return;
  const Sys::Unit::Type unit = type == 0 ? Sys::Unit::None : Sys::Unit::Hertz;
  if (view.getUnit() != unit) view.setUnit(unit);
  const std::optional<Points> p = points();
  // Without a result the steps of the last one stay in force.
  if (!p || !p->result) return;
  // For type 0 the width is the number of bins, and a fine step is one trace point while a coarse
  // step is one grid division. With 6310 bins, 631 points and 10 divisions, the steps are 10 and
  // 631. The other types have no known width, so their steps become 0.
  const double width = type == 0 ? p->bins : 0.0;
  fine.step = width / kTracePoints;
  coarse.step = width / divisions;
}

MERkMarkerSetup::Mediator::Mediator(MERkMarkerSetup& setup, Kdl::Common::LinearDoubleStepper& fine,
                                    Kdl::Common::LinearDoubleStepper& coarse)
    : PointTraceMarkerMediator(setup, "MERkMarkerMediator", fine, coarse), merk(setup) {}

void MERkMarkerSetup::Mediator::mediate(const Kdl::Common::SettingList& changed, int mode) {
  CommonMarkerSetup::Mediator::mediate(changed, mode);
  mediateViewAndSteps();
}

// Copies the numbers out while the reader holds the lock, so the conversions can use them after it
// is released.
std::optional<PointTraceMarkerMediator::Points> MERkMarkerSetup::Mediator::points() const {
  if (!merk.measurement) return std::nullopt;
  const MerKReader reader(merk.measurement, merk.traceView);
  // A measurement without this result still yields a value, marked as having none: conversions run
  // with 0 bins, and the steps are left alone.
  if (!reader.part) return Points{false, 0, 1};
  return Points{true, reader.part->getCarrierCount(), int32_t(reader.part->getMerKCount19())};
}

// Visibility starts as on and is not stored: the mediation derives it from the marker's enabled
// flag and the trace modes.
ChannelAnalysisMarkerSetup::ChannelAnalysisMarkerData::ChannelAnalysisMarker::
    ChannelAnalysisMarker()
    : visible("VisibleMarker", false, false, OffOnType::On, false) {}

void ChannelAnalysisMarkerSetup::ChannelAnalysisMarkerData::registerMembers(
    Sys::Serialization::MemberMap& map) {
  // The view has id 10 here, not 0 as in the common marker list, and the direct list and the fixed
  // form below pass the same 10.
  map.add(10, Var(currentMarker));
  for (uint32_t i = 0; i < kMarkers; ++i) map.add(static_cast<uint8_t>(50 + i), Var(markers[i]));
}

bool ChannelAnalysisMarkerSetup::ChannelAnalysisMarkerData::readMembersDirect(ser::Source& source) {
  using D = ChannelAnalysisMarkerData;
  static constexpr auto kMembers = MarkerListMembers<D, &D::currentMarker, &D::markers>(10);
  return direct::Read(*this, kMembers, source);
}
bool ChannelAnalysisMarkerSetup::ChannelAnalysisMarkerData::writeMembersDirect(
    ser::Destination& destination) {
  using D = ChannelAnalysisMarkerData;
  static constexpr auto kMembers = MarkerListMembers<D, &D::currentMarker, &D::markers>(10);
  return direct::Write(*this, kMembers, destination);
}

// 17, 10 the view, 50 to 55 the markers (each an empty composite), the end byte.
bool ChannelAnalysisMarkerSetup::ChannelAnalysisMarkerData::isFixedForm(const unsigned char* at) {
  static_assert(ser::QuietReading<ChannelAnalysisMarkerData> &&
                ser::QuietReading<ChannelAnalysisMarker>);
  if (at[0] != ser::kCodeComposite || at[kFixedBytes - 1] != ser::kEndOfComposite) return false;
  for (size_t k = 0; k < 7; ++k) {
    // An empty composite is just its code and end byte, so with the id in front the entries start
    // at 1, 4, 7 and so on up to 19, and the list ends at 22.
    const unsigned char* entry = at + MarkerEntry(k, ChannelAnalysisMarker::kFixedBytes);
    if (entry[0] != MarkerId(k, 10) || !ChannelAnalysisMarker::isFixedForm(entry + 1)) return false;
  }
  return true;
}

// The enabled, type and position ids are 21 in a row. A firstEnabled of 800 gives 800 to 806, 807
// to 813 and 814 to 820.
ChannelAnalysisMarkerSetup::ChannelAnalysisMarkerSetup(
    SetupHost* host, TvStandardSetting& tvStandard, const Ids& ids,
    const Kdl::Common::DoubleStepper* fine, const Kdl::Common::DoubleStepper* coarse,
    Kdl::Common::UnsignedIntegerSetting& selectedTraceIndex,
    Kdl::Common::EnumSetting<Sys::Ta::Enum::ChannelAnalysisMode::ChannelAnalysisType::Type>&
        channelAnalysisType,
    ChannelAnalysis::TraceModeSetting& traceMode0, ChannelAnalysis::TraceModeSetting& traceMode1)
    : CommonMarkerSetup(
          host, tvStandard,
          {ids.selectedMarker, ids.numberOfActiveMarkers, InterfaceIdRun(ids.firstEnabled),
           InterfaceIdRun(ids.firstEnabled + 7), InterfaceIdRun(ids.firstEnabled + 14)},
          fine, coarse),
      caIds(ids),
      markerViewList("MarkerViewList", false, false, false),
      numberOfVisibleMarkers("NumberOfVisibleMarkers", false, false, 0, 0, 6),
      selectedTraceIndex(selectedTraceIndex),
      channelAnalysisType(channelAnalysisType),
      traceMode0(traceMode0),
      traceMode1(traceMode1) {
  if (host) {
    // If filing fails here, the finished base part is destroyed and removes its own interfaces,
    // but this class's destructor does not run. The visibility interfaces therefore have to be
    // removed in the handler.
    try {
      addVisibilityInterfaces();
    } catch (...) {
      removeVisibilityInterfaces();
      throw;
    }
  }
}

ChannelAnalysisMarkerSetup::~ChannelAnalysisMarkerSetup() {
  // The mediator goes first, while the settings it watches and writes still exist.
  mediator_.reset();
  removeVisibilityInterfaces();
}

// As in the common setup, an id is noted after its interface has been added, so that a failure
// half way removes just what went in.
void ChannelAnalysisMarkerSetup::addVisibilityInterfaces() {
  using namespace Kdl::Common;
  InterfaceContainer& container = host->interfaceContainer();
  addSettingInterface<BoolSettingInterface>(container, markerViewList, caIds.markerViewList);
  visibilityFiled_.push_back(caIds.markerViewList);
  addSettingInterface<UnsignedIntegerSettingInterface>(container, numberOfVisibleMarkers,
                                                       caIds.numberOfVisibleMarkers);
  visibilityFiled_.push_back(caIds.numberOfVisibleMarkers);
  for (uint32_t k = 0; k < 7; ++k) {
    OffOnSetting& visible =
        k == 0 ? visibility.currentMarker.getVisible() : visibility.markers[k - 1].getVisible();
    addSettingInterface<EnumSettingInterface<OffOnType>>(container, visible,
                                                         caIds.firstVisibleMarker + k);
    visibilityFiled_.push_back(caIds.firstVisibleMarker + k);
  }
}

// Only what this setup filed leaves the container.
void ChannelAnalysisMarkerSetup::removeVisibilityInterfaces() {
  if (!host) return;
  for (auto it = visibilityFiled_.rbegin(); it != visibilityFiled_.rend(); ++it)
    host->interfaceContainer().removeSubInterface(3, *it);
  visibilityFiled_.clear();
}

// Extends the common 23 settings by nine: the view list, the visible count and seven visibility
// flags.
void ChannelAnalysisMarkerSetup::makeTransactional() {
  CommonMarkerSetup::makeTransactional();
  std::vector<Kdl::Common::Setting*> settings = {&markerViewList, &numberOfVisibleMarkers,
                                                 &visibility.currentMarker.getVisible()};
  for (auto& marker : visibility.markers) settings.push_back(&marker.getVisible());
  for (Kdl::Common::Setting* setting : settings)
    setting->rangeChecked = setting->transactional = true;
}

void ChannelAnalysisMarkerSetup::createMediator(Kdl::Common::LinearDoubleStepper& fine,
                                                Kdl::Common::LinearDoubleStepper& coarse) {
  mediator_ = std::make_unique<Mediator>(*this, fine, coarse);
}

namespace {

// The channel-analysis trace the markers read, held under the measurement's read lock: the
// selected trace of result 1 while that trace's "Trace Mode" is view (item 0), else of result 0.
class ChannelAnalysisReader {
 public:
  ChannelAnalysisReader(Sys::Ta::Dvb::MeasurementDOB* measurement,
                        const ChannelAnalysisMarkerSetup& setup) {
    if (!measurement) return;
    lock_.emplace(*measurement);
    lock_->lock();
    // An index other than 1 counts as trace 0, so the lookups that follow get 0 or 1.
    trace_ = setup.getSelectedTraceIndex().getValue() == 1 ? 1 : 0;
    const bool view = setup.getTraceMode(trace_).getItem() == 0;
    part = &measurement->ChannelAnalysisData(view ? 1 : 0);
  }
  bool valid() const { return part && part->getValid(); }
  const float* trace() const { return part->DisplayTrace1(trace_); }
  // The conversions' values: the bins in use and their orientation. The result names no span,
  // centre or offset, so a frequency counts as 0 (the middle point).
  uint32_t bins() const { return part ? part->getValueCount() : 0; }
  // Falls back to 1, the value the MER(k) mediator also uses when it has no result.
  int32_t orientation() const { return part ? int32_t(part->getChannelValue19()) : 1; }

  const Sys::Ta::Dvb::ChannelAnalysisData* part = nullptr;

 private:
  uint32_t trace_ = 0;
  std::optional<Sys::DOB::ScopedReadLock> lock_;
};

// The highest point of 1 .. 629.
uint32_t HighestInner(const float* trace) {
  return Kdl::SA::FindTraceMinMax(trace, kTracePoints - 1).maximum.index;
}

}  // namespace

bool ChannelAnalysisMarkerSetup::getPositionAfterMarker(uint32_t previous, uint32_t marker,
                                                        double& position) const {
  return getNextPeakPosition(getMarker(previous).getPosition().getValue(), marker, position);
}

// The first marker goes to the highest point; further ones descend to the next lower maxima, the
// reverse of the MER(k) display.
bool ChannelAnalysisMarkerSetup::getFirstPosition(uint32_t, double& position) const {
  const ChannelAnalysisReader reader(measurement, *this);
  if (!reader.valid()) return false;
  position = HighestInner(reader.trace());
  return true;
}

bool ChannelAnalysisMarkerSetup::getNextPeakPosition(double start, uint32_t,
                                                     double& position) const {
  const ChannelAnalysisReader reader(measurement, *this);
  // The same guards as in the MER(k) search: without them a stray position could become an index
  // outside the trace.
  if (!reader.valid() || std::isnan(start)) return false;
  const int32_t k = Kdl::SA::RoundToInt(start);
  if (k < 0 || k > int32_t(kLastPoint)) return false;
  const float* trace = reader.trace();
  position = Kdl::SA::FindNextLowerMaximum631(trace[k], trace).index;
  return true;
}

bool ChannelAnalysisMarkerSetup::getDefaultPosition(uint32_t, double& position) const {
  position = 315.5;
  return true;
}

bool ChannelAnalysisMarkerSetup::getMinimumPosition(uint32_t, double& position) const {
  const ChannelAnalysisReader reader(measurement, *this);
  if (!reader.valid()) return false;
  position = LowestInner(reader.trace());
  return true;
}

bool ChannelAnalysisMarkerSetup::getPeakPositions(const std::set<uint32_t>& markers, uint32_t,
                                                  std::array<double, kMarkers>& positions) const {
  // The set is sorted, so its last element is the largest marker number. Testing that one is
  // enough to keep positions[marker] inside the array below.
  if (markers.empty() || *markers.rbegin() >= kMarkers) return false;
  const ChannelAnalysisReader reader(measurement, *this);
  if (!reader.valid()) return false;
  const float* trace = reader.trace();
  uint32_t point = HighestInner(trace);
  bool first = true;
  for (uint32_t marker : markers) {
    // Each marker after the first takes the next lower maximum, and results are stored under the
    // marker's own number. For markers 1 and 4, the highest peak goes to positions[1] and the next
    // lower one to positions[4].
    if (!first) point = Kdl::SA::FindNextLowerMaximum631(trace[point], trace).index;
    first = false;
    positions[marker] = point;
  }
  return true;
}

ChannelAnalysisMarkerSetup::Mediator::Mediator(ChannelAnalysisMarkerSetup& setup,
                                               Kdl::Common::LinearDoubleStepper& fine,
                                               Kdl::Common::LinearDoubleStepper& coarse)
    : PointTraceMarkerMediator(setup, "ChannelAnalysisMarkerMediator", fine, coarse), ca(setup) {
  // Visibility depends on the trace modes, which the common mediator does not watch.
  watch(setup.traceMode0);
  watch(setup.traceMode1);
}

void ChannelAnalysisMarkerSetup::Mediator::mediate(const Kdl::Common::SettingList& changed,
                                                   int mode) {
  // The common mediation comes first because it may switch markers on or off, and visibility is
  // derived from those flags.
  CommonMarkerSetup::Mediator::mediate(changed, mode);
  // Both traces blank: no marker is visible. Every marker's visibility is assigned (a recorded
  // change, also when it stays).
  const bool hidden = ca.traceMode0.getItem() == 3 && ca.traceMode1.getItem() == 3;
  uint32_t visible = 0;
  for (uint32_t i = 0; i < kMarkers; ++i) {
    // A marker shows if it is enabled and at least one trace is not blank. With markers 0, 1 and 4
    // enabled and just one trace blank, three are visible; with both blank, none.
    const bool on = ca.getMarker(i).getEnabled().getItem() == 1 && !hidden;
    ca.getVisibleMarker(i).assign(on ? 1 : 0);
    visible += on ? 1 : 0;
  }
  if (ca.numberOfVisibleMarkers.getValue() != visible) ca.numberOfVisibleMarkers.set(visible);
  mediateViewAndSteps();
}

std::optional<PointTraceMarkerMediator::Points> ChannelAnalysisMarkerSetup::Mediator::points()
    const {
  if (!ca.measurement) return std::nullopt;
  const ChannelAnalysisReader reader(ca.measurement, ca);
  // With a measurement attached the reader's pointer is set, so the steps are refreshed even if
  // the result is not valid at the moment.
  return Points{reader.part != nullptr, reader.bins(), reader.orientation()};
}

void ChannelAnalysisMarkerSetup::registerMembers(Sys::Serialization::MemberMap& map) {
  CommonMarkerSetup::registerMembers(map);
  // Id 50 does not clash with the marker ids 50 to 55, since those belong to the inner composite
  // of a marker list.
  map.add(50, Var(visibility));
  map.add(51, Var(markerViewList));
}

namespace {

// The common members on part 0 (the setup as a CommonMarkerSetup), then the visibility and the
// view list on part 1.
template <class S, auto Visibility, auto ViewList>
std::array<ser::DirectMember, 5> ChannelAnalysisMarkerMembers(
    const std::array<ser::DirectMember, 3>& common) {
  std::array<ser::DirectMember, 5> members{common[0], common[1], common[2],
                                           direct::Field<S, Visibility>(50),
                                           direct::Field<S, ViewList>(51)};
  // The part number selects the address a member's offset counts from. These two are fields of the
  // derived class, so they need its address and not that of the common part.
  members[3].part = members[4].part = 1;
  return members;
}

}  // namespace

bool ChannelAnalysisMarkerSetup::readMembersDirect(ser::Source& source) {
  using S = ChannelAnalysisMarkerSetup;
  static const auto kMembers =
      ChannelAnalysisMarkerMembers<S, &S::visibility, &S::markerViewList>(directMembers());
  // The order must match the part numbers: the common setup first, then the derived object. The
  // cast gives the address of the base part, which may differ from this.
  void* const parts[] = {static_cast<CommonMarkerSetup*>(this), this};
  ser::ReadDirectComposite(source, kMembers, parts);
  return true;
}
// 17, the common entries, 50 the visibility, 51 the view list, the end byte.
bool ChannelAnalysisMarkerSetup::readTaggedFixed(ser::Source& source) {
  using Visibility = ChannelAnalysisMarkerData;
  static_assert(ser::QuietReading<ChannelAnalysisMarkerSetup>);
  // The offsets build on one another, each naming an id byte, and the last 1 in kBytes is the
  // composite's end byte. A new entry has to be added to this chain, to the test and to the take
  // step.
  constexpr size_t kVisibilityAt = 1 + kCommonFixedBytes;
  constexpr size_t kViewListAt = kVisibilityAt + 1 + Visibility::kFixedBytes;
  constexpr size_t kBytes = kViewListAt + 1 + BoolSetting::kFixedBytes + 1;
  if (typeid(*this) != typeid(ChannelAnalysisMarkerSetup)) return false;
  return ser::fixed::TakeForm(
      source, kBytes, 4,
      [](const unsigned char* at) {
        return at[0] == ser::kCodeComposite && isCommonFixedForm(at + 1) &&
               at[kVisibilityAt] == 50 && Visibility::isFixedForm(at + kVisibilityAt + 1) &&
               at[kViewListAt] == 51 && BoolSetting::isFixedForm(at + kViewListAt + 1) &&
               at[kBytes - 1] == ser::kEndOfComposite;
      },
      [&](const unsigned char* at) {
        // The visibility entry is tested but not taken, because its markers are empty composites
        // and carry no values.
        takeCommonFixedForm(at + 1);
        markerViewList.takeFixedForm(at + kViewListAt + 1);
      });
}

bool ChannelAnalysisMarkerSetup::writeMembersDirect(ser::Destination& destination) {
  using S = ChannelAnalysisMarkerSetup;
  static const auto kMembers =
      ChannelAnalysisMarkerMembers<S, &S::visibility, &S::markerViewList>(directMembers());
  // The same parts, in the same order, as for reading; otherwise a written setup could not be read
  // back.
  void* const parts[] = {static_cast<CommonMarkerSetup*>(this), this};
  ser::WriteDirectComposite(destination, kMembers, parts);
  return true;
}

}  // namespace Kdl::Ta::Dvb
