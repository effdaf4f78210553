// Setting and result items: every setting or result of a register, named by the text number of
// its label (its item id), has a getter that turns the register's fields into a value text and a
// unit text, and most have a setter that reads such texts back (the settings CSV import).
//
// Each family of items is one table of rows (`ItemRow`): the item ids, the call shape, the
// getter, the setter or none, the fixed unit text, and the register fields the setter may write.
// The dispatcher and the CSV import join the tables; the tests walk them.
//
// Conventions: a getter or setter given a register id that has no register changes nothing and
// leaves the texts as they were. A setter answers false when it refuses its text; the register is
// then unchanged. Numbers are read with strings::EgStrToDouble (either decimal separator) and
// written with the regional separator.
//
// The register fields by the names the items use (the dataset library's records; texts are
// Windows-1252 and stored blank-padded):
//  - distances: RgAdminSettings.lengthUnit is the register's distance unit (27 m, 30 ft); the
//    start and stop distance of an antenna-and-cable test are RgMeasurementSettings.value24 and
//    value25 (metres); the user cable model is velocityFactor, naValue2 (frequency, Hz), naValue3
//    (loss, dB/m) and naFlag1 (1 when frequency and loss are given);
//  - the channel band of a channel input is RgFrequencySettings.channelTableName with the
//    channel in channelNumberLong; the TV channel is RgDvbSettings.freqEntryMode (0 none, 1 TV
//    channel, 2 channel of a band), channelNumber, channelName and channelTableName;
//  - SwRgTab.trace1.valueUnit is the unit of the stored reference level, trace1.xUnit the x unit,
//    trace1.countB the sweeps taken so far; RgSweepSettings.sweepCount the average count and
//    triggerValue1 the video trigger level (%); RgWCDMASettings.flag0 the WCDMA trace mode;
//  - RgDvbSettings.spectrumScaleCode is the emission mask's level reference (0 dB, 1 dBc/10kHz,
//    2 absolute), standardSettingName the TV standard, standardName the TV limit table;
//    RgAdminSettings.headerText1 and headerText2 identify the recording instrument;
//  - RgMeasurementSettings.channelPowerUnit is the unit channel power is shown in and
//    channelPowerMode 1 when it is a maximum; RgAMModulationDepthDob.thresholdCode 1 when the
//    threshold level is present;
//  - power meter: RgPowerMeterSettings displayUnit, forwardDisplayUnit, forwardMeasMode (1 peak
//    envelope power), reflectedDisplayUnit; RgPowerMeterDob power, powerB (the reflected quantity
//    of the forward/reflected conversion), reflectedPower (the reflection value as stored);
//  - RgMarkerSettings.marker1.value48 is the n-dB-down bandwidth; a marker's type is its delta
//    flag; RgAmplitudeSettings.trackingGeneratorAttenuation the tracking generator's power with
//    the sign reversed.
#pragma once

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "modules/sweep/swp.h"
#include "modules/sweep/swpScale.h"

namespace vdk {

class Lang;
class Regional;
namespace strings {
class Strings;
}

// Names the records lack: kept per register beside the records and emptied with them
// (ItemExtras::Clear when the register is cleared).
struct RegisterExtras {
  std::array<char, 33> uplinkText{};
  std::array<char, 33> downlinkText{};
  // The calibration flags of the dataset: calibrated, interpolated, normalized,
  // factory-calibrated, uncertain (each 0 or 1).
  std::array<uint8_t, 5> calFlags{};
  uint8_t isotropicAntenna = 0;  // 1 when the dataset was taken with an isotropic antenna
  // The loss (dB) of the 75-ohm transfer input's transformer, in the TV analyzer's settings and
  // in the amplitude settings.
  double tvTransformerLoss = 0;
  double transformerLoss = 0;
};

// The dataset library's power conversions.
using ConvertPowerFn = std::function<void(double watts, int16_t unit, double referenceDbm,
                                          double offsetDb, double* out, int16_t targetUnit)>;
using ConvertFdwRflPowerFn = std::function<void(
    double forwardWatts, int16_t forwardUnit, double reflected, int16_t reflectedUnit,
    double referenceDbm, double offsetDb, double* forwardOut, int16_t forwardTarget,
    double* reflectedOut, int16_t reflectedTarget)>;

// What the items take from the sweep windows and the dataset library. The length conversions
// default to the metre-and-foot rule; a limit-line check that is not there gives no verdict.
struct ItemSeams {
  YConvert convert;
  ConvertPowerFn convertPower;
  ConvertFdwRflPowerFn convertFdwRflPower;
  std::function<double(double)> metreToFeet = [](double m) { return m / 0.3048; };
  std::function<double(double)> feetToMetre = [](double ft) { return ft * 0.3048; };
  // Checks limit line `line` (0 or 1) of a register against its trace now and answers the fresh
  // verdict (1 FAIL, 2 PASS); nothing when the check cannot run.
  std::function<std::optional<uint8_t>(int16_t rgId, int16_t line)> updateLimitLineResult;
  // Whether a sweep's memory trace is shown.
  std::function<bool(int16_t swId)> isMemTraceOn;
  // Whether the conversions' library is bound (they answer missing values until it is).
  std::function<bool()> conversionsBound;
  // The family code of the instrument connected (0 when none).
  std::function<int16_t()> familyCode;
  // Shows a status text in a screen window's status box.
  std::function<void(int16_t winId, const QString& text)> showScreenStatus;
};

class Libraries;
// The conversions bound to the dataset library (missing values while it cannot be loaded).
ItemSeams LibrarySeams(Libraries& libs);

// The items' services over the sweep-window model.
class Items {
 public:
  Items(Swp& swp, const Lang& lang, const strings::Strings& str, const Regional& regional,
        ItemSeams seams = {});

