// Helpers of the table tests: whole files, and the bytes every table file begins with.
#pragma once

#include <gtest/gtest.h>
#include <platform/files.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tables/CableModel.h"
#include "tables/LimitLine.h"
#include "tables/Transducer.h"
#include "test_util.h"

namespace tables_test {

using medax_test::FromHex;
using medax_test::Raises;
using medax_test::TempDir;
using medax_test::ToHex;

// Code 15 and "Tavir", code 15 and "Unknown creator", code 17.
inline const std::string kTableHeader =
    "0F 05 00 00 00 54 61 76 69 72 "
    "0F 0F 00 00 00 55 6E 6B 6E 6F 77 6E 20 63 72 65 61 74 6F 72 "
    "11 ";

inline std::string ReadAll(const std::filesystem::path& file) {
  std::string bytes;
  EXPECT_EQ(platform::files::ReadFile(file.string(), bytes), 0) << file;
  return bytes;
}

inline void WriteAll(const std::filesystem::path& file, const std::string& bytes) {
  ASSERT_EQ(platform::files::WriteFileAtomically(file.string(), bytes), 0) << file;
}

// The bytes of the table saved by its saveFile.
template <class Table>
std::string SavedBytes(Table& table, const TempDir& dir) {
  const auto file = dir.path() / "saved.tab";
  table.saveFile(file);
  return ReadAll(file);
}

// Valid samples: named "N", velocity 2e8, one point (1e9 Hz, 3.5).
inline Kdl::SA::CableModel SampleCableModel() {
  Kdl::SA::CableModel m;
  m.setName("N");
  m.setPropagationVelocity(2e8);
  const size_t row = m.insertPoint();
  m.setPointFrequency(row, 1e9);
  m.setPointAttenuation(row, 3.5);
  return m;
}

// Named "L", Hz and dBm, the points as given.
inline Kdl::SA::LimitLine Line(const std::vector<double>& xs, const std::vector<double>& ys,
                               LimitType::Type type = LimitType::Upper) {
  Kdl::SA::LimitLine l;
  l.setName("L");
  l.setLimitType(type);
  for (size_t k = 0; k < xs.size(); ++k) {
    const size_t row = l.insertPoint();
    l.setPointX(row, xs[k]);
    l.setPointY(row, ys[k]);
  }
  return l;
}

// Named "T", unit dB, one direction of (0 Hz, 1) and (1e9 Hz, 2).
inline Sys::SA::Transducer SampleTransducer() {
  Sys::SA::Transducer t(1);
  t.setName(u"T");
  t.setUnit(Sys::Unit::dB);
  t.insertPoint({0, 1}, 0);
  t.insertPoint({1e9, 2}, 0);
  return t;
}

}  // namespace tables_test
