#include "modules/files/plx3Stage.h"

#include <platform/binding.h>
#include <platform/text.h>

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "modules/shell/general.h"
#include "modules/shell/lib.h"
#include "modules/shell/message.h"

namespace vdk::plx3 {

// ---- the libraries
// ---------------------------------------------------------------------------------

namespace {

template <typename Call>
void CallMedax(int16_t& status, Call&& call) {
  try {
    call();
  } catch (const platform::BindError&) {
    status = 1;
  }
}

}  // namespace

void MedaxPlx3Library::SaveIsoAntenna(int16_t& status, const Plx3TableRecord& a,
                                      const Plx3TableRecord& b) {
  CallMedax(status,
            [&] { libs_.medax().api().DatasetConvertPLX3SaveIsoAntennaSA(&status, &a, &b); });
}
void MedaxPlx3Library::SaveTraceData(int16_t& status, const Plx3TraceRecord& trace) {
  CallMedax(status,
            [&] { libs_.medax().api().DatasetConvertPLX3SaveTraceDataSA(&status, &trace); });
}
void MedaxPlx3Library::SaveDataSetInfo(int16_t& status, const Plx3TableRecord& info) {
  CallMedax(status,
            [&] { libs_.medax().api().DatasetConvertPLX3SaveDataSetInfoSA(&status, &info); });
}
void MedaxPlx3Library::SaveStandard(int16_t& status, const Plx3TableRecord& table) {
  CallMedax(status, [&] { libs_.medax().api().DatasetConvertPLX3SaveStandardSA(&status, &table); });
}
void MedaxPlx3Library::SaveChannelTable(int16_t& status, const Plx3TableRecord& table) {
  CallMedax(status,
            [&] { libs_.medax().api().DatasetConvertPLX3SaveChannelTableSA(&status, &table); });
}
void MedaxPlx3Library::SaveCableModel(int16_t& status, const Plx3TableRecord& table) {
  CallMedax(status,
            [&] { libs_.medax().api().DatasetConvertPLX3SaveCableModelSA(&status, &table); });
}
void MedaxPlx3Library::ConvertDataset(int16_t& status, const std::string& path,
                                      Plx3SettingsRecord& s, Plx3AuxRecord& aux,
                                      Plx3TableRecord& l2, Plx3TableRecord& l1, Plx3TableRecord& t1,
                                      Plx3TableRecord& t2) {
  CallMedax(status, [&] {
    const char* p = path.c_str();
    libs_.medax().api().DatasetConvertPLX3dataset(&status, &p, &s, &aux, &l2, &l1, &t1, &t2);
  });
}
uint32_t MedaxPlx3Library::AllocBlock(ByteView bytes) {
  try {
    const auto& gen = libs_.kxgen().api();
    GenElems block = 0;
    const auto n = static_cast<int32_t>(bytes.size());
    if (gen.GenElemsAlloc(&block, n, 1, 0) != 0) return 0;
    if (gen.GenVbStrToGlobal(block, 0, reinterpret_cast<const char*>(bytes.data()), n) != 0) {
      gen.GenElemsFree(&block);
      return 0;
    }
    return block;
  } catch (const platform::BindError&) {
    return 0;
  }
}
void MedaxPlx3Library::FreeBlock(uint32_t handle) {
  if (handle == 0) return;
  try {
    GenElems block = handle;
    libs_.kxgen().api().GenElemsFree(&block);
  } catch (const platform::BindError&) {
  }
}

// ---- table fillers
// -----------------------------------------------------------------------------------

namespace {

struct Failed {};

void PutText(char* field, size_t size, const std::string& text) {
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), std::min(size - 1, text.size()));
}

// A date or time part: the number the text begins with (0 without one); beyond 16 bits fails.
int16_t DatePart(ByteView p, size_t pos, size_t n, const Plx3MapServices& services) {
  const std::string t = PayloadText(p, pos, n, services);
  size_t k = 0;
  while (k < t.size() && t[k] == ' ') ++k;
  int32_t v = 0;
  for (; k < t.size() && t[k] >= '0' && t[k] <= '9'; ++k) {
    v = v * 10 + (t[k] - '0');
    if (v > 32767) throw Failed{};
  }
  return static_cast<int16_t>(v);
}

void PutDate(Plx3TableRecord& r, ByteView p, size_t yearAt, size_t yearLength, size_t monthAt,
             const Plx3MapServices& services) {
  r.headerNumbers[0] = DatePart(p, yearAt, yearLength, services);
  for (size_t k = 0; k < 5; ++k) r.headerNumbers[k + 1] = DatePart(p, monthAt + 2 * k, 2, services);
}

