// Reads arbitrary bytes as a cable-model, limit-line, channel-table and transducer file and as
// the composite of a limit-line setting; uses what was read the way the exported functions and
// the setups do (every getter, limit values, channel and frequency lookups, also after a read
// that failed halfway) and writes each valid result back: a second read and write of that
// output must give the same bytes. Errors of the reader are fine; crashes, undefined behaviour
// and hangs are not.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Serialization/File.h"
#include "tables/CableModel.h"
#include "tables/ChannelTable.h"
#include "tables/LimitLineSetting.h"
#include "tables/Transducer.h"

namespace {

namespace ser = Sys::Serialization;
using Source = ser::StreamSource<ser::Binary, ser::Versioned>;
using Destination = ser::StreamDestination<ser::Binary, ser::Versioned>;

volatile double sink;

// Keeps the values alive; summed as doubles so that no integer sum overflows.
template <class... T>
void Sink(T... values) {
  sink = (0.0 + ... + static_cast<double>(values));
}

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
    Destination destination(out, 0);
    ser::SerializeFile(object, destination, ser::kCreatorUnknown);
  }
  return out.str();
}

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
  use(object);
  if (!read) return;
  const std::string first = WriteFile(object);
  Object again = make();
  if (!ReadFile(again, first)) std::abort();
  if (WriteFile(again) != first) std::abort();
}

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
  for (size_t r = 0; r < l.getNumberOfPoints(); ++r) xs.push_back(l.getPointX(r));
  for (double x : Probes(xs)) Sink(l.getLimitValue(x));
}

void UseChannelTable(const Kdl::SA::ChannelTable& t) {
  try {
    t.validate();
  } catch (const std::exception&) {
  }
  std::vector<int32_t> channels = {0, -1, std::numeric_limits<int32_t>::max(),
                                   std::numeric_limits<int32_t>::min()};
  std::vector<double> frequencies = {t.getMinFrequency(), t.getMaxFrequency()};
  for (size_t b = 0; b < t.getNumberOfBands(); ++b) {
    const Kdl::SA::FrequencyBand& band = t.getBand(b);
    channels.push_back(band.getFirstChannel());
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
    if (t.isValidChannel(c)) Sink(t.getFrequencyOfChannel(c));
  }
  for (double f : Probes(frequencies))
    Sink(t.findBandOfFrequency(f), t.getNearestChannelOfFrequency(f), t.getChannelOfFrequency(f),
         t.getBandNameOfFrequency(f).size());
  Sink(t.getMinChannel(), t.getMaxChannel());
}

void UseTransducer(Sys::SA::Transducer& t) {
  Sink(t.isValid(), t.isUnitValid(), t.isNumberOfDirectionsValid(), t.isNumberOfFactorsValid(),
       t.areFactorsValid(), t.areFactorsAscending());
  try {
    t.validate();
  } catch (const std::exception&) {
  }
  Sink(t.getNumberOfPoints(), t.getName().size());
  const std::unique_ptr<Sys::SA::Transducer> copy = t.clone();
  for (size_t d = 0; d < copy->getNrOfDirections(); ++d) copy->sortDirection(d);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  Check<Kdl::SA::CableModel>(
      bytes, [] { return Kdl::SA::CableModel(); }, UseCableModel);
  Check<Kdl::SA::LimitLine>(
      bytes, [] { return Kdl::SA::LimitLine(); }, UseLimitLine);
  Check<Kdl::SA::ChannelTable>(
      bytes, [] { return Kdl::SA::ChannelTable(); }, UseChannelTable);
  Check<Sys::SA::Transducer>(
      bytes, [] { return Sys::SA::Transducer(1); }, UseTransducer);

  // The setting's composite: the file's root composite, or the bytes as they are.
  Kdl::SA::LimitLineSetting setting("LimitLine[0]", false, false);
  const size_t root = bytes.find('\x11');
  const bool read = ReadComposite(setting, root == std::string::npos ? bytes : bytes.substr(root));
  UseLimitLine(setting.getLimitLine());
  Sink(setting.isEnabled(), setting.isEmpty());
  if (read) {
    const std::string first = WriteComposite(setting);
    Kdl::SA::LimitLineSetting again("LimitLine[0]", false, false);
    if (!ReadComposite(again, first) || WriteComposite(again) != first) std::abort();
  }
  return 0;
}
