/*
 * Builds the fixed-layout settings record from the big-endian node payloads of an old dataset. One
 * field list yields the kinds, names and offsets at compile time, and the record's accessors copy
 * values by those offsets. Plx3MapSettingsNodes clears the record, sets defaults and then applies
 * the node table in steps chosen by file version. The order matters: later steps overwrite earlier
 * ones and read fields such as Mode, AmplitudeUnit and the frequencies. Standard names and
 * channels are derived along the way, and two small records are filled from the finished header
 * and settings.
 */
#include "modules/files/plx3Settings.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "modules/shell/general.h"
#include "modules/shell/set.h"

namespace vdk::plx3 {

// The accessors copy native integers and doubles straight into the record's bytes, so the host's
// byte order becomes the record's.
static_assert(std::endian::native == std::endian::little, "the records are little-endian");

namespace {

constexpr size_t kFieldCount = static_cast<size_t>(F::Count);

// Kinds and names expand from the same list, so one index means the same field in both tables.
constexpr std::array<Kind, kFieldCount> kKinds = {
#define VDK_PLX3_KIND(name, kind) Kind::kind,
    VDK_PLX3_SETTINGS_FIELDS(VDK_PLX3_KIND)
#undef VDK_PLX3_KIND
};

constexpr const char* kNames[] = {
#define VDK_PLX3_NAME(name, kind) #name,
    VDK_PLX3_SETTINGS_FIELDS(VDK_PLX3_NAME)
#undef VDK_PLX3_NAME
};

// Bytes a field takes in the record. Texts fill their full width, with neither a length byte nor a
// terminator.
constexpr size_t SizeOf(Kind k) {
  switch (k) {
    case Kind::B:
      return 1;
    case Kind::I:
      return 2;
    case Kind::L:
    case Kind::D:
      return k == Kind::L ? 4 : 8;
    case Kind::T16:
      return 16;
    case Kind::T10:
      return 10;
  }
  return 0;
}

// Doubles are aligned to 4, not 8: with the next free place at 20 a double stays at 20, where
// natural alignment would move it to 24. Bytes and texts are not aligned.
constexpr size_t AlignOf(Kind k) {
  return k == Kind::I ? 2 : (k == Kind::L || k == Kind::D) ? 4 : 1;
}

// Lays the fields out one after the other, rounding each start up to its alignment: a double after
// 125 used bytes starts at (125 + 3) / 4 * 4 = 128. The additional last entry is the end of the
// last field, which the size check below needs.
constexpr std::array<uint16_t, kFieldCount + 1> kOffsets = [] {
  std::array<uint16_t, kFieldCount + 1> out{};
  size_t at = 0;
  for (size_t i = 0; i < kFieldCount; ++i) {
    const size_t a = AlignOf(kKinds[i]);
    at = (at + a - 1) / a * a;
    out[i] = static_cast<uint16_t>(at);
    at += SizeOf(kKinds[i]);
  }
  out[kFieldCount] = static_cast<uint16_t>(at);
  return out;
}();

constexpr uint16_t Off(F f) {
  return kOffsets[static_cast<size_t>(f)];
}

// The places the dataset library relies on.
static_assert(Off(F::StartFrequency) == 0 && Off(F::AmplitudeUnit) == 126);
// A field added, removed or given another kind shifts those behind it; these checks stop the build
// when that moves a fixed place.
static_assert(Off(F::RefLevel) == 128 && Off(F::Mode) == 148 && Off(F::N44a) == 391);
static_assert(Off(F::M0B1) == 393 && Off(F::DynamicRange) == 725 && Off(F::ChannelMode) == 726);
static_assert(Off(F::StandardName) == 824 && Off(F::ChannelFound) == 900);
static_assert(Off(F::N87a) == 1236 && Off(F::N54a) == 1376);
// The accessors do no bounds check, so the record must be large enough for the whole layout.
static_assert(kOffsets[kFieldCount] <= sizeof(Plx3SettingsRecord));

size_t TextSize(F f) {
  return SizeOf(FieldKind(f));
}

}  // namespace

uint16_t FieldOffset(F f) {
  return Off(f);
}
Kind FieldKind(F f) {
  return kKinds[static_cast<size_t>(f)];
}
const char* FieldName(F f) {
  return kNames[static_cast<size_t>(f)];
}

// ---- the record
// ----------------------------------------------------------------------------------

uint8_t Plx3Settings::b(F f) const {
  // The accessors do not look at the field's kind; the caller must pick the one that fits
  // FieldKind, or neighbouring bytes are read as part of the value.
  return bytes()[Off(f)];
}
int16_t Plx3Settings::i(F f) const {
  int16_t v;
  std::memcpy(&v, bytes() + Off(f), sizeof v);
  return v;
}
int32_t Plx3Settings::l(F f) const {
  int32_t v;
  std::memcpy(&v, bytes() + Off(f), sizeof v);
  return v;
}
double Plx3Settings::d(F f) const {
  double v;
  // Copied rather than read through a pointer, since a double may lie at an offset that is no
  // multiple of 8.
  std::memcpy(&v, bytes() + Off(f), sizeof v);
  return v;
}
std::string Plx3Settings::text(F f) const {
  // Returns the full width, padding included.
  return std::string(reinterpret_cast<const char*>(bytes() + Off(f)), TextSize(f));
}

// Converts to the field's own kind, so callers can pass any number as a double. Going through 64
// bits drops the fraction and then keeps the low bits: 2.9 is stored as 2, and 300 in a byte field
// as 44.
void Plx3Settings::set(F f, double value) {
  uint8_t* at = bytes() + Off(f);
  switch (FieldKind(f)) {
    case Kind::B: {
      *at = static_cast<uint8_t>(static_cast<int64_t>(value));
      break;
    }
    case Kind::I: {
      const auto v = static_cast<int16_t>(static_cast<int64_t>(value));
      std::memcpy(at, &v, sizeof v);
      break;
    }
    case Kind::L: {
      const auto v = static_cast<int32_t>(static_cast<int64_t>(value));
      std::memcpy(at, &v, sizeof v);
      break;
    }
    case Kind::D:
      std::memcpy(at, &value, sizeof value);
      break;
    case Kind::T16:
    case Kind::T10:
      // Text fields ignore numbers; they are written by setText.
      break;
  }
}

void Plx3Settings::setText(F f, std::string_view value) {
  const size_t n = TextSize(f);
  uint8_t* at = bytes() + Off(f);
  // Blanks go in first, so nothing of a longer old text remains; a value wider than the field is
  // cut.
  std::memset(at, ' ', n);
  std::memcpy(at, value.data(), std::min(n, value.size()));
}

// ---- payload readers
// ------------------------------------------------------------------------------

uint8_t PayloadByte(ByteView p, size_t pos) {
  // Reading past the end gives 0, and the other number readers build on this. A missing node
  // therefore reads as zeros, and a payload cut short gives a partial value: the lone byte 01 read
  // as a 16-bit integer is 256.
  return pos < p.size() ? p[pos] : 0;
}
int16_t PayloadInt16(ByteView p, size_t pos) {
  // The cast restores the sign: FF FE is 65534 before it and -2 after it.
  return static_cast<int16_t>(PayloadByte(p, pos) << 8 | PayloadByte(p, pos + 1));
}
int32_t PayloadInt32(ByteView p, size_t pos) {
  uint32_t v = 0;
  for (size_t k = 0; k < 4; ++k) v = v << 8 | PayloadByte(p, pos + k);
  return static_cast<int32_t>(v);
}
double PayloadDouble(ByteView p, size_t pos) {
  uint64_t v = 0;
  for (size_t k = 0; k < 8; ++k) v = v << 8 | PayloadByte(p, pos + k);
  // The assembled bits are taken as they are: 3F F0 followed by six zero bytes is 1.0.
  return std::bit_cast<double>(v);
}
float PayloadSingle(ByteView p, size_t pos) {
  return std::bit_cast<float>(static_cast<uint32_t>(PayloadInt32(p, pos)));
}
std::string PayloadText(ByteView p, size_t pos, size_t n, const Plx3MapServices& services) {
  std::string raw;
  // Stops at the end of the payload, so a short field gives a shorter text instead of padding.
  for (size_t k = pos; k < pos + n && k < p.size(); ++k) raw.push_back(static_cast<char>(p[k]));
  // The length is given explicitly because the literal alone would make an empty view, which
  // selects the decimal separator instead. A text without a zero byte still goes through the time
  // separator rule.
  return Plx3CutAtSeparator(raw, std::string_view("\0", 1), services);
}

// ---- small mappings
// ---------------------------------------------------------------------------------

int Plx3ModelVariant(std::string_view code) {
  // The whole code must match. In this file only variant 2 makes a difference: it unlocks the
  // nodes from 112 to 126.
  for (const char* c : {"03", "13", "23", "06", "26", "18", "28"})
    if (code == c) return 1;
  return code == "63" ? 2 : 0;
}

// Codes up to 35 are unchanged, the next three move to 37, 38 and 44, and anything above becomes
// 0. The reference level rule passes the unit through this before converting.
uint8_t Plx3MapCharCode(uint8_t code) {
  if (code <= 35) return code;
  switch (code) {
    case 36:
      return 37;
    case 37:
      return 38;
    case 38:
      return 44;
    default:
      return 0;
  }
}

double Plx3OffsetCode(uint8_t code) {
  // The codes come in pairs, negative then positive: 2 gives -750000 and 3 gives 750000. Codes
  // from 6 up give 0.
  static constexpr double kOffsets[] = {-250000, 250000, -750000, 750000, -1250000, 1250000};
  return code < 6 ? kOffsets[code] : 0.0;
}

std::string Plx3CutAtSeparator(std::string_view text, std::string_view separator,
                               const Plx3MapServices& services) {
  if (text.empty()) return {};
  // An empty separator stands for the decimal separator of the services; a view holding one zero
  // byte is not empty and is searched for as such.
  const std::string_view sep = separator.empty() ? services.decimalSeparator : separator;
  if (!sep.empty()) {
    const size_t at = text.find(sep);
    if (at != std::string_view::npos) return std::string(text.substr(0, at));
  }
  // Reached only when the separator was not found. With ":" the text "10:20:30" becomes "10:20",
  // while "10:20" has no second separator and stays whole.
  const std::string_view time = services.timeSeparator;
  if (!time.empty()) {
    const size_t first = text.find(time);
    if (first != std::string_view::npos) {
      const size_t second = text.find(time, first + time.size());
      if (second != std::string_view::npos) return std::string(text.substr(0, second));
    }
  }
  return std::string(text);
}

double Plx3CenterFrequency(const Plx3Settings& s) {
  // The offset is added after halving: 900 MHz and 1000 MHz with an offset of 10 MHz give 960 MHz.
  return std::abs(s.d(F::StartFrequency) + s.d(F::StopFrequency)) / 2.0 + s.d(F::FrequencyOffset);
}

// These values last only where no later step writes the field, mainly for nodes that the file's
// version does not have. A node that is mapped but missing from the file overwrites them with
// zeros or blanks.
void Plx3SettingsDefaults(Plx3Settings& s, const Plx3MapServices& services) {
  for (F f : {F::N27b, F::N28b, F::N65g, F::N32b, F::N42a, F::N77a, F::N72a, F::N126o, F::N121a,
              F::N122a, F::N120b, F::N119b, F::N118f, F::N115b, F::N85d, F::N40b, F::N40c})
    s.set(f, 1);
  for (F f : {F::N38b, F::N38c, F::N65a}) s.set(f, 2);
  s.set(F::N39a, 27);
  for (F f : {F::N65c, F::N121b, F::N120e, F::N119e}) s.set(f, 22);
  for (F f : {F::N126j, F::N126k, F::N88a}) s.set(f, 10);
  for (F f : {F::N126l, F::N126m}) s.set(f, 17);
  s.set(F::N88b, 29);
  s.set(F::N89a, 255);
  s.set(F::N37b, 1.0);
  s.set(F::N46c, 1.0);
  s.set(F::N67b, 2.0);
  s.set(F::N40a, 3840000.0);
  s.set(F::N46b, 1500000000.0);
  s.set(F::N65f, 8000000.0);
  s.set(F::N48a, 300000000.0);
  s.set(F::N126n, -30.0);
  s.set(F::N89b, 45.0);
  s.set(F::N89c, 180.0);
  s.setText(F::N45a, "Unknown");
  s.setText(F::N47c, "Unknown");
  s.setText(F::ChannelTableName, services.noneText);
  s.setText(F::N94a, services.noneText);
}

namespace {

// A user standard's name from its text field.
std::string UserStandard(Plx3Settings& s, F field, const Plx3MapServices& services) {
  std::string t = s.text(field);
  // A blank, zero-filled or "USER..." field counts as unnamed: the general user text is returned
  // and the field is left alone.
  if (t.empty() || t[0] == ' ' || t[0] == '\0' || t.compare(0, 4, "USER") == 0)
    return services.userText;
  // Embedded zeros become blanks, and the cleaned text also goes back into the record, which is
  // why the settings are not const here.
  std::replace(t.begin(), t.end(), '\0', ' ');
  s.setText(field, t);
  return t;
}

}  // namespace

// The mode picks two fields: a selector and the text that holds the user's own name. Selector 0
// means the user's name, other values a fixed one; modes without a standard and unlisted selectors
// give an empty name.
std::string Plx3StandardName(Plx3Settings& s, const Plx3MapServices& services) {
  const char* kCdma[] = {"3GPP WCDMA", "cdmaOne", "cdma2000 1x"};
  F selector;
  F user;
  switch (s.b(F::Mode)) {
    case 4:
      selector = F::N27c;
      user = F::N55a;
      break;
    case 7:
      selector = F::N40c;
      user = F::N56a;
      break;
    case 5:
      selector = F::N28c;
      user = F::N57a;
      break;
    default:
      return {};
  }
  const uint8_t sel = s.b(selector);
  if (sel == 0) return UserStandard(s, user, services);
  if (s.b(F::Mode) == 5) return sel == 1 ? "GSM / Edge" : "";
  // The list starts at selector 1, so 2 gives "cdmaOne".
  return sel <= 3 ? kCdma[sel - 1] : "";
}

// Mode 10 takes its name from N65a, so node 65 must be mapped before this is called. Outside the
// special modes the name is the text of node 70, empty when that node is missing.
std::string Plx3StandardNameFromNode(const Plx3Settings& s, ByteView nodes,
                                     const Plx3MapServices& services) {
  const uint8_t mode = s.b(F::Mode);
  if (mode == 10) {
    switch (s.b(F::N65a)) {
      case 0:
        return "DIGITAL Tx";
      case 1:
        return "ANALOG TV";
      case 2:
        return "CW Tx";
      default:
        return services.userText;
    }
  }
  if (mode == 248 || mode == 249) return services.userText;
  return PayloadText(Plx3GetNode(nodes, 70), 0, 16, services);
}

namespace {

struct Band {
  std::string name;
  int16_t first;
  double frequency;
  int16_t count;
  double spacing;
};

// One band takes 36 bytes: 16 of name, 2 for the first channel, 8 for its frequency, 2 for the
// count and 8 for the spacing. Callers step by the same 36; a band past the payload's end reads as
// an empty name and zeros.
Band BandAt(ByteView p, size_t at, const Plx3MapServices& services) {
  return {PayloadText(p, at, 16, services), PayloadInt16(p, at + 16), PayloadDouble(p, at + 18),
          PayloadInt16(p, at + 26), PayloadDouble(p, at + 28)};
}

// Both values are rounded before they are compared, so 99.6 and 100.4 are equal, but 100.4 and
// 100.6 are not.
bool EqualAt1Hz(double a, double b) {
  return std::abs(general::RoundHalfEven(a) - general::RoundHalfEven(b)) < 0.5;
}

// Leaves ChannelMode and ChannelBandFixed alone; the callers set those themselves.
void ClearChannel(Plx3Settings& s) {
  s.set(F::Channel, 0);
  s.setText(F::ChannelBandName, "");
  s.setText(F::ChannelTableName, "");
  s.set(F::ChannelFound, 0);
}

void SetFound(Plx3Settings& s, int16_t channel, const std::string& band) {
  s.set(F::Channel, channel);
  s.setText(F::ChannelBandName, band);
  s.set(F::ChannelFound, 1);
}

// Switches the channel display off but keeps the table name already stored.
void NotFound(Plx3Settings& s) {
  s.set(F::ChannelMode, 0);
  s.set(F::ChannelBandFixed, 0);
}

// The band table search of nodes 60 and 78 (bands from `first`, their number at `countAt`).
void SearchBands(Plx3Settings& s, ByteView p, size_t countAt, size_t first, double center,
                 const Plx3MapServices& services) {
  const int16_t n = PayloadInt16(p, countAt);
  auto bandAt = [&](int32_t i) { return BandAt(p, first + 36 * static_cast<size_t>(i), services); };
  if (s.b(F::ChannelBandFixed) != 0) {
    // A fixed band is stored directly behind the n listed ones: with n = 3 and the bands starting
    // at 69 it is read at 69 + 108 = 177. A negative n counts as 0.
    const Band b = bandAt(std::max<int16_t>(n, 0));
    const int16_t ch = set::SetFindIndex(center, b.first, b.frequency, b.count, b.spacing);
    // The found index is taken without the 1 Hz comparison used for listed bands, but a spacing of
    // zero is refused.
    if (ch >= 0 && b.spacing != 0.0) return SetFound(s, ch, b.name);
    return NotFound(s);
  }
  for (int32_t i = 0; i < n; ++i) {
    const Band b = bandAt(i);
    const int16_t ch = set::SetFindIndex(center, b.first, b.frequency, b.count, b.spacing);
    if (ch < 0) continue;
    // The channel's own frequency must hit the center. With first channel 10 at 900 MHz and 200
    // kHz spacing, channel 15 lies at 901 MHz. The first band that fits ends the search.
    if (EqualAt1Hz((ch - b.first) * b.spacing + b.frequency, center))
      return SetFound(s, ch, b.name);
  }
  NotFound(s);
}

// Modes 11 and 12 count only for the search in node 78, which passes withTv as true.
bool IsTableMode(uint8_t mode, bool withTv) {
  switch (mode) {
    case 1:
    case 4:
    case 5:
    case 7:
    case 8:
    case 10:
      return true;
    case 11:
    case 12:
      return withTv;
    default:
      return false;
  }
}

}  // namespace

// Used for versions 7 and 8, once Mode and the frequencies are in the record. Outside the table
// modes and mode 9 only the two channel switches are taken over, and the channel itself stays
// empty.
void Plx3FindChannel(Plx3Settings& s, ByteView nodes, double center,
                     const Plx3MapServices& services) {
  const ByteView p = Plx3GetNode(nodes, 60);
  ClearChannel(s);
  s.set(F::ChannelMode, PayloadByte(p, 0));
  s.set(F::ChannelBandFixed, PayloadByte(p, 3));
  const uint8_t mode = s.b(F::Mode);
  if (IsTableMode(mode, false)) {
    s.setText(F::ChannelTableName, PayloadText(p, 4, 16, services));
    // Only channel mode 2 looks the center up. The band count stands at byte 67 and the bands
    // follow it at 69.
    if (s.b(F::ChannelMode) == 2) SearchBands(s, p, 67, 69, center, services);
  } else if (mode == 9) {
    s.setText(F::ChannelTableName, PayloadText(p, 4, 16, services));
  }
}

// The counterpart for version 9 and up. Table modes look the center frequency up; the high modes
// already have a channel number and only need the band that contains it; modes 2, 3 and 6 have the
// channel fields cleared. Modes in none of the branches leave the settings untouched.
void Plx3FindChannelByMode(Plx3Settings& s, ByteView nodes, double center,
                           const Plx3MapServices& services) {
  const ByteView p = Plx3GetNode(nodes, 78);
  const uint8_t mode = s.b(F::Mode);
  if (IsTableMode(mode, true)) {
    ClearChannel(s);
    s.set(F::ChannelMode, PayloadByte(p, 0));
    s.set(F::ChannelBandFixed, PayloadByte(p, 4));
    s.setText(F::ChannelTableName, PayloadText(p, 5, 16, services));
    if (s.b(F::ChannelMode) == 2) SearchBands(s, p, 68, 70, center, services);
  } else if ((mode >= 247 && mode <= 252) || mode == 254 || mode == 255) {
    ClearChannel(s);
    s.set(F::ChannelMode, PayloadByte(p, 0));
    // Without channel mode 2 or a set byte 1 there is no channel to show, so the cleared fields
    // stay and the table name is not read.
    if (s.b(F::ChannelMode) != 2 && PayloadByte(p, 1) == 0) return;
    // Modes 247 to 249 take the number from settings fields, where N120a or N119a chooses between
    // two of them; the other modes take it from bytes 2 and 3 of this node.
    int16_t c;
    if (mode == 248)
      c = s.b(F::N120a) == 0 ? s.i(F::N120g) : s.i(F::N120o);
    else if (mode == 249)
      c = s.b(F::N119a) == 0 ? s.i(F::N119g) : s.i(F::N119o);
    else if (mode == 247)
      c = s.i(F::N118a);
    else
      c = PayloadInt16(p, 2);
    s.set(F::ChannelBandFixed, PayloadByte(p, 4));
    s.setText(F::ChannelTableName, PayloadText(p, 5, 16, services));
    const int16_t n = PayloadInt16(p, 68);
    auto holds = [&](const Band& b) {
      // The upper limit is the band's last channel: first 10 and count 5 give 14.
      return general::GnlInRangeInt(c, b.first, static_cast<int16_t>(b.first + b.count - 1));
    };
    if (s.b(F::ChannelBandFixed) != 0) {
      // As in SearchBands, the fixed band follows the listed ones: n = 2 puts it at 70 + 72 = 142.
      const Band b = BandAt(p, 70 + 36 * static_cast<size_t>(std::max<int16_t>(n, 0)), services);
      if (holds(b)) return SetFound(s, c, b.name);
    } else {
      for (int32_t i = 0; i < n; ++i) {
        const Band b = BandAt(p, 70 + 36 * static_cast<size_t>(i), services);
        if (holds(b)) return SetFound(s, c, b.name);
      }
    }
    NotFound(s);
  } else if (mode == 9) {
    // Mode 9 gets its switches and table name but no channel.
    s.set(F::ChannelMode, PayloadByte(p, 0));
    s.set(F::ChannelBandFixed, PayloadByte(p, 3));
    s.setText(F::ChannelTableName, PayloadText(p, 5, 16, services));
    s.set(F::Channel, 0);
    s.setText(F::ChannelBandName, "");
    s.set(F::ChannelFound, 0);
  } else if (mode == 2 || mode == 3 || mode == 6) {
    s.set(F::ChannelMode, 0);
    s.set(F::ChannelBandFixed, 0);
    ClearChannel(s);
  }
}

// ---- the node table
// ------------------------------------------------------------------------------

namespace {

// How a payload value is read: a byte, a 16-bit or 32-bit integer, a double, a text of `n`
// bytes, or a byte through the offset code.
enum class Read : uint8_t { B, I, L, D, T, Offset };

// One row of the node table: where to read, how, and into which field. The position counts from
// the start of the payload, not of the node.
struct Put {
  uint16_t pos;
  Read read;
  F field;
  uint8_t n = 0;  // text bytes
};

// Ties the node array, the record and the services together, so that a table row needs only
// position, reading and field. It holds references and a view, which must outlive it.
class Mapper {
 public:
  Mapper(ByteView nodes, Plx3Settings& s, const Plx3MapServices& services)
      : nodes_(nodes), s_(s), services_(services) {}

