// The settings that hold a table or a standard inside a setup: what each answers, how it is
// stored, which operations announce a change, the read-only state, and a setup whose standard
// fails its check.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Common/Exception.h"
#include "Runtime/Subject.h"
#include "Settings/Transaction.h"
#include "tables/TableSettings.h"
#include "tables_test_util.h"

namespace {
namespace table_settings_test {

namespace {

namespace ser = Sys::Serialization;
using namespace tables_test;
using Kdl::SA::ACPStandardSetting;
using Kdl::SA::CableModelSetting;
using Kdl::SA::ChannelTable;
using Kdl::SA::ChannelTableSetting;
using Kdl::SA::CHPStandardSetting;
using Kdl::SA::FrequencyBand;
using Kdl::SA::OBWStandardSetting;
using Kdl::SA::SEMStandardSetting;
using Kdl::SA::StandardSetting;
using Kdl::SA::TDMAStandardSetting;
using Kdl::SA::TransducerSetting;
using Kdl::Ta::Dvb::DVBStandardSetting;
using medax_test::ReadObject;
using medax_test::WriteObject;

// "TV": channels 5 to 14 from 100 MHz in steps of 1 MHz, in band "B1".
ChannelTable SampleChannelTable() {
  // The lookups in the tests follow from these numbers: channel n has its centre at 100 MHz + (n -
  // 5) * 1 MHz. Channel 7 is thus at 102 MHz, and channel 14, the last of the ten, at 109 MHz.
  ChannelTable t;
  t.setName("TV");
  t.setDescription("Sample");
  FrequencyBand band;
  band.setName("B1");
  band.setFirstChannel(5);
  band.setNumberOfChannels(10);
  band.setFirstCenterFrequency(100e6);
  band.setSpacing(1e6);
  t.insertBand(band);
  return t;
}

// The setting's constructor takes the transducer by unique_ptr. Taking t by value lets a caller
// pass a named object and keep it, since only the copy is moved to the heap.
std::unique_ptr<Sys::SA::Transducer> OwnedTransducer(Sys::SA::Transducer t) {
  return std::make_unique<Sys::SA::Transducer>(std::move(t));
}

// ---- Channel table ----------------------------------------------------------------------------

TEST(ChannelTableSetting, AnswersFromItsTable) {
  ChannelTableSetting s("ChannelTable", false, false);
  EXPECT_FALSE(s.hasTable());
  // With no table the three lookups report a miss in different ways: -1 for a channel number, an
  // empty text for a name and an exception for a frequency.
  EXPECT_EQ(s.getChannelAt(100e6), -1);
  EXPECT_EQ(s.getChannelName(5), "");
  EXPECT_THROW(s.getChannelFrequency(5), std::out_of_range);

  // getChannelTable hands out a reference to the table held inside, so this assignment replaces
  // its content in place and the setting answers from it at once.
  s.getChannelTable() = SampleChannelTable();
  EXPECT_TRUE(s.hasTable());
  EXPECT_TRUE(s.isValid());
  EXPECT_EQ(s.getTableName(), "TV");
  EXPECT_EQ(s.getTableDescription(), "Sample");
  EXPECT_TRUE(s.isValidChannel(5));
  EXPECT_TRUE(s.isValidChannel(14));
  // Ten channels from 5 end at 5 + 10 - 1 = 14, so 15 is the first number past the band.
  EXPECT_FALSE(s.isValidChannel(15));
  EXPECT_EQ(s.getChannelName(7), "B1");
  EXPECT_EQ(s.getChannelName(4), "");
  // The name lookup is wider than getChannelAt. 103.2 MHz lies 200 kHz from the centre of channel
  // 8 at 103 MHz, far beyond the 10000 Hz that getChannelAt allows, yet it lies in the band and
  // gets its name. 50 MHz is below the band.
  EXPECT_EQ(s.getChannelNameAt(103.2e6), "B1");
  EXPECT_EQ(s.getChannelNameAt(50e6), "");
  EXPECT_EQ(s.getChannelFrequency(7), 102e6);
  EXPECT_THROW(s.getChannelFrequency(15), std::out_of_range);
  // Within 10000 Hz of a channel's centre, exactly 10000 included.
  EXPECT_EQ(s.getChannelAt(102e6), 7);
  EXPECT_EQ(s.getChannelAt(102e6 + 10000), 7);
  EXPECT_EQ(s.getChannelAt(102e6 - 10000), 7);
  EXPECT_EQ(s.getChannelAt(102e6 + 10001), -1);
  EXPECT_EQ(s.getChannelAt(102e6 - 10001), -1);

  // In use only with a name and a band.
  s.getChannelTable().setName("");
  EXPECT_FALSE(s.hasTable());
  // The opposite half of the rule: the table above kept its band and lost its name, this one has a
  // name and no band.
  ChannelTableSetting named("ChannelTable", false, false);
  named.getChannelTable().setName("TV");
  EXPECT_FALSE(named.hasTable());
}

TEST(ChannelTableSetting, FilesAndStoredForm) {
  TempDir dir;
  ChannelTableSetting s("ChannelTable", false, false);
  s.getChannelTable() = SampleChannelTable();
  s.saveFile(dir.path() / "tv.CHNTAB");

  ChannelTableSetting loaded("ChannelTable", false, false);
  loaded.loadFile(dir.path() / "tv.CHNTAB");
  EXPECT_EQ(loaded.getChannelAt(100e6), 5);
  // A failed load keeps the table.
  WriteAll(dir.path() / "bad.CHNTAB", "no table");
  EXPECT_THROW(loaded.loadFile(dir.path() / "bad.CHNTAB"), ser::SerializationError);
  EXPECT_EQ(loaded.getTableName(), "TV");
  // Read-only: nothing happens and nothing is reported.
  loaded.readOnly = true;
  // An empty table can be saved, and loading it would turn hasTable to false. The table still
  // being there afterwards shows that the load was skipped, not merely that it failed.
  ChannelTable().saveFile(dir.path() / "empty.CHNTAB");
  loaded.loadFile(dir.path() / "empty.CHNTAB");
  // The missing file raises nothing, so the read-only state must be tested before the file is
  // opened.
  loaded.loadFile(dir.path() / "missing.CHNTAB");
  EXPECT_TRUE(loaded.hasTable());

  // Member 0, the table's composite.
  ChannelTableSetting back("ChannelTable", false, false);
  ReadObject(back, WriteObject(s));
  // 100 MHz + (14 - 5) * 1 MHz = 109 MHz, so the band's first channel, first frequency and spacing
  // all came through the round trip.
  EXPECT_EQ(back.getChannelFrequency(14), 109e6);
  ChannelTableSetting fresh("ChannelTable", false, false);
  // The round trip above only shows that writing and reading agree with each other. Comparing with
  // fixed bytes pins the layout itself, so a change made to both sides alike is still noticed.
  EXPECT_EQ(ToHex(WriteObject(fresh)),
            ToHex(FromHex("11 00 11 "
                          "   00 0F 0E 00 00 00 53 61 43 68 61 6E 6E 65 6C 54 61 62 6C 65 "
                          "   01 0F 00 00 00 00 FF "
                          "FF")));
}

// ---- Transducer -------------------------------------------------------------------------------

TEST(TransducerSetting, EnableClearAndReadOnly) {
  TempDir dir;
  SampleTransducer().saveFile(dir.path() / "t.PRITRD");
  TransducerSetting s("HvmPrimaryTransducer", false, false, OwnedTransducer(SampleTransducer()));
  // Holding a usable transducer does not switch the setting on; the enabled flag is separate and
  // starts as false.
  EXPECT_FALSE(s.getEnabled());
  EXPECT_TRUE(s.isUsable());
  EXPECT_TRUE(s.isValid());
  EXPECT_FALSE(s.isThreeDirectional());
  EXPECT_EQ(s.getTransducerName(), u"T");
  EXPECT_EQ(s.getUnit(), Sys::Unit::dB);

  s.setEnabled(true);
  EXPECT_TRUE(s.getEnabled());
  // clear does two things: it drops the enabled flag and leaves an unnamed transducer with one
  // direction and no points. The direction count goes to 1, not 0.
  s.clear();
  EXPECT_FALSE(s.getEnabled());
  EXPECT_EQ(s.getTransducer().getNumberOfPoints(), 0u);
  EXPECT_EQ(s.getTransducer().getNrOfDirections(), 1u);
  EXPECT_EQ(s.getTransducerName(), u"");
  EXPECT_FALSE(s.isUsable());  // valid, but unnamed
  EXPECT_TRUE(s.isValid());

  // loadFile replaces the transducer and leaves the enabled flag alone: it is still false below,
  // after a setEnabled that read-only ignores.
  s.loadFile(dir.path() / "t.PRITRD");
  EXPECT_TRUE(s.isUsable());
  s.readOnly = true;
  s.setEnabled(true);
  EXPECT_FALSE(s.getEnabled());
  // setEnabledUnchecked passes by the read-only state that made setEnabled do nothing two lines
  // earlier.
  s.setEnabledUnchecked(true);
  EXPECT_TRUE(s.getEnabled());
  // Ignored as a whole while read-only: neither the flag nor the two points change.
  s.clear();
  EXPECT_TRUE(s.getEnabled());
  EXPECT_EQ(s.getTransducer().getNumberOfPoints(), 2u);
  // No exception for the missing file, because a read-only setting does not get as far as opening
  // it.
  s.loadFile(dir.path() / "missing.PRITRD");

  // An invalid named transducer is not usable.
  Sys::SA::Transducer threeWay(3);
  // The name is what makes the checks apply. Without it, three directions with no points and no
  // unit would count as valid.
  threeWay.setName(u"X");
  TransducerSetting three("SecondaryTransducer", false, false, OwnedTransducer(threeWay));
  // This answer depends on the number of directions only, so it is true even for a transducer that
  // fails its check.
  EXPECT_TRUE(three.isThreeDirectional());
  EXPECT_FALSE(three.isUsable());
  EXPECT_FALSE(three.isValid());
  // An invalid transducer is refused on saving too, with FileError, so saveFile cannot be used to
  // store a half-finished one.
  EXPECT_THROW(three.saveFile(dir.path() / "x.SECTRD"), Kdl::Common::FileError);

  // The constructor rejects a null pointer, so a setting holds a transducer from the start.
  EXPECT_THROW(TransducerSetting("T", false, false, nullptr), std::invalid_argument);
}

TEST(TransducerSetting, StoredForm) {
  TransducerSetting s("HvmPrimaryTransducer", false, false, OwnedTransducer(SampleTransducer()));
  s.setEnabled(true);
  TransducerSetting back("HvmPrimaryTransducer", false, false,
                         std::make_unique<Sys::SA::Transducer>(1));
  // The target starts disabled, with an unnamed, empty transducer of one direction, so what is
  // checked below can only have come from the stored bytes.
  ReadObject(back, WriteObject(s));
  EXPECT_TRUE(back.getEnabled());
  EXPECT_TRUE(back.isUsable());
  EXPECT_EQ(back.getTransducer().getDirection(0).size(), 2u);
  // Writing the copy again and comparing the bytes covers the stored members that are not checked
  // one by one, such as the unit and the point values.
  EXPECT_EQ(ToHex(WriteObject(back)), ToHex(WriteObject(s)));
  // The transducer's own check fails the read: named, without points.
  EXPECT_THROW(ReadObject(back, FromHex("11 00 11 "
                                        "   00 0F 0C 00 00 00 53 61 54 72 61 6E 73 64 75 63 65 72 "
                                        "   01 10 01 00 00 00 58  03 14 04 00 00 00 FF "
                                        "01 00 01 FF")),
               Kdl::Common::FileError);
}

// ---- Cable model ------------------------------------------------------------------------------

TEST(CableModelSetting, ValidityAndName) {
  // Unlike the table and transducer settings, this one takes no name argument and always answers
  // "CableModel".
  CableModelSetting s(false, false);
  EXPECT_STREQ(s.name, "CableModel");
  EXPECT_TRUE(s.isValid());
  EXPECT_FALSE(s.isUsed());
  EXPECT_EQ(s.getCableModelName(), "<none>");
  // A point while not used: invalid; a name does not show while not used.
  s.getCableModel().setName("RG58");
  // isValid reads the used mark first. While it is unset, the model has to be empty, so one
  // inserted point is enough to make the setting invalid.
  s.getCableModel().insertPoint();
  EXPECT_FALSE(s.isValid());
  EXPECT_EQ(s.getCableModelName(), "<none>");
  // Used: the cable model's own validity (velocity 0 is out of range).
  s.markUsed();
  EXPECT_EQ(s.getCableModelName(), "RG58");
  EXPECT_FALSE(s.isValid());
  // The velocity was the only obstacle: the inserted point still has its initial values, and the
  // model is valid with them.
  s.getCableModel().setPropagationVelocity(2e8);
  EXPECT_TRUE(s.isValid());
}

TEST(CableModelSetting, StoredForm) {
  CableModelSetting fresh(false, false);
  const std::string body =
      "00 0F 0C 00 00 00 53 61 43 61 62 6C 65 4D 6F 64 65 6C  01 0F 00 00 00 00  FF";
  // Checks the literal itself, so that a slip in the hex text shows up here and not as a puzzling
  // difference in the comparison below.
  EXPECT_EQ(FromHex(body).size(), 25u);
  EXPECT_EQ(ToHex(WriteObject(fresh)), ToHex(FromHex("11 00 11 " + body + " 01 00 00 FF")));

  CableModelSetting s(false, false);
  s.getCableModel() = SampleCableModel();
  s.markUsed();
  CableModelSetting back(false, false);
  ReadObject(back, WriteObject(s));
  EXPECT_TRUE(back.isUsed());
  EXPECT_EQ(back.getCableModelName(), "N");
  EXPECT_EQ(back.getCableModel().getPointAttenuation(0), 3.5);
}

// ---- Announced changes ------------------------------------------------------------------------

struct Counter : Sys::Observer {
  int updates = 0;
  void update(Sys::Subject&) override { ++updates; }
};

// Runs op on a transactional setting inside a transaction; the number of notifications.
template <class S>
int Notifications(S& s, const std::function<void(S&)>& op) {
  Counter counter;
  // The counter is attached before the transaction begins, so every notification from op or from
  // the commit is counted.
  s.attach(&counter, 0);
  {
    // The inner block ends the transaction before the count is read. A notification sent on
    // commit, or when t is destroyed, is therefore included.
    Kdl::Common::Transaction t;
    op(s);
    t.commit(0);
  }
  // The setting belongs to the caller and outlives this function, while counter is a local. Left
  // attached, it would be a dangling pointer at the next notification.
  s.detach(&counter);
  return counter.updates;
}

TEST(TableSettings, OperationsAnnounceAChange) {
  TempDir dir;
  SampleChannelTable().saveFile(dir.path() / "c");
  SampleTransducer().saveFile(dir.path() / "t");
  // Passing true as the last argument makes these settings transactional, unlike those in the
  // tests above. Each case builds its own, so no state passes from one case to the next.
  auto channel = [] { return std::make_unique<ChannelTableSetting>("ChannelTable", false, true); };
  auto transducer = [] {
    return std::make_unique<TransducerSetting>("T", false, true,
                                               OwnedTransducer(SampleTransducer()));
  };
  // These are the bytes of freshly made settings. The read cases read them into settings in the
  // same state and still expect one notification, so a read announces itself even when no value
  // differs.
  const std::string channelStored = WriteObject(*channel());
  const std::string transducerStored = WriteObject(*transducer());

  struct Case {
    // what goes into the failure message, run builds a setting and returns its number of
    // notifications, and expected is compared with that number.
    const char* what;
    std::function<int()> run;
    int expected;
  };
  const std::vector<Case> cases = {
      {"channel table loadFile",
       [&] {
         auto s = channel();
         // The template argument is written out because a lambda cannot be deduced as a
         // std::function parameter. With S given, it simply converts.
         return Notifications<ChannelTableSetting>(*s,
                                                   [&](auto& x) { x.loadFile(dir.path() / "c"); });
       },
       1},
      {"channel table read",
       [&] {
         auto s = channel();
         return Notifications<ChannelTableSetting>(*s,
                                                   [&](auto& x) { ReadObject(x, channelStored); });
       },
       1},
      {"channel table loadFile, read-only",
       [&] {
         auto s = channel();
         // Set before Notifications attaches its counter, so changing this field cannot add to the
         // count.
         s->readOnly = true;
         return Notifications<ChannelTableSetting>(*s,
                                                   [&](auto& x) { x.loadFile(dir.path() / "c"); });
       },
       0},
      {"transducer setEnabled",
       [&] {
         auto s = transducer();
         return Notifications<TransducerSetting>(*s, [](auto& x) { x.setEnabled(true); });
       },
       1},
      {"transducer setEnabledUnchecked, read-only",
       [&] {
         // Read-only does not silence the change here: since the flag really is set, observers
         // have to hear of it.
         auto s = transducer();
         s->readOnly = true;
         return Notifications<TransducerSetting>(*s, [](auto& x) { x.setEnabledUnchecked(true); });
       },
       1},
      {"transducer setEnabled, read-only",
       [&] {
         // The counterpart of the case above: setEnabled changes nothing while read-only, so it
         // must announce nothing either.
         auto s = transducer();
         s->readOnly = true;
         return Notifications<TransducerSetting>(*s, [](auto& x) { x.setEnabled(true); });
       },
       0},
      {"transducer clear",
       [&] {
         auto s = transducer();
         // clear resets both the flag and the transducer, yet observers get one update, not one
         // for each part.
         return Notifications<TransducerSetting>(*s, [](auto& x) { x.clear(); });
       },
       1},
      {"transducer loadFile",
       [&] {
         auto s = transducer();
         return Notifications<TransducerSetting>(*s,
                                                 [&](auto& x) { x.loadFile(dir.path() / "t"); });
       },
       1},
      {"transducer read",
       [&] {
         auto s = transducer();
         // The same holds for a read: flag and transducer both arrive, with a single update.
         return Notifications<TransducerSetting>(*s,
                                                 [&](auto& x) { ReadObject(x, transducerStored); });
       },
       1},
      {"cable model markUsed",
       [&] {
         CableModelSetting s(false, true);
         return Notifications<CableModelSetting>(s, [](auto& x) { x.markUsed(); });
       },
       1},
      {"standard read",
       [&] {
         CHPStandardSetting s(false, true);
         // Written before the counter is attached, so only the read itself is measured.
         const std::string stored = WriteObject(s);
         return Notifications<CHPStandardSetting>(s, [&](auto& x) { ReadObject(x, stored); });
       },
       1},
      {"editing the standard",
       [&] {
         CHPStandardSetting s(false, true);
         // getStandard returns a reference into the setting, and a change made through it does not
         // pass through the setting's own operations. Code that edits this way must not count on
         // observers being told.
         return Notifications<CHPStandardSetting>(s, [](auto& x) { x.getStandard().setSpan(1); });
       },
       0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.run(), c.expected) << c.what;
}

// ---- Standards --------------------------------------------------------------------------------

TEST(StandardSettings, NamesKindsAndStoredForm) {
  CHPStandardSetting chp(false, false);
  ACPStandardSetting acp(false, false);
  OBWStandardSetting obw(false, false);
  TDMAStandardSetting tdma(false, false);
  SEMStandardSetting sem(false, false);
  // The DVB setting takes its name from the caller, while the other five have a fixed one.
  DVBStandardSetting dvb("DVBStandardSetting", false, false);
  EXPECT_STREQ(chp.name, "CHPStandardSetting");
  EXPECT_STREQ(acp.name, "ACPStandardSetting");
  EXPECT_STREQ(obw.name, "OBWStandardSetting");
  EXPECT_STREQ(tdma.name, "TDMAStandardSetting");
  EXPECT_STREQ(sem.name, "SEMStandardSetting");
  EXPECT_STREQ(dvb.name, "DVBStandardSetting");
  // Asked through the base class, an ACP setting answers "SaChpStandard", so the type name does
  // not tell which kind of setting holds the standard.
  EXPECT_EQ(static_cast<StandardSetting&>(acp).getStandard().getTypeName(), "SaChpStandard");

  chp.getStandard() = SampleChp();
  acp.getStandard() = SampleAcp();
  obw.getStandard() = SampleObw();
  tdma.getStandard() = SampleTdma();
  sem.getStandard() = SampleSem();
  dvb.getStandard() = SampleDvb();
  dvb.getStandard().setDescription(u"Preset");
  EXPECT_EQ(dvb.getStandardName(), u"DVB");
  EXPECT_EQ(dvb.getStandardDescription(), u"Preset");

  // Each travels as member 0 and arrives whole.
  struct Case {
    const char* what;
    // from refers to the settings declared above, so the cases must not outlive them. make returns
    // a new setting of the same kind to read into.
    StandardSetting& from;
    std::function<std::unique_ptr<StandardSetting>()> make;
  };
  const std::vector<Case> cases = {
      {"CHP", chp, [] { return std::make_unique<CHPStandardSetting>(false, false); }},
      {"ACP", acp, [] { return std::make_unique<ACPStandardSetting>(false, false); }},
      {"OBW", obw, [] { return std::make_unique<OBWStandardSetting>(false, false); }},
      {"TDMA", tdma, [] { return std::make_unique<TDMAStandardSetting>(false, false); }},
      {"SEM", sem, [] { return std::make_unique<SEMStandardSetting>(false, false); }},
      {"DVB", dvb, [] { return std::make_unique<DVBStandardSetting>("Standard", false, false); }},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(c.from.isValid()) << c.what;
    const std::string stored = WriteObject(c.from);
    // The opening bytes are the same for all six kinds, so the start of the stored form does not
    // show which kind follows.
    EXPECT_EQ(stored.substr(0, 3), FromHex("11 00 11")) << c.what;
    std::unique_ptr<StandardSetting> back = c.make();
    ReadObject(*back, stored);
    EXPECT_EQ(back->getStandard().getName(), c.from.getStandard().getName()) << c.what;
    // The DVB setting read into is named "Standard" and its source "DVBStandardSetting", yet the
    // bytes match: the setting's name is not part of the stored form.
    EXPECT_EQ(ToHex(WriteObject(*back)), ToHex(stored)) << c.what;
  }

  // A named standard that fails its check is not written inside a setup either.
  chp.getStandard().setSpan(0);
  EXPECT_FALSE(chp.isValid());
  EXPECT_TRUE(Raises<ser::WriteError>([&] { WriteObject(chp); }, "Invalid standard"));
  // OBW reports its own text where CHP gives the general "Invalid standard", so the message
  // depends on the kind of standard.
  obw.getStandard().setTraceDetector(TraceDetector{4});
  EXPECT_TRUE(
      Raises<ser::WriteError>([&] { WriteObject(obw); }, "Invalid occupied bandwidth standard"));
}

// A setup: member 3 its channel-power standard setting, member 4 a flag after it.
struct SetupProbe : ser::Serializeable {
  CHPStandardSetting standard{false, false};
  bool flag = false;
  void registerMembers(ser::MemberMap& map) override {
    map.add(3, ser::Var(standard));
    // The flag starts as false and comes after the standard, so its value shows whether a read got
    // past the standard.
    map.add(4, ser::Var(flag));
  }
};

TEST(StandardSettings, AStandardThatFailsItsCheckStopsTheSetupRead) {
  // Name "N" and the span (id 14) given; the rest of the standard as it was.
  auto setup = [](const std::string& spanHex) {
    // Only the span bytes differ between the good and the bad setup, so the span alone decides
    // whether the read succeeds.
    return FromHex(
        "11 03 11 00 11 "
        "   00 10 01 00 00 00 4E  01 10 00 00 00 00  02 07 01 00 00 00 "
        "   05 0F 0D 00 00 00 53 61 43 68 70 53 74 61 6E 64 61 72 64 "
        "   0E 0D " +
        spanHex +
        " FF "
        "FF "
        "04 00 01 FF");
  };
  SetupProbe ok;
  ok.standard.getStandard() = SampleChp();
  // The standard is read in place, over the sample: the name and span in the bytes replace its
  // own, and the bandwidth, which the bytes do not mention, stays at 100000.
  ReadObject(ok, setup("00 00 00 00 00 00 59 40"));  // span 100
  EXPECT_EQ(ok.standard.getStandard().getName(), u"N");
  EXPECT_EQ(ok.standard.getStandard().getSpan(), 100);
  EXPECT_EQ(ok.standard.getStandard().getChannelBandwidth(), 100000);  // kept
  EXPECT_TRUE(ok.flag);

  SetupProbe bad;
  bad.standard.getStandard() = SampleChp();
  EXPECT_TRUE(Raises<ser::ReadError>(
      [&] { ReadObject(bad, setup("00 00 00 00 00 00 00 00")); },  // span 0, auto span off
      "Invalid standard"));
  // The bytes do set the flag, but the standard is checked as soon as it has been read, and the
  // exception leaves before member 4 is reached.
  EXPECT_FALSE(bad.flag);
  // The member must be a composite.
  EXPECT_TRUE(Raises<ser::TypeMismatch>(
      [&] { ReadObject(bad, FromHex("11 03 11 00 0F 00 00 00 00 FF FF")); },
      ser::kErrUnexpectedType));
}

}  // namespace

}  // namespace table_settings_test
}  // namespace
