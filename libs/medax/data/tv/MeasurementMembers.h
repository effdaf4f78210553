// The measured parameters of the digital-TV result, one table per region of its block, in block
// order. The record's fields, the interface's accessors, the objects the result creates, their
// reset, their file members and the limit results that ClearLimitResults clears all follow from
// these tables.
//
//   X(name, data class, member id, limit checked)
//   layered: X(name, data class, member id of layer A, of layer B, of layer C, limit checked)
//
// The data class names the record (Data::Record) and the interface the accessor returns
// (Data::Interface).
#pragma once

#include "data/tv/Parameter.h"
#include "data/tv/TvEnums.h"

// Block offset 36952: after the constellation.
#define TV_MEASUREMENT_FIRST_REGION(X)                                                             \
  X(TvStandard, ParameterData<Ta::Enum::TvStandard::Type>, 47, 0)                                  \
  X(DemodBitStream, ParameterData<Ta::Enum::DemodBitStream::Type>, 41, 0)                          \
  X(PowerLevel, AverageAndMaximumParameterData, 10, 1)                                             \
  X(SecondaryPowerLevel, AverageAndMaximumParameterData, 40, 1)                                    \
  X(CrestFactor, QueuedParameterData10, 46, 1)                                                     \
  X(CarrierFrequencyOffset, AveragedParameterData10, 11, 1)                                        \
  X(SymbolRateOffset, AveragedParameterData1, 12, 1)                                               \
  X(SymbolsProcessed, ParameterData<uint32_t>, 39, 0)                                              \
  X(AuxiliaryCount, ParameterData<uint32_t>, 45, 0)                                                \
  X(FFTMode, ParameterData<MeasurementEnum::FFT::Type>, 24, 0)                                     \
  X(GuardInterval, ParameterData<MeasurementEnum::GuardInterval::Type>, 25, 0)                     \
  X(ReservedBits, ParameterData<uint16_t>, 29, 0)                                                  \
  X(SidebandPosition, ParameterData<MeasurementEnum::NormalInverse::Type>, 38, 0)                  \
  X(DemodulatorLock, ParameterWithChangeTrackingData<MeasurementEnum::LockedUnlocked::Type>, 36,   \
    0)                                                                                             \
  X(FecDecoderLock, ParameterWithChangeTrackingData<MeasurementEnum::LockedUnlocked::Type>, 37, 0) \
  X(AuxiliaryFlag, ParameterWithChangeTrackingData<bool>, 137, 0)

// Block offset 621164: three times, for the ISDB-T layers A, B and C (the other standards use
// layer A).
#define TV_MEASUREMENT_LAYER(X)                                                      \
  X(MpegTsBitrate, AveragedParameterData1, 21, 112, 113, 1)                          \
  X(MERrms, ParameterData<double>, 13, 114, 115, 1)                                  \
  X(MERpeak, ParameterData<double>, 14, 116, 117, 1)                                 \
  X(BERbeforeViterbi, ParameterData<Ta::ErrorRateType>, 17, 118, 119, 1)             \
  X(BERbeforeReedSolomon, ParameterData<Ta::ErrorRateType>, 18, 120, 121, 1)         \
  X(BERafterReedSolomon, ParameterData<Ta::ErrorRateType>, 100, 101, 102, 1)         \
  X(PER, ParameterData<Ta::ErrorRateType>, 19, 122, 123, 1)                          \
  X(PacketErrors, ParameterData<uint32_t>, 20, 124, 125, 1)                          \
  X(SegmentCount, ParameterData<uint32_t>, 103, 104, 105, 0)                         \
  X(Modulation, ParameterData<MeasurementEnum::QAMOrder::Type>, 22, 126, 127, 0)     \
  X(LayerCodeRate, ParameterData<MeasurementEnum::CodeRate::Type>, 106, 107, 108, 0) \
  X(TimeInterleaving, ParameterData<MeasurementEnum::TimeInterleaver::Type>, 109, 110, 111, 0)

