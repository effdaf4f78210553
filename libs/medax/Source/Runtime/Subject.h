// Change notification: a subject keeps a set of observers and tells each of them when it changed.
// Subjects are used from several threads: each guards its sets with its own mutex and calls its
// observers without holding it, so an observer may attach, detach or notify from inside update.
//
// Most subjects (every setting is one) never get an observer: the set and its mutex are made by
// the first attach and stay until the subject goes.
#pragma once

#include <atomic>
#include <cstdint>
#include <set>

#include "Runtime/Handle.h"

namespace Sys {

class Subject;

class Observer {
 public:
  virtual ~Observer() = default;
  virtual void update(Subject& subject) = 0;

  // Link words; Subject::attach writes its link value into the first one.
  uint32_t links[2] = {0, 0};
};

// Any message record passed to MessageSubject::notify(Message&); notify stamps the sender.
struct Message {
  uint32_t type = 0;
  Subject* sender = nullptr;
};

// An observer that can also receive a message.
class MessageObserver : public Observer {
 public:
  using Observer::update;
  virtual void update(Subject& subject, Message& message) = 0;
};

// A set of observers with its mutex, made when the first observer comes.
template <class O>
class LazyObserverSet {
 public:
  LazyObserverSet() = default;
  ~LazyObserverSet() { delete entries_.load(std::memory_order_acquire); }
  LazyObserverSet(const LazyObserverSet&) = delete;
  LazyObserverSet& operator=(const LazyObserverSet&) = delete;

  struct Entries {
    std::set<O*> set;
    Mutex mutex;
  };
  // Null until the first insert.
  Entries* find() const { return entries_.load(std::memory_order_acquire); }
  Entries& get() {
    if (Entries* existing = find()) return *existing;
    auto* made = new Entries;
    Entries* expected = nullptr;
    if (entries_.compare_exchange_strong(expected, made, std::memory_order_acq_rel)) return *made;
    delete made;  // another thread made them first
    return *expected;
  }

 private:
  std::atomic<Entries*> entries_{nullptr};
};

class Subject {
 public:
  Subject() = default;
  virtual ~Subject() = default;  // observers are not owned and are not told
  Subject(const Subject&) = delete;
  Subject& operator=(const Subject&) = delete;

  // Inserts the observer once (a second attach changes nothing) and stores the link value in its
  // first link word.
  void attach(Observer* observer, uint32_t link);
  void detach(Observer* observer);

  // Calls update on every observer attached when the call began and still attached when its turn
  // comes, in ascending address order.
  virtual void notify();

 protected:
  // True while the observer is in the set.
  bool isAttached(Observer* observer);

 private:
  LazyObserverSet<Observer> observers_;
};

// A subject with a second set of observers that can receive messages. Nothing in the library adds
// to that set; derived classes may through attachMessageObserver.
class MessageSubject : public Subject {
 public:
  MessageSubject() = default;

  void notify() override;
  virtual void notify(Message& message);

 protected:
  void attachMessageObserver(MessageObserver* observer);
  void detachMessageObserver(MessageObserver* observer);

 private:
  std::set<MessageObserver*> copyMessageObservers();
  bool stillAttached(MessageObserver* observer);

  LazyObserverSet<MessageObserver> messageObservers_;
};

}  // namespace Sys
