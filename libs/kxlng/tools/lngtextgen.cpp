// lngtextgen: compiles a text table source (texts/enu.tsv) into C++ for the language library.
//
//   lngtextgen INPUT.tsv OUTPUT.cpp FUNCTION
//
// OUTPUT.cpp defines `const kxlng::TableView& kxlng::FUNCTION()`. The input format is described at
// the top of texts/enu.tsv. Any error stops the build with "INPUT:LINE: reason" and writes nothing.
#include <platform/cli.h>
#include <platform/files.h>
#include <platform/numtext.h>
#include <platform/text.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

constexpr size_t kMaxTextBytes = 2047;  // a text buffer of the library, without its NUL

struct InputError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Converts the literal UTF-8 run to Windows-1252 and appends it.
void AppendConverted(std::string& out, std::string_view utf8) {
  if (utf8.empty()) return;
  if (!platform::text::IsValidUtf8(utf8)) throw InputError("the text is not valid UTF-8");
  size_t bad = 0;
  std::optional<std::string> bytes = platform::text::Utf8ToCp1252(utf8, &bad);
  if (!bytes) {
    throw InputError("character at byte " + std::to_string(bad + 1) +
                     " of the text has no Windows-1252 code");
  }
  out += *bytes;
}

// The 8-bit text of a quoted field `"..."` with C escapes; nothing may follow but blanks.
std::string ParseQuoted(std::string_view field) {
  if (field.empty() || field.front() != '"') throw InputError("the text must be in double quotes");
  std::string out;
  std::string run;  // literal UTF-8 not yet converted
  size_t i = 1;
  for (;; ++i) {
    if (i >= field.size()) throw InputError("the closing double quote is missing");
    char c = field[i];
    if (c == '"') break;
    if (c != '\\') {
      if (static_cast<unsigned char>(c) < 0x20) throw InputError("control character in the text");
      run.push_back(c);
      continue;
    }
    if (++i >= field.size()) throw InputError("the closing double quote is missing");
    char e = field[i];
    char byte = 0;
    switch (e) {
      case 'n':
        byte = '\n';
        break;
      case 't':
        byte = '\t';
        break;
      case 'r':
        byte = '\r';
        break;
      case '"':
        byte = '"';
        break;
      case '\\':
        byte = '\\';
        break;
      default:
        throw InputError(std::string("unknown escape \\") + e);
    }
    AppendConverted(out, run);
    run.clear();
    out.push_back(byte);
  }
  AppendConverted(out, run);
  std::string_view rest = field.substr(i + 1);
  if (rest.find_first_not_of(" \t\r") != std::string_view::npos) {
    throw InputError("text after the closing double quote");
  }
  if (out.empty()) throw InputError("empty text (leave the line out instead)");
  if (out.size() > kMaxTextBytes) {
    throw InputError("text of " + std::to_string(out.size()) + " bytes, at most " +
                     std::to_string(kMaxTextBytes));
  }
  return out;
}

uint32_t ParseId(std::string_view field) {
  uint32_t id = 0;
  auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), id);
  if (field.empty() || ec != std::errc() || end != field.data() + field.size()) {
    throw InputError("the number must be a decimal from 0 to 4294967295");
  }
  return id;
}

std::map<uint32_t, std::string> ParseTable(std::string_view source, const std::string& name) {
  std::map<uint32_t, std::string> texts;
  size_t lineNo = 0;
  size_t pos = 0;
  while (pos < source.size()) {
    size_t end = source.find('\n', pos);
    if (end == std::string_view::npos) end = source.size();
    std::string_view line = source.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    try {
      if (line.find_first_not_of(" \t\r") == std::string_view::npos || line.front() == '#') {
        continue;
      }
      size_t tab = line.find('\t');
      if (tab == std::string_view::npos) throw InputError("expected NUMBER, TAB, \"TEXT\"");
      uint32_t id = ParseId(line.substr(0, tab));
      std::string text = ParseQuoted(line.substr(tab + 1));
      if (!texts.emplace(id, std::move(text)).second) {
        throw InputError("number " + std::to_string(id) + " appears twice");
      }
    } catch (const InputError& e) {
      throw InputError(name + ":" + std::to_string(lineNo) + ": " + e.what());
    }
  }
  if (texts.empty()) throw InputError(name + ": the table holds no text");
  return texts;
}

std::string CppLiteral(std::string_view bytes) {
  std::string out = "\"";
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\' && c != '?') {
      out.push_back(static_cast<char>(c));
    } else {
      out += '\\';
      platform::numtext::AppendPadded(out, c, 3, 8);
    }
  }
  return out + "\"";
}

std::string Generate(const std::map<uint32_t, std::string>& texts, const std::string& name,
                     const std::string& function) {
  std::string entries;
  std::string blocks;
  uint64_t offset = 0;
  for (const auto& [id, text] : texts) {
    entries += "    {" + std::to_string(id) + "u, " + std::to_string(offset) + "u, " +
               std::to_string(text.size()) + "u},\n";
    blocks += "    " + CppLiteral(text) + "\n";
    offset += text.size();
  }
  if (offset > UINT32_MAX) throw InputError(name + ": the table is too large");
  return "// Generated by lngtextgen from " + name +
         ". Do not edit.\n"
         "#include \"string_table.h\"\n\n"
         "namespace kxlng {\nnamespace {\n\n"
         "constexpr Entry kEntries[] = {\n" +
         entries +
         "};\n\n"
         "constexpr char kText[] =\n" +
         blocks +
         "    \"\";\n\n"
         "}  // namespace\n\n"
         "const TableView& " +
         function +
         "() {\n"
         "  static const TableView table(kEntries, kText);\n"
         "  return table;\n}\n\n"
         "}  // namespace kxlng\n";
}

}  // namespace

int main(int argc, char** argv) {
  const platform::cli::CommandLine line = platform::cli::Parse(argc, argv, {});
  if (line.help)
    return platform::cli::Help(
        "usage: lngtextgen INPUT.tsv OUTPUT.cpp FUNCTION\n"
        "Compiles a text table into C++ that defines kxlng::FUNCTION().\n"
        "  -h, --help  print this help and end\n");
  if (!line.error.empty()) return platform::cli::Refuse("lngtextgen", line.error);
  if (line.arguments.size() != 3)
    return platform::cli::Refuse("lngtextgen", "INPUT.tsv OUTPUT.cpp FUNCTION expected");
  const std::string input = line.arguments[0];
  const std::string output = line.arguments[1];
  try {
    std::string source;
    // A text table of some thousand texts is a few hundred KB.
    constexpr uint64_t kMaxTableBytes = 64u << 20;
    if (int err = platform::files::ReadFile(input, source, kMaxTableBytes)) {
      std::fprintf(stderr, "%s: cannot read: %s\n", input.c_str(), std::strerror(err));
      return 1;
    }
    std::string name = input.substr(input.find_last_of('/') + 1);
    std::string code = Generate(ParseTable(source, name), name, line.arguments[2]);
    if (int err = platform::files::WriteFileAtomically(output, code)) {
      std::fprintf(stderr, "%s: cannot write: %s\n", output.c_str(), std::strerror(err));
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
