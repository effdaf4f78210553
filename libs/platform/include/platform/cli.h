// The command line of the programs without Qt: getopt_long over a table of long options, with
// -h/--help always known. Help goes to standard output with exit 0; a wrong call gets one line
// on standard error and exit 2.
#pragma once

#include <getopt.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace platform::cli {

struct Option {
  const char* name;  // the long name, without "--"
  bool takesValue = false;
};

struct CommandLine {
  bool help = false;
  std::string error;  // empty when the line was read
  // The options in their order, each with its value ("" for a switch).
  std::vector<std::pair<std::string, std::string>> options;
  std::vector<std::string> arguments;  // the rest, from the first non-option on
  // The first option's value; `fallback` when it was not given.
  std::string value(const std::string& name, const std::string& fallback = {}) const {
    for (const auto& [n, v] : options)
      if (n == name) return v;
    return fallback;
  }
  bool has(const std::string& name) const {
    for (const auto& o : options)
      if (o.first == name) return true;
    return false;
  }
};

// Options end at the first argument that is not one (or at "--"): what follows is left as it
// is, leading dashes too. Unique abbreviations of long names are taken, as getopt_long does.
inline CommandLine Parse(int argc, char** argv, const std::vector<Option>& known) {
  std::vector<option> table;
  table.push_back({"help", no_argument, nullptr, 'h'});
  for (const Option& o : known)
    table.push_back({o.name, o.takesValue ? required_argument : no_argument, nullptr, 0});
  table.push_back({nullptr, 0, nullptr, 0});
  CommandLine line;
  optind = 0;  // a fresh scan (GNU getopt)
  opterr = 0;  // the messages are ours
  for (;;) {
    int index = -1;
    const int c = getopt_long(argc, argv, "+:h", table.data(), &index);
    if (c == -1) break;
    if (c == 'h') {
      line.help = true;
      return line;
    }
    if (c == '?' || c == ':') {
      const std::string given = optind > 0 && optind <= argc ? argv[optind - 1] : "";
      line.error = c == ':'
                       ? given + " needs a value"
                       : "unknown option " + (optopt ? "-" + std::string(1, char(optopt)) : given);
      return line;
    }
    line.options.emplace_back(table[size_t(index)].name, optarg ? optarg : "");
  }
  for (int i = optind; i < argc; ++i) line.arguments.emplace_back(argv[i]);
  return line;
}

// Prints the usage on standard output; 0.
inline int Help(const char* usage) {
  std::fputs(usage, stdout);
  return 0;
}

// Prints "<program>: <why>" and a pointer to --help on standard error; 2.
inline int Refuse(const char* program, const std::string& why) {
  std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", program, why.c_str(),
               program);
  return 2;
}

}  // namespace platform::cli
