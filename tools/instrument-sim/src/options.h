// Command-line options of the simulated instrument.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sim {

enum class CatalogLayout { Dated, Numeric };
enum class BadBlock { None, Indefinite, Letter, Short, Text, Trailer };

struct Options {
  uint16_t port = 5555;
  std::string root;
  std::string logFile;
  std::string idn = "NORVALIS,VDK,100001,1.00";
  std::string active = ".system/active.set";  // relative to the root
  // When not empty, the active dataset of each SYST:SET? query in turn (relative to the root);
  // the last one answers every later query.
  std::vector<std::string> activeSequence;
  std::string screen;  // a PNG file; empty: a drawn test picture
  CatalogLayout layout = CatalogLayout::Dated;
  std::optional<uint64_t> usedBytes;
  std::optional<uint64_t> freeBytes;

  // Faults. Each applies to messages whose command starts with faultOn (all when empty).
  std::string faultOn;
  std::optional<uint64_t> closeAfterSent;
  std::optional<uint64_t> closeAfterReceived;
  int delayMs = 0;
  // Blocks sent in pieces of this many bytes with a pause after each (0: at full speed).
  uint64_t slowPiece = 0;
  int slowPauseMs = 0;
  size_t overlong = 0;
  BadBlock badBlock = BadBlock::None;
  std::optional<std::string> errorCode;
  size_t manyEntries = 0;
  // Commands starting with this are refused (-250) without being run; empty: none.
  std::string refuse;
  bool hostileNames = false;
  // A line sent after the reply, as an instrument one answer ahead would.
  std::optional<std::string> extraLine;
};

// Parses argv; on failure returns false with a message in `error`. `help` is set for --help.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error, bool& help);

extern const char* const kUsage;

}  // namespace sim
