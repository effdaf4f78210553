// The dataset family of the exports: load, unload, traces and results.
#include <medax/medax.h>
#include <platform/guard.h>

#include "api/Boundary.h"
#include "api/DatasetGetters.h"
#include "api/Frame.h"

namespace Api = Kdl::Api;

namespace {

// The getters' frame: nothing of their own before the body; status 7 when anything escapes.
template <class F>
void RunGetter(int16_t* status, F&& body) {
  // The status pointer is handed to RunExport here and captured again by each body: the body sets
  // the getter's own codes, RunExport the one for an escaping exception. Forwarding the body keeps
  // a temporary lambda from being copied.
  Api::RunExport(status, Api::kPlainErrors, std::forward<F>(body));
}

// One answer for every record kind this library does not support.
void NotSupported(int16_t* status) {
  // Only the status is written. The caller's record keeps its old contents, so it must not be read
  // as a result after this code.
  if (status) *status = Api::kFailed;
}

}  // namespace

// The load has its own error table, kLoadErrors, where the getters share kPlainErrors. No handle
// is returned: the dataset is kept behind the Api functions, and the getters below work on
// whatever was loaded, so a load has to come first.
extern "C" void DatasetLoadFile(int16_t* status, const char* const* path) noexcept {
  Api::RunExport(status, Api::kLoadErrors, [&] {
    // A null path leaves status 4 until the empty path fails to open.
    const std::string text = Api::InText(status, path);
    // The code is held in a local and stored only once LoadDataset has returned. If it throws, the
    // store below is skipped and the status comes from kLoadErrors instead.
    const int16_t result = Api::LoadDataset(Api::PathFromText(text));
    // Overwrites whatever InText put into the status, so the outcome of the load is what the
    // caller finally sees.
    if (status) *status = result;
  });
}

// There is no status to report to, so plain Guard is enough and an exception is dropped. Blocks
// handed out by DatasetGetTraces belong to the caller and are freed separately, with GenElemsFree.
extern "C" void DatasetUnloadFile() noexcept {
  platform::Guard([] { Api::UnloadDatasets(); });
}

// A caller passes allocate as 1 with an empty register to get new sample blocks, and 0 to refill a
// register it already holds.
extern "C" void DatasetGetTraces(int16_t* status, int16_t allocate, int16_t* changed, uint8_t mode,
                                 int16_t expected, int16_t trace, SwpSwRg* rg) noexcept {
  RunGetter(status, [&] { Api::GetTraces(status, allocate, changed, mode, expected, trace, rg); });
}

// Two separate answers: status says whether the call worked, enabled whether the trace is on. Read
// enabled only after checking status.
extern "C" void DatasetIsTraceEnabled(int16_t* status, int16_t* enabled, int16_t trace) noexcept {
  RunGetter(status, [&] { Api::IsTraceEnabled(status, enabled, trace); });
}

// The second parameter is unnamed and has no effect; it stays because the exported signature has
// it. With no status either, a failure shows only as a flag left unchanged.
extern "C" void DatasetIsDualTraceEnabled(int16_t* flag, int16_t) noexcept {
  platform::Guard([&] {
    // Asked before the flag pointer is looked at, so an exception leaves *flag untouched.
    const int16_t dual = Api::IsDualTraceEnabled();
    if (flag) *flag = dual;
  });
}

// Expands to a whole exported function, closing brace included, which is why the uses below end
// without a semicolon. Record is the type in the C signature, so an entry whose function takes
// another record type fails to compile.
#define MEDAX_INDEXED_GETTER(name, Record, function)                         \
  extern "C" void name(int16_t* status, int16_t index, Record* r) noexcept { \
    RunGetter(status, [&] { Api::function(status, index, r); });             \
  }
// The same for records of which a dataset has one, so there is no index to pass on.
#define MEDAX_GETTER(name, Record, function)                  \
  extern "C" void name(int16_t* status, Record* r) noexcept { \
    RunGetter(status, [&] { Api::function(status, r); });     \
  }

// The first name is the export, the last the function in Api. They usually differ by the Dataset
// prefix only, but not always: DatasetGetACPACLRDob calls GetAcpAclrDob, while
// DatasetGetACPACLRSettings calls GetACPACLRSettings. DatasetGetDvbSpectrumSettings and
// DatasetGetDvbSettings fill the same record type from different functions, so the compiler would
// not notice if they were exchanged.
MEDAX_INDEXED_GETTER(DatasetGetChannelPowerDob, SwpMtChannelPowerDob, GetChannelPowerDob)
MEDAX_INDEXED_GETTER(DatasetGetOccupiedBwDob, SwpMtOccupiedBwDob, GetOccupiedBwDob)
MEDAX_INDEXED_GETTER(DatasetGetTdmaPowerDob, SwpMtTdmaPowerDob, GetTdmaPowerDob)
MEDAX_INDEXED_GETTER(DatasetGetShoulderAttenuationDob, SwpMtShoulderAttenuationDob,
                     GetShoulderAttenuationDob)
MEDAX_INDEXED_GETTER(DatasetGetCarrierNoiseDob, SwpMtCarrierNoiseDob, GetCarrierNoiseDob)
MEDAX_INDEXED_GETTER(DatasetGetACPACLRDob, SwpMtAcpAclrDob, GetAcpAclrDob)
MEDAX_INDEXED_GETTER(DatasetGetMarkerDob, SwpMtMarkerDob, GetMarkerDob)
MEDAX_INDEXED_GETTER(DatasetGetCableLossDob, SwpMtCableLossDob, GetCableLossDob)
MEDAX_INDEXED_GETTER(DatasetGetLimitLineDob, SwpMtLimitLineDob, GetLimitLineDob)
MEDAX_INDEXED_GETTER(DatasetGetElectricalCableLengthDob, SwpMtElectricalCableLengthDob,
                     GetElectricalCableLengthDob)
