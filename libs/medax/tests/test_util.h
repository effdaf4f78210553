// Helpers shared by the framework tests.
#pragma once

#include <gtest/gtest.h>
#include <testsupport/files.h>
#include <testsupport/hex.h>

#include <functional>
#include <sstream>
#include <string>

#include "Serialization/Codec.h"
#include "Serialization/Members.h"
#include "Serialization/Serializeable.h"
#include "Serialization/Stream.h"

namespace medax_test {

namespace ser = Sys::Serialization;
using VDest = ser::StreamDestination<ser::Binary, ser::Versioned>;
using VSrc = ser::StreamSource<ser::Binary, ser::Versioned>;
using UDest = ser::StreamDestination<ser::Binary, ser::Unversioned>;
using USrc = ser::StreamSource<ser::Binary, ser::Unversioned>;

using vdk::test::FromHex;
using vdk::test::TempDir;
using vdk::test::ToHex;

// An object whose registrations are given by the test.
struct Probe : ser::Serializeable {
  std::function<void(ser::MemberMap&)> both, readOnly, writeOnly;
  void registerMembers(ser::MemberMap& m) override {
    if (both) both(m);
  }
  void registerUnserializeMembers(ser::MemberMap& m) override {
    if (readOnly) readOnly(m);
  }
  void registerSerializeMembers(ser::MemberMap& m) override {
    if (writeOnly) writeOnly(m);
  }
};

template <class Dest = VDest>
std::string Write(const std::function<void(ser::Destination&)>& body, int32_t param = 0) {
  std::ostringstream os;
  {
    Dest d(os, param);
    body(d);
  }
  return os.str();
}

// The bytes of an object written as a composite value (code 17 first on a versioned stream).
template <class Dest = VDest>
std::string WriteObject(ser::Serializeable& object, int32_t param = 0) {
  return Write<Dest>(
      [&](ser::Destination& d) {
        d.writeTypeCode(ser::kCodeComposite);
        ser::Serialize(object, d);
      },
      param);
}

// Reads an object written as a composite value from the bytes; returns the bytes left unread.
template <class Src = VSrc>
size_t ReadObject(ser::Serializeable& object, const std::string& bytes, int32_t param = 0) {
  std::istringstream is(bytes);
  Src s(is, param);
  ser::CheckType<ser::Serializeable>(s);
  ser::Unserialize(object, s);
  return *s.remaining();
}

}  // namespace medax_test

namespace medax_test {

// Runs fn and checks that it raises exactly E (or a subclass) with the text.
template <class E, class Fn>
::testing::AssertionResult Raises(Fn&& fn, const std::string& text) {
  try {
    fn();
  } catch (const E& e) {
    if (text == e.what()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "raised \"" << e.what() << "\", expected \"" << text << "\"";
  } catch (const std::exception& e) {
    return ::testing::AssertionFailure() << "raised another error: " << e.what();
  }
  return ::testing::AssertionFailure() << "raised nothing";
}

}  // namespace medax_test
