// A standard or profile as the standards editor holds it, between its controls and the dataset
// library: every field as the control shows it, the adjacent-channel record, and the layout of
// each type as data. The field checks and couplings are pure functions of the texts and the
// model; the form applies their results.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "modules/editors/editorGeneral.h"
#include "modules/editors/semSegments.h"
#include "modules/editors/tableFiles.h"

namespace vdk {

class Lang;

// The type codes of the standard-type list.
enum StdType : uint8_t {
  kStdChannelPower = 0,
  kStdOccupiedBandwidth = 1,
  kStdTdma = 2,
  kStdCarrierToNoise = 3,
  kStdDvbTh = 4,
  kStdSem = 5,
  kStdIsdbT = 6,
  kStdDvbT2 = 7,
};

// The fields a check names (the control that takes the focus).
enum class StdField : int {
  None = 0,
  Name,
  Descr,
  RBW,
  VBW,
  SWT,
  Span,
  CBW,
  BurstLength,
  FftWindowPos,
  DecodedPLPID,
};

// Check box states: 0 clear, 1 ticked, 2 grayed (counts as ticked).
inline bool StdTicked(uint8_t state) {
  return state != 0;
}

struct StdModel {
  QString name;   // TbName
  QString descr;  // TbDescr
  QString type;   // CbStandardType's text
  int ext = 0;    // CbExt: 0 the type's extension, 1 ".CSV"
  uint8_t autoRbw = 1, autoVbw = 1, autoSwt = 1, autoSpan = 1, autoFft = 1, autoPlp = 1;
  QString rbw, vbw, swt, span, cbw, burst, fft, plp;
  // The values the engineering-notation boxes were read with, and the texts they showed then:
  // a box that still shows that text is saved with the value as read, not as rounded.
  struct ReadNumber {
    QString text;
    double value = 0;
  };
  std::optional<ReadNumber> cbwRead, burstRead;
  // The texts of the drop-down lists.
  QString detector;     // CbTrcDet1
  QString dvbDetector;  // CbDvbTrcDet
  QString powerUnit, bitstream, symbolLoop, channelAdaption, lockCondition, sideband, channelBw,
      t2Profile;
  EgAdjacentRecord adjacent;
  Segments sem{};  // the SEM segment table
  int semTab = 1;  // the SEM tab shown (1 to 4)

