/*
 * Builds a complete, repeatable measurement dataset for one of three TV standards and can save it
 * as a file. FillTvSample sets the header and the setup, then the values shared by the standards,
 * then those of the chosen one, and last the constellation, the echo pattern and the MER over the
 * carriers. A Channel carries FFT size, carrier count and modulation into the last three, so that
 * the plots fit the signalled parameters. The MER and the two echoes come from shared constants,
 * which lets figures and curves agree. The shared values must come before the echo pattern, which
 * takes its reference level from the power level.
 */
#include "tv_samples.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <memory>
#include <numbers>

#include "Serialization/File.h"
#include "Settings/Settings.h"
#include "values/EnumSetting.h"

namespace tv_samples {

namespace {

using namespace Sys::Ta::Dvb;
using Row = Kdl::Ta::Dvb::Setup::Row;
using Sys::Ta::ErrorRateType;
namespace Unit = Sys::Unit;

// Stored codes of the signalled parameters (the dataset library's code tables map them).
constexpr uint32_t kQpsk = 2, kQam16 = 3, kQam64 = 4, kQam256 = 5;
constexpr uint32_t kFft2k = 1, kFft8k = 3, kFft32k = 6;
constexpr uint32_t kGuardQuarter = 1, kGuardEighth = 3, kGuard1_128 = 7;
constexpr uint32_t kRateHalf = 1, kRate2_3 = 3, kRate3_4 = 4;
constexpr uint32_t kYes = 1, kNo = 2;  // locked / on, unlocked / off
constexpr uint32_t kPresent = 2;       // the status of a measured value

// A small deterministic generator (the same samples on every platform).
class Noise {
 public:
  // Each plot makes its own generator with a fixed seed, so a change to the number of draws in one
  // does not alter the others.
  explicit Noise(uint32_t seed) : state_(seed) {}
  double uniform() {
    // A linear congruential step modulo 2^64; the overflow of the unsigned product is defined and
    // intended.
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    // Takes the upper 53 bits, the better ones of such a generator, and divides by 2^53. The added
    // half keeps the result above 0, which gauss() needs for its logarithm.
    return ((state_ >> 11) + 0.5) / 9007199254740992.0;
  }
  // The Box-Muller transform: two uniform draws give one normal value with mean 0 and deviation 1.
  // The radius is drawn in a statement of its own, which fixes the order of the two draws.
  double gauss() {
    const double r = std::sqrt(-2.0 * std::log(uniform()));
    return r * std::cos(2.0 * std::numbers::pi * uniform());
  }

