// The distance-to-fault setup (member 10 of a distance-to-fault dataset's application data).
//
// STAND-IN: this minimal form has only what the dataset relies on: construction from the
// default instrument description, destruction through the virtual destructor, and a member
// registration that registers no fields yet. A dataset file's setup composite is therefore read
// past (unknown ids are skipped) and written empty. The full setup with its groups and member
// ids replaces this class without changes to the dataset code.
#pragma once

#include "Serialization/Member.h"
#include "Serialization/Serializeable.h"
#include "setups/InstrumentProperties.h"

namespace Kdl::SA {

class DtfSetup : public Sys::Serialization::Serializeable {
 public:
  explicit DtfSetup(const InstrumentProperties& defaults);
  ~DtfSetup() override;
  DtfSetup(const DtfSetup&) = delete;
  DtfSetup& operator=(const DtfSetup&) = delete;

  void registerMembers(Sys::Serialization::MemberMap& map) override;
};

}  // namespace Kdl::SA
