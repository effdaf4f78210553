// The sweep-window document through the door: reset state, status rules, files, drag and drop,
// and the limit-line test.

#include "api/SweepWindow.h"

#include <gtest/gtest.h>
#include <kxgen/kxgen.h>
#include <medax/medax.h>
#include <platform/missing.h>
#include <signal.h>
#include <sys/resource.h>
#include <testsupport/status.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Dump.h"
#include "Json.h"
#include "Serialization/File.h"
#include "Serialization/Members.h"
#include "api/Records.h"
#include "tables/LimitLine.h"
#include "test_util.h"

namespace {
namespace sweepwindow_test {

namespace ser = Sys::Serialization;
namespace swp = Kdl::Swp;

namespace {

// Tests the single sweep-window document behind the SweepFileWindow calls, and the limit-line
// functions, which work on a register the caller passes in. Document tests set records, save,
// reset, load and compare; byte masks built from the record layouts say which bytes a file
// carries. The document outlives a test, so the fixture resets it before and after. Samples sit in
// GenElems blocks outside the records, and the tests free those they make or get, through the
// fixture's list or FreeBlocks.
constexpr int16_t kDbm = 22;
constexpr int16_t kDbuv = 24;

std::string ReadAll(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

int16_t Save(const std::string& file) {
  // 77 is none of the library's statuses, so a call that leaves the status alone is not taken for
  // success.
  int16_t status = 77;
  const char* text = file.c_str();
  SweepFileWindowSaveFile(&status, &text);
  return status;
}

int16_t Load(const std::string& file) {
  int16_t status = 77;
  const char* text = file.c_str();
  SweepFileWindowLoadFile(&status, &text);
  return status;
}

// A new block holding the values.
GenElems Block(const std::vector<double>& values) {
  GenElems block = 0;
  // The element size of 8 is that of a double; CellBlock uses 1 for raster cells. The caller owns
  // the new block and has to free it.
  EXPECT_EQ(GenElemsAlloc(&block, static_cast<int32_t>(values.size()), 8, 0), 0);
  std::memcpy(GenElemsLock(&block), values.data(), values.size() * sizeof(double));
  GenElemsUnlock(&block);
  return block;
}

GenElems CellBlock(const std::vector<uint8_t>& cells) {
  GenElems block = 0;
  EXPECT_EQ(GenElemsAlloc(&block, static_cast<int32_t>(cells.size()), 1, 0), 0);
  std::memcpy(GenElemsLock(&block), cells.data(), cells.size());
  GenElemsUnlock(&block);
  return block;
}

template <class T>
std::vector<T> BlockValues(GenElems block, int32_t count) {
  // A series without a block, or with no points, gives an empty vector, so callers can compare it
  // with an expected vector of length 0.
  if (block == 0 || count <= 0) return {};
  const auto* p = static_cast<const T*>(GenElemsLock(&block));
  std::vector<T> v(p, p + count);
  GenElemsUnlock(&block);
  return v;
}

void Attach(SwpYserie& series, const std::vector<double>& values) {
  // The count and the block are set together because BlockValues reads as many elements as
  // pointCount says. A handle already in the series is overwritten, not freed.
  series.pointCount = static_cast<int32_t>(values.size());
  series.samples = Block(values);
}

std::vector<SwpYserie*> SeriesOf(SwpSwRg& rg) {
  // The complete list matters to Pattern, which clears the handles found here: a series left out
  // would keep pattern bytes as its handle.
  return {&rg.trace1, &rg.trace1Second, &rg.limitLine1,   &rg.limitLine2,
          &rg.trace2, &rg.trace2Second, &rg.constellation};
}

void FreeBlocks(SwpSwRg& rg) {
  for (SwpYserie* s : SeriesOf(rg)) GenElemsFree(&s->samples);
}

// What a record's file form holds of each byte: stored, not stored (0 after a reset and a
// load), or a block handle (a new one after a load).
enum class Byte : uint8_t { kNotStored, kStored, kHandle };

void MarkStored(std::vector<Byte>& mask, size_t base, const swp::Layout& layout) {
  for (const swp::Field& f : layout.fields) {
    // Handles are marked before the skip below, so they count as kHandle whatever their id is.
    if (f.kind == swp::Kind::Handle)
      std::fill_n(mask.begin() + static_cast<ptrdiff_t>(base + f.offset), sizeof(GenElems),
                  Byte::kHandle);
    if (f.id == swp::kNotStored || f.kind == swp::Kind::Samples || f.kind == swp::Kind::Handle)
      continue;
    for (uint32_t k = 0; k < f.count; ++k) {
      // Elements of an array field follow one another. With base 100, offset 8 and element size 4,
      // element 2 starts at 116. A composite element recurses with that address as its new base.
      const size_t at = base + f.offset + size_t{k} * f.elementSize;
      if (f.kind == swp::Kind::Composite)
        MarkStored(mask, at, *f.nested);
      else
        std::fill_n(mask.begin() + static_cast<ptrdiff_t>(at), f.elementSize, Byte::kStored);
    }
  }
}

template <class R>
std::vector<Byte> StoredMask() {
  // Bytes that no field covers, such as padding, stay kNotStored and are expected to be 0.
  std::vector<Byte> mask(sizeof(R), Byte::kNotStored);
  MarkStored(mask, 0, swp::LayoutOf<R>());
  return mask;
}

// The record filled with one byte value; its series hold no block.
template <class R>
std::unique_ptr<R> Pattern(uint8_t value) {
  auto r = std::make_unique<R>();
  std::memset(static_cast<void*>(r.get()), value, sizeof(R));
  if constexpr (std::is_same_v<R, SwpSwRg>) {
    // A pattern such as 0x5A5A5A5A in a handle would name a block that does not exist, so counts
    // and handles are cleared after the fill.
    for (SwpYserie* s : SeriesOf(*r)) s->pointCount = 0, s->samples = 0;
  } else if constexpr (std::is_same_v<R, SwpMtSEMDob>) {
    r->trace.pointCount = 0;
    r->trace.samples = 0;
  }
  return r;
}

// A stored byte equals the pattern, every other byte is 0 (after a reset and a load).
template <class R>
::testing::AssertionResult StoredEqual(const R& loaded, const R& pattern) {
  // The comparison goes by bytes, not fields, so a value that lands in a neighbouring or unstored
  // field is found too. Handles are skipped because a load makes new blocks.
  const auto mask = StoredMask<R>();
  const auto* a = reinterpret_cast<const uint8_t*>(&loaded);
  const auto* b = reinterpret_cast<const uint8_t*>(&pattern);
  for (size_t k = 0; k < sizeof(R); ++k) {
    if (mask[k] == Byte::kHandle) continue;
    const uint8_t expected = mask[k] == Byte::kStored ? b[k] : 0;
    if (a[k] != expected)
      return ::testing::AssertionFailure()
             << "byte " << k << " is " << int{a[k]} << ", expected " << int{expected};
  }
  return ::testing::AssertionSuccess();
}

class SweepWindowTest : public ::testing::Test {
 protected:
  // The document is shared by the whole process, so each test begins from a reset one, whatever
  // ran before.
  SweepWindowTest() { SweepFileWindowInit(); }
  ~SweepWindowTest() override {
    for (GenElems& b : blocks_) GenElemsFree(&b);
    // The second reset keeps this test's values from reaching tests that do not use the fixture.
    SweepFileWindowInit();
  }
  std::string path(const std::string& name) const { return (dir_.path() / name).string(); }
  // Blocks the test made or got, freed at its end.
  void own(GenElems b) {
    // 0 means no block, so callers can pass the handle of an empty series without checking it.
    if (b != 0) blocks_.push_back(b);
  }
  void ownAll(SwpSwRg& rg) {
    for (SwpYserie* s : SeriesOf(rg)) own(s->samples);
  }
  SwpSwRg getRg(int16_t sweep, int16_t copy) {
    // The zeroed register is what the caller sees if the call writes nothing, as with a sweep out
    // of range.
    SwpSwRg rg{};
    int16_t status = 0;
    SweepFileWindowGetSwRg(&status, sweep, copy, &rg);
    return rg;
  }

  medax_test::TempDir dir_;
  std::vector<GenElems> blocks_;
};

// ---- Reset state and the file it makes -----------------------------------------------------

const kxcdump::Json* Member(const kxcdump::Json& list, int id) {
  // Numbers in the dump are kept as text, hence the comparison with to_string. The result points
  // into the list and is valid only as long as the dump is; it is null when the id is absent.
  for (const kxcdump::Json& m : list.items)
    if (const kxcdump::Json* i = m.find("id"); i && i->text == std::to_string(id)) return &m;
  return nullptr;
}

std::vector<int> Ids(const kxcdump::Json& list) {
  // The ids stay in file order, so comparing the vectors checks the order of the members as well
  // as their presence.
  std::vector<int> ids;
  for (const kxcdump::Json& m : list.items) ids.push_back(std::stoi(m.find("id")->text));
  return ids;
}

TEST_F(SweepWindowTest, ResetDocumentFileAndItsRoundTrip) {
  const std::string file = path("reset.swp");
  ASSERT_EQ(Save(file), 0);
  const kxcdump::Json dump = kxcdump::ParseJson(kxcdump::DumpFile(file));
  EXPECT_EQ(dump.find("magic")->text, "Tavir");
  EXPECT_EQ(dump.find("creator")->text, "PLX4View");
  const kxcdump::Json& root = *dump.find("root");
  EXPECT_EQ(Ids(root), (std::vector<int>{0, 1, 2}));
  const kxcdump::Json& sweeps = *Member(root, 2);
  // 18 is the code of a collection and 17, below, that of a composite, so the member is a list of
  // sweeps.
  EXPECT_EQ(sweeps.find("type")->text, "18");
  const kxcdump::Json& collection = *sweeps.find("value");
  EXPECT_EQ(collection.find("elem")->text, "17");
  // A reset document still stores its four sweeps; an unused sweep is not left out.
  ASSERT_EQ(collection.find("items")->items.size(), 4u);

  std::vector<int> expected{0, 1, 2};
  // The expected ids are 3 + 32 + 2 + 38, 75 members per sweep. Id 42 is not among them.
  for (int id = 10; id <= 41; ++id) expected.push_back(id);
  expected.insert(expected.end(), {43, 44});
  for (int id = 100; id <= 137; ++id) expected.push_back(id);
  for (const kxcdump::Json& sweep : collection.find("items")->items) {
    EXPECT_EQ(Ids(sweep), expected);
    for (int id : {1, 2})
      EXPECT_EQ(Member(*Member(sweep, id)->find("value"), 0)->find("value")->text, "-1")
          << "rgId of register " << id;
    EXPECT_EQ(Member(*Member(sweep, 0)->find("value"), 6)->find("value")->text, "1111031");
  }

  // Loaded and saved again: the same bytes.
  SweepFileWindowInit();
  ASSERT_EQ(Load(file), 0);
  const std::string again = path("again.swp");
  ASSERT_EQ(Save(again), 0);
  EXPECT_TRUE(ReadAll(again) == ReadAll(file)) << "saved again differs";
}

TEST_F(SweepWindowTest, ResetGivesDefinedRecords) {
  // A previous document's values, also in records that a reset of its own leaves alone and in
  // fields that files do not hold.
  const auto acp = Pattern<SwpMtAcpAclrDob>(0x5A);
  const auto admin = Pattern<SwpSuAdminSettings>(0x5A);
  const auto acpSettings = Pattern<SwpSuAcpAclrSettings>(0x5A);
  int16_t status = 0;
  // Both copies of all four sweeps are filled, so the slots read after the reset are known to have
  // held 0x5A before.
  for (int16_t s = 0; s < 4; ++s)
    for (int16_t c = 0; c < 2; ++c) {
      SweepFileWindowSetMtACPACLRDob(&status, s, c, acp.get());
      SweepFileWindowSetSuAdminSettings(&status, s, c, admin.get());
      SweepFileWindowSetSuACPACLRSettings(&status, s, c, acpSettings.get());
    }
  SweepFileWindowInit();

  SwpMtAcpAclrDob gotAcp;
  SweepFileWindowGetMtACPACLRDob(&status, 3, 1, &gotAcp);
  EXPECT_EQ(gotAcp.valid, 0);
  const double txPower = gotAcp.txPower[0];  // a copy: the packed field is not 8-aligned
  EXPECT_EQ(txPower, 0.0);
  SwpSuAcpAclrSettings gotSettings;
  SweepFileWindowGetSuACPACLRSettings(&status, 2, 0, &gotSettings);
  EXPECT_EQ(gotSettings.referenceMode, 0);
  SwpSuAdminSettings gotAdmin;
  SweepFileWindowGetSuAdminSettings(&status, 1, 1, &gotAdmin);
  // The admin settings do not reset to plain zeros: the year becomes 2000 and the length unit 27,
  // while the BNC mode is 0.
  EXPECT_EQ(gotAdmin.year, 2000);
  EXPECT_EQ(gotAdmin.lengthUnit, 27);
  EXPECT_EQ(gotAdmin.bnc1Mode, 0);
  const SwpSwRg rg = getRg(3, 1);
  EXPECT_EQ(rg.rgId, -1);
  EXPECT_EQ(rg.trace1.samples, 0u);
}

TEST_F(SweepWindowTest, StatusRulesAndSweepRange) {
  SwpSwRg rg{};
  SwpSwPlot plot{};
  SwpWin win{};
  SwpSuAdminSettings admin{};
  SwpSuDvbMpegDecoderSettings mpeg{};
  SwpMtSEMDob sem{};
  struct Case {
    const char* what;
    // The lambdas capture nothing and so convert to this plain function pointer. The record
    // travels as void pointer, and each lambda casts it back to its own type.
    void (*call)(int16_t*, void*);
    void* record;
    int16_t status;
  };
  // The register and plot calls leave the status as the caller had it, so 99 survives, whereas the
  // window, settings and result calls write 0. A caller cannot read success from the status of the
  // first group.
  const Case cases[] = {
      {"set register", [](int16_t* s, void* r) { SweepFileWindowSetSwRg(s, 0, 0, (SwpSwRg*)r); },
       &rg, 99},
      {"get register", [](int16_t* s, void* r) { SweepFileWindowGetSwRg(s, 1, 1, (SwpSwRg*)r); },
       &rg, 99},
      {"set plot", [](int16_t* s, void* r) { SweepFileWindowSetSwPlot(s, 2, (SwpSwPlot*)r); },
       &plot, 99},
      {"get plot", [](int16_t* s, void* r) { SweepFileWindowGetSwPlot(s, 3, (SwpSwPlot*)r); },
       &plot, 99},
      {"set window", [](int16_t* s, void* r) { SweepFileWindowSetWin(s, (SwpWin*)r); }, &win, 0},
      {"get settings",
       [](int16_t* s, void* r) {
         SweepFileWindowGetSuAdminSettings(s, 0, 5, (SwpSuAdminSettings*)r);
       },
       &admin, 0},
      {"get decoder settings",
       [](int16_t* s, void* r) {
         SweepFileWindowGetSuDvbMpegDecoderSettings(s, 0, 0, (SwpSuDvbMpegDecoderSettings*)r);
       },
       &mpeg, 0},
      {"set result",
       [](int16_t* s, void* r) { SweepFileWindowSetMtSEMDob(s, 1, 0, (SwpMtSEMDob*)r); }, &sem, 0},
  };
  for (const Case& c : cases) {
    int16_t status = 99;
    c.call(&status, c.record);
    EXPECT_EQ(MedaxStatus(status), MedaxStatus(c.status)) << c.what;
  }

  // Copy 5 is copy 1; a sweep out of range touches nothing.
  int16_t status = 0;
  admin.year = 1999;
  // Copy 5 is accepted without complaint, and the year is then read back through copy 1.
  SweepFileWindowSetSuAdminSettings(&status, 2, 5, &admin);
  SwpSuAdminSettings got{};
  SweepFileWindowGetSuAdminSettings(&status, 2, 1, &got);
  EXPECT_EQ(got.year, 1999);
  for (int16_t bad : {int16_t{-1}, int16_t{4}}) {
    SweepFileWindowSetSuAdminSettings(&status, bad, 0, &admin);
    // 7 is neither the year just set nor the reset year, so finding it again shows that the getter
    // did not write to the record.
    got.year = 7;
    SweepFileWindowGetSuAdminSettings(&status, bad, 0, &got);
    EXPECT_EQ(got.year, 7) << bad;
  }
}

// ---- A full document ------------------------------------------------------------------------

// Every record of every sweep and copy set to its own byte value through the exports.
uint8_t PatternByte(std::string_view name, int16_t sweep, int16_t copy) {
  // The name is hashed in base 31 so that different records tend to get different patterns.
  // Overflow does no harm, since unsigned arithmetic wraps.
  unsigned row = 0;
  for (char ch : name) row = row * 31 + static_cast<unsigned char>(ch);
  // The result lies between 1 and 120. It is never 0, so a stored byte cannot be mistaken for the
  // 0 expected of an unstored one. Within a record type, the eight sweep and copy slots add 0, 3,
  // 5, 8, 10, 13, 15 and 18, so no two of them share a pattern and a mix-up of slots is found.
  return static_cast<uint8_t>(1 + (row + sweep * 5u + copy * 3u) % 120);
}

// The pattern is a temporary that lives until the end of the statement, long enough for the setter
// to read it.
#define SWW_SET_DOC(name, Record, row) \
  SweepFileWindowSet##name(&status, Pattern<Record>(PatternByte(row, 0, 0)).get());
#define SWW_SET_PLOT(name, Record, row) \
  for (int16_t s = 0; s < 4; ++s)       \
    SweepFileWindowSet##name(&status, s, Pattern<Record>(PatternByte(row, s, 0)).get());
#define SWW_SET_COPY(name, Record, row) \
  for (int16_t s = 0; s < 4; ++s)       \
    for (int16_t c = 0; c < 2; ++c)     \
      SweepFileWindowSet##name(&status, s, c, Pattern<Record>(PatternByte(row, s, c)).get());
// Rows of this shape expand to nothing, both here and in the check below, so no pattern is set or
// compared for them.
#define SWW_SET_COPY_GET(name, Record, row)
// The shape of a row picks the macro by token pasting, and the name goes along as a string to seed
// the pattern. A new row in the record list is therefore filled and checked without changes here,
// provided its shape is one of these.
#define SWW_SET(X, shape, rule, name, Record) SWW_SET_##shape(name, Record, #name)

#define SWW_CHECK_DOC(name, Record, row)                                               \
  {                                                                                    \
    auto got = std::make_unique<Record>();                                             \
    SweepFileWindowGet##name(&status, got.get());                                      \
    EXPECT_TRUE(StoredEqual(*got, *Pattern<Record>(PatternByte(row, 0, 0)))) << #name; \
  }
#define SWW_CHECK_PLOT(name, Record, row)                                                   \
  for (int16_t s = 0; s < 4; ++s) {                                                         \
    auto got = std::make_unique<Record>();                                                  \
    SweepFileWindowGet##name(&status, s, got.get());                                        \
    EXPECT_TRUE(StoredEqual(*got, *Pattern<Record>(PatternByte(row, s, 0)))) << #name << s; \
  }
// MtACPACLRDob is skipped because files do not hold it. Sweep 0, copy 0 of the two records with
// samples is skipped because fill replaces it, and the test compares it separately. The casts are
// needed because this expands in an ordinary function, where the branch that if constexpr discards
// must still compile for each record type.
#define SWW_CHECK_COPY(name, Record, row)                                           \
  for (int16_t s = 0; s < 4; ++s)                                                   \
    for (int16_t c = 0; c < 2; ++c) {                                               \
      auto got = std::make_unique<Record>();                                        \
      SweepFileWindowGet##name(&status, s, c, got.get());                           \
      if (std::string_view(#name) == "MtACPACLRDob") continue;                      \
      if constexpr (std::is_same_v<Record, SwpSwRg>)                                \
        ownAll(*reinterpret_cast<SwpSwRg*>(got.get()));                             \
      if constexpr (std::is_same_v<Record, SwpMtSEMDob>)                            \
        own(reinterpret_cast<SwpMtSEMDob*>(got.get())->trace.samples);              \
      if (s == 0 && c == 0 &&                                                       \
          (std::is_same_v<Record, SwpSwRg> || std::is_same_v<Record, SwpMtSEMDob>)) \
        continue;                                                                   \
      EXPECT_TRUE(StoredEqual(*got, *Pattern<Record>(PatternByte(row, s, c))))      \
          << #name << " sweep " << s << " copy " << c;                              \
    }
#define SWW_CHECK_COPY_GET(name, Record, row)
#define SWW_CHECK(X, shape, rule, name, Record) SWW_CHECK_##shape(name, Record, #name)

class FullDocument : public SweepWindowTest {
 protected:
  void fill() {
    int16_t status = 0;
    // This runs first because it writes a pattern without samples into sweep 0, copy 0 too; the
    // records built below then replace it.
    MEDAX_SWEEPWINDOW_RECORDS(SWW_SET, _)
    // Sweep 0, copy 0: a register with samples (missing values among them) and a raster, and an
    // emission-mask trace.
    auto rg = Pattern<SwpSwRg>(PatternByte("SwRg", 0, 0));
    // 1201 doubles take 9608 bytes, more than the 4096 that the failed-save test allows.
    trace1_.assign(1201, 0.0);
    for (size_t k = 0; k < trace1_.size(); ++k) trace1_[k] = -90.0 + 0.01 * static_cast<double>(k);
    // Missing values stand early in the trace, at its last sample and at the start of trace 2, so
    // a load that drops or shifts them gives different vectors.
    trace1_[5] = platform::kMissingValue;
    trace1_[1200] = platform::kMissingValue;
    trace2_.assign(631, 1.5);
    trace2_[0] = platform::kMissingValue;
    cells_.assign(48, 0);
    for (size_t k = 0; k < cells_.size(); ++k) cells_[k] = static_cast<uint8_t>(k % 4);
    Attach(rg->trace1, trace1_);
    Attach(rg->trace2, trace2_);
    // Count and block are set by hand because Attach makes blocks of doubles and a raster cell is
    // one byte.
    rg->constellation.pointCount = 48;
    rg->constellation.samples = CellBlock(cells_);
    ownAll(*rg);
    SweepFileWindowSetSwRg(&status, 0, 0, rg.get());
    // The pattern keeps the handles of the saved blocks, which lets the tests show that a load
    // made others.
    rgPattern_ = std::move(rg);
    auto sem = std::make_unique<SwpMtSEMDob>();
    // Reads back the pattern record the macros have just set, so only its trace differs from the
    // other slots.
    SweepFileWindowGetMtSEMDob(&status, 0, 0, sem.get());
    Attach(sem->trace, std::vector<double>(1201, -42.0));
    own(sem->trace.samples);
    SweepFileWindowSetMtSEMDob(&status, 0, 0, sem.get());
    semPattern_ = std::move(sem);
  }
  void check() {
    int16_t status = 0;
    MEDAX_SWEEPWINDOW_RECORDS(SWW_CHECK, _)
  }

  std::vector<double> trace1_, trace2_;
  std::vector<uint8_t> cells_;
  std::unique_ptr<SwpSwRg> rgPattern_;
  std::unique_ptr<SwpMtSEMDob> semPattern_;
};

TEST_F(FullDocument, SavedReinitialisedLoadedAndReadBack) {
  fill();
  const std::string file = path("full.swp");
  ASSERT_EQ(Save(file), 0);
  // Without this reset the comparison would also pass if the load did nothing.
  SweepFileWindowInit();
  // Not in the file: a load leaves them as they were.
  int16_t status = 0;
  // This result record is set after the reset and before the load. Finding 0x33 again shows that
  // the load did not clear it.
  const auto acp = Pattern<SwpMtAcpAclrDob>(0x33);
  SweepFileWindowSetMtACPACLRDob(&status, 1, 1, acp.get());
  SwpSuDvbMpegDecoderSettings resetMpeg;
  // The decoder settings are read before the load, as the reference for an unchanged record.
  SweepFileWindowGetSuDvbMpegDecoderSettings(&status, 0, 0, &resetMpeg);
  ASSERT_EQ(Load(file), 0);
  check();

  SwpMtAcpAclrDob gotAcp;
  SweepFileWindowGetMtACPACLRDob(&status, 1, 1, &gotAcp);
  // The whole record is compared without a mask, because a record missing from the file must not
  // change in any byte.
  EXPECT_EQ(std::memcmp(&gotAcp, acp.get(), sizeof gotAcp), 0);
  SwpSuDvbMpegDecoderSettings mpeg;
  SweepFileWindowGetSuDvbMpegDecoderSettings(&status, 0, 0, &mpeg);
  EXPECT_EQ(std::memcmp(&mpeg, &resetMpeg, sizeof mpeg), 0);

  // The register and the emission-mask trace: new blocks with the same samples.
  SwpSwRg rg = getRg(0, 0);
  ownAll(rg);
  EXPECT_TRUE(StoredEqual(rg, *rgPattern_));
  // The saved blocks are still allocated, held by the fixture until the test ends, so their
  // handles cannot have been given out again. A different handle therefore means a new block.
  EXPECT_NE(rg.trace1.samples, rgPattern_->trace1.samples);
  EXPECT_EQ(BlockValues<double>(rg.trace1.samples, rg.trace1.pointCount), trace1_);
  EXPECT_EQ(BlockValues<double>(rg.trace2.samples, rg.trace2.pointCount), trace2_);
  EXPECT_EQ(BlockValues<uint8_t>(rg.constellation.samples, rg.constellation.pointCount), cells_);
  // A series saved without samples comes back without a block.
  EXPECT_EQ(rg.trace1Second.samples, 0u);
  SwpMtSEMDob sem;
  SweepFileWindowGetMtSEMDob(&status, 0, 0, &sem);
  own(sem.trace.samples);
  EXPECT_TRUE(StoredEqual(sem, *semPattern_));
  EXPECT_NE(sem.trace.samples, semPattern_->trace.samples);
  EXPECT_EQ(BlockValues<double>(sem.trace.samples, sem.trace.pointCount),
            std::vector<double>(1201, -42.0));
}

// The blocks that a load makes have other handles than the saved ones; the file does not show it.
TEST_F(FullDocument, EqualDocumentsGiveEqualFiles) {
  fill();
  const std::string first = path("first.swp");
  ASSERT_EQ(Save(first), 0);
  SweepFileWindowInit();
  // The spare blocks take up handles between the save and the load, which shifts those that the
  // loaded samples receive.
  for (int k = 0; k < 3; ++k) {
    GenElems spare = 0;
    ASSERT_EQ(GenElemsAlloc(&spare, 1, 8, 0) & 0xFFFF, 0);
    own(spare);
  }
  ASSERT_EQ(Load(first), 0);
  SwpSwRg rg = getRg(0, 0);
  ownAll(rg);
  SwpMtSEMDob sem;
  int16_t status = 0;
  SweepFileWindowGetMtSEMDob(&status, 0, 0, &sem);
  own(sem.trace.samples);
  // The test rests on this: with equal handles, equal files would not show that handles stay out
  // of them.
  ASSERT_NE(rg.trace1.samples, rgPattern_->trace1.samples);
  const std::string second = path("second.swp");
  ASSERT_EQ(Save(second), 0);
  EXPECT_TRUE(ReadAll(second) == ReadAll(first)) << "the two files differ";
}

TEST_F(FullDocument, FailedSaveKeepsTheOldFile) {
  const std::string file = path("kept.swp");
  ASSERT_EQ(Save(file), 0);
  const std::string before = ReadAll(file);
  // The document is filled after the first save, so the kept file and the refused one would have
  // different content.
  fill();
  // The file system refuses to grow a file past a few kilobytes.
  struct rlimit old {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  struct rlimit small = old;
  // Only the soft limit is lowered; the hard limit stays, so the process may raise the soft one
  // again without privileges.
  small.rlim_cur = 4096;
  // By default SIGXFSZ ends the process. Once ignored, the write past the limit fails with an
  // error that the save can report.
  const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const int16_t status = Save(file);
  // The limit and the handler are restored before the checks, so the output and files that follow
  // are not held to 4096 bytes.
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(MedaxStatus(status), MEDAX_FAILED);
  EXPECT_EQ(ReadAll(file), before);

  // One path lies in a directory that does not exist, the other is itself a directory. Both give
  // 1, MEDAX_FAILED, as does a null path.
  for (const std::string& bad : {path("missing/x.swp"), dir_.path().string()})
    EXPECT_EQ(Save(bad), 1) << bad;
  int16_t nullStatus = 0;
  SweepFileWindowSaveFile(&nullStatus, nullptr);
  EXPECT_EQ(nullStatus, 1);
}

// ---- Files from elsewhere -------------------------------------------------------------------

// A sweep with an extra member, as a newer writer may store.
class NewerSweep : public Kdl::Api::SwpSweep {
 public:
  void registerMembers(ser::MemberMap& map) override {
    // The inherited members are registered first, so the file differs from an ordinary sweep just
    // by the extra one. Id 50 is free, since the ids of a sweep stop at 44 and go on at 100.
    SwpSweep::registerMembers(map);
    map.add(50, ser::Var(extra));
  }
  double extra = 3.25;
};

// A window of n sweeps (NewerSweep when `newer`).
class OtherWindow : public ser::Serializeable {
 public:
  OtherWindow(size_t n, bool newer) {
    for (size_t k = 0; k < n; ++k)
      sweeps.push_back(newer ? std::make_unique<NewerSweep>()
                             : std::make_unique<Kdl::Api::SwpSweep>());
  }
  void registerMembers(ser::MemberMap& map) override {
    // Member 1, which the library's own file holds between these two, is not written, so the
    // reader also has to cope with a missing member.
    map.add(0, std::make_unique<Object>(win));
    map.add(2, std::make_unique<Sweeps>(sweeps));
  }

  struct Object : ser::Member {
    explicit Object(ser::Serializeable& o) : object(o) {}
    void write(ser::Destination& d) override {
      d.writeTypeCode(ser::kCodeComposite);
      ser::Serialize(object, d);
    }
    // The read functions are empty because this window is only written; the tests load its files
    // through the library.
    void read(ser::Source&) override {}
    ser::Serializeable& object;
  };
  struct Sweeps : ser::Member {
    explicit Sweeps(std::vector<std::unique_ptr<Kdl::Api::SwpSweep>>& s) : sweeps(s) {}
    void write(ser::Destination& d) override {
      // A collection is its own code, the number of elements, one code for the elements and then
      // the elements. The element code stands once, not before each sweep.
      d.writeTypeCode(ser::kCodeCollection);
      d.write(static_cast<uint32_t>(sweeps.size()));
      d.writeTypeCode(ser::kCodeComposite);
      for (auto& s : sweeps) ser::Serialize(*s, d);
    }
    void read(ser::Source&) override {}
    std::vector<std::unique_ptr<Kdl::Api::SwpSweep>>& sweeps;
  };

  // The registered members refer to the window and the sweeps, so both have to live as long as the
  // member map is in use.
  swp::Record<SwpWin> win;
  std::vector<std::unique_ptr<Kdl::Api::SwpSweep>> sweeps;
};

TEST_F(SweepWindowTest, FilesFromOtherWriters) {
  int16_t status = 0;
  auto setYear = [&](int16_t sweep, int16_t year) {
    SwpSuAdminSettings admin{};
    // The record is read first so that setting the year leaves the other settings as they are.
    SweepFileWindowGetSuAdminSettings(&status, sweep, 0, &admin);
    admin.year = year;
    SweepFileWindowSetSuAdminSettings(&status, sweep, 0, &admin);
  };
  auto year = [&](int16_t sweep) {
    SwpSuAdminSettings admin{};
    SweepFileWindowGetSuAdminSettings(&status, sweep, 0, &admin);
    return admin.year;
  };

  // Two sweeps of a newer writer, with a member this reader does not know.
  auto two = std::make_unique<OtherWindow>(2, true);
  two->sweeps[1]->SuAdminSettings.at(0).data().year = 2031;
  two->sweeps[1]->SwRg.at(0).data().rgId = 6;
  const std::string twoFile = path("two.swp");
  ser::SaveFile(*two, twoFile, ser::kCreatorPlx4View);
  // 1990 in all four sweeps tells the outcomes apart: 2000 and 2031 come from the file, while 1990
  // means the sweep was left alone.
  for (int16_t s = 0; s < 4; ++s) setYear(s, 1990);
  ASSERT_EQ(Load(twoFile), 0);
  EXPECT_EQ(year(0), 2000);
  EXPECT_EQ(year(1), 2031);
  EXPECT_EQ(getRg(1, 0).rgId, 6);
  EXPECT_EQ(year(2), 1990);
  EXPECT_EQ(year(3), 1990);

  // Six sweeps: four are read, the rest skipped.
  auto six = std::make_unique<OtherWindow>(6, false);
  // The years run from 2040 to 2045, so the fourth sweep must read 2043 if the surplus is dropped
  // at the end and not at the front.
  for (size_t k = 0; k < 6; ++k)
    six->sweeps[k]->SuAdminSettings.at(0).data().year = static_cast<int16_t>(2040 + k);
  const std::string sixFile = path("six.swp");
  ser::SaveFile(*six, sixFile, ser::kCreatorPlx4View);
  ASSERT_EQ(Load(sixFile), 0);
  EXPECT_EQ(year(3), 2043);

  // Another magic, a wrong type code, a cut file, no file.
  SweepFileWindowInit();
  const std::string good = ReadAll(twoFile);
  std::string magic = good;
  // One type byte and four length bytes come before the magic, which fills bytes 5 to 9. This
  // changes its last letter.
  magic[9] = 'X';
  std::string typeCode = good;
  // The magic ends at byte 10 and the creator has five bytes of type and length, so its text
  // starts at 15 and, with 8 letters, ends before 23. Code 18 there announces a collection where a
  // composite is due.
  typeCode[15 + 8] = 18;  // the root's code 17 after magic and "PLX4View"
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {{"another magic", magic},
                        {"wrong type code", typeCode},
                        {"cut short", good.substr(0, good.size() / 2)},
                        {"empty", ""}};
  for (const Case& c : cases) {
    const std::string file = path("bad.swp");
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
    EXPECT_EQ(Load(file), 1) << c.what;
  }
  EXPECT_EQ(Load(path("none.swp")), 1);
}

// ---- Drag and drop --------------------------------------------------------------------------

std::vector<uint8_t> Create(int16_t mode, int32_t* length = nullptr) {
  int16_t status = 77;
  // -5 stays in place for a mode that sets no length, and the function then returns an empty
  // block.
  int32_t n = -5;
  // This call comes first because it gives the length; the block is then sized to it and fetched
  // with the same mode and length.
  SweepFileWindowCreateDragDropData(&status, &n, mode);
  EXPECT_EQ(MedaxStatus(status), MEDAX_OK);
  if (length) *length = n;
  if (n < 1) return {};
  std::vector<uint8_t> block(static_cast<size_t>(n), 0xAB);
  SweepFileWindowGetDragDropData(&status, block.data(), n, mode);
  EXPECT_EQ(MedaxStatus(status), MEDAX_OK);
  return block;
}

int16_t Drop(const std::vector<uint8_t>& block, int16_t* status = nullptr) {
  int16_t s = 77;
  // -1 is returned if the call does not write a mode.
  int16_t mode = -1;
  SweepFileWindowSetDragDropData(&s, block.data(), static_cast<int32_t>(block.size()), &mode);
  if (status) *status = s;
  return mode;
}

class DragDrop : public SweepWindowTest {
 protected:
  void setSweep(int16_t sweep, int16_t year, size_t samples) {
    int16_t status = 0;
    SwpSuAdminSettings admin{};
    SweepFileWindowGetSuAdminSettings(&status, sweep, 0, &admin);
    admin.year = year;
    SweepFileWindowSetSuAdminSettings(&status, sweep, 0, &admin);
    // The year goes into copy 0 and the samples into copy 1, so the pair shows that a sweep
    // travels with both of its copies.
    SwpSwRg rg = getRg(sweep, 1);
    // The year doubles as the sample value, so samples that end up in the wrong sweep are noticed
    // as well.
    if (samples) Attach(rg.trace1, std::vector<double>(samples, static_cast<double>(year)));
    own(rg.trace1.samples);
    SweepFileWindowSetSwRg(&status, sweep, 1, &rg);
  }
  void expectSweep(int16_t sweep, int16_t year, size_t samples) {
    int16_t status = 0;
    SwpSuAdminSettings admin{};
    SweepFileWindowGetSuAdminSettings(&status, sweep, 0, &admin);
    EXPECT_EQ(admin.year, year) << "sweep " << sweep;
    SwpSwRg rg = getRg(sweep, 1);
    ownAll(rg);
    // For a sweep without samples both sides are empty vectors, which also covers a series that
    // has no block.
    EXPECT_EQ(BlockValues<double>(rg.trace1.samples, rg.trace1.pointCount),
              std::vector<double>(samples, static_cast<double>(year)))
        << "sweep " << sweep;
  }
};

TEST_F(DragDrop, OneSweep) {
  // A reset sweep serialized on its own gives the expected size: the drag block is one mode byte
  // and then the same data.
  auto reset = std::make_unique<Kdl::Api::SwpSweep>();
  std::ostringstream out;
  {
    ser::StreamDestination<ser::Binary, ser::Unversioned> d(out, 0);
    ser::Serialize(*reset, d);
  }
  int32_t length = 0;
  std::vector<uint8_t> block = Create(1, &length);
  EXPECT_EQ(static_cast<size_t>(length), out.str().size() + 1);
  EXPECT_EQ(block[0], 1);

  setSweep(0, 2024, 631);
  block = Create(1, &length);
  int32_t second = 0;
  // A second call for an unchanged document must give the same length, so what is prepared does
  // not add up from call to call.
  Create(1, &second);
  EXPECT_EQ(second, length);
  SweepFileWindowInit();
  int16_t status = 0;
  EXPECT_EQ(Drop(block, &status), 1);
  EXPECT_EQ(MedaxStatus(status), MEDAX_OK);
  expectSweep(0, 2024, 631);
  // Mode 1 fills just the first sweep; the second keeps its reset year and has no samples.
  expectSweep(1, 2000, 0);
}

TEST_F(DragDrop, TwoSweeps) {
  struct Case {
    const char* what;
    size_t first, second;
  };
  const Case cases[] = {{"equal", 100, 100}, {"second shorter", 631, 0}, {"second longer", 0, 631}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SweepFileWindowInit();
    setSweep(0, 2010, c.first);
    setSweep(1, 2011, c.second);
    int32_t length = 0;
    const std::vector<uint8_t> block = Create(2, &length);
    // One mode byte and two halves of equal length always make an odd total.
    ASSERT_EQ(length % 2, 1);
    EXPECT_EQ(block[0], 2);
    // The first sweep takes bytes 1 to half, and the second runs from half + 1 to the end. With a
    // length of 201, half is 100, so block[100] is the last byte of the first sweep and block[200]
    // that of the second.
    const size_t half = static_cast<size_t>(length - 1) / 2;
    if (c.first == c.second) {
      // The halves are the two sweeps: the same length, different content.
      EXPECT_NE(std::vector<uint8_t>(block.begin() + 1, block.begin() + 1 + half),
                std::vector<uint8_t>(block.begin() + 1 + half, block.end()));
    } else {
      // The shorter sweep is filled up with 0xFF.
      EXPECT_EQ(c.first < c.second ? block[half] : block.back(), 0xFF);
    }
    SweepFileWindowInit();
    EXPECT_EQ(Drop(block), 2);
    expectSweep(0, 2010, c.first);
    expectSweep(1, 2011, c.second);
  }
}

TEST_F(DragDrop, OtherModesAndBadBlocks) {
  int16_t status = 77;
  // The odd value shows that an unknown mode leaves the length alone although the status is
  // MEDAX_OK. A caller must not take that status to mean that there is data.
  int32_t length = 12345;
  SweepFileWindowCreateDragDropData(&status, &length, 3);
  EXPECT_EQ(MedaxStatus(status), MEDAX_OK);
  EXPECT_EQ(length, 12345);

  setSweep(0, 2024, 0);
  std::vector<uint8_t> block = Create(1);
  // An unknown mode byte is handed back with MEDAX_OK, but nothing is loaded: the year stays 2000
  // and not the 2024 in the block.
  block[0] = 7;
  SweepFileWindowInit();
  EXPECT_EQ(Drop(block, &status), 7);
  EXPECT_EQ(MedaxStatus(status), MEDAX_OK);
  expectSweep(0, 2000, 0);

  // Cut blocks and a length below 1.
  block[0] = 1;
  // The mode byte survives the cut, so mode 1 is reported even though the sweep behind it cannot
  // be read.
  block.resize(block.size() / 2);
  EXPECT_EQ(Drop(block, &status), 1);
  EXPECT_EQ(MedaxStatus(status), MEDAX_FAILED);
  int16_t mode = 55;
  // With length 0 there is no mode byte to read, so the mode keeps its 55.
  SweepFileWindowSetDragDropData(&status, block.data(), 0, &mode);
  EXPECT_EQ(MedaxStatus(status), MEDAX_FAILED);
  EXPECT_EQ(mode, 55);
  SweepFileWindowGetDragDropData(&status, block.data(), 0, 1);
  EXPECT_EQ(MedaxStatus(status), MEDAX_FAILED);
}

// ---- Limit lines ----------------------------------------------------------------------------

struct LimitCase {
  const char* what;
  std::vector<double> trace, limit;
  int16_t limitUnit, kind, test;
  // 1 means violated, 2 kept and 0 no result. Zero alone does not tell whether the test ran;
  // statusWritten records that.
  int16_t result;
  bool statusWritten;
};

TEST(SweepLimitLine, Results) {
  const double missing = platform::kMissingValue;
  // At 50 ohms 0 dBm is about 106.99 dBuV, so this is 10 dBm. Compared as bare numbers the trace
  // would lie far below it and pass; once converted, 11 exceeds 10 and the limit is violated.
  const double tenDbmInDbuv = 116.98970004336019;
  // A sample equal to its limit keeps it, as 10 against a lower limit of 10 does. Points are
  // compared in pairs: the skipped limit sample hides the 20 beside it, and a trace of one point
  // is held against the first limit point only. A missing first trace sample gives 0 but still
  // writes the status.
  const LimitCase cases[] = {
      {"upper violated", {10, 11, 12}, {10, 10, 10}, kDbm, 2, 0, 1, true},
      {"lower kept", {10, 11, 12}, {10, 10, 10}, kDbm, 2, 1, 2, true},
      {"limit line 2", {10, 11, 12}, {12, 12, 12}, kDbm, 3, 0, 2, true},
      {"first trace sample missing", {missing, 11, 12}, {10, 10, 10}, kDbm, 2, 0, 0, true},
      {"missing limit sample skipped", {10, 20, 10}, {10, missing, 10}, kDbm, 2, 0, 2, true},
      {"no limit points", {10, 20, 10}, {}, kDbm, 2, 0, 2, true},
      {"limit in another unit",
       {10, 11, 12},
       {tenDbmInDbuv, tenDbmInDbuv, tenDbmInDbuv},
       kDbuv,
       2,
       0,
       1,
       true},
      {"shorter trace", {10}, {10, 0, 0}, kDbm, 2, 0, 2, true},
      {"another kind", {10, 11, 12}, {10, 10, 10}, kDbm, 1, 0, 0, false},
      {"another test", {10, 11, 12}, {10, 10, 10}, kDbm, 2, 2, 0, false},
  };
  for (const LimitCase& c : cases) {
    SwpSwRg rg{};
    rg.trace1.valueUnit = rg.trace1.displayUnit = kDbm;
    rg.trace1.detector = 1;
    Attach(rg.trace1, c.trace);
    SwpYserie& limit = c.kind == 3 ? rg.limitLine2 : rg.limitLine1;
    limit.valueUnit = static_cast<uint8_t>(c.limitUnit);
    // An empty limit still gets a block of one sample, with its count then set to 0. Without any
    // block the result would be 0 and not the 2 expected here.
    Attach(limit, c.limit.empty() ? std::vector<double>{0} : c.limit);
    if (c.limit.empty()) limit.pointCount = 0;
    int16_t status = 99;
    EXPECT_EQ(SweepFileWindowGetLimitLineResult(&status, &rg, c.kind, c.test), c.result) << c.what;
    EXPECT_EQ(status, c.statusWritten ? 0 : 99) << c.what;
    FreeBlocks(rg);
  }
}

TEST(SweepLimitLine, BandsAndMissingBlocks) {
  SwpSwRg rg{};
  rg.trace1.valueUnit = rg.trace1.displayUnit = kDbm;
  rg.trace1.detector = 0;  // a band: the lower test takes the second curve
  Attach(rg.trace1, {10, 10});
  Attach(rg.trace1Second, {5, 5});
  // The limit of 8 lies between the curves at 10 and 5. As a lower limit it is violated by the
  // second curve, as an upper limit by the first.
  Attach(rg.limitLine1, {8, 8});
  rg.limitLine1.valueUnit = kDbm;
  int16_t status = 99;
  EXPECT_EQ(SweepFileWindowGetLimitLineResult(&status, &rg, 2, 1), 1);
  EXPECT_EQ(SweepFileWindowGetLimitLineResult(&status, &rg, 2, 0), 1);
  // No longer a band, so the lower test takes the first curve; 10 is above 8 and the limit is
  // kept.
  rg.trace1.detector = 1;
  EXPECT_EQ(SweepFileWindowGetLimitLineResult(&status, &rg, 2, 1), 2);

  // Without a limit block, or a trace block: no result, the status as it was.
  GenElemsFree(&rg.trace1.samples);
  status = 99;
  EXPECT_EQ(SweepFileWindowGetLimitLineResult(&status, &rg, 2, 0), 0);
  EXPECT_EQ(status, 99);
  // The trace is restored so that the limit block is the only one missing in the next call.
  Attach(rg.trace1, {10, 10});
  GenElemsFree(&rg.limitLine1.samples);
  EXPECT_EQ(SweepFileWindowGetLimitLineResult(&status, &rg, 2, 0), 0);
  EXPECT_EQ(status, 99);
  FreeBlocks(rg);
}

TEST(SweepLimitLine, SetFromFile) {
  medax_test::TempDir dir;
  auto lineFile = [&](const char* name, XScaling::Type scale, double x0, double x1) {
    Kdl::SA::LimitLine line;
    line.setName(name);
    line.setXScale(scale);
    // Two points make a straight line from -10 to -20, so an interpolated sample is easy to work
    // out by hand.
    for (auto [x, y] : {std::pair{x0, -10.0}, std::pair{x1, -20.0}}) {
      const size_t row = line.insertPoint();
      line.setPointX(row, x);
      line.setPointY(row, y);
    }
    const std::string file = (dir.path() / (std::string(name) + ".ABSLIM")).string();
    line.saveFile(file);
    return file;
  };
  const std::string absolute = lineFile("Mask", XScaling::Absolute, 1e9, 2e9);
  const std::string relative = lineFile("Centred", XScaling::Relative, -0.5e9, 0.5e9);
  auto set = [](SwpSwRg& rg, int16_t kind, const std::string& file, int16_t limitType,
                SwpSuLineSettings& settings) {
    int16_t status = 77;
    const char* text = file.c_str();
    SweepFileWindowSetLimitLine(&status, &rg, kind, &text, limitType, &settings);
    return status;
  };
  auto emptyRegister = [] {
    SwpSwRg rg{};
    rg.xFirst = 1e9;
    rg.xLast = 2e9;
    // The two traces have different counts and no samples. The limit line later gets 4 points,
    // which shows that it follows the first trace.
    rg.trace1.pointCount = 4;
    rg.trace1Second.pointCount = 2;
    return rg;
  };

  SwpSwRg rg = emptyRegister();
  SwpSuLineSettings settings{};
  // The name is filled with x beforehand, so the bytes that the call writes can be told from those
  // it leaves.
  std::memset(settings.limitLine1.name, 'x', sizeof settings.limitLine1.name);
  ASSERT_EQ(set(rg, 2, absolute, 1, settings), 0);
  const SwpSuLimitLine& entry = settings.limitLine1;
  EXPECT_EQ(entry.valid, 1);
  EXPECT_EQ(entry.enabled, 1);
  EXPECT_EQ(std::string(entry.name, 4), "Mask");
  EXPECT_EQ(entry.name[4], 0);
  EXPECT_EQ(entry.name[32], 'x');  // the last byte is not written
  EXPECT_EQ(entry.yUnit, kDbm);
  EXPECT_EQ(entry.limitType, 1);
  EXPECT_EQ(rg.limitLine1.detector, 5);
  EXPECT_EQ(rg.limitLine1.seriesOn, 1);
  EXPECT_EQ(rg.limitLine1.valueUnit, kDbm);
  // The range of 1 GHz is divided by the 4 points, not by 3. The samples lie at 1, 1.25, 1.5 and
  // 1.75 GHz, where the line has fallen by 0, 2.5, 5 and 7.5.
  ASSERT_EQ(rg.limitLine1.pointCount, 4);
  // The last sample lies one step short of the range's end.
  EXPECT_EQ(BlockValues<double>(rg.limitLine1.samples, 4),
            (std::vector<double>{-10, -12.5, -15, -17.5}));
  EXPECT_EQ(rg.limitLine2.samples, 0u);

  // A relative line is laid over the range's centre.
  ASSERT_EQ(set(rg, 3, relative, 2, settings), 0);
  EXPECT_EQ(settings.limitLine2.limitType, 0);  // as stored
  EXPECT_EQ(BlockValues<double>(rg.limitLine2.samples, 4),
            (std::vector<double>{-10, -12.5, -15, -17.5}));
  FreeBlocks(rg);

  // Another kind, or no file: status 1, nothing sampled.
  SwpSwRg untouched = emptyRegister();
  const SwpSuLineSettings before = settings;
  EXPECT_EQ(set(untouched, 4, absolute, 0, settings), 1);
  // An unknown kind is refused before the settings are touched, so they still match the copy taken
  // above.
  EXPECT_EQ(std::memcmp(&before, &settings, sizeof settings), 0);
  EXPECT_EQ(set(untouched, 2, (dir.path() / "none.ABSLIM").string(), 0, settings), 1);
  EXPECT_EQ(untouched.limitLine1.samples, 0u);
  EXPECT_EQ(untouched.limitLine1.pointCount, 0);
}

}  // namespace

#undef SWW_SET_DOC
#undef SWW_SET_PLOT
#undef SWW_SET_COPY
#undef SWW_SET_COPY_GET
#undef SWW_SET
#undef SWW_CHECK_DOC
#undef SWW_CHECK_PLOT
#undef SWW_CHECK_COPY
#undef SWW_CHECK_COPY_GET
#undef SWW_CHECK

}  // namespace sweepwindow_test
}  // namespace
