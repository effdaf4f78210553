// kxcdump: shows a container file as JSON, or writes a container file from such JSON.
//
//   kxcdump FILE                 JSON on standard output; exit 0
//   kxcdump --encode JSON OUT    writes OUT from the JSON file; exit 0
//
// A file that cannot be read gives one error line (the library's text) on standard error and
// exit 1; a JSON file that does not describe a container, or wrong arguments, exit 2.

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

int usage() {
  std::fputs("usage: kxcdump FILE\n       kxcdump --encode JSON OUT\n", stderr);
  return 2;
}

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
  std::string text;
  if (const int err = platform::files::ReadFile(input, text)) {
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
  if (argc == 2 && std::strcmp(argv[1], "--encode") != 0 && argv[1][0] != '-') return dump(argv[1]);
  if (argc == 4 && std::strcmp(argv[1], "--encode") == 0) return encode(argv[2], argv[3]);
  return usage();
}
