// Helpers the whole program shares: clamps and comparisons of measured values, rounding to steps,
// engineering exponents, hexadecimal texts, byte arrays with big-endian readers, the program-wide
// keys (F1, Shift+F1, Escape) and a few window services.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;
class QWidget;

namespace vdk {

class Support;
class Lang;
class Regional;

namespace general {

// ---- numbers -------------------------------------------------------------------------------

// Rounds to the nearest integer, halves to the even neighbour.
double RoundHalfEven(double v);
// The nearest whole number, halves to even.
inline int32_t RoundToInt(double v) {
  return static_cast<int32_t>(RoundHalfEven(v));
}

double GnlLimitDouble(double value, double low, double high);    // low > high gives high
int16_t GnlLimitInt(int16_t value, int16_t low, int16_t high);   // low > high gives high
int32_t GnlLimitLong(int32_t value, int32_t low, int32_t high);  // low > high gives low
bool GnlInRangeInt(int16_t value, int16_t low, int16_t high);
bool GnlInRangeLong(int32_t value, int32_t low, int32_t high);
inline double GnlMaxDouble(double a, double b) {
  return a > b ? a : b;
}
inline double GnlMinDouble(double a, double b) {
  return a < b ? a : b;
}
inline int16_t GnlMaxInt(int16_t a, int16_t b) {
  return a > b ? a : b;
}
inline int16_t GnlMinInt(int16_t a, int16_t b) {
  return a < b ? a : b;
}
inline int32_t GnlMaxLong(int32_t a, int32_t b) {
  return a > b ? a : b;
}
inline int32_t GnlMinLong(int32_t a, int32_t b) {
  return a < b ? a : b;
}
inline float GnlMaxSingle(float a, float b) {
  return a > b ? a : b;
}
inline float GnlMinSingle(float a, float b) {
  return a < b ? a : b;
}
void GnlSwapInt(int16_t& a, int16_t& b);

bool GnlEqualWithin(double a, double b, double tolerance);
// Comparisons at a resolution of 10^n, through the helper library's GenMultiple.
bool GnlEqualAtResolution(const Support& gen, double a, double b, int16_t n);
bool GnlGreaterEqualAtResolution(const Support& gen, double a, double b, int16_t n);
bool GnlLessEqualAtResolution(const Support& gen, double a, double b, int16_t n);
bool GnlInRangeAtResolution(const Support& gen, double value, double low, double high, int16_t n);

// Smallest integer >= value for -32767 < value < 32767, else 0.
int16_t GnlCeilInt(double value);
// Round(value / step + 0.5) * step; the value unchanged for step 0 or a missing value.
double GnlRoundToStep(double value, double step);
// Round(value / step) * step; the value unchanged for step 0 or a missing value.
double GnlRoundValue(double value, double step);
// Engineering exponent: a multiple of 3 with 1 <= |value| * 10^-e < 1000; 0 for 0 and below -24.
int16_t GnlGetExp3(double value);
double GnlLogBase(double value);
int32_t GnlShiftRight(int32_t value, int n);
int32_t GnlShiftLeft(int32_t value, int n);
int32_t GnlScaleLong(int32_t a, int32_t b, int32_t c);
int32_t GnlFitRatio(int32_t a, int32_t b, int32_t c, int32_t d);
bool GnlIsNumeric(const QString& text);
QString GnlToHexText(int32_t value, int digits);
int32_t GnlHexTextToLong(const QString& text);
inline float GnlInchToMm(float v) {
  return v * 25.4f;
}
inline float GnlMmToInch(float v) {
  return v / 25.4f;
}
// Digit keys, backspace and carriage return.
bool GnlIsDigitKey(int16_t keyCode);

// A rectangle record, inclusive on all sides.
struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};
// right - left + 1 and bottom - top + 1, in 32 bits.
int32_t GnlRectWidth(const Rect& r);
int32_t GnlRectHeight(const Rect& r);

// "" for 0, else the text of that number.
QString GnlGetIdText(const Lang& lang, int32_t textId);

// ---- byte arrays (lower bound 0) ----------------------------------------------------------

using Bytes = std::vector<uint8_t>;

inline int32_t GnlBytesCount(const Bytes& b) {
  return static_cast<int32_t>(b.size());
}
Bytes GnlBytesRedim(int32_t n);
inline Bytes GnlByteToBytes(uint8_t b) {
  return Bytes{b};
}
inline Bytes GnlBytesCopy(const Bytes& b) {
  return b;
}
Bytes GnlBytesConcat(const Bytes& first, const Bytes& second);
Bytes GnlBytesMid(const Bytes& b, int32_t start, int32_t count);
Bytes GnlStrToBytes(const QString& text);
QString GnlBytesToStr(const Bytes& b);
uint8_t GnlBytesGetByte(const Bytes& b, int32_t pos);
bool GnlBytesIsByte(const Bytes& b, int32_t pos, uint8_t value);
int32_t GnlBytesGetWordBE(const Bytes& b, int32_t pos);
// The fixed-width readers give 0 when the value does not lie wholly inside the array.
int16_t GnlBytesGetIntBE(const Bytes& b, int32_t pos);
int32_t GnlBytesGetLongBE(const Bytes& b, int32_t pos);
float GnlBytesGetSingleBE(const Bytes& b, int32_t pos);
double GnlBytesGetDoubleBE(const Bytes& b, int32_t pos);

// ---- program-wide keys ----------------------------------------------------------------------

// The program's key handling, fed with every key message of the GUI thread before it reaches the
// focused widget. Virtual keys as on the instrument's original platform: 0x10 Shift, 0x1B Escape,
// 0x70 F1.
class KeyboardHook {
 public:
  enum : int { kShift = 0x10, kEscape = 0x1B, kF1 = 0x70 };

  // Escape: whether the active window is a stacked dialog; with `close` set, that dialog is also
  // closed with result 1.
  std::function<bool(bool close)> escapeTarget;
  // Shift+F1: enter "What's This" mode.
  std::function<void()> whatsThis;
  // F1: the help id of the highlighted item when a menu is open (0 when it has none); nothing
  // when no menu is open.
  std::function<std::optional<int32_t>()> openMenuHelpId;
  std::function<void(int32_t)> showHelp;

  // One key message. `wasDown`: the key was down before (auto-repeat or release); `release`:
  // the key goes up. Returns true when the message is swallowed.
  bool GnlKeyboardProc(int virtualKey, bool wasDown, bool release);
  bool shiftDown() const { return shiftDown_; }

 private:
  bool shiftDown_ = false;
};

// ---- window services ------------------------------------------------------------------------

// Holds a resizable dialog between its size now and the screen's size.
void GnlSubclass(QWidget* window);
void GnlUnsubclass(QWidget* window);
// The chosen folder, or "" when the user cancels.
QString GnlBrowseFolder(QWidget* owner, const QString& title, const QString& startFolder);
// Moves a file into the trash; true when it no longer exists afterwards.
bool GnlDeleteFileToRecycle(const QString& path);
bool GnlGetCheckBox(const QAbstractButton* box);
void GnlSetCheckBox(QAbstractButton* box, bool value);
bool GnlIsMetric(const Regional& regional);
// The platform is of the NT line for every caller's purpose.
inline bool GnlIsWindowsNT() {
  return true;
}

}  // namespace general
}  // namespace vdk
