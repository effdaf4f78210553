// Derives the start and stop frequency lists of the adjacent-channel group (SaAcpSettings.h)
// from the channel layout: the center frequency C, N transmission channels of bandwidth B with
// the spacings S between neighbouring centres, M adjacent channels per side with bandwidths AB
// and spacings AS (each from the centre of the previous channel on that side).
//
//   ACPStartStopFrequencyMediator m(kAcpMediatorName, center, n, b, s, m, ab, as,
//                                   txStart, txStop, lowerStart, lowerStop, upperStart, upperStop);
//   m.mediate({}, 0);   // the lists now match the layout
//
// The transmission channels are centred on C (an even N puts C halfway between the middle
// pair) and written from the middle outwards, lower first. Only elements below N (transmission)
// and M (adjacent) are written, and only where the value differs. N counts as 1 to 12 and M as
// 0 to 12, and neither beyond what the lists hold: a count read from a file is not checked
// against its range.
//
// While it exists the mediator is in the transaction manager's graph (inputs and outputs); the
// six outputs are not checked on commit, since they are only valid after it has run.
#pragma once

#include <array>

#include "Settings/Mediator.h"
#include "Settings/Settings.h"

namespace Kdl::SA {

inline constexpr const char* kAcpMediatorName = "SaACPStartStopFrequencyMediator";

class ACPStartStopFrequencyMediator : public Kdl::Common::Mediator {
 public:
  ACPStartStopFrequencyMediator(const char* name, Kdl::Common::DoubleSetting* centerFrequency,
                                Kdl::Common::UnsignedIntegerSetting* txChannelCount,
                                Kdl::Common::DoubleSetting* txChannelBandwidth,
                                Kdl::Common::DoubleVectorSetting* txChannelSpacings,
                                Kdl::Common::UnsignedIntegerSetting* adjChannelCount,
                                Kdl::Common::DoubleVectorSetting* adjChannelBandwidths,
                                Kdl::Common::DoubleVectorSetting* adjChannelSpacings,
                                Kdl::Common::DoubleVectorSetting* txStartFreqs,
                                Kdl::Common::DoubleVectorSetting* txStopFreqs,
                                Kdl::Common::DoubleVectorSetting* lowerAdjStartFreqs,
                                Kdl::Common::DoubleVectorSetting* lowerAdjStopFreqs,
                                Kdl::Common::DoubleVectorSetting* upperAdjStartFreqs,
                                Kdl::Common::DoubleVectorSetting* upperAdjStopFreqs);
  // Removes the output edges, last first, then the input edges, last first.
  ~ACPStartStopFrequencyMediator() override = default;

  // Recomputes all six lists whatever changed, then checks them with `mode`.
  void mediate(const Kdl::Common::SettingList& changed, int mode) override;

 private:
  // An edge of the graph for as long as the link lives; none for a null setting.
  class Link {
   public:
    Link(Mediator* mediator, Kdl::Common::Setting* setting, bool input);
    ~Link();
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

   private:
    Mediator* mediator_;
    Kdl::Common::Setting* setting_;
    bool input_;
  };

  Kdl::Common::DoubleSetting* center_;
  Kdl::Common::UnsignedIntegerSetting* txCount_;
  Kdl::Common::DoubleSetting* txBandwidth_;
  Kdl::Common::DoubleVectorSetting* txSpacings_;
  Kdl::Common::UnsignedIntegerSetting* adjCount_;
  Kdl::Common::DoubleVectorSetting* adjBandwidths_;
  Kdl::Common::DoubleVectorSetting* adjSpacings_;
  // Tx start, Tx stop, lower start, lower stop, upper start, upper stop.
  std::array<Kdl::Common::DoubleVectorSetting*, 6> outputs_;
  // Declared inputs first: destroyed outputs first, each array from its last element.
  std::array<Link, 7> inputLinks_;
  std::array<Link, 6> outputLinks_;
};

}  // namespace Kdl::SA
