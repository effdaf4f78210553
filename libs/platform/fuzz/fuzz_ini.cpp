// Fuzzes the settings-file parser (a file the user may edit): every key of every section is
// read, keys are set and removed, and a rewrite is stable after the first one.
#include <platform/ini.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// The document's text once more through the parser: the same text.
void CheckStable(const platform::IniDocument& doc) {
  const std::string once = doc.text();
  platform::IniDocument again;
  again.parse(once);
  Check(again.text() == once);
}

template <class List>
long CountOf(const List& list, std::string_view name) {
  return std::count_if(list.begin(), list.end(), [&](const std::string& s) {
    return std::equal(s.begin(), s.end(), name.begin(), name.end(), [](char a, char b) {
      return std::tolower(static_cast<unsigned char>(a)) ==
             std::tolower(static_cast<unsigned char>(b));
    });
  });
}

// A value that reads back as written: one line, no blanks around it, not enclosed in quotes.
std::string PlainValue(std::string_view from) {
  std::string v(from.substr(0, 32));
  for (char& c : v)
    if (c == '\n' || c == '\r' || c == ' ' || c == '\t' || c == '"' || c == '\'') c = '_';
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  platform::IniDocument doc;
  doc.parse(text);
  CheckStable(doc);

  const std::vector<std::string> sections = doc.sections();
  for (const std::string& s : sections) {
    Check(doc.hasSection(s));
    for (const std::string& k : doc.keys(s)) {
      const auto v = doc.get(s, k);
      Check(v.has_value());
      Check(doc.getString(s, k, "absent") == *v);
      (void)doc.getInt(s, k, -1);
    }
  }

  const std::string value = PlainValue(text);
  // A new key in a new section, then a key of the file changed and one removed.
  doc.set("fuzz section", "fuzz key", value);
  Check(doc.get("FUZZ SECTION", "Fuzz Key") == value);
  CheckStable(doc);
  if (!sections.empty()) {
    const std::string& s = sections[size % sections.size()];
    const std::vector<std::string> keys = doc.keys(s);
    if (!keys.empty()) {
      const std::string& k = keys[size % keys.size()];
      doc.set(s, k, value);
      Check(doc.get(s, k) == value);
      CheckStable(doc);
      const long before = CountOf(keys, k);
      doc.removeKey(s, k);
      Check(CountOf(doc.keys(s), k) == before - 1);
      CheckStable(doc);
    }
    const long before = CountOf(doc.sections(), s);
    doc.removeSection(s);
    Check(CountOf(doc.sections(), s) == before - 1);
    CheckStable(doc);
  }
  return 0;
}
