/*
 * Turns the sweep shown in a window into the text of a Touchstone file and writes it. TsWriteFile
 * calls TsBuildLines, which itself runs TsCanExport first, so a caller needs no check beforehand.
 * The shown register holds one half of a magnitude and phase pair and its partner holds the other;
 * the two are put in order before any sample is read. The reason for a failure travels in
 * lastReason_, which TsBuildLines clears at its start and TsWriteFile reads afterwards.
 */
#include "modules/files/touchstone.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>
#include <vector>

#include "modules/codes/unitCodes.h"
#include "modules/files/exportCsv.h"
#include "modules/files/exportText.h"
#include "modules/files/file.h"
#include "modules/shell/message.h"
#include "modules/sweep/rgTests.h"
#include "modules/sweep/swp.h"

namespace vdk {
namespace {

constexpr int kMaxFrequencyDecimals = 9;  // ten significant digits
const QString kInvalid = QStringLiteral(" ------------");

// The shown register of a window: of its active sweep; -1 when none.
int16_t ShownRegister(const Swp& swp, int16_t winId) {
  if (!swp.swWinOfWindow(winId)) return -1;
  const int16_t swId = swp.SwGetActiveSweep(winId);
  if (swId < 1) return -1;
  return swp.regOfSweep(swId) ? swp.SwGetRgId(swId) : int16_t(-1);
}

}  // namespace

// The exponent is padded to at least three digits: 12.5 with 5 decimals gives "1.25000E+001".
// Zero, infinities and NaN all come out as zero with the same number of decimals.
QString TsFormatScientific(double value, int decimals) {
  if (value == 0 || !std::isfinite(value)) return "0." + QString(decimals, '0') + "E+000";
  char buf[64];
  // std::to_chars ignores the locale, so the decimal separator is a point whatever the system's
  // settings are.
  const auto r =
      std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, decimals);
  // More decimals than the buffer can hold give an empty string.
  if (r.ec != std::errc()) return {};
  const QString s = QString::fromLatin1(buf, r.ptr - buf);  // "-1.25000e+01"
  const qsizetype e = s.indexOf('e');
  const QString mantissa = s.left(e);
  const QChar sign = s[e + 1];
  QString digits = s.mid(e + 2);
  while (digits.size() < 3) digits.prepend('0');
  return mantissa + "E" + sign + digits;
}

Touchstone::Touchstone(const Swp& swp, Messages& msg, CsvSweepLibrary& lib)
    : swp_(swp), msg_(msg), lib_(lib) {}

bool Touchstone::TsCanExport(int16_t winId) {
  const int16_t rgId = ShownRegister(swp_, winId);
  if (rgId < 0) return false;
  const Register& r = *swp_.reg(rgId);
  if (!SwIsMarkerSupported(swp_, rgId)) {
    msg_.MsgShow(10653);  // "Only windows with a sweep can be saved as Touchstone"
    return false;
  }
  if (r.SwRgTab.trace1.xUnit != unit::kHz) {
    msg_.MsgShow(10654);  // "Only frequency measurements can be saved as Touchstone"
    return false;
  }
  // The other half of the magnitude and phase pair is part of a Smith chart.
  if (!SwIsSmithChart(swp_, rgId) || SwGetPartnerRgId(swp_, rgId) < 0) {
    msg_.MsgShow(10655);  // "Only Smith Chart measurements can be saved as Touchstone"
    return false;
  }
  // While isCalibrated is not set, no measurement counts as calibrated and the export is refused.
  if (!isCalibrated || !isCalibrated(rgId)) {
    msg_.MsgShow(10656);  // "Only calibrated measurements can be saved as Touchstone"
    return false;
  }
  return true;
}