// A table block from `at`: name, description and date; the kind bytes (`kinds` of them, into
// offsets 21 on), the count and the points. Answers where the next block starts.
size_t TableBlock(Plx3TableRecord& r, ByteView p, size_t at, size_t kinds,
                  const Plx3MapServices& services) {
  PutText(r.name, sizeof r.name, PayloadText(p, at, 16, services));
  PutText(r.description, sizeof r.description, PayloadText(p, at + 16, 32, services));
  PutDate(r, p, at + 48, 4, at + 52, services);
  uint8_t* bytes = reinterpret_cast<uint8_t*>(&r);
  for (size_t k = 0; k < kinds; ++k) bytes[21 + k] = PayloadByte(p, at + 62 + k);
  const size_t countAt = at + 62 + kinds;
  const int16_t count = PayloadInt16(p, countAt);
  if (count < 0 || count > kPlx3MaxPoints) throw Failed{};
  const size_t points = countAt + 2;
  for (int16_t i = 0; i < count; ++i) {
    const size_t q = points + 8 * static_cast<size_t>(i);
    r.x[i] = PayloadSingle(p, q);
    r.y[i] = PayloadSingle(p, q + 4);
  }
  r.count = count;
  return points + 8 * static_cast<size_t>(count);
}

template <typename Body>
Stage Guarded(std::initializer_list<Plx3TableRecord*> records, Body&& body) {
  for (Plx3TableRecord* r : records) r->count = 0;
  try {
    return body();
  } catch (const Failed&) {
    for (Plx3TableRecord* r : records) r->count = 0;
    return Stage::Failed;
  }
}

}  // namespace

Stage Plx3StageTransducers(const Plx3Settings& s, ByteView nodes, Plx3TableRecord& r1,
                           Plx3TableRecord& r2, const Plx3MapServices& services) {
  return Guarded({&r1, &r2}, [&] {
    if (s.b(F::N33a) == 0 && s.b(F::N33b) == 0) return Stage::None;
    const ByteView p = Plx3GetNode(nodes, 49);
    if (p.empty()) return Stage::None;
    const size_t next = TableBlock(r1, p, 0, 1, services);
    TableBlock(r2, p, next, 1, services);
    if (s.b(F::N33a) == 0) r1.count = 0;
    if (s.b(F::N33b) == 0) r2.count = 0;
    return Stage::Staged;
  });
}

Stage Plx3StageIsoAntenna(const Plx3Settings& s, ByteView nodes, Plx3TableRecord& r1,
                          Plx3TableRecord& r2, Plx3TableRecord& r3,
                          const Plx3MapServices& services) {
  return Guarded({&r1, &r2, &r3}, [&] {
    const uint8_t a = s.b(F::N71a), b = s.b(F::N71b), c = s.b(F::N71c);
    if (a == 0 && b == 0 && c == 0) return Stage::None;
    const ByteView p = Plx3GetNode(nodes, 71);
    if (p.empty()) return Stage::None;
    size_t next = TableBlock(r1, p, 3, 1, services);
    next = TableBlock(r2, p, next, 1, services);
    TableBlock(r3, p, next, 1, services);
    if (a == 0) r1.count = 0;
    if (b == 0) r2.count = 0;
    if (c == 0) r3.count = 0;
    return Stage::Staged;
  });
}

Stage Plx3StageLimitLines(const Plx3Settings& s, ByteView nodes, Plx3TableRecord& first,
                          Plx3TableRecord& second, const Plx3MapServices& services) {
  return Guarded({&first, &second}, [&] {
    if (s.b(F::N32c) == 0 && s.b(F::N32d) == 0) return Stage::None;
    const ByteView p = Plx3GetNode(nodes, 50);
    if (p.empty()) return Stage::None;
    const size_t next = TableBlock(first, p, 0, 3, services);
    TableBlock(second, p, next, 3, services);
    if (s.b(F::N32c) == 0) first.count = 0;
    if (s.b(F::N32d) == 0) second.count = 0;
    return Stage::Staged;
  });
}

Stage Plx3StageCableModel(ByteView nodes, Plx3TableRecord& r, const Plx3MapServices& services) {
  return Guarded({&r}, [&] {
    const ByteView p = Plx3GetNode(nodes, 48);
    if (p.empty()) return Stage::None;
    // The cable model keeps its velocity where the other kinds keep their kind bytes.
    PutText(r.name, sizeof r.name, PayloadText(p, 0, 16, services));
    PutText(r.description, sizeof r.description, PayloadText(p, 16, 32, services));
    PutDate(r, p, 48, 4, 52, services);
    r.velocity = PayloadDouble(p, 62);
    const int16_t count = PayloadInt16(p, 70);
    if (count < 0 || count > kPlx3MaxPoints) throw Failed{};
    for (int16_t i = 0; i < count; ++i) {
      const size_t q = 72 + 8 * static_cast<size_t>(i);
      r.x[i] = PayloadSingle(p, q);
      r.y[i] = PayloadSingle(p, q + 4);
    }
    r.count = count;
    return Stage::Staged;
  });
}

