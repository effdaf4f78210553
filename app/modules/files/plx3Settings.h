// The settings of an older-generation dataset: the file's numbered settings nodes mapped into the
// dataset library's settings record, by file version, with the defaults older versions lack, the
// standard name and the channel of the channel table; and the two small records derived from the
// header and the settings (the dataset information and the default trace).
//
// The record's layout is the field list below: each field follows the one before without gaps,
// a 16-bit field at an even offset, a 32-bit or double field at a multiple of 4; texts take one
// byte a character. The offsets are computed from the list, and the record is a byte image of
// the library's settings record.
#pragma once

#include <medax/exports_plx3.h>

#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "modules/files/plx3Dataset.h"

namespace vdk::plx3 {

// X(name, kind): B byte, I 16-bit, L 32-bit, D double, T16 and T10 fixed texts, M a marker entry.
// clang-format off
#define VDK_PLX3_MARKER(X, k) \
  X(M##k##B1, B) X(M##k##B2, B) X(M##k##B3, B) X(M##k##B4, B) X(M##k##D1, D) X(M##k##D2, D) \
  X(M##k##D3, D) X(M##k##C1, B) X(M##k##C2, B) X(M##k##D4, D)
#define VDK_PLX3_SETTINGS_FIELDS(X) \
  X(StartFrequency, D) X(StopFrequency, D) X(N12a, B) X(N12b, D) X(N13a, B) X(SweepMode, B) \
  X(N13b, B) X(N13c, D) X(Trigger, B) X(N14a, I) X(N14b, D) X(N15a, B) X(N15b, B) X(N16a, B) \
  X(N16b, B) X(N17a, B) X(N17b, D) X(N17c, D) X(N17d, D) X(N18a, B) X(N18b, D) X(N18c, D) \
  X(N18d, D) X(N19a, B) X(N19b, B) X(N20a, B) X(N20b, B) X(N20c, D) X(N20d, I) \
  X(AmplitudeUnit, B) X(ScaleType, B) X(RefLevel, D) X(RefLevelOffset, D) X(RfInput, B) \
  X(TraceMode, B) X(N23a, B) X(TraceDetector, B) X(Mode, B) X(N26a, B) X(N26b, B) X(N27a, D) \
  X(N27b, B) X(N27c, B) X(N28a, D) X(N28b, B) X(N28c, B) X(N29a, D) X(N29b, B) X(N29c, D) \
  X(N29d, B) X(N29e, D) X(N30a, T16) X(N30b, B) X(N30c, B) X(N30d, B) X(N30e, D) X(N30f, D) \
  X(N31a, B) X(N32a, B) X(N32b, B) X(N32c, B) X(N32d, B) X(N32e, T16) X(N32f, T16) X(N33a, B) \
  X(N33b, B) X(N33c, T16) X(N33d, T16) X(N33e, D) X(N34a, B) X(N34b, D) X(N35a, B) X(N35b, B) \
  X(FrequencyOffset, D) X(N37a, D) X(N37b, D) X(N38a, B) X(N38b, B) X(N38c, B) X(N39a, B) \
  X(N40a, D) X(N40b, B) X(N40c, B) X(N41a, B) X(N42a, B) X(N43a, B) X(N45a, T10) X(N44a, B) \
  X(N44b, B) \
  VDK_PLX3_MARKER(X, 0) VDK_PLX3_MARKER(X, 1) VDK_PLX3_MARKER(X, 2) VDK_PLX3_MARKER(X, 3) \
  VDK_PLX3_MARKER(X, 4) VDK_PLX3_MARKER(X, 5) \
  X(N44c, B) X(N46a, B) X(N46b, D) X(N46c, D) X(N46d, D) X(N47a, B) X(N47b, B) X(N47c, T10) \
  X(N55a, T16) X(N56a, T16) X(N57a, T16) X(N58a, B) X(DynamicRange, B) X(ChannelMode, B) \
  X(ChannelBandFixed, B) X(Channel, I) X(ChannelBandName, T16) X(N61a, D) X(N61b, B) X(N62a, D) \
  X(N63a, B) X(N63b, B) X(N63c, D) X(N63d, D) X(N61c, B) X(N61d, B) X(N61e, B) X(N64a, B) \
  X(N64b, D) X(N64c, D) X(N67a, B) X(N67b, D) X(N68a, B) X(N69a, I) X(StandardName, T16) \
  X(ChannelTableName, T16) X(N65a, B) X(N65b, B) X(N65c, B) X(N65d, D) X(N65e, B) X(N65f, D) \
  X(N125a, B) X(N125b, I) X(N125c, D) X(N126a, B) X(N126b, B) X(N74a, B) X(N75a, B) X(N76a, B) \
  X(N77a, B) X(N65g, B) X(N73a, B) X(ChannelFound, B) X(N80a, B) X(N71a, B) X(N71b, B) \
  X(N71c, B) X(N71d, T16) X(N71e, T16) X(N71f, T16) X(N72a, I) X(N117a, B) X(N117b, B) \
  X(N72b, B) X(N125d, B) X(N125e, B) X(N126c, B) X(N126d, B) X(N126e, B) X(N126f, B) \
  X(N126g, B) X(N126h, B) X(N126i, B) X(N126j, I) X(N126k, I) X(N126l, I) X(N126m, I) \
  X(N126n, D) X(N126o, B) X(N126p, B) X(N126q, L) X(N120a, B) X(N120b, B) X(N120c, B) \
  X(N120d, D) X(N120e, B) X(N120f, B) X(N120g, I) X(N120h, D) X(N120i, B) X(N120j, B) \
  X(N120k, B) X(N120l, D) X(N120m, D) X(N120n, D) X(N120o, I) X(N120p, D) X(N120q, B) \
  X(N120r, B) X(N120s, B) X(N120t, D) X(N120u, D) X(N119a, B) X(N119b, B) X(N119c, B) \
  X(N119d, D) X(N119e, B) X(N119f, B) X(N119g, I) X(N119h, D) X(N119i, B) X(N119j, B) \
  X(N119k, B) X(N119l, D) X(N119m, D) X(N119n, D) X(N119o, I) X(N119p, D) X(N119q, B) \
  X(N119r, B) X(N119Spare, B) X(N119s, B) X(N119t, D) X(N119u, D) X(N118a, I) X(N118b, D) \
  X(N118c, B) X(N118d, B) X(N118e, D) X(N118f, B) X(N121a, B) X(N121b, B) X(N122a, B) \
  X(N122b, D) X(N115a, B) X(N115b, B) X(N114a, D) X(N85a, I) X(N85b, I) X(N85c, B) X(N85d, B) \
  X(N48a, D) X(N84a, B) X(N86a, D) X(N87a, B) X(N88a, I) X(N88b, B) X(N88c, D) X(N89a, B) \
  X(N89b, D) X(N89c, D) X(N89d, B) X(N90a, B) X(N90b, D) X(N91a, D) X(N119v, D) X(N81a, B) \
  X(N94a, T16) X(N94b, D) X(N95a, B) X(N95b, D) X(N96a, B) X(N96b, D) X(N96c, D) X(N91b, D) \
  X(N91c, D) X(N54a, B)
// clang-format on

enum class F : uint16_t {
#define VDK_PLX3_ENUM(name, kind) name,
  VDK_PLX3_SETTINGS_FIELDS(VDK_PLX3_ENUM)
#undef VDK_PLX3_ENUM
      Count
};

enum class Kind : uint8_t { B, I, L, D, T16, T10 };

// Offset and kind of a field.
uint16_t FieldOffset(F f);
Kind FieldKind(F f);
// The name of a field as the list spells it.
const char* FieldName(F f);

// The settings record as fields (a byte image of the library's record).
class Plx3Settings {
 public:
  Plx3SettingsRecord rec{};

  void clear() { rec = Plx3SettingsRecord{}; }
  uint8_t b(F f) const;
  int16_t i(F f) const;
  int32_t l(F f) const;
  double d(F f) const;
  std::string text(F f) const;  // all characters of the field
  void set(F f, double value);  // numbers, converted to the field's kind
  // Padded with spaces or cut to the field's length.
  void setText(F f, std::string_view value);
  uint8_t* bytes() { return reinterpret_cast<uint8_t*>(&rec); }
  const uint8_t* bytes() const { return reinterpret_cast<const uint8_t*>(&rec); }
};

// What the mapping takes from outside: the dataset library's unit conversion (value, from unit,
// reference unit, reference, RF input code, to unit), the decimal and time separators of the
// system, and the texts "User" (11420) and "- - -" (10734).
struct Plx3MapServices {
  std::function<double(double, int16_t, int16_t, double, int16_t, int16_t)> convertY;
  std::string decimalSeparator = ".";
  std::string timeSeparator = ":";
  std::string userText = "User";
  std::string noneText = "- - -";
};

// Old model code to its variant: 1 for "03", "13", "23", "06", "26", "18", "28"; 2 for "63".
int Plx3ModelVariant(std::string_view modelCode);
// Old unit code to the current one: 0 to 35 kept, 36 -> 37, 37 -> 38, 38 -> 44, else 0.
uint8_t Plx3MapCharCode(uint8_t code);
// 0 -250 kHz, 1 +250 kHz, 2 -750 kHz, 3 +750 kHz, 4 -1.25 MHz, 5 +1.25 MHz, else 0.
double Plx3OffsetCode(uint8_t code);
// The text before the first separator; without one, before the second time separator; else
// the whole text. An empty separator stands for the decimal separator.
std::string Plx3CutAtSeparator(std::string_view text, std::string_view separator,
                               const Plx3MapServices& services);
double Plx3CenterFrequency(const Plx3Settings& s);

void Plx3SettingsDefaults(Plx3Settings& s, const Plx3MapServices& services);
std::string Plx3StandardName(Plx3Settings& s, const Plx3MapServices& services);
std::string Plx3StandardNameFromNode(const Plx3Settings& s, ByteView nodes,
                                     const Plx3MapServices& services);
// The channel lookups of node 60 (versions below 9) and node 78 (version 9 on).
void Plx3FindChannel(Plx3Settings& s, ByteView nodes, double center,
                     const Plx3MapServices& services);
void Plx3FindChannelByMode(Plx3Settings& s, ByteView nodes, double center,
                           const Plx3MapServices& services);

// Clears the record, sets the defaults and maps the nodes of the version's groups.
void Plx3MapSettingsNodes(ByteView nodes, Plx3Settings& s, double version,
                          std::string_view modelCode, const Plx3MapServices& services);

// The dataset information: name Ident3, description "PLX" + Ident1, band name 0 Ident2 (its last
// six characters when longer, in the header too), header numbers the six stamp values.
void Plx3FillDatasetInfo(Plx3TableRecord& info, Plx3FileHeader& header);
// x = start + (stop - start) / 300 * i for i = 0 to 300 (N13c / 300 * i when the span is 0).
void Plx3DefaultTraceData(Plx3TraceRecord& data, const Plx3Settings& s);

// A payload's big-endian values; reading past the end gives 0.
uint8_t PayloadByte(ByteView p, size_t pos);
int16_t PayloadInt16(ByteView p, size_t pos);
int32_t PayloadInt32(ByteView p, size_t pos);
double PayloadDouble(ByteView p, size_t pos);
float PayloadSingle(ByteView p, size_t pos);
// n bytes from pos (fewer at the end), cut at the first NUL as a text.
std::string PayloadText(ByteView p, size_t pos, size_t n, const Plx3MapServices& services);

}  // namespace vdk::plx3