  bool operator==(const StdModel&) const;
};

// A box's number: the value it was read with while it shows the text it showed then, else its
// text's number (StdTextToDouble).
double StdBoxValue(const QString& text, const std::optional<StdModel::ReadNumber>& read);

// The type code of a type text (the list's first entry for a text it lacks).
uint8_t StdTypeCode(const EditorGeneral& eg, const QString& typeText);
// The type text of a code (the list's first entry when it lacks the code).
QString StdTypeText(const EditorGeneral& eg, uint8_t code);
// The extension text of a type (".CHPSTD" ...), 0 for none.
int32_t StdExtensionTextId(uint8_t code);
// The type an extension (without the dot, any case) names, or -1.
int StdTypeOfExtension(const QString& ext);

// ---- layout -----------------------------------------------------------------------------------

// The rows of the settings frame below the bandwidth, sweep-time and span frames.
enum class StdRow : uint8_t {
  Detector,              // CbTrcDet1
  DvbDetector,           // CbDvbTrcDet
  ChannelBandwidth,      // TbCBW1
  ChannelBandwidthList,  // CbChannelBW in the channel-bandwidth row
  BurstLength,
  PowerUnit,
  AdjacentSettings,  // LbAdjacentSettings with BtEdit
  Bitstream,
  SymbolLoop,
  ChannelAdaption,
  LockCondition,
  SidebandPosition,
  T2Profile,
  FftWindowPos,
  DecodedPLP,
};

enum class StdCbwState : uint8_t {
  Untouched,  // its Enabled stays as it is
  Enabled,
  Fixed6MHz,  // disabled, showing the fixed ISDB-T bandwidth
  Disabled,   // hidden and disabled
};

struct StdTypeLayout {
  uint8_t code;
  bool semPage;              // FrSEM in place of the settings frame, with View
  bool spanShown;            // FrSpan1
  bool anchoredOnSweepTime;  // rows follow FrSWT1 (else FrSpan1)
  std::vector<StdRow> rows;  // shown, top to bottom; every other row is hidden
  StdCbwState cbw;
  bool cbwUnitMHz;  // LbCBWUnit1 "MHz" (else "Hz")
};
// The layout of a type code (the offered types; any other code gives channel power's).
const StdTypeLayout& StdLayoutOf(uint8_t code);
// Is the row shown for the type?
bool StdRowShown(const StdTypeLayout& l, StdRow row);
// A field governed by an "Auto" box is enabled only while the box is clear.
inline bool StdAutoEnables(uint8_t state) {
  return state == 0;
}

// ---- set-up -----------------------------------------------------------------------------------

// A new standard of the editor's model type: every field at its default; the adjacent-channel
// record is left to StdResetAdjacent.
void StdSetDefaults(StdModel& m, const EditorGeneral& eg, int16_t modelType,
                    const QString& decimalSep);

// ---- field checks and couplings --------------------------------------------------------------

// 0 for an empty text, else the number ("," or "."); 0 for a text that is no number.
double StdTextToDouble(const QString& text);
// A bandwidth rounded to the instrument's steps (1-3 sequence; RBW from 100 Hz, VBW from 10 Hz),
// a value on a boundary takes the lower step; an empty text counts as 0.
QString StdRoundRBW(const QString& text);
QString StdRoundVBW(const QString& text);

// The number check of a field: empty passes unless `required` (10454); no number is 10454; a
// number is clamped and written back with `mask` ("" keeps its decimals).
EgCheck StdCheckNumber(QString& text, double min, double max, const QString& mask, bool required,
                       const QString& decimalSep, StdField field);

// What a check and the couplings need besides the model.
struct StdContext {
  uint8_t code = 0;
  EgLimits limits;
  QString decimalSep = QStringLiteral(".");
};

// The checks run when a field is left (they rewrite the model's texts).
EgCheck StdCheckDescr(const StdModel& m);
EgCheck StdCheckRBW(StdModel& m, const StdContext& c);
EgCheck StdCheckVBW(StdModel& m, const StdContext& c);
EgCheck StdCheckSWT(StdModel& m, const StdContext& c);
EgCheck StdCheckSpan(StdModel& m, const StdContext& c);
// The channel bandwidth, limited by type, couples the span and becomes the adjacent record's
// Tx channel bandwidth.
EgCheck StdCheckCBW(StdModel& m, const StdContext& c, bool required);
EgCheck StdCheckBurstLength(StdModel& m, const StdContext& c);
EgCheck StdCheckFftWindowPos(StdModel& m, const StdContext& c);
EgCheck StdCheckDecodedPLPID(StdModel& m, const StdContext& c);

void StdCoupleCBW(StdModel& m, const StdContext& c);
void StdCoupleSpan(StdModel& m, const StdContext& c);
void StdLimitBurstLength(StdModel& m, const StdContext& c);

// The whole-form check before saving: the name through `nameCheck` (which shows its own
// messages; 0 passes), then the type's fields in a fixed order, for SEM the segment table (a
// failure there shows the segment's tab and names its box, see StdSemFocus). The first failure
// answers its text and field.
EgCheck StdValidateAll(StdModel& m, const StdContext& c,
                       const std::function<bool(const QString&)>& nameCheck);

// ---- SEM segment table ------------------------------------------------------------------------

// Is there a value in the field?
inline bool SemSet(double v) {
  return !SemIsEmpty(v);
}

// The focus request naming a box of the SEM grid (segment 1 to 20), and back.
inline constexpr int kStdSemFocusBase = 1000;
inline int StdSemFocus(int segment, SemField f) {
  return kStdSemFocusBase + segment * 16 + static_cast<int>(f);
}
bool StdSemFocusOf(int focus, int& segment, SemField& f);

// A range box of `segment` (1 to 20) that is left. A text that is no number is refused (10454);
// an empty text empties the field. A number is clamped to -FreqMax ... FreqMax. With the other
// edge set and a mode other than "None" the segment must be at least `minWidth` wide (10522 with
// `widthText`, nothing stored). Then the neighbours are pushed so that none overlaps the new
// edge, keeping their minimum width while they have a mode; with the other edge set the table
// is sorted.
SemCheckResult StdSemRangeCheck(Segments& s, int segment, SemField field, const QString& text,
                                double minWidth, const QString& widthText, const EgLimits& limits);
// The RBW box: a number is first rounded to the bandwidth steps, then clamped and stored; an
// empty text empties the field; no number: 10454.
SemCheckResult StdSemRbwCheck(Segments& s, int segment, const QString& text,
                              const EgLimits& limits);
// The table check before saving: sorted (equal starts keep their order), then overlap (10524 on
// the later segment's start), no valid segment (10525), a segment with some but not all of
// start, stop and RBW (10454 on its first empty box), asymmetry (10527), not exactly one
// reference (10526).
SemCheckResult StdCheckSemTable(Segments& s);
// What a save writes for the leading valid run: a limit that is not set becomes 0 in the table.
void StdSemZeroLimits(Segments& s);

}  // namespace vdk