 private:
  uint64_t state_;
};

// Marks a parameter as measured and gives it value and unit. The check for setValueOnly happens at
// compile time, so one template serves parameters with and without an average. Repeated calls feed
// the average, and the last value is the one shown.
template <class P, class T>
void Put(P* p, T value, Unit::Type unit = Unit::None) {
  p->setStatus(ParameterEnums::Status::Type{kPresent});
  p->setValue(value);
  // The averaged ones keep their shown value apart from the average.
  if constexpr (requires { p->setValueOnly(value); }) p->setValueOnly(value);
  p->setUnit(unit);
}
template <class P>
void Code(P* p, uint32_t code) {
  using T = std::remove_cvref_t<decltype(p->getValue())>;
  // The cast goes to whatever type the parameter's getValue() returns, so plain numbers and
  // enumerations can both be set from a stored code.
  Put(p, static_cast<T>(code));
}
template <class P>
void Rate(P* p, double rate) {
  Put(p, ErrorRateType(rate));
}

struct Channel {
  // The defaults describe DVB-T in 8K mode, which ChannelOf returns unchanged for that standard.
  uint32_t fft = kFft8k;
  uint32_t carriers = 6817;
  // 8192 samples of 7/64 us make the useful symbol of 896 us.
  float samplePeriodUs = 7.0f / 64.0f;  // the elementary period of an 8 MHz channel
  uint32_t modulation = kQam64;
  bool rotated = false;
};

Channel ChannelOf(Standard standard) {
  switch (standard) {
    case Standard::DvbT2:
      // 27841 is the carrier count of the extended 32K mode, in line with the bandwidth extension
      // that FillDvbT2 signals.
      return {kFft32k, 27841, 7.0f / 64.0f, kQam256, true};
    case Standard::IsdbT:
      return {kFft8k, 5617, 63.0f / 512.0f, kQam64, false};
    default:
      return {};
  }
}

// The measured values every standard shares: a strong, clean channel.
void FillCommon(MeasurementData& m, Standard standard) {
  const Sys::Ta::Enum::TvStandard::Type code =
      standard == Standard::DvbT2   ? Sys::Ta::Enum::TvStandard::DvbT2
      : standard == Standard::IsdbT ? Sys::Ta::Enum::TvStandard::IsdbT
                                    : Sys::Ta::Enum::TvStandard::DvbTH;
  m.setStateFlag(true);
  Put(m.TvStandard(), code);
  Code(m.DemodBitStream(), 0);
  // The level is stored in dBm (62.1 dBuV at the input); the program shows it in its own unit.
  for (double level : {-45.2, -44.4, -44.9}) Put(m.PowerLevel(), level, Unit::dBm);
  // Three readings in a row give an averaged parameter something to average; 11.2 stays as the
  // shown value.
  for (double crest : {10.9, 11.4, 11.2}) Put(m.CrestFactor(), crest, Unit::dB);
  Put(m.CarrierFrequencyOffset(), 412.0, Unit::Hertz);
  Put(m.SymbolRateOffset(), 1.8, Unit::None);
  Put(m.SymbolsProcessed(), uint32_t{2500});
  Code(m.FFTMode(), ChannelOf(standard).fft);
  Code(m.SidebandPosition(), 1);
  Code(m.DemodulatorLock(), kYes);
  Code(m.FecDecoderLock(), kYes);
  Put(m.MERrms(), kMerDb, Unit::dB);
  Put(m.MERpeak(), kMerDb - 10.5, Unit::dB);
  // The EVM is the MER turned into a percentage: 30 dB would give 100 * 10^-1.5 = 3.16 %. It is
  // computed so that the two cannot contradict each other.
  Put(m.EVMrms(), 100.0 * std::pow(10.0, -kMerDb / 20.0), Unit::Percent);
  // The peak is 10.5 dB worse than the rms value, which makes the peak EVM about 3.35 times the
  // rms EVM.
  Put(m.EVMpeak(), 100.0 * std::pow(10.0, -(kMerDb - 10.5) / 20.0), Unit::Percent);
  Code(m.Modulation(), ChannelOf(standard).modulation);
}

void FillDvbT(MeasurementData& m) {
  // The guard interval, modulation and code rate settle the bitrate below: 6048 data carriers * 6
  // bits * 2/3 * 188/204 in a symbol of 896 + 224 = 1120 us give 19.906 Mbit/s. Whoever changes
  // one of them has to work out the bitrate again.
  Code(m.GuardInterval(), kGuardQuarter);
  Code(m.Hierarchy(), 1);  // non-hierarchical
  Code(m.CodeRateHighPriority(), kRate2_3);
  Code(m.CodeRateLowPriority(), kRate2_3);
  Code(m.Interleaver(), kYes);  // native
  Put(m.CellId(), uint16_t{0x1A2B});
  Put(m.ReservedBits(), uint16_t{0});
  Put(m.LengthIndicator(), static_cast<unsigned char>(23));
  Code(m.MpeFecHighPriority(), kNo);
  Code(m.MpeFecLowPriority(), kNo);
  Code(m.TimeSlicingHighPriority(), kNo);
  Code(m.TimeSlicingLowPriority(), kNo);
  // 64-QAM, code rate 2/3, guard 1/4 in an 8 MHz channel.
  Put(m.MpegTsBitrate(), 19.906e6);
  // The error rates fall from stage to stage of the decoder and end at 0, which fits the packet
  // error count of 0.
  Rate(m.BERbeforeViterbi(), 2.4e-4);
  Rate(m.BERbeforeReedSolomon(), 3.1e-7);
  Rate(m.BERafterReedSolomon(), 0.0);
  Rate(m.PER(), 0.0);
  Put(m.PacketErrors(), uint32_t{0});
}

void FillIsdbT(MeasurementData& m) {
  Code(m.GuardInterval(), kGuardEighth);
  // Layer A: the one-segment service; B and C: the fixed-reception services. The rates are the
  // layers' segments at their modulation and code rate with guard 1/8 (a 64-QAM 3/4 segment
  // carries 1.404 Mbit/s).
  const struct {
    // The segments add up to the 13 of an ISDB-T channel. The bitrates follow from them: 7
    // segments of 0.936 Mbit/s make 6.553, and 5 of 1.404 make 7.021.
    uint32_t segments, modulation, rate;
    double bitrate, mer, berViterbi, berRs;
  } layers[3] = {{1, kQpsk, kRate2_3, 0.416e6, 33.2, 1.1e-5, 0.0},
                 {7, kQam16, kRate3_4, 6.553e6, 31.9, 8.7e-5, 0.0},
                 {5, kQam64, kRate3_4, 7.021e6, 31.2, 2.9e-4, 4.4e-8}};
  // The accessors used without an index for the other standards take the layer here, 0 to 2 for A
  // to C.
  for (uint32_t l = 0; l < 3; ++l) {
    const auto& L = layers[l];
    Put(m.SegmentCount(l), L.segments);
    Code(m.Modulation(l), L.modulation);
    Code(m.LayerCodeRate(l), L.rate);
    Code(m.TimeInterleaving(l), 3);
    Put(m.MpegTsBitrate(l), L.bitrate);
    Put(m.MERrms(l), L.mer, Unit::dB);
    Put(m.MERpeak(l), L.mer - 10.0, Unit::dB);
    Rate(m.BERbeforeViterbi(l), L.berViterbi);
    Rate(m.BERbeforeReedSolomon(l), L.berRs);
    Rate(m.BERafterReedSolomon(l), 0.0);
    Rate(m.PER(l), 0.0);
    Put(m.PacketErrors(l), uint32_t{0});
  }
  // The total lies between the best layer (33.2 dB) and the worst (31.2 dB).
  Put(m.MERTotalrms(), 31.6, Unit::dB);
  Put(m.MERTotalpeak(), 21.4, Unit::dB);
  Put(m.MERTMCC(), 34.0, Unit::dB);
  Put(m.MERAC(), 33.7, Unit::dB);
  Code(m.SystemIdentification(), 1);
  Code(m.ParameterSwitchingIndicator(), 15);
  Code(m.EmergencyAlarmBroadcasting(), kNo);
  Code(m.PartialReception(), kYes);
}

// DVB-T2: one transmitter, three data PLPs (a 256-QAM multiplex and two robust ones).
void FillDvbT2(MeasurementData& m) {
  // Guard interval and pilot pattern are each held by two parameters, which must be given the same
  // code.
  Code(m.GuardInterval(), kGuard1_128);
  Code(m.T2GuardInterval(), kGuard1_128);
  Code(m.T2PilotPattern(), 7);
  Code(m.PilotPattern(), 7);
  Code(m.T2Version(), 2);
  Code(m.TransmissionSystem(), 1);
  Code(m.BandwidthExtension(), kYes);
  Code(m.L1Modulation(), kQam16);
  Code(m.L1CodeRate(), kRateHalf);
  Code(m.L1FecType(), 1);
  Put(m.T2Value1(), uint16_t{0x3001});  // network id
  Put(m.T2Value2(), uint16_t{0x8001});  // T2 system id
  Put(m.CellId(), uint16_t{0x0021});
  Code(m.Papr(), 2);
  // The decoded PLP is number 0, so modulation and rotation here have to match the first row of
  // the PLP table below.
  Put(m.DecodedPlpId(), uint16_t{0});
  Code(m.PlpModulation(), kQam256);
  Code(m.PlpRotation(), kYes);
  Code(m.TSPacketValidity(), 1);
  Put(m.MpegTsBitrate(), 40.215e6);
  Put(m.MERL1rms(), kMerDb + 1.9, Unit::dB);
  Put(m.MERL1peak(), kMerDb - 8.0, Unit::dB);
  // The data PLP has the same MER as the whole signal, so the EVM lines below repeat the formula
  // of FillCommon.
  Put(m.MERPLPrms(), kMerDb, Unit::dB);
  Put(m.MERPLPpeak(), kMerDb - 10.5, Unit::dB);
  Put(m.EVMPLPrms(), 100.0 * std::pow(10.0, -kMerDb / 20.0), Unit::Percent);
  Put(m.EVMPLPpeak(), 100.0 * std::pow(10.0, -(kMerDb - 10.5) / 20.0), Unit::Percent);
  Put(m.LdpcIterations(), 6.4);
  Rate(m.BERbeforeLDPC(), 3.8e-3);
  Rate(m.BERbeforeBCH(), 0.0);
  Rate(m.BBFRAMEErrorRatio(), 0.0);
  Rate(m.TSPacketErrorRatio(), 0.0);

  const struct {
    uint16_t id;
    uint32_t modulation, rate, type;
    uint16_t blocks;
  } plps[3] = {
      {0, kQam256, kRate2_3, 2, 202}, {1, kQam16, kRateHalf, 2, 45}, {2, kQpsk, kRateHalf, 1, 12}};
  // The count must equal the number of rows above and the bound of the loop.
  Put(m.PlpCount(), uint16_t{3});
  for (uint16_t k = 0; k < 3; ++k) {
    const auto& p = plps[k];
    Put(m.PlpValue10(k), k);
    Put(m.PlpId(k), p.id);
    Code(m.PlpType(k), p.type);
    Code(m.PlpConstellation(k), p.modulation);
    Code(m.PlpRotation(k), kYes);
    Code(m.PlpFecType(k), 2);
    Code(m.PlpCodeRate(k), p.rate);
    Code(m.PlpPayloadType(k), 4);  // transport stream
    Code(m.PlpTimeInterleavingType(k), 1);
    Put(m.PlpTimeInterleavingLength(k), uint16_t{3});
    Put(m.PlpNumBlocksMax(k), p.blocks);
    Code(m.PlpMode(k), 2);
    Code(m.PlpStaticFlag(k), kNo);
    Code(m.PlpStaticPaddingFlag(k), kNo);
    Code(m.PlpFixedFrequencyFlag(k), kNo);
    Put(m.PlpFirstRfIndex(k), uint16_t{0});
    Code(m.PlpInBandSignallingA(k), kNo);
    Code(m.PlpInBandSignallingB(k), kNo);
    Put(m.PlpFirstFrameIndex(k), uint16_t{0});
    Put(m.PlpFrameInterval(k), uint16_t{1});
  }
}

// Levels of the ideal points per axis, in raster cells from the centre: the grid lines of the
// constellation view lie halfway between them.
double PointSpacing(uint32_t modulation) {
  // Spacing times the levels of LevelsPerAxis is 288 for each modulation (2 * 144, 4 * 72, 8 * 36,
  // 16 * 18), which leaves a margin of 48 cells on each side of the 384. A change in one function
  // needs the matching change in the other.
  switch (modulation) {
    case kQpsk:
      return 144.0;
    case kQam16:
      return 72.0;
    case kQam256:
      return 18.0;
    default:
      return 36.0;
  }
}
uint32_t LevelsPerAxis(uint32_t modulation) {
  switch (modulation) {
    case kQpsk:
      return 2;
    case kQam16:
      return 4;
    case kQam256:
      return 16;
    default:
      return 8;
  }
}

// The received symbols, hits counted per cell: 0 none, 1 one, 2 two or three, 3 more.
void FillConstellation(MeasurementData& m, const Channel& c) {
  constexpr uint32_t kSide = 384, kSymbols = 90000;
  std::vector<uint32_t> hits(kSide * kSide, 0);
  const uint32_t n = LevelsPerAxis(c.modulation);
  const double spacing = PointSpacing(c.modulation);
  // Noise per axis for the channel's MER: rms of the ideal points over the MER.
  const double rms = spacing / 2 * std::sqrt(2.0 * (n * n - 1) / 3.0);
  // For 64-QAM the rms is 18 * sqrt(2 * 63 / 3) = 116.7 cells; a MER of 30 dB would then give a
  // sigma of 2.6 cells. The division by sqrt(2) shares the noise power between the two axes.
  const double sigma = rms * std::pow(10.0, -kMerDb / 20.0) / std::sqrt(2.0);
  // DVB-T2 turns its 256-QAM constellation by atan(1/16), about 3.6 degrees.
  const double angle = c.rotated ? std::atan(0.0625) : 0.0;
  const std::complex<double> turn = std::polar(1.0, angle);
  Noise noise(17);
  for (uint32_t s = 0; s < kSymbols; ++s) {
    // A draw at the very top can round to 1.0, which would give the level n; the remainder folds
    // it back into 0 to n - 1.
    const auto i = static_cast<uint32_t>(noise.uniform() * n) % n;
    const auto q = static_cast<uint32_t>(noise.uniform() * n) % n;
    // Centres the levels on zero: with 8 levels of spacing 36 they run from -126 to 126.
    std::complex<double> z((i - (n - 1) / 2.0) * spacing, (q - (n - 1) / 2.0) * spacing);
    z = z * turn + std::complex<double>(noise.gauss() * sigma, noise.gauss() * sigma);
    // floor, not a cast, because a cast rounds towards zero and would pull values just left of the
    // raster into column 0.
    const double col = std::floor(kSide / 2.0 + z.real());
    // The view shows the raster's rows bottom up.
    const double row = std::floor(kSide / 2.0 + z.imag());
    // Tested while the values are still doubles, since converting a negative double to unsigned is
    // undefined. Symbols outside the raster are dropped, so the hits can add up to less than
    // kSymbols.
    if (col < 0 || row < 0 || col >= kSide || row >= kSide) continue;
    ++hits[static_cast<uint32_t>(row) * kSide + static_cast<uint32_t>(col)];
  }
  uint32_t* words = m.getXValues(0);
  // The words must be zero first, because the loop below merely sets bits.
  std::fill_n(words, kConstellationWords, 0u);
  for (uint32_t k = 0; k < kSide * kSide; ++k) {
    const uint32_t h = hits[k];
    const uint32_t cell = h == 0 ? 0 : h == 1 ? 1 : h <= 3 ? 2 : 3;
    // Sixteen cells of two bits share a word, the first in the highest bits: cell 0 is shifted by
    // 30, cell 15 by 0, and cell 17 goes into word 1 shifted by 28.
    words[k / 16] |= cell << (30 - 2 * (k % 16));
  }
  // The series counts packed words, not cells; depth, rows and columns below tell a reader how to
  // unpack them.
  m.setNumberOfPoints(kConstellationWords);
  m.setValidPointCount(kConstellationWords);
  m.setRange(0, kConstellationWords - 1);
  m.getXSeries(0).setValid(true);
  m.setConstellationCellDepth(2);
  m.setConstellationRows(kSide);
  m.setConstellationColumns(kSide);
}

// The channel's impulse response: the main path and two echoes, each a pulse of the sample
// period's width, over a noise floor 42 dB down.
float EchoLevel(float t, float widthUs, Noise& noise) {
  // Levels in dB are turned into linear powers, since those are what can be summed. The floor adds
  // a little to each sample, which also keeps the logarithm at the end away from zero.
  double power = std::pow(10.0, (-42.0 + 1.5 * noise.gauss()) / 10.0);
  const float delays[3] = {0.0f, kEchoDelayUs[0], kEchoDelayUs[1]};
  const float levels[3] = {0.0f, kEchoLevelDb[0], kEchoLevelDb[1]};
  // Path 0 is the main one at 0 us and 0 dB; the other two are the echoes.
  for (int e = 0; e < 3; ++e) {
    const double x = std::numbers::pi * (t - delays[e]) / widthUs;
    // At the centre of a pulse sin(x) / x would be 0 / 0, so its limit 1 is used.
    const double sinc = std::abs(x) < 1e-9 ? 1.0 : std::sin(x) / x;
    power += std::pow(10.0, levels[e] / 10.0) * sinc * sinc;
  }
  return static_cast<float>(10.0 * std::log10(power));
}

void FillEchoPattern(EchoPattern& echo, const Channel& c, double powerLevel) {
  // The impulse response interpolated to 8192 samples over -20 us to 204 us.
  constexpr float kFirstUs = -20.0f;
  // 224 us over 8192 samples is about 0.0273 us, a quarter of the 7/64 us sample period.
  const float step = 224.0f / EchoPattern::kLevelCapacity;
  const uint32_t length = EchoPattern::kLevelCapacity;
  Noise noise(5);
  echo.setValid(true);
  echo.setFirstSampleTime(kFirstUs);
  echo.setSampleStepSize(step);
  echo.setGuardStart(0.0f);
  // The guard interval in us: 1/128 of the 3584 us symbol of 32K is 28, and 1/4 of the 896 us
  // symbol of 8K is 224.
  echo.setGuardStop(c.fft == kFft32k ? 28.0f : 224.0f);
  echo.setLevelDataLength(length);
  // The pulse width is two sample periods. With 7/64 us that is 8 steps, so a pulse reaches its
  // first zero 8 samples from its peak.
  for (uint32_t i = 0; i < length; ++i)
    echo.LevelData()[i] =
        EchoLevel(kFirstUs + step * static_cast<float>(i), 2.0f * c.samplePeriodUs, noise);
  echo.setLevelOffset(0.0f);
  echo.setEchoDetectionThreshold(-35.0f);
  // The same delays and levels as in EchoLevel, so that the peak markers sit on the peaks of the
  // curve.
  const float times[3] = {0.0f, kEchoDelayUs[0], kEchoDelayUs[1]};
  const float levels[3] = {0.0f, kEchoLevelDb[0], kEchoLevelDb[1]};
  echo.setPeakCount(3);
  for (uint32_t p = 0; p < 3; ++p) {
    echo.PeakTimes()[p] = times[p];
    echo.PeakLevels()[p] = levels[p];
  }
  // Span and centre repeat the values that FillSetup stores; they have to be changed together.
  echo.setSpanInSeconds(60e-6);
  echo.setCenterPositionInSeconds(20e-6);
  echo.setReferenceLevel(powerLevel);
}

// MER over the carriers: the rms MER shaped by the echoes' ripple across the channel.
void FillMerK(MerK& merk, const Channel& c) {
  constexpr double kSpacingHz8k = 8e6 * 7 / 64 / 8192;  // 8K carrier spacing in an 8 MHz channel
  const double spacingHz = kSpacingHz8k * 8192 /
                           (c.fft == kFft32k  ? 32768
                            : c.fft == kFft2k ? 2048
                                              : 8192);
  Noise noise(11);
  // Adds the echoes to the main path as complex amplitudes and takes the level of the sum. A
  // single echo of -20 dB has the amplitude 0.1 and would move the MER between +0.83 and -0.92 dB.
  // The carrier is a double because the display trace asks for positions between carriers.
  auto mer = [&](double carrier) {
    std::complex<double> h = 1.0;
    for (int e = 0; e < 2; ++e)
      h += std::polar(std::pow(10.0, kEchoLevelDb[e] / 20.0),
                      -2.0 * std::numbers::pi * carrier * spacingHz * kEchoDelayUs[e] * 1e-6);
    return kMerDb + 20.0 * std::log10(std::abs(h));
  };
  merk.setValid(true);
  merk.setCarrierCount(c.carriers);
  merk.setSampleCount(c.carriers);
  merk.setFFTMode(Sys::Ta::Enum::FFT::Type{c.fft});
  // Bounded by the array's capacity as well as by the carrier count.
  for (uint32_t k = 0; k < std::min(c.carriers, MerK::kCarrierCapacity); ++k)
    merk.MerValues()[k] = static_cast<float>(mer(k) + 0.7 * noise.gauss());
  for (uint32_t i = 0; i < MerK::kTracePoints; ++i) {
    // Spreads the points evenly, with the first on carrier 0 and the last on the last carrier.
    // Starting from a double keeps the fraction.
    const double carrier = double(i) * (c.carriers - 1) / (MerK::kTracePoints - 1);
    const double v = mer(carrier);
    merk.DisplayTrace1()[i] = static_cast<float>(v + 0.4 * noise.gauss());
    // The second trace stays at least 2.5 dB below the noise-free curve, as the absolute value
    // lets its noise go downwards alone.
    merk.DisplayTrace2()[i] = static_cast<float>(v - 2.5 - std::abs(noise.gauss()));
  }
  merk.setDetector(Sys::Ta::Enum::MERk::Detector::Type{0});
  merk.setTraceMode(Sys::Ta::Enum::MERk::TraceMode::Type{0});
  merk.setMerRms(kMerDb);
  merk.setMerKValue15(50.0);
  merk.setMerKValue16(50.0);
}

void FillSetup(Kdl::Ta::Dvb::Setup& setup, Standard standard, Mode mode) {
  // The setup numbers the standards by codes of its own, set apart from the TvStandard value in
  // the measurement.
  const uint32_t code = standard == Standard::DvbT2 ? 3 : standard == Standard::IsdbT ? 2 : 1;
  setup.get<Kdl::Common::EnumSettingBase>(Row::TvStandard).setValue(code);
  setup.get<Kdl::Common::EnumSettingBase>(Row::MeasurementMode)
      .setValue(static_cast<uint32_t>(mode));
  setup.get<Kdl::Common::DoubleSetting>(Row::Rf).set(kChannelFrequency);
  setup.get<Kdl::Common::DoubleSetting>(Row::RfWithoutOffset).set(kChannelFrequency);
  setup.get<Kdl::Common::DoubleSetting>(Row::ChannelBandwidth)
      .set(standard == Standard::IsdbT ? 6e6 : 8e6);
  // The display unit is dBuV while the measured level is stored in dBm, so a reader of the sample
  // has to convert.
  setup.get<Kdl::Common::EnumSettingBase>(Row::AmptUnit).setValue(Unit::dBuV);
  setup.get<Kdl::Common::EnumSettingBase>(Row::EchoPatternAutoSpan).setValue(0);
  // Span and centre are each held in two rows of the setup, and both rows get the same value.
  setup.get<Kdl::Common::DoubleSetting>(Row::EchoPatternSpan).set(60e-6);
  setup.get<Kdl::Common::DoubleSetting>(Row::EchoPatternSpanInSeconds).set(60e-6);
  setup.get<Kdl::Common::DoubleSetting>(Row::EchoPatternCenterPosition).set(20e-6);
  setup.get<Kdl::Common::DoubleSetting>(Row::EchoPatternCenterPositionInSeconds).set(20e-6);
}

}  // namespace

void FillTvSample(Kdl::Ta::Dvb::Dataset& dataset, Standard standard, Mode mode) {
  dataset.header.setApplicationName("DVB_TH_Receiver");
  dataset.header.setWstring10(u"Sample");
  // The second half of the instrument's name (16 characters at most, as the instrument keeps it).
  dataset.header.setWstring11(standard == Standard::DvbT2   ? u"DVB-T2 receiver"
                              : standard == Standard::IsdbT ? u"ISDB-T receiver"
                                                            : u"DVB-T receiver");
  dataset.header.setUnsigned20(2026);
  dataset.header.setUnsigned21(3);
  dataset.header.setUnsigned22(12);
  dataset.header.setUnsigned23(14);
  dataset.header.setUnsigned24(5);
  dataset.header.setUnsigned25(40);
  FillSetup(dataset.getSetup(), standard, mode);

  MeasurementData& m = dataset.getMeasurement();
  const Channel channel = ChannelOf(standard);
  FillCommon(m, standard);
  if (standard == Standard::DvbT) FillDvbT(m);
  if (standard == Standard::IsdbT) FillIsdbT(m);
  if (standard == Standard::DvbT2) FillDvbT2(m);
  FillConstellation(m, channel);
  // The power level is read back from the measurement, so FillCommon must have run before this.
  FillEchoPattern(*m.EchoPattern(0), channel, m.PowerLevel()->getValue());
  FillMerK(*m.MerK(0), channel);
}

// The dataset is filled completely before the file is saved, so a failure while filling leaves an
// existing file alone.
void WriteTvSample(const std::filesystem::path& file, Standard standard, Mode mode) {
  auto dataset = std::make_unique<Kdl::Ta::Dvb::Dataset>();
  FillTvSample(*dataset, standard, mode);
  Sys::Serialization::SaveFile(*dataset, file, Sys::Serialization::kCreatorPlx4View);
}

}  // namespace tv_samples
