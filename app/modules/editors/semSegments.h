// The segment table of a spectrum emission mask and its checks, as plain data and pure
// functions: twenty segments around the channel centre, shown five at a time on four tabs. The
// emission mask editor and the standard editor each hold their own table and share these.
//
// An empty double field holds the missing-value marker, recognised by its exact bits only.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "modules/editors/editorGeneral.h"

namespace vdk {

inline constexpr int kSemSegments = 20;
inline constexpr int kSemColumns = 5;
inline constexpr int kSemTabs = 4;

// The limit check mode codes of a segment (6: a text that names none).
enum SemLimitCheckMode : uint8_t {
  kSemNone = 0,
  kSemRefChannel = 1,
  kSemRefPeak = 2,
  kSemAbs = 3,
  kSemRel = 4,
  kSemAbsAndRel = 5,
};

struct SemSegment {
  double RangeStart;
  double RangeStop;
  double RBW;
  uint8_t LimitCheckMode;
  double LimitStartRel;
  double LimitStopRel;
  double LimitStartAbs;
  double LimitStopAbs;
};
using Segments = std::array<SemSegment, kSemSegments>;

// The grid's rows that hold numbers, in the order the grid refills them.
enum class SemField : uint8_t {
  RangeStart,
  RangeStop,
  RBW,
  LimitStartAbs,
  LimitStopAbs,
  LimitStartRel,
  LimitStopRel,
};
inline constexpr std::array<SemField, 7> kSemFields{
    SemField::RangeStart,   SemField::RangeStop,     SemField::RBW,         SemField::LimitStartAbs,
    SemField::LimitStopAbs, SemField::LimitStartRel, SemField::LimitStopRel};

double SemEmpty();
bool SemIsEmpty(double v);
double& SemFieldRef(SemSegment& s, SemField f);
double SemFieldValue(const SemSegment& s, SemField f);

// Every double field empty, every mode 0.
void ClearSegments(Segments& s);
// RBW, start and stop all hold a value.
bool IsSegmentValid(const SemSegment& s);
// The length of the leading run of valid segments (0 to 20).
int SemValidRun(const Segments& s);
// Segments with a start first, in ascending start, the others last; equal keys keep their order.
// `tiesByStop` (the emission mask editor) orders equal starts by ascending stop.
void SortSegments(Segments& s, bool tiesByStop);

// Where segment s (1 to 20) is shown: tab 1 to 4, column 1 to 5; and back.
struct SemPlace {
  int tab;
  int column;
  bool operator==(const SemPlace&) const = default;
};
SemPlace SemPlaceOf(int segment);
int SemSegmentAt(int tab, int column);

// Which limit boxes a mode enables.
struct SemLimitEnables {
  bool abs;
  bool rel;
};
SemLimitEnables SemEnablesFor(uint8_t mode);

// The range and display format of a field.
struct SemFieldRule {
  double min;
  double max;
  const char* mask;  // "#0" or "#0.0"
};
SemFieldRule SemRuleOf(SemField f, const EgLimits& limits);
// The text a field shows: the value in its format ("" when empty).
QString SemFieldText(const SemSegment& s, SemField f, const EgLimits& limits,
                     const QString& decimalSep);

// A field that is left: "" empties it, a number is clamped into the field's range and stored at
// full precision; false (nothing stored) for text that is no number.
bool SemStoreField(SemSegment& s, SemField f, const QString& text, const EgLimits& limits);

// The answer of a whole-table check: text 0 when it passes; else the text, its argument and the
// segment and field that take the focus.
struct SemCheckResult {
  int32_t textId = 0;
  QString argument;
  int segment = 0;  // 1 to 20; 0 when no field is named
  SemField field = SemField::RangeStart;
  bool ok() const { return textId == 0; }
};

// The emission mask editor's check of the table (after name and description): a segment with
// only one of start and stop (10454 on the empty one), then sorted (ties by stop), overlap
// (10524), width below `minWidth` (10522 with `widthText`, or 10523 for start above stop),
// no valid segment (10525), asymmetry (10527), not exactly one reference (10526).
SemCheckResult SemCheckMask(Segments& s, double minWidth, const QString& widthText);

// The preview of the leading valid run: three points per segment (start, stop, a break), curve
// 1 the absolute and curve 2 the relative limits; empty where a mode does not use them. An
// empty start or stop limit of a used pair is first completed from its partner, in the table.
struct SemPreviewPoints {
  std::vector<double> x, y1, y2;
};
SemPreviewPoints SemBuildPreview(Segments& s);

}  // namespace vdk
