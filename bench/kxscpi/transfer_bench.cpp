// Download and upload of a large file through the link library (against the simulated
// instrument), each iteration measured beside a plain socket copy of the same bytes over
// 127.0.0.1 into a file saved the same way. The two copies take turns at going first, and the
// page cache's dirty pages are written back (sync) before each copy, so that neither pays for the
// other's write-back. Counters: library and plain throughput and their ratio (the goal is at
// least 0.95 in both directions).
//
//   KXSCPI_BENCH_MB   file size in MB (default 256)
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <kxscpi/kxscpi.h>
#include <netinet/in.h>
#include <platform/autostr.h>
#include <platform/files.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr size_t kPiece = 256 * 1024;

size_t FileBytes() {
  const char* mb = std::getenv("KXSCPI_BENCH_MB");
  return static_cast<size_t>(mb ? std::atoi(mb) : 256) << 20;
}

// A folder with the test file and a running simulated instrument serving it.
class Fixture {
 public:
  Fixture() {
    std::string tmpl = (fs::temp_directory_path() / "kxscpi-bench.XXXXXX").string();
    dir_ = ::mkdtemp(tmpl.data());
    fs::create_directories(dir_ + "/root/Public");
    std::vector<char> data(FileBytes());
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 2654435761u >> 13);
    std::ofstream(source(), std::ios::binary).write(data.data(), static_cast<long>(data.size()));
    fs::copy_file(source(), dir_ + "/root/Public/big.set");
    startSim();
  }
  ~Fixture() {
    scpiDisconnect();
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
    fs::remove_all(dir_);
  }
  std::string source() const { return dir_ + "/source.bin"; }
  std::string path(const std::string& leaf) const { return dir_ + "/" + leaf; }
  uint16_t port() const { return port_; }

 private:
  void startSim() {
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    const std::string bin = std::string(VDK_BIN_DIR) + "/instrument-sim";
    const std::string root = dir_ + "/root";
    std::vector<char*> argv = {const_cast<char*>(bin.c_str()),  const_cast<char*>("--port"),
                               const_cast<char*>("0"),          const_cast<char*>("--root"),
                               const_cast<char*>(root.c_str()), nullptr};
    if (posix_spawn(&pid_, bin.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
      throw std::runtime_error("cannot start " + bin);
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    std::string line;
    char c;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') line += c;
    ::close(fds[0]);
    port_ = static_cast<uint16_t>(std::atoi(line.substr(line.rfind(':') + 1).c_str()));
    int16_t st = -1;
    AutoStrFree(scpiConnect(&st, 1, "127.0.0.1", static_cast<int16_t>(port_), 5000));
    if (st != 0) throw std::runtime_error("cannot connect to the simulated instrument");
  }

  std::string dir_;
  pid_t pid_ = -1;
  uint16_t port_ = 0;
};

// A connected pair of loopback sockets.
std::pair<int, int> SocketPair() {
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(listener, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
  ::listen(listener, 1);
  socklen_t len = sizeof sa;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&sa), &len);
  const int client = ::socket(AF_INET, SOCK_STREAM, 0);
  ::connect(client, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
  const int server = ::accept(listener, nullptr, nullptr);
  ::close(listener);
  return {client, server};
}

void SendFile(int sock, const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  std::vector<char> buf(kPiece);
  ssize_t n;
  while ((n = ::read(fd, buf.data(), buf.size())) > 0) {
    for (ssize_t off = 0; off < n;) {
      const ssize_t w = ::send(sock, buf.data() + off, static_cast<size_t>(n - off), MSG_NOSIGNAL);
      if (w <= 0) break;
      off += w;
    }
  }
  ::close(fd);
  ::shutdown(sock, SHUT_WR);
}

// Receives until the peer closes; saved the way the library saves a download. False when the
// file could not be saved.
bool ReceiveFile(int sock, const std::string& path) {
  platform::files::AtomicFileWriter out;
  // A failed open or write sticks in the writer and comes back from commit().
  std::ignore = out.open(path);
  std::vector<char> buf(kPiece);
  ssize_t n;
  while ((n = ::recv(sock, buf.data(), buf.size(), 0)) > 0)
    std::ignore = out.write(buf.data(), static_cast<size_t>(n));
  return out.commit() == 0;
}

// The ratio of each direction, for the summary.
std::vector<std::pair<std::string, double>> g_ratios;

void Report(benchmark::State& state, const char* name, double library, double plain) {
  g_ratios.emplace_back(name, plain / library);
  const double mb = static_cast<double>(FileBytes()) / (1 << 20);
  state.counters["library_MBps"] = mb * static_cast<double>(state.iterations()) / library;
  state.counters["plain_MBps"] = mb * static_cast<double>(state.iterations()) / plain;
  state.counters["ratio"] = plain / library;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileBytes()));
}

