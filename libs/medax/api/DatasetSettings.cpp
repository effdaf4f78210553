// The settings getters that read the dataset itself (header and system data), and which traces
// of the loaded dataset are shown.
#include <cstring>

#include "api/CodeTables.h"
#include "api/Datasets.h"
#include "api/Frame.h"
#include "setups/TraceSetup.h"

namespace Kdl::Api {

namespace {

// The first loaded dataset of any kind, in slot order; null when none is loaded.
Kdl::SA::SystemDataSet* FirstLoaded() {
  LoadedDatasets& d = Loaded();
  if (d.spectrum) return d.spectrum.get();
  if (d.network) return d.network.get();
  if (d.distanceToFault) return d.distanceToFault.get();
  if (d.powerMeter) return d.powerMeter.get();
  if (d.tv) return d.tv.get();
  return nullptr;
}

// The dataset that Admin and GPS read, or null with status 1 when none is loaded.
Kdl::SA::SystemDataSet* AnyKind(int16_t* status) {
  Kdl::SA::SystemDataSet* dataset = FirstLoaded();
  if (!dataset && status) *status = kFailed;
  return dataset;
}

// STAND-IN: the spectrum setup does not hold its trace group yet, so a loaded setup reads as
// the defaults (trace 0 shown, trace 1 not). With the full setup this returns its trace group.
const Kdl::SA::TraceSetup& SpectrumTraceSetup(Kdl::SA::SaDataset&) {
  static const Kdl::SA::TraceSetup defaults(false, false, 2);
  return defaults;
}

}  // namespace

void GetAdminSettings(int16_t* status, SwpSuAdminSettings* record) {
  Kdl::SA::SystemDataSet* dataset = AnyKind(status);
  if (!dataset || !record) return;
  const Kdl::Common::DatasetBase& h = dataset->header;
  CopyFixedText(record->typeText, "Dataset", sizeof record->typeText);
  record->instrumentMode =
      static_cast<uint8_t>(Kdl::Common::ApplicationNumber(h.getApplicationName()));
  record->year = static_cast<int16_t>(h.year);
  record->month = static_cast<int16_t>(h.month);
  record->day = static_cast<int16_t>(h.day);
  record->hour = static_cast<int16_t>(h.hour);
  record->minute = static_cast<int16_t>(h.minute);
  record->second = static_cast<int16_t>(h.second);
  NarrowChars(record->headerText1, h.text10.c_str(), sizeof record->headerText1);
  NarrowChars(record->headerText2, h.text11.c_str(), sizeof record->headerText2);
  NarrowChars(record->headerText4, h.text12.c_str(), sizeof record->headerText4);
  const auto& system = dataset->getSystemApplicationData();
  record->lengthUnit = LengthUnitCode(system.lengthUnit.getItem());
  record->bnc1Mode = Codes::kBncMode.forward(system.bnc1Mode.getItem());
  if (status) *status = kOk;
}

void GetGPSSettings(int16_t* status, SwpSuGPSSettings* record) {
  Kdl::SA::SystemDataSet* dataset = AnyKind(status);
  if (!dataset || !record) return;
  const auto& system = dataset->getSystemApplicationData();
  const Sys::SA::GpsDOB& gps = system.gpsData;
  record->gpsState = static_cast<uint8_t>(gps.getState());
  record->gpsOn = OnOffCode(system.gpsOnOff.getItem());
  record->positionFormat = static_cast<uint8_t>(system.gpsPositionFormat.getItem());
  // The first position is the longitude, the second the latitude.
  const Sys::SA::GpsCoordinate second = gps.getLatitude();
  record->coordB = second.degrees;
  record->coordBMinutes = static_cast<int32_t>(second.minutes);
  record->coordBSeconds = second.seconds;
  record->coordBHemisphere = second.negative ? 1 : 0;
  const Sys::SA::GpsCoordinate first = gps.getLongitude();
  record->coordA = first.degrees;
  record->coordAMinutes = static_cast<int32_t>(first.minutes);
  record->coordASeconds = first.seconds;
  record->coordAHemisphere = first.negative ? 1 : 0;
  record->gpsValue = gps.getValueA();
  if (status) *status = kOk;
}

void IsTraceEnabled(int16_t* status, int16_t* enabled, int16_t trace) {
  LoadedDatasets& d = Loaded();
  int16_t on = 0;
  if (trace >= 0 && trace <= 3) {
    if (d.spectrum && trace <= 1) {
      const auto& traces = SpectrumTraceSetup(*d.spectrum);
      on = traces.getShowTrace(static_cast<uint32_t>(trace))->getItem() == 1 ? 1 : 0;
    } else {
      on = d.network ? 1 : 0;
    }
  }
  if (enabled) *enabled = on;
  if (status) *status = kOk;
}

int16_t IsDualTraceEnabled() {
  // STAND-IN: a network-analyzer dataset shows two traces when its trace group shows trace 2 and
  // the first channel's measurement format is not 2. The network-analyzer setup does not hold
  // these groups yet; its defaults (trace 2 hidden) give 0.
  return 0;
}

}  // namespace Kdl::Api
