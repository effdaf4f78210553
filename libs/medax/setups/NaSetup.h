// The network-analyzer setup (member 10 of a network-analyzer dataset's application data).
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

class NaSetup : public Sys::Serialization::Serializeable {
 public:
  explicit NaSetup(const InstrumentProperties& defaults);
  ~NaSetup() override;
  NaSetup(const NaSetup&) = delete;
  NaSetup& operator=(const NaSetup&) = delete;

  void registerMembers(Sys::Serialization::MemberMap& map) override;
};

}  // namespace Kdl::SA
