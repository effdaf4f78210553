// The file channel over anonymous FTP (libcurl, loaded when a channel first connects), for
// callers that connect in mode 0. Commands still go over the SCPI command link.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "file_channel.h"
#include "ftp_listing.h"

namespace kxscpi {

// The FTP server's port: 21 unless the environment variable KXSCPI_FTP_PORT names another
// (the port given to Connect belongs to the command link).
uint16_t DefaultFtpPort();

class FtpChannel final : public FileChannel {
 public:
  // `curlLibrary`: the libcurl to load (its file name, looked up as dlopen looks it up).
  explicit FtpChannel(uint16_t ftpPort, const char* curlLibrary = "libcurl.so.4");
  ~FtpChannel() override;
  FtpChannel(const FtpChannel&) = delete;
  FtpChannel& operator=(const FtpChannel&) = delete;

  // The file channel (connect: kNoFtpLibrary when libcurl cannot be loaded).
  bool isConnected() const override { return connected_; }
  KXSCPI_FILE_CHANNEL_OVERRIDES

  struct Curl;

 private:
  struct Request;
  // Loads libcurl (once a process) and makes the channel's handle; false when it cannot.
  [[nodiscard]] bool loadCurl();
  std::string escape(const std::string& s) const;
  // The absolute path of a name relative to the current folder; nothing for an unsafe name.
  [[nodiscard]] bool resolve(const std::string& name, std::string& path) const;
  std::string url(const std::string& path, bool directory) const;
  [[nodiscard]] bool commands(const std::vector<std::string>& ftpCommands);
  [[nodiscard]] bool list(const std::string& directory, std::vector<FtpEntry>& entries);

  void* curl_ = nullptr;  // one easy handle: it keeps the control connection
  const Curl* curlApi_ = nullptr;
  uint16_t ftpPort_;
  std::string curlLibrary_;
  std::string host_;
  int32_t timeoutMs_ = 0;
  bool connected_ = false;
  std::string cwd_ = "/";
  std::vector<FtpEntry> listing_;
  size_t next_ = 0;
  bool finderOpen_ = false;
};

}  // namespace kxscpi
