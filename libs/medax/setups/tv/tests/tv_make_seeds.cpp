// Writes the seed files of the TV-analyzer fuzz targets into a folder: the fixture dataset with
// every collection cut to its first few elements (so that the seed stays small; the readers take
// what a file holds) and the three limit-table files.
//
//   medax_tvset_make_seeds libs/medax/setups/tv/fuzz/seeds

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
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  try {
    const std::filesystem::path folder = argv[1];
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
