// The tables of a converted dataset rebuilt from the old table records: cable model, limit
// lines, transducers, standard and channel table.
#include <platform/text.h>

#include <cstring>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "api/Plx3.h"
#include "api/Plx3Convert.h"
#include "tables/LimitLineSetting.h"
#include "tables/TableSettings.h"

namespace Kdl::Api::Plx3 {

namespace {

// Counts 8-bit characters before conversion. Windows-1252 uses one byte per character, so the wide
// text made from a cut name has the same length.
constexpr size_t kNameLength = 15;
constexpr size_t kChannelTableNameLength = 16;
constexpr size_t kDescriptionLength = 32;

// The field's whole size goes to FieldText, and the cut comes after it. A text shorter than
// `length` passes through unchanged, since substr clamps the count.
std::string Name(const Plx3TableRecord& r, size_t length = kNameLength) {
  return std::string(FieldText(r.name, sizeof r.name).substr(0, length));
}

std::string Description(const Plx3TableRecord& r) {
  return std::string(FieldText(r.description, sizeof r.description).substr(0, kDescriptionLength));
}

// 8-bit texts of the records are Windows-1252.
std::u16string Wide(const std::string& text) {
  return platform::text::Cp1252ToUtf16(text);
}

// Row i of the record's point arrays.
double X(const Plx3TableRecord& r, size_t i) {
  // The record is packed, so its doubles may lie at unaligned addresses. The eight bytes are
  // therefore copied rather than read through a double pointer: row 2 starts 16 bytes after the
  // start of x. The row is not checked here, so callers keep i below PointCount.
  double v;
  std::memcpy(&v, reinterpret_cast<const char*>(&r) + offsetof(Plx3TableRecord, x) + i * 8, 8);
  return v;
}

double Y(const Plx3TableRecord& r, size_t i) {
  double v;
  std::memcpy(&v, reinterpret_cast<const char*>(&r) + offsetof(Plx3TableRecord, y) + i * 8, 8);
  return v;
}

// Rows keep the record's order, and a count of zero or below adds nothing to the direction.
void AppendPoints(Sys::SA::Transducer& transducer, const Plx3TableRecord& r, size_t direction) {
  const size_t n = PointCount(r);
  for (size_t i = 0; i < n; ++i) transducer.insertPoint({X(r, i), Y(r, i)}, direction);
}

// The transducer of the setting: name, description and unit from the first record, one
// direction per record with its rows; the setting in use.
void BuildDirections(Kdl::SA::TransducerSetting& setting,
                     std::initializer_list<const Plx3TableRecord*> records) {
  // Called only for its exception: every count is checked before the transducer is touched.
  // Otherwise a third record with 301 rows would throw after two directions had already replaced
  // the old contents.
  for (const Plx3TableRecord* r : records) PointCount(*r);
  // The list must hold at least one record, because its first element is read without a test.
  const Plx3TableRecord& first = **records.begin();
  Sys::SA::Transducer& transducer = setting.getTransducer();
  transducer.clear();
  transducer.setName(Wide(Name(first)));
  transducer.setDescription(Wide(Description(first)));
  transducer.setUnit(static_cast<Sys::Unit::Type>(MapUnit(first.xUnit)));
  // The number of directions is set before the rows go in, as each insertPoint below names its
  // direction.
  transducer.setNrOfDirections(static_cast<uint32_t>(records.size()));
  size_t direction = 0;
  for (const Plx3TableRecord* r : records) AppendPoints(transducer, *r, direction++);
  setting.setEnabledUnchecked(true);
}

}  // namespace

// The row count is taken before the model is cleared, so a record with too many rows throws while
// the old model is still whole. Name and description go in as 8-bit text here, unlike those of a
// transducer.
void BuildCableModel(Kdl::SA::CableModelSetting& setting, const Plx3TableRecord& record) {
  Kdl::SA::CableModel& model = setting.getCableModel();
  const size_t n = PointCount(record);
  model.clear();
  model.setName(Name(record));
  model.setDescription(Description(record));
  model.setPropagationVelocity(record.velocity);
  // Both setters use the row that insertPoint returned, not i, so the loop does not depend on
  // where the model puts a new point.
  for (size_t i = 0; i < n; ++i) {
    const size_t row = model.insertPoint();
    model.setPointFrequency(row, X(record, i));
    model.setPointAttenuation(row, Y(record, i));
  }
  setting.markUsed();
}

// Keeps two objects in step: the setting holds the line itself, while `line` receives the same
// trace id and limit type. A change to either value has to be made in both.
void BuildLimitLine(uint32_t index, Kdl::SA::LimitLineSetting& setting,
                    Kdl::SA::SaLimitLineDOB& line, const Plx3TableRecord& record) {
  const size_t n = PointCount(record);
  setting.reset();
  line.resetLimitLine();
  Kdl::SA::LimitLine& limits = setting.getLimitLine();
  limits.setName(Name(record));
  limits.setDescription(Description(record));
  limits.setXUnit(static_cast<Sys::Unit::Type>(MapUnit(record.xUnit)));
  limits.setYUnit(static_cast<Sys::Unit::Type>(MapUnit(record.yUnit)));
  limits.setXScale(static_cast<XScaling::Type>(MapThreeWay(record.xScale)));
  // The index is cast to a trace id without a range check, so the caller passes a number that
  // TraceId knows.
  limits.setTraceId(static_cast<TraceId::Type>(index));
  line.setTraceId(static_cast<TraceId::Type>(index));
  // Every line built here is an upper limit; no field of the record is asked.
  limits.setLimitType(LimitType::Upper);
  line.setLimitType(LimitType::Upper);
  for (size_t i = 0; i < n; ++i) {
    const size_t row = limits.insertPoint();
    limits.setPointX(row, X(record, i));
    limits.setPointY(row, Y(record, i));
  }
  // Both objects are switched on only after the last point is in.
  setting.setEnabled(true);
  line.setStateFlag(true);
}

void BuildTransducer(Kdl::SA::TransducerSetting& setting, const Plx3TableRecord& record) {
  BuildDirections(setting, {&record});
}

// The order of the arguments fixes the directions: x becomes 0, y becomes 1 and z becomes 2. Name,
// description and unit come from x alone.
void BuildIsoTransducer(Kdl::SA::TransducerSetting& setting, const Plx3TableRecord& x,
                        const Plx3TableRecord& y, const Plx3TableRecord& z) {
  BuildDirections(setting, {&x, &y, &z});
}

// Kinds 1 and 2 take the same set of values. Kind 3 has no span or channel bandwidth but adds a
// burst length. With another kind the measurement stays as it was.
void BuildStandard(uint32_t kind, Kdl::SA::SaMeasurementSettings& measurement,
                   const Plx3TableRecord& r) {
  const auto offOn = [](uint8_t code) { return static_cast<OffOnType>(MapOffOn(code)); };
  const auto detector = static_cast<::TraceDetector>(MapDetector(r.detector));
  // Generic because the two standards it fills may be of different types; each only needs setters
  // of these names.
  const auto channelPowerLike = [&](auto& standard) {
    standard.setAutoResolutionBandwidth(offOn(r.autoRbw));
    standard.setAutoSpan(offOn(r.autoSpan));
    standard.setAutoSweepTime(offOn(r.autoSweepTime));
    standard.setAutoVideoBandwidth(offOn(r.autoVbw));
    standard.setChannelBandwidth(r.channelBandwidth);
    standard.setDescription(Wide(Description(r)));
    standard.setName(Wide(Name(r)));
    standard.setResolutionBandwidth(MapRbw(r.rbwCode));
    standard.setSpan(r.span);
    standard.setSweepTime(r.sweepTime);
    standard.setTraceDetector(detector);
    standard.setVideoBandwidth(MapVbw(r.vbwCode));
  };
  switch (kind) {
    case 1:
      channelPowerLike(measurement.getChpStandardSetting()->getStandard());
      break;
    case 2:
      channelPowerLike(measurement.getObwStandardSetting()->getStandard());
      break;
    case 3: {
      Kdl::SA::TDMAStandard& standard = measurement.getTdmaStandardSetting()->getStandard();
      standard.setAutoResolutionBandwidth(offOn(r.autoRbw));
      standard.setAutoSweepTime(offOn(r.autoSweepTime));
      standard.setAutoVideoBandwidth(offOn(r.autoVbw));
      standard.setDescription(Wide(Description(r)));
      standard.setName(Wide(Name(r)));
      standard.setResolutionBandwidth(MapRbw(r.rbwCode));
      standard.setSweepTime(r.sweepTime);
      standard.setTraceDetector(detector);
      standard.setVideoBandwidth(MapVbw(r.vbwCode));
      standard.setBurstLength(r.burstLength);
      break;
    }
    default:
      break;
  }
}

void BuildChannelTable(Kdl::SA::ChannelTableSetting& setting, const Plx3TableRecord& r) {
  // Kept signed: a count of -1 passes the check below and then runs no loop pass, so the table
  // gets its name and description but no band. PointCount would not do here, since it allows up to
  // 300 rows.
  const int16_t count = r.count;
  // The table holds at most 15 bands; the record no more either.
  if (count > kPlx3Bands) throw std::length_error("Can't insert band because table is full");
  Kdl::SA::ChannelTable& table = setting.getChannelTable();
  table.setName(Name(r, kChannelTableNameLength));
  table.setDescription(Description(r));
  for (int16_t k = 0; k < count; ++k) {
    const Plx3Band& b = r.bands[k];
    Kdl::SA::FrequencyBand band;
    band.setName(std::string(FieldText(r.bandNames[k], sizeof r.bandNames[k]).substr(0, 15)));
    band.setFirstChannel(b.firstChannel);
    band.setNumberOfChannels(b.numberOfChannels);
    band.setFirstCenterFrequency(b.firstFrequency);
    band.setSpacing(b.spacing);
    table.insertBand(band);
  }
}

}  // namespace Kdl::Api::Plx3
