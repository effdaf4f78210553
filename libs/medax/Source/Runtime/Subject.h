// Change notification: a subject keeps a set of observers and tells each of them when it changed.
// Subjects are used from several threads: each guards its sets with its own mutex and calls its
// observers without holding it, so an observer may attach, detach or notify from inside update.
#pragma once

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
  std::set<Observer*> observers_;
  Mutex mutex_;  // held in place: a subject is made with every setting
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

  std::set<MessageObserver*> messageObservers_;
  Mutex messageMutex_;
};

}  // namespace Sys
