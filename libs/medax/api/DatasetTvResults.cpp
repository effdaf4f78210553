// Copying the TV dataset's measurement result and MPEG information into the program's records.
//
// Every measured parameter is copied by one rule: the value (a code through its table), its state
// through the six-state table and, where the record has them, its limit-check result through the
// limit check mode table and its unit through the unit table. The records are packed: fields are
// assigned, never bound to references.
#include <algorithm>
#include <string>

#include "api/CodeTables.h"
#include "api/DatasetTv.h"
#include "api/Datasets.h"
#include "api/Frame.h"
#include "setups/SaSetup.h"
#include "values/EnumSetting.h"

namespace Kdl::Api {

namespace {

using Row = Kdl::Ta::Dvb::Setup::Row;
using Sys::Ta::Dvb::MeasurementData;

// Works for every parameter type that has getStatus(). The pointer is used unchecked, so the
// measurement must supply the parameter.
template <class P>
uint8_t State(const P* p) {
  return Codes::kSixState.forward(p->getStatus());
}
// Only for parameters that have a limit result; using it on another type does not compile.
template <class P>
uint8_t Limit(const P* p) {
  return Codes::kLimitCheckMode.forward(p->getLimitResult());
}
// The raw value is cast to the tables' unsigned index type first, so enumerations and integers can
// share this helper.
template <class P>
uint8_t Code(const CodeTable& table, const P* p) {
  return table.forward(static_cast<uint32_t>(p->getValue()));
}
// ULongInt is a wrapper whose number sits in its value member. The if constexpr drops the branch
// that would not compile for the other type. The test needs the exact return type, so a getter
// returning a reference to ULongInt would take the cast branch.
template <class P>
uint32_t Number(const P* p) {
  if constexpr (std::is_same_v<decltype(p->getValue()), Sys::Serialization::ULongInt>)
    return p->getValue().value;
  else
    return static_cast<uint32_t>(p->getValue());
}

// Value and state; value, state and limit; an error rate word by word.
#define TV_VS(field, p)         \
  do {                          \
    auto* p_ = (p);             \
    r.field = p_->getValue();   \
    r.field##State = State(p_); \
  } while (0)
// These macros expect a record named r in scope and build the field names by pasting:
// TV_VSL(level, p) writes r.level, r.levelState and r.levelLimit. The parameter expression is
// evaluated once, into p_, and the do-while makes the whole a single statement.
#define TV_VSL(field, p)        \
  do {                          \
    auto* p_ = (p);             \
    r.field = p_->getValue();   \
    r.field##State = State(p_); \
    r.field##Limit = Limit(p_); \
  } while (0)
// The cast follows the type of the record field, so changing a field's width needs no change here,
// but a number too large for a narrow field is cut.
#define TV_NS(field, p)                                   \
  do {                                                    \
    auto* p_ = (p);                                       \
    r.field = static_cast<decltype(r.field)>(Number(p_)); \
    r.field##State = State(p_);                           \
  } while (0)
// Give the bare table name; the macro adds Codes:: itself. No limit is written, so a parameter
// that has one needs a separate assignment.
#define TV_CS(field, table, p)        \
  do {                                \
    auto* p_ = (p);                   \
    r.field = Code(Codes::table, p_); \
    r.field##State = State(p_);       \
  } while (0)
// The rate is read once into a local, so mantissa and exponent belong to the same value. Both
// parts are stored separately and never combined into one number.
#define TV_RATE(field, p)                                        \
  do {                                                           \
    auto* p_ = (p);                                              \
    const Sys::Ta::ErrorRateType rate = p_->getValue();          \
    r.field.mantissa = static_cast<int32_t>(rate.getMantissa()); \
    r.field.exponent = rate.exponent;                            \
    r.field##State = State(p_);                                  \
    r.field##Limit = Limit(p_);                                  \
  } while (0)
// The same for entry i of a per-layer array.
#define TV_LAYER_VS(field, i, p)   \
  do {                             \
    auto* p_ = (p);                \
    r.field[i] = p_->getValue();   \
    r.field##State[i] = State(p_); \
  } while (0)
// The index is expanded several times in these layer macros, so pass a plain variable or constant,
// never an expression with a side effect.
#define TV_LAYER_VSL(field, i, p)  \
  do {                             \
    auto* p_ = (p);                \
    r.field[i] = p_->getValue();   \
    r.field##State[i] = State(p_); \
    r.field##Limit[i] = Limit(p_); \
  } while (0)
// Always stores an int32_t, unlike TV_NS, which adapts to the field.
#define TV_LAYER_NSL(field, i, p)                  \
  do {                                             \
    auto* p_ = (p);                                \
    r.field[i] = static_cast<int32_t>(Number(p_)); \
    r.field##State[i] = State(p_);                 \
    r.field##Limit[i] = Limit(p_);                 \
  } while (0)
// The table code goes to the field and the six-state code to the State array, both at the same
// layer index.
#define TV_LAYER_CS(field, i, table, p)  \
  do {                                   \
    auto* p_ = (p);                      \
    r.field[i] = Code(Codes::table, p_); \
    r.field##State[i] = State(p_);       \
  } while (0)
#define TV_LAYER_RATE(field, i, p)                                  \
  do {                                                              \
    auto* p_ = (p);                                                 \
    const Sys::Ta::ErrorRateType rate = p_->getValue();             \
    r.field[i].mantissa = static_cast<int32_t>(rate.getMantissa()); \
    r.field[i].exponent = rate.exponent;                            \
    r.field##State[i] = State(p_);                                  \
    r.field##Limit[i] = Limit(p_);                                  \
  } while (0)

// The MER(k) result the getters show: result 2 while "MER(k)TraceView" is on, else result 0.
const Sys::Ta::Dvb::MerK& ShownMerK(const Kdl::Ta::Dvb::Dataset& d) {
  // A setting of 1 selects result 2, anything else result 0. The reference points into the dataset
  // and lasts only as long as that does.
  const uint32_t index = TvCode(d.getSetup(), Row::MerKTraceView) == 1 ? 2 : 0;
  return *d.getMeasurement().MerK(index);
}

// Runs for every TV standard and before the part for the standard, so what CopyDvbT2 writes again,
// such as symbolsProcessed, ends with the later value.
void CopyCommon(const Kdl::Ta::Dvb::Dataset& d, SwpMtDvbDob& r) {
  const MeasurementData& m = d.getMeasurement();
  // The record gets the table's code, while GetDvbDob branches on the raw value of the same
  // parameter. The two numbers must not be mixed.
  r.standard = Code(Codes::kTvStandard, m.TvStandard());
  // The flag is only reported. All fields below are copied whether or not it is set.
  r.resultValid = m.getStateFlag() ? 1 : 0;
  r.bitstream = Code(Codes::kBitstream, m.DemodBitStream());
  TV_VSL(level, m.PowerLevel());
  r.levelUnit = Codes::kUnit.forward(m.PowerLevel()->getUnit());
  r.crestFactor = m.CrestFactor()->getValue();
  TV_VSL(carrierOffset, m.CarrierFrequencyOffset());
  TV_VSL(symbolRateOffset, m.SymbolRateOffset());
  TV_NS(symbolsProcessed, m.SymbolsProcessed());
  TV_CS(fftMode, kDvbFftMode, m.FFTMode());
  TV_CS(guardInterval, kDvbGuardInterval, m.GuardInterval());
  TV_NS(tpsReserved, m.ReservedBits());
  TV_CS(sidebandPosition, kDvbFlag, m.SidebandPosition());
  // TV_CS writes value and state only, so the limit of this parameter is added by hand.
  r.sidebandPositionLimit = Limit(m.SidebandPosition());
  TV_CS(demodulatorLock, kDvbFlag, m.DemodulatorLock());
  TV_CS(fecDecoderLock, kDvbFlag, m.FecDecoderLock());

  // The raster's cell depth is the constellation's 16-bit value.
  r.measurementShort72 = static_cast<int16_t>(m.getConstellationCellDepth());
  r.constellationRows = static_cast<int32_t>(m.getConstellationRows());
  r.constellationColumns = static_cast<int32_t>(m.getConstellationColumns());
  // All MER(k) fields come from this one result, so they stay consistent with each other when the
  // trace view setting changes.
  const Sys::Ta::Dvb::MerK& merK = ShownMerK(d);
  r.merKSamples = static_cast<double>(merK.getSampleCount());
  r.merKValid = merK.getValid() ? 1 : 0;
  r.merKRms = merK.getMerRms();
  r.measurementLong104 = static_cast<int32_t>(merK.getCarrierCount());
  r.measurementLong108 = static_cast<int32_t>(merK.getExtendedCarrierCount());
  r.acquisition = static_cast<uint8_t>(merK.getAcquisition());

  // The first phase/group-delay data set: its samples, and its further samples when flagged.
  const auto& first = m.ChannelAnalysisData(0);
  // With 1000 samples and 200 additional ones this gives 1200 when the flag is set, and 1000 when
  // it is not.
  double samples = first.getSampleCount();
  if (first.getChannelFlag25()) samples += first.getAdditionalSampleCount();
  r.phaseGdSamples = samples;
}

// The three layers are copied into the per-layer arrays; the totals and the signalling flags exist
// once and follow after the loop.
void CopyIsdbT(const MeasurementData& m, SwpMtDvbDob& r) {
  for (uint32_t i = 0; i < 3; ++i) {
    // i counts in the measurement's order and layer is the slot in the record. Use i for reading
    // and layer for writing, as the table may map them to different numbers.
    const uint8_t layer = Codes::kLayer.forward(i);
    TV_LAYER_VS(tsBitrate, layer, m.MpegTsBitrate(i));
    TV_LAYER_VSL(merRms, layer, m.MERrms(i));
    TV_LAYER_RATE(berViterbi, layer, m.BERbeforeViterbi(i));
    TV_LAYER_RATE(berReedSolomon, layer, m.BERbeforeReedSolomon(i));
    TV_LAYER_RATE(berAfterReedSolomon, layer, m.BERafterReedSolomon(i));
    TV_LAYER_NSL(packetErrors, layer, m.PacketErrors(i));
    TV_LAYER_CS(constellation, layer, kDvbConstellation, m.Modulation(i));
    // Written out because no layer macro stores a cast number with a state but without a limit.
    r.segments[layer] = static_cast<int32_t>(m.SegmentCount(i)->getValue());
    r.segmentsState[layer] = State(m.SegmentCount(i));
    TV_LAYER_CS(layerCodeRate, layer, kDvbCodeRate, m.LayerCodeRate(i));
    TV_LAYER_CS(timeInterleaving, layer, kDvbTimeInterleaving, m.TimeInterleaving(i));
  }
  TV_VS(merTotalRms, m.MERTotalrms());
  TV_VS(merTotalPeak, m.MERTotalpeak());
  TV_VS(merTmcc, m.MERTMCC());
  TV_VS(merAc, m.MERAC());
  TV_CS(systemIdentification, kDvbFlag, m.SystemIdentification());
  TV_CS(parameterSwitching, kDvbParameterSwitching, m.ParameterSwitchingIndicator());
  TV_CS(emergencyAlarm, kDvbFlag, m.EmergencyAlarmBroadcasting());
  TV_CS(partialReception, kDvbFlag, m.PartialReception());
  r.phaseShiftCorrection = static_cast<double>(m.PhaseShiftCorrection()->getValue());
  r.phaseShiftCorrectionState = State(m.PhaseShiftCorrection());
  // The same parameter that CopyCommon stored in tpsReserved, here as a double in the field for
  // this standard.
  r.reservedBits = static_cast<double>(m.ReservedBits()->getValue());
  r.reservedBitsState = State(m.ReservedBits());
}

// There are no layers here, so the per-layer arrays are filled in slot 0 only and their other
// slots keep what the caller's record held.
void CopyDvbTH(const MeasurementData& m, SwpMtDvbDob& r) {
  TV_LAYER_VS(tsBitrate, 0, m.MpegTsBitrate());
  TV_LAYER_VSL(merRms, 0, m.MERrms());
  TV_LAYER_VSL(merPeak, 0, m.MERpeak());
  TV_LAYER_RATE(berViterbi, 0, m.BERbeforeViterbi());
  TV_LAYER_RATE(berReedSolomon, 0, m.BERbeforeReedSolomon());
  TV_LAYER_RATE(per, 0, m.PER());
  TV_LAYER_NSL(packetErrors, 0, m.PacketErrors());
  TV_LAYER_CS(constellation, 0, kDvbConstellation, m.Modulation());
  // Cast by hand for the same reason as in CopyIsdbT: a state, but no limit result.
  r.segments[0] = static_cast<int32_t>(m.SegmentCount()->getValue());
  r.segmentsState[0] = State(m.SegmentCount());
  TV_VSL(evmRms, m.EVMrms());
  TV_VSL(evmPeak, m.EVMpeak());
  TV_CS(hierarchy, kDvbHierarchy, m.Hierarchy());
  TV_NS(cellId, m.CellId());
  TV_CS(mpeFecHp, kDvbFlag, m.MpeFecHighPriority());
  TV_CS(mpeFecLp, kDvbFlag, m.MpeFecLowPriority());
  TV_CS(timeSlicingHp, kDvbFlag, m.TimeSlicingHighPriority());
  TV_CS(timeSlicingLp, kDvbFlag, m.TimeSlicingLowPriority());
  TV_NS(lengthIndicator, m.LengthIndicator());
  // The two priorities have separate code rates, so the layerCodeRate array is not used for this
  // standard.
  TV_CS(codeRateHp, kDvbCodeRate, m.CodeRateHighPriority());
  TV_CS(codeRateLp, kDvbCodeRate, m.CodeRateLowPriority());
  TV_CS(interleaver, kDvbFlag, m.Interleaver());
}

// The L1-pre signalling in the order of the measurement's DVB-T2 L1 parameters.
void CopyL1Pre(const MeasurementData& m, SwpMtDvbt2L1Pre& r) {
  // The parameter is called r because the macros write to that name; here it is the L1-pre group,
  // not the whole record.
  TV_CS(item01, kDvbL1PreItem01, m.T2Version());
  TV_CS(item02, kDvbFecType, m.TransmissionSystem());
  TV_CS(guardInterval, kDvbGuardInterval, m.T2GuardInterval());
  TV_CS(pilotPattern, kDvbPilotPattern, m.T2PilotPattern());
  TV_CS(item05, kDvbFlag, m.T2Flag1());
  TV_NS(item06, m.T2Value1());
  TV_NS(item07, m.T2Value2());
  TV_CS(item08, kDvbL1PreItem08, m.Papr());
  TV_NS(item09, m.T2Value3());
  // Items 10 and 11 take values 5 and 4, in that order. The numbers in the getter names do not
  // follow the record, so do not sort these lines.
  TV_NS(item10, m.T2Value5());
  TV_NS(item11, m.T2Value4());
  TV_NS(item12, m.T2Value6());
  TV_NS(item13, m.T2Value7());
  TV_NS(item14, m.T2Size1());
  TV_CS(l1Modulation, kDvbConstellation, m.L1Modulation());
  TV_CS(l1CodeRate, kDvbCodeRate, m.L1CodeRate());
  // Several parameters share one code table. Item 2 and the time interleaving type of a PLP also
  // use this one, so a change to it reaches all of them.
  TV_CS(item17, kDvbFecType, m.L1FecType());
  TV_CS(item18, kDvbFlag, m.T2Flag2());
  TV_NS(item19, m.T2Size2());
  TV_NS(item20, m.T2Size3());
  TV_CS(item21, kDvbFlag, m.T2Flag3());
  TV_CS(item22, kDvbHierarchy, m.L1StreamType());
  TV_NS(item23, m.T2Value8());
  TV_NS(item24, m.T2Value9());
  TV_NS(item25, m.T2Value10());
  TV_NS(item26, m.T2Value11());
  TV_NS(item27, m.T2Value12());
}

// Fills one table entry; i is the position in the table, not the PLP id. CopyDvbT2 reads plpId and
// plpIdState from the result to find the decoded PLP.
void CopyPlp(const MeasurementData& m, uint16_t i, SwpMtDvbt2PLP& r) {
  TV_NS(firstValue, m.PlpValue10(i));
  r.plpId = static_cast<uint8_t>(m.PlpId(i)->getValue());
  r.plpIdState = State(m.PlpId(i));
  TV_CS(plpType, kDvbPlpType, m.PlpType(i));
  TV_CS(modulation, kDvbConstellation, m.PlpConstellation(i));
  TV_CS(rotation, kDvbFlag, m.PlpRotation(i));
  TV_CS(fecType, kDvbFecType, m.PlpFecType(i));
  TV_CS(codeRate, kDvbCodeRate, m.PlpCodeRate(i));
  TV_CS(payloadType, kDvbPayloadType, m.PlpPayloadType(i));
  TV_CS(timeInterleavingType, kDvbFecType, m.PlpTimeInterleavingType(i));
  TV_NS(timeInterleavingLength, m.PlpTimeInterleavingLength(i));
  TV_NS(numBlocksMax, m.PlpNumBlocksMax(i));
  TV_CS(plpMode, kDvbHierarchy, m.PlpMode(i));
  TV_CS(staticFlag, kDvbFlag, m.PlpStaticFlag(i));
  TV_CS(staticPaddingFlag, kDvbFlag, m.PlpStaticPaddingFlag(i));
  TV_CS(fixedFrequencyFlag, kDvbFlag, m.PlpFixedFrequencyFlag(i));
  TV_NS(firstRfIndex, m.PlpFirstRfIndex(i));
  TV_CS(inBandA, kDvbFlag, m.PlpInBandSignallingA(i));
  TV_CS(inBandB, kDvbFlag, m.PlpInBandSignallingB(i));
  TV_NS(reserved1, m.PlpReserved1(i));
  TV_NS(firstFrameIndex, m.PlpFirstFrameIndex(i));
  TV_NS(frameInterval, m.PlpFrameInterval(i));
}

void CopyDvbT2(const MeasurementData& m, SwpMtDvbDob& r) {
  TV_NS(symbolsProcessed, m.SymbolsProcessed());
  TV_CS(pilotPattern, kDvbPilotPattern, m.PilotPattern());
  TV_CS(bandwidthExtension, kDvbFlag, m.BandwidthExtension());
  // Must be copied before the PLP table, because the loop below compares each entry's id with it.
  TV_NS(decodedPlpId, m.DecodedPlpId());
  TV_CS(rotation, kDvbFlag, m.PlpRotation());
  // This standard reports one constellation, that of the PLP, and stores it in slot 0 of the
  // per-layer array.
  TV_LAYER_CS(constellation, 0, kDvbConstellation, m.PlpModulation());
  TV_VSL(merL1Rms, m.MERL1rms());
  TV_VSL(merL1Peak, m.MERL1peak());
  TV_VSL(merPlpRms, m.MERPLPrms());
  TV_VSL(merPlpPeak, m.MERPLPpeak());
  TV_VSL(evmPlpRms, m.EVMPLPrms());
  TV_VSL(evmPlpPeak, m.EVMPLPpeak());
  TV_VSL(ldpcIterations, m.LdpcIterations());
  TV_RATE(berLdpc, m.BERbeforeLDPC());
  TV_RATE(berBch, m.BERbeforeBCH());
  TV_RATE(bbFrameErrorRatio, m.BBFRAMEErrorRatio());
  TV_RATE(tsPacketErrorRatio, m.TSPacketErrorRatio());
  TV_CS(t2Code521, kDvbT2Code521, m.TSPacketValidity());
  TV_NS(esr5, m.Esr5());
  CopyL1Pre(m, r.l1Pre);
  // The byte result after the L1-pre group is the number of PLPs.
  TV_NS(t2Value655, m.PlpCount());

  // The PLP table: all 255 entries; the last entry holding the decoded PLP id (delivered) wins.
  r.decodedPlpIndex = 0;
  // All entries are copied, however many PLPs were counted, so a reader goes by the count or by
  // the states.
  for (uint16_t i = 0; i < 255; ++i) {
    // The entry is copied out, filled and stored back whole. Starting from the old entry keeps any
    // field that CopyPlp does not write.
    SwpMtDvbt2PLP plp = r.plp[i];
    CopyPlp(m, i, plp);
    r.plp[i] = plp;
    // If the decoded id is 5 and entries 3 and 9 both hold id 5 with state code 2, the index ends
    // as 9. Without a match it stays 0, which looks the same as a match in entry 0.
    if (plp.plpId == r.decodedPlpId && plp.plpIdState == 2)
      r.decodedPlpIndex = static_cast<uint8_t>(i);
  }

  // The L1-post values in the order of the measurement's tail parameters.
  TV_NS(l1PostValue11964, m.T2Value13());
  TV_NS(l1PostValue11969, m.T2Value14());
  TV_NS(l1PostValue11971, m.T2Value15());
  TV_NS(l1PostValue11976, m.T2Value16());
  TV_NS(l1PostValue11981, m.T2Size4());
  r.l1PostValue11984 = static_cast<int32_t>(Number(m.T2Value17()));
  r.l1PostValue11984State = static_cast<uint8_t>(m.T2Value17()->getStatus());
  TV_NS(l1PostValue11989, m.T2Value18());

  // A fixed number of entries is copied, each value with its own state.
  for (uint16_t i = 0; i < 15; ++i) {
    SwpMtDvbt2PLPAuxStream& aux = r.auxStream[i];
    aux.streamType = Code(Codes::kDvbAuxStreamType, m.AuxStreamType(i));
    aux.streamTypeState = State(m.AuxStreamType(i));
    aux.privateConfig = static_cast<int32_t>(Number(m.AuxStreamValue(i)));
    aux.privateConfigState = State(m.AuxStreamValue(i));
  }
  // Each entry pairs an index with a frequency, and the two carry separate states.
  for (uint16_t i = 0; i < 8; ++i) {
    SwpMtDvbt2PLPAuxRF& rf = r.auxRf[i];
    rf.rfIndex = static_cast<uint8_t>(Number(m.AuxRfValue1(i)));
    rf.rfIndexState = State(m.AuxRfValue1(i));
    rf.frequency = static_cast<int32_t>(Number(m.AuxRfValue2(i)));
    rf.frequencyState = State(m.AuxRfValue2(i));
  }
}

// At most n characters of a wide text, each narrowed to its low byte; the rest of the field is
// NUL-filled (a shorter name never shows the tail of an older one).
void NarrowName(char* field, size_t n, const std::u16string& text) {
  // With n = 4, the text ABCDEF gives ABCD and no NUL, while AB gives AB and two NULs. Readers
  // must therefore go by the field's size and not expect a terminator.
  const size_t count = std::min(n, text.size());
  NarrowChars(field, text.data(), count);
  std::fill(field + count, field + n, '\0');
}

}  // namespace

// The pointer is borrowed; the loaded datasets keep ownership, so do not delete it or hold it
// after another dataset is loaded.
Kdl::Ta::Dvb::Dataset* TvDataset() {
  return Loaded().tv.get();
}

// Tries the setting classes one after another and returns at the first match. The stored item,
// flag or number comes back as it is, without a code table.
uint32_t TvCode(const Kdl::Ta::Dvb::Setup& setup, Row row) {
  const auto& object = setup.object(row);
  if (auto* e = dynamic_cast<const Kdl::Common::EnumSettingBase*>(&object)) return e->getItem();
  if (auto* b = dynamic_cast<const Kdl::Common::BoolSetting*>(&object))
    return b->getValue() ? 1 : 0;
  if (auto* u = dynamic_cast<const Kdl::Common::UnsignedIntegerSetting*>(&object))
    return u->getValue();
  // A negative setting wraps: -1 comes back as 4294967295, so a caller that expects negative
  // values must cast back to a signed type.
  if (auto* i = dynamic_cast<const Kdl::Common::IntegerSetting*>(&object))
    return static_cast<uint32_t>(i->getValue());
  // Reached for rows of another kind, such as a double, which TvValue reads. The getters here do
  // not catch it, so pass only rows that hold a number.
  throw std::logic_error("TV setting is not a number");
}

double TvValue(const Kdl::Ta::Dvb::Setup& setup, Row row) {
  return setup.get<Kdl::Common::DoubleSettingBase>(row).getValue();
}

// Copies the common fields first, then the part for the measured standard. Status is written only
// at the end, so a null record or no TV dataset leaves it as it was.
void GetDvbDob(int16_t* status, int16_t, SwpMtDvbDob* record) {
  Kdl::Ta::Dvb::Dataset* d = TvDataset();
  if (!record) return;
  if (!d) {
    // Without a TV dataset only the spectrum setup's TV standard, and no status.
    if (const auto& spectrum = Loaded().spectrum)
      record->standard = Codes::kTvStandard.forward(
          spectrum->getSetup()->getMeasurementSettings()->getTvStandard()->getItem());
    return;
  }
  SwpMtDvbDob& r = *record;
  CopyCommon(*d, r);
  const MeasurementData& m = d->getMeasurement();
  // The raw value of the parameter, not the code stored in r.standard. Another value than 1 to 3
  // leaves only the common fields filled, and status still becomes 0.
  switch (static_cast<uint32_t>(m.TvStandard()->getValue())) {
    case 1:
      CopyDvbTH(m, r);
      break;
    case 2:
      CopyIsdbT(m, r);
      break;
    case 3:
      CopyDvbT2(m, r);
      break;
    default:
      break;
  }
  if (status) *status = 0;
}

void GetDvbMpegDecoderDob(int16_t* status, int16_t, SwpMtMpegDob* record) {
  // Unlike GetDvbDob, this getter reports failure up front, so both early exits below leave
  // kFailed in status.
  if (status) *status = kFailed;
  Kdl::Ta::Dvb::Dataset* d = TvDataset();
  if (!d || !record) return;
  const Sys::Ta::Dvb::MpegData& mpeg = d->getMpeg();
  SwpMtMpegDob& r = *record;
  // Invalid MPEG data is still copied and still ends with status 0, so a caller has to look at
  // this field.
  r.valid = mpeg.isValid() ? 1 : 0;
  const auto* network = mpeg.NetworkInfo();
  r.networkId = static_cast<int32_t>(network->getNumber());
  // sizeof gives the length of the character array in the record, so resizing the field needs no
  // change here.
  NarrowName(r.networkProvider, sizeof r.networkProvider, network->getName());
  const auto* decoded = mpeg.DecodedServiceInfo();
  // Service, video and audio all come from the one decoded service, so they belong together.
  r.serviceId = static_cast<int32_t>(decoded->Service()->getNumber());
  NarrowName(r.serviceName, sizeof r.serviceName, decoded->Service()->getName());
  const auto* video = decoded->Video();
  r.videoPid = static_cast<int32_t>(video->getVideoValue1());
  r.videoDataRate = static_cast<int32_t>(video->getVideoValue2());
  r.videoFormat = static_cast<uint8_t>(video->getFormat());
  r.videoFrameRate = static_cast<uint8_t>(video->getFrameRate());
  r.videoWidth = static_cast<int32_t>(video->getVideoValue3());
  r.videoHeight = static_cast<int32_t>(video->getVideoValue4());
  const auto* audio = decoded->Audio();
  r.audioPid = static_cast<int32_t>(audio->getAudioValue1());
  r.audioFormat = static_cast<uint8_t>(audio->getFormat());
  r.audioDataRate = static_cast<int32_t>(audio->getAudioValue2());
  r.audioSampling = static_cast<int32_t>(audio->getAudioValue3());
  NarrowName(r.audioLanguage, sizeof r.audioLanguage, audio->getLanguage());
  // Set only after every field has been copied.
  if (status) *status = 0;
}

}  // namespace Kdl::Api
