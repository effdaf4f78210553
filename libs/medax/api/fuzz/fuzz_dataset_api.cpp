// Any bytes as a dataset file, through the exports: DatasetLoadFile, then every getter into fresh
// records (the traces into new blocks; one of them, chosen by the input, refilled and searched
// by the marker calculations), every block freed, DatasetUnloadFile. Load errors are fine;
// crashes, undefined behaviour, leaks and hangs are not.

#include <kxgen/kxgen.h>
#include <medax/medax.h>
#include <platform/autostr.h>
#include <platform/missing.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "scratch.h"

namespace {

// Has to name each series of the register that can own samples; one left out would be reported as
// a leak. Registers that a failed load left empty come through here too, with their sample
// pointers still null.
void FreeRegister(SwpSwRg& rg) {
  for (SwpYserie* s : {&rg.trace1, &rg.trace1Second, &rg.trace2, &rg.trace2Second, &rg.limitLine1,
                       &rg.limitLine2, &rg.constellation})
    GenElemsFree(&s->samples);
}

// The record goes out of scope without any freeing, so this suits only records that own no blocks.
// The emission-mask result owns samples and is therefore fetched by hand below.
template <class Record, class Getter>
void Get(Getter getter) {
  Record record{};
  int16_t status = 0;
  getter(&status, 0, &record);
}

// The same for getters without an index. Record cannot be deduced and is named at each call; a
// name that does not match the getter's pointer type fails to compile.
template <class Record, class Getter>
void GetPlain(Getter getter) {
  Record record{};
  int16_t status = 0;
  getter(&status, &record);
}

// A write to a volatile must really happen, so the compiler cannot drop the calculations whose
// results nobody else reads.
volatile double sink;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Static, so the folder is set up once per process and each input overwrites the same file.
  static const std::string path = fuzz::ScratchFolder("fuzz_dataset_api") + "/input.set";
  {
    // The inner scope closes the stream before the load; otherwise the last bytes could still sit
    // in its buffer and the loader would see a shorter file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  int16_t status = 0;
  const char* text = path.c_str();
  // The status is not used to stop early: after a refused load the getters below still run, which
  // covers calling them with no dataset.
  DatasetLoadFile(&status, &text);
  // The returned text belongs to the caller, hence the AutoStrFree right after it.
  void* error = GetExceptionStringSA(&status);
  AutoStrFree(error);

  // One trace per input is refilled and searched, in one position mode, chosen by its size and
  // last byte so that a finding reproduces: refilling every trace and searching each in every
  // mode was a third of an input's time.
  const size_t pick = size + (size ? data[size - 1] : 0);
  // For an input of 10 bytes ending in 7, pick is 17: trace 17 % 4 = 1, and mode 17 / 4 % 3 = 4 %
  // 3 = 1. Dividing by 4 first keeps the mode from being tied to the trace.
  const int16_t markerTrace = static_cast<int16_t>(pick % 4);
  const int16_t markerMode = static_cast<int16_t>(pick / 4 % 3);
  for (int16_t trace = 0; trace < 4; ++trace) {
    SwpSwRg rg{};
    int16_t changed = 0;
    // allocate is 1 because the register is empty: this call makes the blocks that FreeRegister
    // releases on both ways out of the loop body.
    DatasetGetTraces(&status, 1, &changed, 0, 0, trace, &rg);
    if (trace != markerTrace) {
      FreeRegister(rg);
      continue;
    }
    // Set by hand before the refill, so that the second call, now with allocate 0, meets a point
    // count that need not agree with the blocks already there.
    rg.trace1.pointsB = 7;
    DatasetGetTraces(&status, 0, &changed, 1, 3, trace, &rg);
    // A fixed x range, so that the searches do not depend on what the file held: the marker at
    // 1.5e6 lies exactly halfway between 1e6 and 2e6.
    rg.xFirst = 1e6;
    rg.xLast = 2e6;
    rg.trace1.xUnit = 10;
    SwpSuMarkerSettings markers{};
    markers.marker1.on = 1;
    markers.marker1.frequencyPosition = 1.5e6;
    sink = MarkerGetPosition(&rg, 0, &markers, markerMode, platform::kMissingValue);
    sink = MarkerGetNoiseMarker(5, &rg, 1000.0);
    // Preset, because the search may return without writing them.
    int16_t l = 0, lf = 0, r = 0, rf = 0;
    MarkerGetNdbDownMarker(&rg, 5, 3, &l, &lf, &r, &rf);
    sink = MarkerGetDvbMerKPosition(1.5e6, &rg, 1);
    FreeRegister(rg);
  }

  Get<SwpMtChannelPowerDob>(DatasetGetChannelPowerDob);
  Get<SwpMtOccupiedBwDob>(DatasetGetOccupiedBwDob);
  Get<SwpMtTdmaPowerDob>(DatasetGetTdmaPowerDob);
  Get<SwpMtAcpAclrDob>(DatasetGetACPACLRDob);
  Get<SwpMtShoulderAttenuationDob>(DatasetGetShoulderAttenuationDob);
  Get<SwpMtCarrierNoiseDob>(DatasetGetCarrierNoiseDob);
  // These two getters are tried with indexes 0 to 4, where Get asks for index 0 only.
  for (int16_t index = 0; index < 5; ++index) {
    SwpMtCableLossDob loss{};
    SwpMtElectricalCableLengthDob length{};
    DatasetGetCableLossDob(&status, index, &loss);
    DatasetGetElectricalCableLengthDob(&status, index, &length);
  }
  Get<SwpMtMarkerDob>(DatasetGetMarkerDob);
  Get<SwpMtLimitLineDob>(DatasetGetLimitLineDob);
  Get<SwpMtPowerMeterDob>(DatasetGetPowerMeterDob);
  Get<SwpMtVectorVoltMeterDob>(DatasetGetVectorVoltMeterDob);
  Get<SwpMtDvbDob>(DatasetGetDvbDob);
  Get<SwpMtMpegDob>(DatasetGetDvbMpegDecoderDob);
  GetPlain<SwpMtHarmonicDistortionDob>(DatasetGetHarmonicDistortionDob);
  GetPlain<SwpMtAMModulationDepthDob>(DatasetGetAMModulationDepthDob);
  SwpMtSEMDob sem{};
  DatasetGetSEMDob(&status, &sem);
  // The one result record here whose trace owns samples; without this each input with a mask trace
  // would leak.
  GenElemsFree(&sem.trace.samples);
  GetPlain<SwpSuAdminSettings>(DatasetGetAdminSettings);
  GetPlain<SwpSuGPSSettings>(DatasetGetGPSSettings);
  GetPlain<SwpSuFrequencySettings>(DatasetGetFrequencySettings);
  GetPlain<SwpSuBandwidthSettings>(DatasetGetBandwidthSettings);
  GetPlain<SwpSuSweepSettings>(DatasetGetSweepSettings);
  GetPlain<SwpSuMarkerSettings>(DatasetGetMarkerSettings);
  GetPlain<SwpSuPowerMeterSettings>(DatasetGetPowerMeterSettings);
  GetPlain<SwpSuDvbSettings>(DatasetGetDvbSpectrumSettings);
  GetPlain<SwpSuSEMSettings>(DatasetGetSEMSettings);
  GetPlain<SwpSuAcpAclrSettings>(DatasetGetACPACLRSettings);
  // Starts at -1 so that the getters also meet a negative index, which a signed parameter lets
  // through.
  for (int16_t index = -1; index < 5; ++index) {
    SwpSuAmplitudeSettings amplitude{};
    SwpSuTraceSettings trace{};
    SwpSuLineSettings lines{};
    SwpSuMeasurementSettings measurement{};
    DatasetGetAmplitudeSettings(&status, index, &amplitude);
    DatasetGetTraceSettings(&status, index, &trace);
    DatasetGetLineSettings(&status, index, &lines);
    DatasetGetMeasurementSettings(&status, index, &measurement);
  }
  GetPlain<SwpSuDvbSettings>(DatasetGetDvbSettings);
  GetPlain<SwpSuDvbMpegDecoderSettings>(DatasetGetDvbMpegDecoderSettings);
  GetPlain<SwpSuChannelAnalysisTraceSettings>(DatasetGetChannelAnalysisTraceSettings);
  {
    SwpSwRg rg{};
    // This register serves the whole block: it is filled here, measured, then passed to both echo
    // updates, and freed only at the end.
    DatasetGetPhaseGD(&status, &rg);
    // Start at 0 so that the sum below reads defined values even if the call writes nothing.
    double a = 0, b = 0;
    DatasetGetPhaseGDPeakToPeak(nullptr, &rg, &a, &b);
    sink = a + b;
    auto echo = std::make_unique<SwpMtDvbEchoPattern>();
    auto reference = std::make_unique<SwpMtDvbEchoPattern>();
    DatasetGetDvbEchoPattern(&status, echo.get(), reference.get());
    SwpSuDvbSettings dvb{};
    DatasetGetDvbSettings(&status, &dvb);
    // Kind 0 goes with the measured pattern and kind 1 with the reference, both into the same
    // register.
    DatasetUpdateDvbEchoPattern(&status, echo.get(), &dvb, &rg, 0);
    DatasetUpdateDvbEchoPattern(&status, reference.get(), &dvb, &rg, 1);
    sink =
        MarkerGetDvbPosition(0, echo.get(), &dvb, 0) + MarkerGetDvbPosition(1, echo.get(), &dvb, 1);
    FreeRegister(rg);
  }
  // Goes one past the four traces fetched above, so an index of 4 is tried as well.
  for (int16_t trace = 0; trace < 5; ++trace) {
    int16_t enabled = 0;
    DatasetIsTraceEnabled(&status, &enabled, trace);
  }
  int16_t dual = 0;
  DatasetIsDualTraceEnabled(&dual, 0);

  // Comes last, since the getters read the loaded dataset. It also keeps one input's data from
  // reaching the next, so a finding depends on its own input alone.
  DatasetUnloadFile();
  return 0;
}
