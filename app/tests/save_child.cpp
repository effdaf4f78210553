// The saving process of the kill test: saves one file and is killed by the test while it does.
//   vdkview_save_child KIND TARGET VERSION
// KIND: sweep (a sweep-window file through the dataset library), table (a table file through
// the table editors' writer), settings (the settings file through the profile writer). The
// content depends on VERSION only. Prints "go" just before the save and "done" after it.
#include <kxgen/kxgen.h>
#include <medax/medax.h>
#include <platform/cli.h>
#include <platform/ini.h>
#include <unistd.h>

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "modules/editors/tableFiles.h"

namespace {

void Say(const char* word) {
  std::fputs(word, stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

GenElems Block(const std::vector<double>& values) {
  GenElems block = 0;
  if (GenElemsAlloc(&block, static_cast<int32_t>(values.size()), 8, 0) != 0) return 0;
  std::memcpy(GenElemsLock(&block), values.data(), values.size() * sizeof(double));
  GenElemsUnlock(&block);
  return block;
}

bool SaveSweep(const std::string& target, int version) {
  SweepFileWindowInit();
  int16_t status = 0;
  // Two sweeps of 200,000 samples each: a file of a few megabytes.
  for (int16_t sweep = 0; sweep < 2; ++sweep) {
    SwpSwRg rg{};
    SweepFileWindowGetSwRg(&status, sweep, 0, &rg);
    std::vector<double> values(200000);
    for (size_t k = 0; k < values.size(); ++k)
      values[k] = -90.0 + version + 0.001 * static_cast<double>(k % 1000);
    rg.trace1.pointCount = static_cast<int32_t>(values.size());
    rg.trace1.samples = Block(values);
    SweepFileWindowSetSwRg(&status, sweep, 0, &rg);
  }
  Say("go");
  const char* path = target.c_str();
  SweepFileWindowSaveFile(&status, &path);
  return status == 0;
}

bool SaveTable(const std::string& target, int version) {
  QByteArray bytes(3 << 20, '\0');
  for (qsizetype k = 0; k < bytes.size(); ++k)
    bytes[k] = static_cast<char>((k * 7 + version) & 0xFF);
  QString reason;
  Say("go");
  return vdk::EgWriteAtomically(QString::fromStdString(target), bytes, reason);
}

bool SaveSettings(const std::string& target, int version) {
  platform::IniDocument doc;
  if (!doc.load(target)) return false;
  for (int w = 0; w < 200; ++w)
    for (int k = 0; k < 40; ++k)
      doc.set("Window " + std::to_string(w), "Key" + std::to_string(k),
              std::to_string(version * 1000 + w * 40 + k) + " some text to make the line longer");
  Say("go");
  return doc.save(target) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  const platform::cli::CommandLine line = platform::cli::Parse(argc, argv, {});
  if (line.help)
    return platform::cli::Help(
        "usage: vdkview_save_child sweep|table|settings TARGET VERSION\n"
        "Saves TARGET as the program does, printing \"go\" before the rename and \"done\"\n"
        "after it (the kill-during-save test's child).\n"
        "  -h, --help  print this help and end\n");
  if (!line.error.empty()) return platform::cli::Refuse("vdkview_save_child", line.error);
  if (line.arguments.size() != 3)
    return platform::cli::Refuse("vdkview_save_child", "KIND TARGET VERSION expected");
  const std::string kind = line.arguments[0];
  const std::string target = line.arguments[1];
  const int version = std::atoi(line.arguments[2].c_str());
  bool ok = false;
  if (kind == "sweep")
    ok = SaveSweep(target, version);
  else if (kind == "table")
    ok = SaveTable(target, version);
  else if (kind == "settings")
    ok = SaveSettings(target, version);
  else
    return 2;
  if (!ok) return 1;
  Say("done");
  return 0;
}
