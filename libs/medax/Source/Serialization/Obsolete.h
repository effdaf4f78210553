// Retired members. An obsolete member reads a value of an older layout under its old id into a
// private cell and hands it at once to an action, which converts it into the current field or
// passes it to a handler of the owner. It is never written. A LocalVar writes a value computed
// for older readers under a retired id and is never read.
//
//   void registerUnserializeMembers(MemberMap& map) override {
//     using namespace Sys::Serialization::Obsolete;
//     auto action = std::make_unique<FuncConvertAction<OldFmt, OldFmt, NewFmt, NewFmt, Trace>>(
//         std::make_unique<PrimitiveGetter<OldFmt>>(),
//         std::make_unique<PrimitiveSetter<NewFmt>>(&format), this, &Trace::convert);
//     map.add(143, std::make_unique<ObsoleteMemberVar<OldFmt>>(
//                      ObsoleteMemberInfo{3, "ObsoleteDtfMeasurementFormat"}, std::move(action)));
//   }
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "Serialization/Codec.h"
#include "Serialization/Member.h"

namespace Sys::Serialization {

// Writes a copy of a value; not readable, so a read map keeps it aside.
template <class T>
class LocalVar final : public Member {
 public:
  explicit LocalVar(T value) : value_(std::move(value)) {}
  void read(Source&) override {}
  void write(Destination& destination) override { Codec<T>::writeTagged(destination, value_); }
  bool isReadable() const override { return false; }

 private:
  T value_;
};

namespace Obsolete {

// Identifies a retired member; handed to the action, which may ignore it.
struct ObsoleteMemberInfo {
  int32_t number = 0;
  std::string name;
};

class ActionBase {
 public:
  virtual ~ActionBase() = default;
  bool done = false;
};

template <class Stored>
class Action : public ActionBase {
 public:
  virtual void run(const ObsoleteMemberInfo& info, Stored& cell) = 0;
};

class GetterBase {
 public:
  virtual ~GetterBase() = default;
};

// Takes the old value out of the cell.
template <class Stored, class Value>
class Getter : public GetterBase {
 public:
  virtual Value get(Stored& cell) = 0;
};

template <class T>
class PrimitiveGetter final : public Getter<T, T> {
 public:
  T get(T& cell) override { return cell; }
};

// Calls a member function of the cell's object (for example the current item of a setting).
template <class Stored, class Value>
class FuncGetter final : public Getter<Stored, Value> {
 public:
  template <class Fn>
  explicit FuncGetter(Fn fn) : fn_([fn](Stored& s) -> Value { return std::invoke(fn, s); }) {}
  Value get(Stored& cell) override { return fn_(cell); }

 private:
  std::function<Value(Stored&)> fn_;
};

// Stores the converted value into the current field or object.
template <class Target, class TargetValue>
class Setter {
 public:
  virtual void set(TargetValue value) = 0;
  virtual ~Setter() = default;
};

template <class T>
class PrimitiveSetter final : public Setter<T, T> {
 public:
  explicit PrimitiveSetter(T* target) : target_(target) {}
  void set(T value) override { *target_ = std::move(value); }

 private:
  T* target_;
};

// Calls a member function of the current object (for example a setting's value setter).
template <class Target, class TargetValue>
class FuncSetter final : public Setter<Target, TargetValue> {
 public:
  template <class Fn>
  FuncSetter(Target* target, Fn fn)
      : target_(target),
        fn_([fn](Target& t, TargetValue v) { std::invoke(fn, t, std::move(v)); }) {}
  void set(TargetValue value) override { fn_(*target_, std::move(value)); }

 private:
  Target* target_;
  std::function<void(Target&, TargetValue)> fn_;
};

template <class Stored, class Value>
class GetAction : public Action<Stored> {
 public:
  explicit GetAction(std::unique_ptr<Getter<Stored, Value>> getter) : getter(std::move(getter)) {}

 protected:
  std::unique_ptr<Getter<Stored, Value>> getter;
};

template <class Stored, class Value, class Target, class TargetValue>
class GetAndSetAction : public GetAction<Stored, Value> {
 public:
  GetAndSetAction(std::unique_ptr<Getter<Stored, Value>> g,
                  std::unique_ptr<Setter<Target, TargetValue>> s)
      : GetAction<Stored, Value>(std::move(g)), setter(std::move(s)) {}

 protected:
  std::unique_ptr<Setter<Target, TargetValue>> setter;
};

// Old value → owner's conversion function → setter.
template <class Stored, class Value, class Target, class TargetValue, class Owner>
class FuncConvertAction final : public GetAndSetAction<Stored, Value, Target, TargetValue> {
 public:
  template <class Fn>
  FuncConvertAction(std::unique_ptr<Getter<Stored, Value>> g,
                    std::unique_ptr<Setter<Target, TargetValue>> s, Owner* owner, Fn convert)
      : GetAndSetAction<Stored, Value, Target, TargetValue>(std::move(g), std::move(s)),
        owner_(owner),
        convert_([convert](Owner& o, Value v) -> TargetValue {
          return std::invoke(convert, o, std::move(v));
        }) {}

  void run(const ObsoleteMemberInfo&, Stored& cell) override {
    this->setter->set(convert_(*owner_, this->getter->get(cell)));
  }

 private:
  Owner* owner_;
  std::function<TargetValue(Owner&, Value)> convert_;
};

// Old value → owner's handler function.
template <class Stored, class Value, class Owner>
class HandlerAction final : public GetAction<Stored, Value> {
 public:
  template <class Fn>
  HandlerAction(std::unique_ptr<Getter<Stored, Value>> g, Owner* owner, Fn handler)
      : GetAction<Stored, Value>(std::move(g)),
        owner_(owner),
        handler_([handler](Owner& o, Value v) { std::invoke(handler, o, std::move(v)); }) {}

  void run(const ObsoleteMemberInfo&, Stored& cell) override {
    handler_(*owner_, this->getter->get(cell));
  }

 private:
  Owner* owner_;
  std::function<void(Owner&, Value)> handler_;
};

class ObsoleteMemberVarBase {
 public:
  virtual ~ObsoleteMemberVarBase() = default;
};

// Reads the old value into its cell and runs the action once per read of the owner. Writes
// nothing; a write map keeps it aside.
template <class Stored>
class ObsoleteMemberVar final : public ObsoleteMemberVarBase, public Member {
 public:
  ObsoleteMemberVar(ObsoleteMemberInfo info, std::unique_ptr<Action<Stored>> action)
      : cell_(std::make_unique<Stored>()), info_(std::move(info)), action_(std::move(action)) {}

  void read(Source& source) override {
    Codec<Stored>::readTagged(source, *cell_);
    if (action_ && !action_->done) {
      action_->run(info_, *cell_);
      action_->done = true;
    }
  }
  void write(Destination&) override {}
  bool isWritable() const override { return false; }

 private:
  std::unique_ptr<Stored> cell_;
  ObsoleteMemberInfo info_;
  std::unique_ptr<Action<Stored>> action_;
};

}  // namespace Obsolete
}  // namespace Sys::Serialization
