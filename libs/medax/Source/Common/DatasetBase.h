// The header at the start of every dataset's root object, and the smallest root that holds it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Serialization/Member.h"
#include "Serialization/Serializeable.h"

namespace Kdl::Common {

// The application names that datasets carry, in the order of their numbers 1 to 10.
inline constexpr std::array<const char*, 10> kApplicationNames = {
    "SpectrumAnalyzer", "NetworkAnalyzer",   "DigitalStandard", "DistanceToFault",
    "PowerMeter",       "Receiver",          "DVB_TH_Receiver", "Wcdma",
    "cdma2000",         "CableAntennaTester"};

// 1 to 10 for the names above, 11 for any other.
int ApplicationNumber(const std::string& applicationName);

class DatasetBase : public Sys::Serialization::Serializeable {
 public:
  void registerMembers(Sys::Serialization::MemberMap& map) override;

  const std::string& getApplicationName() const { return applicationName; }
  void setApplicationName(const std::string& name) { applicationName = name; }
  void setWstring10(std::u16string text) { text10 = std::move(text); }
  void setWstring11(std::u16string text) { text11 = std::move(text); }
  void setWstring12(std::u16string text) { text12 = std::move(text); }
  void setUnsigned20(uint32_t v) { year = v; }
  void setUnsigned21(uint32_t v) { month = v; }
  void setUnsigned22(uint32_t v) { day = v; }
  void setUnsigned23(uint32_t v) { hour = v; }
  void setUnsigned24(uint32_t v) { minute = v; }
  void setUnsigned25(uint32_t v) { second = v; }

  std::string applicationName;  // member 5
  std::u16string text10;        // member 10
  std::u16string text11;        // member 11
  std::u16string text12;        // member 12
  uint32_t year = 0;            // members 20 to 25
  uint32_t month = 0;
  uint32_t day = 0;
  uint32_t hour = 0;
  uint32_t minute = 0;
  uint32_t second = 0;
  std::vector<char> extraData;  // member 30, left out with the stream parameters 8, 9 and 10
};

// The root of every dataset: member 10 is the header. A bare Dataset reads only the header and
// skips everything else. Derived roots register Dataset's member first and add their own.
class Dataset : public Sys::Serialization::Serializeable {
 public:
  void registerMembers(Sys::Serialization::MemberMap& map) override;

  DatasetBase header;
};

}  // namespace Kdl::Common