// Runs the two copies of one iteration, the plain one first on even iterations, each after a
// sync; adds their times.
template <class Plain, class Library>
void Alternate(size_t iteration, double& plainSeconds, double& librarySeconds, Plain plainCopy,
               Library libraryCopy) {
  const auto timed = [](auto& copy) {
    ::sync();
    const auto start = Clock::now();
    copy();
    return std::chrono::duration<double>(Clock::now() - start).count();
  };
  if (iteration % 2 == 0) {
    plainSeconds += timed(plainCopy);
    librarySeconds += timed(libraryCopy);
  } else {
    librarySeconds += timed(libraryCopy);
    plainSeconds += timed(plainCopy);
  }
}

void BM_Download(benchmark::State& state) {
  Fixture fx;
  double library = 0, plain = 0;
  const std::string remote = "\\Public\\big.set", local = fx.path("down.set");
  const char* r = remote.c_str();
  const char* l = local.c_str();
  size_t iteration = 0;
  for (auto _ : state) {
    const double libraryBefore = library;
    Alternate(
        iteration++, plain, library,
        [&] {
          auto [client, server] = SocketPair();
          std::thread sender([&, server = server] { SendFile(server, fx.source()); });
          if (!ReceiveFile(client, fx.path("plain.set")))
            state.SkipWithError("plain copy not saved");
          sender.join();
          ::close(client);
          ::close(server);
        },
        [&] {
          int16_t st = -1;
          scpiGetFile(&st, &r, &l, 10000);
          if (st != 0) state.SkipWithError("download failed");
        });
    state.SetIterationTime(library - libraryBefore);
  }
  Report(state, "download", library, plain);
}

void BM_Upload(benchmark::State& state) {
  Fixture fx;
  double library = 0, plain = 0;
  const std::string remote = "\\Public\\up.set", local = fx.source();
  const char* r = remote.c_str();
  const char* l = local.c_str();
  size_t iteration = 0;
  for (auto _ : state) {
    const double libraryBefore = library;
    Alternate(
        iteration++, plain, library,
        [&] {
          // This side sends the file, the other side writes it, as the instrument does.
          auto [client, server] = SocketPair();
          std::thread receiver([&, server = server] {
            const int fd =
                ::open(fx.path("plain-up.set").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            std::vector<char> buf(kPiece);
            ssize_t n;
            while ((n = ::recv(server, buf.data(), buf.size(), 0)) > 0) {
              if (::write(fd, buf.data(), static_cast<size_t>(n)) != n) break;
            }
            ::close(fd);
          });
          SendFile(client, local);
          receiver.join();
          ::close(client);
          ::close(server);
        },
        [&] {
          int16_t st = -1;
          scpiPutFile(&st, &l, &r, 10000);
          if (st != 0) state.SkipWithError("upload failed");
        });
    state.SetIterationTime(library - libraryBefore);
  }
  Report(state, "upload", library, plain);
}

BENCHMARK(BM_Download)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_Upload)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const auto& [name, ratio] : g_ratios)
    std::printf("%-14s %.2fx plain socket copy's speed (goal: at least 0.95x)\n", name.c_str(),
                ratio);
  return 0;
}
