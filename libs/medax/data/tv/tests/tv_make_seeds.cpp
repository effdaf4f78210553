// Writes the seed files of fuzz_tv_results into a folder: the fixtures' measurement result and
// MPEG information, and an older measurement result without members 100 to 137. Every collection
// keeps only its first few elements (the readers take what a file holds), so that the seeds stay
// small.
//
//   medax_tv_make_seeds libs/medax/data/tv/fuzz/seeds/fuzz_tv_results

#include <platform/cli.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "Dump.h"
#include "Encode.h"
#include "Json.h"
#include "tv_fixtures.h"

namespace {

namespace ser = Sys::Serialization;

void Shrink(kxcdump::Json& v) {
  if (v.kind == kxcdump::Json::Kind::Object)
    for (size_t k = 0; k < v.keys.size(); ++k)
      if (v.keys[k] == "items" && v.items[k].kind == kxcdump::Json::Kind::Array &&
          v.items[k].items.size() > 3)
        v.items[k].items.resize(3);
  for (auto& child : v.items) Shrink(child);
}

void WriteSeed(ser::Serializeable& root, const std::filesystem::path& file) {
  std::istringstream in(medax_tv_fixtures::ContainerBytes(root));
  ser::StreamSource<ser::Binary, ser::Versioned> source(in, 0);
  kxcdump::Json json = kxcdump::ParseJson(kxcdump::DumpContainer(source));
  Shrink(json);
  kxcdump::EncodeFile(json, file);
}

}  // namespace

int main(int argc, char** argv) {
  const platform::cli::CommandLine line = platform::cli::Parse(argc, argv, {});
  if (line.help)
    return platform::cli::Help(
        "usage: medax_tv_make_seeds FOLDER\n"
        "Writes the TV result datasets that seed the fuzz targets into FOLDER.\n"
        "  -h, --help  print this help and end\n");
  if (!line.error.empty()) return platform::cli::Refuse("medax_tv_make_seeds", line.error);
  if (line.arguments.size() != 1)
    return platform::cli::Refuse("medax_tv_make_seeds", "one output folder expected");
  const std::filesystem::path folder = line.arguments[0];
  std::filesystem::create_directories(folder);
  Sys::Ta::Dvb::MeasurementDOB measurement("Ta::Dvb::MeasurementDOB");
  medax_tv_fixtures::FillMeasurement(measurement);
  WriteSeed(measurement, folder / "measurement.set");
  medax_tv_fixtures::FilteredRoot older(measurement, [](int id) { return id < 100 || id > 137; });
  WriteSeed(older, folder / "measurement-older.set");
  Sys::Ta::Dvb::MpegDOB mpeg("Ta::Dvb::MpegDOB");
  medax_tv_fixtures::FillMpeg(mpeg);
  WriteSeed(mpeg, folder / "mpeg.set");
  return 0;
}
