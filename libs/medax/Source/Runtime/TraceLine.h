// Diagnostic lines of the runtime (a lock wait that keeps timing out). They go to the standard
// output unless the program installs a handler.
#pragma once

#include <functional>
#include <string>

namespace Sys {

using TraceLineHandler = std::function<void(const std::string& line)>;

// Installs the handler (an empty one restores the standard output). Thread-safe.
void SetTraceLineHandler(TraceLineHandler handler);

// Hands one line (with its own line end) to the handler.
void WriteTraceLine(const std::string& line);

}  // namespace Sys
