/*
 * Carries texts and errors across the export boundary. In-texts become strings the library owns,
 * out-texts become new automation strings for the caller to free, and RunExportBody runs an
 * export's body and turns its exceptions into status codes. The kept error text is one static
 * object shared by the guard and the typed handlers, so a later failure can replace it. Text
 * helpers that take a status reset it to 0 first, wiping whatever an earlier step wrote there.
 */
#include "api/Frame.h"

#include <platform/autostr.h>
#include <platform/text.h>

#include <algorithm>
#include <cstring>

#include "api/Boundary.h"

namespace Kdl::Api {

namespace {

void SetStatus(int16_t* status, int16_t value) {
  if (status) *status = value;
}

char16_t* NewUtf16(std::u16string_view text) {
  return AutoStrAllocUtf16(text.data(), static_cast<uint32_t>(text.size()));
}

}  // namespace

platform::ErrorText& LastError() {
  static platform::ErrorText text;
  return text;
}

std::string ErrorText() {
  return LastError().get().substr(0, kMaxErrorText);
}

void KeepErrorText(const char* what) {
  LastError().set(what);
}

std::string InText(int16_t* status, const char* const* text) {
  SetStatus(status, kOk);
  if (!text || !*text) {
    SetStatus(status, kNullText);
    return {};
  }
  return *text;
}

std::string InTextNoStatus(const char* const* text) {
  return text && *text ? std::string(*text) : std::string();
}

std::u16string InWideStringNoStatus(const char* const* text) {
  const std::string narrow = InTextNoStatus(text);
  std::u16string wide(std::min(narrow.size(), kMaxWideInText), u'\0');
  WidenChars(wide.data(), narrow.c_str(), wide.size());
  return wide;
}

std::u16string InWideString(int16_t* status, const char* const* text) {
  SetStatus(status, kOk);
  if (!text || !*text) SetStatus(status, kNullText);
  return InWideStringNoStatus(text);
}

std::string PathFromText(std::string_view text) {
  return std::string(text);
}

char16_t* OutText(int16_t* status, std::string_view text) {
  SetStatus(status, kOk);
  return NewUtf16(platform::text::Cp1252ToUtf16(text.substr(0, kMaxOutText)));
}

char16_t* OutWideText(int16_t* status, std::u16string_view text) {
  std::string narrow(text.size(), '\0');
  for (size_t k = 0; k < text.size(); ++k) {
    // The check covers the whole text, even characters after a NUL that the cut below would drop.
    // Characters U+0080 to U+009F pass and are then read as Windows-1252, so U+0080 comes out as
    // the euro sign.
    if (text[k] > 0xFF) return OutText(status, {});
    narrow[k] = static_cast<char>(text[k]);
  }
  // The text ends at its first NUL, as a C string does.
  narrow.resize(std::strlen(narrow.c_str()));
  return OutText(status, narrow);
}

void WidenChars(char16_t* destination, const char* source, size_t n) {
  for (size_t k = 0; k < n; ++k) {
    // Where char is signed, a byte such as 0xE9 would otherwise be sign-extended to 0xFFE9 instead
    // of becoming 0x00E9.
    destination[k] = static_cast<unsigned char>(source[k]);
    if (source[k] == '\0') break;
  }
}

void NarrowChars(char* destination, const char16_t* source, size_t n) {
  for (size_t k = 0; k < n; ++k) {
    destination[k] = static_cast<char>(source[k] & 0xFF);
    if (source[k] == u'\0') break;
  }
}

void CopyFixedText(char* destination, std::string_view source, size_t n) {
  // The text ends at its first NUL, as the stored 8-bit texts do.
  const size_t length = std::min({source.size(), source.find('\0'), n});
  std::memcpy(destination, source.data(), length);
  std::memset(destination + length, 0, n - length);
}

namespace detail {

void RunExportBody(int16_t* status, const ErrorCodes& codes, void (*body)(void*),
                   void* context) noexcept {
  namespace ser = Sys::Serialization;
  auto typed = [&](int16_t code, const std::exception& e) {
    // A code of 0 means the export has no code of its own for this type. The rethrow passes on the
    // exception that the calling handler is still holding, and the guard reports it as kException;
    // LoadFile in Families.h relies on this for a WriteError.
    if (code == 0) throw;
    if (codes.keepText) KeepErrorText(e.what());
    SetStatus(status, code);
  };
  platform::Guard([status] { SetStatus(status, kException); },
                  [&] {
                    try {
                      body(context);
                    } catch (const ser::TypeMismatch& e) {
                      typed(codes.typeMismatch, e);
                    } catch (const ser::ReadError& e) {
                      typed(codes.read, e);
                    } catch (const ser::WriteError& e) {
                      typed(codes.write, e);
                    } catch (const ser::PointerError& e) {
                      typed(codes.pointer, e);
                    }
                  },
                  LastError());
}

}  // namespace detail

}  // namespace Kdl::Api
