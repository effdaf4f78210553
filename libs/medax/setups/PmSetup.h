// The power-meter setup (member 0 of a power-meter dataset's application data).
//
// STAND-IN: this minimal form has only what the dataset relies on: construction from its
// parameter record, destruction, and a member registration that registers no fields yet. A
// dataset file's setup composite is therefore read past (unknown ids are skipped) and written
// empty. The full setup replaces this class without changes to the dataset code.
#pragma once

#include <cstdint>

#include "Serialization/Member.h"
#include "Serialization/Serializeable.h"

namespace Kdl::SA {

// The power-meter setup's construction parameters: two bytes (the dataset passes zeros).
struct PmSetupParameters {
  uint8_t bytes[2];
};

class PmSetup : public Sys::Serialization::Serializeable {
 public:
  explicit PmSetup(const PmSetupParameters& parameters);
  ~PmSetup() override;
  PmSetup(const PmSetup&) = delete;
  PmSetup& operator=(const PmSetup&) = delete;

  void registerMembers(Sys::Serialization::MemberMap& map) override;
};

}  // namespace Kdl::SA
