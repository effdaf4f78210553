// The construction records of the setups: one per analyzer mode, filled with the mode's defaults.
// A mode's setup container hands its record unchanged to every group it builds; the groups read
// only the fields they need.
//
//   SaSetupParameters p;            // spectrum analyzer: 2 channels, 0 .. 20 GHz, ...
//   SaBandwidthSettings bandwidth(p);
#pragma once

#include <cstdint>

namespace Kdl::SA {

// What every mode's record begins with.
struct SetupParameters {
  uint32_t channelCount;
  uint32_t traceCount = 2;
  uint32_t markerCount = 6;
  // The construction flags of every setting. Both stay false in this library: changes take
  // effect at once, are not kept for undo, run no mediator and notify no observer.
  bool checkOnCommit = false;
  bool transactional = false;
  bool preamplifierAvailable = true;
  bool preselectorAvailable = true;
  bool logDetectorAvailable = true;
};

struct SaSetupParameters : SetupParameters {
  SaSetupParameters() : SetupParameters{2} {}

  double minFrequency = 0;                                          // Hz
  double maxFrequency = 20'000'000'000;                             // Hz
  double minSpan = 10;                                              // Hz
  double minSweepTime = 0.005;                                      // s
  double maxSweepTime = 1000;                                       // s
  double initialSweepTime = 0.1;                                    // s
  uint32_t traceLength = 631;                                       // points
  double minReferenceLevel = -80;                                   // dBm
  double maxReferenceLevel = 30;                                    // dBm
  double maxRfAttenuation = 40;                                     // dB
  double rbwMin = 100, rbwMax = 3'000'000, rbwInitial = 3'000'000;  // Hz
  double vbwMin = 10, vbwMax = 3'000'000, vbwInitial = 3'000'000;   // Hz
  double minTdmaStartTime = 0.00005;                                // s
};

struct NaSetupParameters : SetupParameters {
  NaSetupParameters() : SetupParameters{1} {}

  double minFrequency = 100'000;            // Hz
  double maxFrequency = 20'000'000'000;     // Hz
  double minSpan = 10;                      // Hz
  double minSweepTime = 0.005;              // s
  double maxSweepTime = 1000;               // s
  double initialSweepTime = 1;              // s
  uint32_t traceLength = 631;               // points
  double minReferenceLevel = -80;           // dBm
  double maxReferenceLevel = 30;            // dBm
  double maxRfAttenuation = 40;             // dB
  double rbwMin = 100, rbwMax = 3'000'000;  // Hz
  double vbwMin = 10, vbwMax = 3'000'000;   // Hz
};

struct DtfSetupParameters : SetupParameters {
  DtfSetupParameters() : SetupParameters{1} {}

  double minFrequency = 0;                  // Hz
  double maxFrequency = 20'000'000'000;     // Hz
  double minSpan = 10;                      // Hz
  double defaultCableLength = 20;           // m
  double minCableLength = 3;                // m
  double maxCableLength = 1500;             // m
  double minSweepTime = 0.005;              // s
  double maxSweepTime = 1000;               // s
  double initialSweepTime = 0.25;           // s
  double minReferenceLevel = -80;           // dBm
  double maxReferenceLevel = 30;            // dBm
  double maxRfAttenuation = 40;             // dB
  double rbwMin = 100, rbwMax = 3'000'000;  // Hz
  double vbwMin = 10, vbwMax = 3'000'000;   // Hz
  uint32_t minMarkerZoomFactor = 2;
  uint32_t maxMarkerZoomFactor = 500;
};

}  // namespace Kdl::SA
