// Writes the seed files of the TV-analyzer fuzz targets into a folder: the fixture dataset with
// every collection cut to its first few elements (so that the seed stays small; the readers take
// what a file holds) and the three limit-table files.
//
//   medax_tvset_make_seeds libs/medax/setups/tv/fuzz/seeds

#include <platform/cli.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "Dump.h"
#include "Encode.h"
#include "Json.h"
#include "Serialization/Stream.h"
#include "tv_setup_fixtures.h"

namespace {

void Shrink(kxcdump::Json& v) {
  if (v.kind == kxcdump::Json::Kind::Object)
    for (size_t k = 0; k < v.keys.size(); ++k)
      if (v.keys[k] == "items" && v.items[k].kind == kxcdump::Json::Kind::Array &&
          v.items[k].items.size() > 3)
        v.items[k].items.resize(3);
  for (auto& child : v.items) Shrink(child);
}

}  // namespace

int main(int argc, char** argv) {
  const platform::cli::CommandLine line = platform::cli::Parse(argc, argv, {});
  if (line.help)
    return platform::cli::Help(
        "usage: medax_tvset_make_seeds FOLDER\n"
        "Writes the TV setup datasets and limit tables that seed the fuzz targets into FOLDER.\n"
        "  -h, --help  print this help and end\n");
  if (!line.error.empty()) return platform::cli::Refuse("medax_tvset_make_seeds", line.error);
  if (line.arguments.size() != 1)
    return platform::cli::Refuse("medax_tvset_make_seeds", "one output folder expected");
  try {
    const std::filesystem::path folder = line.arguments[0];
    std::filesystem::create_directories(folder / "fuzz_tv_dataset");
    std::filesystem::create_directories(folder / "fuzz_tv_limit_tables");
    std::istringstream in(tv_setup_fixtures::DatasetBytes());
    Sys::Serialization::StreamSource<Sys::Serialization::Binary, Sys::Serialization::Versioned>
        source(in, 0);
    kxcdump::Json json = kxcdump::ParseJson(kxcdump::DumpContainer(source));
    Shrink(json);
    kxcdump::EncodeFile(json, folder / "fuzz_tv_dataset" / "dataset.set");
    tv_setup_fixtures::WriteLimitTableFixtures(folder / "fuzz_tv_limit_tables");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
