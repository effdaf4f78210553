// Helpers of the table tests: whole files, and the bytes every table file begins with.
#pragma once

#include <gtest/gtest.h>
#include <platform/files.h>

#include <filesystem>
#include <string>

#include "test_util.h"

namespace tables_test {

using medax_test::Bytes;
using medax_test::Hex;
using medax_test::Raises;
using medax_test::TempDir;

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
  const auto file = dir.path / "saved.tab";
  table.saveFile(file);
  return ReadAll(file);
}

}  // namespace tables_test
