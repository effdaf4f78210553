/*
 * Keeps the observer sets and delivers notifications from copies of them. Attaching creates a set
 * on demand through get, while the other operations use find and treat a missing set as empty. A
 * notification copies the set under its mutex, releases it, then checks each observer again just
 * before calling it.
 */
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
  auto& entries = observers_.get();
  Hold hold(entries.mutex);
  // Written even when the observer is already attached, so a second attach replaces the link
  // value.
  observer->links[0] = link;
  entries.set.insert(observer);
}

void Subject::detach(Observer* observer) {
  auto* entries = observers_.find();
  if (!entries) return;
  Hold hold(entries->mutex);
  entries->set.erase(observer);
}

bool Subject::isAttached(Observer* observer) {
  auto* entries = observers_.find();
  if (!entries) return false;
  Hold hold(entries->mutex);
  return entries->set.count(observer) != 0;
}

void Subject::notify() {
  auto* entries = observers_.find();
  if (!entries) return;
  std::set<Observer*> copy;
  {
    Hold hold(entries->mutex);
    copy = entries->set;
  }
  // An earlier observer's update may have detached this one, and perhaps deleted it, so the copied
  // pointer is looked up again before it is used.
  for (Observer* observer : copy)
    if (isAttached(observer)) observer->update(*this);
}

void MessageSubject::attachMessageObserver(MessageObserver* observer) {
  auto& entries = messageObservers_.get();
  Hold hold(entries.mutex);
  entries.set.insert(observer);
}

void MessageSubject::detachMessageObserver(MessageObserver* observer) {
  auto* entries = messageObservers_.find();
  if (!entries) return;
  Hold hold(entries->mutex);
  entries->set.erase(observer);
}

std::set<MessageObserver*> MessageSubject::copyMessageObservers() {
  auto* entries = messageObservers_.find();
  if (!entries) return {};
  Hold hold(entries->mutex);
  return entries->set;
}

// Membership in either set counts: an observer dropped from the message set during the loop is
// still called while it remains in the plain set.
bool MessageSubject::stillAttached(MessageObserver* observer) {
  if (isAttached(observer)) return true;
  auto* entries = messageObservers_.find();
  if (!entries) return false;
  Hold hold(entries->mutex);
  return entries->set.count(observer) != 0;
}

void MessageSubject::notify() {
  // The plain set goes first. An observer in both sets is therefore updated twice, once by each
  // pass.
  Subject::notify();
  for (MessageObserver* observer : copyMessageObservers())
    if (stillAttached(observer)) observer->update(*this);
}

void MessageSubject::notify(Message& message) {
  Subject::notify();
  const std::set<MessageObserver*> copy = copyMessageObservers();
  // Stamped after the plain pass, whose observers never see the message.
  message.sender = this;
  for (MessageObserver* observer : copy)
    if (stillAttached(observer)) observer->update(*this, message);
}

}  // namespace Sys
