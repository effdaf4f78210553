/*
 * Passes an error text to the registered handler, or prints it to the standard error stream when
 * there is none. One mutex guards the single handler slot.
 */
#include "Runtime/MessageBox.h"

#include <chrono>
#include <cstdio>
#include <mutex>

namespace Sys {
namespace {

std::mutex& handlerMutex() {
  static std::mutex m;
  return m;
}

MessageBoxHandler& handlerSlot() {
  static MessageBoxHandler h;
  return h;
}

uint32_t tickCount() {
  using namespace std::chrono;
  // The cast keeps the low 32 bits, so the count starts again from 0 about every 49.7 days.
  return static_cast<uint32_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

void SetMessageBoxHandler(MessageBoxHandler handler) {
  std::lock_guard lock(handlerMutex());
  handlerSlot() = std::move(handler);
}

void ShowTimedMessageBox(const std::string& text) {
  try {
    TimedMessage message;
    char title[100];
    std::snprintf(title, sizeof title, "Message ID: %u", tickCount());
    message.title = title;
    message.text = text;
    MessageBoxHandler handler;
    {
      // Copied under the lock but called outside it, so a handler may call SetMessageBoxHandler
      // without deadlocking on this non-recursive mutex.
      std::lock_guard lock(handlerMutex());
      handler = handlerSlot();
    }
    if (handler) {
      handler(message);
    } else {
      std::fprintf(stderr, "%s\n%s\n", message.title.c_str(), message.text.c_str());
      std::fflush(stderr);
    }
  } catch (...) {
  }
}

}  // namespace Sys
