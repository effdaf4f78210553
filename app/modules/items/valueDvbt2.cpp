// DVB-T2 items: the demodulator results (L1 and PLP MER, PLP EVM, LDPC iterations, the error
// ratios before LDPC and BCH, the baseband-frame and transport-stream packet error ratios, the
// decoded PLP id) and the L1 signalling (the decoded PLP's entry of the PLP table, the pilot
// pattern, bandwidth extension, rotation and ESR5).
#include <cmath>

#include "modules/codes/unitCodes.h"
#include "modules/items/valueTv.h"

namespace vdk {
namespace {

using namespace items::tv;

// A field of PLP entry 0.
#define VDK_PLP_FIELD(member)                                                     \
  FieldRef {                                                                      \
    static_cast<uint32_t>(VDK_DVB(plp).offset + offsetof(SwpMtDvbt2PLP, member)), \
        static_cast<uint32_t>(sizeof(SwpMtDvbt2PLP::member)), false               \
  }
// Pairs a PLP member with the member of the same name plus State, so VDK_PLP(fecType) needs both
// fecType and fecTypeState in SwpMtDvbt2PLP. A member without such a partner does not compile.
#define VDK_PLP(member)                                                      \
  TvValue {                                                                  \
    VDK_PLP_FIELD(member), VDK_PLP_FIELD(member##State), {0, 0}, 1, {}, true \
  }

// ---- demodulator results -------------------------------------------------------------------

constexpr TvValue kMerL1Rms = VDK_TV(merL1Rms, VDK_DVB(merL1RmsLimit));
// The demodulator results name a limit field besides their value, and the table rows pass both on
// as one TvValue.
constexpr TvValue kMerL1Peak = VDK_TV(merL1Peak, VDK_DVB(merL1PeakLimit));
constexpr TvValue kMerPlpRms = VDK_TV(merPlpRms, VDK_DVB(merPlpRmsLimit));
constexpr TvValue kMerPlpPeak = VDK_TV(merPlpPeak, VDK_DVB(merPlpPeakLimit));
constexpr TvValue kEvmPlpRms = VDK_TV(evmPlpRms, VDK_DVB(evmPlpRmsLimit));
constexpr TvValue kEvmPlpPeak = VDK_TV(evmPlpPeak, VDK_DVB(evmPlpPeakLimit));
constexpr TvValue kLdpcIterations = VDK_TV(ldpcIterations, VDK_DVB(ldpcIterationsLimit));
constexpr TvValue kBerLdpc = VDK_TV(berLdpc, VDK_DVB(berLdpcLimit));
constexpr TvValue kBerBch = VDK_TV(berBch, VDK_DVB(berBchLimit));
constexpr TvValue kBbFrame = VDK_TV(bbFrameErrorRatio, VDK_DVB(bbFrameErrorRatioLimit));
// Used by the two hand-written functions below as well as by the table, because this ratio can be
// replaced by a status text.
constexpr TvValue kTsPer = VDK_TV(tsPacketErrorRatio, VDK_DVB(tsPacketErrorRatioLimit));
// The id is a plain identifier, so it is declared without a limit field.
constexpr TvValue kDecodedPlpId = VDK_TV(decodedPlpId);
// The status of the transport-stream packet error ratio (why there is none).
constexpr FieldRef kTsPerStatus = VDK_DVB(t2Code521);

// Fixing format and unit under one name keeps the four MER rows alike; ShowEvm does the same for
// the two EVM rows.
constexpr auto ShowMer = ShowFixed<-1, unit::kDb>;
constexpr auto ShowEvm = ShowFixed<-2, unit::kPercent>;

// The ratio, or the status that says why there is none ("n/a (GSE)").
void vlGetTsPacketErrorRatio(Items& it, GetCall& c) {
  const Register* r = items::Check(it, c.rgId, "vlGetTsPacketErrorRatio");
  if (!r) return;
  // The state field picks the source: a present ratio is formatted, and otherwise the status code
  // is turned into text, so the item does not fall back to the usual no-value text.
  if (Shown(r->RgDvbDob.tsPacketErrorRatioState))
    c.value = ErrorRatioText(it, Load<ErrorRatio>(*r, kTsPer.value));
  else
    c.value = SuTsPerStatusToString(it.lang, r->RgDvbDob.t2Code521);
}

// A text without a lower-case "e" (searched as it is) is a status text.
bool vlSetTsPacketErrorRatio(Items& it, SetCall& c) {
  Register* r = items::Check(it, c.rgId, "vlSetTsPacketErrorRatio");
  if (!r) return false;
  SwpMtDvbDob& d = r->RgDvbDob;
  // A ratio must therefore come in exponent form: "1.0e-6" is parsed as a number, while "0" or
  // "1.0E-6" is looked up as a status text.
  if (!c.value.contains('e')) {
    // The limit result is dropped on both paths, as it belonged to the value being replaced.
    d.tsPacketErrorRatioLimit = 0;
    d.t2Code521 = SuTsPerStatusToNumber(it.lang, c.value);
    // Makes the getter show the status just stored. The old ratio stays in its field but is no
    // longer displayed.
    d.tsPacketErrorRatioState = kStateNone;
    return true;
  }
  const auto ratio = ErrorRatioParse(c.value, Load<ErrorRatio>(*r, kTsPer.value));
  // Parsing comes before the first write, so a refused text leaves ratio, state, status and limit
  // result as they were.
  if (!ratio) return false;
  d.tsPacketErrorRatioLimit = 0;
  d.tsPacketErrorRatioState = kStatePresent;
  // Clears the earlier reason for a missing ratio, which would otherwise remain beside a present
  // one.
  d.t2Code521 = 0;
  Save(*r, kTsPer.value, *ratio);
  return true;
}

// ---- L1 signalling -----------------------------------------------------------------------------

constexpr TvValue kPlpFecType = VDK_PLP(fecType);
constexpr TvValue kPlpCodeRate = VDK_PLP(codeRate);
constexpr TvValue kPlpPayloadType = VDK_PLP(payloadType);
constexpr TvValue kPlpTimeIntlvType = VDK_PLP(timeInterleavingType);
// Unlike the coded entries around it, this one is a plain number, so its table row uses a decimal
// display and a byte parser instead of a text table.
constexpr TvValue kPlpTimeIntlvLength = VDK_PLP(timeInterleavingLength);
constexpr TvValue kPlpNumBlocksMax = VDK_PLP(numBlocksMax);
constexpr TvValue kPlpMode = VDK_PLP(plpMode);
constexpr TvValue kPlpStaticFlag = VDK_PLP(staticFlag);
constexpr TvValue kPlpStaticPaddingFlag = VDK_PLP(staticPaddingFlag);
constexpr TvValue kPlpFixedFreqFlag = VDK_PLP(fixedFrequencyFlag);
constexpr TvValue kPlpFirstRfIndex = VDK_PLP(firstRfIndex);
constexpr TvValue kPlpInBandA = VDK_PLP(inBandA);
constexpr TvValue kPlpInBandB = VDK_PLP(inBandB);
// Shown and read as hexadecimal, unlike the other numeric PLP entries, which are decimal.
constexpr TvValue kPlpReserved1 = VDK_PLP(reserved1);
constexpr TvValue kPlpFirstFrameIndex = VDK_PLP(firstFrameIndex);
constexpr TvValue kPlpFrameInterval = VDK_PLP(frameInterval);
// From here on the values are fields of the DVB result itself and not of the PLP entry, hence the
// other macro.
constexpr TvValue kPilotPattern = VDK_TV(pilotPattern);
constexpr TvValue kBandwidthExtension = VDK_TV(bandwidthExtension);
constexpr TvValue kRotation = VDK_TV(rotation);
// Only its setter is generic; the getter is written out below to keep the unit in place when there
// is no value.
constexpr TvValue kEsr5 = VDK_TV(esr5);

// The unit is "%" with or without a value.
void vlGetEsr5(Items& it, GetCall& c) {
  // If the check fails, neither unit nor value is touched.
  if (const Register* r = items::Check(it, c.rgId, "vlGetEsr5")) {
    c.unit = it.unitText(unit::kPercent);
    c.value = Shown(r->RgDvbDob.esr5State) ? QString::number(r->RgDvbDob.esr5) : it.noValue();
  }
}
// The largest whole number not above the text's number.
std::optional<int32_t> ToFloor(Items&, const Register&, FieldRef, const QString& text) {
  // The parameter list is the one Set expects from a converter; only the text matters here, so the
  // others stay unnamed.
  const auto n = items::Number(text);
  if (!n) return std::nullopt;
  // Rounds towards minus infinity and not towards zero: "2.7" gives 2 and "-2.3" gives -3.
  const double f = std::floor(*n);
  // Converting a double outside the int32_t range is undefined in C++, so the range is tested
  // before the cast. Flooring comes first, so "2147483647.9" is still accepted as 2147483647,
  // while "2147483648" is refused.
  if (f < -2147483648.0 || f > 2147483647.0) return std::nullopt;
  return static_cast<int32_t>(f);
}

}  // namespace

// Most rows are generated: ValueRow joins a value to its storage type, display and parser, and
// PairRow joins a coded value to its text table. The packet error ratio is spelled out because its
// setter also writes the status field, and ESR5 because of its own getter. Where a row has two
// item numbers, both reach the same field. The table is built once, on the first call.
const ItemFamily& Dvbt2Items() {
  static const ItemFamily family{
      "DVB-T2",
      {
          ValueRow<kMerL1Rms, double, ShowMer, ToDouble>({12054, 12055}, ItemShape::B),
          ValueRow<kMerL1Peak, double, ShowMer, ToDouble>({12056, 12057}, ItemShape::B),
          ValueRow<kMerPlpRms, double, ShowMer, ToDouble>({12058, 12059}, ItemShape::B),
          ValueRow<kMerPlpPeak, double, ShowMer, ToDouble>({12060, 12061}, ItemShape::B),
          ValueRow<kEvmPlpRms, double, ShowEvm, ToDouble>({12062, 12063}, ItemShape::B),
          ValueRow<kEvmPlpPeak, double, ShowEvm, ToDouble>({12064, 12065}, ItemShape::B),
          ValueRow<kLdpcIterations, double, ShowFixed<-1>, ToDouble>({12066, 12067}),
          ValueRow<kBerLdpc, ErrorRatio, ShowRatio, ToRatio>({12068, 12069}),
          ValueRow<kBerBch, ErrorRatio, ShowRatio, ToRatio>({12070, 12071}),
          ValueRow<kBbFrame, ErrorRatio, ShowRatio, ToRatio>({12072, 12073}),
          {{12074, 12075},
           ItemShape::C,
           vlGetTsPacketErrorRatio,
           vlSetTsPacketErrorRatio,
           0,
           {kTsPer.value, kTsPer.state, kTsPer.verdict, kTsPerStatus}},
          ValueRow<kDecodedPlpId, uint8_t, ShowDecimal<uint8_t>, ToByte>({12076, 12077}),
          PairRow<kPlpFecType, kSuFecType>({12091}),
          PairRow<kPlpCodeRate, kSuCodeRate>({12092}),
          PairRow<kPlpPayloadType, kSuPayloadType>({12093}),
          PairRow<kPlpTimeIntlvType, kSuTimeIntlvType>({12094}),
          ValueRow<kPlpTimeIntlvLength, uint8_t, ShowDecimal<uint8_t>, ToByte>({12095}),
          ValueRow<kPlpNumBlocksMax, int16_t, ShowDecimal<int16_t>, ToInt16>({12096}),
          PairRow<kPlpMode, kSuPlpMode>({12097}),
          PairRow<kPlpStaticFlag, kSuDvbOnOff>({12098}),
          PairRow<kPlpStaticPaddingFlag, kSuDvbOnOff>({12099}),
          PairRow<kPlpFixedFreqFlag, kSuDvbOnOff>({12100}),
          ValueRow<kPlpFirstRfIndex, uint8_t, ShowDecimal<uint8_t>, ToByte>({12101}),
          PairRow<kPlpInBandA, kSuDvbOnOff>({12102}),
          PairRow<kPlpInBandB, kSuDvbOnOff>({12103}),
          ValueRow<kPlpReserved1, uint8_t, ShowHex, HexToByte>({12104}),
          ValueRow<kPlpFirstFrameIndex, uint8_t, ShowDecimal<uint8_t>, ToByte>({12105}),
          ValueRow<kPlpFrameInterval, uint8_t, ShowDecimal<uint8_t>, ToByte>({12106}),
          PairRow<kPilotPattern, kSuPilotPattern>({12079, 12080}),
          PairRow<kBandwidthExtension, kSuDvbOnOff>({12081, 12082}),
          PairRow<kRotation, kSuDvbOnOff>({12089, 12090}),
          {{12085, 12086}, ItemShape::B, vlGetEsr5, Set<int32_t, kEsr5, ToFloor>, 0, Writes(kEsr5)},
      }};
  return family;
}

}  // namespace vdk
