// Texts from outside (instrument date texts, settings values, table texts with placeholders,
// byte fields of older files) through the shell's parsers and formatters.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fakes.h"
#include "modules/shell/general.h"
#include "modules/shell/ini.h"
#include "modules/shell/lang.h"
#include "modules/shell/numberText.h"
#include "modules/shell/strings.h"

// libFuzzer calls this once per input. Byte 0 supplies the switches and the byte position, bytes 1
// to 8 a double, and the rest Latin-1 text whose lines become the arguments.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vdk;
  // One switch byte plus eight for the double; an input of exactly 9 bytes runs with empty texts.
  if (size < 9) return 0;
  static test::FakeTexts texts;
  static test::FakeSupport gen;
  test::FakeRegional regional;
  regional.order = data[0] % 3;
  if (data[0] & 0x80) regional.decimal = ",";
  double value;
  // Copied because data + 1 need not be aligned for a double; any bit pattern can result, NaN and
  // infinities included.
  std::memcpy(&value, data + 1, sizeof value);
  const QString input = QString::fromLatin1(reinterpret_cast<const char*>(data + 9),
                                            static_cast<qsizetype>(size - 9));
  const QStringList parts = input.split('\n');
  auto part = [&parts](int i) { return i < parts.size() ? parts[i] : QString(); };

  Lang lang(texts, kProgramType, [] { return int16_t{3}; });
  strings::Strings str(lang, regional, gen);
  // The fake lives on between calls, so dates left by one input must not affect the next.
  gen.dates.clear();

  QString date = part(0);
  str.StrParseDate(date, part(1));
  IniParseNumber(part(2));
  for (int mode = 0; mode < 3; ++mode) strings::StrCountDecimals(part(2), mode);
  strings::FormatMask(value, part(3).left(64), regional.decimal);
  QString unit = part(4);
  str.StrFormatValueUnit(value, unit, data[0] & 1, data[0] & 2, data[0] & 4);
  // Each formatter starts from the same unit, whatever the call before did to the variable.
  unit = part(4);
  str.StrValueFormat(value, unit, data[0] & 8);
  unit = part(4);
  str.StrFormatSemValue(value, unit, true);
  str.StrGetDecDigits(part(5), part(6));
  FormatArgs(lang.LangReplaceVars(part(5)), {part(6), part(7)});

  const general::Bytes bytes(data, data + size);
  // Ranges from -8 to 247, so reads before the start and past the end are both tried.
  const auto pos = static_cast<int32_t>(data[0]) - 8;
  general::GnlBytesGetDoubleBE(bytes, pos);
  general::GnlBytesGetLongBE(bytes, pos);
  general::GnlBytesGetWordBE(bytes, pos);
  general::GnlBytesMid(bytes, pos, static_cast<int32_t>(data[1]) - 8);
  general::GnlHexTextToLong(part(2));
  general::GnlIsNumeric(part(2));
  return 0;
}
