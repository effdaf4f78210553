// Message-call interfaces: objects that another process drives by numbered calls. A call names a
// function by (category, index), carries its arguments as raw little-endian bytes and gets the
// result bytes appended to the reply.
//
//   InterfaceContainer host;
//   host.addSubInterface(3, 240, std::make_unique<EnumSettingInterface<MeasurementMode>>(...));
//   Sys::InputMessage in(bytes, n);   // 3, 240, 0, 44
//   host.call(in, reply, nullptr);     // reply: 3, 240, 0, 44, item
//
// A container echoes the pair it read before it passes the rest on, so a failing call may leave
// the pairs in the reply. Member-function interfaces read their arguments, insist that nothing is
// left, then call; a call whose arguments fail to parse changes nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "Runtime/IpcVariant.h"
#include "Runtime/Message.h"
#include "Runtime/Unit.h"

namespace Sys {

// A variant of another type than the one asked for, or a value it cannot hold.
class VariantCastError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

}  // namespace Sys

namespace Kdl::Common {

class TooManyArguments : public std::logic_error {
 public:
  TooManyArguments()
      : std::logic_error("Too many arguments in message passed to MemberFunctionInterface") {}
};

class SubInterfaceIndexAlreadyUsed : public std::logic_error {
 public:
  SubInterfaceIndexAlreadyUsed() : std::logic_error("Subinterface index already used") {}
};

class SubInterfaceNotFound : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// `status` is the request's status byte; it may be null and no interface here uses it.
class Interface {
 public:
  virtual ~Interface() = default;
  virtual void publish() = 0;
  virtual void call(Sys::InputMessage& request, Sys::OutputMessage& reply, uint8_t* status) = 0;
};

class InterfaceContainer : public Interface {
 public:
  InterfaceContainer() = default;
  InterfaceContainer(const InterfaceContainer&) = delete;
  InterfaceContainer& operator=(const InterfaceContainer&) = delete;

  // Takes ownership. A category of 7 or more: std::out_of_range; an index used twice in a
  // category: SubInterfaceIndexAlreadyUsed (the interface is destroyed).
  void addSubInterface(uint32_t category, uint32_t index, std::unique_ptr<Interface> interface);
  // SubInterfaceNotFound "No such category (categoryId=%d, index=%d)" or "No such index (...)".
  Interface& findSubInterface(uint32_t category, uint32_t index) const;
  Interface* trySubInterface(uint32_t category, uint32_t index) const;
  // Destroys the interface; an emptied category goes too.
  void removeSubInterface(uint32_t category, uint32_t index);
  // Takes the interface out without destroying it (null when there is none).
  std::unique_ptr<Interface> releaseSubInterface(uint32_t category, uint32_t index);

  // Every sub-interface in ascending (category, index) order.
  void publish() override;
  // Reads and checks the category, reads the index, echoes both, passes the rest on.
  void call(Sys::InputMessage& request, Sys::OutputMessage& reply, uint8_t* status) override;

  // Visits every sub-interface in ascending (category, index) order.
  void forEach(const std::function<void(uint32_t, uint32_t, Interface&)>& visit) const;
  size_t size(uint32_t category) const;