  ByteView node(int code) const { return Plx3GetNode(nodes_, code); }

  void put(ByteView p, std::initializer_list<Put> puts) {
    // Rows are applied even when the payload is empty, which writes zeros and blanks. A caller
    // that wants to keep the old values must test the payload first, as is done for nodes 85 and
    // 93.
    for (const Put& x : puts) {
      switch (x.read) {
        case Read::B:
          s_.set(x.field, PayloadByte(p, x.pos));
          break;
        case Read::I:
          s_.set(x.field, PayloadInt16(p, x.pos));
          break;
        case Read::L:
          s_.set(x.field, PayloadInt32(p, x.pos));
          break;
        case Read::D:
          s_.set(x.field, PayloadDouble(p, x.pos));
          break;
        case Read::T:
          s_.setText(x.field, PayloadText(p, x.pos, x.n, services_));
          break;
        case Read::Offset:
          s_.set(x.field, Plx3OffsetCode(PayloadByte(p, x.pos)));
          break;
      }
    }
  }
  void map(int code, std::initializer_list<Put> puts) { put(node(code), puts); }

 private:
  ByteView nodes_;
  Plx3Settings& s_;
  const Plx3MapServices& services_;
};

constexpr Read B = Read::B;
constexpr Read I = Read::I;
constexpr Read L = Read::L;
constexpr Read D = Read::D;
constexpr Read T = Read::T;

// Node 44 holds six markers of 38 bytes from byte 2 on, so they end at 230, where N44c is read.
void MapMarkers(Plx3Settings& s, ByteView p) {
  for (int k = 0; k < 6; ++k) {
    const size_t at = 2 + 38 * static_cast<size_t>(k);
    // Relies on ten consecutive fields per marker from M0B1 on. Marker 2, item 4 is field M0B1 +
    // 24 and payload byte 2 + 76 + 4 = 82; a field inserted among them would shift the rest.
    const auto f = [k](int j) { return static_cast<F>(static_cast<int>(F::M0B1) + 10 * k + j); };
    for (int j = 0; j < 4; ++j) s.set(f(j), PayloadByte(p, at + static_cast<size_t>(j)));
    s.set(f(4), PayloadDouble(p, at + 4));
    s.set(f(5), PayloadDouble(p, at + 12));
    s.set(f(6), PayloadDouble(p, at + 20));
    s.set(f(7), PayloadByte(p, at + 28));
    s.set(f(8), PayloadByte(p, at + 29));
    s.set(f(9), PayloadDouble(p, at + 30));
  }
}

void ReferenceLevelRule(Plx3Settings& s, const Plx3MapServices& services) {
  // The sum must be taken before RefLevel is replaced below.
  const double t = s.d(F::N33e) + s.d(F::RefLevelOffset) + s.d(F::RefLevel);
  const uint8_t mode = s.b(F::Mode);
  const uint8_t unit = s.b(F::AmplitudeUnit);
  const double r = (mode == 2 || mode == 6) && unit == 25 ? 0.0 : s.d(F::RefLevel);
  // Without a conversion service the level from the file stays as it is.
  if (!services.convertY) return;
  s.set(F::RefLevel, services.convertY(t, 22, 22, r, s.b(F::RfInput), Plx3MapCharCode(unit)));
}

}  // namespace

// `v` decides which nodes are read, and it is fractional because some limits lie at 3.03 and 4.3.
// When a newer version moves fields to another node, the old node's step ends at that version and
// the new one fills the same fields.
void Plx3MapSettingsNodes(ByteView nodes, Plx3Settings& s, double v, std::string_view modelCode,
                          const Plx3MapServices& services) {
  s.clear();
  Plx3SettingsDefaults(s, services);
  Mapper m(nodes, s, services);
  const bool variant2 = Plx3ModelVariant(modelCode) == 2;

  m.map(10, {{0, D, F::StartFrequency}});
  m.map(11, {{0, D, F::StopFrequency}});
  m.map(12, {{0, B, F::N12a}, {1, D, F::N12b}});
  m.map(13, {{0, B, F::N13a}, {1, B, F::SweepMode}, {2, B, F::N13b}, {3, D, F::N13c}});
  // From version 9 on, node 72 supplies these three fields.
  if (v < 9) m.map(14, {{0, B, F::Trigger}, {1, I, F::N14a}, {3, D, F::N14b}});
  m.map(15, {{0, B, F::N15a}, {1, B, F::N15b}});
  m.map(16, {{0, B, F::N16a}, {1, B, F::N16b}});
  if (v < 4.3) {
    m.map(17, {{0, B, F::N17a}, {1, D, F::N17b}, {9, D, F::N17c}, {17, D, F::N17d}});
    m.map(18, {{0, B, F::N18a}, {1, D, F::N18b}, {9, D, F::N18c}, {17, D, F::N18d}});
    m.map(19, {{0, B, F::N19a}, {1, B, F::N19b}});
    m.map(20, {{0, B, F::N20a}, {1, B, F::N20b}, {2, D, F::N20c}, {10, I, F::N20d}});
  }
  {
    const ByteView p = m.node(21);
    m.put(p, {{0, B, F::AmplitudeUnit},
              {1, B, F::ScaleType},
              {2, D, F::RefLevel},
              {10, D, F::RefLevelOffset}});
    // Scale type 10 is split into type 1 and N87a = 3. From version 11 on, node 87 writes N87a
    // again further down.
    if (s.b(F::ScaleType) == 10) {
      s.set(F::ScaleType, 1);
      s.set(F::N87a, 3);
    }
  }
  m.map(22, {{0, B, F::RfInput}});
  m.map(23, {{0, B, F::TraceMode}, {1, B, F::N23a}});
  m.map(24, {{0, B, F::TraceDetector}});
  // Mode has to be in the record from here on: the reference level, the standard names, both
  // channel searches and the choice within node 64 depend on it.
  m.map(25, {{0, B, F::Mode}});
  if (v < 11) m.map(26, {{0, B, F::N26a}, {1, B, F::N26b}});
  // From version 9 on, nodes 74 and 76 carry these fields together with the user's standard names.
  if (v < 9) {
    m.map(27, {{0, D, F::N27a}, {8, B, F::N27b}, {9, B, F::N27c}});
    m.map(28, {{0, D, F::N28a}, {8, B, F::N28b}, {9, B, F::N28c}});
  }
  // Versions from 3.03 up read the same five fields from node 45. A version 4.0 file passes both
  // steps, and node 45 wins because it comes later.
  if (v < 4.3)
    m.map(29,
          {{0, D, F::N29a}, {8, B, F::N29b}, {9, D, F::N29c}, {17, B, F::N29d}, {18, D, F::N29e}});
  m.map(30, {{0, T, F::N30a, 16},
             {16, B, F::N30b},
             {17, B, F::N30c},
             {18, B, F::N30d},
             {19, D, F::N30e},
             {27, D, F::N30f}});
  m.map(31, {{0, B, F::N31a}});
  if (v >= 2) {
    m.map(32, {{0, B, F::N32a},
               {1, B, F::N32b},
               {2, B, F::N32c},
               {3, B, F::N32d},
               {4, T, F::N32e, 16},
               {20, T, F::N32f, 16}});
    m.map(33, {{0, B, F::N33a},
               {1, B, F::N33b},
               {2, T, F::N33c, 16},
               {18, T, F::N33d, 16},
               {34, D, F::N33e}});
    m.map(34, {{0, B, F::N34a}, {1, D, F::N34b}});
    m.map(35, {{0, B, F::N35a}});
    s.set(F::N35b, 1);
    // Stands after nodes 21, 22, 25 and 33 because it uses the level, offset, input, mode and N33e
    // they supply.
    ReferenceLevelRule(s, services);
  }
  if (v >= 3) {
    m.map(36, {{0, D, F::FrequencyOffset}});
    m.map(37, {{0, D, F::N37a}, {8, D, F::N37b}});
    m.map(38, {{0, B, F::N38a}, {1, B, F::N38b}, {2, B, F::N38c}});
    m.map(39, {{0, B, F::N39a}});
  }
  if (v >= 3.03) {
    // These fields move twice: node 40 up to version 8, node 75 for 9 and 10, node 86 from 11.
    if (v < 9) m.map(40, {{0, D, F::N40a}, {8, B, F::N40b}, {9, B, F::N40c}});
    m.map(41, {{0, B, F::N41a}});
    if (v < 8) m.map(42, {{0, B, F::N42a}});
    if (v < 9) m.map(43, {{0, B, F::N43a}});
    const ByteView p44 = m.node(44);
    m.put(p44, {{0, B, F::N44a}, {1, B, F::N44b}, {230, B, F::N44c}});
    MapMarkers(s, p44);
    // Up to 23 bytes are read for N45a, but setText cuts them to the field's width, which is at
    // most 16.
    m.map(45, {{0, D, F::N29a},
               {8, B, F::N29b},
               {9, D, F::N29c},
               {17, B, F::N29d},
               {18, D, F::N29e},
               {26, T, F::N45a, 23}});
  }
  if (v >= 5) {
    m.map(46, {{0, B, F::N46a}, {1, D, F::N46b}, {9, D, F::N46c}, {17, D, F::N46d}});
    m.map(47, {{0, B, F::N47a}, {1, B, F::N47b}, {2, T, F::N47c, 10}});
  }
  // Applied to the level that the rule above has already converted: 5 becomes 25.
  if (v >= 2 && v < 6 && s.b(F::AmplitudeUnit) == 25) s.set(F::RefLevel, s.d(F::RefLevel) + 20);
  if (v >= 6) {
    m.map(54, {{0, B, F::N54a}});
    if (v < 9) {
      m.map(55, {{0, T, F::N55a, 16}});
      m.map(56, {{0, T, F::N56a, 16}});
      m.map(57, {{0, T, F::N57a, 16}});
    }
  }
  if (v >= 7) {
    if (v < 9) m.map(58, {{0, B, F::N58a}});
    m.map(59, {{0, B, F::DynamicRange}});
    // The center needs both frequencies and the offset of node 36, all mapped by now.
    if (v < 9) Plx3FindChannel(s, nodes, Plx3CenterFrequency(s), services);
    m.map(61,
          {{0, B, F::N61c}, {1, B, F::N61d}, {2, B, F::N61e}, {3, B, F::N61b}, {4, D, F::N61a}});
    if (s.b(F::N61e) == 6) s.set(F::N61e, 13);
    m.map(62, {{0, D, F::N62a}});
    m.map(63, {{1, B, F::N63a}, {2, B, F::N63b}, {3, D, F::N63c}, {11, D, F::N63d}});
  }
  // Reads the selectors and user names, so it has to follow nodes 27, 28, 40 and 55 to 57.
  if (v < 8) s.setText(F::StandardName, Plx3StandardName(s, services));
  if (v >= 8) {
    const ByteView p64 = m.node(64);
    m.put(p64, {{0, B, F::N64a}});
    // Node 64 holds three pairs of doubles, at bytes 1, 17 and 33. Mode 6 with N30b = 0 takes the
    // second, equal start and stop frequencies the third, anything else the first; the mode test
    // goes first when both apply.
    size_t at = 1;
    if (s.b(F::Mode) == 6 && s.b(F::N30b) == 0)
      at = 17;
    else if (s.d(F::StartFrequency) == s.d(F::StopFrequency))
      at = 33;
    s.set(F::N64b, PayloadDouble(p64, at));
    s.set(F::N64c, PayloadDouble(p64, at + 8));
    if (v < 12)
      m.map(65, {{0, B, F::N65a},
                 {1, B, F::N65b},
                 {2, B, F::N65g},
                 {3, B, F::N65c},
                 {4, D, F::N65d},
                 {12, B, F::N65e},
                 {46, D, F::N65f}});
    // Stored as a 16-bit number from version 8 on; only the low byte is kept, so 0x0102 gives 2.
    s.set(F::N42a, static_cast<uint8_t>(PayloadInt16(m.node(66), 0) & 0xFF));
    m.map(67, {{0, B, F::N67a}, {1, D, F::N67b}});
    // With N67a = 0 the value must lie between 1 and 5. This also catches a missing node, whose
    // zeros would otherwise have replaced the default of 2.
    if (s.b(F::N67a) == 0 && (s.d(F::N67b) < 1 || s.d(F::N67b) > 5)) s.set(F::N67b, 2.0);
    m.map(68, {{0, B, F::N68a}});
    m.map(69, {{0, I, F::N69a}});
    if (v < 12) s.setText(F::StandardName, Plx3StandardNameFromNode(s, nodes, services));
  }
  if (v >= 9) {
    {
      const ByteView p = m.node(71);
      m.put(p, {{0, B, F::N71a}, {1, B, F::N71b}, {2, B, F::N71c}, {3, T, F::N71d, 16}});
      // The two texts lie behind lists of 8-byte entries whose counts are in the payload. With a
      // first count of 2 the first text is at 16 + 68 = 84 and the second count at 147; if that is
      // 3, the second text is at 147 + 24 + 2 = 173.
      const int64_t at = 8 * int64_t{PayloadInt16(p, 66)} + 68;
      const int64_t q = at + 63;
      const int64_t at2 = q + 8 * int64_t{PayloadInt16(p, q < 0 ? p.size() : size_t(q))} + 2;
      // Negative counts can push a position below zero; the text is then left blank. Positions
      // past the end also give blanks.
      s.setText(F::N71e, at < 0 ? "" : PayloadText(p, size_t(at), 16, services));
      s.setText(F::N71f, at2 < 0 || q < 0 ? "" : PayloadText(p, size_t(at2), 16, services));
    }
    m.map(
        72,
        {{0, B, F::Trigger}, {1, I, F::N14a}, {3, D, F::N14b}, {11, I, F::N72a}, {13, B, F::N72b}});
    m.map(73, {{0, B, F::N43a}, {1, B, F::N73a}});
    m.map(74, {{0, D, F::N27a},
               {8, B, F::N27b},
               {9, B, F::N27c},
               {11, T, F::N55a, 16},
               {27, B, F::N74a}});
    if (v < 11)
      m.map(75, {{0, D, F::N40a},
                 {8, B, F::N40b},
                 {9, B, F::N40c},
                 {11, T, F::N56a, 16},
                 {27, B, F::N75a}});
    m.map(76, {{0, D, F::N28a},
               {8, B, F::N28b},
               {9, B, F::N28c},
               {10, T, F::N57a, 16},
               {26, B, F::N76a}});
    if (v < 11) m.map(77, {{0, B, F::N58a}, {1, B, F::N77a}});
    m.map(80, {{0, B, F::N80a}});
    m.map(81, {{0, B, F::N81a}});
    if (variant2) {
      m.map(126, {{0, B, F::N126a},
                  {1, B, F::N126c},
                  {2, B, F::N126b},
                  {3, B, F::N126d},
                  {4, B, F::N126e},
                  {5, B, F::N126f},
                  {6, B, F::N126g},
                  {7, B, F::N126h},
                  {8, I, F::N126j},
                  {10, I, F::N126k},
                  {12, B, F::N126i},
                  {13, I, F::N126l},
                  {15, I, F::N126m},
                  {17, D, F::N126n},
                  {25, B, F::N126o},
                  {26, L, F::N126q},
                  {31, B, F::N126p}});
      m.map(125, {{0, B, F::N125a},
                  {1, B, F::N125d},
                  {2, B, F::N125b},
                  {3, B, F::N125e},
                  {4, D, F::N125c}});
      m.map(122, {{0, B, F::N122a}, {1, D, F::N122b}});
      m.map(121, {{0, B, F::N121a}, {1, B, F::N121b}});
      // From version 12 on, nodes 113 and 112 supply these two groups.
      if (v < 12) {
        m.map(120, {{0, B, F::N120a},  {1, B, F::N120b},  {2, B, F::N120c},  {3, D, F::N120d},
                    {11, B, F::N120e}, {12, B, F::N120f}, {13, I, F::N120g}, {15, D, F::N120h},
                    {23, B, F::N120i}, {24, B, F::N120j}, {25, B, F::N120k}, {26, D, F::N120l},
                    {42, D, F::N120m}, {50, D, F::N120n}, {58, I, F::N120o}, {60, D, F::N120p},
                    {68, B, F::N120q}, {69, B, F::N120r}, {70, B, F::N120s}, {71, D, F::N120t},
                    {87, D, F::N120u}});
        // Laid out like node 120 up to byte 69; the one-byte offset code at 70 then moves the
        // fields behind it by one.
        m.map(119, {{0, B, F::N119a},
                    {1, B, F::N119b},
                    {2, B, F::N119c},
                    {3, D, F::N119d},
                    {11, B, F::N119e},
                    {12, B, F::N119f},
                    {13, I, F::N119g},
                    {15, D, F::N119h},
                    {23, B, F::N119i},
                    {24, B, F::N119j},
                    {25, B, F::N119k},
                    {26, D, F::N119l},
                    {42, D, F::N119m},
                    {50, D, F::N119n},
                    {58, I, F::N119o},
                    {60, D, F::N119p},
                    {68, B, F::N119q},
                    {69, B, F::N119r},
                    {70, Read::Offset, F::N119v},
                    {71, B, F::N119s},
                    {72, D, F::N119t},
                    {88, D, F::N119u}});
      }
      m.map(118, {{0, I, F::N118a},
                  {2, D, F::N118b},
                  {10, B, F::N118c},
                  {11, B, F::N118d},
                  {12, D, F::N118e},
                  {20, B, F::N118f}});
      m.map(117, {{0, B, F::N117a}, {1, B, F::N117b}});
      m.map(115, {{0, B, F::N115a}, {1, B, F::N115b}});
    } else {
      // Other models do not read node 115 and get fixed values in its place.
      s.set(F::N115a, 0);
      s.set(F::N115b, 1);
    }
    // Follows node 118, because mode 247 takes its channel number from N118a.
    Plx3FindChannelByMode(s, nodes, Plx3CenterFrequency(s), services);
  }
  if (v >= 10) {
    m.map(48, {{62, D, F::N48a}});
    m.map(84, {{0, B, F::N84a}});
    // Tested first, so that a missing node leaves the default of N85d in place.
    const ByteView p85 = m.node(85);
    if (!p85.empty())
      m.put(p85, {{0, I, F::N85a}, {2, I, F::N85b}, {4, B, F::N85c}, {5, B, F::N85d}});
    if (variant2) {
      m.map(114, {{0, D, F::N114a}});
      m.map(115, {{0, B, F::N115a}, {1, B, F::N115b}});
      // A set N115a overrides the input read from node 22.
      if (s.b(F::N115a) != 0) s.set(F::RfInput, 1);
    } else {
      s.set(F::N114a, 0);
      s.set(F::N115a, 0);
      s.set(F::N115b, 1);
    }
  }
  if (v >= 11) {
    m.map(86, {{0, D, F::N40a},
               {8, B, F::N40b},
               {9, B, F::N40c},
               {11, T, F::N56a, 16},
               {27, B, F::N75a},
               {28, D, F::N86a}});
    // Joins the fields of the former nodes 26 and 77 and replaces an N87a derived from scale type
    // 10.
    m.map(87, {{0, B, F::N26a}, {1, B, F::N26b}, {2, B, F::N87a}, {3, B, F::N77a}});
    m.map(88, {{0, I, F::N88a}, {2, B, F::N88b}, {3, D, F::N88c}});
    m.map(89, {{0, B, F::N89a}, {1, D, F::N89b}, {9, D, F::N89c}, {17, B, F::N89d}});
    m.map(90, {{0, B, F::N90a}, {1, D, F::N90b}});
  }
  if (v >= 12) {
    // Takes over from node 65 except for N65a, which is not read here and keeps its default of 2.
    const ByteView p91 = m.node(91);
    m.put(p91, {{1, D, F::N65f},
                {9, B, F::N65g},
                {59, B, F::N65c},
                {60, D, F::N65d},
                {77, D, F::N91b},
                {134, D, F::N91c},
                {142, D, F::N91a}});
    s.set(F::N65e, PayloadByte(p91, 68) == 2 ? 1 : 0);
    // Derived from N91a, which the rows above must have stored first; only exactly 1.0 gives 255.
    s.set(F::N65b, s.d(F::N91a) == 1.0 ? 255 : 0);
    m.map(92, {{0, T, F::StandardName, 16}});
    const ByteView p93 = m.node(93);
    if (!p93.empty())
      m.put(p93, {{0, I, F::N85a}, {2, I, F::N85b}, {4, B, F::N85c}, {5, B, F::N85d}});
    if (variant2) {
      // The fields of node 120 at other positions. N120e is not among them and keeps its default
      // of 22.
      m.map(113, {{0, B, F::N120a},   {1, B, F::N120b},   {2, B, F::N120c},   {3, D, F::N120d},
                  {28, I, F::N120g},  {30, D, F::N120h},  {38, B, F::N120i},  {39, B, F::N120j},
                  {53, B, F::N120k},  {54, D, F::N120l},  {71, D, F::N120m},  {79, D, F::N120n},
                  {87, B, F::N120f},  {97, I, F::N120o},  {99, D, F::N120p},  {107, B, F::N120q},
                  {108, B, F::N120r}, {122, B, F::N120s}, {123, D, F::N120t}, {140, D, F::N120u}});
      // Likewise for node 119, with N119e left at 22. N119v is now stored as a double and no
      // longer as an offset code.
      m.map(112, {{0, B, F::N119a},   {1, B, F::N119b},   {2, B, F::N119c},   {3, D, F::N119d},
                  {28, I, F::N119g},  {30, D, F::N119h},  {38, B, F::N119i},  {39, B, F::N119j},
                  {53, B, F::N119k},  {54, D, F::N119l},  {71, D, F::N119m},  {79, D, F::N119n},
                  {87, B, F::N119f},  {97, I, F::N119o},  {99, D, F::N119p},  {107, B, F::N119q},
                  {108, B, F::N119r}, {109, D, F::N119v}, {138, B, F::N119s}, {139, D, F::N119t},
                  {156, D, F::N119u}});
    }
  }
  if (v >= 13) {
    const ByteView p94 = m.node(94);
    m.put(p94, {{0, T, F::N94a, 16}, {96, D, F::N94b}});
    // The payload must be exactly 104 bytes, the end of the double at 96; otherwise nodes 95 and
    // 96 are not read. This return and the next leave the whole function, so a step placed behind
    // them would be skipped as well.
    if (p94.size() != 104) return;
    const ByteView p95 = m.node(95);
    m.put(p95, {{0, B, F::N95a}, {9, D, F::N95b}});
    // 17 bytes is where the double at 9 ends.
    if (p95.size() != 17) return;
    m.map(96, {{0, B, F::N96a}, {1, D, F::N96b}, {9, D, F::N96c}});
  }
}

// ---- derived records
// ------------------------------------------------------------------------------

namespace {

void CopyText(char* field, size_t size, const std::string& text) {
  std::memset(field, 0, size);
  // At most size - 1 bytes are copied over the zeros, so the text stays terminated: an 8-byte
  // field holds 7 characters. The size must not be 0.
  std::memcpy(field, text.data(), std::min(size - 1, text.size()));
}

}  // namespace

void Plx3FillDatasetInfo(Plx3TableRecord& info, Plx3FileHeader& header) {
  info = Plx3TableRecord{};
  for (size_t k = 0; k < 6; ++k) info.headerNumbers[k] = header.Stamp[k];
  CopyText(info.name, sizeof info.name, header.Ident3);
  // Keeps the last six characters, and does so in the caller's header too: "12345678" becomes
  // "345678".
  if (header.Ident2.size() > 6) header.Ident2 = header.Ident2.substr(header.Ident2.size() - 6);
  CopyText(info.bandNames[0], sizeof info.bandNames[0], header.Ident2);
  // Model code "26" gives "PLX26"; below version 7 the code is empty and only "PLX" remains.
  CopyText(info.description, sizeof info.description, "PLX" + header.Ident1);
}

void Plx3DefaultTraceData(Plx3TraceRecord& data, const Plx3Settings& s) {
  data = Plx3TraceRecord{};
  const double start = s.d(F::StartFrequency);
  const double span = s.d(F::StopFrequency) - start;
  // 301 points make 300 steps, so the last point falls on the stop frequency: from 100 to 400,
  // point 150 is 250. With equal start and stop the axis runs from 0 to N13c instead.
  for (int k = 0; k <= 300; ++k)
    data.x[k] = span == 0.0 ? s.d(F::N13c) / 300.0 * k : start + span / 300.0 * k;
}

}  // namespace vdk::plx3
