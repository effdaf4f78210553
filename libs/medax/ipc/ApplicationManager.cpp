/*
 * Switches the host from one current application to another on a worker thread, and fills settings
 * from saved states or recalls. selectApplication and portAdded both lead to startSelection, whose
 * worker executes runSelection: it takes the manager's stages down, lets switchTo exchange the
 * applications and brings the stages up again. Stages 2 and 3 of the manager are passed on to the
 * current application, so the two move together. Callers and worker share current_, idle_ and the
 * pending recall. A thread can hold one Transaction at a time, so a step has to commit before the
 * next one opens its own.
 */
#include "ipc/ApplicationManager.h"

#include <chrono>
#include <stdexcept>

#include "Common/Exception.h"
#include "Runtime/Handle.h"
#include "Serialization/File.h"
#include "Serialization/Members.h"
#include "Settings/Transaction.h"
#include "ipc/EnumSettingInterface.h"

namespace Kdl::Common {

namespace {

// Set and cleared by recall() together with the manager's activeRecallKind_, so that code without
// a manager at hand can ask for the kind.
std::atomic<int> g_recallKind{0};

// A transaction of this thread, unless it has one open already.
std::unique_ptr<Transaction> BeginUnlessOpen() {
  // A null result means that an outer transaction is open on this thread; its owner commits, so
  // callers commit only what they got from here.
  try {
    return std::make_unique<Transaction>();
  } catch (const TransactionAlreadyInProgressError&) {
    return nullptr;
  }
}

// Down to nothing, stage by stage.
void BringDown(Lifecycle& component) {
  // Highest stage first, because step() refuses to take a stage down while one above it is still
  // up.
  for (int stage = 3; stage >= 1; --stage) {
    if (component.atStage(stage)) component.stageDown(stage);
  }
}

// Walks up from the second entry, so an entry counts as its own ancestor; a null second argument
// gives false.
bool IsAncestorOrSelf(const ApplicationEntry* candidate, const ApplicationEntry* of) {
  for (const ApplicationEntry* e = of; e; e = e->parent) {
    if (e == candidate) return true;
  }
  return false;
}

}  // namespace

int CurrentRecallKind() {
  return g_recallKind.load();
}

// ---- lifecycle

void Lifecycle::step(int stage, bool up) {
  const uint32_t flags = flags_.load();
  // For stage 3, below is binary 011: going up needs exactly 011, going down exactly 111. A stage
  // that is already up therefore cannot be raised again, and a lower one cannot go down first.
  const uint32_t below = (1u << (stage - 1)) - 1;  // the stages below must be up
  const uint32_t required = up ? below : (below | (1u << (stage - 1)));
  if ((flags & kRunning) != 0 || (flags & 7u) != required) {
    // Nothing is thrown here. After a request at the wrong stage kRunning stays set, so later
    // steps fail the same test and run nothing; callers therefore ask atStage() first.
    flags_.fetch_or(kRunning | kMisuse);
    return;
  }
  flags_.fetch_or(kRunning);
  try {
    if (up) {
      onStageUp(stage);
    } else {
      onStageDown(stage);
    }
  } catch (...) {
    // A step that throws leaves the stage bits as they were, so the stage counts as not changed
    // and can be asked for again.
    flags_.fetch_and(~kRunning);
    throw;
  }
  const uint32_t bit = 1u << (stage - 1);
  // The stage bit changes only after the hook has returned; while onStageUp runs, atStage() still
  // gives false for the new stage.
  flags_.store(up ? ((flags | bit) & ~kRunning) : (flags & ~bit & ~kRunning));
}

void Lifecycle::stageUp(int stage) {
  step(stage, true);
}

void Lifecycle::stageDown(int stage) {
  step(stage, false);
}

// ---- saved states

std::optional<std::filesystem::path> ComposePath(const std::filesystem::path& folder,
                                                 const std::string& name,
                                                 const std::string& extension) {
  // Name and extension are tested before joining, so the result stays directly in the folder. Any
  // ".." is refused, even inside a longer name such as "a..b".
  for (const std::string* part : {&name, &extension}) {
    if (part->find_first_of("/\\") != std::string::npos || part->find("..") != std::string::npos) {
      return std::nullopt;
    }
  }
  if (name.empty()) return std::nullopt;
  std::filesystem::path out = folder;
  // The extension is appended as text, so a dot within the name survives: "a.b" with "kxsins"
  // gives "a.b.kxsins".
  out /= extension.empty() ? name : name + "." + extension;
  return out;
}

bool StatePaths::loadSavedState(ApplicationEntry& entry) const {
  // With the default prefix, an entry named "DVB_TH_Receiver" and an empty suffix, the file is
  // InstrumentState_DVB_TH_Receiver.kxsins.
  const auto path = ComposePath(stateFolder, filePrefix + "_" + entry.name + nameSuffix, extension);
  // The overload with an error code reports a missing or unreachable file as false instead of
  // throwing.
  std::error_code error;
  if (!path || !std::filesystem::is_regular_file(*path, error)) return false;
  try {
    auto transaction = BeginUnlessOpen();
    Sys::Serialization::LoadFile(entry.application->settingsRoot(), *path, 1);
    // Cleared only after a successful read. When there is no file the flag stays set, and a later
    // switch that finds this entry still up as a parent tries again.
    entry.loadSavedState = false;
    if (transaction) transaction->commit(0);
    return true;
  } catch (...) {
    // The transaction takes back what was read: the application keeps its state.
    return false;
  }
}

bool WaitForAcknowledgements(const std::vector<Sys::Event>& events, uint32_t timeoutMs) {
  using Clock = std::chrono::steady_clock;
  // The time-out is one budget for the whole list: with 1000 ms and a first event that takes 300
  // ms, 700 ms remain for the second. An empty list succeeds at once.
  uint32_t remaining = timeoutMs;
  for (const Sys::Event& event : events) {
    const auto start = Clock::now();
    if (!event.wait(remaining)) return false;
    if (remaining == Sys::kInfinite) continue;
    const auto took =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    // Once the budget is used up, the remaining events are still asked with a wait of 0, so those
    // already set count.
    remaining = took >= remaining ? 0 : remaining - static_cast<uint32_t>(took);
  }
  return true;
}

// ---- the current application's front end

void CurrentApplicationInterface::publish() {
  if (ApplicationEntry* entry = manager_.current()) entry->application->interfaces().publish();
}

void CurrentApplicationInterface::call(Sys::InputMessage& request, Sys::OutputMessage& reply,
                                       uint8_t* status) {
  // Looked up at each call, so this object needs no update when the current application changes.
  ApplicationEntry* entry = manager_.current();
  if (!entry) throw std::logic_error("No current application");
  entry->application->interfaces().call(request, reply, status);
}

// ---- the manager

class ApplicationManager::StateSettings : public Sys::Serialization::Serializeable {
 public:
  explicit StateSettings(ApplicationManager& manager) : manager_(manager) {}
  void registerMembers(Sys::Serialization::MemberMap& map) override {
    map.add(0, Sys::Serialization::Var(manager_.selectState_));
    map.add(1, Sys::Serialization::Var(manager_.selectedId_));
    for (auto& [id, entry] : manager_.applications_) {
      // Member keys are one byte: id 155 gives key 255, while 156 would wrap round to 0, the key
      // of the selection state. Applications with higher ids take no part in recalls.
      if (id < 156) {
        map.add(static_cast<uint8_t>(100 + id),
                Sys::Serialization::Var(entry->application->settingsRoot()));
      }
    }
  }

