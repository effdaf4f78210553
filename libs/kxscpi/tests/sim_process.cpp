/*
 * Runs helper programs for tests as child processes and learns from their standard output which
 * port they listen on. ChildProcess::start spawns the program and reads a pipe line by line; a
 * nonzero port is then what the wrappers report as running, and stop ends the child and resets
 * both fields. Sim and FtpServer each own one ChildProcess, and Sim keeps its argument list so
 * that restart can reuse it.
 */
#include "sim_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

extern char** environ;

namespace kxscpi::testing {

bool ChildProcess::start(const std::vector<std::string>& argv) {
  int fds[2];
  // Close-on-exec leaves the child only the duplicate on its standard output, so its exit shows
  // here as end of file.
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const int rc = posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (rc != 0) {
    pid_ = -1;
    ::close(fds[0]);
    return false;
  }
  // The first line that ends in a number names the port.
  std::string line;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (port_ == 0 && std::chrono::steady_clock::now() < until) {
    pollfd p{fds[0], POLLIN, 0};
    // Waiting in slices of 200 ms lets the loop check its deadline while the child is silent.
    if (::poll(&p, 1, 200) <= 0) continue;
    char c;
    if (::read(fds[0], &c, 1) != 1) break;
    if (c != '\n') {
      line += c;
      continue;
    }
    // "port 5025" has its last non-digit at index 4 and yields 5025; a line of digits alone gives
    // npos and is skipped.
    const size_t digits = line.find_last_not_of("0123456789");
    if (digits != std::string::npos && digits + 1 < line.size()) {
      port_ = static_cast<uint16_t>(std::stoi(line.substr(digits + 1)));
    }
    line.clear();
  }
  ::close(fds[0]);
  if (port_ == 0) stop();
  return port_ != 0;
}

void ChildProcess::stop() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
  }
  port_ = 0;
}

Sim::Sim(const std::vector<std::string>& extraArgs) {
  std::filesystem::create_directory(root());
  std::vector<std::string> argv = {std::string(VDK_BIN_DIR) + "/instrument-sim",
                                   "--port",
                                   "0",
                                   "--root",
                                   root(),
                                   "--log",
                                   dir_ / "wire.log"};
  argv.insert(argv.end(), extraArgs.begin(), extraArgs.end());
  EXPECT_TRUE(process_.start(argv)) << "the simulated instrument did not start";
  argv_ = std::move(argv);
}

bool Sim::restart() {
  // Read before stop(), which resets it to 0.
  const uint16_t port = process_.port();
  process_.stop();
  std::vector<std::string> argv = argv_;
  // Index 2 is the value after "--port", so the constructor's argument order must stay.
  argv[2] = std::to_string(port);
  return process_.start(argv) && process_.port() == port;
}

Sim::~Sim() {
  process_.stop();
  if (::testing::Test::HasFailure()) {
    dir_.keep();
    std::fprintf(stderr, "wire log of the simulated instrument (%s):\n%s\n",
                 (dir_ / "wire.log").c_str(), wireLog().c_str());
  }
}

std::string Sim::wireLog() const {
  return ReadAll(dir_ / "wire.log");
}

FtpServer::FtpServer(const std::string& root) {
  const std::string script = std::string(VDK_SOURCE_DIR) + "/libs/kxscpi/tests/ftp_server.py";
  EXPECT_TRUE(process_.start({"/usr/bin/python3", script, root})) << "the FTP server did not start";
}

}  // namespace kxscpi::testing
