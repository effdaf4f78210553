// kxcdump: shows a container file as JSON, or writes a container file from such JSON.
//
//   kxcdump FILE                 JSON on standard output; exit 0
//   kxcdump --encode JSON OUT    writes OUT from the JSON file; exit 0
//
// A file that cannot be read gives one error line (the library's text) on standard error and
// exit 1; a JSON file that does not describe a container, or wrong arguments, exit 2.

#include <platform/cli.h>
#include <platform/files.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "Dump.h"
#include "Encode.h"
#include "Json.h"

namespace {

constexpr const char* kUsage =
    "usage: kxcdump FILE\n"
    "       kxcdump --encode JSON OUT\n"
    "Shows a container file as JSON, or writes a container file from such JSON.\n"
    "  FILE               the container file; its JSON on standard output\n"
    "  --encode JSON OUT  writes OUT from the JSON file\n"
    "  -h, --help         print this help and end\n"
    "exit status: 0 done, 1 a file that cannot be read or written, 2 a JSON file that does not\n"
    "describe a container or a wrong call\n";

int dump(const char* file) {
  std::string json;
  try {
    json = kxcdump::DumpFile(file);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  if (std::fwrite(json.data(), 1, json.size(), stdout) != json.size() || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "%s\n", std::strerror(errno));
    return 1;
  }
  return 0;
}

int encode(const char* input, const char* output) {
  // A dump is text of about three times its container file's size; the container files of the
  // program stay far below this.
  constexpr uint64_t kMaxDumpBytes = uint64_t{1} << 30;
  std::string text;
  if (const int err = platform::files::ReadFile(input, text, kMaxDumpBytes)) {
    std::fprintf(stderr, "%s: %s\n", input, std::strerror(err));
    return 1;
  }
  try {
    kxcdump::EncodeFile(kxcdump::ParseJson(text), output);
  } catch (const kxcdump::JsonError& e) {
    std::fprintf(stderr, "%s: %s\n", input, e.what());
    return 2;
  } catch (const kxcdump::EncodeError& e) {
    std::fprintf(stderr, "%s: %s\n", input, e.what());
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const platform::cli::CommandLine line = platform::cli::Parse(argc, argv, {{"encode"}});
  if (line.help) return platform::cli::Help(kUsage);
  if (!line.error.empty()) return platform::cli::Refuse("kxcdump", line.error);
  const auto& a = line.arguments;
  if (line.has("encode")) {
    if (a.size() != 2) return platform::cli::Refuse("kxcdump", "--encode takes JSON and OUT");
    return encode(a[0].c_str(), a[1].c_str());
  }
  if (a.size() != 1) return platform::cli::Refuse("kxcdump", "one container file expected");
  return dump(a[0].c_str());
}