 private:
  std::map<uint32_t, std::map<uint32_t, std::unique_ptr<Interface>>> subInterfaces_;
};

// The raw encodings of arguments and results: bool 1 byte; int, unsigned, an enumeration
// and a unit 4 bytes; double 8; a narrow text with its 0 byte; a wide text in UTF-16 units with a
// 0 unit; (double, unit) 16 bytes (the double, the unit, 4 bytes of 0). Arguments: the same
// fixed sizes; a wide text up to a 0 unit or the end of the message.
template <class T, class = void>
struct MessageCodec;

// A bool is one byte: non-zero is true.
template <>
struct MessageCodec<bool> {
  static bool read(Sys::InputMessage& in) { return in.readByte() != 0; }
  static void write(Sys::OutputMessage& out, bool v) {
    const unsigned char byte = v ? 1 : 0;
    out.write(&byte, 1);
  }
};

template <>
struct MessageCodec<double> {
  static double read(Sys::InputMessage& in) { return in.readDouble(); }
  static void write(Sys::OutputMessage& out, double v) { out.write(&v, sizeof v); }
};

template <class T>
struct MessageCodec<
    T, std::enable_if_t<(std::is_integral_v<T> || std::is_enum_v<T>)&&!std::is_same_v<T, bool> &&
                        sizeof(T) == 4>> {
  static T read(Sys::InputMessage& in) { return static_cast<T>(in.readUnsigned()); }
  static void write(Sys::OutputMessage& out, T v) {
    const auto raw = static_cast<uint32_t>(v);
    out.write(&raw, sizeof raw);
  }
};

template <>
struct MessageCodec<std::string> {
  static void write(Sys::OutputMessage& out, const std::string& v) { out.writeString(v.c_str()); }
};

template <>
struct MessageCodec<std::u16string> {
  // An odd byte at the end is missing data.
  static std::u16string read(Sys::InputMessage& in) { return in.readWString(); }
  static void write(Sys::OutputMessage& out, const std::u16string& v) {
    out.write(v.data(), v.size() * sizeof(char16_t));
    const char16_t zero = 0;
    out.write(&zero, sizeof zero);
  }
};

template <>
struct MessageCodec<std::pair<double, Sys::Unit::Type>> {
  static void write(Sys::OutputMessage& out, const std::pair<double, Sys::Unit::Type>& v) {
    MessageCodec<double>::write(out, v.first);
    MessageCodec<Sys::Unit::Type>::write(out, v.second);
    out.writeUnsigned(0);
  }
};

// Interfaces that call one function; their publish does nothing.
class MemberFunctionInterfaceBase : public Interface {
 public:
  void publish() override {}
};

// One bound function R(A...): reads the arguments in order, raises TooManyArguments when bytes
// are left (before anything is called), calls, appends the result.
template <class R, class... A>
class FunctionInterface : public MemberFunctionInterfaceBase {
 public:
  explicit FunctionInterface(std::function<R(A...)> function) : function_(std::move(function)) {}

  void call(Sys::InputMessage& request, Sys::OutputMessage& reply, uint8_t*) override {
    std::tuple<std::decay_t<A>...> args{MessageCodec<std::decay_t<A>>::read(request)...};
    if (request.position() < request.length()) throw TooManyArguments();
    if constexpr (std::is_void_v<R>) {
      std::apply(function_, std::move(args));
    } else {
      MessageCodec<std::decay_t<R>>::write(reply, std::apply(function_, std::move(args)));
    }
  }

 private:
  std::function<R(A...)> function_;
};

// A member function of `target` as an interface; the target must outlive it.
template <class C, class R, class... A>
std::unique_ptr<Interface> MemberFunction(C& target, R (C::*function)(A...) const) {
  return std::make_unique<FunctionInterface<R, A...>>(
      [&target, function](A... a) -> R { return (target.*function)(std::forward<A>(a)...); });
}
template <class C, class R, class... A>
std::unique_ptr<Interface> MemberFunction(C& target, R (C::*function)(A...)) {
  return std::make_unique<FunctionInterface<R, A...>>(
      [&target, function](A... a) -> R { return (target.*function)(std::forward<A>(a)...); });
}
template <class Signature>
struct FunctionInterfaceOf;
template <class R, class... A>
struct FunctionInterfaceOf<R(A...)> {
  using type = FunctionInterface<R, A...>;
};
// Any callable with the given signature.
template <class Signature, class F>
std::unique_ptr<Interface> Function(F&& f) {
  return std::make_unique<typename FunctionInterfaceOf<Signature>::type>(
      std::function<Signature>(std::forward<F>(f)));
}

}  // namespace Kdl::Common