MEDAX_INDEXED_GETTER(DatasetGetVectorVoltMeterDob, SwpMtVectorVoltMeterDob, GetVectorVoltMeterDob)
MEDAX_INDEXED_GETTER(DatasetGetPowerMeterDob, SwpMtPowerMeterDob, GetPowerMeterDob)
MEDAX_INDEXED_GETTER(DatasetGetDvbDob, SwpMtDvbDob, GetDvbDob)
MEDAX_INDEXED_GETTER(DatasetGetDvbMpegDecoderDob, SwpMtMpegDob, GetDvbMpegDecoderDob)
MEDAX_GETTER(DatasetGetHarmonicDistortionDob, SwpMtHarmonicDistortionDob, GetHarmonicDistortionDob)
MEDAX_GETTER(DatasetGetAMModulationDepthDob, SwpMtAMModulationDepthDob, GetAMModulationDepthDob)
MEDAX_GETTER(DatasetGetSEMDob, SwpMtSEMDob, GetSEMDob)
MEDAX_GETTER(DatasetGetAdminSettings, SwpSuAdminSettings, GetAdminSettings)
MEDAX_GETTER(DatasetGetGPSSettings, SwpSuGPSSettings, GetGPSSettings)
MEDAX_GETTER(DatasetGetFrequencySettings, SwpSuFrequencySettings, GetFrequencySettings)
MEDAX_INDEXED_GETTER(DatasetGetAmplitudeSettings, SwpSuAmplitudeSettings, GetAmplitudeSettings)
MEDAX_GETTER(DatasetGetBandwidthSettings, SwpSuBandwidthSettings, GetBandwidthSettings)
MEDAX_GETTER(DatasetGetSweepSettings, SwpSuSweepSettings, GetSweepSettings)
MEDAX_INDEXED_GETTER(DatasetGetTraceSettings, SwpSuTraceSettings, GetTraceSettings)
MEDAX_INDEXED_GETTER(DatasetGetLineSettings, SwpSuLineSettings, GetLineSettings)
MEDAX_INDEXED_GETTER(DatasetGetMeasurementSettings, SwpSuMeasurementSettings,
                     GetMeasurementSettings)
MEDAX_GETTER(DatasetGetMarkerSettings, SwpSuMarkerSettings, GetMarkerSettings)
MEDAX_GETTER(DatasetGetPowerMeterSettings, SwpSuPowerMeterSettings, GetPowerMeterSettings)
MEDAX_GETTER(DatasetGetDvbSpectrumSettings, SwpSuDvbSettings, GetDvbSpectrumSettings)
MEDAX_GETTER(DatasetGetSEMSettings, SwpSuSEMSettings, GetSEMSettings)
MEDAX_GETTER(DatasetGetACPACLRSettings, SwpSuAcpAclrSettings, GetACPACLRSettings)
MEDAX_GETTER(DatasetGetDvbSettings, SwpSuDvbSettings, GetDvbSettings)
MEDAX_GETTER(DatasetGetDvbMpegDecoderSettings, SwpSuDvbMpegDecoderSettings,
             GetDvbMpegDecoderSettings)
MEDAX_GETTER(DatasetGetChannelAnalysisTraceSettings, SwpSuChannelAnalysisTraceSettings,
             GetChannelAnalysisTraceSettings)

extern "C" void DatasetGetPhaseGD(int16_t* status, SwpSwRg* rg) noexcept {
  // The register filled here is what DatasetGetPhaseGDPeakToPeak takes afterwards, so this call
  // comes first.
  RunGetter(status, [&] { Api::GetPhaseGD(status, rg); });
}

// The status parameter is unnamed and never written, so callers may pass null and must not read a
// result from it. The values are computed from the caller's register; after an exception the two
// outputs may still hold their old contents.
extern "C" void DatasetGetPhaseGDPeakToPeak(int16_t*, const SwpSwRg* rg, double* peakToPeak1,
                                            double* peakToPeak2) noexcept {
  platform::Guard([&] { Api::GetPhaseGDPeakToPeak(rg, peakToPeak1, peakToPeak2); });
}

extern "C" void DatasetGetDvbEchoPattern(int16_t* status, SwpMtDvbEchoPattern* echoPattern,
                                         SwpMtDvbEchoPattern* reference) noexcept {
  RunGetter(status, [&] { Api::GetDvbEchoPattern(status, echoPattern, reference); });
}

// Works from records the caller already holds: the pattern and the settings are const inputs, and
// the register is the one that can be changed. Fetch both with their getters before this call.
extern "C" void DatasetUpdateDvbEchoPattern(int16_t* status, const SwpMtDvbEchoPattern* echoPattern,
                                            const SwpSuDvbSettings* settings, SwpSwRg* rg,
                                            int16_t kind) noexcept {
  RunGetter(status, [&] { Api::UpdateDvbEchoPattern(status, echoPattern, settings, rg, kind); });
}

// The entry stays so that programs importing the name still link. It needs no RunExport, since a
// single store through a checked pointer cannot throw.
extern "C" void DatasetGetCDMA2000Dob(int16_t* status, SwpMtCDMA2000Dob*) noexcept {
  NotSupported(status);
}
extern "C" void DatasetGetCDMA2000Settings(int16_t* status, SwpSuCDMA2000Settings*) noexcept {
  NotSupported(status);
}
extern "C" void DatasetGetWCDMADob(int16_t* status, SwpMtWCDMADob*) noexcept {
  NotSupported(status);
}
extern "C" void DatasetGetWCDMASettings(int16_t* status, SwpSuWCDMASettings*) noexcept {
  NotSupported(status);
}
