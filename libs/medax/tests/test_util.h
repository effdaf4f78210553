// Helpers shared by the framework tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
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

// "0F 05 00" -> bytes; spaces are ignored.
inline std::string Bytes(const std::string& hex) {
  std::string out;
  std::string digits;
  for (char c : hex)
    if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
  for (size_t k = 0; k + 1 < digits.size(); k += 2)
    out += static_cast<char>(std::stoi(digits.substr(k, 2), nullptr, 16));
  return out;
}

// bytes -> "0F 05 00"
inline std::string Hex(const std::string& bytes) {
  std::string out;
  char buf[4];
  for (size_t k = 0; k < bytes.size(); ++k) {
    std::snprintf(buf, sizeof buf, k ? " %02X" : "%02X", static_cast<unsigned char>(bytes[k]));
    out += buf;
  }
  return out;
}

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

// A fresh folder, removed at the end of the test.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    std::random_device rd;
    path = std::filesystem::temp_directory_path() /
           ("medax-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(path);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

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
