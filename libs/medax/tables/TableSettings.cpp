/*
 * Wraps channel tables, transducers, cable models and standards as settings, so that a change to
 * one is reported through submitChange. Loading, clearing and enabling test the lock first, then
 * alter the content and submit last. Reading a setup takes another path: the members are filled
 * through registerMembers or readMembersDirect, without a lock test here, and afterUnserialize
 * submits once at the end. Transducers and standards are held by pointer, and their constructors
 * refuse a null one, so the other methods use the pointer untested.
 */
#include "tables/TableSettings.h"

#include <stdexcept>
#include <utility>

#include "Serialization/DirectFields.h"
#include "Serialization/Members.h"

namespace Kdl::SA {

namespace ser = Sys::Serialization;

// ---- ChannelTableSetting ----------------------------------------------------------------------

ChannelTableSetting::ChannelTableSetting(const char* name, bool checkOnCommit, bool transactional)
    : Setting(name, checkOnCommit, transactional) {}

std::string ChannelTableSetting::getChannelName(int32_t channel) const {
  return channelTable.getBandNameOfChannel(channel);
}

std::string ChannelTableSetting::getChannelNameAt(double frequency) const {
  return channelTable.getBandNameOfFrequency(frequency);
}

double ChannelTableSetting::getChannelFrequency(int32_t channel) const {
  return channelTable.getFrequencyOfChannel(channel);
}

int32_t ChannelTableSetting::getChannelAt(double frequency) const {
  return channelTable.getChannelOfFrequency(frequency);
}

bool ChannelTableSetting::hasTable() const {
  return channelTable.getNumberOfBands() > 0 && !channelTable.getName().empty();
}

void ChannelTableSetting::saveFile(const std::filesystem::path& file) const {
  // Writing runs the table's check and nothing that changes it.
  const_cast<ChannelTable&>(channelTable).saveFile(file);
}

void ChannelTableSetting::loadFile(const std::filesystem::path& file) {
  // A locked setting ignores the load silently; the caller sees neither an error nor a change.
  if (readOnly) return;
  // A failed load throws here, before the submit, so no change is reported for a table that stayed
  // as it was.
  channelTable.loadFile(file);
  // Null, because the table has already been replaced: unlike setEnabledUnchecked, this hands over
  // no assignment.
  submitChange(nullptr);
}

void ChannelTableSetting::registerMembers(ser::MemberMap& map) {
  map.add(0, ser::Var(channelTable));
}

bool ChannelTableSetting::readMembersDirect(ser::Source& source) {
  using C = ChannelTableSetting;
  // The ids must agree with registerMembers, or the same data would reach different members
  // depending on the way it is read.
  static constexpr ser::DirectMember kMembers[] = {
      ser::DirectFields::Field<C, &C::channelTable>(0)};
  return ser::DirectFields::Read(*this, kMembers, source);
}

void ChannelTableSetting::afterUnserialize() {
  submitChange(nullptr);
}

// ---- TransducerSetting ------------------------------------------------------------------------

TransducerSetting::TransducerSetting(const char* name, bool checkOnCommit, bool transactional,
                                     std::unique_ptr<Sys::SA::Transducer> owned)
    : Setting(name, checkOnCommit, transactional), transducer(std::move(owned)) {
  // Tests the member, not `owned`, which the move has already left null.
  if (!transducer) throw std::invalid_argument("A transducer setting needs a transducer");
}

void TransducerSetting::setEnabled(bool value) {
  if (readOnly) return;
  setEnabledUnchecked(value);
}

// Has no lock test, so it changes the flag of a read-only setting too; setEnabled is the entry
// that respects the lock.
void TransducerSetting::setEnabledUnchecked(bool value) {
  // Recorded, so that a transaction that rolls back takes the flag back too.
  submitChange(std::make_unique<Kdl::Common::Assignment<bool>>(&enabled, value));
}

bool TransducerSetting::isUsable() const {
  // Both must hold: a transducer that passes its check but has no name is not usable. The enabled
  // flag plays no part.
  return transducer->isValid() && !transducer->getName().empty();
}

void TransducerSetting::saveFile(const std::filesystem::path& file) const {
  transducer->saveFile(file);
}

void TransducerSetting::loadFile(const std::filesystem::path& file) {
  if (readOnly) return;
  // Only the transducer is replaced; `enabled` keeps its value over a load, while clear turns it
  // off.
  transducer->loadFile(file);
  submitChange(nullptr);
}

void TransducerSetting::clear() {
  if (readOnly) return;
  enabled = false;
  transducer->clear();
  // Submitted after both steps, so whoever reacts finds the flag off and the transducer cleared
  // together.
  submitChange(nullptr);
}

void TransducerSetting::registerMembers(ser::MemberMap& map) {
  map.add(0, ser::Var(transducer));
  map.add(1, ser::Var(enabled));
}

bool TransducerSetting::readMembersDirect(ser::Source& source) {
  using C = TransducerSetting;
  // The same ids as in registerMembers: 0 for the transducer, 1 for the flag.
  static constexpr ser::DirectMember kMembers[] = {ser::DirectFields::Field<C, &C::transducer>(0),
                                                   ser::DirectFields::Field<C, &C::enabled>(1)};
  return ser::DirectFields::Read(*this, kMembers, source);
}

void TransducerSetting::afterUnserialize() {
  submitChange(nullptr);
}

// ---- CableModelSetting ------------------------------------------------------------------------

CableModelSetting::CableModelSetting(bool checkOnCommit, bool transactional)
    : Setting("CableModel", checkOnCommit, transactional) {}

std::string CableModelSetting::getCableModelName() const {
  return used ? cableModel.getName() : std::string("<none>");
}

void CableModelSetting::markUsed() {
  // Set before the submit, so that an isValid call made during it already judges the model by its
  // own check.
  used = true;
  submitChange(nullptr);
}

bool CableModelSetting::isValid() const {
  // An unused model must be empty: with three points and `used` false the setting is invalid, and
  // after markUsed the model's own check decides.
  return used ? cableModel.isValid() : cableModel.getNumberOfPoints() == 0;
}

void CableModelSetting::registerMembers(ser::MemberMap& map) {
  map.add(0, ser::Var(cableModel));
  map.add(1, ser::Var(used));
}

void CableModelSetting::afterUnserialize() {
  submitChange(nullptr);
}

// ---- Standard settings ------------------------------------------------------------------------

StandardSetting::StandardSetting(const char* name, bool checkOnCommit, bool transactional,
                                 std::unique_ptr<Standard> owned)
    : Setting(name, checkOnCommit, transactional), standard(std::move(owned)) {
  // As with the transducer, the parameter is null after the move, so the member is tested.
  if (!standard) throw std::invalid_argument("A standard setting needs a standard");
}

void StandardSetting::registerMembers(ser::MemberMap& map) {
  // The pointer is to the base class; which members lie behind id 0 follows from the kind's own
  // registerOwn.
  map.add(0, ser::Var(standard));
}

void StandardSetting::afterUnserialize() {
  submitChange(nullptr);
}

CHPStandardSetting::CHPStandardSetting(bool checkOnCommit, bool transactional)
    : CHPStandardSetting(std::make_unique<CHPStandard>(), "CHPStandardSetting", checkOnCommit,
                         transactional) {}

// Takes a ready standard, so that a derived setting can put a derived standard in its place; the
// public constructor passes a plain CHPStandard.
CHPStandardSetting::CHPStandardSetting(std::unique_ptr<CHPStandard> standard, const char* name,
                                       bool checkOnCommit, bool transactional)
    : StandardSetting(name, checkOnCommit, transactional, std::move(standard)) {}

// Goes through CHPStandardSetting, which works only because an ACPStandard converts to a
// CHPStandard.
ACPStandardSetting::ACPStandardSetting(bool checkOnCommit, bool transactional)
    : CHPStandardSetting(std::make_unique<ACPStandard>(), "ACPStandardSetting", checkOnCommit,
                         transactional) {}

OBWStandardSetting::OBWStandardSetting(bool checkOnCommit, bool transactional)
    : StandardSetting("OBWStandardSetting", checkOnCommit, transactional,
                      std::make_unique<OBWStandard>()) {}

TDMAStandardSetting::TDMAStandardSetting(bool checkOnCommit, bool transactional)
    : StandardSetting("TDMAStandardSetting", checkOnCommit, transactional,
                      std::make_unique<TDMAStandard>()) {}

SEMStandardSetting::SEMStandardSetting(bool checkOnCommit, bool transactional)
    : StandardSetting("SEMStandardSetting", checkOnCommit, transactional,
                      std::make_unique<SEMStandard>()) {}

}  // namespace Kdl::SA