  Swp& swp;
  const Lang& lang;
  const strings::Strings& str;
  const Regional& regional;
  ItemSeams seams;

  // The register of an id; null when there is none (the procedure then does nothing).
  Register* reg(int16_t rgId) const { return swp.reg(rgId); }
  RegisterExtras* extras(int16_t rgId);
  // Empties the extras of a register; the register clear calls it.
  void ClearExtras(int16_t rgId);

  QString text(int32_t id) const;
  QString unitText(uint8_t unit) const;
  uint8_t unitNumber(const QString& text) const;
  QString noValue() const;  // "- - -"

 private:
  std::vector<RegisterExtras> extras_;
};

struct Neighbours;
// What the items answer of the program's hooks; wired once where the items are composed.
void VlWireItems(Neighbours& nb, Items& items);

// ---- calls --------------------------------------------------------------------------------------

// How the dispatcher calls a getter: N number (formatted with the row's unit text), A (value,
// unit, prefix), B (value, unit), C (value only), T a text function, F a field getter; P the
// plain number text of a field, NL a row or segment number taken from the end of the label,
// L3 three layers joined, LY the layer taken from the label.
enum class ItemShape : uint8_t { N, A, B, C, T, F, P, NL, L3, LY };

struct GetCall {
  int16_t rgId;
  int32_t itemId;
  QString& value;
  QString& unit;
  bool autoPrefix;
  uint8_t outputMode;  // 0 pane, 1 status form, 2 CSV form
};

struct SetCall {
  int16_t rgId;
  int32_t itemId;
  const QString& label;
  QString& value;
  QString& unit;
};

// Bytes of the register records (`extra`: of the register's extras) that a setter may write or a
// getter repairs.
struct FieldRef {
  uint32_t offset;
  uint32_t size;
  bool extra = false;
};
#define VDK_FIELD(record, member)                                                      \
  ::vdk::FieldRef {                                                                    \
    static_cast<uint32_t>(offsetof(::vdk::RegisterRecords, record) +                   \
                          offsetof(decltype(::vdk::RegisterRecords::record), member)), \
        static_cast<uint32_t>(sizeof(::vdk::RegisterRecords::record.member)), false    \
  }
#define VDK_EXTRA(member)                                                  \
  ::vdk::FieldRef {                                                        \
    static_cast<uint32_t>(offsetof(::vdk::RegisterExtras, member)),        \
        static_cast<uint32_t>(sizeof(::vdk::RegisterExtras::member)), true \
  }

struct ItemRow {
  std::vector<int32_t> ids;  // label text numbers
  ItemShape shape;
  void (*get)(Items&, GetCall&);
  bool (*set)(Items&, SetCall&);   // null: the item is not read back
  int32_t unitText;                // the fixed unit text of a number getter; 0 none
  std::vector<FieldRef> writes{};  // what the setter may write
  std::vector<FieldRef> cleans{};  // fields the getter repairs (names) or refreshes
  // A number getter's number (shape N); the dispatcher formats it with the row's unit text.
  double (*number)(Items&, int16_t) = nullptr;
};

struct ItemFamily {
  const char* name;
  std::vector<ItemRow> rows;
};

// The families, in a fixed order.
const std::vector<const ItemFamily*>& vlFamilies();
// The row of an item id (the first family's row when ids repeat); null when no family has it.
const ItemRow* vlFindRow(int32_t itemId);
const ItemFamily& FrequencyItems();
const ItemFamily& DistanceItems();
const ItemFamily& AmplitudeItems();
const ItemFamily& SweepItems();
const ItemFamily& NameItems();
const ItemFamily& ResultItems();
const ItemFamily& GpsItems();
const ItemFamily& CableItems();
const ItemFamily& PowerMeterItems();
const ItemFamily& SettingItems();
// The WCDMA, cdma2000, emission-mask and ACLR families and the items the dispatcher forms from
// one field or a fixed text. Register fields by the names these items use:
//  - RgWCDMASettings: flag0 PowerSettings, flag1 Antenna, value4 and value8 ScramblingCodeA and
//    B, flag12 ViewScramblingCodes;
//  - RgCDMA2000Settings: double24 CarrierFrequency, flag80 AbsPowerUnit, value0 PnOffset, value4
//    SpreadingFactor, value8 CodeOrder, value12 PowerReference, value16 FreqErrorUnit;
//    RgCDMA2000Dob.inSync SyncStatus, value28 PpmFreqError;
//  - SwRgTab.labelA and labelB the instrument's model and serial number, title the dataset name;
//    RgAdminSettings.headerText4 the firmware version.
const ItemFamily& WcdmaItems();
const ItemFamily& Cdma2000Items();
const ItemFamily& SemItems();
const ItemFamily& AclrItems();
const ItemFamily& FieldItems();
const ItemFamily& TvResultItems();
const ItemFamily& TvParameterItems();
const ItemFamily& IsdbtItems();
const ItemFamily& Dvbt2Items();
const ItemFamily& MpegItems();
const ItemFamily& ChannelAnalysisItems();

// ---- shared operations --------------------------------------------------------------------------

// The calibration flags of a register (calibrated, interpolated, normalized, factory-calibrated,
// uncertain): those a CSV file named, else those of the dataset's first trace, whose status code
// tells them (1 calibrated, 2 and interpolated, 3 and normalized, 4 factory-calibrated).
std::array<uint8_t, 5> RgCalibrationFlags(Items& it, int16_t rgId);

// Unit := the text `unitTextId`; Value := StrValueFormat of the number (the unit may gain an SI
// prefix when autoPrefix is true).
void vlFormatValue(const Items& it, double number, int32_t unitTextId, QString& value,
                   QString& unit, bool autoPrefix);
// The number of a text as the CSV import stores it; empty when the text is no number.
std::optional<double> vlTextToValue(const QString& text);

// A fixed text field as text, all of it (NULs included) / stored blank-padded or cut. Storing
// answers false (and writes nothing) for a character that Windows-1252 cannot hold.
template <size_t N>
QString FieldText(const char (&field)[N]);
QString FieldText(const char* field, size_t size);
bool StoreFieldText(char* field, size_t size, const QString& text);
template <size_t N>
bool StoreFieldText(char (&field)[N], const QString& text) {
  return StoreFieldText(field, N, text);
}
template <size_t N>
QString FieldText(const char (&field)[N]) {
  return FieldText(field, N);
}

// The procedures called directly: the centre frequency and the AM modulation depth (drawing
// code), the averaging text, the bridge-and-mode text of trace 1 or 2 of a sweep, and the
// n-dB-down bandwidth the marker presentation stores (false: the text is no number).
double SwGetCenterFreq(Items& it, int16_t rgId);
void vlGetAmModDepth(Items& it, int16_t rgId, QString& value, QString& unit, bool autoPrefix);
QString vlGetAverageCount(Items& it, int16_t rgId);
QString vlGetBridgeAndMeasMode(Items& it, int16_t swId, int16_t trace);
bool vlSetMarkerRecValue(Items& it, int16_t rgId, const QString& text);

// ---- digital TV -----------------------------------------------------------------------------
// A TV result value shows for state 2 (present) or 4 (present, outside its limit); "- - -" read
// back gives state 3. Layered results hold ISDB-T layers A, B, C at index 0, 1, 2.

// An error ratio: Mantissa10 / 10 x 10^-Exponent ({23, 4} is 2.3e-4).
struct ErrorRatio {
  int32_t Mantissa10 = 0;
  int32_t Exponent = 0;
  bool operator==(const ErrorRatio&) const = default;
};
// "2.3e-4": the mantissa with one decimal (regional separator), "e-" and the exponent.
QString ErrorRatioText(const Items& it, ErrorRatio ratio);
// The ratio of a text split at its first lower-case "e" (without one: the exponent is 0); a part
// that does not look numeric keeps the number of `old`. Empty when a part that looks numeric is
// no number or out of range. Roundings are half to even.
std::optional<ErrorRatio> ErrorRatioParse(const QString& text, ErrorRatio old);

// The ISDB-T layer (0 to 2) named by " Layer A/B/C" at the end of an item's label / of a label;
// 0 when none is.
int16_t vlGetItemLayer(const Items& it, int32_t itemId);
int16_t vlGetLabelLayer(const Items& it, const QString& label);

}  // namespace vdk
