/*
 * Shared helpers that keep no state, apart from the key handler, which remembers Shift between
 * messages. The rounding and left-shift helpers go through RoundHalfEven, and the comparisons at a
 * resolution build on GnlEqualAtResolution. The fixed-width byte readers leave bounds checking and
 * byte order to ReadBE and only reinterpret the bits it returns. The key handler acts through
 * callbacks that its owner sets, and its result tells whether the message goes any further.
 */
#include "modules/shell/general.h"

#include <platform/missing.h>

#include <QAbstractButton>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "modules/shell/debug.h"
#include "modules/shell/lang.h"
#include "modules/shell/regional.h"
#include "modules/shell/support.h"

namespace vdk::general {

double RoundHalfEven(double v) {
  // nearbyint follows the current rounding mode, which is round-to-nearest-even by default.
  const double r = std::nearbyint(v);
  // Guard against a changed rounding mode: correct exact halves explicitly.
  const double f = std::floor(v);
  // 2.5 has the even floor 2 and gives 2; 3.5 has floor 3 and gives 4; -2.5 has floor -3 and gives
  // -2.
  if (v - f == 0.5) return std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
  return r;
}

double GnlLimitDouble(double value, double low, double high) {
  return std::min(std::max(value, low), high);
}

int16_t GnlLimitInt(int16_t value, int16_t low, int16_t high) {
  return std::min(std::max(value, low), high);
}

int32_t GnlLimitLong(int32_t value, int32_t low, int32_t high) {
  // The upper limit comes first here, unlike in the two clamps above, so crossed limits end at
  // low: 5 with low 10 and high 3 becomes 3, then 10.
  return std::max(std::min(value, high), low);
}

bool GnlInRangeInt(int16_t value, int16_t low, int16_t high) {
  return low <= value && value <= high;
}
bool GnlInRangeLong(int32_t value, int32_t low, int32_t high) {
  return low <= value && value <= high;
}

void GnlSwapInt(int16_t& a, int16_t& b) {
  std::swap(a, b);
}

bool GnlEqualWithin(double a, double b, double tolerance) {
  return std::abs(a - b) <= tolerance;
}

bool GnlEqualAtResolution(const Support& gen, double a, double b, int16_t n) {
  const double step = std::pow(10.0, n);
  // Half a step tells equal multiples from neighbouring ones in spite of floating-point noise:
  // with n = -2 the step is 0.01 and the limit 0.005.
  return std::abs(gen.GenMultiple(a, step) - gen.GenMultiple(b, step)) < 0.5 * step;
}

bool GnlGreaterEqualAtResolution(const Support& gen, double a, double b, int16_t n) {
  return a > b || GnlEqualAtResolution(gen, a, b, n);
}

bool GnlLessEqualAtResolution(const Support& gen, double a, double b, int16_t n) {
  return a < b || GnlEqualAtResolution(gen, a, b, n);
}

bool GnlInRangeAtResolution(const Support& gen, double value, double low, double high, int16_t n) {
  return GnlGreaterEqualAtResolution(gen, value, low, n) &&
         GnlLessEqualAtResolution(gen, value, high, n);
}

int16_t GnlCeilInt(double value) {
  // The negated range test also catches NaN. The bounds keep the result within 16 bits: 32766.5
  // still gives 32767.
  if (!(value > -32767.0 && value < 32767.0)) {
    debug::DbgFail("ceil");
    return 0;
  }
  return static_cast<int16_t>(std::ceil(value));
}

double GnlRoundToStep(double value, double step) {
  if (step == 0.0 || platform::IsMissingValue(value)) return value;
  return RoundHalfEven(value / step + 0.5) * step;
}

double GnlRoundValue(double value, double step) {
  if (step == 0.0 || platform::IsMissingValue(value)) return value;
  return RoundHalfEven(value / step) * step;
}

int16_t GnlGetExp3(double value) {
  double x = std::abs(value);
  int e = 0;
  if (!std::isfinite(x)) return 0;
  if (x != 0.0) {
    // 0.005 takes one turn here and gives -3; 25000 takes one turn of the loop below and gives 3.
    // Infinity has to be turned away first, because dividing it would never end that second loop.
    while (x < 1.0 && x != 0.0) {
      x *= 1000.0;
      e -= 3;
    }
  }
  while (x >= 1000.0) {
    x /= 1000.0;
    e += 3;
  }
  return e >= -24 ? static_cast<int16_t>(e) : int16_t{0};
}

double GnlLogBase(double value) {
  return std::log(value) / std::log(10.0);
}

int32_t GnlShiftRight(int32_t value, int n) {
  if (n <= 0) return value;
  if (n >= 31) return 0;
  // -5 shifted by 1 gives -2, where an arithmetic shift would give -3. The checks above keep the
  // divisor at 2^30 or less, so it fits in 32 bits.
  return value / (int32_t{1} << n);  // integer division truncates towards zero
}

int32_t GnlShiftLeft(int32_t value, int n) {
  // Computing in double lets an overflow be noticed and held at the 32-bit limits: 1 shifted by 31
  // gives 2147483647. A negative n divides: 5 by -1 is 2.5, which rounds to 2.
  const double v = RoundHalfEven(static_cast<double>(value) * std::ldexp(1.0, n));
  if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

int32_t GnlScaleLong(int32_t a, int32_t b, int32_t c) {
  if (c == 0) return std::min(a, int32_t{1});
  // The product needs 64 bits. The quotient is then held between 1 and a: 10, 3, 4 gives 7, while
  // 10, 9, 4 gives 22, cut to 10. When a is below 1, a itself is the result.
  const int64_t q = static_cast<int64_t>(a) * b / c;
  return static_cast<int32_t>(std::min<int64_t>(a, std::max<int64_t>(1, q)));
}

int32_t GnlFitRatio(int32_t a, int32_t b, int32_t c, int32_t d) {
  if (c == 0 || d == 0) return 1;
  return std::max(int32_t{1}, std::min(a / c, b / d));
}

bool GnlIsNumeric(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return false;
  int digits = 0;
  for (QChar c : t) {
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (!QStringLiteral("+-eE., ").contains(c)) {
      // A foreign character ends the scan without rejecting the text, so "12 mm" is numeric by its
      // leading digits and "mm 12" is not.
      break;
    }
  }
  return digits > 0;
}

QString GnlToHexText(int32_t value, int digits) {
  // Going through unsigned shows a negative value as its 32-bit pattern: -1 gives 0xFFFFFFFF.
  // `digits` is a minimum, so longer numbers are not cut.
  QString hex = QString::number(static_cast<uint32_t>(value), 16).toUpper();
  if (hex.size() < digits) hex = QString(digits - hex.size(), '0') + hex;
  return "0x" + hex;
}

int32_t GnlHexTextToLong(const QString& text) {
  // Four digits or fewer read as a positive number (0x8000 is 32768).
  bool ok = false;
  // The first two characters are dropped unread as the prefix. Parsing in 64 bits lets a value too
  // large for 32 bits be told apart and answered with 0.
  const uint64_t v = text.mid(2).trimmed().toULongLong(&ok, 16);
  if (!ok || v > 0xFFFFFFFFull) return 0;
  return static_cast<int32_t>(static_cast<uint32_t>(v));
}

bool GnlIsDigitKey(int16_t keyCode) {
  return (keyCode >= '0' && keyCode <= '9') || keyCode == 8 || keyCode == 13;
}

int32_t GnlRectWidth(const Rect& r) {
  return r.right - r.left + 1;
}
int32_t GnlRectHeight(const Rect& r) {
  return r.bottom - r.top + 1;
}

QString GnlGetIdText(const Lang& lang, int32_t textId) {
  return textId == 0 ? QString() : lang.LangGetStr(textId);
}

// ---- byte arrays ----------------------------------------------------------------------------

Bytes GnlBytesRedim(int32_t n) {
  return n < 1 ? Bytes{} : Bytes(static_cast<size_t>(n), 0);
}

Bytes GnlBytesConcat(const Bytes& first, const Bytes& second) {
  Bytes r = first;
  r.insert(r.end(), second.begin(), second.end());
  return r;
}

Bytes GnlBytesMid(const Bytes& b, int32_t start, int32_t count) {
  const int64_t n = static_cast<int64_t>(b.size());
  const int64_t s = std::max<int64_t>(0, start);
  if (s >= n) return {};
  const int64_t avail = n - s;
  // A count below 1 means the rest of the array, and a larger one is cut to what is there: from 5
  // bytes, start 3 and count 4 give 2 bytes.
  const int64_t take = (count < 1 || count > avail) ? avail : count;
  return Bytes(b.begin() + s, b.begin() + s + take);
}

Bytes GnlStrToBytes(const QString& text) {
  Bytes r;
  r.reserve(static_cast<size_t>(text.size()));
  // Only the low byte of each character is kept. Bytes turned into text by GnlBytesToStr therefore
  // come back unchanged, but characters above U+00FF do not survive.
  for (QChar c : text) r.push_back(static_cast<uint8_t>(c.unicode() & 0xFF));
  return r;
}

QString GnlBytesToStr(const Bytes& b) {
  QString s;
  s.reserve(static_cast<qsizetype>(b.size()));
  for (uint8_t c : b) s.append(QChar(static_cast<char16_t>(c)));
  return s;
}

uint8_t GnlBytesGetByte(const Bytes& b, int32_t pos) {
  return (pos >= 0 && static_cast<size_t>(pos) < b.size()) ? b[static_cast<size_t>(pos)] : 0;
}

bool GnlBytesIsByte(const Bytes& b, int32_t pos, uint8_t value) {
  return pos >= 0 && static_cast<size_t>(pos) < b.size() && b[static_cast<size_t>(pos)] == value;
}

int32_t GnlBytesGetWordBE(const Bytes& b, int32_t pos) {
  if (pos < 0 || static_cast<size_t>(pos) >= b.size()) return 0;
  const auto p = static_cast<size_t>(pos);
  // A word that starts on the last byte yields that byte alone, unlike the fixed-width readers.
  // The result is unsigned: FF FE gives 65534 here and -2 from GnlBytesGetIntBE.
  if (p + 1 >= b.size()) return b[p];
  return (int32_t{b[p]} << 8) | b[p + 1];
}

namespace {

// The big-endian value of `width` bytes at `pos`, or nothing when they do not all lie inside.
std::optional<uint64_t> ReadBE(const Bytes& b, int32_t pos, size_t width) {
  if (pos < 0 || static_cast<size_t>(pos) + width > b.size()) return std::nullopt;
  uint64_t v = 0;
  for (size_t i = 0; i < width; ++i) v = (v << 8) | b[static_cast<size_t>(pos) + i];
  return v;
}

}  // namespace

int16_t GnlBytesGetIntBE(const Bytes& b, int32_t pos) {
  const auto v = ReadBE(b, pos, 2);
  return v ? static_cast<int16_t>(static_cast<uint16_t>(*v)) : int16_t{0};
}

int32_t GnlBytesGetLongBE(const Bytes& b, int32_t pos) {
  const auto v = ReadBE(b, pos, 4);
  return v ? static_cast<int32_t>(static_cast<uint32_t>(*v)) : 0;
}

float GnlBytesGetSingleBE(const Bytes& b, int32_t pos) {
  const auto v = ReadBE(b, pos, 4);
  return v ? std::bit_cast<float>(static_cast<uint32_t>(*v)) : 0.0f;
}

double GnlBytesGetDoubleBE(const Bytes& b, int32_t pos) {
  const auto v = ReadBE(b, pos, 8);
  return v ? std::bit_cast<double>(*v) : 0.0;
}

// ---- program-wide keys ----------------------------------------------------------------------

bool KeyboardHook::GnlKeyboardProc(int virtualKey, bool wasDown, bool release) {
  if (virtualKey == kShift) shiftDown_ = true;
  if (release && wasDown) shiftDown_ = false;
  const bool firstPress = !wasDown && !release;
  if (virtualKey == kEscape) {
    // One dialog per keystroke: the auto-repeats and the release of the same key close nothing,
    // and are kept from a stacked dialog so that its own Escape handling does not close it either.
    return escapeTarget && escapeTarget(firstPress);
  }
  if (virtualKey == kF1 && firstPress) {
    if (shiftDown_) {
      if (whatsThis) whatsThis();
      return true;
    }
    if (openMenuHelpId) {
      // An empty answer means no menu is open, and F1 passes on to the normal handling. An id of 0
      // means an open menu without a topic: the key is swallowed and no help appears.
      if (const auto id = openMenuHelpId()) {
        if (*id != 0 && showHelp) showHelp(*id);
        return true;
      }
    }
  }
  return false;
}

// ---- window services ------------------------------------------------------------------------

void GnlSubclass(QWidget* window) {
  if (!window) return;
  // The present size becomes the lower limit, so the window must have its intended size before
  // this call.
  window->setMinimumSize(window->size());
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (screen) window->setMaximumSize(screen->size());
}

void GnlUnsubclass(QWidget* window) {
  if (!window) return;
  window->setMinimumSize(0, 0);
  window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

QString GnlBrowseFolder(QWidget* owner, const QString& title, const QString& startFolder) {
  return QFileDialog::getExistingDirectory(owner, title, startFolder, QFileDialog::ShowDirsOnly);
}

bool GnlDeleteFileToRecycle(const QString& path) {
  QFile::moveToTrash(path);
  // The file's existence decides, not the result of the move, so a path that never existed also
  // gives true.
  return !QFile::exists(path);
}

bool GnlGetCheckBox(const QAbstractButton* box) {
  return box && box->isChecked();
}

void GnlSetCheckBox(QAbstractButton* box, bool value) {
  if (box) box->setChecked(value);
}

bool GnlIsMetric(const Regional& regional) {
  return regional.isMetric();
}

}  // namespace vdk::general
