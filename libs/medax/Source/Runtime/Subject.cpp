#include "Runtime/Subject.h"

namespace Sys {
namespace {

// Holds a Sys::Mutex for one scope.
class Hold {
 public:
  explicit Hold(Mutex& m) : m_(m) { m_.wait(kInfinite); }
  ~Hold() { m_.release(); }
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;

 private:
  Mutex& m_;
};

}  // namespace

void Subject::attach(Observer* observer, uint32_t link) {
  Hold hold(mutex_);
  observer->links[0] = link;
  observers_.insert(observer);
}

void Subject::detach(Observer* observer) {
  Hold hold(mutex_);
  observers_.erase(observer);
}

bool Subject::isAttached(Observer* observer) {
  Hold hold(mutex_);
  return observers_.count(observer) != 0;
}

void Subject::notify() {
  std::set<Observer*> copy;
  {
    Hold hold(mutex_);
    copy = observers_;
  }
  for (Observer* observer : copy)
    if (isAttached(observer)) observer->update(*this);
}

void MessageSubject::attachMessageObserver(MessageObserver* observer) {
  Hold hold(messageMutex_);
  messageObservers_.insert(observer);
}

void MessageSubject::detachMessageObserver(MessageObserver* observer) {
  Hold hold(messageMutex_);
  messageObservers_.erase(observer);
}

std::set<MessageObserver*> MessageSubject::copyMessageObservers() {
  Hold hold(messageMutex_);
  return messageObservers_;
}

bool MessageSubject::stillAttached(MessageObserver* observer) {
  if (isAttached(observer)) return true;
  Hold hold(messageMutex_);
  return messageObservers_.count(observer) != 0;
}

void MessageSubject::notify() {
  Subject::notify();
  for (MessageObserver* observer : copyMessageObservers())
    if (stillAttached(observer)) observer->update(*this);
}

void MessageSubject::notify(Message& message) {
  Subject::notify();
  const std::set<MessageObserver*> copy = copyMessageObservers();
  message.sender = this;
  for (MessageObserver* observer : copy)
    if (stillAttached(observer)) observer->update(*this, message);
}

}  // namespace Sys
