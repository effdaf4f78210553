// Child processes for whole-library tests: the simulated instrument and a real FTP server, each
// on a free port of 127.0.0.1, stopped when the object goes.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "test_util.h"

namespace kxscpi::testing {

class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess() { stop(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts argv and reads its standard output up to the first line that ends in a port number.
  bool start(const std::vector<std::string>& argv);
  void stop();
  uint16_t port() const { return port_; }

 private:
  pid_t pid_ = -1;
  uint16_t port_ = 0;
};

// The simulated instrument serving a fresh root folder, with a wire log. When the current test
// has failed, the log is printed and the folder kept.
class Sim {
 public:
  explicit Sim(const std::vector<std::string>& extraArgs = {});
  ~Sim();

  bool running() const { return process_.port() != 0; }
  uint16_t port() const { return process_.port(); }
  std::string root() const { return dir_ / "root"; }
  std::string rootPath(const std::string& leaf) const { return root() + "/" + leaf; }
  std::string wireLog() const;
  void stop() { process_.stop(); }
  // Stops the instrument and starts it again on the same port over the same folder, as an
  // instrument switched off and on; false when it did not come back.
  bool restart();

 private:
  TempDir dir_;
  ChildProcess process_;
  std::vector<std::string> argv_;
};

// pyftpdlib with an anonymous user that may write, serving `root`.
class FtpServer {
 public:
  explicit FtpServer(const std::string& root);
  bool running() const { return process_.port() != 0; }
  uint16_t port() const { return process_.port(); }

 private:
  ChildProcess process_;
};

}  // namespace kxscpi::testing
