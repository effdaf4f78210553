// "REQUEST DDEStatus" round trips to the program in server mode over its remote-control socket,
// against the same request answered by a bare echo on a local socket of this process (the cost of
// the socket alone), in the same run. The summary prints the program's round trip as a multiple
// of the bare one (goal: 2x at most).
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "modules/shell/ddeWire.h"
#include "ratio_reporter.h"

extern char** environ;

namespace {

const char kRequest[] = "REQUEST DDEStatus\n";

int ConnectTo(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  std::strncpy(a.sun_path, path.c_str(), sizeof a.sun_path - 1);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Sends the request and reads one "DATA <n>" answer with its n bytes.
bool RoundTrip(int fd, std::string& answer) {
  if (::send(fd, kRequest, sizeof kRequest - 1, MSG_NOSIGNAL) != sizeof kRequest - 1) return false;
  answer.clear();
  char buf[256];
  for (;;) {
    const size_t lf = answer.find('\n');
    if (lf != std::string::npos && answer.compare(0, 5, "DATA ") == 0 &&
        answer.size() >= lf + 1 + std::stoul(answer.substr(5, lf - 5)))
      return true;
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) return false;
    answer.append(buf, static_cast<size_t>(n));
  }
}

// The program in server mode with its own settings folder and socket.
class Program {
 public:
  Program() {
    socket_ = dir_.path().toStdString() + "/link";
    const std::string bin = std::string(VDK_BIN_DIR) + "/vdkview";
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back("QT_QPA_PLATFORM=offscreen");
    env.push_back("VDKVIEW_UNATTENDED=1");
    env.push_back("VDKVIEW_HOME=" + dir_.path().toStdString() + "/");
    env.push_back("VDKVIEW_DDE_SOCKET=" + socket_);
    std::vector<char*> envp;
    for (std::string& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(bin.c_str()), const_cast<char*>("-s"), nullptr};
    if (posix_spawn(&pid_, bin.c_str(), nullptr, nullptr, argv, envp.data()) != 0) pid_ = -1;
  }
  ~Program() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  // A connection once the program answers " 0" (started), or -1 after 60 s.
  int connectWhenReady() const {
    std::string answer;
    for (int i = 0; i < 600 && pid_ > 0; ++i) {
      const int fd = ConnectTo(socket_);
      if (fd >= 0 && RoundTrip(fd, answer) && answer.find(" 0") != std::string::npos) return fd;
      if (fd >= 0) ::close(fd);
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return -1;
  }

 private:
  QTemporaryDir dir_;
  std::string socket_;
  pid_t pid_ = -1;
};

// A bare local socket answering every request line with the program's answer, from a thread.
class Echo {
 public:
  Echo() {
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0) return;
    client_ = fds[0];
    server_ = fds[1];
    thread_ = std::thread([fd = server_] {
      const std::string reply = vdk::ddewire::DataAnswer(" 0").toStdString();
      std::string line;
      char buf[256];
      for (;;) {
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) return;
        line.append(buf, static_cast<size_t>(n));
        size_t lf;
        while ((lf = line.find('\n')) != std::string::npos) {
          line.erase(0, lf + 1);
          if (::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL) < 0) return;
        }
      }
    });
  }
  ~Echo() {
    ::shutdown(client_, SHUT_RDWR);
    if (thread_.joinable()) thread_.join();
    ::close(client_);
    ::close(server_);
  }
  int fd() const { return client_; }

 private:
  int client_ = -1;
  int server_ = -1;
  std::thread thread_;
};

void Measure(benchmark::State& state, int fd) {
  std::string answer;
  for (auto _ : state) {
    if (!RoundTrip(fd, answer)) {
      state.SkipWithError("no answer");
      break;
    }
    benchmark::DoNotOptimize(answer.data());
  }
}

void BM_BareSocketRoundTrip(benchmark::State& state) {
  Echo echo;
  Measure(state, echo.fd());
}

void BM_ProgramStatusRoundTrip(benchmark::State& state) {
  static Program program;
  static const int fd = program.connectWhenReady();
  if (fd < 0) {
    state.SkipWithError("the program did not answer");
    return;
  }
  Measure(state, fd);
}

BENCHMARK(BM_BareSocketRoundTrip)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProgramStatusRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithSummary(argc, argv, [](const bench::Seconds& s) {
    bench::PrintRatio(s, "BM_ProgramStatusRoundTrip", "BM_BareSocketRoundTrip", "at most 2x");
  });
}
