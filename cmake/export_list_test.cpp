// A library's dynamic symbols are exactly its export list: nothing listed is missing, nothing
// else leaves the library. Built once per library by vdk_add_export_test, which names the door
// header (VDK_EXPORT_HEADER), the list macro (VDK_EXPORT_LIST) and the built library
// (VDK_EXPORT_LIBRARY).
#include VDK_EXPORT_HEADER

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The names that `nm -D --defined-only` reports for a shared library.
std::vector<std::string> DynamicSymbols(const std::string& library, std::string& error) {
  const std::string command = "nm -D --defined-only '" + library + "' 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  if (!pipe) {
    error = "cannot run nm";
    return {};
  }
  std::string output;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0) output.append(buffer, n);
  const int status = ::pclose(pipe.release());
  if (status != 0) {
    error = "nm failed: " + output;
    return {};
  }
  // "<address> <kind> <name>[@version]" per line.
  std::vector<std::string> names;
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string address, kind, name;
    if (!(fields >> address >> kind >> name)) continue;
    names.push_back(name.substr(0, name.find('@')));
  }
  return names;
}

std::string Join(const std::set<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += "  " + n + "\n";
  return out;
}

TEST(ExportList, DynamicSymbolsAreExactlyTheList) {
  const std::vector<std::string> listed = {VDK_EXPORT_LIST(VDK_EXPORT_NAME_)};
  const std::set<std::string> expected(listed.begin(), listed.end());
  ASSERT_EQ(expected.size(), listed.size()) << "a name appears twice in the export list";

  std::string error;
  const std::vector<std::string> symbols = DynamicSymbols(VDK_EXPORT_LIBRARY, error);
  ASSERT_TRUE(error.empty()) << error;
  const std::set<std::string> actual(symbols.begin(), symbols.end());

  std::set<std::string> missing, extra;
  for (const auto& n : expected)
    if (!actual.count(n)) missing.insert(n);
  for (const auto& n : actual)
    if (!expected.count(n)) extra.insert(n);
  EXPECT_TRUE(missing.empty()) << "listed but not exported by " << VDK_EXPORT_LIBRARY << ":\n"
                               << Join(missing);
  EXPECT_TRUE(extra.empty()) << "exported by " << VDK_EXPORT_LIBRARY << " but not listed:\n"
                             << Join(extra);
}

}  // namespace