Stage Plx3StageChannelTable(Plx3Settings& s, ByteView nodes, Plx3TableRecord& r,
                            const Plx3MapServices& services) {
  try {
    const ByteView p = Plx3GetNode(nodes, 78);
    const double center = Plx3CenterFrequency(s);
    s.set(F::ChannelMode, PayloadByte(p, 0));
    s.set(F::Channel, PayloadInt16(p, 2));
    s.set(F::ChannelBandFixed, PayloadByte(p, 4));
    std::string name = PayloadText(p, 5, 16, services);
    name.resize(16, ' ');
    s.setText(F::ChannelTableName, name);
    PutText(r.name, sizeof r.name, name);
    PutText(r.description, sizeof r.description, PayloadText(p, 21, 32, services));
    PutDate(r, p, 53, 5, 58, services);
    r.count = 0;
    if (s.b(F::ChannelMode) != 1) return Stage::Staged;
    const int16_t n = PayloadInt16(p, 68);
    if (n < 0 || n > kPlx3MaxBands) throw Failed{};
    int32_t found = 0;
    bool any = false;
    std::string foundBand;
    for (int16_t b = 0; b < n; ++b) {
      const size_t at = 70 + 36 * static_cast<size_t>(b);
      const std::string bandName = PayloadText(p, at, 16, services);
      Plx3Band band{};
      band.firstChannel = PayloadInt16(p, at + 16);
      band.firstFrequency = PayloadDouble(p, at + 18);
      band.numberOfChannels = PayloadInt16(p, at + 26);
      band.spacing = PayloadDouble(p, at + 28);
      r.bands[b] = band;
      PutText(r.bandNames[b], sizeof r.bandNames[b], bandName);
      // The nearest channel, halves to even; a spacing of 0 holds none.
      if (band.spacing != 0.0) {
        const double k = general::RoundHalfEven((center - band.firstFrequency) / band.spacing);
        if (k >= 0 && k < band.numberOfChannels) {
          found = static_cast<int32_t>(k) + band.firstChannel;
          foundBand = bandName;
          any = true;
        }
      }
    }
    s.set(F::Channel, found);
    s.set(F::ChannelFound, any ? 1 : 0);
    s.setText(F::ChannelBandName, foundBand);
    r.count = n;
    return Stage::Staged;
  } catch (const Failed&) {
    r.count = 0;
    return Stage::Failed;
  }
}

Stage Plx3StageStandard(Plx3Settings& s, ByteView nodes, Plx3TableRecord& r,
                        const Plx3MapServices& services) {
  std::string name = s.text(F::StandardName);
  const size_t a = name.find_first_not_of(' ');
  name = a == std::string::npos ? "" : name.substr(a, name.find_last_not_of(' ') - a + 1);
  s.setText(F::StandardName, name);
  if (name == "USER") return Stage::None;
  PutText(r.name, sizeof r.name, " ");
  PutText(r.description, sizeof r.description, " ");
  const ByteView p = Plx3GetNode(nodes, 92);
  if (p.size() <= 64) return Stage::None;
  try {
    PutText(r.name, sizeof r.name, PayloadText(p, 0, 16, services));
    PutText(r.description, sizeof r.description, PayloadText(p, 16, 32, services));
    PutDate(r, p, 48, 5, 53, services);
  } catch (const Failed&) {
    return Stage::Failed;
  }
  uint8_t* bytes = reinterpret_cast<uint8_t*>(&r);
  auto putByte = [&](size_t offset, size_t pos) { bytes[offset] = PayloadByte(p, pos); };
  auto putDouble = [&](size_t offset, double v) { std::memcpy(bytes + offset, &v, sizeof v); };
  putByte(5264, 63);
  for (size_t k = 0; k < 4; ++k) putByte(5268 + k, 64 + k);
  putDouble(5272, PayloadDouble(p, 68));
  putByte(5280, 76);
  putDouble(5284, PayloadDouble(p, 77));
  putByte(5292, 85);
  putByte(5293, 86);
  putDouble(5296, PayloadDouble(p, 87));
  putByte(5304, 95);
  putDouble(5308, s.d(F::N28a));
  return Stage::Staged;
}

// ---- one file
// ------------------------------------------------------------------------------------------

