// Sample datasets with plausible physics, written by the library's own writer: what an instrument
// would have stored after a real measurement. The demo instrument serves them and the program's
// view tests open them; the fixtures of data_fixtures.h stay the formula-made ones that readers
// check value by value.
//
//   medax_samples::WriteReflectionSample(dir / "s11-antenna.set", medax_samples::kMagnitudePhase);
#pragma once

#include <complex>
#include <cstdint>
#include <filesystem>

#include "datasets/DtfDataset.h"
#include "datasets/NaDataset.h"
#include "datasets/PmDataset.h"
#include "datasets/SaDataset.h"

namespace medax_samples {

// The reflection sample: a UHF antenna (a series resonance of 45 ohm at 860 MHz, Q 6) at the
// end of 0.5 m of cable, swept from 700 to 1000 MHz, S11 of channel 1, calibrated.
inline constexpr double kReflectionStart = 700e6;
inline constexpr double kReflectionStop = 1000e6;
inline constexpr double kResonance = 860e6;
inline constexpr uint32_t kReflectionPoints = 401;
// Stored measurement formats of the live trace: magnitude with its phase, or the Smith chart.
inline constexpr uint32_t kMagnitudePhase = 2, kSmith = 5;
std::complex<double> ReflectionAt(double frequency);
void FillReflectionSample(Kdl::SA::NaDataset& dataset, uint32_t format);
void WriteReflectionSample(const std::filesystem::path& file, uint32_t format);

// A DVB-T transmitter's spectrum at 498 MHz (span 20 MHz) measured against a five-segment
// emission mask that it meets: the spectrum analyzer's mask, or (tv) the TV analyzer's, whose
// mask line the view draws.
inline constexpr double kSemCentre = 498e6;
inline constexpr double kSemSpan = 20e6;
inline constexpr uint32_t kSemSegments = 5;
void FillEmissionMaskSample(Kdl::SA::SaDataset& dataset, bool tv);
void WriteEmissionMaskSample(const std::filesystem::path& file, bool tv);

// Distance to fault along 60 m of feeder: the connector at 0.6 m, a bad adapter at 18.4 m and
// the antenna at 42.5 m (return loss in dB, the live trace in the series a reader takes).
inline constexpr double kDtfLength = 60.0;
inline constexpr double kFaultDistance[3] = {0.6, 18.4, 42.5};
inline constexpr double kFaultReturnLoss[3] = {-34.0, -21.5, -11.0};
void FillDistanceToFaultSample(Kdl::SA::DtfDataset& dataset);
void WriteDistanceToFaultSample(const std::filesystem::path& file);

// A power sensor on a 20 W transmitter: six different readings (forward power in W, return loss
// in dB, peak envelope power in W, crest factor in dB, reflected power in W, VSWR).
inline constexpr double kPmReadings[6] = {20.0, 14.47, 41.7, 3.19, 0.714, 1.466};
void FillPowerMeterSample(Kdl::SA::PmDataset& dataset);
void WritePowerMeterSample(const std::filesystem::path& file);

// The UHF band (470 to 790 MHz) as received at antenna position 0 to 3: seven DVB-T
// multiplexes, marker 1 on the strongest and a delta marker 2 on the weakest, the upper limit
// line "UHF overload" (-30 dBm) on. The positions differ in their levels only.
inline constexpr double kBandStart = 470e6;
inline constexpr double kBandStop = 790e6;
inline constexpr uint32_t kBandChannels[7] = {21, 24, 27, 33, 37, 44, 48};
inline constexpr double kBandOverload = -30.0;  // dBm
double BandChannelCentre(uint32_t channel);
void FillBandSample(Kdl::SA::SaDataset& dataset, uint32_t position);
void WriteBandSample(const std::filesystem::path& file, uint32_t position);

// The instrument's tables, each in the folder the instrument keeps its kind in (below
// `folder`): "Limit Lines/UHF overload.ABSLIM", "Channel Tables/Europe UHF.CHNTAB",
// "Transducers/Log-periodic antenna.PRITRD", "Cable Models/RG-213.CBLMOD" and in "Standards"
// one standard of each kind (".CHPSTD", ".OBWSTD", ".TDMSTD", ".SEMSTD", ".TVSEM", ".DVBSTD",
// ".ISDSTD", ".DVBT2STD").
void WriteTableSamples(const std::filesystem::path& folder);

}  // namespace medax_samples
