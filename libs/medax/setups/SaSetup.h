// The spectrum setup (member 0 of a spectrum dataset's application data).
//
// STAND-IN: this minimal form has only what the spectrum dataset relies on: construction,
// destruction and a member registration, which registers no fields yet. A dataset file's setup
// composite is therefore read past (unknown ids are skipped) and written empty. The full setup
// with its groups and member ids replaces this class without changes to the dataset code.
#pragma once

#include "Serialization/Member.h"
#include "Serialization/Serializeable.h"

namespace Kdl::SA {

class SaSetup : public Sys::Serialization::Serializeable {
 public:
  // Builds the setup from the spectrum mode's default parameters (none yet).
  SaSetup();
  ~SaSetup() override;
  SaSetup(const SaSetup&) = delete;
  SaSetup& operator=(const SaSetup&) = delete;

  void registerMembers(Sys::Serialization::MemberMap& map) override;
};

}  // namespace Kdl::SA
