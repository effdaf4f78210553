// The adjacent-channel dialog's editing of the shared record: entries are limited to their
// ranges, a new bandwidth or spacing is copied to the channels after it, and Cancel puts back the
// record it was opened with.
#include "modules/editors/adjacentSettings.h"

#include <gtest/gtest.h>

namespace vdk {
namespace {

EgAdjacentRecord Defaults() {
  EgAdjacentRecord r;
  r.TxChannelBandwidth = 3840000;
  r.TxChannelSpacing.fill(5E6);
  r.AdjChannelBandwidth.fill(3840000);
  r.AdjChannelSpacing.fill(5E6);
  return r;
}

TEST(AdjacentSettings, EntriesAreLimitedAndShown) {
  struct Case {
    AdjBox box;
    int index;
    const char* typed;
    const char* shown;
  } cases[] = {
      {AdjBox::Count, 0, "20", "12"},
      {AdjBox::Count, 0, "2.5", "2"},
      {AdjBox::Count, 0, "3,5", "4"},
      {AdjBox::Count, 0, "-7", "0"},
      {AdjBox::Count, 0, "1E30", "12"},
      {AdjBox::AdjBandwidth, 0, "50", "100"},
      {AdjBox::TxBandwidth, 0, "3E9", "2E+9"},
      {AdjBox::TxSpacing, 4, "1000", "3.84E+6"},  // not below the Tx bandwidth
      {AdjBox::AdjSpacing, 0, "1", "3.84E+6"},    // half Tx plus half Adj bandwidth
      {AdjBox::AbsLimit, 2, "600", "500.0"},
      {AdjBox::RelLimit, 11, "-1000", "-500.0"},
  };
  for (const Case& c : cases) {
    EgAdjacentRecord r = Defaults();
    AdjacentSettings s(r);
    EXPECT_TRUE(s.Validate(c.box, c.index, c.typed).ok()) << c.typed;
    EXPECT_EQ(s.Text(c.box, c.index, "."), c.shown) << c.typed;
  }
}

TEST(AdjacentSettings, NewValuesCopyToTheChannelsAfter) {
  EgAdjacentRecord r = Defaults();
  AdjacentSettings s(r);
  ASSERT_TRUE(s.Validate(AdjBox::AdjBandwidth, 3, "1E6").ok());
  for (int i = 0; i < 12; ++i) EXPECT_EQ(r.AdjChannelBandwidth[size_t(i)], i < 3 ? 3840000 : 1E6);
  // Typing a channel's own value again copies nothing.
  r.AdjChannelBandwidth[5] = 2E6;
  ASSERT_TRUE(s.Validate(AdjBox::AdjBandwidth, 3, "1000000").ok());
  EXPECT_EQ(r.AdjChannelBandwidth[5], 2E6);
  // Tx spacings likewise, from the box on.
  ASSERT_TRUE(s.Validate(AdjBox::TxSpacing, 8, "7E6").ok());
  EXPECT_EQ(r.TxChannelSpacing[7], 5E6);
  EXPECT_EQ(r.TxChannelSpacing[10], 7E6);
  // Raising the Tx bandwidth above a spacing raises the spacing; lowering it lowers none.
  ASSERT_TRUE(s.Validate(AdjBox::TxBandwidth, 0, "6E6").ok());
  EXPECT_EQ(r.TxChannelSpacing[0], 6E6);
  ASSERT_TRUE(s.Validate(AdjBox::TxBandwidth, 0, "1E6").ok());
  EXPECT_EQ(r.TxChannelSpacing[0], 6E6);
}

TEST(AdjacentSettings, RefusalsAndCancelKeepTheRecord) {
  EgAdjacentRecord r = Defaults();
  r.AdjChannelAbsLimit[0] = 900;  // out of range when the dialog opens
  const EgAdjacentRecord opened = r;
  AdjacentSettings s(r);
  EXPECT_EQ(r.AdjChannelAbsLimit[0], 500);  // brought into range at once
  EXPECT_EQ(s.Validate(AdjBox::Count, 0, "two").textId, 10454);
  EXPECT_TRUE(s.Validate(AdjBox::Count, 0, "").ok());  // an empty box stores nothing
  EXPECT_EQ(r.NofAdjChannels, 0);
  ASSERT_TRUE(s.Validate(AdjBox::Count, 0, "3").ok());
  s.SetAbsEnabled(1, true);
  ASSERT_TRUE(s.Validate(AdjBox::AdjSpacing, 2, "9E6").ok());
  EXPECT_TRUE(EgAcpDiffers(r, opened));
  s.Cancel();
  EXPECT_FALSE(EgAcpDiffers(r, opened));
  EXPECT_EQ(r.AdjChannelAbsLimit[0], 900);
}

}  // namespace
}  // namespace vdk
