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

class FileChannel {
 public:
  virtual ~FileChannel() = default;

  [[nodiscard]] virtual Status connect(const std::string& address, uint16_t port,
                                       int32_t timeoutMs) = 0;
  virtual bool isConnected() const = 0;
  [[nodiscard]] virtual Status getCurrentDirectory(std::string& directory) = 0;
  [[nodiscard]] virtual Status setCurrentDirectory(const std::string& directory) = 0;
  [[nodiscard]] virtual Status createDirectory(const std::string& directory) = 0;
  [[nodiscard]] virtual Status removeDirectory(const std::string& directory) = 0;
  [[nodiscard]] virtual Status rename(const std::string& oldName, const std::string& newName) = 0;
  [[nodiscard]] virtual Status getFile(const std::string& remote, const std::string& local,
                                       int32_t timeoutMs) = 0;
  [[nodiscard]] virtual Status putFile(const std::string& local, const std::string& remote,
                                       int32_t timeoutMs) = 0;
  [[nodiscard]] virtual Status removeFile(const std::string& name) = 0;
  // `found` is the result; a failed look-up is "not found" with a non-zero status.
  [[nodiscard]] virtual Status findFile(const std::string& name, bool& found,
                                        bool& isDirectory) = 0;
  [[nodiscard]] virtual Status startFindAllFiles(CatalogSummary& summary) = 0;
  // The next entry of the listing; `name` is its name with its extension.
  [[nodiscard]] virtual Status getNextFile(FileProps& entry, bool& isLast, std::string& name) = 0;
};

}  // namespace kxscpi
