/*
 * Edits, checks and draws a mask made of a fixed array of segments, in which a missing number is
 * marked by one special double. Text goes in through SemStoreField and comes out through
 * SemFieldText, both governed by the rule of the field. SemCheckMask sorts the array in place and
 * then tests it, and SemBuildPreview turns it into curve points. Both work on the unbroken run of
 * valid segments at the front, so the order of the array matters.
 */
#include "modules/editors/semSegments.h"

#include <platform/missing.h>

#include <algorithm>
#include <bit>

#include "modules/shell/general.h"
#include "modules/shell/numberText.h"
#include "modules/shell/strings.h"

namespace vdk {

double SemEmpty() {
  return platform::kMissingValue;
}

// Compares bits, because a comparison with == would fail if the marker were a NaN. The marker must
// therefore be stored unchanged, not as the result of arithmetic.
bool SemIsEmpty(double v) {
  return std::bit_cast<uint64_t>(v) == std::bit_cast<uint64_t>(platform::kMissingValue);
}

double& SemFieldRef(SemSegment& s, SemField f) {
  switch (f) {
    case SemField::RangeStart:
      return s.RangeStart;
    case SemField::RangeStop:
      return s.RangeStop;
    case SemField::RBW:
      return s.RBW;
    case SemField::LimitStartAbs:
      return s.LimitStartAbs;
    case SemField::LimitStopAbs:
      return s.LimitStopAbs;
    case SemField::LimitStartRel:
      return s.LimitStartRel;
    case SemField::LimitStopRel:
      break;
  }
  return s.LimitStopRel;
}

// The cast only lets the read share the field switch; the value is returned by copy and the
// segment is not written.
double SemFieldValue(const SemSegment& s, SemField f) {
  return SemFieldRef(const_cast<SemSegment&>(s), f);
}

void ClearSegments(Segments& segments) {
  const double e = SemEmpty();
  // The values are given by position, so they depend on the member order of SemSegment.
  for (SemSegment& s : segments) s = SemSegment{e, e, e, kSemNone, e, e, e, e};
}

bool IsSegmentValid(const SemSegment& s) {
  return !SemIsEmpty(s.RBW) && !SemIsEmpty(s.RangeStart) && !SemIsEmpty(s.RangeStop);
}

// Stops at the first gap: valid, valid, invalid, valid counts as 2.
int SemValidRun(const Segments& s) {
  int n = 0;
  while (n < kSemSegments && IsSegmentValid(s[size_t(n)])) ++n;
  return n;
}

void SortSegments(Segments& s, bool tiesByStop) {
  // A pair is out of order only when the second has a start; segments without a start never
  // move past each other.
  std::stable_sort(s.begin(), s.end(), [tiesByStop](const SemSegment& a, const SemSegment& b) {
    const bool aEmpty = SemIsEmpty(a.RangeStart);
    const bool bEmpty = SemIsEmpty(b.RangeStart);
    // Segments without a start go last and keep their order: starts of empty, 5, empty, -5 become
    // -5, 5, empty, empty.
    if (aEmpty || bEmpty) return !aEmpty && bEmpty;
    if (a.RangeStart != b.RangeStart) return a.RangeStart < b.RangeStart;
    return tiesByStop && a.RangeStop < b.RangeStop;
  });
}

// Segments, tabs and columns all count from 1, so the segment after a full tab gets the next tab
// and column 1. SemSegmentAt is the inverse.
SemPlace SemPlaceOf(int segment) {
  return {(segment - 1) / kSemColumns + 1, (segment - 1) % kSemColumns + 1};
}

int SemSegmentAt(int tab, int column) {
  return column + kSemColumns * tab - kSemColumns;
}

// The reference modes and kSemNone enable neither kind of limit.
SemLimitEnables SemEnablesFor(uint8_t mode) {
  return {mode == kSemAbs || mode == kSemAbsAndRel, mode == kSemRel || mode == kSemAbsAndRel};
}

SemFieldRule SemRuleOf(SemField f, const EgLimits& limits) {
  switch (f) {
    case SemField::RangeStart:
    case SemField::RangeStop:
      return {-2E11, 2E11, "#0"};
    case SemField::RBW:
      return {limits.SemRbwMin, limits.SemRbwMax, "#0"};
    case SemField::LimitStartAbs:
    case SemField::LimitStopAbs:
      return {limits.sem.absLimitMin, limits.sem.absLimitMax, "#0.0"};
    case SemField::LimitStartRel:
    case SemField::LimitStopRel:
      break;
  }
  return {limits.sem.relLimitMin, limits.sem.relLimitMax, "#0.0"};
}

QString SemFieldText(const SemSegment& s, SemField f, const EgLimits& limits,
                     const QString& decimalSep) {
  const double v = SemFieldValue(s, f);
  if (SemIsEmpty(v)) return {};
  QString t = strings::FormatMask(v, QString::fromLatin1(SemRuleOf(f, limits).mask), decimalSep);
  if (t.endsWith(decimalSep)) t.chop(decimalSep.size());
  return t;
}

// Blank text is accepted and empties the field. When the text is refused, the field keeps its
// former value.
bool SemStoreField(SemSegment& s, SemField f, const QString& text, const EgLimits& limits) {
  if (text.trimmed().isEmpty()) {
    SemFieldRef(s, f) = SemEmpty();
    return true;
  }
  const SemFieldRule rule = SemRuleOf(f, limits);
  const auto v = EgTextToLimitedNumber(text, rule.min, rule.max);
  if (!v) return false;
  SemFieldRef(s, f) = *v;
  return true;
}

// The segment in the result counts from 1, and 0 means the mask as a whole. From the overlap test
// on, it refers to the sorted order, which the caller finds in `s`.
SemCheckResult SemCheckMask(Segments& s, double minWidth, const QString& widthText) {
  const auto fail = [](int32_t text, int segment, SemField field, QString arg = {}) {
    return SemCheckResult{text, std::move(arg), segment, field};
  };
  // A segment with only one of its edges would end the valid run and drop the ones after it.
  for (int k = 1; k <= kSemSegments; ++k) {
    const SemSegment& g = s[size_t(k - 1)];
    if (SemIsEmpty(g.RangeStart) != SemIsEmpty(g.RangeStop))
      return fail(10454, k, SemIsEmpty(g.RangeStart) ? SemField::RangeStart : SemField::RangeStop);
  }
  // Every segment now has both edges or neither, so the tie on the stop never meets a start
  // without a stop.
  SortSegments(s, true);
  for (int k = 1; k < kSemSegments; ++k) {
    const SemSegment& a = s[size_t(k - 1)];
    const SemSegment& b = s[size_t(k)];
    // Touching segments pass: 0 to 10 may be followed by 10 to 20, but not by 9 to 20.
    if (IsSegmentValid(a) && IsSegmentValid(b) && b.RangeStart < a.RangeStop)
      return fail(10524, k + 1, SemField::RangeStart);  // "Segments cannot overlap"
  }
  for (int k = 1; k <= kSemSegments; ++k) {
    const SemSegment& g = s[size_t(k - 1)];
    if (!IsSegmentValid(g) || g.RangeStop - g.RangeStart >= minWidth) continue;
    // With a minimum width of 100, a segment from 0 to 50 is too narrow and one from 50 to 0 is
    // reversed; equal edges count as too narrow.
    if (g.RangeStart <= g.RangeStop)
      // "Minimum Frequency Range for the segment needs to be larger than %s"
      return fail(10522, k, SemField::RangeStart, widthText);
    // "Frequency Range definition is incorrect. Range Stop must be larger than Range Start"
    return fail(10523, k, SemField::RangeStart);
  }
  const int n = SemValidRun(s);
  // "A segmentation table needs to have at least 1 valid segment with start/stop range and RBW"
  if (n == 0) return fail(10525, 0, SemField::RangeStart);
  // Compares the outer edges only, and exactly: a mask starting at -8000000 has to end at 8000000.
  if (s[size_t(n - 1)].RangeStop + s[0].RangeStart != 0)
    return fail(10527, 0, SemField::RangeStart);  // "Segments cannot be asymmetrical"
  int refs = 0;
  for (int k = 0; k < n; ++k) {
    const uint8_t m = s[size_t(k)].LimitCheckMode;
    if (m == kSemRefChannel || m == kSemRefPeak) ++refs;
  }
  // "A segmentation table needs to have 1 reference"
  if (refs != 1) return fail(10526, 0, SemField::RangeStart);
  return {};
}

SemPreviewPoints SemBuildPreview(Segments& s) {
  SemPreviewPoints p;
  const double e = SemEmpty();
  // When both ends are empty they stay empty; a single given end is used for both.
  const auto complete = [](double& a, double& b) {
    if (SemIsEmpty(a)) a = b;
    if (SemIsEmpty(b)) b = a;
  };
  const int n = SemValidRun(s);
  for (int k = 0; k < n; ++k) {
    SemSegment& g = s[size_t(k)];
    const SemLimitEnables use = SemEnablesFor(g.LimitCheckMode);
    // Writes into the caller's segments, so the completed limits remain there after the preview.
    if (use.abs) complete(g.LimitStartAbs, g.LimitStopAbs);
    if (use.rel) complete(g.LimitStartRel, g.LimitStopRel);
    // Three points per segment, the last repeating the stop without a limit to part it from the
    // next segment. From -10 to -5 with an absolute limit of -30 at the start only, x is -10, -5,
    // -5 and y1 is -30, -30, empty.
    p.x.insert(p.x.end(), {g.RangeStart, g.RangeStop, g.RangeStop});
    p.y1.insert(p.y1.end(), {use.abs ? g.LimitStartAbs : e, use.abs ? g.LimitStopAbs : e, e});
    p.y2.insert(p.y2.end(), {use.rel ? g.LimitStartRel : e, use.rel ? g.LimitStopRel : e, e});
  }
  return p;
}

}  // namespace vdk
