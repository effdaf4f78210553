// The numeric results written into a sweep window's graph after the traces: one-line result
// tables (power meter, channel power, occupied bandwidth, TDMA power, carrier/noise, harmonic
// distortion, AM modulation depth, cable loss, electrical length), the vector-voltmeter table,
// the TV analyzer's measurement-list and MPEG-decoder tables, the MER(k) RMS line and the
// carrier numbers, and the choice among them and the result lists by the measurement of the
// window's active sweep.
//
// Register fields by their meaning here: channel-power result `settingCode` 1 the density flag,
// measurement settings `channelPowerUnit` and `channelPowerMode` the level unit and mode;
// power-meter settings `forwardMeasMode` 1 the peak-envelope flag and `reflectedDisplayUnit` the
// reflection unit; TV result `bitstream` 0 decoded at high priority; the dataset identity is the
// admin settings' `headerText1`; the carrier count of an amplitude/phase/group-delay result is
// its first trace's point count.
#pragma once

#include <cstdint>

#include "modules/present/textTable.h"
#include "modules/sweep/swpCodeDomain.h"

namespace vdk {

class PictureBox;

// The table of a window's active sweep in its graph frame, from the window's first entry on;
// nothing when that sweep has no register. The caller shows the list bar beside it.
void SwCdma2000CdctDraw(PictureBox& box, SweepDraw& d, const SwpSwWin& w,
                        const CdctConvert& convert);

// The step of the drawing pipeline: the results of the window's active sweep.
void SwDrawResultLists(PictureBox& box, const TableContext& c, int16_t fmId);

void SwDrawPowerTable(PictureBox& box, const TableContext& c, int16_t fmId);
void SwDrawDirectionalPowerTable(PictureBox& box, const TableContext& c, int16_t fmId);
void SwDrawChannelPowerTable(PictureBox& box, const TableContext& c, int16_t fmId);
void SwDrawOccupiedBwTable(PictureBox& box, const TableContext& c, int16_t fmId);
void SwDrawTdmaPowerTable(PictureBox& box, const TableContext& c, int16_t fmId);
void SwDrawCarrierNoiseTable(PictureBox& box, const TableContext& c, int16_t fmId);
void SwDrawHarmonicDistortionTable(PictureBox& box, const TableContext& c, int16_t fmId);
void SwDrawAmModDepthTable(PictureBox& box, const TableContext& c, int16_t fmId);
void SwDrawVectorVoltmeterTable(PictureBox& box, const TableContext& c, int16_t fmId);
void SwDrawCableLossTable(PictureBox& box, const TableContext& c, int16_t fmId);
// One line per plot part (upper and lower half; a window that is not split is one part).
void SwDrawElectricalLengthTables(PictureBox& box, const TableContext& c, int16_t fmId);
void SwDrawElectricalLengthLine(PictureBox& box, const TableContext& c, int16_t fmId, int16_t swId);

// Brings a harmonic-distortion or modulation-depth result state up to date with the markers:
// stale (2) while they differ from the memory copy of the same dataset, valid (1) when back.
void SwUpdateResultState(const TableContext& c, int16_t rgId, uint8_t& state);

void SwDrawTvMeasurementList(PictureBox& box, const TableContext& c, int16_t fmId);
void SwDrawMpegDecoderTable(PictureBox& box, const TableContext& c, int16_t fmId);
void SwDrawMerRmsLine(PictureBox& box, const TableContext& c, int16_t fmId);
void SwDrawCarrierNumbers(PictureBox& box, const TableContext& c, int16_t fmId);
void SwDrawMerCarrierNumbers(PictureBox& box, const TableContext& c, int16_t fmId);

}  // namespace vdk
