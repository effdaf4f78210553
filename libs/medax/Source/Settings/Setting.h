// The base of every setting: a named, serializable, observable value that never changes silently.
// A mutator stores the new value together with a change record (Change.h) and hands the record to
// submitChange; a transactional setting's record goes to the open transaction, which checks
// ranges, runs mediators, clamps and notifies at commit, or undoes everything at a roll-back.
//
// A kind of setting derives from Setting, registers its stored members in registerMembers
// (through its mutators, so that reading a file records changes too) and overrides checkRange
// (mode 0 clamps, 1 raises RangeError, others do nothing) and isValid.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <utility>

#include "Runtime/SmallBlocks.h"
#include "Runtime/Subject.h"
#include "Serialization/Serializeable.h"
#include "Settings/Change.h"

namespace Kdl::Common {

class TransactionSubject : public Sys::Subject {};

class Setting : public TransactionSubject, public Sys::Serialization::Serializeable {
 public:
  Setting(const char* name, bool rangeChecked, bool transactional);
  // Removes whatever the transaction manager still holds of the setting (its records, its place
  // in the changed set and in queued mediators, its mediator edges).
  ~Setting() override;

  // With `transactional` set, the change (also a null one, which still marks the setting changed)
  // goes to the TransactionManager; otherwise the record is destroyed and nothing else happens.
  virtual void submitChange(std::unique_ptr<Change> change);
  // A hook without effect.
  virtual void checkRounding() {}
  // Mode 0 clamps the value into its range, mode 1 raises RangeError when it lies outside, any
  // other mode does nothing.
  virtual void checkRange(int /*mode*/) {}
  virtual bool isValid() const { return true; }
  // Another name of checkRange; override checkRange.
  virtual void check(int mode) final { checkRange(mode); }

  // Every setup makes and drops its settings by the hundred: their blocks are reused
  // (SmallBlocks.h).
  static void* operator new(size_t size) { return Sys::SmallBlocks::Allocate(size); }
  static void operator delete(void* block, size_t size) noexcept {
    Sys::SmallBlocks::Free(block, size);
  }

  const char* name;     // never owned or copied
  uint32_t id = 0;      // carried by the errors the setting raises
  bool rangeChecked;    // the commit calls checkRange after a change
  bool transactional;   // changes go to the TransactionManager
  bool locked = false;  // the guarded (...UnlessLocked, stepping) mutators do nothing
  bool& checkOnCommit = rangeChecked;  // other names of the two flags
  bool& readOnly = locked;

 protected:
  // Whether a change record of this setting would be dropped unread: outside transactions the
  // base's submitChange destroys it, and only a class that overrides submitChange could take it.
  // A kind answers for objects of exactly its own class (unreadAs), never for a derived one.
  virtual bool recordsUnread() const { return false; }
  template <class Kind>
  bool unreadAs() const {
    return !transactional && typeid(*this) == typeid(Kind);
  }
  // Stores the value and submits its record; where the record would be dropped unread (a
  // setup's settings outside transactions: every value a file gives them) the value alone.
  template <class T, class U>
  void change(T& field, U&& value) {
    if (recordsUnread()) {
      field = std::forward<U>(value);
      return;
    }
    submitChange(std::make_unique<Assignment<T>>(&field, std::forward<U>(value)));
  }
};

}  // namespace Kdl::Common
