// Steps a channel number through the channels of a channel table: across the gaps between the
// table's bands, and no further than its first and last channel. The owner of a channel-number
// setting builds one over its channel-table setting and hands it to the setting; the table
// setting must outlive the stepper (the owner owns both).
//
// A table without bands or without a name does not step: the number stays as it is. Several
// steps stop early once a step no longer moves the number, and a run inside one band is taken in
// one stride, so any count costs at most a few steps per band. A count of INT_MIN counts as
// INT_MAX steps the other way. A stored number of 2^31 or more lies above every channel.
#pragma once

#include <cstdint>

#include "Settings/Stepper.h"
#include "tables/TableSettings.h"

namespace Kdl::SA {

class ChannelStepper : public Kdl::Common::UnsignedIntegerStepper {
 public:
  explicit ChannelStepper(const ChannelTableSetting& table) : table_(&table) {}

  uint32_t up(uint32_t x, int n) const override;
  uint32_t up(uint32_t x) const override;
  uint32_t down(uint32_t x, int n) const override;
  uint32_t down(uint32_t x) const override;

 private:
  uint32_t steps(uint32_t x, int64_t n, bool upwards) const;

  const ChannelTableSetting* table_;
};

}  // namespace Kdl::SA
