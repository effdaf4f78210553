// The applications a settings host offers to its clients, the current one, and the switch between
// them. The manager is the connection manager's request handler: value records with an index
// below 29 reach its own settings (0 the selection state, 1 the selected application id), the
// others and every request reach the current application's interfaces.
//
// A selection runs on a worker thread and announces its progress through the selection-state
// setting: 2, 7, 13, 3, 8, 9, 10, 11, 12, 4, 5, 6, 1. Meanwhile clients' messages are dropped and
// new clients wait; at state 4 every setting of the new application is published again.
//
//   ApplicationManager applications;
//   applications.addApplication(7, "DVB_TH_Receiver", tv, [] { return true; });
//   ConnectionManager::instance()->setRequestHandler(&applications);
//   applications.selectApplication(7);
//   applications.waitIdle(kInfinite);
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Runtime/Thread.h"
#include "Serialization/Serializeable.h"
#include "Settings/Settings.h"
#include "ipc/ConnectionManager.h"
#include "ipc/Interface.h"
#include "values/EnumSetting.h"

namespace Kdl::Common {

// The states of a selection, as clients see them (items 0 to 13).
enum class ApplicationSelectStateType : uint32_t {};
KDL_ENUM_ITEMS(ApplicationSelectStateType, 14);

// Lifecycle flags and steps of the manager and of every application: bit 0 stage 1 up (created),
// bit 1 stage 2 up (started), bit 2 stage 3 up (active); bit 31 while a step runs; bits 30 and 31
// for good once a step was asked for out of order (it then runs nothing).
class Lifecycle {
 public:
  static constexpr uint32_t kRunning = 1u << 31;
  static constexpr uint32_t kMisuse = 1u << 30;

  virtual ~Lifecycle() = default;
  uint32_t lifecycleFlags() const { return flags_.load(); }
  bool atStage(int stage) const { return (flags_.load() & (1u << (stage - 1))) != 0; }
  // Stage s up needs the stages below s up and none above; stage s down needs stages 1 to s up
  // and none above.
  void stageUp(int stage);
  void stageDown(int stage);

 protected:
  virtual void onStageUp(int /*stage*/) {}
  virtual void onStageDown(int /*stage*/) {}

 private:
  void step(int stage, bool up);
  std::atomic<uint32_t> flags_{0};
};

// An application: its message-call front end (category 3 holds its setting interfaces), the
// settings root that saved states and recalls are read into, and its lifecycle.
class Application : public Lifecycle {
 public:
  virtual InterfaceContainer& interfaces() = 0;
  virtual Sys::Serialization::Serializeable& settingsRoot() = 0;
  virtual void prepareForRecall() {}
};

struct ApplicationEntry {
  Application* application = nullptr;  // not owned
  std::string name;
  uint32_t id = 0;
  uint32_t group = 0;
  ApplicationEntry* parent = nullptr;
  std::set<ApplicationEntry*> children;
  bool loadSavedState = false;
  std::function<bool()> isSelectable;  // null: not selectable
};

// Where saved states live: <stateFolder>/<filePrefix>_<name><nameSuffix>.<extension>.
struct StatePaths {
  std::string nameSuffix;
  std::string extension = "kxsins";
  std::string filePrefix = "InstrumentState";
  std::string storageFolder = "storage";
  std::filesystem::path stateFolder;

  // The saved state of the entry, read into its settings root when the file exists; a name that
  // would leave the folder is not used. True when a state was read.
  bool loadSavedState(ApplicationEntry& entry) const;
};

// The folder, the name and the extension joined; nothing when the name holds a separator or "..".
std::optional<std::filesystem::path> ComposePath(const std::filesystem::path& folder,
                                                 const std::string& name,
                                                 const std::string& extension);

// Waits for the events in order within one time-out (kInfinite: no limit); a time-out ends the
// whole wait. True when every event was set.
bool WaitForAcknowledgements(const std::vector<Sys::Event>& events, uint32_t timeoutMs);

class ApplicationManager : public RequestHandler, public Lifecycle {
 public:
  // The index of the selection state and of the selected application id in category 3.
  static constexpr uint32_t kSelectStateIndex = 0;
  static constexpr uint32_t kSelectedIdIndex = 1;

  ApplicationManager();
  ~ApplicationManager() override;

  // The application stays owned by the caller and must outlive the manager.
  ApplicationEntry& addApplication(uint32_t id, std::string name, Application& application,
                                   std::function<bool()> isSelectable, uint32_t group = 0,
                                   ApplicationEntry* parent = nullptr);

  // "No error." and true, or false and why not.
  bool checkSelectable(uint32_t id, std::string& message) const;
  // Starts a selection; ApplicationSwitchError with the message of checkSelectable when refused.
  void selectApplication(uint32_t id);
  // True once no selection runs (kInfinite waits for ever).
  bool waitIdle(uint32_t timeoutMs) const { return idle_.wait(timeoutMs); }
  // The current application's id; nothing while none is current.
  std::optional<uint32_t> currentApplicationId() const;
  const std::string& currentName() const { return currentName_; }

