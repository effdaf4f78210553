// The mediators of a TV setup with a host: 24 small rules that keep its settings consistent when a
// transaction commits (frequency and channel, bandwidths, TV standard, DVB standard and RF input,
// attenuation and gain control, transducers, demodulator and display options, measurement mode,
// echo-pattern span and centre, long-term measurement).
//
// Each enters the settings it watches into the transaction manager's graph as inputs and leaves
// the graph when destroyed. A strict commit (mode 1) lets a mediator refuse a bad state with
// SettingConflict or RangeError; a lenient one (mode 0) repairs it.
#pragma once

#include <memory>
#include <vector>

#include "Settings/Mediator.h"
#include "Settings/Rounder.h"

namespace Kdl::Ta::Dvb {

class Setup;
class SetupHost;

// The 24 mediators in their building order. `echoRounder` is the setup's rounder of the echo
// positions, which the centre-position rule sets for the span unit.
std::vector<std::unique_ptr<Kdl::Common::Mediator>> BuildTvMediators(
    Setup& setup, SetupHost& host, Kdl::Common::SingleRangeDoubleRounder& echoRounder);

}  // namespace Kdl::Ta::Dvb
