// The dataset header: its members, the stream parameters that leave out its byte block, and a
// bare dataset that reads only the header.

#include <gtest/gtest.h>

#include "Common/DatasetBase.h"
#include "Serialization/File.h"
#include "test_util.h"

namespace {
namespace dataset_header_test {

using namespace medax_test;
using namespace Sys::Serialization;
using Kdl::Common::Dataset;

namespace {

// Gives each member a different value, so that two swapped ids show up. The setters carry the
// stored ids in their names; 20 to 25 fill year down to second.
Dataset Filled() {
  Dataset d;
  d.header.setApplicationName("SpectrumAnalyzer");
  // The micro sign takes two bytes in UTF-8, so this text of 8 characters is stored with a count
  // of 9.
  d.header.setWstring10(u"Trace \u00B5W");
  d.header.setWstring11(u"");
  d.header.setWstring12(u"x");
  d.header.setUnsigned20(2024);
  d.header.setUnsigned21(2);
  d.header.setUnsigned22(29);
  d.header.setUnsigned23(23);
  d.header.setUnsigned24(59);
  d.header.setUnsigned25(58);
  d.header.extraData = {'\x01', '\xFF'};
  return d;
}

}  // namespace

TEST(DatasetHeader, MembersAreStoredByIdAndReadBack) {
  Dataset d = Filled();
  const std::string stored = WriteObject(d);
  // Each member is an id, a type code and its data, with numbers in little-endian order, and FF
  // closes a composite. "14 07 E8 07 00 00" is thus id 20, unsigned, 2024. The empty text is still
  // written, with a count of 0.
  EXPECT_EQ(ToHex(stored),
            "11 0A 11"
            " 05 0F 10 00 00 00 53 70 65 63 74 72 75 6D 41 6E 61 6C 79 7A 65 72"
            " 0A 10 09 00 00 00 54 72 61 63 65 20 C2 B5 57"
            " 0B 10 00 00 00 00"
            " 0C 10 01 00 00 00 78"
            " 14 07 E8 07 00 00 15 07 02 00 00 00 16 07 1D 00 00 00"
            " 17 07 17 00 00 00 18 07 3B 00 00 00 19 07 3A 00 00 00"
            " 1E 12 02 00 00 00 01 01 FF"
            " FF FF");
  Dataset back;
  // Old text in the target shows that a stored empty text overwrites it instead of being taken for
  // a missing member.
  back.header.text11 = u"old";
  EXPECT_EQ(ReadObject(back, stored), 0u);
  const auto& h = back.header;
  EXPECT_EQ(h.getApplicationName(), "SpectrumAnalyzer");
  EXPECT_EQ(h.text10, u"Trace \u00B5W");
  EXPECT_EQ(h.text11, u"");
  EXPECT_EQ(h.text12, u"x");
  EXPECT_EQ(std::vector<uint32_t>({h.year, h.month, h.day, h.hour, h.minute, h.second}),
            std::vector<uint32_t>({2024, 2, 29, 23, 59, 58}));
  EXPECT_EQ(h.extraData, (std::vector<char>{'\x01', '\xFF'}));
}

TEST(DatasetHeader, StreamParameters8To10LeaveOutTheByteBlock) {
  Dataset d = Filled();
  const std::string full = WriteObject(d, 0);
  for (int param : {8, 9, 10}) {
    SCOPED_TRACE(param);
    const std::string without = WriteObject(d, param);
    EXPECT_EQ(without.size(), full.size() - 9);  // id, code, count, element code, two bytes
    // The id and collection code are gone too: the member is left out, not written as an empty
    // block.
    EXPECT_EQ(without.find(FromHex("1E 12")), std::string::npos);

    Dataset reader;
    // The marker bytes prove that the reader does not touch its own block, although the bytes it
    // reads contain one.
    reader.header.extraData = {'k', 'e', 'p', 't'};
    ReadObject(reader, full, param);  // member 30 is skipped as unknown
    EXPECT_EQ(reader.header.extraData, (std::vector<char>{'k', 'e', 'p', 't'}));
    EXPECT_EQ(reader.header.second, 58u);
  }
}

TEST(DatasetHeader, ABareDatasetReadsOnlyTheHeader) {
  // Root: an unknown member 5 before the header, the header with only member 5 ("PowerMeter"),
  // and the system and application data (15 and 20) after it.
  TempDir dir;
  {
    // Two counted strings precede the root composite. Ids count per composite: the root's member 5
    // is an unsigned, the header's member 5 the application name. The skipped members cover a
    // plain number, a composite with a double and one with a collection of two floats, so skipping
    // has to follow the type codes to find the right end.
    const std::string bytes = FromHex(
        "0F 05 00 00 00 54 61 76 69 72 0F 08 00 00 00 50 4C 58 34 56 69 65 77 11"
        " 05 07 01 00 00 00"
        " 0A 11 05 0F 0A 00 00 00 50 6F 77 65 72 4D 65 74 65 72 FF"
        " 0F 11 00 0D 00 00 00 00 00 00 F0 3F FF"
        " 14 11 00 12 02 00 00 00 0C 00 00 80 3F 00 00 00 40 FF"
        " FF");
    vdk::test::WriteAll(dir.path() / "pm.set", bytes);
  }
  Dataset d;
  LoadFile(d, dir.path() / "pm.set");
  EXPECT_EQ(d.header.getApplicationName(), "PowerMeter");
  EXPECT_EQ(Kdl::Common::ApplicationNumber(d.header.getApplicationName()), 5);
  // Members absent from the stored header keep their initial values.
  EXPECT_TRUE(d.header.text10.empty());
  EXPECT_EQ(d.header.year, 0u);
  EXPECT_TRUE(d.header.extraData.empty());
}

TEST(DatasetHeader, EveryApplicationNameRoundTripsAndOthersAreKept) {
  TempDir dir;
  std::vector<std::string> names(Kdl::Common::kApplicationNames.begin(),
                                 Kdl::Common::kApplicationNames.end());
  // The unlisted name comes last, so the loop also expects its number to be one past that of the
  // last listed name, while the name itself is stored and read unchanged.
  names.push_back("SomethingNew");
  for (size_t k = 0; k < names.size(); ++k) {
    SCOPED_TRACE(names[k]);
    Dataset d;
    d.header.setApplicationName(names[k]);
    SaveFile(d, dir.path() / "d.set", kCreatorPlx4View);
    Dataset back;
    LoadFile(back, dir.path() / "d.set");
    EXPECT_EQ(back.header.getApplicationName(), names[k]);
    // Application numbers start at 1, in the order of the list.
    EXPECT_EQ(Kdl::Common::ApplicationNumber(names[k]), static_cast<int>(k) + 1);
  }
}

TEST(DatasetHeader, ATextStoredAsAnEightBitStringIsRefused) {
  Dataset d;
  // Member 10 holds the letter A under code 0F, but this member is written with code 10
  // (hexadecimal). Even plain ASCII is not converted between the two kinds of text.
  EXPECT_TRUE(Raises<TypeMismatch>(
      [&] { ReadObject(d, FromHex("11 0A 11 0A 0F 01 00 00 00 41 FF FF")); }, kErrUnexpectedType));
}

}  // namespace dataset_header_test
}  // namespace
