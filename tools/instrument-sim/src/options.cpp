/*
 * Turns the command line into an Options value and holds the usage text. getopt_long splits the
 * words by the table kLongOptions, then a chain of name comparisons in ParseOptions checks each
 * value and stores it, so a new option needs a row in the table, a branch in the chain and a line
 * in the usage text. The first bad value ends the parse with a message. An option that is not
 * given leaves its member alone, so the defaults are the initialisers of Options.
 */
#include "options.h"

#include <getopt.h>

#include <charconv>
#include <cstring>
#include <string_view>

namespace sim {

// The defaults named in this text are written out by hand and must be kept equal to the
// initialisers in Options.
const char* const kUsage =
    "usage: instrument-sim --root DIR [options]\n"
    "  -h, --help             print this help and end\n"
    "  --port N               TCP port on 127.0.0.1 (default 5555; 0 picks a free one)\n"
    "  --root DIR             folder served as the instrument's file system\n"
    "  --log FILE             wire log of everything received and sent\n"
    "  --idn TEXT             answer to *IDN? (default NORVALIS,VDK,100001,1.00)\n"
    "  --active FILE          active dataset, relative to the root (default .system/active.set)\n"
    "  --active-sequence F,F  active datasets of the SYST:SET? queries in turn, the last kept\n"
    "  --screen FILE          PNG sent for DISP:WIND:FETC? (default: a drawn test picture)\n"
    "  --catalog-layout L     dated (default) or numeric catalog entries\n"
    "  --memory USED,FREE     memory figures of MMEM:CAT? (default: the root's file system)\n"
    "faults (each for messages whose command starts with --fault-on TEXT, else for all):\n"
    "  --fault-on TEXT        command prefix that arms the faults below, e.g. MMEM:FILE?\n"
    "  --close-after N        close the connection after sending N more bytes\n"
    "  --close-after-recv N   close the connection after receiving N more bytes\n"
    "  --delay MS             wait before answering\n"
    "  --slow-block N,MS      send blocks in pieces of N bytes, MS milliseconds apart\n"
    "  --overlong N           answer with a reply of N characters\n"
    "  --bad-block KIND       indefinite | letter | short | text | trailer\n"
    "  --error-code CODE      the next error query answers CODE (any text)\n"
    "  --many-entries N       add N generated files to every file catalog\n"
    "  --refuse TEXT          refuse commands starting with TEXT (-250), running nothing\n"
    "  --hostile-names        add entries whose names would leave their folder\n"
    "  --extra-line TEXT      send the line TEXT after the reply\n";

namespace {

// Accepts plain decimal digits that fill the whole text. For "12x" from_chars stops at the x, so p
// is not the end and the result is false. A sign, a blank, an empty text and a value beyond 64
// bits are refused too.
bool Number(std::string_view s, uint64_t& out) {
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}

}  // namespace

// Every option with its argument kind; getopt_long parses, the chain below applies them.
constexpr option kLongOptions[] = {
    {"help", no_argument, nullptr, 'h'},
    {"hostile-names", no_argument, nullptr, 0},
    {"port", required_argument, nullptr, 0},
    {"root", required_argument, nullptr, 0},
    {"log", required_argument, nullptr, 0},
    {"idn", required_argument, nullptr, 0},
    {"active", required_argument, nullptr, 0},
    {"active-sequence", required_argument, nullptr, 0},
    {"screen", required_argument, nullptr, 0},
    {"catalog-layout", required_argument, nullptr, 0},
    {"memory", required_argument, nullptr, 0},
    {"refuse", required_argument, nullptr, 0},
    {"fault-on", required_argument, nullptr, 0},
    {"close-after", required_argument, nullptr, 0},
    {"close-after-recv", required_argument, nullptr, 0},
    {"delay", required_argument, nullptr, 0},
    {"slow-block", required_argument, nullptr, 0},
    {"overlong", required_argument, nullptr, 0},
    {"bad-block", required_argument, nullptr, 0},
    {"error-code", required_argument, nullptr, 0},
    {"many-entries", required_argument, nullptr, 0},
    {"extra-line", required_argument, nullptr, 0},
    {nullptr, 0, nullptr, 0},
};

// Members are set as the options are read, so after a failure out may be partly filled and should
// not be used.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error, bool& help) {
  help = false;
  optind = 0;  // a fresh scan (GNU getopt), also when called again
  opterr = 0;  // the messages are ours
  for (;;) {
    int index = -1;
    // The plus sign stops the scan at the first word that is no option, and the colon makes a
    // missing value come back as ':' where it would else be '?'. That lets the two cases have
    // different messages.
    const int c = getopt_long(argc, argv, "+:h", kLongOptions, &index);
    if (c == -1) break;
    if (c == 'h') {
      help = true;
      // Returns before the check for --root, so that --help works alone.
      return true;
    }
    if (c == '?' || c == ':') {
      // For a long option optind has already moved past the word at fault, so that word is the one
      // before it.
      const std::string given = argv[optind - 1];
      error = (c == ':' ? given + " needs a value" : "unknown option " + given);
      return false;
    }
    // getopt_long also takes unique abbreviations such as --po, so the name comes from the table
    // row and not from the word typed. The index is set here, since only long options other than
    // --help get this far.
    const std::string a = std::string("--") + kLongOptions[index].name;
    if (a == "--hostile-names") {
      out.hostileNames = true;
      // The only option left without a value. It has to be dealt with before optarg is read, which
      // is null for it, and a std::string must not be built from null.
      continue;
    }
    const std::string v = optarg;
    uint64_t n = 0;
    // Parses v into n and fills in the error, so that a branch only has to return. The same
    // message covers a text that is no number and one above max.
    auto needNumber = [&](uint64_t max) {
      if (!Number(v, n) || n > max) {
        error = a + ": not a number: " + v;
        return false;
      }
      return true;
    };
    if (a == "--port") {
      if (!needNumber(65535)) return false;
      out.port = static_cast<uint16_t>(n);
    } else if (a == "--root") {
      out.root = v;
    } else if (a == "--log") {
      out.logFile = v;
    } else if (a == "--idn") {
      out.idn = v;
    } else if (a == "--active") {
      out.active = v;
    } else if (a == "--active-sequence") {
      // A repeated option replaces the earlier list and does not extend it.
      out.activeSequence.clear();
      size_t from = 0;
      for (;;) {
        const size_t comma = v.find(',', from);
        // For "a,b" the first comma is at 1, which gives "a" and from = 2. Then find returns npos,
        // and substr cuts the huge count to the end of the text, giving "b". The list therefore
        // has at least one entry afterwards, which setQuery needs for its size() - 1.
        out.activeSequence.push_back(v.substr(from, comma - from));
        if (comma == std::string::npos) break;
        from = comma + 1;
      }
    } else if (a == "--screen") {
      out.screen = v;
    } else if (a == "--catalog-layout") {
      if (v == "dated")
        out.layout = CatalogLayout::Dated;
      else if (v == "numeric")
        out.layout = CatalogLayout::Numeric;
      else {
        error = "--catalog-layout: dated or numeric";
        return false;
      }
    } else if (a == "--memory") {
      const size_t comma = v.find(',');
      uint64_t used = 0, free = 0;
      if (comma == std::string::npos || !Number(std::string_view(v).substr(0, comma), used) ||
          !Number(std::string_view(v).substr(comma + 1), free)) {
        error = "--memory: USED,FREE";
        return false;
      }
      // The two figures are set together or not at all. memoryHeader tests only usedBytes and then
      // reads freeBytes as well.
      out.usedBytes = used;
      out.freeBytes = free;
    } else if (a == "--refuse") {
      out.refuse = v;
    } else if (a == "--extra-line") {
      out.extraLine = v;
    } else if (a == "--fault-on") {
      out.faultOn = v;
    } else if (a == "--close-after") {
      if (!needNumber(UINT64_MAX)) return false;
      out.closeAfterSent = n;
    } else if (a == "--close-after-recv") {
      if (!needNumber(UINT64_MAX)) return false;
      out.closeAfterReceived = n;
    } else if (a == "--delay") {
      // The limit of one hour in milliseconds also keeps the cast to int in range.
      if (!needNumber(3'600'000)) return false;
      out.delayMs = static_cast<int>(n);
    } else if (a == "--slow-block") {
      const size_t comma = v.find(',');
      uint64_t bytes = 0, ms = 0;
      if (comma == std::string::npos || !Number(v.substr(0, comma), bytes) ||
          !Number(v.substr(comma + 1), ms) || bytes == 0 || ms > 3'600'000) {
        error = "--slow-block needs N,MS (N > 0)";
        return false;
      }
      out.slowPiece = bytes;
      out.slowPauseMs = static_cast<int>(ms);
    } else if (a == "--overlong") {
      if (!needNumber(100'000'000)) return false;
      out.overlong = n;
    } else if (a == "--bad-block") {
      if (v == "indefinite")
        out.badBlock = BadBlock::Indefinite;
      else if (v == "letter")
        out.badBlock = BadBlock::Letter;
      else if (v == "short")
        out.badBlock = BadBlock::Short;
      else if (v == "text")
        out.badBlock = BadBlock::Text;
      else if (v == "trailer")
        out.badBlock = BadBlock::Trailer;
      else {
        error = "--bad-block: indefinite, letter, short, text or trailer";
        return false;
      }
    } else if (a == "--error-code") {
      out.errorCode = v;
    } else if (a == "--many-entries") {
      if (!needNumber(10'000'000)) return false;
      out.manyEntries = n;
    } else {
      // Reached by an option that has a row in the table but no branch in this chain.
      error = "unknown option " + a;
      return false;
    }
  }
  // The scan stopped at the first word that is no option, so anything left over is an error.
  if (optind < argc) {
    error = std::string("unexpected argument ") + argv[optind];
    return false;
  }
  if (out.root.empty()) {
    error = "--root is required";
    return false;
  }
  return true;
}

}  // namespace sim
