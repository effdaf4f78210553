// GenFileSaveDlg and the other windowing services that the program lends the library.
#include "save_dialog.h"

#include <kxgen/kxgen.h>
#include <platform/autostr.h>
#include <platform/guard.h>

#include <mutex>

#include "text_util.h"

namespace kxgen {

std::vector<FilterEntry> ParseFilter(std::string_view filter) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (size_t bar; (bar = filter.find('|', start)) != std::string_view::npos; start = bar + 1) {
    fields.emplace_back(filter.substr(start, bar - start));
  }
  if (start < filter.size()) fields.emplace_back(filter.substr(start));
  std::vector<FilterEntry> entries;
  for (size_t i = 0; i + 1 < fields.size(); i += 2) entries.push_back({fields[i], fields[i + 1]});
  return entries;
}

std::string FilterExtension(std::string_view filter, int k) {
  if (k < 1) return {};
  // The pattern of filter k follows the (2k - 1)-th bar.
  size_t pos = 0;
  for (int bars = 0; bars < 2 * k - 1; ++bars) {
    pos = filter.find('|', pos);
    if (pos == std::string_view::npos) return {};
    ++pos;
  }
  std::string_view pattern = filter.substr(pos);
  pattern = pattern.substr(0, pattern.find('|'));
  const size_t dot = pattern.find('.');
  if (dot == std::string_view::npos) return {};
  std::string_view ext = pattern.substr(dot + 1);
  return Lower(ext.substr(0, ext.find(';')));
}

namespace {

std::string WithExtension(const PathParts& parts, const std::string& ext) {
  std::string named = Lower(parts.name);
  if (!ext.empty()) named += "." + ext;
  return parts.drive + parts.folder + named;
}

}  // namespace

std::string NameForFilter(std::string_view nameField, std::string_view filter, int k) {
  return WithExtension(SplitPathParts(nameField), FilterExtension(filter, k));
}

std::optional<std::string> ConfirmName(std::string_view nameField, std::string_view filter, int k) {
  const PathParts parts = SplitPathParts(nameField);
  const std::string ext = FilterExtension(filter, k);
  if (!parts.ext.empty() || ext.empty() || parts.name.empty()) return std::nullopt;
  return WithExtension(parts, ext);
}

std::string CompleteChosenPath(std::string_view path, std::string_view filter, int k) {
  std::string out(path);
  if (SplitPathParts(path).ext.empty()) {
    const std::string ext = FilterExtension(filter, k);
    if (!ext.empty()) out += "." + ext;
  }
  return out;
}

namespace {

std::mutex hooksMutex;
GenUiHooks hooks{};

GenUiHooks CurrentHooks() {
  std::scoped_lock lock(hooksMutex);
  return hooks;
}

// The rule functions as the dialog sees them: C calls returning automation strings.
char* FilterExtensionC(const char* filter, int32_t index) {
  return platform::Guard(nullptr,
                         [&] { return NewBytes(FilterExtension(filter ? filter : "", index)); });
}

char* NameForFilterC(const char* nameField, const char* filter, int32_t index) {
  return platform::Guard(nullptr, [&] {
    return NewBytes(NameForFilter(nameField ? nameField : "", filter ? filter : "", index));
  });
}

char* ConfirmNameC(const char* nameField, const char* filter, int32_t index) {
  return platform::Guard(nullptr, [&]() -> char* {
    const auto name = ConfirmName(nameField ? nameField : "", filter ? filter : "", index);
    return name ? NewBytes(*name) : nullptr;
  });
}

}  // namespace

}  // namespace kxgen

extern "C" {

void GenSetUiHooks(const GenUiHooks* newHooks) noexcept {
  platform::Guard([&] {
    std::scoped_lock lock(kxgen::hooksMutex);
    kxgen::hooks = newHooks ? *newHooks : GenUiHooks{};
  });
}

int32_t GenDoEvents(void) noexcept {
  return platform::Guard(0, [] {
    const GenUiHooks h = kxgen::CurrentHooks();
    return h.doEvents ? h.doEvents() : 0;
  });
}

uintptr_t GenWindowFromPoint(int32_t x, int32_t y) noexcept {
  return platform::Guard(0, [&]() -> uintptr_t {
    const GenUiHooks h = kxgen::CurrentHooks();
    return h.windowFromPoint ? h.windowFromPoint(x, y) : 0;
  });
}

char* GenFileSaveDlg(uintptr_t owner, const char* title, const char* filter, int16_t filterIndex,
                     int32_t flags, const char* helpFile, int16_t helpContext,
                     const char* initialFolder, const char* initialName) noexcept {
  return platform::Guard(nullptr, [&]() -> char* {
    const GenUiHooks h = kxgen::CurrentHooks();
    if (!h.fileSaveDialog) return nullptr;
    const std::string filterText = filter ? filter : "";
    const std::vector<kxgen::FilterEntry> entries = kxgen::ParseFilter(filterText);
    std::vector<const char*> descriptions, patterns;
    for (const auto& e : entries) {
      descriptions.push_back(e.description.c_str());
      patterns.push_back(e.pattern.c_str());
    }
    GenSaveDialogRequest request{};
    request.owner = owner;
    request.title = title ? title : "";
    request.filter = filterText.c_str();
    request.filterCount = static_cast<int32_t>(entries.size());
    request.filterDescriptions = descriptions.data();
    request.filterPatterns = patterns.data();
    request.filterIndex = filterIndex;
    request.flags = flags;
    request.helpFile = helpFile ? helpFile : "";
    request.helpContext = helpContext;
    request.initialFolder = initialFolder && *initialFolder ? initialFolder : nullptr;
    request.initialName = initialName ? initialName : "";
    request.filterExtension = kxgen::FilterExtensionC;
    request.nameForFilter = kxgen::NameForFilterC;
    request.confirmName = kxgen::ConfirmNameC;

    int32_t chosenIndex = filterIndex;
    platform::AutoStr chosen(h.fileSaveDialog(&request, &chosenIndex));
    if (!chosen.get()) return nullptr;
    return kxgen::NewBytes(kxgen::CompleteChosenPath(chosen.bytes(), filterText, chosenIndex));
  });
}

}  // extern "C"