namespace Kdl::Ta::Dvb {

// The name comes from the caller, while the settings above fix their own.
DVBStandardSetting::DVBStandardSetting(const char* name, bool checkOnCommit, bool transactional)
    : StandardSetting(name, checkOnCommit, transactional, std::make_unique<DVBStandard>()) {}

namespace {

// Member 0 of a standard setting: the standard.
void ReadStandard(void* setting, uint32_t, Sys::Serialization::Source& source) {
  // The cast back from void* is right only if the pointer was made from a DVBStandardSetting; one
  // made from a base class pointer need not have the same address.
  Sys::Serialization::Codec<DVBStandard>::readTagged(
      source, static_cast<DVBStandardSetting*>(setting)->getStandard());
}
void WriteStandard(void* setting, uint32_t, Sys::Serialization::Destination& destination) {
  Sys::Serialization::Codec<DVBStandard>::writeTagged(
      destination, static_cast<DVBStandardSetting*>(setting)->getStandard());
}

}  // namespace

bool DVBStandardSetting::readMembersDirect(Sys::Serialization::Source& source) {
  // Written by hand instead of with Field, since the standard lies behind the base class's pointer
  // and is reached through getStandard. The entry stands for the member that registerMembers adds
  // as 0, and the two must stay in step.
  static constexpr Sys::Serialization::DirectMember kMembers[] = {
      {0, 0, 0, &ReadStandard, &WriteStandard}};
  return Sys::Serialization::DirectFields::Read(*this, kMembers, source);
}

}  // namespace Kdl::Ta::Dvb
