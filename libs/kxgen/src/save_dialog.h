// The rules of the save dialog, kept apart from any toolkit: the program's dialog calls them
// through the request that GenFileSaveDlg hands it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kxgen {

struct FilterEntry {
  std::string description;
  std::string pattern;
};

// "description|pattern|description|pattern|" as pairs; an unpaired tail is dropped.
std::vector<FilterEntry> ParseFilter(std::string_view filter);

// Lower-cased extension of filter k (from 1): the pattern's text after its first "." up to ";"
// or its end. "" when k is out of range or the pattern has no dot.
std::string FilterExtension(std::string_view filter, int k);

// The name field after the user switched to filter k: name, ".", extension, in lower case.
std::string NameForFilter(std::string_view nameField, std::string_view filter, int k);

// On OK: nothing when the name is accepted as typed, else the name that replaces it (the
// lower-cased name with the current filter's extension), which is then accepted.
std::optional<std::string> ConfirmName(std::string_view nameField, std::string_view filter, int k);

// The path the dialog returns: with filter k's extension appended when it has none.
std::string CompleteChosenPath(std::string_view path, std::string_view filter, int k);

}  // namespace kxgen
