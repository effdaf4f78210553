// The frame that every export of libmedax follows: the status codes, the last exception text, and
// the text adapters between the 8-bit texts the program passes in and the UTF-16 automation
// strings it gets back.
//
// In-texts arrive as a reference to an 8-bit text: the address of a variable that holds the
// address of a NUL-terminated Windows-1252 text, or holds null (no text). Out-texts are new
// UTF-16 automation strings of at most 199 characters that the caller frees with AutoStrFree.
#pragma once

#include <medax/status.h>
#include <platform/guard.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Kdl::Api {

// The status codes the exports write.
enum Status : int16_t {
  kOk = MEDAX_OK,
  kFailed = MEDAX_FAILED,       // nothing suitable loaded, not supported, or failed as a whole
  kNullText = MEDAX_NULL_TEXT,  // an in-text was null; the operation went on with the empty text
  kUnsupported = MEDAX_UNSUPPORTED_MODE,  // an older-generation dataset of an unsupported mode
  kException = MEDAX_EXCEPTION,           // any other exception; its text is kept
  kTypeMismatch = MEDAX_TYPE_MISMATCH,    // Sys::Serialization::TypeMismatch
  // Sys::Serialization::WriteError, or a table's check refused a save
  kWriteError = MEDAX_WRITE_ERROR,
  // Sys::Serialization::ReadError (also a file that cannot be opened)
  kReadError = MEDAX_READ_ERROR,
  kPointerError = MEDAX_POINTER_ERROR,  // Sys::Serialization::PointerError
};

// The last error text of the library's exports (platform::Guard keeps it there).
platform::ErrorText& LastError();
// At most 99 characters of the last kept text (empty at first).
std::string ErrorText();
// Keeps `what` as plain text.
void KeepErrorText(const char* what);

// The kept text is read back at most this long.
inline constexpr size_t kMaxErrorText = 99;

// Out-texts longer than this are cut.
inline constexpr size_t kMaxOutText = 199;
// Wide in-texts longer than this are cut.
inline constexpr size_t kMaxWideInText = 100;

// The text, or the empty text and status 4 for a null reference or a null text.
std::string InText(int16_t* status, const char* const* text);
// The same without touching a status.
std::string InTextNoStatus(const char* const* text);
// Widened byte by byte (a byte becomes the character of the same value), at most 100 characters.
std::u16string InWideString(int16_t* status, const char* const* text);
std::u16string InWideStringNoStatus(const char* const* text);

// A file path from an in-text: the file system's own bytes (UTF-8), taken as they are; a PC
// path is no stored field and goes through no code page.
std::string PathFromText(std::string_view text);

// The first 199 characters of a Windows-1252 text as a new UTF-16 automation string; status 0.
char16_t* OutText(int16_t* status, std::string_view text);
// A wide text narrowed byte for byte first; the empty text when any character is above U+00FF.
char16_t* OutWideText(int16_t* status, std::u16string_view text);

// At most n characters of an 8-bit text into 16-bit characters of the same value, the copy
// stopping after the terminator.
void WidenChars(char16_t* destination, const char* source, size_t n);
// The low byte of at most n 16-bit characters into a fixed 8-bit field, the copy stopping after
// the terminator; the rest of the field keeps what it held.
void NarrowChars(char* destination, const char16_t* source, size_t n);
// An 8-bit text into n bytes of a fixed field: byte for byte up to its terminator, the rest of
// the n bytes zero. A text of n bytes or more fills them without a terminator.
void CopyFixedText(char* destination, std::string_view source, size_t n);

}  // namespace Kdl::Api