std::optional<QStringList> Touchstone::TsBuildLines(int16_t winId) {
  lastReason_.clear();
  if (!TsCanExport(winId)) return std::nullopt;
  const int16_t shown = ShownRegister(swp_, winId);
  const int16_t partner = SwGetPartnerRgId(swp_, shown);
  // Either half of the pair can be the one on screen. TsCanExport has already refused a negative
  // partner number, so both numbers can be used for the lookups below.
  const bool shownIsPhase = SwIsPhase(swp_, shown, 0);
  const Register& shownReg = *swp_.reg(shown);
  const Register& mag = *swp_.reg(shownIsPhase ? partner : shown);
  const Register& phase = *swp_.reg(shownIsPhase ? shown : partner);

  static const char* const kHeaders[] = {
      "! FREQ          S11(mag)      S11(phase)", "! FREQ          S12(mag)      S12(phase)",
      "! FREQ          S21(mag)      S21(phase)", "! FREQ          S22(mag)      S22(phase)"};
  // Both codes are unsigned, so testing the upper bound is enough. It must come before
  // kHeaders[bridge] is read, as that table has just four entries.
  const uint8_t bridge = shownReg.RgMeasurementSettings.bridgeMode;
  const uint8_t impedanceCode = mag.RgAmplitudeSettings.rfInput;
  if (bridge > 3 || impedanceCode > 4) {
    // No S-parameter name or no reference impedance for these codes.
    lastReason_ = QStringLiteral(
                      "The bridge mode (%1) or the impedance (%2) of the measurement "
                      "has no Touchstone form.")
                      .arg(bridge)
                      .arg(impedanceCode);
    return std::nullopt;
  }

  // One index walks both halves, so their counts must agree. A count of zero passes this test.
  const int32_t count = mag.SwRgTab.trace1.pointCount;
  if (count != phase.SwRgTab.trace1.pointCount || count < 0 || count > kCsvMaxTraceRows) {
    // "Trace %s does not consist of %s samples"
    msg_.MsgShow2Arg(10652, QStringLiteral("1"), QString::number(count));
    return std::nullopt;
  }
  const auto magBytes = lib_.ReadBlock(mag.SwRgTab.trace1.samples, count, sizeof(double));
  const auto phaseBytes = lib_.ReadBlock(phase.SwRgTab.trace1.samples, count, sizeof(double));
  if (!magBytes || !phaseBytes) {
    lastReason_ = QStringLiteral("The samples of the measurement could not be read.");
    return std::nullopt;
  }
  // The block is raw bytes, so each double is copied out with memcpy instead of being read through
  // a cast pointer.
  const auto sample = [](const std::vector<uint8_t>& bytes, int32_t i) {
    double v;
    std::memcpy(&v, bytes.data() + size_t(i) * sizeof v, sizeof v);
    return v;
  };

  // Frequencies: one sample stands at x start. Where five decimals would print two successive
  // frequencies alike, the whole column gets more.
  const double start = shownReg.SwRgTab.xFirst, stop = shownReg.SwRgTab.xLast;
  std::vector<double> freq(static_cast<size_t>(count));
  // From 1000 to 2000 with 5 points the step is 250: 1000, 1250, 1500, 1750, 2000. A single point
  // takes the start, which also avoids dividing by zero.
  for (int32_t i = 0; i < count; ++i)
    freq[size_t(i)] = count > 1 ? ((stop - start) / (count - 1)) * i + start : start;
  int decimals = 5;
  QStringList freqText;
  // 1000000 and 1000001 both print as 1.00000E+006, so a second pass uses six decimals and tells
  // them apart. Neighbours that really are equal do not count as a clash, or a sweep with equal
  // start and stop would run to the limit. At the limit the text is taken even if some neighbours
  // still look alike.
  for (;; ++decimals) {
    freqText.clear();
    bool distinct = true;
    for (int32_t i = 0; i < count; ++i) {
      freqText << TsFormatScientific(freq[size_t(i)], decimals);
      if (i > 0 && freq[size_t(i)] != freq[size_t(i - 1)] && freqText[i] == freqText[i - 1])
        distinct = false;
    }
    if (distinct || decimals >= kMaxFrequencyDecimals) break;
  }

  // A space takes the place of the minus sign, so that the columns stay aligned.
  const auto signed_ = [](double v) {
    return (v < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + TsFormatScientific(std::fabs(v));
  };
  QStringList lines{QStringLiteral("!Norvalis GmbH & Co. KG"),
                    QStringLiteral("!PLX4View Touchstone Output"), QStringLiteral("!")};
  QString impedance = ExportFormatDouble(SwGetRfImpedance(impedanceCode), ".", 12);
  if (!impedance.contains('.')) impedance += ".0";
  lines << "# HZ S DB R " + impedance;
  lines << QString::fromLatin1(kHeaders[bridge]);
  for (int32_t i = 0; i < count; ++i) {
    const double m = sample(*magBytes, i), p = sample(*phaseBytes, i);
    if (lib_.YvalueIsValid(m) && lib_.YvalueIsValid(p))
      lines << freqText[i] + " " + signed_(m) + " " + signed_(p);
    else  // a comment, so that readers go on
      lines << "!" + freqText[i] + " " + kInvalid + " " + kInvalid;
  }
  lines << QStringLiteral("!End");
  return lines;
}

bool Touchstone::TsWriteFile(const QString& path, int16_t winId, QString& reason) {
  const std::optional<QStringList> lines = TsBuildLines(winId);
  if (!lines) {
    // An empty lastReason_ becomes kFileFailureShown, so the caller gets no second text to show.
    reason = lastReason_.isEmpty() ? kFileFailureShown : lastReason_;
    return false;
  }
  // join puts breaks only between the lines, so the last one gets its own.
  return ExportWriteFile(path, lines->join("\r\n") + "\r\n", reason);
}

}  // namespace vdk
