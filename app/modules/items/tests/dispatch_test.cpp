// The item dispatcher over all ids from 10714 to 12916 with the shipped English texts: the pinned
// item ids, the non-items, the items it forms from one field, and every id over pattern-filled
// registers.
#include <gtest/gtest.h>
#include <platform/missing.h>

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "modules/items/itemDispatch.h"
#include "modules/items/tests/items_fixture.h"

namespace vdk {
namespace {

// The defaulted comparison covers all three texts, so one EXPECT_EQ checks label, value and unit
// together.
struct Triple {
  QString label, value, unit;
  bool operator==(const Triple&) const = default;
};
// GoogleTest prints a failing Triple through this operator; the quotes make blank and empty texts
// distinguishable, which matters for units such as " ".
std::ostream& operator<<(std::ostream& os, const Triple& t) {
  return os << '"' << t.label.toStdString() << "\" \"" << t.value.toStdString() << "\" \""
            << t.unit.toStdString() << '"';
}

// The item ids: the keys of the settings CSV files.
std::vector<int32_t> PinnedItems() {
  // Both ends of a range are included, and a single id is written as a range of one. The ranges
  // must stay ascending and must not overlap, because the expanded list goes unsorted into
  // std::set_difference.
  static const std::pair<int32_t, int32_t> ranges[] = {
      {10714, 10715}, {10717, 10717}, {10719, 10725}, {10731, 10731}, {10733, 10733},
      {10735, 10735}, {10737, 10738}, {10741, 10743}, {10746, 10746}, {10749, 10749},
      {10756, 10756}, {10764, 10765}, {10768, 10768}, {10782, 10782}, {10788, 10788},
      {10863, 10863}, {10874, 10874}, {10881, 10881}, {10884, 10885}, {10893, 10893},
      {10898, 10898}, {10901, 10906}, {10914, 10914}, {10916, 10918}, {10922, 10922},
      {10928, 10929}, {10936, 10936}, {10938, 10938}, {10944, 10944}, {10956, 10956},
      {10962, 10963}, {10981, 10981}, {10987, 10987}, {10997, 10998}, {11002, 11006},
      {11019, 11020}, {11022, 11039}, {11051, 11052}, {11066, 11068}, {11077, 11078},
      {11092, 11092}, {11098, 11099}, {11110, 11110}, {11116, 11118}, {11137, 11140},
      {11152, 11152}, {11159, 11159}, {11164, 11164}, {11168, 11169}, {11176, 11177},
      {11185, 11186}, {11198, 11198}, {11208, 11208}, {11211, 11211}, {11229, 11231},
      {11236, 11243}, {11247, 11249}, {11252, 11253}, {11262, 11314}, {11318, 11336},
      {11338, 11349}, {11351, 11358}, {11363, 11365}, {11367, 11367}, {11369, 11369},
      {11373, 11373}, {11379, 11383}, {11387, 11387}, {11410, 11410}, {11421, 11421},
      {11440, 11445}, {11450, 11455}, {11457, 11459}, {11463, 11463}, {11467, 11467},
      {11469, 11469}, {11471, 11471}, {11476, 11481}, {11484, 11501}, {11505, 11514},
      {11517, 11519}, {11521, 11524}, {11527, 11531}, {11534, 11534}, {11540, 11540},
      {11545, 11557}, {11600, 11601}, {11608, 11608}, {11614, 11624}, {11631, 11631},
      {11637, 11637}, {11660, 11775}, {11784, 11964}, {11966, 11967}, {11970, 11971},
      {11986, 11986}, {11988, 11988}, {11990, 11991}, {11994, 11995}, {11997, 11997},
      {12004, 12007}, {12009, 12009}, {12011, 12011}, {12014, 12028}, {12035, 12082},
      {12085, 12106}, {12132, 12139}, {12148, 12149}, {12156, 12162}, {12167, 12181},
      {12916, 12916},
  };
  std::vector<int32_t> ids;
  for (const auto& [first, last] : ranges)
    for (int32_t id = first; id <= last; ++id) ids.push_back(id);
  return ids;
}

// Reads one item of the fixture's register kRg. Each call starts with empty texts, so nothing
// carries over from an earlier item.
struct Dispatcher : test::ItemsFixture {
  Triple Item(int32_t id, bool autoPrefix = true, uint8_t mode = 0) {
    Triple t;
    vlGetItem(it, kRg, id, t.label, t.value, t.unit, autoPrefix, mode);
    return t;
  }
};

TEST_F(Dispatcher, TheItemIdsArePinned) {
  const std::vector<int32_t> pinned = PinnedItems();
  // Guards the typed ranges themselves: a mistyped bound that alters the count stops the test
  // before the comparison with the table.
  ASSERT_EQ(pinned.size(), 761u);
  const std::vector<int32_t> table = vlItemTable().ids();
  std::vector<int32_t> missing, extra;
  // Differences are taken in both directions so that a failure lists the ids concerned.
  // std::set_difference needs sorted input, which ids() provides by walking the slots upwards.
  std::set_difference(pinned.begin(), pinned.end(), table.begin(), table.end(),
                      std::back_inserter(missing));
  std::set_difference(table.begin(), table.end(), pinned.begin(), pinned.end(),
                      std::back_inserter(extra));
  EXPECT_EQ(missing, std::vector<int32_t>{}) << "items without a row";
  EXPECT_EQ(extra, std::vector<int32_t>{}) << "rows of ids that are no items";
}

TEST_F(Dispatcher, AnIdClaimedTwiceFailsTheBuild) {
  // 11517 already has a row in the real families, so the appended family makes the second claim.
  // The getter does nothing but must be present, since the table skips rows without one before it
  // looks at their ids.
  const ItemFamily twice{"twice", {{{11517}, ItemShape::C, [](Items&, GetCall&) {}, nullptr, 0}}};
  std::vector<const ItemFamily*> families = vlFamilies();
  families.push_back(&twice);
  EXPECT_THROW(ItemTable{families}, std::logic_error);
  // 12917 is the first id past kLastItemId, so the range check throws before any slot is touched.
  const ItemFamily outside{"outside",
                           {{{12917}, ItemShape::C, [](Items&, GetCall&) {}, nullptr, 0}}};
  EXPECT_THROW(ItemTable{{&outside}}, std::logic_error);
  // A row that is only read back is no item.
  const ItemFamily readOnly{
      "read back", {{{10716}, ItemShape::C, nullptr, [](Items&, SetCall&) { return true; }, 0}}};
  // The row has a setter but a null getter, so its id 10716 never reaches a slot and the list
  // stays empty.
  EXPECT_EQ(ItemTable{{&readOnly}}.ids(), std::vector<int32_t>{});
}

TEST_F(Dispatcher, BlankItemsAndNonItems) {
  // The blank unit is expected as it stands: vlGetItem replaces control characters but doesn't
  // trim.
  EXPECT_EQ(Item(10715), (Triple{" ", "", " "}));
  EXPECT_EQ(Item(10714), (Triple{"", "", " "}));
  // 10716 is inside the id range without a row, while 10713 and 12917 are just outside it. All
  // take the same path: the label is set before the row lookup, then value and unit stay cleared.
  EXPECT_EQ(Item(10716), (Triple{"Result", "", ""}));
  EXPECT_EQ(Item(10713), (Triple{"Unknown", "", ""}));
  EXPECT_EQ(Item(12917).value, "");
  EXPECT_EQ(Item(12917).unit, "");
  EXPECT_EQ(Item(11369), (Triple{"Layer", "A  |  B  |  C", ""}));
  // A negative register leaves the outputs as they were.
  Triple t{"a", "b", "c"};
  // 10741 is a real item, so only the register check can keep the texts. It comes before the label
  // is assigned, which is why even the label survives.
  vlGetItem(it, -1, 10741, t.label, t.value, t.unit, true, 0);
  EXPECT_EQ(t, (Triple{"a", "b", "c"}));
}

TEST_F(Dispatcher, FieldsAndFixedTexts) {
  // The same 3000 in the record reads "3" with "kHz" when prefixes are on and "3000" with "Hz"
  // when they are off.
  reg().RgBandwidthSettings.rbw = 3000;
  EXPECT_EQ(Item(10741), (Triple{"RBW", "3", "kHz"}));
  EXPECT_EQ(Item(10741, false), (Triple{"RBW", "3000", "Hz"}));
  // Both results are two characters wide: 8 gets a leading blank, and -1 already fills the width.
  reg().RgDvbSettings.constellationSymbolCount = 8;
  EXPECT_EQ(Item(11242).value, " 8");
  reg().RgDvbSettings.constellationSymbolCount = -1;
  EXPECT_EQ(Item(11242).value, "-1");
  SwpSuAdminSettings& a = reg().RgAdminSettings;
  // Day, month and hour appear without a leading zero, while minute and second are padded to two
  // digits: 9, 5, 3 gives "9:05:03".
  a.day = 7;
  a.month = 3;
  a.year = 2011;
  a.hour = 9;
  a.minute = 5;
  a.second = 3;
  EXPECT_EQ(Item(11005).value, "7 / 3 / 2011");
  EXPECT_EQ(Item(11006).value, "9:05:03");
  EXPECT_EQ(Item(11601).value, "63");
  reg().RgCDMA2000Settings.value4 = 5;
  EXPECT_EQ(Item(11601).value, "127");
  reg().RgPowerMeterSettings.sensorKind = 1;
  reg().RgPowerMeterSettings.standardExt = 1;
  EXPECT_EQ(Item(11410).value, "- - -");
  reg().RgAdminSettings.instrumentMode = 5;
  reg().RgPowerMeterSettings.sensorKind = 3;
  // Compared with the table's text 11412 instead of a literal, so the check follows the text's
  // wording.
  EXPECT_EQ(Item(11410).value, it.text(11412));
  EXPECT_EQ(Item(11387).value, "PLX-A14");
  // With prefixes off and the CSV form, -12.34 is shown with one decimal as "-12.3".
  reg().RgSEMDob.txPower = -12.34;
  EXPECT_EQ(Item(11964, false, 2), (Triple{"TX Power", "-12.3", "dBm"}));
  // The TV rows join the table: three layers joined, a unit kept, a fixed unit.
  reg().RgAdminSettings.instrumentMode = 7;
  // Two separators mean three joined parts, whatever the layers hold.
  EXPECT_EQ(Item(11290).value.count(" | "), 2);
  // This unit is filled in by vlGetItem before the getter runs, as other items start with an empty
  // one.
  EXPECT_EQ(Item(11277).unit, "dB");
  EXPECT_EQ(Item(12174).unit, "fps");
  // Items 11117 and 11118 end at the first NUL; control characters are blanks.
  std::memcpy(reg().SwRgTab.labelA, "AB\tC\0XYZ", 8);
  EXPECT_EQ(Item(11117).value, "AB C");
}

TEST_F(Dispatcher, NamesAreShortened) {
  // The boundary is at 16: 15 characters pass unchanged, but exactly 16 already get the dots
  // although nothing is cut off, giving 19 characters.
  EXPECT_EQ(vlShortenText(QString(15, 'a')), QString(15, 'a'));
  EXPECT_EQ(vlShortenText(QString(16, 'a')), QString(16, 'a') + "...");
  EXPECT_EQ(vlShortenText(QString(40, 'a')), QString(16, 'a') + "...");
  std::strcpy(reg().SwRgTab.operatorName, "A very long operator name");
  EXPECT_EQ(Item(11003).value, "A very long oper...");
  // The whole field is filled with blanks, leaving no terminator. The resulting "- - -" has five
  // characters, so shortening leaves it alone.
  std::memset(reg().SwRgTab.operatorName, ' ', sizeof reg().SwRgTab.operatorName);
  EXPECT_EQ(Item(11003).value, "- - -");
}

// Every id over pattern-filled registers in every output form: nothing outside the names that
// getters repair changes, and no text holds a NUL or a control character.
TEST_F(Dispatcher, EveryIdOverPatternFilledRegisters) {
  const auto printable = [](const QString& s) {
    return std::none_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 32; });
  };
  for (uint8_t pattern : {0x00, 0x03, 0x5A, 0xA5, 0xFF}) {
    for (uint8_t mode : {1, 5, 7, 8, 9}) {
      Fill(pattern);
      // The mode bytes are set after Fill, which would overwrite them, and before the snapshot, so
      // they don't count as changes made by a getter.
      reg().RgAdminSettings.instrumentMode = mode;
      reg().SwRgTab.trace1.application = mode;
      const std::vector<uint8_t> before = bytes();
      // Starts one below and ends one above the id range, so ids for which row() answers null are
      // covered too.
      for (int32_t id = kFirstItemId - 1; id <= kLastItemId + 1; ++id) {
        const ItemRow* row = vlItemTable().row(id);
        std::vector<bool> allowed(before.size(), false);
        if (row) {
          // The snapshot holds the records followed by the extras, so a field in the extras is
          // shifted by the size of the records: offset 4 there is byte sizeof(RegisterRecords) +
          // 4. Only bytes that the row lists in `cleans` may differ afterwards.
          for (const FieldRef& f : row->cleans) {
            const size_t base = f.extra ? sizeof(RegisterRecords) : 0;
            for (uint32_t i = 0; i < f.size; ++i) allowed[base + f.offset + i] = true;
          }
        }
        // All six combinations of output form and prefix run on the same registers, and the bytes
        // are compared once after them, so a change by one of them is caught unless a later one
        // undoes it.
        for (uint8_t output : {0, 1, 2}) {
          for (bool prefix : {true, false}) {
            const Triple t = Item(id, prefix, output);
            ASSERT_TRUE(printable(t.label) && printable(t.value) && printable(t.unit))
                << id << " " << t;
          }
        }
        const std::vector<uint8_t> after = bytes();
        for (size_t i = 0; i < after.size(); ++i)
          ASSERT_TRUE(after[i] == before[i] || allowed[i]) << id << " changed byte " << i;
        // Puts both parts back from the snapshot so that names cleaned for this id don't reach the
        // next one, whose row may not permit those bytes to differ.
        std::memcpy(&records(), before.data(), sizeof(RegisterRecords));
        std::memcpy(it.extras(kRg), before.data() + sizeof(RegisterRecords),
                    sizeof(RegisterExtras));
      }
      Wipe();
    }
  }
}

}  // namespace
}  // namespace vdk
