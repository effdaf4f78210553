/*
 * Keeps the graph between settings and mediators as two multimaps, one for inputs and one for
 * outputs, both keyed by the setting. One mutex guards both maps, and each edit or count holds it
 * for its whole length. The walks copy the edges they need under the lock and call the functor
 * after releasing it, so they work on a snapshot. A dying mediator reports to TransactionManager,
 * whose instance also supplies the graph.
 */
#include "Settings/Mediator.h"

#include <algorithm>
#include <set>

#include "Settings/Transaction.h"

namespace Kdl::Common {
namespace {

void removePair(std::multimap<Setting*, Mediator*>& edges, Setting* s, Mediator* m) {
  // erase returns the edge that follows, so the walk can go on after a removal; a pair entered
  // twice loses both its edges.
  auto [first, last] = edges.equal_range(s);
  while (first != last) first = first->second == m ? edges.erase(first) : std::next(first);
}

// The maps are keyed by setting, so finding a mediator's edges takes a pass over the whole map.
void removeMediator(std::multimap<Setting*, Mediator*>& edges, Mediator* m) {
  for (auto it = edges.begin(); it != edges.end();)
    it = it->second == m ? edges.erase(it) : std::next(it);
}

}  // namespace

void DefaultMediatorGraph::addInput(Setting* setting, Mediator* mediator) {
  std::lock_guard lock(mutex_);
  inputEdges_.emplace(setting, mediator);
}

void DefaultMediatorGraph::addOutput(Mediator* mediator, Setting* setting) {
  std::lock_guard lock(mutex_);
  outputEdges_.emplace(setting, mediator);
}

void DefaultMediatorGraph::removeInput(Setting* setting, Mediator* mediator) {
  std::lock_guard lock(mutex_);
  removePair(inputEdges_, setting, mediator);
}

void DefaultMediatorGraph::removeOutput(Mediator* mediator, Setting* setting) {
  std::lock_guard lock(mutex_);
  removePair(outputEdges_, setting, mediator);
}

void DefaultMediatorGraph::removeInputsOf(Mediator* mediator) {
  std::lock_guard lock(mutex_);
  removeMediator(inputEdges_, mediator);
}

void DefaultMediatorGraph::removeOutputsOf(Mediator* mediator) {
  std::lock_guard lock(mutex_);
  removeMediator(outputEdges_, mediator);
}

void DefaultMediatorGraph::removeSetting(Setting* setting) {
  std::lock_guard lock(mutex_);
  inputEdges_.erase(setting);
  outputEdges_.erase(setting);
}

unsigned DefaultMediatorGraph::inputCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<unsigned>(inputEdges_.size());
}

unsigned DefaultMediatorGraph::outputCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<unsigned>(outputEdges_.size());
}

// The argument is a reference to a member map, so its edges are not read until the lock is held.
DefaultMediatorGraph::Edges DefaultMediatorGraph::copy(const Edges& edges) const {
  std::lock_guard lock(mutex_);
  return edges;
}

void DefaultMediatorGraph::forEachSetting(const SettingFunctor& f) const {
  std::set<Setting*> settings;
  // The two copies are taken under separate locks, so another thread may change the graph between
  // them. The set makes f run once per setting, however many edges it has.
  for (const auto& e : copy(inputEdges_)) settings.insert(e.first);
  for (const auto& e : copy(outputEdges_)) settings.insert(e.first);
  for (Setting* s : settings) f(s);
}

void DefaultMediatorGraph::forEachMediator(const MediatorFunctor& f) const {
  std::set<Mediator*> mediators;
  for (const auto& e : copy(inputEdges_)) mediators.insert(e.second);
  for (const auto& e : copy(outputEdges_)) mediators.insert(e.second);
  for (Mediator* m : mediators) f(m);
}

void DefaultMediatorGraph::forEachMediatorOf(Setting* setting, EdgeFunctor& f) const {
  std::vector<Mediator*> mediators;
  {
    std::lock_guard lock(mutex_);
    auto [first, last] = inputEdges_.equal_range(setting);
    for (; first != last; ++first) mediators.push_back(first->second);
  }
  for (Mediator* m : mediators) f(setting, m);
}

void DefaultMediatorGraph::forEachInput(EdgeFunctor& f) const {
  for (const auto& e : copy(inputEdges_)) f(e.first, e.second);
}

void DefaultMediatorGraph::forEachOutput(EdgeFunctor& f) const {
  for (const auto& e : copy(outputEdges_)) f(e.first, e.second);
}

Mediator::~Mediator() {
  // An exception leaving a destructor would end the program, so one raised here is dropped.
  try {
    TransactionManager::MediatorDestroyed(this);
  } catch (...) {
  }
}

bool Mediator::wasChanged(const SettingList& changed, const Setting* setting) {
  return std::find(changed.begin(), changed.end(), setting) != changed.end();
}

MediatorGraph& Mediator::graph() {
  return TransactionManager::instance()->graph();
}

}  // namespace Kdl::Common
