/*
 * Appends errors to a reply message: writeHead puts the kind number and the text first, then the
 * writeTo of the class adds its own fields, if it has them.
 */
#include "Common/Exception.h"

namespace Kdl::Common {

void Exception::writeHead(Sys::OutputMessage& message, uint32_t kind) const {
  message.writeUnsigned(kind);
  message.writeString(what());
}

void Exception::writeTo(Sys::OutputMessage& message) const {
  writeHead(message, 1);
}

void ParameterError::writeTo(Sys::OutputMessage& message) const {
  writeHead(message, 3);
  message.writeUnsigned(parameterId);
}

void RangeError::writeTo(Sys::OutputMessage& message) const {
  writeHead(message, 4);
  message.writeUnsigned(parameterId);
}

void SettingConflict::writeTo(Sys::OutputMessage& message) const {
  writeHead(message, 5);
  // Clamped to 0 .. 4 because conflictIds holds four: 7 is written as 4, and -1 as 0 with no ids
  // after it.
  const int32_t count = conflictCount < 0 ? 0 : (conflictCount > 4 ? 4 : conflictCount);
  message.writeInt(count);
  for (int32_t k = 0; k < count; ++k) message.writeUnsigned(conflictIds[static_cast<size_t>(k)]);
}

void ListError::writeTo(Sys::OutputMessage& message) const {
  writeHead(message, 6);
}

void FileError::writeTo(Sys::OutputMessage& message) const {
  writeHead(message, 7);
}

void ExecutionError::writeTo(Sys::OutputMessage& message) const {
  writeHead(message, 8);
  // Without a code the field is left out altogether, not written as 0.
  if (hasCode) message.writeUnsigned(code);
}

void ApplicationSwitchError::writeTo(Sys::OutputMessage& message) const {
  writeHead(message, 9);
}

}  // namespace Kdl::Common
