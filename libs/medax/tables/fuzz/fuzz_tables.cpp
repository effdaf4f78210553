// Reads arbitrary bytes as a cable-model, limit-line, channel-table and transducer file, as a
// file of every standard kind, and as the composite of every table setting (limit line, channel
// table, transducer, cable model, each standard); uses what was read the way the exported
// functions and the setups do (every getter, limit values, channel and frequency lookups, also
// after a read that failed halfway) and writes each valid result back: a second read and write
// of that output must give the same bytes. Errors of the reader are fine; crashes, undefined
// behaviour and hangs are not. Each input is read as one of the kinds, chosen by the input.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "Serialization/File.h"
#include "tables/CableModel.h"
#include "tables/ChannelTable.h"
#include "tables/LimitLineSetting.h"
#include "tables/TableSettings.h"
#include "tables/Transducer.h"

namespace {

namespace ser = Sys::Serialization;
using Source = ser::StreamSource<ser::Binary, ser::Versioned>;
using Destination = ser::StreamDestination<ser::Binary, ser::Versioned>;

// Writing to a volatile is an observable effect, so the compiler has to compute the values that go
// into it. Nothing reads it back.
volatile double sink;

// Brings bools, integers, sizes and enums to double, enums by way of their underlying type. Large
// 64-bit values may be rounded, which does no harm because the sum is not compared with anything.
template <class T>
double Number(T value) {
  if constexpr (std::is_enum_v<T>)
    return static_cast<double>(static_cast<std::underlying_type_t<T>>(value));
  else
    return static_cast<double>(value);
}

// Keeps the values alive; summed as doubles so that no integer sum overflows.
template <class... T>
void Sink(T... values) {
  // A left fold that starts at 0.0: Sink(true, 3, 2.5) stores 6.5.
  sink = (0.0 + ... + Number(values));
}

// False means the reader threw a std::exception. The object then keeps whatever state the read
// left it in, and Check goes on to use it like that.
template <class Object>
bool ReadFile(Object& object, const std::string& bytes) {
  std::istringstream in(bytes);
  try {
    Source source(in, 0);
    ser::LoadContainer(object, source);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

template <class Object>
std::string WriteFile(Object& object) {
  std::ostringstream out;
  {
    // The inner scope destroys the destination before out.str() is taken, so the string is
    // complete even if the destination writes something at its end. No exception is caught here: a
    // writer that throws on an object that was read successfully ends the run as a finding.
    Destination destination(out, 0);
    ser::SerializeFile(object, destination, ser::kCreatorUnknown);
  }
  return out.str();
}

// Reads a bare composite without a file header: the type code has to come first, then the members.
// WriteComposite produces the same layout, so its output can be fed straight back in.
bool ReadComposite(ser::Serializeable& object, const std::string& bytes) {
  std::istringstream in(bytes);
  try {
    Source source(in, 0);
    ser::CheckType<ser::Serializeable>(source);
    ser::Unserialize(object, source);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

std::string WriteComposite(ser::Serializeable& object) {
  std::ostringstream out;
  {
    Destination destination(out, 0);
    // Written by hand because ReadComposite checks for this code before it calls Unserialize.
    destination.writeTypeCode(ser::kCodeComposite);
    ser::Serialize(object, destination);
  }
  return out.str();
}

// Read, use, and for a valid read: write, read again, write again, same bytes.
template <class Object, class UseFn, class MakeFn>
void Check(const std::string& bytes, MakeFn make, UseFn use) {
  Object object = make();
  const bool read = ReadFile(object, bytes);
  // Runs before the result of the read is looked at, so the getters also meet half-filled objects.
  use(object);
  if (!read) return;
  // The input itself is not compared with this output, since a valid input may encode the same
  // content differently. Only the program's own output has to be stable.
  const std::string first = WriteFile(object);
  // A fresh object, so that a member lost in writing cannot be hidden by a value left over from
  // the first read.
  Object again = make();
  // abort rather than an exception, since the fuzzer reports it as a crash and keeps the input.
  if (!ReadFile(again, first)) std::abort();
  if (WriteFile(again) != first) std::abort();
}

// Gives five fixed extremes and then three values around each x, to hit both sides of a boundary.
// For xs = {100} that makes eight probes, the last three being 100, the largest double below 100,
// and 100.5. For very large x, such as 2^53, adding 0.5 rounds back to x.
std::vector<double> Probes(const std::vector<double>& xs) {
  std::vector<double> probes = {0, -1, 1e300, std::numeric_limits<double>::quiet_NaN(),
                                std::numeric_limits<double>::infinity()};
  for (double x : xs) {
    probes.push_back(x);
    probes.push_back(std::nextafter(x, -INFINITY));
    probes.push_back(x + 0.5);
  }
  return probes;
}

void UseCableModel(Kdl::SA::CableModel& m) {
  Sink(m.isValid(), m.getPropagationVelocity(), m.getName().size());
  for (size_t r = 0; r < m.getNumberOfPoints(); ++r)
    Sink(m.getPointFrequency(r), m.getPointAttenuation(r));
}

void UseLimitLine(const Kdl::SA::LimitLine& l) {
  Sink(l.isValid(), l.getXUnit(), l.getYUnit(), l.getXScale(), l.getTraceId());
  std::vector<double> xs;
  // The line's own x values become probes, so getLimitValue is asked at each point, just below it
  // and a little above it.
  for (size_t r = 0; r < l.getNumberOfPoints(); ++r) xs.push_back(l.getPointX(r));
  for (double x : Probes(xs)) Sink(l.getLimitValue(x));
}

void UseChannelTable(const Kdl::SA::ChannelTable& t) {
  try {
    // A table left by a failed read may throw here. That is swallowed, because the lookups below
    // have to cope with an invalid table as well.
    t.validate();
  } catch (const std::exception&) {
  }
  // The ends of the int32 range are where a search for the next channel up or down could overflow.
  std::vector<int32_t> channels = {0, -1, std::numeric_limits<int32_t>::max(),
                                   std::numeric_limits<int32_t>::min()};
  std::vector<double> frequencies = {t.getMinFrequency(), t.getMaxFrequency()};
  for (size_t b = 0; b < t.getNumberOfBands(); ++b) {
    const Kdl::SA::FrequencyBand& band = t.getBand(b);
    channels.push_back(band.getFirstChannel());
    // Widened to 64 bits before subtracting, because INT32_MIN - 1 overflows a 32-bit int. The
    // cast back wraps, so -2147483649 becomes 2147483647, one more extreme channel to look up.
    channels.push_back(static_cast<int32_t>(int64_t{band.getFirstChannel()} - 1));
    channels.push_back(static_cast<int32_t>(band.getLastChannel()));
    channels.push_back(static_cast<int32_t>(band.getLastChannel() + 1));
    frequencies.push_back(band.getLowerEdge());
    frequencies.push_back(band.getUpperEdge());
    frequencies.push_back(band.getFirstCenterFrequency());
    Sink(band.getName().size());
  }
  for (int32_t c : channels) {
    Sink(t.isValidChannel(c), t.findBandOfChannel(c), t.getNearestChannel(c), t.getNextChannelUp(c),
         t.getNextChannelDown(c), t.getBandNameOfChannel(c).size());
    // Asked only for channels that a band holds; this function runs outside any try, so an
    // exception for an unknown channel would count as a finding.
    if (t.isValidChannel(c)) Sink(t.getFrequencyOfChannel(c));
  }
  // NaN, infinity and 1e300 are among the probes: turning such a value into a channel number
  // without a range test is undefined behaviour in C++.
  for (double f : Probes(frequencies))
    Sink(t.findBandOfFrequency(f), t.getNearestChannelOfFrequency(f), t.getChannelOfFrequency(f),
         t.getBandNameOfFrequency(f).size());
  Sink(t.getMinChannel(), t.getMaxChannel());
}

void UseTransducer(Sys::SA::Transducer& t) {
  // Each test is called on its own because isValid returns early for an unnamed transducer and
  // stops at the first test that fails.
  Sink(t.isValid(), t.isUnitValid(), t.isNumberOfDirectionsValid(), t.isNumberOfFactorsValid(),
       t.areFactorsValid(), t.areFactorsAscending());
  try {
    t.validate();
  } catch (const std::exception&) {
  }
  Sink(t.getNumberOfPoints(), t.getName().size());
  // Sorting is done on the clone, so the object that is written afterwards keeps the order it was
  // read in. This also exercises the copy constructor on half-read transducers.
  const std::unique_ptr<Sys::SA::Transducer> copy = t.clone();
  for (size_t d = 0; d < copy->getNrOfDirections(); ++d) copy->sortDirection(d);
}

// Every getter of a member table, every indexed getter from 0 to one past 20.
#define FUZZ_GET(id, T, N, initial, rule) Sink(s.get##N());
// Expects the standard to be called s where it is expanded. The try sits inside the loop, so an
// index out of range does not end the sweep: all 21 indices, 0 to 20, are tried for each vector.
// Exceptions other than std::out_of_range pass on.
#define FUZZ_GET_VECTOR(id, T, N, n, initial)                        \
  for (size_t i = 0; i <= Kdl::SA::SEMStandard::kMaxSegments; ++i) { \
    try {                                                            \
      Sink(s.get##N(i));                                             \
    } catch (const std::out_of_range&) {                             \
    }                                                                \
  }

void UseStandardBase(const Kdl::SA::Standard& s) {
  Sink(s.isValid(), s.isVersionAtLeast(1), s.getName().size(), s.getDescription().size(),
       s.getTypeName().size());
}

void UseChp(const Kdl::SA::CHPStandard& s) {
  UseStandardBase(s);
  // Expands to one Sink call per row of the member list, so a member added to that list is covered
  // without a change here.
  KDL_CHP_STANDARD_MEMBERS(FUZZ_GET)
}

void UseAcp(const Kdl::SA::ACPStandard& s) {
  // An adjacent-channel standard is also a channel-power standard, so the inherited getters are
  // covered by this call and only its own rows follow.
  UseChp(s);
  KDL_ACP_STANDARD_MEMBERS(FUZZ_GET)
  KDL_ACP_STANDARD_VECTORS(FUZZ_GET_VECTOR)
}

void UseObw(const Kdl::SA::OBWStandard& s) {
  UseStandardBase(s);
  // Only the rows shared with the channel-power standard, not that standard's full list.
  KDL_CHP_SHARED_MEMBERS(FUZZ_GET)
}

void UseTdma(const Kdl::SA::TDMAStandard& s) {
  UseStandardBase(s);
  KDL_TDMA_STANDARD_MEMBERS(FUZZ_GET)
}

void UseSem(const Kdl::SA::SEMStandard& s) {
  UseStandardBase(s);
  Sink(s.getNrOfSegments());
  KDL_SEM_STANDARD_VECTORS(FUZZ_GET_VECTOR)
}

void UseDvb(const Kdl::Ta::Dvb::DVBStandard& s) {
  UseStandardBase(s);
  KDL_DVB_STANDARD_MEMBERS(FUZZ_GET, KDL_STANDARD_NO_ACCESSORS)
  Sink(s.getUseChannelBandwidth());
}

// The setting read from the file's root composite, or from the bytes as they are; used; and
// when read, written, read into a fresh setting and written again with the same bytes.
template <class Setting, class MakeFn, class UseFn>
void CheckSetting(const std::string& bytes, MakeFn make, UseFn use) {
  // Drops everything before the first byte 17, the code of a composite, so a table file with its
  // header can serve as input for a setting too. The bytes "AB\x11\x02" are read from \x11 on;
  // without such a byte the input is passed whole.
  const size_t root = bytes.find('\x11');
  const std::string composite = root == std::string::npos ? bytes : bytes.substr(root);
  std::unique_ptr<Setting> setting = make();
  const bool read = ReadComposite(*setting, composite);
  use(*setting);
  // Also asked after a failed read, when the contained object may be only partly filled.
  Sink(setting->isValid());
  if (!read) return;
  const std::string first = WriteComposite(*setting);
  std::unique_ptr<Setting> again = make();
  // The second write runs only if the second read succeeded, because || stops at the first true
  // operand.
  if (!ReadComposite(*again, first) || WriteComposite(*again) != first) std::abort();
}

void UseChannelTableSetting(const Kdl::SA::ChannelTableSetting& s) {
  UseChannelTable(s.getChannelTable());
  Sink(s.hasTable(), s.getTableName().size(), s.getTableDescription().size());
  std::vector<double> frequencies;
  for (size_t b = 0; b < s.getChannelTable().getNumberOfBands(); ++b) {
    const Kdl::SA::FrequencyBand& band = s.getChannelTable().getBand(b);
    frequencies.push_back(band.getFirstCenterFrequency());
    const int32_t first = band.getFirstChannel();
    Sink(s.isValidChannel(first), s.getChannelName(first).size());
    // getChannelFrequency raises std::out_of_range for a channel outside every band, and nothing
    // here would catch it.
    if (s.isValidChannel(first)) Sink(s.getChannelFrequency(first));
  }
  // getChannelAt accepts a frequency within 10000 Hz of a channel's centre, so the probes next to
  // a band's first centre lie inside that window while 1e300 and NaN test the way out.
  for (double f : Probes(frequencies)) Sink(s.getChannelAt(f), s.getChannelNameAt(f).size());
}

// The kind an input is read as: one per input, chosen by its size and last byte, so that a
// finding reproduces. Reading every input as each of the 20 kinds cost 20 reads, nearly all
// failing at once (an exception each, costly under ASan), for the one read that went deep;
// mutations that keep an input's size keep its kind, and the others soon try every kind.
size_t KindOf(const std::string& bytes) {
  // The cast matters where char is signed: a last byte 0xFF would otherwise become -1 and then a
  // huge size_t. Empty input counts as 0, since back() needs at least one character.
  const size_t last = bytes.empty() ? 0 : static_cast<unsigned char>(bytes.back());
  // Ten bytes ending in 0x0B give (10 + 11) % 20 = 1, a limit line. The 20 has to match the number
  // of cases in LLVMFuzzerTestOneInput, and changing it assigns saved inputs to other kinds.
  return (bytes.size() + last) % 20;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // Kinds 0 to 9 read table files through Check, 10 to 19 read settings through CheckSetting.
  // KindOf stays below 20, so no default is needed. Each case builds its own objects, so one input
  // leaves nothing behind for the next except the value in sink.
  switch (KindOf(bytes)) {
    case 0:
      Check<Kdl::SA::CableModel>(
          bytes, [] { return Kdl::SA::CableModel(); }, UseCableModel);
      break;
    case 1:
      Check<Kdl::SA::LimitLine>(
          bytes, [] { return Kdl::SA::LimitLine(); }, UseLimitLine);
      break;
    case 2:
      Check<Kdl::SA::ChannelTable>(
          bytes, [] { return Kdl::SA::ChannelTable(); }, UseChannelTable);
      break;
    case 3:
      Check<Sys::SA::Transducer>(
          bytes, [] { return Sys::SA::Transducer(1); }, UseTransducer);
      break;
    case 4:
      Check<Kdl::SA::CHPStandard>(
          bytes, [] { return Kdl::SA::CHPStandard(); }, UseChp);
      break;
    case 5:
      Check<Kdl::SA::ACPStandard>(
          bytes, [] { return Kdl::SA::ACPStandard(); }, UseAcp);
      break;
    case 6:
      Check<Kdl::SA::OBWStandard>(
          bytes, [] { return Kdl::SA::OBWStandard(); }, UseObw);
      break;
    case 7:
      Check<Kdl::SA::TDMAStandard>(
          bytes, [] { return Kdl::SA::TDMAStandard(); }, UseTdma);
      break;
    case 8:
      Check<Kdl::SA::SEMStandard>(
          bytes, [] { return Kdl::SA::SEMStandard(); }, UseSem);
      break;
    case 9:
      Check<Kdl::Ta::Dvb::DVBStandard>(
          bytes, [] { return Kdl::Ta::Dvb::DVBStandard(); }, UseDvb);
      break;
    case 10:
      CheckSetting<Kdl::SA::LimitLineSetting>(
          bytes,
          [] { return std::make_unique<Kdl::SA::LimitLineSetting>("LimitLine[0]", false, false); },
          [](const Kdl::SA::LimitLineSetting& s) {
            UseLimitLine(s.getLimitLine());
            Sink(s.isEnabled(), s.isEmpty());
          });
      break;
    case 11:
      // The two false arguments switch off checking on commit and transactions, so the setting can
      // be read here without an open transaction.
      CheckSetting<Kdl::SA::ChannelTableSetting>(
          bytes,
          [] {
            return std::make_unique<Kdl::SA::ChannelTableSetting>("ChannelTable", false, false);
          },
          UseChannelTableSetting);
      break;
    case 12:
      // The setting takes ownership of the transducer and refuses null. The use function takes a
      // non-const setting because UseTransducer needs a mutable reference.
      CheckSetting<Kdl::SA::TransducerSetting>(
          bytes,
          [] {
            return std::make_unique<Kdl::SA::TransducerSetting>(
                "HvmPrimaryTransducer", false, false, std::make_unique<Sys::SA::Transducer>(1));
          },
          [](Kdl::SA::TransducerSetting& s) {
            UseTransducer(s.getTransducer());
            Sink(s.getEnabled(), s.isUsable(), s.isThreeDirectional(), s.getUnit(),
                 s.getTransducerName().size());
          });
      break;
    case 13:
      // Validity has two meanings here: with the used flag read as true it is the cable model's
      // own, otherwise it asks that the model has no points.
      CheckSetting<Kdl::SA::CableModelSetting>(
          bytes, [] { return std::make_unique<Kdl::SA::CableModelSetting>(false, false); },
          [](Kdl::SA::CableModelSetting& s) {
            UseCableModel(s.getCableModel());
            Sink(s.isUsed(), s.getCableModelName().size());
          });
      break;
    case 14:
      // The lambda takes the concrete setting type, because its getStandard hides the base one and
      // returns a CHPStandard; through StandardSetting only the common Standard would be visible.
      CheckSetting<Kdl::SA::CHPStandardSetting>(
          bytes, [] { return std::make_unique<Kdl::SA::CHPStandardSetting>(false, false); },
          [](const Kdl::SA::CHPStandardSetting& s) { UseChp(s.getStandard()); });
      break;
    case 15:
      CheckSetting<Kdl::SA::ACPStandardSetting>(
          bytes, [] { return std::make_unique<Kdl::SA::ACPStandardSetting>(false, false); },
          [](const Kdl::SA::ACPStandardSetting& s) { UseAcp(s.getStandard()); });
      break;
    case 16:
      CheckSetting<Kdl::SA::OBWStandardSetting>(
          bytes, [] { return std::make_unique<Kdl::SA::OBWStandardSetting>(false, false); },
          [](const Kdl::SA::OBWStandardSetting& s) { UseObw(s.getStandard()); });
      break;
    case 17:
      CheckSetting<Kdl::SA::TDMAStandardSetting>(
          bytes, [] { return std::make_unique<Kdl::SA::TDMAStandardSetting>(false, false); },
          [](const Kdl::SA::TDMAStandardSetting& s) { UseTdma(s.getStandard()); });
      break;
    case 18:
      CheckSetting<Kdl::SA::SEMStandardSetting>(
          bytes, [] { return std::make_unique<Kdl::SA::SEMStandardSetting>(false, false); },
          [](const Kdl::SA::SEMStandardSetting& s) { UseSem(s.getStandard()); });
      break;
    case 19:
      // This kind has its own readMembersDirect, unlike the other standard settings, so it takes a
      // separate path through the reader.
      CheckSetting<Kdl::Ta::Dvb::DVBStandardSetting>(
          bytes,
          [] {
            return std::make_unique<Kdl::Ta::Dvb::DVBStandardSetting>("Standard", false, false);
          },
          [](const Kdl::Ta::Dvb::DVBStandardSetting& s) {
            UseDvb(s.getStandard());
            Sink(s.getStandardName().size());
          });
      break;
  }
  return 0;
}
