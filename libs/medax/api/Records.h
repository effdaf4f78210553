// The byte-image records of <medax/records.h> inside the library. Each record kind has one table
// of its fields (offset, kind, element count, member id or none, reset rule); the table alone
// yields the reset, the member list of sweep-window files and drag-and-drop blocks, and the
// nested records' views. A Record<R> holds one record's bytes:
//
//   Kdl::Swp::Record<SwpSuAdminSettings> admin;   // constructed in its reset state
//   admin.copyIn(caller);                         // byte for byte, padding included
//   Sys::Serialization::Serialize(admin, destination);
//
// Member kinds and their type codes: unsigned 8-bit 2, 8-bit text character 1, signed 16-bit 4,
// signed 32-bit 8 ("long"), unsigned 32-bit 9, float 12, double 13, nested record 17 (its own
// members). A field of several elements is one collection (code 18, the count, the element code
// once, the elements); reading takes min(stored, capacity) elements, keeps the others and skips
// the surplus. Fields without an id (the window record's reserved words, the records that files
// do not exchange) are copied in and out but never stored.
//
// The sample blocks of y-series descriptors travel beside the record as file-only collections:
// writing appends pointCount values of the descriptor's block (none without a block); after a
// read each descriptor whose pointCount is above 0 gets a new block with the stored values, and
// a pointCount above the number of stored values is lowered to it. A block is never freed here:
// it belongs to whoever holds the record.
//
// A Record<R> reads and writes its entries straight from the table (ReadFields, WriteFields):
// the same bytes as its registered members (RegisterFields), without an object per member.
#pragma once

#include <medax/records.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "Serialization/Member.h"
#include "Serialization/Serializeable.h"

