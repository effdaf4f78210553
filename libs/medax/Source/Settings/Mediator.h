// Mediators keep settings consistent with each other. A mediator enters one input edge per
// setting it watches and one output edge per setting it writes into the TransactionManager's
// graph; a change of a watched setting queues it, and the commit runs the queue:
//
//   class SpanMediator : public Kdl::Common::Mediator {
//    public:
//     SpanMediator(DoubleSetting& standard, DoubleSetting& span) : Mediator("Span"), ... {
//       graph().addInput(&standard, this);
//       graph().addOutput(this, &span);
//     }
//     ~SpanMediator() override { graph().removeInput(&standard_, this);
//                                graph().removeOutput(this, &span_); }
//     void mediate(const SettingList& changed, int mode) override {
//       if (wasChanged(changed, &standard_)) span_.setIfDifferent(...);
//     }
//   };
//
// mediate may change settings through their mutators (the changes join the open transaction);
// an error it raises aborts the commit, which then undoes the whole transaction.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <vector>

namespace Kdl::Common {

class Setting;
class Mediator;

// The settings that queued a mediator, each once, in the order of their latest change.
using SettingList = std::vector<Setting*>;

class MediatorGraph {
 public:
  class EdgeFunctor {
   public:
    virtual void operator()(Setting* setting, Mediator* mediator) = 0;
    virtual ~EdgeFunctor() = default;
  };
  using SettingFunctor = std::function<void(Setting*)>;
  using MediatorFunctor = std::function<void(Mediator*)>;

  virtual ~MediatorGraph() = default;
  virtual void addInput(Setting* setting, Mediator* mediator) = 0;
  virtual void addOutput(Mediator* mediator, Setting* setting) = 0;
  // Every entry of that pair.
  virtual void removeInput(Setting* setting, Mediator* mediator) = 0;
  virtual void removeOutput(Mediator* mediator, Setting* setting) = 0;
  virtual void removeInputsOf(Mediator* mediator) = 0;
  virtual void removeOutputsOf(Mediator* mediator) = 0;
  // Every edge of a setting, both kinds (a setting that goes).
  virtual void removeSetting(Setting* setting) = 0;
  virtual unsigned inputCount() const = 0;
  virtual unsigned outputCount() const = 0;
  // Each distinct node once, in address order.
  virtual void forEachSetting(const SettingFunctor& f) const = 0;
  virtual void forEachMediator(const MediatorFunctor& f) const = 0;
  // The input edges of the setting in the order they were added.
  virtual void forEachMediatorOf(Setting* setting, EdgeFunctor& f) const = 0;
  virtual void forEachInput(EdgeFunctor& f) const = 0;
  virtual void forEachOutput(EdgeFunctor& f) const = 0;
};

// Two multimaps keyed by setting address. The edges are copied before functors run, so a functor
// may change the graph.
class DefaultMediatorGraph : public MediatorGraph {
 public:
  void addInput(Setting* setting, Mediator* mediator) override;
  void addOutput(Mediator* mediator, Setting* setting) override;
  void removeInput(Setting* setting, Mediator* mediator) override;
  void removeOutput(Mediator* mediator, Setting* setting) override;
  void removeInputsOf(Mediator* mediator) override;
  void removeOutputsOf(Mediator* mediator) override;
  void removeSetting(Setting* setting) override;
  unsigned inputCount() const override;
  unsigned outputCount() const override;
  void forEachSetting(const SettingFunctor& f) const override;
  void forEachMediator(const MediatorFunctor& f) const override;
  void forEachMediatorOf(Setting* setting, EdgeFunctor& f) const override;
  void forEachInput(EdgeFunctor& f) const override;
  void forEachOutput(EdgeFunctor& f) const override;

 private:
  using Edges = std::multimap<Setting*, Mediator*>;
  Edges copy(const Edges& edges) const;

  mutable std::mutex mutex_;
  Edges inputEdges_;
  Edges outputEdges_;
};

class Mediator {
 public:
  explicit Mediator(const char* name = "<unknown>") : name(name) {}
  // Removes the mediator's input edges and its place in the queue; errors are swallowed.
  // Output edges are the concrete mediator's to remove.
  virtual ~Mediator();
  Mediator(const Mediator&) = delete;
  Mediator& operator=(const Mediator&) = delete;

  // `mode` is the commit's checkRange mode.
  virtual void mediate(const SettingList& changed, int mode) = 0;

  static bool wasChanged(const SettingList& changed, const Setting* setting);

  const char* name;

 protected:
  // The TransactionManager's graph.
  static MediatorGraph& graph();
};

}  // namespace Kdl::Common
