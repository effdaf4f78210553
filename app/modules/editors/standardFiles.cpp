/*
 * Reads and writes standard files through the dataset library's exports, which are called by name.
 * Tables built from the export lists map a name such as "CPStandardGetSpan" to a small function;
 * MedaxStandardLibrary finds it there, calls it through Run and hands back a status. Calls wraps
 * this for one family: the first non-zero status is reported once and turns the later calls into
 * no-ops. Loading calls LoadFile, then reads the fields into a copy of the model, which is given
 * back on success. Saving sets the fields and ends with SaveFile.
 */
#include "modules/editors/standardFiles.h"

#include <platform/autostr.h>
#include <platform/binding.h>
#include <platform/text.h>

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <string_view>

#include "modules/codes/translate.h"
#include "modules/editors/tableCsv.h"
#include "modules/shell/lang.h"
#include "modules/shell/lib.h"
#include "modules/shell/message.h"
#include "modules/shell/numberText.h"
#include "modules/shell/strings.h"

namespace vdk {

// ---- binding ----------------------------------------------------------------------------------

namespace {

// A double as a whole number of the export's type, rounded and kept inside the type.
template <class T>
T Narrow(double v) {
  // Floating-point parameters take the value unchanged. For whole numbers NaN and infinity give 0,
  // and the value is clamped before the cast, since converting an out-of-range double to an
  // integer type is undefined: for uint8_t 300 becomes 255 and -1 becomes 0.
  if constexpr (std::is_floating_point_v<T>) return static_cast<T>(v);
  if (!std::isfinite(v)) return T{};
  const double lo = static_cast<double>(std::numeric_limits<T>::min());
  const double hi = static_cast<double>(std::numeric_limits<T>::max());
  return static_cast<T>(std::nearbyint(std::clamp(v, lo, hi)));
}

using Getter = void (*)(const MedaxApi&, int16_t*, int16_t, double*);
using Setter = void (*)(const MedaxApi&, int16_t*, int16_t, double);

// clang-format off
#define VDK_STD_GET_VALUE(get, kind) \
  {#get, [](const MedaxApi& a, int16_t* st, int16_t, double* out) { MEDAX_OUT_##kind v{}; a.get(st, &v); *out = static_cast<double>(v); }},
// The INDEX shape passes the index on; the VALUE shape above ignores it, which is why Calls can
// use -1 for exports without one.
#define VDK_STD_GET_INDEX(get, kind) \
  {#get, [](const MedaxApi& a, int16_t* st, int16_t i, double* out) { MEDAX_OUT_##kind v{}; a.get(st, i, &v); *out = static_cast<double>(v); }},
// These getters have no status parameter and return the value directly, so the status is set to 0
// here.
#define VDK_STD_GET_SEGMENT(get, kind) \
  {#get, [](const MedaxApi& a, int16_t* st, int16_t i, double* out) { *st = 0; *out = static_cast<double>(a.get(i)); }},
#define VDK_STD_SET_VALUE(set, kind) \
  {#set, [](const MedaxApi& a, int16_t* st, int16_t, double v) { a.set(st, Narrow<MEDAX_IN_##kind>(v)); }},
#define VDK_STD_SET_INDEX(set, kind) \
  {#set, [](const MedaxApi& a, int16_t* st, int16_t i, double v) { a.set(st, i, Narrow<MEDAX_IN_##kind>(v)); }},
// Segment setters do take a status, so they need no form of their own.
#define VDK_STD_SET_SEGMENT VDK_STD_SET_INDEX
// The shape word of a list item is pasted onto the macro name and so picks the matching row form,
// for example VDK_STD_GET_INDEX for INDEX; besides that a getter row needs just `get` and `kind`.
#define VDK_STD_GETTER(X, get, set, shape, kind, member, codec) VDK_STD_GET_##shape(get, kind)
#define VDK_STD_SETTER(X, get, set, shape, kind, member, codec) VDK_STD_SET_##shape(set, kind)
// The one list of families behind both number tables: a family added here gets its getters and
// setters together.
#define VDK_STD_FAMILIES(I)          \
  MEDAX_CPSTANDARD_ITEMS(I, _)       \
  MEDAX_OBWSTANDARD_ITEMS(I, _)      \
  MEDAX_TDMASTANDARD_ITEMS(I, _)     \
  MEDAX_SEMSTANDARD_ITEMS(I, _)      \
  MEDAX_DVBSTANDARD_ITEMS(I, _)
// clang-format on

const std::map<std::string_view, Getter>& Getters() {
  // Built at the first call and kept. The rows end in a comma of their own, so the hand-written
  // ones can follow the lists directly. The keys are views of string literals, which live as long
  // as the program.
  static const std::map<std::string_view, Getter> k = {
      VDK_STD_FAMILIES(VDK_STD_GETTER){"SEMStandardGetLimitCheckMode",
                                       [](const MedaxApi& a, int16_t* st, int16_t i, double* out) {
                                         *st = 0;
                                         *out = a.SEMStandardGetLimitCheckMode(i);
                                       }},
      {"SEMStandardGetNrOfSegments", [](const MedaxApi& a, int16_t* st, int16_t, double* out) {
         *st = 0;
         *out = a.SEMStandardGetNrOfSegments();
       }}};
  return k;
}

const std::map<std::string_view, Setter>& Setters() {
  static const std::map<std::string_view, Setter> k = {
      VDK_STD_FAMILIES(VDK_STD_SETTER){"SEMStandardSetLimitCheckMode",
                                       [](const MedaxApi& a, int16_t* st, int16_t i, double v) {
                                         a.SEMStandardSetLimitCheckMode(st, i, Narrow<int16_t>(v));
                                       }},
      {"SEMStandardSetNrOfSegments",
       [](const MedaxApi& a, int16_t* st, int16_t, double v) {
         a.SEMStandardSetNrOfSegments(st, Narrow<int16_t>(v));
       }},
      {"SEMStandardSetType", [](const MedaxApi& a, int16_t* st, int16_t, double v) {
         a.SEMStandardSetType(st, Narrow<int16_t>(v));
       }}};
  return k;
}

#undef VDK_STD_GET_VALUE
#undef VDK_STD_GET_INDEX
#undef VDK_STD_GET_SEGMENT
#undef VDK_STD_SET_VALUE
#undef VDK_STD_SET_INDEX
#undef VDK_STD_SET_SEGMENT
#undef VDK_STD_GETTER
#undef VDK_STD_SETTER
#undef VDK_STD_FAMILIES

using TextGet = char16_t* (*)(const MedaxApi&, int16_t*);
using TextSet = void (*)(const MedaxApi&, int16_t*, const char* const*);

// #F turns the family into text that joins the literal after it, while F## builds the member name:
// CPStandard gives the key "CPStandardGetName" and the call a.CPStandardGetName.
#define VDK_STD_TEXTS(F)                                                           \
  {#F "GetName", [](const MedaxApi& a, int16_t* st) { return a.F##GetName(st); }}, \
      {#F "GetDescription",                                                        \
       [](const MedaxApi& a, int16_t* st) { return a.F##GetDescription(st); }},
// LoadFile and SaveFile sit among the text setters because they have the same shape: a status and
// one 8-bit string. File can therefore send a path through SetText.
#define VDK_STD_SETTEXTS(F)                                                                       \
  {#F "SetName",                                                                                  \
   [](const MedaxApi& a, int16_t* st, const char* const* t) { a.F##SetName(st, t); }},            \
      {#F "SetDescription",                                                                       \
       [](const MedaxApi& a, int16_t* st, const char* const* t) { a.F##SetDescription(st, t); }}, \
      {#F "LoadFile",                                                                             \
       [](const MedaxApi& a, int16_t* st, const char* const* t) { a.F##LoadFile(st, t); }},       \
      {#F "SaveFile",                                                                             \
       [](const MedaxApi& a, int16_t* st, const char* const* t) { a.F##SaveFile(st, t); }},

const std::map<std::string_view, TextGet>& TextGetters() {
  static const std::map<std::string_view, TextGet> k = {
      VDK_STD_TEXTS(CPStandard) VDK_STD_TEXTS(OBWStandard) VDK_STD_TEXTS(TDMAStandard)
          VDK_STD_TEXTS(SEMStandard) VDK_STD_TEXTS(DvbStandard)};
  return k;
}

const std::map<std::string_view, TextSet>& TextSetters() {
  static const std::map<std::string_view, TextSet> k = {
      VDK_STD_SETTEXTS(CPStandard) VDK_STD_SETTEXTS(OBWStandard) VDK_STD_SETTEXTS(TDMAStandard)
          VDK_STD_SETTEXTS(SEMStandard) VDK_STD_SETTEXTS(DvbStandard)};
  return k;
}

#undef VDK_STD_TEXTS
#undef VDK_STD_SETTEXTS

template <class Map>
auto Find(const Map& m, const char* fn) -> typename Map::mapped_type {
  // A name that is not in the table gives nullptr, which reaches Run as `known` being false.
  const auto it = m.find(std::string_view(fn));
  return it == m.end() ? nullptr : it->second;
}

}  // namespace

QString MedaxStandardLibrary::GetExceptionString() {
  // A reason noted on this side wins over the library's own text and is cleared by reading it, so
  // a second call asks the library.
  if (!reason_.isEmpty()) return std::exchange(reason_, QString());
  try {
    int16_t status = 0;
    const platform::AutoStr s(libs_.medax().api().GetExceptionStringSA(&status));
    return QString::fromStdU16String(s.utf16());
  } catch (const platform::BindError& e) {
    // If the export cannot be bound, that error's text becomes the answer and the binding error
    // does not reach the message code.
    return QString::fromStdString(e.what());
  }
}

namespace {

// Shared frame of the library calls: it clears the status, refuses an unknown name and turns a
// binding error into status 7 with a reason for GetExceptionString. An earlier status is lost
// here, so a caller making several calls must remember a failure itself.
template <class F>
void Run(Libraries& libs, QString& reason, int16_t& status, const char* fn, bool known, F&& f) {
  status = 0;
  if (!known) {
    reason = QStringLiteral("%1 is not an export of the dataset library.").arg(fn);
    status = 7;
    return;
  }
  try {
    f(libs.medax().api());
  } catch (const platform::BindError& e) {
    reason = QString::fromStdString(e.what());
    status = 7;
  }
}

}  // namespace

void MedaxStandardLibrary::File(int16_t& status, const char* fn, const QString& path) {
  // A PC path that 8-bit text cannot hold goes through a copy beside the temporary files.
  if (std::string_view(fn).ends_with("SaveFile")) {
    LibraryWritePath file(path);
    if (!file.bytes()) {
      SetText(status, fn, path);  // says why it cannot
      return;
    }
    // SetText converts to code page 1252 itself, so the bytes are widened to UTF-16 first and come
    // out of it unchanged.
    SetText(status, fn, QString::fromStdU16String(platform::text::Cp1252ToUtf16(*file.bytes())));
    // The result is committed only after the library reported success; a commit that fails becomes
    // status 4, so callers see it like a failed save.
    if (status == 0 && !file.commit()) {
      reason_ = QStringLiteral("%1 could not be written.").arg(path);
      status = 4;
    }
    return;
  }
  const LibraryReadPath file(path);
  if (!file.bytes()) {
    SetText(status, fn, path);
    return;
  }
  SetText(status, fn, QString::fromStdU16String(platform::text::Cp1252ToUtf16(*file.bytes())));
}

QString MedaxStandardLibrary::GetText(int16_t& status, const char* fn) {
  QString out;
  const TextGet g = Find(TextGetters(), fn);
  Run(libs_, reason_, status, fn, g != nullptr, [&](const MedaxApi& api) {
    const platform::AutoStr s(g(api, &status));
    out = QString::fromStdU16String(s.utf16());
  });
  return out;
}

void MedaxStandardLibrary::SetText(int16_t& status, const char* fn, const QString& text) {
  const TextSet s = Find(TextSetters(), fn);
  Run(libs_, reason_, status, fn, s != nullptr, [&](const MedaxApi& api) {
    // When the text has no 8-bit form nothing is sent to the library; status 4 and the reason take
    // the place of its answer.
    const auto bytes = platform::text::Utf16ToCp1252(text.toStdU16String());
    if (!bytes) {
      reason_ = QStringLiteral("The text \"%1\" cannot be stored in a standard file.").arg(text);
      status = 4;
      return;
    }
    // The export takes the address of a string pointer; `bytes` stays alive until the call has
    // returned.
    const char* p = bytes->c_str();
    s(api, &status, &p);
  });
}

double MedaxStandardLibrary::Get(int16_t& status, const char* fn, int16_t index) {
  // 0 is what a caller gets when the name is unknown or the binding fails.
  double out = 0;
  const Getter g = Find(Getters(), fn);
  Run(libs_, reason_, status, fn, g != nullptr,
      [&](const MedaxApi& api) { g(api, &status, index, &out); });
  return out;
}

void MedaxStandardLibrary::Set(int16_t& status, const char* fn, int16_t index, double value) {
  const Setter s = Find(Setters(), fn);
  Run(libs_, reason_, status, fn, s != nullptr,
      [&](const MedaxApi& api) { s(api, &status, index, value); });
}

// ---- status -----------------------------------------------------------------------------------

void StdReportStatus(StdFileContext& c, int16_t status) {
  if (status == 0) return;
  const int32_t text = TableFileErrorText(status);
  // Fetching the exception text also clears a noted reason, so it is asked for only when the
  // message has room for it.
  if (text == 10592)  // "File I/O Unspecified Exception %s"
    c.msg.MsgShow1Arg(text, c.lib.GetExceptionString());
  else
    c.msg.MsgShow(text);
}

namespace {

// One run of calls on a family: the first non-zero status stops every later call.
struct Calls {
  StdFileContext& c;
  std::string family;
  int16_t status = 0;
  // Stays true once set, which keeps an error from being overwritten by a later successful call
  // and from being reported twice. Loader::pick sets it without a status to stop a load silently.
  bool failed = false;

  // Builds the export's name: "SEMStandard", "Set" and "RBW" give "SEMStandardSetRBW".
  std::string fn(const char* verb, const char* member) const { return family + verb + member; }
  bool check() {
    if (status != 0 && !failed) {
      failed = true;
      StdReportStatus(c, status);
    }
    return !failed;
  }
  // After a failure 0 comes back without a call. It looks like a real value, so the readers test
  // the state before they hand anything on.
  double get(const char* member, int16_t index = -1) {
    if (failed) return 0;
    const double v = c.lib.Get(status, fn("Get", member).c_str(), index);
    check();
    return v;
  }
  void set(const char* member, double v, int16_t index = -1) {
    if (failed) return;
    c.lib.Set(status, fn("Set", member).c_str(), index, v);
    check();
  }
  void setText(const char* member, const QString& text) {
    if (failed) return;
    c.lib.SetText(status, fn("Set", member).c_str(), text);
    check();
  }
  void file(const char* verb, const QString& path) {
    if (failed) return;
    c.lib.File(status, (family + verb).c_str(), path);
    check();
  }
};

// The text the drop-down list holds for a converted value; false when the list lacks it.
bool Pick(const EgList& list, const QString& text, QString& out) {
  for (const auto& e : list)
    if (e.Text == text) {
      out = text;
      return true;
    }
  return false;
}

// A number other than 0 counts as set: -1 gives 1.
uint8_t Flag(double v) {
  return v != 0 ? 1 : 0;
}

}  // namespace

// ---- adjacent channels ------------------------------------------------------------------------

bool StdReadAdjacent(StdFileContext& c, EgAdjacentRecord& rec) {
  // The family is fixed: the adjacent channels live in the channel-power object, whichever type is
  // being edited.
  Calls k{c, "CPStandard"};
  EgAdjacentRecord r = rec;
  r.TxChannelBandwidth = k.get("TxChannelBandwidth");
  for (int16_t i = 0; i < 11; ++i) r.TxChannelSpacing[size_t(i)] = k.get("TxChannelSpacing", i);
  r.NofAdjChannels = static_cast<int16_t>(k.get("NofAdjChannels"));
  for (int16_t i = 0; i < 12; ++i)
    r.AdjChannelBandwidth[size_t(i)] = k.get("AdjChannelBandwidth", i);
  for (int16_t i = 0; i < 12; ++i) r.AdjChannelSpacing[size_t(i)] = k.get("AdjChannelSpacing", i);
  for (int16_t i = 0; i < 12; ++i) {
    r.AdjChannelAbsLimitEnabled[size_t(i)] = Flag(k.get("AdjChannelAbsLimitEnabled", i));
    r.AdjChannelAbsLimit[size_t(i)] = k.get("AdjChannelAbsLimit", i);
  }
  for (int16_t i = 0; i < 12; ++i) {
    r.AdjChannelRelLimitEnabled[size_t(i)] = Flag(k.get("AdjChannelRelLimitEnabled", i));
    r.AdjChannelRelLimit[size_t(i)] = k.get("AdjChannelRelLimit", i);
  }
  // One failed read drops the whole record, so `rec` never holds a mix of old and new channels.
  if (k.failed) return false;
  rec = r;
  return true;
}

namespace {

// Writes the record into the channel-power object (the tail of the channel-power save).
void WriteAdjacent(Calls& k, const EgAdjacentRecord& r) {
  // Follows the same order as StdReadAdjacent and returns nothing: a failure is kept in `k`, which
  // then also skips the SaveFile after it.
  k.set("TxChannelBandwidth", r.TxChannelBandwidth);
  for (int16_t i = 0; i < 11; ++i) k.set("TxChannelSpacing", r.TxChannelSpacing[size_t(i)], i);
  k.set("NofAdjChannels", r.NofAdjChannels);
  for (int16_t i = 0; i < 12; ++i)
    k.set("AdjChannelBandwidth", r.AdjChannelBandwidth[size_t(i)], i);
  for (int16_t i = 0; i < 12; ++i) k.set("AdjChannelSpacing", r.AdjChannelSpacing[size_t(i)], i);
  for (int16_t i = 0; i < 12; ++i) {
    k.set("AdjChannelAbsLimitEnabled", r.AdjChannelAbsLimitEnabled[size_t(i)], i);
    k.set("AdjChannelAbsLimit", r.AdjChannelAbsLimit[size_t(i)], i);
  }
  for (int16_t i = 0; i < 12; ++i) {
    k.set("AdjChannelRelLimitEnabled", r.AdjChannelRelLimitEnabled[size_t(i)], i);
    k.set("AdjChannelRelLimit", r.AdjChannelRelLimit[size_t(i)], i);
  }
}

EgAdjacentRecord DefaultAdjacent() {
  EgAdjacentRecord r;
  // Bandwidths of 3.84 MHz and spacings of 5 MHz, in Hz, fill the arrays although the count of
  // adjacent channels is 0, so a count raised later finds them set.
  r.TxChannelBandwidth = 3840000;
  r.TxChannelSpacing.fill(5000000);
  r.NofAdjChannels = 0;
  r.AdjChannelBandwidth.fill(3840000);
  r.AdjChannelSpacing.fill(5000000);
  return r;  // limits disabled at 0
}

}  // namespace

bool StdResetAdjacent(StdFileContext& c, EgAdjacentRecord& rec) {
  // The defaults are written silently: a failing call only ends the writing.
  struct Silent {
    StdFileContext& c;
    int16_t status = 0;
    bool failed = false;
    // Like Calls::set, but the status goes no further than this struct; no message is shown.
    void set(const char* member, double v, int16_t index = -1) {
      if (failed) return;
      c.lib.Set(status, (std::string("CPStandardSet") + member).c_str(), index, v);
      failed = status != 0;
    }
  } k{c};
  const EgAdjacentRecord d = DefaultAdjacent();
  k.set("TxChannelBandwidth", d.TxChannelBandwidth);
  for (int16_t i = 0; i < 11; ++i) k.set("TxChannelSpacing", d.TxChannelSpacing[size_t(i)], i);
  k.set("NofAdjChannels", 0);
  for (int16_t i = 0; i < 12; ++i) {
    k.set("AdjChannelBandwidth", d.AdjChannelBandwidth[size_t(i)], i);
    k.set("AdjChannelSpacing", d.AdjChannelSpacing[size_t(i)], i);
  }
  for (int16_t i = 0; i < 12; ++i) {
    k.set("AdjChannelAbsLimitEnabled", 0, i);
    k.set("AdjChannelAbsLimit", 0, i);
  }
  for (int16_t i = 0; i < 12; ++i) {
    k.set("AdjChannelRelLimitEnabled", 0, i);
    k.set("AdjChannelRelLimit", 0, i);
  }
  // The record is filled from what the library now holds, not from the defaults themselves. The
  // result tells whether this reading worked, and unlike the writing it does report an error.
  return StdReadAdjacent(c, rec);
}

// ---- loading ----------------------------------------------------------------------------------

namespace {

const char* FamilyOf(uint8_t code) {
  // Gives nullptr for a code without a family, carrier-to-noise among them: loading then returns
  // false and saving answers 10488. The three TV types share one object, which is why saving has
  // to reset fields.
  switch (code) {
    case kStdChannelPower:
      return "CPStandard";
    case kStdOccupiedBandwidth:
      return "OBWStandard";
    case kStdTdma:
      return "TDMAStandard";
    case kStdSem:
      return "SEMStandard";
    case kStdDvbTh:
    case kStdIsdbT:
    case kStdDvbT2:
      return "DvbStandard";
    default:
      return nullptr;
  }
}

struct Loader {
  StdFileContext& c;
  Calls k;
  StdModel m;
  bool listOk = true;

  QString plain(double v) const { return strings::StrPlainNumber(v, c.decimalSep); }
  QString eng(double v) const { return EgFormatEngineering(v, 6, c.decimalSep); }
  // An engineering-notation box, with the value it was read with.
  void eng(double v, QString& text, std::optional<StdModel::ReadNumber>& read) const {
    // Text and number are kept side by side, so that saving can pass both to StdBoxValue rather
    // than the formatted text alone.
    text = eng(v);
    read = StdModel::ReadNumber{text, v};
  }
  bool ok() const { return !k.failed && listOk; }
  // A drop-down value: the converted text must be one of the list's entries.
  void pick(const EgList& list, const QString& text, QString& field) {
    if (ok() && !Pick(list, text, field)) {
      listOk = false;
      k.failed = true;  // nothing reported: the caller's 10577 says it
    }
  }
  void head(const QString& path) {
    k.file("LoadFile", path);
    if (k.failed) return;
    int16_t ignored = 0;  // name and description are taken as they come
    m.name = c.lib.GetText(ignored, (k.family + "GetName").c_str());
    m.descr = c.lib.GetText(ignored, (k.family + "GetDescription").c_str());
  }
  void bandwidths() {
    const double autoRbw = k.get("AutoResolutionBandwidth");
    const double rbw = k.get("ResolutionBandwidth");
    const double autoVbw = k.get("AutoVideoBandwidth");
    const double vbw = k.get("VideoBandwidth");
    if (!ok()) return;
    m.autoRbw = Flag(autoRbw);
    m.rbw = plain(rbw);
    m.autoVbw = Flag(autoVbw);
    m.vbw = plain(vbw);
  }
  void sweepTime() {
    const double swt = k.get("SweepTime");
    const double autoSwt = k.get("AutoSweepTime");
    if (!ok()) return;
    m.autoSwt = Flag(autoSwt);
    m.swt = plain(swt);
  }
  void span() {
    const double span = k.get("Span");
    const double autoSpan = k.get("AutoSpan");
    if (!ok()) return;
    m.autoSpan = Flag(autoSpan);
    m.span = plain(span);
  }
  void detector(const EgList& list, QString& field) {
    const double d = k.get("TraceDetector");
    // The number is narrowed to the code type, then turned into the language's text, and that has
    // to be a list entry: a code the list lacks fails the load.
    if (ok()) pick(list, SuDetectorToString(c.lang, Narrow<uint8_t>(d)), field);
  }
  void unit() {
    const double u = k.get("PowerUnit");
    if (ok()) pick(c.eg.EgPowerUnits, SuUnitToString(c.lang, Narrow<uint8_t>(u)), m.powerUnit);
  }
  template <class ToString>
  void choice(const char* member, const EgList& list, QString& field, ToString toString) {
    const double v = k.get(member);
    if (ok()) pick(list, toString(c.lang, Narrow<uint8_t>(v)), field);
  }
};

bool LoadSpectrum(Loader& l, uint8_t code, const QString& path) {
  l.head(path);
  if (!l.ok()) return false;
  l.bandwidths();
  // The place of the channel bandwidth in the sequence depends on the type: here before the sweep
  // time, for channel power after the detector, and for TDMA it is not read.
  if (code == kStdOccupiedBandwidth) {
    const double cbw = l.k.get("ChannelBandwidth");
    if (l.ok()) l.eng(cbw, l.m.cbw, l.m.cbwRead);
    const double swt = l.k.get("SweepTime");
    if (l.ok()) l.m.swt = l.plain(swt);
    const double autoSwt = l.k.get("AutoSweepTime");
    if (l.ok()) l.m.autoSwt = Flag(autoSwt);
  } else {
    l.sweepTime();
  }
  if (code == kStdTdma) {
    const double burst = l.k.get("BurstLength");
    if (l.ok()) l.eng(burst, l.m.burst, l.m.burstRead);
    l.m.span.clear();  // a TDMA standard has no span
  } else {
    l.span();
  }
  l.detector(l.c.eg.EgDetectors, l.m.detector);
  if (code == kStdChannelPower) {
    const double cbw = l.k.get("ChannelBandwidth");
    if (l.ok()) l.eng(cbw, l.m.cbw, l.m.cbwRead);
    l.unit();
    // StdReadAdjacent has a Calls of its own, so its failure does not show in l.k and must be
    // returned from here.
    if (l.ok() && !StdReadAdjacent(l.c, l.m.adjacent)) return false;
  }
  return l.ok();
}

bool LoadProfile(Loader& l, const QString& path) {
  l.head(path);
  if (!l.ok()) return false;
  // The TV standard the file holds chooses the field set.
  const double tv = l.k.get("TvStandard");
  if (!l.ok()) return false;
  // 1 is ISDB-T and 2 is DVB-T2; another value is taken as DVB-T/H. StdWriteStandard writes the
  // same numbers. This code sets the model's type, whatever type the file was opened as.
  const uint8_t code = tv == 1 ? kStdIsdbT : tv == 2 ? kStdDvbT2 : kStdDvbTh;
  l.m.type = StdTypeText(l.c.eg, code);
  l.bandwidths();
  l.sweepTime();
  l.span();
  l.detector(l.c.eg.EgDvbDetectors, l.m.dvbDetector);
  // For ISDB-T the bandwidth is not read; Arrange in the editor puts the fixed 6 MHz there. DVB-T2
  // chooses from a list, so its number has to match an entry.
  if (code == kStdDvbTh) {
    const double cbw = l.k.get("ChannelBandwidth");
    if (l.ok()) l.eng(cbw, l.m.cbw, l.m.cbwRead);
  } else if (code == kStdDvbT2) {
    const double cbw = l.k.get("ChannelBandwidth");
    if (l.ok())
      l.pick(l.c.eg.EgChannelBandwidths, SuChannelBandwidthToString(l.c.lang, cbw), l.m.channelBw);
  }
  l.unit();
  if (code == kStdDvbTh)
    l.choice("Bitstream", l.c.eg.EgBitstreams, l.m.bitstream, SuBitstreamToString);
  l.choice("SymbolLoop", l.c.eg.EgSymbolLoops, l.m.symbolLoop, SuSymbolLoopToString);
  l.choice("ChannelAdaption", l.c.eg.EgChannelAdaptions, l.m.channelAdaption,
           SuChannelAdaptionToString);
  if (code != kStdDvbT2)
    l.choice("LockCondition", l.c.eg.EgLockConditions, l.m.lockCondition, SuLockConditionToString);
  if (code != kStdDvbTh) {
    const double fft = l.k.get("FFTWindowPosition");
    const double autoFft = l.k.get("FFTWindowPositionAuto");
    if (l.ok()) {
      l.m.autoFft = Flag(autoFft);
      l.m.fft = l.plain(fft);
    }
  }
  if (code == kStdDvbT2) {
    l.choice("SidebandPosition", l.c.eg.EgSidebandPositions, l.m.sideband,
             SuSidebandPositionToString);
    const double plp = l.k.get("DecodedPLPID");
    if (l.ok()) l.m.plp = QString::number(Narrow<uint8_t>(plp));
    const double autoPlp = l.k.get("DecodedPLPIDAuto");
    if (l.ok()) l.m.autoPlp = Flag(autoPlp);
    l.choice("DVBT2Profile", l.c.eg.EgT2Profiles, l.m.t2Profile, SuT2ProfileToString);
  }
  return l.ok();
}

// The segment members in the order of a segment's calls, the mode after the RBW.
constexpr std::pair<const char*, SemField> kSemMembers[] = {
    {"RangeStart", SemField::RangeStart},
    {"RangeStop", SemField::RangeStop},
    {"RBW", SemField::RBW},
    {"LimitStartAbs", SemField::LimitStartAbs},
    {"LimitStopAbs", SemField::LimitStopAbs},
    {"LimitStartRel", SemField::LimitStartRel},
    {"LimitStopRel", SemField::LimitStopRel}};

bool LoadSem(Loader& l, const QString& path) {
  // The copy may still hold an earlier mask; without clearing, a file with 3 segments would leave
  // the old segments 4 to 20 in place.
  ClearSegments(l.m.sem);
  l.m.semTab = 1;
  l.head(path);
  if (!l.ok()) return false;
  const double count = l.k.get("NrOfSegments");
  // More segments than the table holds is no file this editor wrote.
  if (!l.ok() || count > kSemSegments) return false;
  // A count of 0 or less reads no segment and gives an empty table. The library counts segments
  // from 0, the editor's handlers from 1.
  for (int16_t r = 0; r < Narrow<int16_t>(count); ++r) {
    SemSegment& g = l.m.sem[size_t(r)];
    // Loading takes the seven numbers first and the mode last; when saving, the mode goes in right
    // after the RBW.
    for (const auto& [member, field] : kSemMembers) SemFieldRef(g, field) = l.k.get(member, r);
    const double mode = l.k.get("LimitCheckMode", r);
    // Modes 0 to 5 are accepted. A 6 or a -1 refuses the whole file, and the test has to come
    // before Narrow, which would turn -1 into 0.
    if (!l.ok() || mode < 0 || mode > static_cast<double>(kSemAbsAndRel)) return false;
    g.LimitCheckMode = Narrow<uint8_t>(mode);
  }
  return l.ok();
}

}  // namespace

bool StdLoadStandard(StdFileContext& c, uint8_t code, const QString& path, StdModel& m) {
  const char* family = FamilyOf(code);
  if (!family) return false;
  // Fields the type's sequence does not read keep the values `m` came with.
  Loader l{c, Calls{c, family}, m};
  const bool ok = code == kStdDvbTh || code == kStdIsdbT || code == kStdDvbT2 ? LoadProfile(l, path)
                  : code == kStdSem                                           ? LoadSem(l, path)
                                    : LoadSpectrum(l, code, path);
  if (!ok) return false;
  if (code != kStdDvbTh && code != kStdIsdbT && code != kStdDvbT2)
    l.m.type = StdTypeText(c.eg, code);
  m = l.m;
  return true;
}

bool StdLoadStandardFile(StdFileContext& c, uint8_t code, const QString& path, StdModel& m) {
  // A library error has already shown its own message by now and 10577 follows with the file's
  // name; it stands alone when a drop-down text, a segment count or a mode was refused.
  if (StdLoadStandard(c, code, path, m)) return true;
  // "Undefined Error in reading file %s."
  c.msg.MsgShow1Arg(10577, QFileInfo(path).fileName());
  return false;
}

// ---- saving -----------------------------------------------------------------------------------

bool StdWriteStandard(StdFileContext& c, uint8_t code, const QString& path, const StdModel& m) {
  const char* family = FamilyOf(code);
  if (!family) {
    c.msg.MsgShow(10488);  // "This filetype is not supported"
    return false;
  }
  // The single sets below are not tested: after the first failure the remaining ones and SaveFile
  // do nothing, so no file is written from a half-filled object.
  Calls k{c, family};
  const Lang& lang = c.lang;
  if (code == kStdSem) {
    k.set("Type", 0);  // a spectrum-analyzer mask, before the name
    k.setText("Name", m.name);
    k.setText("Description", m.descr);
    // The leading valid run; a limit that is not set is written as 0.
    const int n = SemValidRun(m.sem);
    // Segments behind a gap are not saved: with 1, 2 and 4 valid the run is 2.
    for (int16_t r = 0; r < n; ++r) {
      const SemSegment& g = m.sem[size_t(r)];
      const auto value = [&g](SemField f) {
        const double v = SemFieldValue(g, f);
        // In a valid segment start, stop and RBW hold values, so the 0 can only stand in for a
        // limit.
        return SemIsEmpty(v) ? 0.0 : v;
      };
      for (const auto& [member, field] : kSemMembers) {
        k.set(member, value(field), r);
        if (field == SemField::RBW) k.set("LimitCheckMode", g.LimitCheckMode, r);
      }
    }
    k.set("NrOfSegments", n);
    k.file("SaveFile", path);
    return !k.failed;
  }
  const auto num = [](const QString& t) { return StdTextToDouble(t); };
  if (code == kStdDvbTh || code == kStdIsdbT || code == kStdDvbT2) {
    // The profile object is shared by the three types: the fields this type's sequence leaves
    // out get a new profile's values first, so that no earlier profile's values are saved: the
    // library's initial ones (a new profile's bitstream is 1, low priority).
    if (code != kStdDvbTh) k.set("Bitstream", 1);
    // For ISDB-T, for example, bitstream, sideband, PLP and T2 profile are reset here, while the
    // FFT window and the lock condition are left to the sequence below.
    if (code == kStdDvbT2) k.set("LockCondition", 0);
    if (code == kStdDvbTh) {
      k.set("FFTWindowPositionAuto", 1);
      k.set("FFTWindowPosition", 0);
    }
    if (code != kStdDvbT2) {
      k.set("SidebandPosition", 0);
      k.set("DecodedPLPIDAuto", 1);
      k.set("DecodedPLPID", 0);
      k.set("DVBT2Profile", 0);
    }
    k.setText("Name", m.name);
    k.setText("Description", m.descr);
    k.set("TvStandard", code == kStdIsdbT ? 1 : code == kStdDvbT2 ? 2 : 0);
    k.set("AutoResolutionBandwidth", StdTicked(m.autoRbw));
    k.set("ResolutionBandwidth", num(m.rbw));
    k.set("AutoVideoBandwidth", StdTicked(m.autoVbw));
    k.set("VideoBandwidth", num(m.vbw));
    k.set("AutoSweepTime", StdTicked(m.autoSwt));
    k.set("SweepTime", num(m.swt));
    k.set("AutoSpan", StdTicked(m.autoSpan));
    k.set("Span", num(m.span));
    k.set("TraceDetector", SuDetectorToNumber(lang, m.dvbDetector));
    // DVB-T2 converts the text chosen from the list; the other two types take the box together
    // with the number it was read as.
    k.set("ChannelBandwidth", code == kStdDvbT2 ? SuChannelBandwidthToNumber(lang, m.channelBw)
                                                : StdBoxValue(m.cbw, m.cbwRead));
    k.set("PowerUnit", SuUnitToNumber(lang, m.powerUnit));
    if (code == kStdDvbTh) k.set("Bitstream", SuBitstreamToNumber(lang, m.bitstream));
    k.set("SymbolLoop", SuSymbolLoopToNumber(lang, m.symbolLoop));
    k.set("ChannelAdaption", SuChannelAdaptionToNumber(lang, m.channelAdaption));
    if (code != kStdDvbT2) k.set("LockCondition", SuLockConditionToNumber(lang, m.lockCondition));
    if (code == kStdDvbT2) k.set("SidebandPosition", SuSidebandPositionToNumber(lang, m.sideband));
    if (code != kStdDvbTh) {
      k.set("FFTWindowPositionAuto", StdTicked(m.autoFft));
      k.set("FFTWindowPosition", num(m.fft));
    }
    if (code == kStdDvbT2) {
      k.set("DecodedPLPIDAuto", StdTicked(m.autoPlp));
      // An empty id (the field is not required) is saved as 0.
      k.set("DecodedPLPID", strings::EgStrToByte(m.plp).value_or(0));
      k.set("DVBT2Profile", SuT2ProfileToNumber(lang, m.t2Profile));
    }
    k.file("SaveFile", path);
    return !k.failed;
  }
  k.setText("Name", m.name);
  k.setText("Description", m.descr);
  k.set("AutoResolutionBandwidth", StdTicked(m.autoRbw));
  k.set("ResolutionBandwidth", num(m.rbw));
  k.set("AutoVideoBandwidth", StdTicked(m.autoVbw));
  k.set("VideoBandwidth", num(m.vbw));
  k.set("AutoSweepTime", StdTicked(m.autoSwt));
  k.set("SweepTime", num(m.swt));
  k.set("TraceDetector", SuDetectorToNumber(lang, m.detector));
  // TDMA writes neither channel bandwidth nor span, but a burst length; what the model still holds
  // in the channel bandwidth box is left out.
  if (code != kStdTdma) k.set("ChannelBandwidth", StdBoxValue(m.cbw, m.cbwRead));
  if (code == kStdChannelPower) k.set("PowerUnit", SuUnitToNumber(lang, m.powerUnit));
  if (code != kStdTdma) {
    k.set("Span", num(m.span));
    k.set("AutoSpan", StdTicked(m.autoSpan));
  }
  if (code == kStdTdma) k.set("BurstLength", StdBoxValue(m.burst, m.burstRead));
  // Has to come before SaveFile, which stores what the library object holds at that moment.
  if (code == kStdChannelPower) WriteAdjacent(k, m.adjacent);
  k.file("SaveFile", path);
  return !k.failed;
}

}  // namespace vdk