namespace Kdl::Swp {

enum class Kind : uint8_t {
  UChar,      // code 2
  Char,       // code 1, the characters of a fixed text
  Short,      // code 4
  Long,       // code 8
  ULong,      // code 9
  Float,      // code 12
  Double,     // code 13
  Composite,  // code 17, a nested record
  Handle,     // a descriptor's block handle: stored as its low byte (code 2), never read back
  Samples,    // the file-only collection of a descriptor's samples (doubles, or bytes for cells)
};

// What a reset does to a field: zero (a text becomes empty, a nested record takes its own
// reset), leave it, or set every element to a value.
struct ResetRule {
  enum Mode : uint8_t { kZero, kKeep, kValue };
  Mode mode = kZero;
  double value = 0;
};

inline constexpr int16_t kNotStored = -1;

struct Layout;

struct Field {
  uint32_t offset = 0;
  Kind kind = Kind::UChar;
  uint32_t count = 1;  // elements of the field
  bool array = false;  // stored as one collection of `count` elements
  int16_t id = kNotStored;
  ResetRule reset;
  const Layout* nested = nullptr;  // Composite: the nested record's layout
  uint32_t elementSize = 1;
  // Samples: the descriptor at `offset`; cells are bytes when `byteCells`.
  bool byteCells = false;
};

// A stored field in composite order.
struct StoredField {
  static constexpr uint32_t kNoRun = UINT32_MAX;
  uint8_t id = 0;
  uint8_t code = 0;         // the type code of the field's elements
  uint8_t scalarBytes = 0;  // a single number of 1, 2, 4 or 8 bytes: its size; else 0
  uint16_t field = 0;       // its index in Layout::fields
  uint16_t samples = 0;     // Samples: its place among the layout's Samples fields
  uint32_t offset = 0;
  uint32_t run = kNoRun;  // the run of single numbers that starts here (Layout::runs)
  // A nested record stored as one member whose stored fields are all one run: its layout.
  const Layout* fixedForm = nullptr;
};

// Consecutive stored single numbers: their entries on a versioned stream have a fixed length and
// fixed ids and codes, so that a reader checks them by words and copies the values.
struct ScalarRun {
  uint32_t count = 0;      // stored fields
  uint32_t wireBytes = 0;  // from the first field's code to the last field's value
  uint32_t valueBytes = 0;
  // By 8-byte words of the entries (little-endian), an even number of them: the id and code
  // bytes, and which bytes they are.
  std::vector<uint64_t> expect;
  std::vector<uint64_t> mask;
  // The values in ascending record order (in stored order where two fields share bytes), as
  // groups of `count` fields of one size that follow each other in the record and in the entries
  // (a value every size + 2 bytes there).
  struct Copy {
    uint32_t wire = 0;  // the first value, from the first field's code
    uint32_t offset = 0;
    uint32_t count = 1;
    uint8_t size = 0;
  };
  std::vector<Copy> copies;
  // The same bytes as 16-byte pieces of the record (in ascending order; the last one may reach
  // back over the one before), each gathered from windows of 16 entry bytes with byte shuffles:
  // `shuffle` gives each byte of the piece its place in the window (0x80: none), `keep` marks the
  // bytes the run does not write. Empty for a record of fewer than 16 bytes.
  // (The shuffles first and aligned: their loads never straddle two cache lines.)
  struct alignas(16) Window {
    uint8_t shuffle[16] = {};
    uint32_t wire = 0;  // from the first field's code
  };
  struct Piece {
    // Only the last piece may reach back over the one before.
    uint32_t offset = 0;
    uint32_t firstWindow = 0;
    uint32_t windows = 0;
    uint32_t firstPair = 0;
    uint32_t pairs = 0;
    bool whole = false;  // the run writes all 16 bytes: none is kept
    uint8_t keep[16] = {};
  };
  // The windows of each piece two at a time for 32-byte shuffles (the second of an odd last
  // pair takes no byte). The last pair of a piece says how the piece is stored after it, so that
  // a reader goes through all pairs of the run in one loop.
  struct alignas(32) WindowPair {
    enum End : uint8_t {
      kMore,      // another pair of the same piece follows
      kWhole,     // the piece is complete: stored as it is
      kKeep,      // stored with the bytes it keeps
      kKeepLast,  // the last piece, stored with the bytes it keeps (read before any store)
    };
    uint8_t shuffle[32] = {};
    uint32_t wire[2] = {};
    uint32_t offset = 0;  // the piece's offset
    End end = kMore;
    uint16_t piece = 0;  // its index in `pieces`
  };
  std::vector<Window> windows;
  std::vector<WindowPair> windowPairs;
  std::vector<Piece> pieces;
  uint32_t readBytes = 0;  // the entry bytes the windows read, from the first field's code
  // When the run is every stored field of its layout: a whole composite of the layout in its
  // fixed form (the first id, the entries, the end byte) by 8-byte words, an even number of
  // them, as `expect` and `mask` are for the entries alone; and the bytes a reader that checks
  // those words and gathers the pieces reads from the composite's first byte.
  std::vector<uint64_t> wholeExpect;
  std::vector<uint64_t> wholeMask;
  uint32_t wholeReadBytes = 0;
};

struct Layout {
  std::string_view name;
  uint32_t size = 0;
  std::vector<Field> fields;
  // Reset first clears every byte of the record, padding included.
  bool resetClearsAll = false;
  // Reset leaves the record as it is.
  bool noReset = false;
  // The members that RegisterFields registers, in the order of a member map: ascending ids, the
  // first field of an id. Built by OrderStoredFields.
  std::vector<StoredField> stored;
  std::vector<ScalarRun> runs;
  // The stored fields can be read and written straight from `stored` (ReadFields, WriteFields):
  // no id is the end byte and no nested layout has samples of its own.
  bool direct = false;
};

// Builds `stored`, `runs` and `direct` of a finished table.
void OrderStoredFields(Layout& layout);

// The layout of record kind R; defined for every record of <medax/records.h>.
template <class R>
const Layout& LayoutOf();

// Applies the layout's reset to the bytes at `base`.
void ResetFields(uint8_t* base, const Layout& layout);

// A layout's reset taken once: the bytes that ResetFields sets, as ranges copied from a reset
// image. A reset stores fixed values and never reads the record, so applying the image gives the
// same bytes at the cost of a few copies instead of a walk over every field and element.
class ResetImage {
 public:
  explicit ResetImage(const Layout& layout);
  void apply(uint8_t* base) const;

