// The self-closing error message box. The library shows nothing itself: the program registers a
// handler that shows the box; without one the message goes to the standard error stream.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Sys {

struct TimedMessage {
  std::string title;         // "Message ID: <tick count>"
  std::string text;          // 8-bit (Windows-1252) text
  uint32_t style = 16;       // a stop icon
  uint32_t delayMs = 10000;  // the box closes itself after this time
};

using MessageBoxHandler = std::function<void(const TimedMessage&)>;

// Installs the handler (an empty one restores the standard error stream). Thread-safe.
void SetMessageBoxHandler(MessageBoxHandler handler);

// Hands the text to the handler and returns; the handler must not block for the box's lifetime.
// Nothing is reported to the caller, also when the handler fails.
void ShowTimedMessageBox(const std::string& text);

}  // namespace Sys
