/*
 * Turns a channel layout into six lists of band edges. The constructor stores the settings and
 * registers them as graph edges through Link objects, whose destructors take the edges out again.
 * A call to mediate first limits both counts to what the lists hold, then places the transmission
 * centres, and from the two outermost of these steps outwards through the adjacent channels. The
 * checks come last, once the values are in place.
 */
#include "setups/AcpFrequencyMediator.h"

#include <algorithm>
#include <cstddef>

namespace Kdl::SA {

using namespace Kdl::Common;

namespace {

// Indexes into outputs_; the order must match the initializer list in the constructor.
enum Output : size_t { kTxStart, kTxStop, kLowerStart, kLowerStop, kUpperStart, kUpperStop };

constexpr uint32_t kMaxChannels = 12;

size_t Held(const DoubleVectorSetting* list) {
  return list->values.size();
}

}  // namespace

ACPStartStopFrequencyMediator::Link::Link(Mediator* mediator, Setting* setting, bool input)
    : mediator_(mediator), setting_(setting), input_(input) {
  if (!setting_) return;
  if (input_)
    graph().addInput(setting_, mediator_);
  else
    graph().addOutput(mediator_, setting_);
}

ACPStartStopFrequencyMediator::Link::~Link() {
  if (!setting_) return;
  if (input_)
    graph().removeInput(setting_, mediator_);
  else
    graph().removeOutput(mediator_, setting_);
}

ACPStartStopFrequencyMediator::ACPStartStopFrequencyMediator(
    const char* name, DoubleSetting* centerFrequency, UnsignedIntegerSetting* txChannelCount,
    DoubleSetting* txChannelBandwidth, DoubleVectorSetting* txChannelSpacings,
    UnsignedIntegerSetting* adjChannelCount, DoubleVectorSetting* adjChannelBandwidths,
    DoubleVectorSetting* adjChannelSpacings, DoubleVectorSetting* txStartFreqs,
    DoubleVectorSetting* txStopFreqs, DoubleVectorSetting* lowerAdjStartFreqs,
    DoubleVectorSetting* lowerAdjStopFreqs, DoubleVectorSetting* upperAdjStartFreqs,
    DoubleVectorSetting* upperAdjStopFreqs)
    : Mediator(name),
      center_(centerFrequency),
      txCount_(txChannelCount),
      txBandwidth_(txChannelBandwidth),
      txSpacings_(txChannelSpacings),
      adjCount_(adjChannelCount),
      adjBandwidths_(adjChannelBandwidths),
      adjSpacings_(adjChannelSpacings),
      outputs_{txStartFreqs,      txStopFreqs,        lowerAdjStartFreqs,
               lowerAdjStopFreqs, upperAdjStartFreqs, upperAdjStopFreqs},
      inputLinks_{Link(this, centerFrequency, true),    Link(this, txChannelCount, true),
                  Link(this, txChannelBandwidth, true), Link(this, txChannelSpacings, true),
                  Link(this, adjChannelCount, true),    Link(this, adjChannelBandwidths, true),
                  Link(this, adjChannelSpacings, true)},
      outputLinks_{Link(this, txStartFreqs, false),       Link(this, txStopFreqs, false),
                   Link(this, lowerAdjStartFreqs, false), Link(this, lowerAdjStopFreqs, false),
                   Link(this, upperAdjStartFreqs, false), Link(this, upperAdjStopFreqs, false)} {
  for (DoubleVectorSetting* output : outputs_)
    if (output) output->checkOnCommit = false;
}

void ACPStartStopFrequencyMediator::mediate(const SettingList& /*changed*/, int mode) {
  // One missing setting stops everything, including the checks at the end.
  if (!center_ || !txCount_ || !txBandwidth_ || !txSpacings_ || !adjCount_ || !adjBandwidths_ ||
      !adjSpacings_ || std::find(outputs_.begin(), outputs_.end(), nullptr) != outputs_.end())
    return;

  // The counts as far as the lists reach (S holds one spacing fewer than there are channels).
  size_t n = std::clamp<uint32_t>(txCount_->getValue(), 1, kMaxChannels);
  // n channels need n - 1 spacings, hence the + 1: a count of 5 with only 2 spacings held gives 3
  // channels.
  n = std::min({n, Held(txSpacings_) + 1, Held(outputs_[kTxStart]), Held(outputs_[kTxStop])});
  size_t m = std::min<uint32_t>(adjCount_->getValue(), kMaxChannels);
  m = std::min({m, Held(adjBandwidths_), Held(adjSpacings_), Held(outputs_[kLowerStart]),
                Held(outputs_[kLowerStop]), Held(outputs_[kUpperStart]),
                Held(outputs_[kUpperStop])});

  // n is 0 when a transmission output list is empty. The adjacent lists are then left alone too,
  // as there is no outer centre to start from and n - 1 would wrap around.
  if (n > 0) {
    const double c = center_->getValue();
    const double b = txBandwidth_->getValue();
    const std::vector<double>& s = txSpacings_->values;
    std::array<double, kMaxChannels> centers{};
    auto write = [&](size_t k) {
      outputs_[kTxStart]->setIfDifferent(centers[k] - b / 2, static_cast<uint32_t>(k));
      outputs_[kTxStop]->setIfDifferent(centers[k] + b / 2, static_cast<uint32_t>(k));
    };

    size_t h = 0, u = 0;
    if (n % 2 == 1) {
      h = u = (n - 1) / 2;
      centers[h] = c;
      write(h);
    } else {
      // Example with n = 4, C = 1000 and S = {10, 20, 30}: h = 1 and u = 2 get the centres 990 and
      // 1010, half of S[1] to each side. The loop below then sets 990 - 10 = 980 and 1010 + 30 =
      // 1040.
      u = n / 2;
      h = u - 1;
      centers[h] = c - s[h] / 2;
      centers[u] = c + s[h] / 2;
      write(h);
      write(u);
    }
    // h counts the channels still missing on each side, so one loop serves both; it does not run
    // for n = 1 or 2.
    for (size_t j = 0; j < h; ++j) {
      const size_t lower = h - 1 - j;
      centers[lower] = centers[lower + 1] - s[lower];
      write(lower);
      const size_t upper = u + j;
      centers[upper + 1] = centers[upper] + s[upper];
      write(upper + 1);
    }

    double lowerCenter = centers[0], upperCenter = centers[n - 1];
    // The spacings accumulate. From outer centres 980 and 1040, AS = {50, 20} gives lower centres
    // 930 and 910, and upper centres 1090 and 1110. With AB[0] = 10 the first lower channel runs
    // from 925 to 935.
    for (size_t i = 0; i < m; ++i) {
      const double half = adjBandwidths_->values[i] / 2;
      const double spacing = adjSpacings_->values[i];
      const auto index = static_cast<uint32_t>(i);
      lowerCenter -= spacing;
      upperCenter += spacing;
      outputs_[kLowerStart]->setIfDifferent(lowerCenter - half, index);
      outputs_[kLowerStop]->setIfDifferent(lowerCenter + half, index);
      outputs_[kUpperStart]->setIfDifferent(upperCenter - half, index);
      outputs_[kUpperStop]->setIfDifferent(upperCenter + half, index);
    }
  }

  // This runs even when nothing was written, and it stands in for the commit check that the
  // constructor switched off.
  for (DoubleVectorSetting* output : outputs_) output->check(mode);
}

}  // namespace Kdl::SA
