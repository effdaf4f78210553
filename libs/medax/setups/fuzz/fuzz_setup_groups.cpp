// Reads arbitrary bytes as a settings group of the setups: the first byte picks the group, the
// rest is a container file. What was read is written back; a second read and write of that output
// must give the same bytes. Then every setting is checked and corrected (mode 0), as a commit
// would. Errors of the reader are fine; crashes, undefined behaviour and hangs are not.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "fuzz/ContainerIo.h"
#include "setups/AmplitudeSetups.h"
#include "setups/DtfGroups.h"
#include "setups/HwRelatedAmplitudeSetup.h"
#include "setups/LineSettings.h"
#include "setups/MarkerSetup.h"
#include "setups/NaGroups.h"
#include "setups/SaAcpSettings.h"
#include "setups/SaAmDepthSettings.h"
#include "setups/SaAmplitudeSettings.h"
#include "setups/SaGroups.h"
#include "setups/SaMeasurementSettings.h"
#include "setups/SaSemSettings.h"
#include "setups/SaThdSpgSettings.h"
#include "setups/SaTraceMarkerSettings.h"
#include "setups/TraceSetup.h"

namespace {

using Kdl::SA::SettingsGroup;

// Builds one settings group with default-constructed parameters. The same byte gives a group of
// the same type built with the same arguments, which lets the entry point make a second, fresh
// group for the comparison.
std::unique_ptr<SettingsGroup> MakeGroup(uint8_t kind) {
  using namespace Kdl::SA;
  const SaSetupParameters sa;
  const NaSetupParameters na;
  const DtfSetupParameters dtf;
  // The modulo makes the whole byte range usable: 21 numbered cases and the default cover the
  // remainders 0 to 21. Byte 43 leaves 21 and takes the default, byte 44 leaves 0 and takes the
  // first case again. A new group needs its own case and a larger divisor, or it is not reached.
  switch (kind % 22) {
    case 0:
      return std::make_unique<SaBandwidthSettings>(sa);
    case 1:
      return std::make_unique<SaSweepSettings>(sa);
    case 2:
      return std::make_unique<SaFrequencySettings>(sa);
    case 3:
      return std::make_unique<NaSweepSetup>(na);
    case 4:
      return std::make_unique<NaFrequencySetup>(na);
    case 5:
      return std::make_unique<DtfFrequencySetup>(dtf);
    case 6:
      return std::make_unique<TraceSetup>(false, false, 2);
    case 7:
      return std::make_unique<MarkerSetup>(false, false, 6, sa.minFrequency, sa.maxFrequency,
                                           sa.minSweepTime, sa.maxSweepTime);
    case 8:
      return std::make_unique<HwRelatedAmplitudeSetup>(false, false, 2, 40, true, false, true,
                                                       OffOnType::Off, 30);
    case 9:
      return std::make_unique<AmplitudeSetup<MagnitudeRange>>(false, false, 100, 0, -100, 100, 0.1,
                                                              1);
    case 10:
      return std::make_unique<AmplitudeSetup<GroupDelayRange>>(false, false, 1e-7, 0, 0, 1e-6,
                                                               1e-10, 0.5);
    case 11:
      return std::make_unique<ReferenceOffsetSetup>(false, false);
    case 12:
      return std::make_unique<SaTraceSettings>(sa);
    case 13:
      return std::make_unique<SaMarkerSettings>(sa);
    case 14:
      return std::make_unique<SaLineSettings>(sa);
    case 15:
      return std::make_unique<NaLineSetup>(na);
    case 16:
      return std::make_unique<SaSpgSettings>(sa);
    case 17:
      return std::make_unique<SaAMModDepthSettings>(sa);
    case 18:
      return std::make_unique<SaSemSettings>(sa);
    case 19:
      return std::make_unique<SaMeasurementSettings>(sa);
    case 20:
      return std::make_unique<SaAmplitudeSettings>(sa);
    default:
      return std::make_unique<SaAcpSettings>(sa);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Without a first byte there is no group to pick, and size - 1 below would wrap around. An input
  // of one byte goes on with an empty container.
  if (size < 1) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const auto group = MakeGroup(data[0]);
  if (!medax_fuzz::Read(*group, bytes)) return 0;
  const std::string once = medax_fuzz::Write(*group);
  const auto again = MakeGroup(data[0]);
  // The comparison is between the two outputs and not with the input, since different inputs may
  // read as the same settings. Output that its own reader rejects counts as a failure too, and
  // abort() is what makes the fuzzer report it.
  if (!medax_fuzz::Read(*again, once) || medax_fuzz::Write(*again) != once) std::abort();

  // The adjacent-channel lists from whatever layout was read.
  if (auto* acp = dynamic_cast<Kdl::SA::SaAcpSettings*>(group.get())) {
    // The cast gives null for the other groups, which skip this block. The mediator gets the
    // address of this local setting, so it has to be used before the block ends.
    Kdl::Common::DoubleSetting center("CenterFreq[0]", false, false, 1e10, 0, 2e10,
                                      Sys::Unit::Hertz);
    Kdl::SA::MakeAcpFrequencyMediator(&center, *acp)->mediate({}, 0);
  }
  group->walk([](const SettingsGroup::WalkItem& item) {
    // A walk item may come without a setting.
    if (!item.setting) return;
    auto& setting = const_cast<Kdl::Common::Setting&>(*item.setting);
    // Settings that are valid as read keep their value; check runs just for those that report
    // themselves invalid.
    if (!setting.isValid()) setting.check(0);
  });
  return 0;
}
