// The application manager: refused selections, the announced state sequence and the republished
// settings, a switch to the current application, saved states, recalls and lifecycle steps.
#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <sstream>
#include <string>
#include <vector>

#include "Common/Exception.h"
#include "Serialization/Errors.h"
#include "Serialization/File.h"
#include "Serialization/Members.h"
#include "ipc/ApplicationManager.h"
#include "ipc/SettingInterfaces.h"
#include "ipc_test_util.h"

namespace {
namespace application_manager_test {

namespace {

using namespace ipc_test;
using Kdl::Common::ApplicationManager;
using Kdl::Common::ConnectionManager;
using Kdl::Common::DoubleSetting;
using Kdl::Common::Lifecycle;
namespace ser = Sys::Serialization;

// One double setting behind interface 29; stage steps are logged and stage 1 may be held.
class TestApplication : public Kdl::Common::Application, public ser::Serializeable {
 public:
  // Registered at index 29, the first one the manager routes to the current application instead of
  // to its own interfaces.
  TestApplication() {
    front.addSubInterface(3, 29,
                          std::make_unique<Kdl::Common::DoubleSettingInterface>(rf, 29, 1, 1));
  }
  ~TestApplication() override { front.removeSubInterface(3, 29); }
  Kdl::Common::InterfaceContainer& interfaces() override { return front; }
  ser::Serializeable& settingsRoot() override { return *this; }
  // The frequency is the one member saved, so a saved state or a recall shows up in rf alone.
  void registerMembers(ser::MemberMap& map) override { map.add(0, ser::Var(rf)); }
  void prepareForRecall() override { steps.push_back("recall"); }

  DoubleSetting rf{"RF", true, true, 5e8, 1e6, 3e9, Sys::Unit::Hertz};
  Kdl::Common::InterfaceContainer front;
  std::vector<std::string> steps;
  std::shared_future<void> holdStageOne;

