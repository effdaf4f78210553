// lngtext: prints a text of the language library by number, to check the table.
//
//   lngtext NUMBER [ARGUMENT...]
//
// With arguments (at most ten) the text is formatted as the program would format it. The text is
// printed in UTF-8 with a final new line; "@1" to "@5" stay as they are. Exit status 1 when the
// table has no text of that number.
#include <kxlng/kxlng.h>
#include <platform/autostr.h>
#include <platform/cli.h>
#include <platform/text.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  const platform::cli::CommandLine line = platform::cli::Parse(argc, argv, {});
  if (line.help)
    return platform::cli::Help(
        "usage: lngtext NUMBER [ARGUMENT...]\n"
        "Prints the language library's text of that number in UTF-8; with arguments (at most\n"
        "ten) formatted as the program formats it.\n"
        "  -h, --help  print this help and end\n"
        "exit status: 0 printed, 1 no text of that number, 2 a wrong call\n");
  if (!line.error.empty()) return platform::cli::Refuse("lngtext", line.error);
  if (line.arguments.empty() || line.arguments.size() > 11)
    return platform::cli::Refuse("lngtext", "a text number and at most ten arguments expected");
  // The arguments from the number on (options end before it).
  argv += argc - int(line.arguments.size()) - 1;
  argc = int(line.arguments.size()) + 1;
  uint32_t id = 0;
  const char* last = argv[1] + std::strlen(argv[1]);
  auto [end, ec] = std::from_chars(argv[1], last, id);
  if (ec != std::errc() || end != last || end == argv[1])
    return platform::cli::Refuse("lngtext", std::string(argv[1]) + " is not a text number");

  // Texts are never empty, so an empty result means the number is missing.
  platform::AutoStr text(LngGetStr(id, ""));
  if (text.byteLength() == 0) {
    std::fprintf(stderr, "lngtext: no text %u\n", id);
    return 1;
  }
  if (argc > 2) {
    // Arguments arrive in the terminal's UTF-8; the library works in Windows-1252.
    std::string args[10];
    const char* ptrs[10] = {};
    for (int i = 2; i < argc; ++i) {
      auto converted = platform::text::Utf8ToCp1252(argv[i]);
      if (!converted) {
        std::fprintf(stderr, "lngtext: argument %d has a character outside Windows-1252\n", i - 1);
        return 2;
      }
      args[i - 2] = *converted;
      ptrs[i - 2] = args[i - 2].c_str();
    }
    text.reset(LngGetStrArgs(id, "", ptrs[0], ptrs[1], ptrs[2], ptrs[3], ptrs[4], ptrs[5], ptrs[6],
                             ptrs[7], ptrs[8], ptrs[9]));
  }
  std::string out = platform::text::Cp1252ToUtf8(text.bytes()) + "\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}
