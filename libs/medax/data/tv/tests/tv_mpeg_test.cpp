// The MPEG transport-stream information: texts, the service table, the stored form and files.

#include <gtest/gtest.h>

#include <string>

#include "data/tv/Mpeg.h"
#include "data_test_util.h"
#include "test_util.h"
#include "tv_fixtures.h"

namespace {
namespace tv_mpeg_test {

using namespace Sys::Ta::Dvb;
using medax_tv_fixtures::ContainerBytes;
using medax_tv_fixtures::LoadBytes;

TEST(Mpeg, Texts) {
  MpegDOB mpeg("Ta::Dvb::MpegDOB");
  MpegService& service = *mpeg.DecodedServiceInfo()->Service();
  service.setName(std::u16string(300, u'x'));
  EXPECT_EQ(service.getName(), std::u16string(256, u'x'));
  mpeg.DecodedServiceInfo()->Audio()->setLanguage(u"abcdef");
  EXPECT_EQ(mpeg.DecodedServiceInfo()->Audio()->getLanguage(), u"abcd");
  mpeg.DecodedServiceInfo()->setText(std::u16string(2500, u'y'));
  EXPECT_EQ(mpeg.DecodedServiceInfo()->getText().size(), 2000u);
  mpeg.DecodedServiceInfo()->setText(u"");
  EXPECT_EQ(mpeg.DecodedServiceInfo()->getText(), u"");

  // A cut never leaves half of a surrogate pair.
  const std::u16string clef = u"\U0001D11E";  // two code units
  service.setName(std::u16string(255, u'a') + clef);
  EXPECT_EQ(service.getName(), std::u16string(255, u'a'));
  mpeg.DecodedServiceInfo()->Audio()->setLanguage(u"abc" + clef);
  EXPECT_EQ(mpeg.DecodedServiceInfo()->Audio()->getLanguage(), u"abc");
  service.setName(std::u16string(254, u'a') + clef);
  EXPECT_EQ(service.getName().size(), 256u);
}

TEST(Mpeg, IndexesAndValidFlags) {
  MpegDOB mpeg("Ta::Dvb::MpegDOB");
  MpegServiceInfoArr& table = *mpeg.ServiceInfoArr();
  EXPECT_THROW(table.ServiceInfo(5), std::out_of_range);
  EXPECT_THROW(table.getInfoValue(0, 4), std::out_of_range);
  EXPECT_THROW(table.Service(9), std::out_of_range);
  table.setInfoValue(4, 3, 77);
  EXPECT_EQ(table.ServiceInfo(4)->getInfoValue(3), 77u);
  // An entry's valid flag is its service's.
  table.ServiceInfo(2)->setValid(true);
  EXPECT_TRUE(table.Service(2)->isValid());
  // Sizes of the records.
  EXPECT_EQ(mpeg.getStorageSize(), 7868u);
  EXPECT_EQ(table.getStorageSize(), 2748u);
  EXPECT_EQ(mpeg.DecodedServiceInfo()->getStorageSize(), 4588u);
  EXPECT_EQ(table.ServiceInfo(0)->getStorageSize(), 548u);
  EXPECT_EQ(mpeg.typeName(), "MpegDOB");
}

TEST(Mpeg, StoredForm) {
  MpegDOB mpeg("Ta::Dvb::MpegDOB");
  medax_tv_fixtures::FillMpeg(mpeg);
  mpeg.clear();
  // A cleared object: member 0 false, empty names, count 0 and no entries.
  EXPECT_EQ(medax_test::ToHex(medax_test::WriteObject(mpeg)),
            "11 00 00 00 "                                            // valid
            "01 11 0A 00 00 0B 07 00 00 00 00 0C 10 00 00 00 00 FF "  // network
            "02 11 0A 00 00 "                                         // decoded service
            "0B 11 0A 00 00 0B 07 00 00 00 00 0C 10 00 00 00 00 FF "
            "0C 11 0A 00 00 0B 07 00 00 00 00 0C 07 00 00 00 00 0D 07 00 00 00 00 0E 14 00 00 "
            "00 00 0F 10 00 00 00 00 FF "
            "0D 11 0A 00 00 0B 07 00 00 00 00 0C 07 00 00 00 00 0D 14 00 00 00 00 0E 14 00 00 "
            "00 00 0F 07 00 00 00 00 10 07 00 00 00 00 FF FF "
            "03 11 0A 00 00 0B 07 00 00 00 00 FF FF");

  // Two services: members 12 and 13, none of 14 to 16; a count above five writes five.
  const auto tableIds = [&] {
    return data_test::IdsOf(data_test::Members(data_test::DumpJson(ContainerBytes(mpeg)), {3}));
  };
  mpeg.ServiceInfoArr()->setServiceCount(2);
  EXPECT_EQ(tableIds(), (std::vector<int>{10, 11, 12, 13}));
  mpeg.ServiceInfoArr()->setServiceCount(99);
  EXPECT_EQ(mpeg.ServiceInfoArr()->getServiceCount(), 5u);
  EXPECT_EQ(tableIds(), (std::vector<int>{10, 11, 12, 13, 14, 15, 16}));
}

TEST(Mpeg, FilesRoundTrip) {
  MpegDOB a("Ta::Dvb::MpegDOB");
  medax_tv_fixtures::FillMpeg(a);
  const std::string bytes = ContainerBytes(a);
  // A fresh object (count 0) reads the file's entries.
  MpegDOB b("Ta::Dvb::MpegDOB");
  LoadBytes(b, bytes);
  EXPECT_EQ(ContainerBytes(b), bytes);
  EXPECT_EQ(b.NetworkInfo()->getName(), u"Netz 1 \u00e4");
  EXPECT_EQ(b.ServiceInfoArr()->Service(2)->getName(), u"Service 2");
  EXPECT_EQ(b.ServiceInfoArr()->getInfoValue(2, 3), 203u);
  EXPECT_EQ(b.DecodedServiceInfo()->Audio()->getLanguage(), u"deu");
  EXPECT_EQ(b.DecodedServiceInfo()->Video()->getVideoValue4(), 4u);
  // Not stored: the text and the extra flags.
  EXPECT_EQ(b.DecodedServiceInfo()->getText(), u"");
  EXPECT_EQ(b.getExtraFlag1(), 0);
  EXPECT_EQ(b.getExtraFlag2(), 0);
}

}  // namespace tv_mpeg_test
}  // namespace
