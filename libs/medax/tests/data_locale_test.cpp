// Datasets in a comma-decimal locale: the writer gives the same bytes, and their numbers as text
// (kxcdump's JSON) keep the "." and read back to the same bytes.
#include <gtest/gtest.h>
#include <testsupport/locale.h>

#include <regex>
#include <string>
#include <vector>

#include "Dump.h"
#include "Encode.h"
#include "Json.h"
#include "data_fixtures.h"

namespace {
namespace data_locale_test {

namespace {

namespace fx = medax_fixtures;

TEST(DatasetsInACommaLocale, SameBytesAndNumberTextThatReadsBack) {
  struct Kind {
    const char* name;
    std::string (*bytes)(const fx::DatasetFixtureOptions&);
  };
  const Kind kinds[] = {{"spectrum", fx::SpectrumFixtureBytes},
                        {"power meter", fx::PowerMeterFixtureBytes},
                        {"network analyzer", fx::NetworkAnalyzerFixtureBytes},
                        {"distance to fault", fx::DistanceToFaultFixtureBytes}};
  std::vector<std::string> inC;
  for (const Kind& k : kinds) inC.push_back(k.bytes({}));

  vdk::test::CommaDecimalLocale locale;
  ASSERT_TRUE(locale.active());
  const std::regex decimal(R"(: -?[0-9]+\.[0-9])");
  for (size_t i = 0; i < std::size(kinds); ++i) {
    SCOPED_TRACE(kinds[i].name);
    const std::string bytes = kinds[i].bytes({});
    EXPECT_TRUE(bytes == inC[i]) << "the writer depends on the locale";
    const std::string json = kxcdump::DumpBytes(bytes);
    EXPECT_TRUE(std::regex_search(json, decimal));
    EXPECT_TRUE(kxcdump::EncodeBytes(kxcdump::ParseJson(json)) == bytes)
        << "the number text does not read back exactly";
  }
}

}  // namespace

}  // namespace data_locale_test
}  // namespace
