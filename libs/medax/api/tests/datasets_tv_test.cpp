// The TV-analyzer dataset behind the getters: the measurement result and the MPEG information
// copied into the program's records, over fixture datasets written by the library's own writer.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "Serialization/File.h"
#include "api/CodeTables.h"
#include "api/DatasetTv.h"
#include "api/Datasets.h"
#include "test_util.h"
#include "tv_setup_fixtures.h"

namespace ser = Sys::Serialization;
using namespace Kdl::Api;
using Sys::Ta::Dvb::MeasurementData;
using MEnum = Sys::Ta::Dvb::MeasurementEnum;
using Status = Sys::Ta::Dvb::ParameterEnums::Status;

namespace {

class TvDatasets : public ::testing::Test {
 protected:
  ~TvDatasets() override { UnloadDatasets(); }

  // Loads the fixture TV dataset after `change`.
  void load(const std::function<void(Kdl::Ta::Dvb::Dataset&)>& change = {}) {
    auto dataset = std::make_unique<Kdl::Ta::Dvb::Dataset>();
    tv_setup_fixtures::FillDataset(*dataset);
    if (change) change(*dataset);
    const std::string file = dir_ / "tv.set";
    ser::SaveFile(*dataset, file, ser::kCreatorPlx4View);
    ASSERT_EQ(LoadDataset(file), 0);
    ASSERT_TRUE(Loaded().tv);
  }

  static void standard(Kdl::Ta::Dvb::Dataset& d, uint32_t value) {
    d.getMeasurement().TvStandard()->setValue(Sys::Ta::Enum::TvStandard::Type{value});
  }