 private:
  struct Range {
    uint32_t offset;
    uint32_t size;
  };
  std::vector<uint8_t> image_;
  std::vector<Range> ranges_;
};

// Leaves the elements that a vector grows by unset: they are read over at once.
template <class T>
struct UnsetAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = UnsetAllocator<U>;
  };
  UnsetAllocator() = default;
  template <class U>
  UnsetAllocator(const UnsetAllocator<U>&) noexcept {}  // NOLINT: rebinding
  template <class U>
  void construct(U* at) noexcept {
    ::new (static_cast<void*>(at)) U;
  }
  template <class U, class... A>
  void construct(U* at, A&&... args) {
    ::new (static_cast<void*>(at)) U(std::forward<A>(args)...);
  }
};

// The samples read for one descriptor, kept until the record's read ends: values or cells, or
// values read straight into a block of their own (`block`, `blockCount` of them), which is freed
// unless FinishSamples hands it to the descriptor.
struct PendingSamples {
  std::vector<double, UnsetAllocator<double>> values;
  std::vector<uint8_t> cells;
  GenElems block = 0;
  uint32_t blockCount = 0;

  PendingSamples() = default;
  ~PendingSamples();
  PendingSamples(PendingSamples&& other) noexcept;
  PendingSamples& operator=(PendingSamples&& other) noexcept;
  PendingSamples(const PendingSamples&) = delete;
  PendingSamples& operator=(const PendingSamples&) = delete;
};

// Registers the stored fields of the record at `base`. `pending` (one entry per Samples field of
// the layout, in table order) receives the samples a read takes.
void RegisterFields(Sys::Serialization::MemberMap& map, uint8_t* base, const Layout& layout,
                    std::span<PendingSamples> pending);

// The same member entries as the members of RegisterFields give (and the end byte), read and
// written straight from the layout's stored order without member objects; false, with nothing
// done, when the layout is not `direct`. ReadFields takes the composite's nesting level.
bool ReadFields(Sys::Serialization::Source& source, uint8_t* base, const Layout& layout,
                std::span<PendingSamples> pending);
bool WriteFields(Sys::Serialization::Destination& destination, const uint8_t* base,
                 const Layout& layout);

// Whether fixed-form composites are read with 32-byte operations (true where the CPU has them)
// or 16-byte ones; only `use` where the CPU has them. Returns the setting before. For tests,
// which read through both.
bool UseWideGathers(bool use);

// After a read: a block for every descriptor whose samples were pending (see above).
void FinishSamples(uint8_t* base, const Layout& layout, std::span<PendingSamples> pending);

// The number of Samples fields of a layout.
size_t SamplesFieldCount(const Layout& layout);

template <class R>
class Record : public Sys::Serialization::Serializeable {
 public:
  Record() : pending_(SamplesFieldCount(LayoutOf<R>())) { reset(); }
  Record(const Record&) = delete;
  Record& operator=(const Record&) = delete;

  void reset() {
    static const ResetImage image(LayoutOf<R>());
    image.apply(bytes());
  }
  void copyIn(const R& record) { std::memcpy(&record_, &record, sizeof(R)); }
  void copyOut(R& record) const { std::memcpy(&record, &record_, sizeof(R)); }

  R& data() { return record_; }
  const R& data() const { return record_; }

