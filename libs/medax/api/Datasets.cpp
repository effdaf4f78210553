#include "api/Datasets.h"

#include "Common/DatasetBase.h"
#include "Serialization/File.h"

namespace Kdl::Api {

LoadedDatasets& Loaded() {
  static LoadedDatasets loaded;
  return loaded;
}

void UnloadDatasets() {
  LoadedDatasets& d = Loaded();
  d.spectrum.reset();
  d.network.reset();
  d.distanceToFault.reset();
  d.powerMeter.reset();
  d.tv.reset();
}

namespace {

// Reads the whole file into a new dataset of class D and sets the slot; on an error the slot
// stays empty.
template <class D>
void LoadInto(std::unique_ptr<D>& slot, const std::string& path) {
  auto dataset = std::make_unique<D>();
  Sys::Serialization::LoadFile(*dataset, path, 0);
  slot = std::move(dataset);
}

}  // namespace

int16_t LoadDataset(const std::string& path) {
  UnloadDatasets();
  // The header alone tells the application; the whole file is read a second time.
  Kdl::Common::Dataset header;
  Sys::Serialization::LoadFile(header, path, 0);
  LoadedDatasets& d = Loaded();
  switch (Kdl::Common::ApplicationNumber(header.header.getApplicationName())) {
    case kSpectrumAnalyzer:
      LoadInto(d.spectrum, path);
      return 0;
    case kNetworkAnalyzer:
      LoadInto(d.network, path);
      return 0;
    case kDistanceToFault:
      LoadInto(d.distanceToFault, path);
      return 0;
    case kPowerMeter:
      LoadInto(d.powerMeter, path);
      return 0;
    case kTvAnalyzer:
      LoadInto(d.tv, path);
      return 0;
    case kReceiver:
      return 0;
    default:
      // Digital standard, WCDMA, cdma2000, cable and antenna tester, unknown names.
      return 1;
  }
}

}  // namespace Kdl::Api