bool Plx3StageAll(Plx3File& file, Plx3Settings& s, Plx3Staging& st,
                  const Plx3MapServices& services) {
  const ByteView nodes = file.Plx3SettingsNodes;
  auto& table = st.Plx3TableStaging;
  if (Plx3StageTransducers(s, nodes, table[0], table[1], services) == Stage::Failed) return false;
  st.isotropic = s.b(F::N71b) != 0 || s.b(F::N71c) != 0;
  if (st.isotropic) {
    table[3] = table[1];
    if (Plx3StageIsoAntenna(s, nodes, table[0], table[1], table[2], services) == Stage::Failed)
      return false;
  }
  Plx3DefaultTraceData(st.Plx3TraceData, s);
  Plx3FillDatasetInfo(st.Plx3DatasetInfo, file.header);
  auto& limit = st.Plx3LimitStaging;
  if (Plx3StageLimitLines(s, nodes, limit[1], limit[0], services) == Stage::Failed) return false;
  const Stage standard = Plx3StageStandard(s, nodes, st.standard, services);
  const Stage channel = Plx3StageChannelTable(s, nodes, st.channelTable, services);
  const Stage cable = Plx3StageCableModel(nodes, st.cableModel, services);
  if (standard == Stage::Failed || channel == Stage::Failed || cable == Stage::Failed) return false;
  st.hasStandard = standard == Stage::Staged;
  st.hasCableModel = cable == Stage::Staged;
  return true;
}

void Plx3SendStaging(Plx3Library& lib, const Plx3Staging& st) {
  // The staging calls report nothing worth acting on; only the conversion's status counts.
  int16_t status = 0;
  if (st.isotropic) lib.SaveIsoAntenna(status, st.Plx3TableStaging[2], st.Plx3TableStaging[3]);
  lib.SaveTraceData(status, st.Plx3TraceData);
  lib.SaveDataSetInfo(status, st.Plx3DatasetInfo);
  if (st.hasStandard) lib.SaveStandard(status, st.standard);
  lib.SaveChannelTable(status, st.channelTable);
  if (st.hasCableModel) lib.SaveCableModel(status, st.cableModel);
}

Plx3DatasetConverter::Plx3DatasetConverter(Messages& msg, Plx3Library& lib,
                                           Plx3MapServices mapServices)
    : services(std::move(mapServices)), msg_(msg), lib_(lib) {}

namespace {

constexpr int32_t kTextReadError = 10398;  // "Error reading from file %s"
constexpr int16_t kStatusNoConversion = 6;

QString FromCp1252(const std::string& s) {
  return QString::fromStdU16String(platform::text::Cp1252ToUtf16(s));
}

}  // namespace

bool Plx3DatasetConverter::Plx3ConvertDataset(const QString& destination, const QString& source) {
  Plx3File file;
  QString failName;
  if (!Plx3ReadDatasetFile(source, file, failName)) {
    msg_.MsgShow1Arg(kTextReadError, failName);
    return false;
  }
  const QString name = FromCp1252(Plx3OldDatasetName(file.header.Name));
  Plx3MapSettingsNodes(file.Plx3SettingsNodes, settings_, file.header.Version, file.header.Ident1,
                       services);
  info_.clear();
  if (Plx3HasTraceInfo(settings_))
    Plx3DecodeTraceInfo(info_, settings_, file.Plx3TraceBlocks,
                        [this](ByteView bytes) { return lib_.AllocBlock(bytes); });
  // The raw area's block is the program's: it goes whatever happens next.
  struct BlockRelease {
    Plx3Library& lib;
    const Plx3TraceInfo& info;
    ~BlockRelease() { lib.FreeBlock(info.handle()); }
  } release{lib_, info_};

  staging_ = std::make_unique<Plx3Staging>();
  if (!Plx3StageAll(file, settings_, *staging_, services)) {
    msg_.MsgShow1Arg(kTextReadError, name);
    return false;
  }

  // The library saves the converted dataset safely itself.
  const auto path8 = LibraryPathBytes(QFileInfo(destination).absoluteFilePath());
  if (!path8) {
    msg_.MsgShow1Arg(kTextReadError, name);
    return false;
  }
  Plx3SendStaging(lib_, *staging_);
  int16_t status = 0;
  auto& st = *staging_;
  lib_.ConvertDataset(status, *path8, settings_.rec, info_.rec, st.Plx3LimitStaging[0],
                      st.Plx3LimitStaging[1], st.Plx3TableStaging[0], st.Plx3TableStaging[1]);
  if (status == kStatusNoConversion) {
    msg_.MsgShowForm(kStyleOk, QStringLiteral("Can not convert this dataset ") + name, 0);
    return false;
  }
  if (status != 0) {
    msg_.MsgShow1Arg(kTextReadError, name);
    return false;
  }
  return true;
}

}  // namespace vdk::plx3
