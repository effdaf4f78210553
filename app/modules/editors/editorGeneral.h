// What every table and standard editor shares: the hand-over state of an editor opening, the
// number texts of its fields (one decimal-comma rule for typed and read numbers), the choice
// lists that fill its combo boxes, the adjacent-channel record with its ranges and the ranges of
// the editor fields.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace vdk {

class Lang;
class Messages;
class Regional;

// One entry of a choice list. `Value` is its index, so also its position in a combo box filled
// from the list; `Code` is what a file or the dataset library stores; numbers entered under a
// unit entry are clamped into [Min, Max].
struct EgListEntry {
  int16_t Value = 0;
  QString Text;
  QString Symbol;
  uint8_t Code = 0;
  double Min = -1E15;
  double Max = 1E15;
};
using EgList = std::vector<EgListEntry>;

// The adjacent-channel settings of a channel-power standard.
struct EgAdjacentRecord {
  double TxChannelBandwidth = 0;
  std::array<double, 11> TxChannelSpacing{};
  int16_t NofAdjChannels = 0;
  std::array<double, 12> AdjChannelBandwidth{};
  std::array<double, 12> AdjChannelSpacing{};
  std::array<uint8_t, 12> AdjChannelAbsLimitEnabled{};
  std::array<double, 12> AdjChannelAbsLimit{};
  std::array<uint8_t, 12> AdjChannelRelLimitEnabled{};
  std::array<double, 12> AdjChannelRelLimit{};
};

// True at the first field in which the two records differ.
bool EgAcpDiffers(const EgAdjacentRecord& a, const EgAdjacentRecord& b);
// The smallest spacing of adjacent channel i: half of its bandwidth plus half of the channel
// before it (the Tx channel for i = 0), so that no channel overlaps the previous one.
double EgAcpMinSpacing(const EgAdjacentRecord& s, int i);
// Brings every field into its range (count 0 to 12, bandwidths 100 Hz to 2 GHz, spacings from
// their minimum to 2 GHz, limits -500 to 500 dB); the enables stay.
void EgAcpLimit(EgAdjacentRecord& s);

// The SEM constants the dataset library answers (smallest segment widths, segment counts and
// limit ranges).
struct EgSemConstants {
  double minRangeSa = 100000;
  double minRangeTv = 30000;
  int16_t minSegments = 0;
  int16_t maxSegments = 20;
  double relLimitMin = -400;
  double relLimitMax = 400;
  double absLimitMin = -400;
  double absLimitMax = 400;
};

// The ranges of the editor fields.
struct EgLimits {
  double FreqMin = 0, FreqMax = 2E11;
  double RbwMin = 1, RbwMax = 2E10;
  double VbwMin = 1, VbwMax = 2E10;
  double SpanMin = 100, SpanMax = 2E10;
  double SweepTimeMin = 0.0002, SweepTimeMax = 1000;
  double TdmaSweepTimeMin = 0.001, TdmaSweepTimeMax = 100;
  double CbwFactor = 1.2;
  double TransducerMin = -100, TransducerMax = 100;
  EgSemConstants sem;
  double SemRbwMin = 30000, SemRbwMax = 1E6;
};

// ---- number texts -----------------------------------------------------------------------------

// A number typed into a field or read from a table CSV file ("," or "." as decimal separator);
// empty when the text is no number.
std::optional<double> EgTextToNumber(const QString& text);
// The number clamped into [min, max]; empty when the text is no number.
std::optional<double> EgTextToLimitedNumber(const QString& text, double min, double max);
// One preset of the cable-model editor's velocity box: the value text, filler blanks up to six
// characters of mantissa, one blank and the label.
QString EgFormatPresetText(const QString& valueText, const QString& label,
                           const QString& decimalSep);

// The numeric check of a field as it is left. An empty text passes unless `required` (then
// 10454 always); a text that is no number is refused with 10454 when `report`; a number is
// clamped, written back with `mask` (a trailing separator dropped) and stored in `value`.
bool EgValidateNumber(Messages& msg, const Regional& regional, QString& text, double& value,
                      double min, double max, const QString& mask, bool required, bool report);

// ---- choice lists -----------------------------------------------------------------------------

// Lookups scan from entry 0 and take the first match; no match answers entry 0's field.
int16_t EgListFindValue(const EgList& list, uint8_t code);
int16_t EgListFindText(const EgList& list, const QString& text);  // exact, case counts
uint8_t EgListFindCode(const EgList& list, int16_t value);
QString EgListGetText(const EgList& list, int16_t value);
// The value clamped into the range of entry `index` (unchanged for an index outside the list).
void EgInterpolate(const EgList& list, int index, double& value);

// The shared editor state. The program holds one and hands it to each editor.
struct EditorGeneral {
  QString EgFileName;  // the file the next editor opens ("" for a new table)
  bool EgModified = false;
  int16_t EgModelType = 0;
  QString EgExtension;  // lower case
  int16_t EgMaxRows = 0;

  EgList EgXUnits, EgYUnits, EgStandardTypes, EgTvStandards, EgPowerUnits, EgDetectors,
      EgDvbDetectors, EgBitstreams, EgSymbolLoops, EgChannelAdaptions, EgLockConditions,
      EgSemLimitModes, EgSidebandPositions, EgChannelBandwidths, EgT2Profiles;

  EgAdjacentRecord EgAdjacentSettings;

  // The older-generation conversion: while it opens an editor, the editor writes the table into
  // FileConvertFolder and sets Plx3ConvertOk when that succeeded; a file there is replaced only
  // with Plx3Overwrite (nothing is asked).
  bool Plx3Converting = false;
  bool Plx3ConvertOk = false;
  bool Plx3Overwrite = false;
  QString FileConvertFolder;
  EgLimits limits;

  // Resets every field range; the SEM constants come from the dataset library.
  void EgInitLimits(const EgSemConstants& sem);
  // Builds the lists the model type needs; the others keep what they hold.
  void EgInitLists(const Lang& lang, int16_t modelType);
};

}  // namespace vdk
