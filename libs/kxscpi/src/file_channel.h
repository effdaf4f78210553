// The file channel: moves files and lists folders of the instrument, over SCPI or FTP.
#pragma once

#include <cstdint>
#include <string>

#include "catalog.h"
#include "status.h"

namespace kxscpi {

struct CatalogSummary {
  int16_t listStatus = 1;  // 0 when at least one entry was found
  double usedBytes = 0.0;
  double freeBytes = 0.0;
};

// The channel's operations, each returning its status: X(name, parameters). The interface below
// declares them, and each channel overrides them all with KXSCPI_FILE_CHANNEL_OVERRIDES.
//   findFile: `found` is the result; a failed look-up is "not found" with a non-zero status.
//   getNextFile: the next entry of the listing; `name` is its name with its extension.
// clang-format off
#define KXSCPI_FILE_CHANNEL_OPERATIONS(X)                                                        \
  X(connect, (const std::string& address, uint16_t port, int32_t timeoutMs))                     \
  X(getCurrentDirectory, (std::string& directory))                                               \
  X(setCurrentDirectory, (const std::string& directory))                                         \
  X(createDirectory, (const std::string& directory))                                             \
  X(removeDirectory, (const std::string& directory))                                             \
  X(rename, (const std::string& oldName, const std::string& newName))                            \
  X(getFile, (const std::string& remote, const std::string& local, int32_t timeoutMs))           \
  X(putFile, (const std::string& local, const std::string& remote, int32_t timeoutMs))           \
  X(removeFile, (const std::string& name))                                                       \
  X(findFile, (const std::string& name, bool& found, bool& isDirectory))                         \
  X(startFindAllFiles, (CatalogSummary& summary))                                                \
  X(getNextFile, (FileProps& entry, bool& isLast, std::string& name))
#define KXSCPI_FILE_CHANNEL_PURE(name, params) [[nodiscard]] virtual Status name params = 0;
#define KXSCPI_FILE_CHANNEL_OVERRIDE(name, params) [[nodiscard]] Status name params override;
#define KXSCPI_FILE_CHANNEL_OVERRIDES KXSCPI_FILE_CHANNEL_OPERATIONS(KXSCPI_FILE_CHANNEL_OVERRIDE)
// clang-format on

class FileChannel {
 public:
  virtual ~FileChannel() = default;

  virtual bool isConnected() const = 0;
  KXSCPI_FILE_CHANNEL_OPERATIONS(KXSCPI_FILE_CHANNEL_PURE)
};

}  // namespace kxscpi