 private:
  ApplicationManager& manager_;
};

// The worker of one selection.
class AppSelectThread : public Sys::Thread {
 public:
  AppSelectThread(ApplicationManager& manager, uint32_t id, uint32_t ports)
      : manager_(manager), id_(id), ports_(ports) {}
  // Joins here, while id_, ports_ and started still exist, since run() uses them.
  ~AppSelectThread() override { stopAndJoin(); }
  Sys::Event started{false, false};

 protected:
  void run() override { manager_.runSelection(id_, ports_, started); }

 private:
  ApplicationManager& manager_;
  uint32_t id_;
  uint32_t ports_;
};

// StateSettings gets the manager before it is fully built; that works because it only keeps the
// reference and reads the members later, in registerMembers. The manager is at stage 1 from
// construction on, which the later steps to stage 2 rely on.
ApplicationManager::ApplicationManager()
    : selectState_("ApplicationSelectState", true, true, ApplicationSelectStateType{1}, false),
      selectedId_("SelectedApplication", true, true, 0, 0, 0xFFFFFFFFu),
      stateSettings_(std::make_unique<StateSettings>(*this)) {
  interfaces_.addSubInterface(3, kSelectStateIndex,
                              std::make_unique<EnumSettingInterface<ApplicationSelectStateType>>(
                                  selectState_, kSelectStateIndex, 0, 0));
  interfaces_.addSubInterface(
      3, kSelectedIdIndex,
      std::make_unique<UnsignedIntegerSettingInterface>(selectedId_, kSelectedIdIndex, 0, 0));
  stageUp(1);
}

ApplicationManager::~ApplicationManager() {
  // The worker uses nearly all members, some of which are destroyed before worker_ would be. It
  // has to end here, before any of them goes.
  if (worker_) worker_->waitFor(Sys::kInfinite);
  worker_.reset();
}

Sys::Serialization::Serializeable& ApplicationManager::stateSettings() {
  return *stateSettings_;
}

ApplicationEntry& ApplicationManager::addApplication(uint32_t id, std::string name,
                                                     Application& application,
                                                     std::function<bool()> isSelectable,
                                                     uint32_t group, ApplicationEntry* parent) {
  auto entry = std::make_unique<ApplicationEntry>();
  entry->application = &application;
  entry->name = std::move(name);
  entry->id = id;
  entry->group = group;
  entry->parent = parent;
  entry->isSelectable = std::move(isSelectable);
  // The parent keeps the address of the entry; takeDown uses this set to see whether a sibling
  // still needs the parent.
  if (parent) parent->children.insert(entry.get());
  auto& slot = applications_[id];
  slot = std::move(entry);
  return *slot;
}

void ApplicationManager::setAcknowledgementTimeouts(uint32_t firstMs, uint32_t secondMs) {
  firstTimeoutMs_ = firstMs;
  secondTimeoutMs_ = secondMs;
}

// Asks in the order existence, selectability, idleness, and the first failure gives the message.
// The answer is a snapshot: if another selection starts right afterwards, startSelection waits for
// it instead of refusing.
bool ApplicationManager::checkSelectable(uint32_t id, std::string& message) const {
  message = "No error.";
  const std::string text = std::to_string(id);
  auto found = applications_.find(id);
  if (found == applications_.end()) {
    message = "An application with ID: " + text + " does not exist.";
    return false;
  }
  const auto& selectable = found->second->isSelectable;
  if (!selectable || !selectable()) {
    message = "The application with ID: " + text + " is not selectable.";
    return false;
  }
  if (idle_.wait(0)) return true;
  message = id == selecting_.load()
                ? "The application with ID: " + text + " is already being selected."
                : "Another application is currently being selected.";
  return false;
}

void ApplicationManager::selectApplication(uint32_t id) {
  std::string message;
  if (!checkSelectable(id, message)) throw ApplicationSwitchError(message);
  startSelection(id);
}

std::optional<uint32_t> ApplicationManager::currentApplicationId() const {
  if (ApplicationEntry* entry = current()) return entry->id;
  return std::nullopt;
}

// Blocks until the previous selection has ended and the new worker has reported its start. It must
// not run on the worker itself, because idle_ is set only at the end of that worker's selection.
void ApplicationManager::startSelection(uint32_t id) {
  std::lock_guard lock(selectMutex_);
  idle_.wait(Sys::kInfinite);
  // idle_ is set shortly before the thread function returns, so the old thread is awaited too
  // before it is replaced.
  if (worker_) worker_->waitFor(Sys::kInfinite);
  // Reset before the worker starts; otherwise a waitIdle right after selectApplication could
  // return before the selection has begun.
  idle_.reset();
  selecting_.store(id);
  auto worker = std::make_unique<AppSelectThread>(
      *this, id, static_cast<uint32_t>(ConnectionManager::instance()->portCount()));
  // Taken before the move, after which worker is null.
  Sys::Event started = worker->started;
  worker_ = std::move(worker);
  worker_->Start();
  while (!started.wait(2000)) {
  }
}

// Commits each state by itself, so that the states are separate changes and not merged into the
// last one. The calling thread must have no transaction open.
void ApplicationManager::setState(uint32_t state) {
  Transaction transaction;
  selectState_.setValue(state);
  transaction.commit(0);
}

void ApplicationManager::runSelection(uint32_t id, uint32_t portCount, Sys::Event& started) {
  ConnectionManager* connections = ConnectionManager::instance();
  // Both values are remembered so that the end of the selection restores what was set before, not
  // a fixed default.
  const bool admission = connections->admissionOpen();
  connections->setAdmission(false);
  const bool blocking = connections->isBlocking();
  // Releases startSelection; by now admission is closed and the earlier blocking state is known.
  started.set();
  std::vector<Sys::Event> first, second;
  for (uint32_t k = 0; k < portCount; ++k) {
    first.emplace_back(false, false);
    second.emplace_back(false, false);
  }
  try {
    ApplicationEntry* old = current();
    uint32_t target = id;
    if (old) {
      // A redirect replaces the target for everything that follows, hooks included: if a check for
      // 7 to 9 returns 12, the hooks of 7 to 12 run.
      if (auto redirected = redirect(old->id, id)) target = *redirected;
    }
    // Tested before any setting or stage changes, so an unknown target leaves the old application
    // current and running.
    if (applications_.count(target) == 0) throw std::out_of_range("No application to select");
    {
      Transaction transaction;
      selectedId_.set(target);
      transaction.commit(0);
    }
    setState(2);
    WaitForAcknowledgements(first, firstTimeoutMs_);
    connections->setBlocking(true);
    setState(7);
    // The stages are asked for first because the manager may be at stage 1 only: at the first
    // selection, or after one that failed midway.
    if (atStage(3)) stageDown(3);
    if (old) runHooks(old->id, target, true);
    setState(13);
    if (atStage(2)) stageDown(2);
    setState(3);
    switchTo(target);
    setState(12);
    // The manager's step raises the same stage of the application that switchTo has just made
    // current.
    if (!atStage(2)) stageUp(2);
    if (!atStage(3)) stageUp(3);
    if (old) runHooks(old->id, target, false);
    setState(4);
    if (current()) {
      connections->setBatching(true);
      // Comes after the stages and the entering hooks, so the values published include what those
      // changed.
      publishCurrent();
      connections->setBatching(false);
    }
    connections->setBlocking(blocking);
    setState(5);
    WaitForAcknowledgements(second, secondTimeoutMs_);
    setState(6);
    setState(1);
  } catch (...) {
    // A failed selection ends like any other: clients are heard again and may connect.
    connections->setBatching(false);
    connections->setBlocking(blocking);
  }
  connections->setAdmission(admission);
  // Cleared before idle_ is set; the other way round, it could wipe out the id that the next
  // startSelection has stored.
  selecting_.store(0);
  idle_.set();
}

std::optional<uint32_t> ApplicationManager::redirect(uint32_t from, uint32_t to) const {
  auto found = checks_.find({from, to});
  if (found == checks_.end()) return std::nullopt;
  // Checks are asked in the order they were added, and the first one that returns an id wins.
  for (const auto& check : found->second) {
    if (auto stop = check(from, to)) return stop;
  }
  return std::nullopt;
}

void ApplicationManager::runHooks(uint32_t from, uint32_t to, bool leaving) {
  auto found = hooks_.find({from, to});
  if (found == hooks_.end()) return;
  // All hooks of this pair share one transaction. If one throws, the commit is not reached and the
  // selection fails; an empty hook is skipped.
  Transaction transaction;
  for (auto& [leave, enter] : found->second) {
    auto& hook = leaving ? leave : enter;
    if (hook) hook(from, to);
  }
  transaction.commit(0);
}

void ApplicationManager::addSwitchCheck(uint32_t from, uint32_t to, SwitchCheck check) {
  checks_[{from, to}].push_back(std::move(check));
}

void ApplicationManager::addSwitchHooks(uint32_t from, uint32_t to, SwitchHook leaving,
                                        SwitchHook entering) {
  hooks_[{from, to}].emplace_back(std::move(leaving), std::move(entering));
}

void ApplicationManager::switchTo(uint32_t id) {
  ApplicationEntry& to = *applications_.at(id);
  ApplicationEntry* from = current();
  if (from == &to) {
    // Selecting the current application again announces the same states as a real switch but keeps
    // it at stage 1, and loads neither saved states nor a pending recall.
    for (uint32_t state : {8u, 9u, 10u, 11u}) setState(state);
    return;
  }
  if (from) {
    releaseCurrentApplication();
    takeDown(*from, to);
  }
  setState(8);
  setState(9);
  initializeApplication(to);
  setState(10);
  makeCurrent(to);
  if (recallPending_) {
    // Cleared first, so a recall that throws is not tried again at the next switch. The recall
    // comes after makeCurrent because it prepares whichever application is current.
    recallPending_ = false;
    if (recallKind_ == 10) {
      recallFromText(recallKind_, recallText_);
    } else {
      recallFromFile(recallKind_, recallPath_);
    }
  } else {
    loadSavedStates(to);
  }
  setState(11);
}

// Parents go down too, until one is shared with the target or still has a child that is up. With
// parent A and children B and C, a switch from B to C takes down B only. If the target is a child
// of the application being left, that parent goes down here and initializeApplication raises it
// again.
void ApplicationManager::takeDown(ApplicationEntry& from, ApplicationEntry& to) {
  BringDown(*from.application);
  for (ApplicationEntry* e = from.parent; e && !IsAncestorOrSelf(e, &to); e = e->parent) {
    bool childUp = false;
    for (ApplicationEntry* child : e->children) childUp = childUp || child->application->atStage(1);
    if (childUp) break;
    BringDown(*e->application);
  }
}

void ApplicationManager::initializeApplication(ApplicationEntry& entry) {
  // The parent comes first, so the recursion raises the chain from the root downwards and stops at
  // a parent that is already up.
  if (entry.parent && !entry.parent->application->atStage(1)) initializeApplication(*entry.parent);
  const bool up = entry.application->atStage(1);
  // Saved states are wanted only for an application raised just now, and not when a pending recall
  // will supply the settings. One that is already up keeps its live settings.
  entry.loadSavedState = up ? false : !recallPending_;
  if (up) return;
  Transaction transaction;
  entry.application->stageUp(1);
  transaction.commit(0);
}

void ApplicationManager::loadSavedStates(ApplicationEntry& entry) {
  std::vector<ApplicationEntry*> chain;
  // Inserting at the front puts the root first, so a parent's state is read before those of its
  // children.
  for (ApplicationEntry* e = &entry; e; e = e->parent) chain.insert(chain.begin(), e);
  for (ApplicationEntry* e : chain) {
    if (e->loadSavedState) paths_.loadSavedState(*e);
  }
}

void ApplicationManager::makeCurrent(ApplicationEntry& entry) {
  // The front end belongs to the manager and finds the application through current_, so one that
  // is still registered can be kept.
  if (!interfaces_.trySubInterface(2, 1)) {
    interfaces_.addSubInterface(2, 1, std::make_unique<CurrentApplicationInterface>(*this));
  }
  current_.store(&entry);
  currentName_ = entry.name;
}

void ApplicationManager::releaseCurrentApplication() {
  // The front end is removed before current_ becomes null, since its call throws without a current
  // application.
  if (interfaces_.trySubInterface(2, 1)) interfaces_.removeSubInterface(2, 1);
  current_.store(nullptr);
  currentName_.clear();
}

void ApplicationManager::publishCurrent() {
  std::vector<ApplicationEntry*> chain;
  for (ApplicationEntry* e = current(); e; e = e->parent) chain.insert(chain.begin(), e);
  for (ApplicationEntry* e : chain) e->application->interfaces().publish();
}

void ApplicationManager::onStageUp(int stage) {
  ApplicationEntry* entry = current();
  // Stage 1 is left out: initializeApplication and takeDown handle it, as it belongs to the
  // application and not to the selection.
  if (stage >= 2 && entry && !entry->application->atStage(stage)) {
    entry->application->stageUp(stage);
  }
}

void ApplicationManager::onStageDown(int stage) {
  ApplicationEntry* entry = current();
  if (stage >= 2 && entry && entry->application->atStage(stage)) {
    entry->application->stageDown(stage);
  }
}

void ApplicationManager::setPendingRecall(int kind, std::filesystem::path path, std::string text) {
  recallPending_ = true;
  recallKind_ = kind;
  recallPath_ = std::move(path);
  recallText_ = std::move(text);
}

// Runs a read with stage 3 down and the kind visible to whoever asks, then restores both, whether
// or not the read succeeds. During a switch stage 3 is already down, so it stays down here and
// runSelection raises it later.
void ApplicationManager::recall(int kind, const std::function<void()>& read) {
  activeRecallKind_.store(kind);
  g_recallKind.store(kind);
  const bool wasActive = atStage(3);
  if (wasActive) stageDown(3);
  const auto finish = [&] {
    if (wasActive) stageUp(3);
    activeRecallKind_.store(0);
    g_recallKind.store(0);
  };
  try {
    // The scope of the try block ends this transaction before finish() runs, so stage 3 comes up
    // with the values already committed or, after an exception, given up.
    auto transaction = BeginUnlessOpen();
    if (ApplicationEntry* entry = current()) entry->application->prepareForRecall();
    read();
    TransactionManager::instance()->setCommitHookPending();
    if (transaction) transaction->commit(0);
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

void ApplicationManager::recallFromFile(int kind, const std::filesystem::path& path) {
  // Reads into the manager's whole settings root, so a recall can reach several applications; a
  // saved state goes into the root of a single one.
  recall(kind, [&] { Sys::Serialization::LoadFile(stateSettings(), path, kind); });
}

void ApplicationManager::recallFromText(int kind, const std::string& text) {
  recall(kind, [&] {
    Sys::Serialization::SpanSource source(text, kind);
    Sys::Serialization::LoadContainer(stateSettings(), source);
  });
}

InterfaceContainer* ApplicationManager::settingContainer(uint32_t index) {
  if (index < 29) return &interfaces_;
  ApplicationEntry* entry = current();
  // Null while no application is current, whereas the manager's own settings below 29 can be
  // reached at any time.
  return entry ? &entry->application->interfaces() : nullptr;
}

void ApplicationManager::handleRequest(Sys::InputMessage& request, Sys::OutputMessage& reply,
                                       uint8_t& status) {
  ApplicationEntry* entry = current();
  if (!entry) throw std::logic_error("No current application");
  entry->application->interfaces().call(request, reply, &status);
}

void ApplicationManager::portAdded() {
  // Selects the current application again: it stays loaded but passes through its stages and
  // publishes its settings anew, so the new client receives them too. The caller waits here until
  // a running selection has ended.
  if (ApplicationEntry* entry = current()) startSelection(entry->id);
}

}  // namespace Kdl::Common