  // The switch steps (run by the selection worker).
  void switchTo(uint32_t id);
  void recallFromFile(int kind, const std::filesystem::path& path);
  void recallFromText(int kind, const std::string& text);
  // A recall instead of the saved states at the next switch (kind 10: the text).
  void setPendingRecall(int kind, std::filesystem::path path, std::string text);
  int activeRecallKind() const { return activeRecallKind_.load(); }

  // Called for a switch from one id to another: checks may redirect it, hooks run when leaving
  // and entering (inside one committed transaction).
  using SwitchCheck = std::function<std::optional<uint32_t>(uint32_t from, uint32_t to)>;
  using SwitchHook = std::function<void(uint32_t from, uint32_t to)>;
  void addSwitchCheck(uint32_t from, uint32_t to, SwitchCheck check);
  void addSwitchHooks(uint32_t from, uint32_t to, SwitchHook leaving, SwitchHook entering);

  void setStatePaths(StatePaths paths) { paths_ = std::move(paths); }
  const StatePaths& statePaths() const { return paths_; }
  // The acknowledgement time-outs of a selection (20000 ms each unless changed).
  void setAcknowledgementTimeouts(uint32_t firstMs, uint32_t secondMs);

  EnumSetting<ApplicationSelectStateType>& selectState() { return selectState_; }
  UnsignedIntegerSetting& selectedId() { return selectedId_; }
  InterfaceContainer& interfaces() { return interfaces_; }
  // The settings root of recalls: the selection state (0), the selected id (1) and each
  // application's settings (100 + id).
  Sys::Serialization::Serializeable& stateSettings();

  // RequestHandler
  InterfaceContainer* settingContainer(uint32_t index) override;
  void handleRequest(Sys::InputMessage& request, Sys::OutputMessage& reply,
                     uint8_t& status) override;
  void portAdded() override;

 private:
  friend class AppSelectThread;
  friend class CurrentApplicationInterface;
  class StateSettings;

  void startSelection(uint32_t id);
  void runSelection(uint32_t id, uint32_t portCount, Sys::Event& started);
  void setState(uint32_t state);
  void makeCurrent(ApplicationEntry& entry);
  void releaseCurrentApplication();
  void initializeApplication(ApplicationEntry& entry);
  void loadSavedStates(ApplicationEntry& entry);
  void takeDown(ApplicationEntry& from, ApplicationEntry& to);
  void publishCurrent();
  void recall(int kind, const std::function<void()>& read);
  void runHooks(uint32_t from, uint32_t to, bool leaving);
  std::optional<uint32_t> redirect(uint32_t from, uint32_t to) const;
  ApplicationEntry* current() const { return current_.load(); }

  void onStageUp(int stage) override;
  void onStageDown(int stage) override;

  EnumSetting<ApplicationSelectStateType> selectState_;
  UnsignedIntegerSetting selectedId_;
  std::unique_ptr<StateSettings> stateSettings_;
  InterfaceContainer interfaces_;
  std::map<uint32_t, std::unique_ptr<ApplicationEntry>> applications_;
  std::atomic<ApplicationEntry*> current_{nullptr};
  std::string currentName_;
  StatePaths paths_;

  Sys::Event idle_{true, false};
  std::mutex selectMutex_;  // starts one selection at a time
  std::unique_ptr<Sys::Thread> worker_;
  std::atomic<uint32_t> selecting_{0};
  uint32_t firstTimeoutMs_ = 20000;
  uint32_t secondTimeoutMs_ = 20000;

  bool recallPending_ = false;
  int recallKind_ = 0;
  std::filesystem::path recallPath_;
  std::string recallText_;
  std::atomic<int> activeRecallKind_{0};

  std::map<std::pair<uint32_t, uint32_t>, std::vector<SwitchCheck>> checks_;
  std::map<std::pair<uint32_t, uint32_t>, std::vector<std::pair<SwitchHook, SwitchHook>>> hooks_;
};

// The front end of whichever application is current at the moment of a call or a publish; the
// manager keeps it at (category 2, index 1) while an application is current.
class CurrentApplicationInterface : public Interface {
 public:
  explicit CurrentApplicationInterface(ApplicationManager& manager) : manager_(manager) {}
  void publish() override;
  // std::logic_error "No current application" while none is current.
  void call(Sys::InputMessage& request, Sys::OutputMessage& reply, uint8_t* status) override;

 private:
  ApplicationManager& manager_;
};

// The process-wide kind of the recall that runs (0 when none).
int CurrentRecallKind();

}  // namespace Kdl::Common