 protected:
  void onStageUp(int stage) override {
    // Blocks the selection inside stage 1 while a test looks at the manager. Without a future set,
    // valid() is false and the stage passes straight through.
    if (stage == 1 && holdStageOne.valid()) holdStageOne.wait();
    steps.push_back("up" + std::to_string(stage));
  }
  void onStageDown(int stage) override { steps.push_back("down" + std::to_string(stage)); }
};

struct ApplicationFixture : ::testing::Test {
  // Declared before the manager and therefore destroyed after it, as the manager refers to both
  // applications.
  TestApplication tv, other;
  RecordingTransport transport;
  ConnectionManager* connections = ConnectionManager::instance();
  // Process id and test name keep parallel runs out of each other's folder.
  std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                 ("vdk-apps-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::unique_ptr<ApplicationManager> manager = std::make_unique<ApplicationManager>();

  ApplicationFixture() {
    std::filesystem::create_directories(folder);
    manager->addApplication(7, "DVB_TH_Receiver", tv, [] { return true; });
    // Without a predicate an application exists but cannot be selected; the refusal test relies on
    // this for id 3.
    manager->addApplication(3, "Receiver", other, nullptr);
    // No test here acknowledges an announced state, so selections are set up not to wait for it.
    manager->setAcknowledgementTimeouts(0, 0);
    Kdl::Common::StatePaths paths;
    paths.stateFolder = folder;
    manager->setStatePaths(paths);
    connections->setRequestHandler(manager.get());
    connections->setTransport(&transport);
    connections->newPort(1);
  }
  ~ApplicationFixture() override {
    // Selections run in the background. Transport and handler may be detached only when none is
    // running, and the manager destroyed only after the process-wide connection manager has let go
    // of it.
    manager->waitIdle(Sys::kInfinite);
    connections->setTransport(nullptr);
    connections->setRequestHandler(nullptr);
    manager.reset();
    std::filesystem::remove_all(folder);
  }

  void select(uint32_t id) {
    manager->selectApplication(id);
    // A failed ASSERT leaves just this helper; the test goes on, already marked as failed.
    ASSERT_TRUE(manager->waitIdle(20000));
  }
  // The selection states and the other interfaces' ids that were published, in order.
  std::vector<uint32_t> published() {
    // Word 4 of a record is its index. State records contribute their state from offset 20, the
    // others 1000 plus the index, so interface 29 reads 1029 and cannot be mistaken for a state.
    std::vector<uint32_t> out;
    for (const auto& sent : transport.take()) {
      const uint32_t id = WordAt(sent.payload, 4);
      out.push_back(id == ApplicationManager::kSelectStateIndex ? WordAt(sent.payload, 20)
                                                                : 1000 + id);
    }
    return out;
  }
};

TEST_F(ApplicationFixture, RefusedSelectionsSayWhy) {
  std::string message;
  // An unknown id and a known but unselectable one get different texts, and selectApplication()
  // below throws with the same text as the check.
  EXPECT_FALSE(manager->checkSelectable(42, message));
  EXPECT_EQ(message, "An application with ID: 42 does not exist.");
  EXPECT_FALSE(manager->checkSelectable(3, message));
  EXPECT_EQ(message, "The application with ID: 3 is not selectable.");
  EXPECT_TRUE(manager->checkSelectable(7, message));
  EXPECT_EQ(message, "No error.");
  try {
    manager->selectApplication(42);
    FAIL();
  } catch (const Kdl::Common::ApplicationSwitchError& e) {
    EXPECT_STREQ(e.what(), "An application with ID: 42 does not exist.");
  }

  // While a selection runs.
  std::promise<void> release;
  // Keeps the selection of 7 in stage 1 until release is fulfilled, so the checks that follow are
  // certain to meet a running selection.
  tv.holdStageOne = release.get_future().share();
  manager->selectApplication(7);
  EXPECT_FALSE(manager->checkSelectable(7, message));
  EXPECT_EQ(message, "The application with ID: 7 is already being selected.");
  // Id 8 would be selectable by its predicate, so its refusal can only come from the selection in
  // progress. Asking for 7 itself gets a different text.
  manager->addApplication(8, "Spare", other, [] { return true; });
  EXPECT_FALSE(manager->checkSelectable(8, message));
  EXPECT_EQ(message, "Another application is currently being selected.");
  EXPECT_THROW(manager->selectApplication(8), Kdl::Common::ApplicationSwitchError);
  // Must precede waitIdle(), which could not succeed while stage 1 is held.
  release.set_value();
  ASSERT_TRUE(manager->waitIdle(20000));
  EXPECT_EQ(manager->currentApplicationId(), 7u);
}

TEST_F(ApplicationFixture, SelectionAnnouncesItsStatesAndRepublishesTheApplication) {
  // Drops what was recorded during set-up, so the sequence below starts with the selection.
  transport.take();
  select(7);
  // 1001: the selected id; 1029: the application's setting, published again at state 4.
  EXPECT_EQ(published(),
            (std::vector<uint32_t>{1001, 2, 7, 13, 3, 8, 9, 10, 11, 12, 4, 1029, 5, 6, 1}));
  // Port 1 is switched to batching once and back once during the selection.
  EXPECT_EQ(transport.batching,
            (std::vector<std::pair<Kdl::Common::IpcPortId, bool>>{{1, true}, {1, false}}));
  EXPECT_EQ(manager->currentName(), "DVB_TH_Receiver");
  // Stages come up in ascending order, and nothing is taken down, as no application was current
  // before.
  EXPECT_EQ(tv.steps, (std::vector<std::string>{"up1", "up2", "up3"}));
  EXPECT_NE(manager->interfaces().trySubInterface(2, 1), nullptr);
  EXPECT_FALSE(connections->isBlocking());
  EXPECT_TRUE(connections->admissionOpen());

  // Requests and records with an index from 29 reach the current application.
  const auto reply = Call(manager->interfaces().findSubInterface(2, 1), Words({3, 29, 0, 20}));
  EXPECT_EQ(WordAt(reply, 16), 0u);  // not locked
  // Index 29 belongs to the application, index 1 to the manager.
  EXPECT_EQ(manager->settingContainer(29), &tv.interfaces());
  EXPECT_EQ(manager->settingContainer(1), &manager->interfaces());

  // Switching to the current application only steps through 8 to 11.
  manager->switchTo(7);
  EXPECT_EQ(published(), (std::vector<uint32_t>{8, 9, 10, 11}));
  // Still three steps: selecting the current application again moves it through no stage.
  EXPECT_EQ(tv.steps.size(), 3u);

  // Another application: the old one is taken down.
  manager->addApplication(9, "Other", other, [] { return true; });
  select(9);
  // The old application goes down in reverse order, 3 to 1. The new one logs into its own list,
  // which is not examined here.
  EXPECT_EQ(tv.steps, (std::vector<std::string>{"up1", "up2", "up3", "down3", "down2", "down1"}));
  EXPECT_EQ(manager->currentApplicationId(), 9u);
}

TEST_F(ApplicationFixture, SavedStateIsReadAtTheFirstSwitchUnlessItsNameLeavesTheFolder) {
  tv.rf.set(7e8);
  ser::SaveFile(tv, folder / "InstrumentState_DVB_TH_Receiver.kxsins", "test", 1);
  // Changed back after saving, so the 7e8 seen after the selection can only come from the file.
  // The file name holds the name given to addApplication().
  tv.rf.set(5e8);
  select(7);
  EXPECT_EQ(tv.rf.getValue(), 7e8);

  // An empty extension adds no dot. Slash and backslash are both refused, in the name as well as
  // in the extension.
  const struct {
    const char* name;
    const char* extension;
    const char* expected;  // null: refused
  } cases[] = {
      {"InstrumentState_TV", "kxsins", "InstrumentState_TV.kxsins"},
      {"InstrumentState_TV", "", "InstrumentState_TV"},
      {"InstrumentState_../x", "kxsins", nullptr},
      {"a/b", "kxsins", nullptr},
      {"a\\b", "kxsins", nullptr},
      {"a", "../x", nullptr},
  };
  for (const auto& c : cases) {
    const auto path = Kdl::Common::ComposePath(folder, c.name, c.extension);
    if (!c.expected) {
      EXPECT_FALSE(path) << c.name;
    } else {
      EXPECT_EQ(path, folder / c.expected) << c.name;
    }
  }
}

TEST_F(ApplicationFixture, RecallOfKindTenReadsTheTextAndABadOneChangesNothing) {
  select(7);
  tv.rf.set(9e8);
  std::ostringstream out;
  {
    // Written as kind 10, the kind the recall below asks for.
    ser::StreamDestination<ser::Binary, ser::Versioned> destination(out, 10);
    ser::SerializeFile(manager->stateSettings(), destination, "test");
  }
  // Moves the value away from the saved one, so that the recall has something to restore.
  tv.rf.set(5e8);
  manager->recallFromText(10, out.str());
  EXPECT_EQ(tv.rf.getValue(), 9e8);
  // After the recall no kind is active and the application is back at its top stage.
  EXPECT_EQ(manager->activeRecallKind(), 0);
  EXPECT_TRUE(manager->atStage(3));

  try {
    manager->recallFromText(10, "not a container");
    // FAIL() returns from the test rather than throwing, so the catch below cannot hide it.
    FAIL();
  } catch (const std::exception&) {
  }
  EXPECT_EQ(tv.rf.getValue(), 9e8);
  EXPECT_EQ(Kdl::Common::CurrentRecallKind(), 0);
  EXPECT_TRUE(manager->atStage(3));
}

TEST(Lifecycle, StepsOutOfOrderMarkMisuseAndRunNothing) {
  struct Counting : Lifecycle {
    int runs = 0;
    void onStageUp(int) override { ++runs; }
    void onStageDown(int) override { ++runs; }
  };
  Counting good;
  // One full cycle up and down in order: three steps each way make six runs and set no flag.
  good.stageUp(1);
  good.stageUp(2);
  good.stageUp(3);
  good.stageDown(3);
  good.stageDown(2);
  good.stageDown(1);
  EXPECT_EQ(good.runs, 6);
  EXPECT_EQ(good.lifecycleFlags(), 0u);

  // Each sequence goes wrong at its last step. With {1, 2, -1} the two ups run, then stage 1 is
  // asked down while stage 2 is still up: 3 - 1 = 2 runs.
  const struct {
    std::vector<int> steps;  // +s up, -s down
  } misuses[] = {{{2}}, {{1, 3}}, {{-1}}, {{1, 2, -1}}, {{1, 1}}};
  for (const auto& c : misuses) {
    Counting component;
    for (int s : c.steps) s > 0 ? component.stageUp(s) : component.stageDown(-s);
    // Both flags are expected even for {2}, where no step has run.
    EXPECT_EQ(component.lifecycleFlags() & (Lifecycle::kRunning | Lifecycle::kMisuse),
              Lifecycle::kRunning | Lifecycle::kMisuse);
    EXPECT_EQ(component.runs, static_cast<int>(c.steps.size()) - 1);
    component.stageUp(1);  // nothing runs once marked
    EXPECT_EQ(component.runs, static_cast<int>(c.steps.size()) - 1);
  }
}

TEST(Acknowledgements, OneTimeOutForAllEvents) {
  std::vector<Sys::Event> events;
  for (int k = 0; k < 3; ++k) events.emplace_back(true, false);
  EXPECT_TRUE(Kdl::Common::WaitForAcknowledgements(events, 0));
  // A single event that is not set fails the whole wait, although the other three are set.
  events.emplace_back(false, false);
  EXPECT_FALSE(Kdl::Common::WaitForAcknowledgements(events, 0));
  // With nothing to wait for, even an infinite timeout returns at once.
  EXPECT_TRUE(Kdl::Common::WaitForAcknowledgements({}, Sys::kInfinite));
}

}  // namespace

}  // namespace application_manager_test
}  // namespace
