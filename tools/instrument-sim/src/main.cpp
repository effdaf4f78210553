// The simulated instrument: an SCPI server on 127.0.0.1 that serves a folder as the
// instrument's file system. See README.md for its commands and fault switches.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <thread>

#include "instrument_fs.h"
#include "options.h"
#include "screen_png.h"
#include "session.h"
#include "wire_log.h"

namespace {

// Appends to out and does not clear it, so the caller passes an empty string. An empty file gives
// true and adds nothing.
bool ReadWholeFile(const std::string& path, std::string& out) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  // fread returns 0 both at the end of the file and on a read error, and only ferror tells the two
  // apart. Without it a half-read picture would pass as whole.
  const bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

// The simulator's own folders under the root; stale incoming blocks are removed.
void PrepareRoot(const std::string& root) {
  // Parents are made before their children, as mkdir creates one level only. Its results are not
  // looked at, because on a second start with the same root the folders are there already.
  const std::string sys = root + "/" + sim::kSystemFolder;
  ::mkdir(sys.c_str(), 0777);
  ::mkdir((sys + "/kfactor").c_str(), 0777);
  const std::string incoming = sys + "/incoming";
  ::mkdir(incoming.c_str(), 0777);
  ::mkdir((root + "/Public").c_str(), 0777);
}

}  // namespace

int main(int argc, char** argv) {
  sim::Options opt;
  std::string error;
  bool help = false;
  // The exit status is 2 for a bad command line, 1 for a failure while starting or accepting, and
  // 0 after the help text.
  if (!sim::ParseOptions(argc, argv, opt, error, help)) {
    std::fprintf(stderr, "instrument-sim: %s\n%s", error.c_str(), sim::kUsage);
    return 2;
  }
  if (help) {
    std::fputs(sim::kUsage, stdout);
    return 0;
  }
  ::signal(SIGPIPE, SIG_IGN);

  try {
    sim::InstrumentFs fs(opt.root);
    PrepareRoot(fs.root());
    std::string screen;
    if (opt.screen.empty()) {
      screen = sim::MakeTestScreenPng();
    } else if (!ReadWholeFile(opt.screen, screen)) {
      std::fprintf(stderr, "instrument-sim: cannot read %s\n", opt.screen.c_str());
      return 1;
    }
    sim::WireLog log(opt.logFile);
    // An empty logFile means no log was asked for, so a disabled log counts as a failure only when
    // a file was named.
    if (!opt.logFile.empty() && !log.enabled()) {
      std::fprintf(stderr, "instrument-sim: cannot write %s\n", opt.logFile.c_str());
      return 1;
    }

    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int one = 1;
    // Lets a restarted simulator bind its port while connections of the last run still linger in
    // TIME_WAIT.
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(opt.port);
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 ||
        ::listen(listener, 16) != 0) {
      std::fprintf(stderr, "instrument-sim: cannot listen on 127.0.0.1:%u: %s\n", opt.port,
                   std::strerror(errno));
      return 1;
    }
    socklen_t len = sizeof sa;
    // With --port 0 the kernel picks the port, so the real one is read back from the socket before
    // it is printed.
    getsockname(listener, reinterpret_cast<sockaddr*>(&sa), &len);
    std::printf("instrument-sim listening on 127.0.0.1:%u\n", ntohs(sa.sin_port));
    // Standard output is fully buffered when it is a pipe, and a program waiting there for the
    // port would otherwise not see the line.
    std::fflush(stdout);

    int next = 0;
    for (;;) {
      const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) {
        // A signal, or a client that gave up before it was accepted, concerns one attempt only, so
        // the server keeps listening.
        if (errno == EINTR || errno == ECONNABORTED) continue;
        std::perror("instrument-sim: accept");
        return 1;
      }
      setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
      const int id = ++next;
      // The descriptor and the number belong to one pass of the loop and are copied. The options,
      // file system, log and picture are shared by the connections through references and must
      // outlive them.
      std::thread([fd, id, &opt, &fs, &log, &screen] {
        // An exception that left the thread function would call std::terminate and take the other
        // connections down too.
        try {
          sim::Session(fd, opt, fs, log, id, screen).run();
        } catch (const std::exception& e) {
          std::fprintf(stderr, "instrument-sim: connection %d: %s\n", id, e.what());
        }
      }).detach();
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "instrument-sim: %s\n", e.what());
    return 1;
  }
}