  medax_test::TempDir dir_;
};

template <class R>
R Filled(uint8_t byte) {
  R r;
  std::memset(&r, byte, sizeof r);
  return r;
}

TEST_F(TvDatasets, LoadsAndUnloads) {
  load();
  EXPECT_EQ(Loaded().tv->header.getApplicationName(), "DVB_TH_Receiver");
  UnloadDatasets();
  EXPECT_FALSE(Loaded().any());
}

TEST_F(TvDatasets, DvbResultByStandard) {
  // DVB-T/H: entry 0 of the layer arrays only; guard interval 2 is code 4.
  load([](Kdl::Ta::Dvb::Dataset& d) {
    standard(d, 1);
    d.getMeasurement().GuardInterval()->setValue(MEnum::GuardInterval::Type{2});
  });
  const MeasurementData& m = Loaded().tv->getMeasurement();
  auto r = std::make_unique<SwpMtDvbDob>(Filled<SwpMtDvbDob>(0xAB));
  const auto before = std::make_unique<SwpMtDvbDob>(*r);
  int16_t status = 9;
  GetDvbDob(&status, 0, r.get());
  EXPECT_EQ(status, 0);
  EXPECT_EQ(+r->standard, 0);
  EXPECT_EQ(+r->guardInterval, 4);
  EXPECT_EQ(+r->merRms[0], m.MERrms()->getValue());
  EXPECT_EQ(+r->merRmsState[0], Codes::kSixState.forward(m.MERrms()->getStatus()));
  EXPECT_EQ(+r->berViterbi[0].mantissa,
            static_cast<int32_t>(m.BERbeforeViterbi()->getValue().getMantissa()));
  EXPECT_EQ(std::memcmp(&r->merRms[1], &before->merRms[1], 2 * sizeof(double)), 0);
  EXPECT_EQ(std::memcmp(&r->berViterbi[1], &before->berViterbi[1], 2 * sizeof(SwpMtDvbErrorRate)),
            0);
  EXPECT_EQ(std::memcmp(&r->plp[0], &before->plp[0], sizeof r->plp), 0);  // DVB-T2 only

  // ISDB-T: all three layers; merPeak is not an ISDB-T result. Guard interval 9 is the default 8.
  load([](Kdl::Ta::Dvb::Dataset& d) {
    standard(d, 2);
    d.getMeasurement().GuardInterval()->setValue(MEnum::GuardInterval::Type{9});
  });
  const MeasurementData& isdb = Loaded().tv->getMeasurement();
  *r = *before;
  GetDvbDob(&status, 0, r.get());
  EXPECT_EQ(+r->standard, 1);
  EXPECT_EQ(+r->guardInterval, 8);
  for (uint32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(+r->merRms[i], isdb.MERrms(i)->getValue()) << i;
    EXPECT_EQ(+r->segments[i], static_cast<int32_t>(isdb.SegmentCount(i)->getValue())) << i;
  }
  EXPECT_EQ(std::memcmp(&r->merPeak[0], &before->merPeak[0], sizeof r->merPeak), 0);
}

TEST_F(TvDatasets, DecodedPlpIndexIsTheLastDeliveredMatch) {
  struct Case {
    uint32_t stateOf7;
    uint8_t index;
  };
  for (const Case& c : {Case{2, 7}, Case{1, 3}}) {
    load([&](Kdl::Ta::Dvb::Dataset& d) {
      standard(d, 3);
      MeasurementData& m = d.getMeasurement();
      m.DecodedPlpId()->setValue(5);
      for (uint16_t i = 0; i < 255; ++i) {
        m.PlpId(i)->setValue(i == 3 || i == 7 ? 5 : 200);
        m.PlpId(i)->setStatus(Status::Type{2});
      }
      m.PlpId(7)->setStatus(Status::Type{c.stateOf7});
    });
    auto r = std::make_unique<SwpMtDvbDob>(Filled<SwpMtDvbDob>(0));
    int16_t status = 9;
    GetDvbDob(&status, 0, r.get());
    EXPECT_EQ(+r->standard, 2);
    EXPECT_EQ(+r->decodedPlpId, 5);
    EXPECT_EQ(+r->decodedPlpIndex, c.index);
    EXPECT_EQ(+r->plp[254].plpId, 200);
  }
  // No match: 0.
  load([](Kdl::Ta::Dvb::Dataset& d) {
    standard(d, 3);
    d.getMeasurement().DecodedPlpId()->setValue(250);
  });
  auto r = std::make_unique<SwpMtDvbDob>(Filled<SwpMtDvbDob>(0x11));
  GetDvbDob(nullptr, 0, r.get());
  EXPECT_EQ(+r->decodedPlpIndex, 0);
}

TEST_F(TvDatasets, MpegNamesAreCutAndNulFilled) {
  load([](Kdl::Ta::Dvb::Dataset& d) {
    auto& mpeg = d.getMpeg();
    mpeg.setValid(true);
    mpeg.NetworkInfo()->setName(u"ABCDEFGHIJKLMNOPQRSTUVWXY");  // 25 characters
    mpeg.NetworkInfo()->setNumber(4711);
    mpeg.DecodedServiceInfo()->Service()->setName(u"ABC");
  });
  SwpMtMpegDob r = Filled<SwpMtMpegDob>('x');
  int16_t status = 9;
  GetDvbMpegDecoderDob(&status, 0, &r);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(+r.valid, 1);
  EXPECT_EQ(+r.networkId, 4711);
  EXPECT_EQ(std::string(r.networkProvider, 20), "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(std::string(r.serviceName, 20), std::string("ABC") + std::string(17, '\0'));
  EXPECT_EQ(std::string(r.audioLanguage, 4), std::string("deu") + '\0');
  EXPECT_EQ(+r.audioPid, 481);
  EXPECT_EQ(+r.audioSampling, 48000);
  EXPECT_EQ(r.mainProgramPart[0], 'x');
}

TEST_F(TvDatasets, WithoutTvDataset) {
  auto r = std::make_unique<SwpMtDvbDob>(Filled<SwpMtDvbDob>(0x5A));
  const auto before = std::make_unique<SwpMtDvbDob>(*r);
  int16_t status = 9;
  GetDvbDob(&status, 0, r.get());
  EXPECT_EQ(status, 9);
  EXPECT_EQ(std::memcmp(r.get(), before.get(), sizeof *r), 0);
  SwpMtMpegDob mpeg = Filled<SwpMtMpegDob>(0x5A);
  GetDvbMpegDecoderDob(&status, 0, &mpeg);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(+mpeg.valid, 0x5A);
}

}  // namespace
