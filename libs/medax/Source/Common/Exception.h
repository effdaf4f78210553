// Errors of the settings and tables. Each class has a numbered wire form that writeTo appends to
// a reply message: the kind, the text with its 0 byte, then the class's own fields.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "Runtime/Message.h"

namespace Kdl::Common {

// The text lives in std::logic_error and is read back through what(). Catch by reference: writeTo
// is virtual and then writes the form of the thrown class, whereas a copy into this type would be
// sliced and write kind 1.
class Exception : public std::logic_error {
 public:
  explicit Exception(const std::string& text) : std::logic_error(text) {}
  virtual void writeTo(Sys::OutputMessage& message) const;

 protected:
  void writeHead(Sys::OutputMessage& message, uint32_t kind) const;
};

class ParameterError : public Exception {
 public:
  ParameterError(const std::string& text, uint32_t id) : Exception(text), parameterId(id) {}
  void writeTo(Sys::OutputMessage& message) const override;
  uint32_t parameterId;
};

// A handler for ParameterError catches this class too, so one for RangeError has to come first.
// The fields are the same and only the kind differs, 4 instead of 3.
class RangeError : public ParameterError {
 public:
  using ParameterError::ParameterError;
  void writeTo(Sys::OutputMessage& message) const override;
};

// The constructors store at most one id. For more, fill conflictIds from index 0 and set
// conflictCount to match.
class SettingConflict : public Exception {
 public:
  explicit SettingConflict(const std::string& text) : Exception(text) {}
  SettingConflict(const std::string& text, uint32_t settingId) : Exception(text) {
    conflictCount = 1;
    conflictIds[0] = settingId;
  }
  void writeTo(Sys::OutputMessage& message) const override;

  int32_t conflictCount = 0;
  std::array<uint32_t, 4> conflictIds{};
};

class ListError : public Exception {
 public:
  using Exception::Exception;
  void writeTo(Sys::OutputMessage& message) const override;
};

class FileError : public Exception {
 public:
  using Exception::Exception;
  void writeTo(Sys::OutputMessage& message) const override;
};

class ExecutionError : public Exception {
 public:
  explicit ExecutionError(const std::string& text) : Exception(text) {}
  ExecutionError(const std::string& text, uint32_t c) : Exception(text), hasCode(true), code(c) {}
  void writeTo(Sys::OutputMessage& message) const override;

  // Tells an absent code from code 0, which is sent.
  bool hasCode = false;
  uint32_t code = 0;
};

class ApplicationSwitchError : public Exception {
 public:
  using Exception::Exception;
  void writeTo(Sys::OutputMessage& message) const override;
};

}  // namespace Kdl::Common
