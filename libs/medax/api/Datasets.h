// The loaded dataset behind the dataset getters (DatasetTraces.cpp, DatasetResults.cpp; the
// getters themselves are declared in DatasetGetters.h). One slot per loadable kind; a load first
// empties every slot, so at most one is set, and a load that fails leaves none set. Nothing here
// is locked: the program calls from one thread.
#pragma once

#include <medax/records.h>

#include <cstdint>
#include <memory>
#include <string>

#include "api/DatasetGetters.h"
#include "datasets/DtfDataset.h"
#include "datasets/NaDataset.h"
#include "datasets/PmDataset.h"
#include "datasets/SaDataset.h"
#include "setups/tv/Dataset.h"

namespace Kdl::Api {

// The application numbers that dataset headers map to.
enum Application : int {
  kSpectrumAnalyzer = 1,
  kNetworkAnalyzer = 2,
  kDigitalStandard = 3,
  kDistanceToFault = 4,
  kPowerMeter = 5,
  kReceiver = 6,
  kTvAnalyzer = 7,
};

struct LoadedDatasets {
  std::unique_ptr<Kdl::SA::SaDataset> spectrum;
  std::unique_ptr<Kdl::SA::NaDataset> network;
  std::unique_ptr<Kdl::SA::DtfDataset> distanceToFault;
  std::unique_ptr<Kdl::SA::PmDataset> powerMeter;
  std::unique_ptr<Kdl::Ta::Dvb::Dataset> tv;

  bool any() const { return spectrum || network || distanceToFault || powerMeter || tv; }
};

LoadedDatasets& Loaded();

}  // namespace Kdl::Api
