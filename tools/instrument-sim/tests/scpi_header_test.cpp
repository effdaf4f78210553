// SCPI headers match in their short and long forms, in any case.
#include "scpi_header.h"

#include <gtest/gtest.h>

namespace sim {
namespace {

TEST(ScpiHeader, ShortAndLongFormsInAnyCase) {
  struct Case {
    const char* pattern;
    const char* header;
    bool match;
  };
  // The capitals of a pattern spell its short form. Nothing between the short and long forms
  // matches, so MMEMO fails where MMEM and mmemory pass. The question mark has to agree in both
  // directions, and a header with fewer or more parts than the pattern is no match.
  const Case cases[] = {
      {"MMEMory:CDIRectory?", "MMEM:CDIR?", true},
      {"MMEMory:CDIRectory?", ":mmemory:cdirectory?", true},
      {"MMEMory:CDIRectory?", "MMEM:CDIR", false},
      {"MMEMory:CDIRectory", "MMEM:CDIR?", false},
      {"MMEMory:CDIRectory?", "MMEMO:CDIR?", false},
      {"TRACe:SUPPression:CONFiguration", "TRACE:SUPP:CONF", true},
      {"TRACe:SUPPression:CONFiguration", "TRAC:SUPP:CONF", true},
      {"MMEMory:FILE", "MMEM:FILE:DATE", false},
      {"MMEMory:FILE:DATE", "MMEM:FILE", false},
      {"*IDN?", "*idn?", true},
      {"SYSTem:ERRor:CODE?", "SYST:ERR:CODE?", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HeaderMatches(c.pattern, c.header), c.match) << c.pattern << " / " << c.header;
  }
}

}  // namespace
}  // namespace sim
