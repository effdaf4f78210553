/*
 * Translates between the texts of the marker dialog and the absolute marker positions stored for
 * the active window. Load takes the copies that Cancel writes back and fills the rows; typed text
 * then arrives through SetText and reaches the markers when Validate or Close parses it. Filling
 * and storing are inverse conversions and must change together. The window is looked up anew in
 * each operation, so the same one has to stay active while the dialog is in use.
 */
#include "modules/present/markInput.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

#include "modules/codes/translate.h"
#include "modules/present/markerSearch.h"
#include "modules/shell/lang.h"
#include "modules/shell/numberText.h"
#include "modules/shell/regional.h"
#include "modules/shell/services.h"
#include "modules/shell/strings.h"
#include "modules/sweep/markers.h"
#include "modules/sweep/rgTests.h"
#include "modules/sweep/swp.h"
#include "modules/sweep/swpScale.h"

namespace vdk {
namespace {

constexpr int32_t kTextMain = 10995;     // "Main"
constexpr int32_t kTextDelta = 10996;    // "Delta"
constexpr int32_t kTextNumeric = 10454;  // "Only numeric input allowed in this field"
constexpr uint8_t kTvCarrier = 0;

// Rows count from 0, markers from 1.
int16_t Marker(int row) {
  return static_cast<int16_t>(row + 1);
}

}  // namespace

std::optional<double> MiParseNumber(const QString& text, const QString& decimalSep) {
  static const QRegularExpression kNumber(
      QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?$"));
  QString t = text.trimmed();
  if (decimalSep != QStringLiteral(".")) {
    // With a comma as separator, "1,5" becomes "1.5", but "1.500,0" is refused here instead of
    // being read as another number.
    if (t.contains(QLatin1Char('.'))) return std::nullopt;  // a group mark or a foreign separator
    t.replace(decimalSep, QStringLiteral("."));
  }
  if (!kNumber.match(t).hasMatch()) return std::nullopt;
  bool ok = false;
  const double v = QLocale::c().toDouble(t, &ok);
  // The pattern limits the form, not the size: "1e999" matches it and is turned away here.
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

MarkInput::MarkInput(Swp& swp, const Lang& lang, const Regional& regional, MarkerDialogLibrary& lib,
                     std::function<void(int32_t)> message)
    : swp_(swp), lang_(lang), regional_(regional), lib_(lib), message_(std::move(message)) {}

int16_t MarkInput::WinId() const {
  return CallOr(swp_.ports().window.WinGetActiveId, int16_t{0});
}

bool MarkInput::merK() const {
  return SwIsActiveDvbMerK(swp_);
}

void MarkInput::Load() {
  const int16_t winId = WinId();
  const SwpSuMarkerSettings* s = SwWindowMarkers(swp_, winId);
  for (int row = 0; row < kMarkers; ++row) {
    const SwpSuMarker* m = s ? SwMarkerOf(*s, Marker(row)) : nullptr;
    // A marker that cannot be found is saved as a default one, so the array holds six entries in
    // either case.
    saved_[static_cast<size_t>(row)] = m ? *m : SwpSuMarker{};
    Row& r = rows_[static_cast<size_t>(row)];
    r.shown = m && m->on != 0;
    const uint8_t type = SwGetMarkerType(swp_, winId, Marker(row));
    r.label = type == kMarkerNormal  ? lang_.LangGetStr(kTextMain)
              : type == kMarkerDelta ? lang_.LangGetStr(kTextDelta)
                                     : QString();
  }
  fillValues();
}

// Only keeps the text; nothing is parsed or stored until Validate or Close.
void MarkInput::SetText(int row, const QString& text) {
  if (row >= 0 && row < kMarkers) rows_[static_cast<size_t>(row)].text = text;
}

std::optional<double> MarkInput::number(int row) const {
  return MiParseNumber(rows_[static_cast<size_t>(row)].text, regional_.decimalSep());
}

double MarkInput::reference() const {
  // Row 0 as typed; while it holds a refused entry, marker 1 as stored.
  return number(0).value_or(SwGetMarkerPosition(swp_, WinId(), 1));
}

void MarkInput::fillValues() {
  const int16_t winId = WinId();
  const QString sep = regional_.decimalSep();
  const QString unit = SuUnitToString(lang_, SwGetXUnit(swp_, winId));
  const Register* first = swp_.regOfSweep(swp_.SwGetFirstSweep(winId));
  // Row 0 has to come first: reference() reads its text, and the delta rows below subtract that.
  // With marker 1 at 100 and a delta marker at 130, the delta row shows 30.
  for (int row = 0; row < kMarkers; ++row) {
    Row& r = rows_[static_cast<size_t>(row)];
    const int16_t k = Marker(row);
    r.unit = unit;
    const double x = SwGetMarkerPosition(swp_, winId, k);
    if (SwGetMarkerType(swp_, winId, k) == kMarkerDelta) {
      r.text = strings::StrPlainNumber(x - reference(), sep);
    } else if (merK() && first) {
      const uint8_t mode = SwMarkerOf(first->RgMarkerSettings, k)->index;
      // This marker type is shown as a bare number, so the X unit set above is removed.
      if (mode == kTvCarrier) r.unit.clear();
      r.text = strings::StrPlainNumber(
          lib_.AbsoluteFreqToMarkerType(mode, x, SwMerKFigures(*first)), sep);
    } else {
      r.text = strings::StrPlainNumber(x, sep);
    }
  }
}

bool MarkInput::store(int row, double value) {
  const int16_t winId = WinId();
  const int16_t k = Marker(row);
  double position = value;
  if (SwGetMarkerType(swp_, winId, k) == kMarkerDelta) {
    // The reverse of fillValues: an offset of 30 from a reference of 100 is stored as 130.
    position = reference() + value;
  } else if (merK()) {
    const Register* first = swp_.regOfSweep(swp_.SwGetFirstSweep(winId));
    if (!first) return false;
    const uint8_t mode = SwMarkerOf(first->RgMarkerSettings, k)->index;
    position = lib_.MarkerTypeToAbsoluteFreq(mode, value, SwMerKFigures(*first));
  }
  SwSetMarkerPosition(swp_, winId, k, position, false);
  return true;
}

bool MarkInput::Validate(int row) {
  // A row number outside the dialog counts as valid, so it does not hold the focus.
  if (row < 0 || row >= kMarkers) return true;
  const std::optional<double> v = number(row);
  if (!v) {
    if (message_) message_(kTextNumeric);
    return false;
  }
  const int16_t winId = WinId();
  if (row == 0 && SwGetMarkerType(swp_, winId, 1) != kMarkerDelta) {
    // The delta markers keep their offsets: they move with marker 1.
    for (int j = 1; j < kMarkers; ++j) {
      if (SwGetMarkerType(swp_, winId, Marker(j)) != kMarkerDelta) continue;
      // The offsets are still the texts in the boxes, so this must run before fillValues rewrites
      // them. If marker 1 is set to 200, an offset of 30 puts the delta marker at 230; an
      // unreadable offset counts as 0 and puts it on marker 1.
      double position = *v + number(j).value_or(0);
      SwSetMarkerPosition(swp_, winId, Marker(j), position, false);
    }
  }
  store(row, *v);
  fillValues();
  swp_.changes().WindowRedrawNow(winId, true);
  return true;
}

// Goes on after an unreadable entry, so the readable rows are stored even when the dialog stays
// open, and the focus goes to the first bad one. Hidden rows are passed over whatever their text.
MarkInput::CloseResult MarkInput::Close() {
  CloseResult result{true, -1};
  for (int row = 0; row < kMarkers; ++row) {
    if (!rows_[static_cast<size_t>(row)].shown) continue;
    const std::optional<double> v = number(row);
    if (!v) {
      if (message_) message_(kTextNumeric);
      if (result.focusRow < 0) result.focusRow = row;
      result.close = false;
      continue;
    }
    // A failed conversion ends the loop at once; rows already handled stay stored.
    if (!store(row, *v)) return {false, result.focusRow};
  }
  return result;
}

// Needs an earlier Load, since otherwise default markers would overwrite the window's own.
void MarkInput::Cancel() {
  if (SwpSuMarkerSettings* s = SwWindowMarkers(swp_, WinId()))
    for (int row = 0; row < kMarkers; ++row)
      *SwMarkerOf(*s, Marker(row)) = saved_[static_cast<size_t>(row)];
}

// Replaces the whole marker settings of the first register. The rows keep their texts, and the
// redraw is left to Unload.
void MarkInput::Restore() {
  const int16_t winId = WinId();
  if (Register* r = swp_.regOfSweep(swp_.SwGetFirstSweep(winId)))
    r->RgMarkerSettings = r->mem.RgMarkerSettings;
}

// Shows what Cancel, Restore or Close changed, as none of them redraws by itself.
void MarkInput::Unload() {
  swp_.changes().WindowRedrawNow(WinId(), true);
}

}  // namespace vdk