  // Final: the direct read and write stand for exactly these members.
  void registerMembers(Sys::Serialization::MemberMap& map) final {
    RegisterFields(map, bytes(), LayoutOf<R>(), pending_);
  }
  void registerUnserializeMembers(Sys::Serialization::MemberMap&) final {}
  void registerSerializeMembers(Sys::Serialization::MemberMap&) final {}
  bool readMembersDirect(Sys::Serialization::Source& source) override {
    return ReadFields(source, bytes(), LayoutOf<R>(), pending_);
  }
  bool writeMembersDirect(Sys::Serialization::Destination& destination) override {
    return WriteFields(destination, bytes(), LayoutOf<R>());
  }
  void beforeUnserialize() override {
    for (auto& p : pending_) p = PendingSamples{};
  }
  void afterUnserialize() override { FinishSamples(bytes(), LayoutOf<R>(), pending_); }

 private:
  uint8_t* bytes() { return reinterpret_cast<uint8_t*>(&record_); }

  R record_{};
  std::vector<PendingSamples> pending_;
};

// Declarations of the layouts (RecordLayouts.cpp).
// clang-format off
#define MEDAX_RECORD_KINDS(X) \
  X(SwpSuAdminSettings) \
  X(SwpSuFrequencySettings) \
  X(SwpSuAmplitudeSettings) \
  X(SwpSuBandwidthSettings) \
  X(SwpSuSweepSettings) \
  X(SwpSuTraceSettings) \
  X(SwpSuChannelAnalysisTraceSettings) \
  X(SwpSuLimitLine) \
  X(SwpSuDisplayLine) \
  X(SwpSuLineSettings) \
  X(SwpSuMeasurementSettings) \
  X(SwpSuMarker) \
  X(SwpSuMarkerSettings) \
  X(SwpSuPowerMeterSettings) \
  X(SwpSuDvbSettings) \
  X(SwpSuGPSSettings) \
  X(SwpSuWCDMASettings) \
  X(SwpSuCDMA2000Settings) \
  X(SwpSuSEMSettings) \
  X(SwpSuAcpAclrSettings) \
  X(SwpSuDvbMpegDecoderSettings) \
  X(SwpYserie) \
  X(SwpSwRg) \
  X(SwpMtChannelPowerDob) \
  X(SwpMtOccupiedBwDob) \
  X(SwpMtHarmonicDistortionDob) \
  X(SwpMtAMModulationDepthDob) \
  X(SwpMtShoulderAttenuationDob) \
  X(SwpMtPowerMeterDob) \
  X(SwpMtVectorVoltMeterDob) \
  X(SwpMtAcpAclrDob) \
  X(SwpMtMarker) \
  X(SwpMtMarkerDob) \
  X(SwpMtLimitLine) \
  X(SwpMtLimitLineDob) \
  X(SwpMtElectricalCableLength) \
  X(SwpMtElectricalCableLengthDob) \
  X(SwpMtSEMDob) \
  X(SwpMtWCDMAScramblingCodeDob) \
  X(SwpMtWCDMADob) \
  X(SwpMtCDMA2000OutCDPDob) \
  X(SwpMtCDMA2000Dob) \
  X(SwpMtDvbErrorRate) \
  X(SwpMtDvbt2PLP) \
  X(SwpMtDvbt2L1Pre) \
  X(SwpMtDvbt2PLPAuxStream) \
  X(SwpMtDvbt2PLPAuxRF) \
  X(SwpMtDvbDob) \
  X(SwpMtDvbEchoPattern) \
  X(SwpMtMpegDob) \
  X(SwpSwRect) \
  X(SwpSwFont) \
  X(SwpSwMdiFonts) \
  X(SwpWin) \
  X(SwpSwWin) \
  X(SwpSwPlot)
// clang-format on

#define MEDAX_DECLARE_LAYOUT(R) \
  template <>                   \
  const Layout& LayoutOf<R>();
MEDAX_RECORD_KINDS(MEDAX_DECLARE_LAYOUT)
#undef MEDAX_DECLARE_LAYOUT

}  // namespace Kdl::Swp
