// The drivers around an object's hooks: their order, what a failure leaves, and how a failing
// prepare or finalize hook reaches the caller.

#include <gtest/gtest.h>

#include "Runtime/Format.h"
#include "Runtime/MessageBox.h"
#include "test_util.h"

namespace {
namespace serializeable_test {

using namespace medax_test;
using namespace Sys::Serialization;

namespace {

// Logs its hooks; a hook named in `failIn` throws.
struct Logged : Serializeable {
  std::string name;
  // The parent and its children push into one shared vector, so the nesting of their hooks can be
  // read off as a single sequence. The test owns it.
  std::vector<std::string>* log;
  // Compared with the full text passed to note(), so a finalize hook is picked together with its
  // outcome, as in "finalizeRead(false)".
  std::string failIn;
  // Borrowed pointers. They must be set before a read or write, because registerMembers() walks
  // them at that time.
  std::vector<Logged*> children;
  uint32_t value = 0;

  Logged(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}

  void note(const std::string& hook) {
    // The entry is pushed before the throw, so a failing hook still shows up in the log and the
    // tests can tell which hook ran last.
    log->push_back(name + "." + hook);
    if (hook == failIn) throw std::runtime_error(name + " failed in " + hook);
  }
  void registerMembers(MemberMap& m) override {
    note("register");
    m.add(0, Var(value));
    // Id 0 is taken by `value`, so child k gets id k + 1: a single child is stored as member 1.
    for (size_t k = 0; k < children.size(); ++k)
      m.add(static_cast<uint8_t>(k + 1), Var(*children[k]));
  }
  // This hook and the next only log. They add nothing to the map, so both directions use what
  // registerMembers() adds.
  void registerUnserializeMembers(MemberMap&) override { note("registerRead"); }
  void registerSerializeMembers(MemberMap&) override { note("registerWrite"); }
  void prepareUnserialize() override { note("prepareRead"); }
  void beforeUnserialize() override { note("beforeRead"); }
  void afterUnserialize() override { note("afterRead"); }
  void finalizeUnserialize(bool ok) override {
    // The outcome becomes part of the hook's name, so a log entry proves which flag was passed and
    // `failIn` can single out one outcome.
    note(ok ? "finalizeRead(true)" : "finalizeRead(false)");
  }
  void prepareSerialize() override { note("prepareWrite"); }
  void beforeSerialize() override { note("beforeWrite"); }
  void afterSerialize() override { note("afterWrite"); }
  void finalizeSerialize(bool ok) override {
    note(ok ? "finalizeWrite(true)" : "finalizeWrite(false)");
  }
};

}  // namespace

// A child's whole sequence, from prepare to finalize, must fall between its parent's registration
// and the parent's after hook. A parent may therefore rely in its after hook on children that are
// already complete.
TEST(Serializeable, ParentHooksBracketTheirChildren) {
  std::vector<std::string> log;
  Logged parent("P", &log), child("C", &log);
  parent.children = {&child};
  const std::string stored = WriteObject(parent);
  EXPECT_EQ(
      log, (std::vector<std::string>{
               "P.prepareWrite", "P.beforeWrite", "P.registerWrite", "P.register", "C.prepareWrite",
               "C.beforeWrite", "C.registerWrite", "C.register", "C.afterWrite",
               "C.finalizeWrite(true)", "P.afterWrite", "P.finalizeWrite(true)"}));
  // The same two objects are read back into, so without this the write entries would precede the
  // read entries in the second comparison.
  log.clear();
  ReadObject(parent, stored);
  EXPECT_EQ(log, (std::vector<std::string>{
                     "P.prepareRead", "P.beforeRead", "P.registerRead", "P.register",
                     "C.prepareRead", "C.beforeRead", "C.registerRead", "C.register", "C.afterRead",
                     "C.finalizeRead(true)", "P.afterRead", "P.finalizeRead(true)"}));
}

// Covers a throw before registration, during it and after the members were read. In all three the
// original exception type must reach the caller, and finalize must have run with false by then.
TEST(Serializeable, AFailureReachesTheCallerAfterFinalizeWithFalse) {
  for (const std::string hook : {"beforeRead", "registerRead", "afterRead"}) {
    SCOPED_TRACE(hook);
    std::vector<std::string> log;
    Logged o("O", &log);
    o.failIn = hook;
    // The input is well formed for `value`, so the only cause of failure is the hook named in
    // `failIn`. In the "afterRead" round the member has already been read, and finalize still gets
    // false.
    EXPECT_THROW(ReadObject(o, FromHex("11 00 07 01 00 00 00 FF")), std::runtime_error);
    EXPECT_EQ(log.back(), "O.finalizeRead(false)");
    // Together with the check on the last entry this shows that finalize ran exactly once and that
    // no other hook followed it.
    EXPECT_EQ(std::count(log.begin(), log.end(), "O.finalizeRead(false)"), 1);
  }
  std::vector<std::string> log;
  Logged o("O", &log);
  // The write side fails at its latest point before finalize: the members have been written, yet
  // the outcome passed on is false.
  o.failIn = "afterWrite";
  EXPECT_THROW(WriteObject(o), std::runtime_error);
  EXPECT_EQ(log.back(), "O.finalizeWrite(false)");
}

TEST(Serializeable, AFailedReadKeepsWhatWasReadAndDestroysTheMemberMap) {
  struct Five : Serializeable {
    uint32_t f[5] = {0, 0, 0, 0, 0};
    // Points to a counter in the test body, which outlives both the object and the member map that
    // increments it.
    int* destroyed;
    // Starts as true so that the final EXPECT_FALSE can only hold if finalizeUnserialize() really
    // ran and received false.
    bool finalizedOk = true;
    explicit Five(int* d) : destroyed(d) {}
    // A member that transfers nothing and only reports its own destruction. As the map owns its
    // members, one increment of the counter means the map has been destroyed.
    struct Counted : Member {
      int* d;
      explicit Counted(int* p) : d(p) {}
      ~Counted() override { ++*d; }
      void read(Source&) override {}
      void write(Destination&) override {}
    };
    void registerMembers(MemberMap& m) override {
      for (uint8_t k = 0; k < 5; ++k) m.add(k, Var(f[k]));
      // Id 9 does not occur in the stored bytes, so this member is neither read nor the cause of
      // the failure. It is there to be destroyed with the map.
      m.add(9, std::make_unique<Counted>(destroyed));
    }
    void finalizeUnserialize(bool ok) override {
      finalizedOk = ok;
      EXPECT_EQ(*destroyed, 1);  // the map is gone before finalize(false)
    }
  };
  int destroyed = 0;
  Five five(&destroyed);
  // Member 2 is stored with code 0D where a uint32_t is registered, which raises TypeMismatch.
  // Members 3 and 4 follow in valid form, so their staying 0 shows that reading stopped at the
  // mismatch.
  EXPECT_THROW(ReadObject(five, FromHex("11 00 07 01 00 00 00 01 07 02 00 00 00 "
                                        "02 0D 00 00 00 00 00 00 00 00 "
                                        "03 07 04 00 00 00 04 07 05 00 00 00 FF")),
               TypeMismatch);
  // There is no roll-back: members 0 and 1 keep the 1 and 2 they received before the error, while
  // the failing member and those behind it keep their initial 0.
  EXPECT_EQ(std::vector<uint32_t>(five.f, five.f + 5), (std::vector<uint32_t>{1, 2, 0, 0, 0}));
  EXPECT_FALSE(five.finalizedOk);
}

// The same id 7 is registered for both directions and for one direction. The one-direction
// variable must be the one transferred, whichever way the data goes.
TEST(Serializeable, OneDirectionRegistrationsTakePrecedence) {
  uint32_t readOnly = 0, both = 0, writeOnly = 3;
  Probe p;
  p.both = [&](MemberMap& m) { m.add(7, Var(both)); };
  p.readOnly = [&](MemberMap& m) { m.add(7, Var(readOnly)); };
  ReadObject(p, FromHex("11 07 07 09 00 00 00 FF"));
  EXPECT_EQ(readOnly, 9u);
  EXPECT_EQ(both, 0u);

  // Only a read registration exists besides `both`, and it has no effect on writing, so the 1 from
  // `both` is stored.
  both = 1;
  EXPECT_EQ(ToHex(WriteObject(p)), "11 07 07 01 00 00 00 FF");
  // Now two registrations of id 7 apply to a write. The output holds a single member 7 with the
  // value 3, so the second registration is dropped and not written as a duplicate.
  p.writeOnly = [&](MemberMap& m) { m.add(7, Var(writeOnly)); };
  EXPECT_EQ(ToHex(WriteObject(p)), "11 07 07 03 00 00 00 FF");
}

TEST(Serializeable, AFailingPrepareOrFinalizeHookIsReportedAndRaised) {
  struct Case {
    std::string hook;
    bool reading;
    const char* text;
    // The line number expected inside the message text. Both outcomes of finalizeRead share 83, as
    // the number depends on the kind of hook and not on the flag.
    int line;
  };
  const Case cases[] = {
      {"prepareRead", true, "FATAL: Couldn't prepare unserialize. Abort program.", 39},
      {"prepareWrite", false, "FATAL: Couldn't prepare serialize. Abort program.", 61},
      {"finalizeRead(true)", true, "FATAL: Couldn't finalize unserialize. Abort program.", 83},
      {"finalizeRead(false)", true, "FATAL: Couldn't finalize unserialize. Abort program.", 83},
      {"finalizeWrite(true)", false, "FATAL: Couldn't finalize serialize. Abort program.", 105},
  };
  std::vector<Sys::TimedMessage> shown;
  // The handler replaces the message box and collects what would have been shown. It captures
  // `shown` by reference, so it has to be removed before this function returns.
  Sys::SetMessageBoxHandler([&](const Sys::TimedMessage& m) { shown.push_back(m); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hook);
    shown.clear();
    std::vector<std::string> log;
    Logged o("O", &log);
    o.failIn = c.hook;
    // A failed member read leads to finalize(false).
    const std::string bytes = c.hook == "finalizeRead(false)" ? "11 00 0D FF" : "11 FF";
    // The shown message and the exception must carry this same text, for example the prepareRead
    // text, a line break, and then "Caused in", the module name, the source path and "line: 39".
    const std::string expected =
        std::string(c.text) + "\nCaused in " + Sys::ModuleFileName() +
        ", Source\\Serialization\\Serializeable, line: " + std::to_string(c.line);
    EXPECT_TRUE(Raises<HookError>(
        [&] {
          if (c.reading)
            ReadObject(o, FromHex(bytes));
          else
            WriteObject(o);
        },
        expected));
    // Exactly one message per failure, also for "finalizeRead(false)", where a failed member read
    // comes first. ASSERT stops the test here because shown[0] is accessed next.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, expected);
    EXPECT_EQ(shown[0].delayMs, 10000u);
    // rfind with start position 0 can only match at the beginning, so this is a starts-with test.
    if (c.hook.rfind("prepare", 0) == 0) {
      EXPECT_EQ(log.size(), 1u);  // nothing after prepare
    }
  }
  // `shown` is about to go out of scope, and a handler left installed would write into a dead
  // vector at the next message.
  Sys::SetMessageBoxHandler(nullptr);
}

namespace {

// A class without hooks, a subclass with hooks and members of its own, and a class that takes
// its hooks from a base between it and Serializeable.
struct PlainPart : Serializeable {
  uint32_t a = 0;
  void registerMembers(MemberMap& m) override { m.add(0, Var(a)); }
};
// Overrides only some hooks in each direction, so the expected logs also show that the hooks left
// out are harmless no-ops.
struct HookedPart : PlainPart {
  uint32_t b = 0;
  std::vector<std::string>* log = nullptr;
  void registerMembers(MemberMap& m) override {
    // Calling the base first keeps `a` under id 0. A subclass has to pick ids that its base does
    // not use, here 1.
    PlainPart::registerMembers(m);
    m.add(1, Var(b));
  }
  void beforeUnserialize() override { log->push_back("beforeRead"); }
  void finalizeUnserialize(bool) override { log->push_back("finalizeRead"); }
  void prepareSerialize() override { log->push_back("prepareWrite"); }
  void afterSerialize() override { log->push_back("afterWrite"); }
};
struct HooksBetween : Serializeable {
  std::vector<std::string>* log = nullptr;
  void afterUnserialize() override { log->push_back("afterRead"); }
  void beforeSerialize() override { log->push_back("beforeWrite"); }
};
struct InheritsHooks : HooksBetween {
  uint32_t a = 0;
  void registerMembers(MemberMap& m) override { m.add(0, Var(a)); }
};

}  // namespace

// Hooks must be chosen by the object's dynamic type. A choice made from the field's declared type
// would skip them for a HookedPart registered as PlainPart, and its log would stay empty.
TEST(Serializeable, NestedObjectsRunTheHooksOfWhatTheyAre) {
  // Fields whose static class has no hooks of its own but whose object has (a subclass behind a
  // reference or a pointer, hooks from a base between), beside an object with none.
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> writeLog, readLog;
  };
  const std::vector<std::string> hookedWrite = {"prepareWrite", "afterWrite"};
  const std::vector<std::string> hookedRead = {"beforeRead", "finalizeRead"};
  // The first two cases expect identical bytes: an object behind an owning pointer is stored just
  // like one registered by reference. Id 1 in them is `b`, which only the subclass registers.
  const Case cases[] = {
      {"subclass by reference", "11 00 11 00 07 05 00 00 00 01 07 06 00 00 00 FF FF", hookedWrite,
       hookedRead},
      {"subclass by pointer", "11 00 11 00 07 05 00 00 00 01 07 06 00 00 00 FF FF", hookedWrite,
       hookedRead},
      {"hooks from a base", "11 00 11 00 07 05 00 00 00 FF FF", {"beforeWrite"}, {"afterRead"}},
      {"no hooks", "11 00 11 00 07 05 00 00 00 FF FF", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> log;
    HookedPart hooked;
    hooked.log = &log;
    InheritsHooks inherits;
    inherits.log = &log;
    PlainPart plain;
    std::unique_ptr<PlainPart> owned;
    // `a` and `b` point at the members of whichever object the case registers. `b` stays null when
    // that object has no second member, hence the checks before its uses.
    uint32_t* a = &plain.a;
    uint32_t* b = nullptr;
    Probe holder;
    const std::string name = c.name;
    if (name == "subclass by reference") {
      holder.both = [&](MemberMap& m) { m.add(0, Var(static_cast<PlainPart&>(hooked))); };
      a = &hooked.a, b = &hooked.b;
    } else if (name == "subclass by pointer") {
      auto sub = std::make_unique<HookedPart>();
      sub->log = &log;
      // Taken before `sub` is moved into `owned`. Moving a unique_ptr hands over ownership without
      // moving the object, so both addresses stay valid.
      a = &sub->a, b = &sub->b;
      owned = std::move(sub);
      holder.both = [&](MemberMap& m) { m.add(0, Var(owned)); };
    } else if (name == "hooks from a base") {
      holder.both = [&](MemberMap& m) { m.add(0, Var(inherits)); };
      a = &inherits.a;
    } else {
      holder.both = [&](MemberMap& m) { m.add(0, Var(plain)); };
    }
    *a = 5;
    if (b) *b = 6;
    EXPECT_EQ(ToHex(WriteObject(holder)), c.bytes);
    EXPECT_EQ(log, c.writeLog);
    log.clear();
    *a = 0;
    if (b) *b = 0;
    // The result is the number of bytes left over, so 0 means the whole input was consumed.
    EXPECT_EQ(ReadObject(holder, FromHex(c.bytes)), 0u);
    // In the pointer case this relies on the read filling the object already held by `owned`. If
    // the read put a new object there, `a` and `b` would dangle.
    EXPECT_EQ(*a, 5u);
    if (b) {
      EXPECT_EQ(*b, 6u);
    }
    EXPECT_EQ(log, c.readLog);
  }
}

}  // namespace serializeable_test
}  // namespace
