// The loaded dataset behind the dataset getters, and the getters themselves (DatasetTraces.cpp,
// DatasetResults.cpp). One slot per loadable kind; a load first empties every slot, so at most
// one is set, and a load that fails leaves none set. Nothing here is locked: the program calls
// from one thread.
//
// The getters write into the program's records (<medax/records.h>) and take the arguments of
// their exports. A getter that finds no dataset of its kind leaves the record and the status as
// they were, so that the program's chain of getters goes on. Sample blocks a getter allocates
// belong to the record's holder from then on.
#pragma once

#include <medax/records.h>

#include <cstdint>
#include <memory>
#include <string>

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

// Reads a dataset file (path in UTF-8). Returns 0 when a dataset was loaded or the application
// is "Receiver" (nothing loaded), 1 when the application cannot be loaded. The framework's read
// errors pass to the caller, with nothing loaded.
[[nodiscard]] int16_t LoadDataset(const std::string& path);
// Empties every slot.
void UnloadDatasets();

// Traces and y series.
void GetTraces(int16_t* status, int16_t allocate, int16_t* changed, uint8_t mode, int16_t expected,
               int16_t trace, SwpSwRg* rg);

// Results; `index` as the exports take it.
void GetChannelPowerDob(int16_t* status, int16_t index, SwpMtChannelPowerDob* record);
void GetOccupiedBwDob(int16_t* status, int16_t index, SwpMtOccupiedBwDob* record);
void GetTdmaPowerDob(int16_t* status, int16_t index, SwpMtTdmaPowerDob* record);
void GetAcpAclrDob(int16_t* status, int16_t index, SwpMtAcpAclrDob* record);
void GetShoulderAttenuationDob(int16_t* status, int16_t index, SwpMtShoulderAttenuationDob* record);
void GetCarrierNoiseDob(int16_t* status, int16_t index, SwpMtCarrierNoiseDob* record);
void GetCableLossDob(int16_t* status, int16_t index, SwpMtCableLossDob* record);
void GetMarkerDob(int16_t* status, int16_t index, SwpMtMarkerDob* record);
void GetLimitLineDob(int16_t* status, int16_t index, SwpMtLimitLineDob* record);
void GetElectricalCableLengthDob(int16_t* status, int16_t index,
                                 SwpMtElectricalCableLengthDob* record);
void GetPowerMeterDob(int16_t* status, int16_t index, SwpMtPowerMeterDob* record);
void GetVectorVoltMeterDob(int16_t* status, int16_t index, SwpMtVectorVoltMeterDob* record);
void GetHarmonicDistortionDob(int16_t* status, SwpMtHarmonicDistortionDob* record);
void GetAMModulationDepthDob(int16_t* status, SwpMtAMModulationDepthDob* record);
void GetSEMDob(int16_t* status, SwpMtSEMDob* record);

// Which traces are shown (DatasetSettings.cpp). `trace` 0 to 3; another number gives 0. Status 0.
void IsTraceEnabled(int16_t* status, int16_t* enabled, int16_t trace);
// 1 for a network-analyzer dataset that shows two traces of its first channel, else 0.
[[nodiscard]] int16_t IsDualTraceEnabled();

// Settings getters. Admin and GPS serve the first loaded dataset of any kind (status 0), none
// gives status 1; each writes only the fields its kind has.
void GetAdminSettings(int16_t* status, SwpSuAdminSettings* record);
void GetGPSSettings(int16_t* status, SwpSuGPSSettings* record);
// The others serve the first loaded dataset of their kinds and write status 0, also when none is
// loaded (the record then keeps every byte). `index` chooses the channel: 1 for 2 or 3, else 0.
void GetFrequencySettings(int16_t* status, SwpSuFrequencySettings* record);
void GetAmplitudeSettings(int16_t* status, int16_t index, SwpSuAmplitudeSettings* record);
void GetBandwidthSettings(int16_t* status, SwpSuBandwidthSettings* record);
void GetSweepSettings(int16_t* status, SwpSuSweepSettings* record);
void GetTraceSettings(int16_t* status, int16_t index, SwpSuTraceSettings* record);
void GetLineSettings(int16_t* status, int16_t index, SwpSuLineSettings* record);
void GetMeasurementSettings(int16_t* status, int16_t index, SwpSuMeasurementSettings* record);
void GetMarkerSettings(int16_t* status, SwpSuMarkerSettings* record);
void GetPowerMeterSettings(int16_t* status, SwpSuPowerMeterSettings* record);
// Spectrum only: the DVB sub-measurements (nine fields of the record), the emission mask and the
// adjacent channels (whose start and stop lists are first brought in line with their layout).
void GetDvbSpectrumSettings(int16_t* status, SwpSuDvbSettings* record);
void GetSEMSettings(int16_t* status, SwpSuSEMSettings* record);
void GetACPACLRSettings(int16_t* status, SwpSuAcpAclrSettings* record);

}  // namespace Kdl::Api
