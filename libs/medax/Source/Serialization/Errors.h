// Errors of the serialization framework. Every stream, member and container failure is one of
// these; the flat exports turn them into status codes.
#pragma once

#include <stdexcept>
#include <string>

namespace Sys::Serialization {

// The texts the framework raises its errors with.
inline constexpr const char* kErrWriting = "Error writing to stream";
inline constexpr const char* kErrOpenWrite = "Error opening file for writing";
inline constexpr const char* kErrReading = "Error reading from stream";
inline constexpr const char* kErrSizeMismatch = "Size mismatch after unserializing collection";
inline constexpr const char* kErrOpenRead = "Error opening file for reading";
inline constexpr const char* kErrNotContainer = "File not recognized as an Tavir file";
inline constexpr const char* kErrUnexpectedType = "Unexpected type found in the source";
inline constexpr const char* kErrUnknownType = "Found an unknown type.";
inline constexpr const char* kErrNullPointer = "Can not serialize to or from null pointers";

class SerializationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class WriteError : public SerializationError {
 public:
  using SerializationError::SerializationError;
  // With the system's reason (an errno value; 0 when there is none).
  WriteError(const std::string& what, int code) : SerializationError(what), code_(code) {}
  int code() const { return code_; }

 private:
  int code_ = 0;
};

class ReadError : public SerializationError {
 public:
  using SerializationError::SerializationError;
};

// Derives from ReadError: a handler that tells them apart catches TypeMismatch first.
class TypeMismatch : public ReadError {
 public:
  using ReadError::ReadError;
};

class PointerError : public SerializationError {
 public:
  using SerializationError::SerializationError;
};

// A prepare or finalize hook of an object failed. The text is the full fatal report (hook text,
// program path, source and line); it has also gone to the message-box service.
class HookError : public SerializationError {
 public:
  using SerializationError::SerializationError;
};

}  // namespace Sys::Serialization