// Block offset 622148.
#define TV_MEASUREMENT_FURTHER_REGION(X)                                                      \
  X(EVMrms, ParameterData<double>, 15, 1)                                                     \
  X(EVMpeak, ParameterData<double>, 16, 1)                                                    \
  X(Hierarchy, ParameterData<MeasurementEnum::Hierarchy::Type>, 23, 0)                        \
  X(CellId, ParameterData<uint16_t>, 28, 0)                                                   \
  X(MpeFecHighPriority, ParameterData<MeasurementEnum::OnOff::Type>, 31, 0)                   \
  X(MpeFecLowPriority, ParameterData<MeasurementEnum::OnOff::Type>, 32, 0)                    \
  X(TimeSlicingHighPriority, ParameterData<MeasurementEnum::OnOff::Type>, 33, 0)              \
  X(TimeSlicingLowPriority, ParameterData<MeasurementEnum::OnOff::Type>, 34, 0)               \
  X(LengthIndicator, ParameterData<unsigned char>, 35, 0)                                     \
  X(CodeRateHighPriority, ParameterData<MeasurementEnum::CodeRate::Type>, 26, 0)              \
  X(CodeRateLowPriority, ParameterData<MeasurementEnum::CodeRate::Type>, 27, 0)               \
  X(Interleaver, ParameterData<MeasurementEnum::Interleaver::Type>, 30, 0)                    \
  X(MERTotalrms, ParameterData<double>, 128, 1)                                               \
  X(MERTotalpeak, ParameterData<double>, 129, 1)                                              \
  X(MERTMCC, ParameterData<double>, 130, 1)                                                   \
  X(MERAC, ParameterData<double>, 131, 1)                                                     \
  X(SystemIdentification, ParameterData<MeasurementEnum::SystemIdentification::Type>, 132, 0) \
  X(ParameterSwitchingIndicator,                                                              \
    ParameterData<MeasurementEnum::ParameterSwitchingIndicator::Type>, 133, 0)                \
  X(EmergencyAlarmBroadcasting, ParameterData<MeasurementEnum::OnOff::Type>, 134, 0)          \
  X(PhaseShiftCorrection, ParameterData<uint32_t>, 135, 0)                                    \
  X(PartialReception, ParameterData<MeasurementEnum::OnOff::Type>, 136, 0)                    \
  X(DecodedPlpId, ParameterData<uint16_t>, 147, 0)                                            \
  X(BandwidthExtension, ParameterData<MeasurementEnum::OnOff::Type>, 148, 0)                  \
  X(PilotPattern, ParameterData<MeasurementEnum::PilotPattern::Type>, 149, 0)                 \
  X(MERL1rms, ParameterData<double>, 150, 1)                                                  \
  X(MERL1peak, ParameterData<double>, 151, 1)                                                 \
  X(MERPLPrms, ParameterData<double>, 152, 1)                                                 \
  X(MERPLPpeak, ParameterData<double>, 153, 1)                                                \
  X(EVMPLPrms, ParameterData<double>, 154, 1)                                                 \
  X(EVMPLPpeak, ParameterData<double>, 155, 1)                                                \
  X(LdpcIterations, ParameterData<double>, 156, 1)                                            \
  X(BERbeforeLDPC, ParameterData<Ta::ErrorRateType>, 157, 1)                                  \
  X(BERbeforeBCH, ParameterData<Ta::ErrorRateType>, 158, 1)                                   \
  X(BBFRAMEErrorRatio, ParameterData<Ta::ErrorRateType>, 159, 1)                              \
  X(TSPacketErrorRatio, ParameterData<Ta::ErrorRateType>, 160, 1)                             \
  X(PlpModulation, ParameterData<MeasurementEnum::QAMOrder::Type>, 161, 0)                    \
  X(PlpRotation, ParameterData<MeasurementEnum::OnOff::Type>, 162, 0)                         \
  X(TSPacketValidity, ParameterData<MeasurementEnum::TSPacketValidity::Type>, 163, 0)         \
  X(Esr5, ParameterData<Serialization::ULongInt>, 202, 0)                                     \
  X(T2Version, ParameterData<MeasurementEnum::T2Version::Type>, 164, 0)                       \
  X(TransmissionSystem, ParameterData<MeasurementEnum::TransmissionSystem::Type>, 165, 0)     \
  X(T2GuardInterval, ParameterData<MeasurementEnum::GuardInterval::Type>, 166, 0)             \
  X(T2PilotPattern, ParameterData<MeasurementEnum::PilotPattern::Type>, 167, 0)               \
  X(T2Flag1, ParameterData<MeasurementEnum::OnOff::Type>, 168, 0)                             \
  X(T2Value1, ParameterData<uint16_t>, 169, 0)                                                \
  X(T2Value2, ParameterData<uint16_t>, 170, 0)                                                \
  X(Papr, ParameterData<MeasurementEnum::PAPR::Type>, 171, 0)                                 \
  X(T2Value3, ParameterData<uint16_t>, 172, 0)                                                \
  X(T2Value4, ParameterData<uint16_t>, 173, 0)                                                \
  X(T2Value5, ParameterData<uint16_t>, 174, 0)                                                \
  X(T2Value6, ParameterData<uint16_t>, 175, 0)                                                \
  X(T2Value7, ParameterData<uint16_t>, 176, 0)                                                \
  X(T2Size1, ParameterData<Serialization::ULongInt>, 177, 0)                                  \
  X(L1Modulation, ParameterData<MeasurementEnum::QAMOrder::Type>, 178, 0)                     \
  X(L1CodeRate, ParameterData<MeasurementEnum::CodeRate::Type>, 179, 0)                       \
  X(L1FecType, ParameterData<MeasurementEnum::FEC::Type>, 180, 0)                             \
  X(T2Flag2, ParameterData<MeasurementEnum::OnOff::Type>, 181, 0)                             \
  X(T2Size2, ParameterData<Serialization::ULongInt>, 182, 0)                                  \
  X(T2Size3, ParameterData<Serialization::ULongInt>, 183, 0)                                  \
  X(T2Flag3, ParameterData<MeasurementEnum::OnOff::Type>, 184, 0)                             \
  X(L1StreamType, ParameterData<MeasurementEnum::L1StreamType::Type>, 185, 0)                 \
  X(T2Value8, ParameterData<uint16_t>, 186, 0)                                                \
  X(T2Value9, ParameterData<uint16_t>, 187, 0)                                                \
  X(T2Value10, ParameterData<uint16_t>, 188, 0)                                               \
  X(T2Value11, ParameterData<uint16_t>, 189, 0)                                               \
  X(T2BaseLite, ParameterData<MeasurementEnum::T2BLiteType::Type>, 203, 0)                    \
  X(L1PostScrambled, ParameterData<MeasurementEnum::LPScrambledType::Type>, 204, 0)           \
  X(T2Value12, ParameterData<uint16_t>, 190, 0)                                               \
  X(PlpCount, PlpCountParameterData, 191, 0)

// Block offset 752896: after the 256 PLP records.
#define TV_MEASUREMENT_T2_TAIL(X)                            \
  X(T2Value13, ParameterData<uint16_t>, 193, 0)              \
  X(T2Value14, ParameterData<uint16_t>, 194, 0)              \
  X(T2Value15, ParameterData<uint16_t>, 195, 0)              \
  X(T2Value16, ParameterData<uint16_t>, 196, 0)              \
  X(T2Size4, ParameterData<Serialization::ULongInt>, 197, 0) \
  X(T2Value17, ParameterData<uint16_t>, 198, 0)              \
  X(T2Value18, ParameterData<uint32_t>, 199, 0)

// Every region that is not layered.
#define TV_MEASUREMENT_SINGLE(X)   \
  TV_MEASUREMENT_FIRST_REGION(X)   \
  TV_MEASUREMENT_FURTHER_REGION(X) \
  TV_MEASUREMENT_T2_TAIL(X)
