/*
 * Builds a tree of TV settings from a catalogue of numbered rows, together with the numbered
 * steppers and rounders those settings work with. Steppers and rounders come first, then the rows
 * in build order, since some rows take initial values or limits from earlier ones. With a host,
 * the finished settings become transactional, mediators are created and interfaces are filed;
 * teardown undoes the host parts first, then the steppers, the rounders and the rows. The same
 * rows are saved and loaded by file id, either through a member map or through prebuilt direct
 * lists that follow the same selection.
 */
#include "setups/tv/Setup.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

#include "Serialization/DirectMembers.h"
#include "Serialization/Members.h"
#include "Settings/Settings.h"
#include "ipc/Interface.h"
#include "setups/ChannelStepper.h"
#include "setups/tv/ChannelAnalysisSetup.h"
#include "setups/tv/MarkerSetups.h"
#include "setups/tv/TvMediators.h"
#include "setups/tv/TvSteppers.h"
#include "tables/TableSettings.h"
#include "values/EnumSetting.h"
#include "values/Enumerations.h"

namespace Kdl::Ta::Dvb {

namespace {

using Kdl::Common::LinearDoubleStepper;
using Kdl::Common::LinearUnsignedIntegerStepper;
using Kdl::Common::LinkedLinearDoubleStepper;

// The stored item of an enumerated row's setting.
uint32_t ItemOf(const Setup& setup, Setup::Row row) {
  // The row must already be built, which is why callers in buildRow depend on the build order.
  return setup.get<Kdl::Common::EnumSettingBase>(row).getItem();
}

}  // namespace

// ---- Setup

Setup::Setup(SetupHost* host) : host_(host) {
  // A constructor that throws gets no destructor call, so whatever was built so far has to be
  // destroyed here before the exception goes on.
  try {
    build();
  } catch (...) {
    destroyObjects();
    throw;
  }
  // Without a host the setup ends here: the settings stay non-transactional, and no mediators or
  // interfaces exist.
  if (!host_) return;
  makeTransactional();
  try {
    buildMediators();
    addInterfaces();
  } catch (...) {
    // Host parts go first here too, because they refer to the objects destroyed next.
    releaseHostParts();
    destroyObjects();
    throw;
  }
}

// Both stepper arrays share one numbering from 1 to 28: a number belongs either to a double
// stepper or to an unsigned one. Numbers 12, 13, 14 and 17 are missing here because they need a
// setting of their own and are made in wireAfter.
void Setup::build() {
  // The steppers in their building order, then the rounders.
  auto linearDouble = [&](uint16_t n, double step) {
    doubleSteppers_[n] = storage_.make<LinearDoubleStepper>(step);
  };
  auto linearUnsigned = [&](uint16_t n, uint32_t step) {
    unsignedSteppers_[n] = storage_.make<LinearUnsignedIntegerStepper>(step);
  };
  linearDouble(1, 100000);
  linearDouble(2, 1000000);
  linearDouble(3, 0.1);
  linearDouble(4, 1);
  linearDouble(5, 10);
  linearUnsigned(7, 1);
  linearUnsigned(8, 10);
  linearUnsigned(9, 100);
  linearDouble(6, 5);
  doubleSteppers_[10] = storage_.make<Kdl::Common::LogDecadeFractionDoubleStepper>(90);
  doubleSteppers_[11] = storage_.make<Kdl::Common::LogDecadeFractionDoubleStepper>(9);
  doubleSteppers_[18] = storage_.make<Kdl::Common::LogSemi125DoubleStepper>();
  // Wraps stepper 10, which must therefore already exist; number 16 depends on 11 in the same way.
  doubleSteppers_[15] =
      storage_.make<Kdl::Common::ZeroZoneDoubleStepper>(doubleSteppers_[10], 1.0, 1.0, true, true);
  doubleSteppers_[16] =
      storage_.make<Kdl::Common::ZeroZoneDoubleStepper>(doubleSteppers_[11], 1.0, 1.0, true, true);
  linearDouble(19, 1);
  linearDouble(20, 1);
  // host_ may be null here. The measurement is supplied later by attachMeasurement, which relies
  // on number 21 having exactly this type.
  unsignedSteppers_[21] = storage_.make<PLPIdStepper>(0, host_);
  linearDouble(24, 1);
  linearDouble(25, 1);
  linearDouble(26, 1);
  linearDouble(27, 1);
  doubleSteppers_[28] =
      storage_.make<FixedRangeDoubleStepper>(std::array<double, 6>{10, 20, 45, 90, 180, 360});
  linearUnsigned(23, 10);
  linearUnsigned(22, 1);

  rounders_[1] = storage_.make<Kdl::Common::IntegerDoubleRounder>();
  rounders_[2] = storage_.make<Kdl::Common::SingleRangeDoubleRounder>(5.0);
  rounders_[3] = storage_.make<Kdl::Common::SingleRangeDoubleRounder>(uint64_t{10});
  rounders_[4] = storage_.make<Kdl::Common::SingleRangeDoubleRounder>(uint64_t{1000000000});
  rounders_[5] = storage_.make<Kdl::Common::SingleRangeDoubleRounder>(1000.0);
  rounders_[6] = storage_.make<Kdl::Common::SingleRangeDoubleRounder>(1000.0);
  rounders_[7] = storage_.make<Kdl::Common::SingleRangeDoubleRounder>(1000.0);

  // Each row is wired before the next is built. The order must put a row after those it reads:
  // TvStandard before RequestedTvStandard, ChannelBandwidth before Rf.
  for (uint16_t row : BuildOrder()) {
    buildRow(row);
    wireAfter(row);
  }
}

void Setup::addInterfaces() {
  Kdl::Common::InterfaceContainer& container = host_->interfaceContainer();
  for (const CatalogueRow& r : Catalogue()) {
    // A negative index marks a row without an interface.
    if (r.interfaceIndex < 0) continue;
    const auto index = static_cast<uint32_t>(r.interfaceIndex);
    r.addInterface(container, *objects_.at(r.row), index);
    // Recorded only after addInterface returns, so if it throws, the cleanup does not try to
    // remove that index.
    interfaceIndexes_.push_back(index);
  }
}

// Only what this setup filed leaves the container: an index it found taken stays as it was.
void Setup::releaseHostParts() {
  if (host_) {
    for (auto it = interfaceIndexes_.rbegin(); it != interfaceIndexes_.rend(); ++it)
      host_->interfaceContainer().removeSubInterface(3, *it);
  }
  // Clearing the list makes a second call remove nothing. The mediators are then popped from the
  // back, so the last in the list goes first.
  interfaceIndexes_.clear();
  while (!mediators_.empty()) mediators_.pop_back();
  // Marker setups hold their own mediators, so these are dropped while the setup objects still
  // exist. This also runs for a setup without a host, where createMediator was never called, and
  // skips rows without an object.
  if (objects_[static_cast<uint16_t>(Row::EchoPatternMarkers)])
    get<EchoPatternMarkerSetup>(Row::EchoPatternMarkers).destroyMediator();
  if (objects_[static_cast<uint16_t>(Row::MERkMarkers)])
    get<MERkMarkerSetup>(Row::MERkMarkers).destroyMediator();
  for (Row row : {Row::ChannelAnalysisMarkers0, Row::ChannelAnalysisMarkers1})
    if (objects_[static_cast<uint16_t>(row)])
      get<ChannelAnalysisMarkerSetup>(row).destroyMediator();
}

Setup::~Setup() {
  // The interfaces observe the settings and the mediators watch them: both go first.
  releaseHostParts();
  destroyObjects();
}

// The steppers refer to settings and the settings to steppers: the steppers go first.
void Setup::destroyObjects() noexcept {
  // The objects were made in storage_, so only the destructor is run and no delete is used.
  // Setting the pointer to null lets a repeated or partial cleanup skip the entry.
  auto destroy = [](auto*& object) {
    if (!object) return;
    using T = std::remove_reference_t<decltype(*object)>;
    object->~T();  // virtual: the whole object
    object = nullptr;
  };
  for (auto& s : unsignedSteppers_) destroy(s);
  for (auto& s : doubleSteppers_) destroy(s);
  for (auto& r : rounders_) destroy(r);
  // Rows are numbered from 1, so the loop runs from kRows down to 1 and leaves index 0 alone.
  for (size_t row = kRows; row > 0; --row) destroy(objects_[row]);
}

void Setup::buildRow(uint16_t row) {
  // A copy, so that the adjustments below leave the shared catalogue as it is. The catalogue is
  // indexed from 0 and rows from 1: row 1 is entry 0.
  CatalogueRow r = Catalogue().at(row - 1u);
  // The initial values that follow from other rows and from the rounders.
  switch (static_cast<Row>(row)) {
    case Row::RequestedTvStandard:
      r.initial = ItemOf(*this, Row::TvStandard);
      break;
    case Row::SelectableTvStandard: {
      const uint32_t standard = ItemOf(*this, Row::TvStandard);
      // Standard 2 gives item 1, standard 3 gives item 2, and any other standard falls back to
      // item 0.
      r.initial = standard == 2 ? 1 : standard == 3 ? 2 : 0;
      break;
    }
    case Row::OccupiedBandwidth:
      r.initial = rounder(r.rounder)->round(r.initial);
      break;
    case Row::ChannelBandwidth:
      // The minimum is rounded up and the maximum down, so rounding never widens the catalogue's
      // range.
      r.minimum = rounder(r.rounder)->roundUp(r.minimum);
      r.maximum = rounder(r.rounder)->roundDown(r.maximum);
      break;
    case Row::Rf:
    case Row::RfWithoutOffset:
      // The middle is taken before the minimum is raised. With a range of 0 to 1000 and a
      // bandwidth of 8, the initial value is 500 and the minimum becomes 4; in the other order the
      // initial value would be 502. The maximum is not changed.
      r.initial = (r.minimum + r.maximum) / 2;
      r.minimum += get<Kdl::Common::DoubleSetting>(Row::ChannelBandwidth).getValue() / 2;
      break;
    default:
      break;
  }
  objects_.at(row) = r.make(r, *this, storage_);
}

// The steppers that need a setting of their own, and the scales and steppers of the
// channel-analysis traces.
void Setup::wireAfter(uint16_t row) {
  switch (static_cast<Row>(row)) {
    case Row::RfStepSize:
      // Given the address of the setting itself, so the stepper must not outlive the object in
      // this row.
      doubleSteppers_[12] = storage_.make<LinkedLinearDoubleStepper>(
          &get<Kdl::Common::DoubleSetting>(Row::RfStepSize), 1.0, 0, 0);
      break;
    case Row::ChannelTable:
      unsignedSteppers_[17] = storage_.make<Kdl::SA::ChannelStepper>(
          get<Kdl::SA::ChannelTableSetting>(Row::ChannelTable));
      break;
    case Row::EchoPatternSpanInSeconds: {
      // The steppers link to EchoPatternSpan although they are made after
      // EchoPatternSpanInSeconds, so both rows must be built by then.
      const auto* span = &get<Kdl::Common::DoubleSetting>(Row::EchoPatternSpan);
      doubleSteppers_[13] = storage_.make<LinkedLinearDoubleStepper>(span, 0.1, 0, 0);
      doubleSteppers_[14] =
          storage_.make<LinkedLinearDoubleStepper>(span, 0.001584786053882726, 0, 0);
      break;
    }
    case Row::ChannelAnalysis0:
    case Row::ChannelAnalysis1:
      wireChannelAnalysis(row);
      break;
    default:
      break;
  }
}

// The two analyses differ in trace 1: the first has a scale in degrees, the second one in seconds.
// Steppers 18, 22, 23 and 28 are ready because build makes them before any row.
void Setup::wireChannelAnalysis(uint16_t row) {
  const bool first = static_cast<Row>(row) == Row::ChannelAnalysis0;
  auto& analysis = get<ChannelAnalysis::CommonChannelAnalysisSetup>(static_cast<Row>(row));
  analysis.setTraceScale(0, Sys::Unit::dB, 10, 100, 50);
  if (first)
    analysis.setTraceScale(1, Sys::Unit::Degree, 10, 360, 180);
  else
    analysis.setTraceScale(1, Sys::Unit::Second, 5e-8, 0.0001, 5e-6);
  for (uint32_t t = 0; t < ChannelAnalysis::TraceData::kTraces; ++t) {
    ChannelAnalysis::Trace& trace = analysis.getTrace(t);
    // Only the degree trace gets the fixed list of stepper 28, whose first and last values, 10 and
    // 360, also appear in its scale. The other traces use stepper 18.
    const Kdl::Common::DoubleStepper* range =
        first && t == 1 ? doubleStepper(28) : doubleStepper(18);
    trace.getRange().stepper = range;
    trace.getRange().alternateStepper = range;
    // Sweep counts step by 1 normally and by 10 with the alternate stepper.
    trace.getSweepCount().stepper = unsignedStepper(22);
    trace.getSweepCount().alternateStepper = unsignedStepper(23);
  }
}

// With a host every change is range-checked at commit and joins the transaction, which is what
// lets the mediators see it. Switched on once everything is built and wired, so that nothing of
// the construction waits in the transaction manager for the next transaction.
void Setup::makeTransactional() {
  for (uint16_t row = 1; row <= kRows; ++row) {
    // Rows whose object is not a Setting yield null and are skipped; the marker and analysis
    // setups are switched separately below.
    if (auto* setting = dynamic_cast<Kdl::Common::Setting*>(objects_[row]))
      setting->rangeChecked = setting->transactional = true;
  }
  get<EchoPatternMarkerSetup>(Row::EchoPatternMarkers).makeTransactional();
  get<MERkMarkerSetup>(Row::MERkMarkers).makeTransactional();
  get<ChannelAnalysisMarkerSetup>(Row::ChannelAnalysisMarkers0).makeTransactional();
  get<ChannelAnalysisMarkerSetup>(Row::ChannelAnalysisMarkers1).makeTransactional();
  get<ChannelAnalysis::CommonChannelAnalysisSetup>(Row::ChannelAnalysis0).makeTransactional();
  get<ChannelAnalysis::CommonChannelAnalysisSetup>(Row::ChannelAnalysis1).makeTransactional();
}

void Setup::buildMediators() {
  // These static casts are unchecked: they hold because build makes rounder 4 a
  // SingleRangeDoubleRounder and steppers 19, 20 and 24 to 27 LinearDoubleSteppers. Changing a
  // type there means changing it here.
  auto& echoRounder = static_cast<Kdl::Common::SingleRangeDoubleRounder&>(*rounders_[4]);
  get<EchoPatternMarkerSetup>(Row::EchoPatternMarkers).createMediator(echoRounder);
  get<MERkMarkerSetup>(Row::MERkMarkers)
      .createMediator(static_cast<LinearDoubleStepper&>(*doubleSteppers_[19]),
                      static_cast<LinearDoubleStepper&>(*doubleSteppers_[20]));
  get<ChannelAnalysisMarkerSetup>(Row::ChannelAnalysisMarkers0)
      .createMediator(static_cast<LinearDoubleStepper&>(*doubleSteppers_[24]),
                      static_cast<LinearDoubleStepper&>(*doubleSteppers_[25]));
  get<ChannelAnalysisMarkerSetup>(Row::ChannelAnalysisMarkers1)
      .createMediator(static_cast<LinearDoubleStepper&>(*doubleSteppers_[26]),
                      static_cast<LinearDoubleStepper&>(*doubleSteppers_[27]));
  // Uses the same rounder 4 as the echo pattern markers.
  mediators_ = BuildTvMediators(*this, *host_, echoRounder);
}

// Passes one pointer to the four marker setups and the stepper, so that they all work on the same
// measurement. A new measurement has to go through here to reach all five.
void Setup::attachMeasurement(Sys::Ta::Dvb::MeasurementDOB* measurement) {
  get<EchoPatternMarkerSetup>(Row::EchoPatternMarkers).measurement = measurement;
  get<MERkMarkerSetup>(Row::MERkMarkers).measurement = measurement;
  get<ChannelAnalysisMarkerSetup>(Row::ChannelAnalysisMarkers0).measurement = measurement;
  get<ChannelAnalysisMarkerSetup>(Row::ChannelAnalysisMarkers1).measurement = measurement;
  static_cast<PLPIdStepper*>(unsignedSteppers_[21])->measurement = measurement;
}

namespace {

// The rows with a file id, by ascending id.
const std::vector<const CatalogueRow*>& StoredRows() {
  // Built on first use and then shared by all setups. It holds pointers into the catalogue, so the
  // catalogue entries must stay in place.
  static const std::vector<const CatalogueRow*> stored = [] {
    std::vector<const CatalogueRow*> rows;
    for (const CatalogueRow& r : Setup::Catalogue())
      if (r.fileId >= 0) rows.push_back(&r);
    std::sort(rows.begin(), rows.end(),
              [](const CatalogueRow* a, const CatalogueRow* b) { return a->fileId < b->fileId; });
    return rows;
  }();
  return stored;
}

// Ids 5 and 6 are not stored with stream parameter 5.
bool StoredWith(const CatalogueRow& r, int32_t param) {
  // With parameter 5, id 5 is left out and id 7 is kept; with any other parameter both are stored.
  return !(param == 5 && (r.fileId == 5 || r.fileId == 6));
}

}  // namespace

// Must pick the same rows as DirectRows, which is why both go through StoredRows and StoredWith.
void Setup::registerMembers(Sys::Serialization::MemberMap& map) {
  for (const CatalogueRow* r : StoredRows()) {
    if (!StoredWith(*r, map.param)) continue;
    // Through the owning pointer: a missing object is a PointerError, never a null access.
    map.add(static_cast<uint8_t>(r->fileId), Sys::Serialization::Var(objects_[r->row]));
  }
}

// An existing object is first read in place, which keeps the address that steppers such as number
// 12 were given. If there is no object or that read declines, the general path takes the pointer
// by reference and can set it.
void Setup::readRow(void* setup, uint32_t row, Sys::Serialization::Source& source) {
  Serializeable*& object = static_cast<Setup*>(setup)->objects_[row];
  if (object && object->readTaggedFixed(source)) return;
  Sys::Serialization::Codec<Serializeable*>::readTagged(source, object);
}

void Setup::writeRow(void* setup, uint32_t row, Sys::Serialization::Destination& destination) {
  Sys::Serialization::Codec<Serializeable*>::writeTagged(destination,
                                                         static_cast<Setup*>(setup)->objects_[row]);
}

namespace {

// The member lists of registerMembers, built once: [0] for stream parameter 5, [1] otherwise.
using DirectList = std::vector<Sys::Serialization::DirectMember>;
const DirectList& DirectRows(int32_t param, Sys::Serialization::DirectMember::Read read,
                             Sys::Serialization::DirectMember::Write write) {
  // The lists keep the read and write functions of the very first call and ignore those passed
  // later. This works because both callers pass readRow and writeRow.
  static const std::array<DirectList, 2> lists = [&] {
    std::array<DirectList, 2> l;
    for (int i = 0; i < 2; ++i)
      for (const CatalogueRow* r : StoredRows())
        if (StoredWith(*r, i == 0 ? 5 : 0))
          l[i].push_back({static_cast<uint8_t>(r->fileId), 0, r->row, read, write});
    return l;
  }();
  // The 0 used to build the second list stands for every parameter other than 5, since StoredWith
  // tests for nothing else.
  return lists[param == 5 ? 0 : 1];
}

}  // namespace

bool Setup::readMembersDirect(Sys::Serialization::Source& source) {
  // readRow and writeRow cast this pointer back from void* to Setup*, so it must be stored as a
  // Setup*.
  void* const parts[] = {this};
  Sys::Serialization::ReadDirectComposite(source, DirectRows(source.param, &readRow, &writeRow),
                                          parts);
  return true;
}

bool Setup::writeMembersDirect(Sys::Serialization::Destination& destination) {
  void* const parts[] = {this};
  Sys::Serialization::WriteDirectComposite(
      destination, DirectRows(destination.param, &readRow, &writeRow), parts);
  return true;
}

// Rows without a name are passed over and the first match decides. The result is null both for an
// unknown name and for a row whose object is not a Setting, such as a marker setup.
Kdl::Common::Setting* Setup::find(std::string_view name) const {
  for (const CatalogueRow& r : Catalogue())
    if (r.name && name == r.name) return dynamic_cast<Kdl::Common::Setting*>(objects_[r.row]);
  return nullptr;
}

}  // namespace Kdl::Ta::Dvb
