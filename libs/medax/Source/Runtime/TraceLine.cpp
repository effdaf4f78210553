/*
 * Sends each diagnostic line to the installed handler or, without one, to the standard output,
 * flushed at once.
 */
#include "Runtime/TraceLine.h"

#include <cstdio>
#include <mutex>

namespace Sys {
namespace {

std::mutex& handlerMutex() {
  static std::mutex m;
  return m;
}

TraceLineHandler& handler() {
  static TraceLineHandler h;
  return h;
}

}  // namespace

void SetTraceLineHandler(TraceLineHandler h) {
  std::lock_guard guard(handlerMutex());
  handler() = std::move(h);
}

void WriteTraceLine(const std::string& line) {
  TraceLineHandler h;
  {
    // The copy lets the handler run unlocked, so it may itself write lines or install another
    // handler.
    std::lock_guard guard(handlerMutex());
    h = handler();
  }
  if (h) {
    h(line);
  } else {
    std::fputs(line.c_str(), stdout);
    std::fflush(stdout);
  }
}

}  // namespace Sys
