#include "api/SweepWindow.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <sstream>

#include "Serialization/Errors.h"
#include "Serialization/File.h"
#include "Serialization/Members.h"
#include "Serialization/Skip.h"
#include "Serialization/Stream.h"

namespace Kdl::Api {

namespace ser = Sys::Serialization;

namespace {

// The four sweeps as one collection of composites. A stored collection fills sweeps 0, 1, ...
// in order; sweeps past a shorter one keep their content, stored sweeps past the fourth are
// skipped.
class SweepsMember final : public ser::Member {
 public:
  explicit SweepsMember(std::array<SwpSweep, kSweepCount>& sweeps) : sweeps_(sweeps) {}
  void write(ser::Destination& d) override {
    d.writeTypeCode(ser::kCodeCollection);
    d.write(static_cast<uint32_t>(sweeps_.size()));
    d.writeTypeCode(ser::kCodeComposite);
    for (SwpSweep& sweep : sweeps_) ser::Serialize(sweep, d);
  }
  void read(ser::Source& s) override {
    ser::Source::NestingGuard guard(s);
    ser::CheckCode(s, ser::kCodeCollection);
    uint32_t stored = 0;
    s.read(stored);
    ser::CheckCode(s, ser::kCodeComposite);
    const uint32_t n = std::min<uint32_t>(stored, kSweepCount);
    for (uint32_t k = 0; k < n; ++k) ser::Unserialize(sweeps_[k], s);
    ser::SkipElements(s, ser::kCodeComposite, stored - n);
  }

 private:
  std::array<SwpSweep, kSweepCount>& sweeps_;
};

// A record of its own stored as a composite (its hooks run: registers move their samples).
template <class T>
void AddObject(ser::MemberMap& map, int id, T& object) {
  map.add(static_cast<uint8_t>(id), ser::Var(object));
}

template <class R>
void AddPair(ser::MemberMap& map, int id, RecordPair<R>& pair) {
  if (id < 0) return;
  AddObject(map, id, pair.at(0));
  AddObject(map, id + 1, pair.at(1));
}

// A sweep written on its own with the unversioned stream.
std::string SweepBytes(SwpSweep& sweep) {
  std::ostringstream out;
  {
    ser::StreamDestination<ser::Binary, ser::Unversioned> destination(out, 0);
    ser::Serialize(sweep, destination);
  }
  if (!out) throw ser::WriteError(ser::kErrWriting);
  return std::move(out).str();
}

void ReadSweep(SwpSweep& sweep, const uint8_t* bytes, size_t n) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(bytes), n));
  ser::StreamSource<ser::Binary, ser::Unversioned> source(in, 0);
  ser::Unserialize(sweep, source);
}

// The first n bytes of a staged sweep, 0xFF past its end.
void CopyStaged(uint8_t* out, size_t n, const std::string& staged) {
  const size_t copied = std::min(n, staged.size());
  std::memcpy(out, staged.data(), copied);
  std::memset(out + copied, 0xFF, n - copied);
}

}  // namespace

void SwpSweep::reset() {
  ClearRecord(SwPlot);
#define MEDAX_SWEEP_CLEAR(name, Record, id) name.clear();
  MEDAX_SWEEP_MEMBERS(MEDAX_SWEEP_CLEAR)
#undef MEDAX_SWEEP_CLEAR
}

void SwpSweep::registerMembers(ser::MemberMap& map) {
  AddObject(map, 0, SwPlot);
#define MEDAX_SWEEP_REGISTER(name, Record, id) AddPair(map, id, name);
  MEDAX_SWEEP_MEMBERS(MEDAX_SWEEP_REGISTER)
#undef MEDAX_SWEEP_REGISTER
}

void SwpSweepWindow::reset() {
  ClearRecord(Win);
  ClearRecord(SwWin);
  for (SwpSweep& sweep : sweeps) sweep.reset();
}

void SwpSweepWindow::registerMembers(ser::MemberMap& map) {
  AddObject(map, 0, Win);
  AddObject(map, 1, SwWin);
  map.add(2, std::make_unique<SweepsMember>(sweeps));
}

void SweepDocument::save(const std::filesystem::path& file) {
  ser::SaveFile(window_, file, ser::kCreatorPlx4View);
}

void SweepDocument::load(const std::filesystem::path& file) {
  ser::LoadFile(window_, file);
}

int32_t SweepDocument::createDrag(int16_t mode) {
  streamA_.clear();
  streamB_.clear();
  if (mode != 1 && mode != 2) return -1;
  streamA_ = SweepBytes(window_.sweeps[0]);
  size_t half = streamA_.size();
  if (mode == 2) {
    streamB_ = SweepBytes(window_.sweeps[1]);
    // Both halves take the longer sweep's length, so neither is cut.
    half = std::max(half, streamB_.size());
  }
  const size_t length = (mode == 2 ? 2 * half : half) + 1;
  if (length > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
    throw ser::WriteError(ser::kErrWriting);
  return static_cast<int32_t>(length);
}

void SweepDocument::getDrag(uint8_t* block, int32_t length, int16_t mode) const {
  const auto n = static_cast<size_t>(length);
  if (mode == 1) {
    block[0] = 1;
    CopyStaged(block + 1, n - 1, streamA_);
  } else if (mode == 2) {
    block[0] = 2;
    const size_t half = (n - 1) / 2;
    CopyStaged(block + 1, half, streamA_);
    CopyStaged(block + 1 + half, n - 1 - half, streamB_);
  }
}

int16_t SweepDocument::setDrag(const uint8_t* block, int32_t length) {
  const auto n = static_cast<size_t>(length);
  const int16_t mode = block[0];
  if (mode == 1) {
    ReadSweep(window_.sweeps[0], block + 1, n - 1);
  } else if (mode == 2) {
    const size_t half = (n - 1) / 2;
    ReadSweep(window_.sweeps[0], block + 1, half);
    ReadSweep(window_.sweeps[1], block + 1 + half, n - 1 - half);
  }
  return mode;
}

// Built at its first use, in its reset state: loading the library (the program's start-up) does
// not reset four sweeps that it may never use.
SweepDocument& CurrentSweepWindow() {
  static SweepDocument document;
  return document;
}

}  // namespace Kdl::Api
