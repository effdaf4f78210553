// The file managers' instrument list filled from a folder of 20000 table files of the simulated
// instrument (the table types of the cable-model group, so that every entry is one the list
// shows) through the program's link and list code, beside a plain socket that sends the same two
// catalog queries and reads their replies, in the same run. One catalog reply gives at most 2000
// rows (the link takes no more entries from one reply), so the list holds 2000 rows while the
// plain reading reads all 20000 entries. The summary prints the fill as a multiple of the plain
// reading (goal: 1.5x at most).
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>
#include <string>
#include <vector>

#include "modules/codes/model.h"
#include "modules/instrument/transfer.h"
#include "program/Program.h"
#include "qt_ratio_main.h"

extern char** environ;

namespace {

using namespace vdk;

constexpr int kEntries = 20000;

QString BinDir() {
  return QCoreApplication::applicationDirPath();
}

// The simulated instrument serving a fresh folder with many generated entries.
class Sim {
 public:
  Sim() {
    QDir().mkpath(dir_.path() + "/root/Public");
    const std::string bin = (BinDir() + "/instrument-sim").toStdString();
    const std::string root = (dir_.path() + "/root").toStdString();
    std::vector<char*> argv = {const_cast<char*>(bin.c_str()),  const_cast<char*>("--port"),
                               const_cast<char*>("0"),          const_cast<char*>("--root"),
                               const_cast<char*>(root.c_str()), nullptr};
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    if (posix_spawn(&pid_, bin.c_str(), &actions, nullptr, argv.data(), environ) != 0)
      throw std::runtime_error("cannot start " + bin);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    std::string line;
    char c;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') line += c;
    ::close(fds[0]);
    port_ = static_cast<uint16_t>(std::atoi(line.substr(line.rfind(':') + 1).c_str()));
  }
  ~Sim() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  uint16_t port() const { return port_; }
  QString publicFolder() const { return dir_.path() + "/root/Public"; }

 private:
  QTemporaryDir dir_;
  pid_t pid_ = -1;
  uint16_t port_ = 0;
};

Sim& TheSim() {
  static Sim sim;
  return sim;
}

ShellConfig Config(const QString& home) {
  ShellConfig c;
  c.appFolder = home;
  c.libraryFolder = BinDir();
  return c;
}

// The folder's 20000 files, of the group's table types in turn; made once.
bool MakeTableFiles(const ModelTypes& model) {
  static bool made = false;
  if (made) return true;
  std::vector<QString> extensions;
  for (int16_t t = 0; t < kModelTypes; ++t)
    if ((model.CgModelMask & (int32_t{1} << t)) && !model.ModGetExtension(t).isEmpty())
      extensions.push_back(model.ModGetExtension(t));
  if (extensions.empty()) return false;
  const QString folder = TheSim().publicFolder();
  for (int i = 0; i < kEntries; ++i) {
    const QString name = QStringLiteral("table%1%2")
                             .arg(i, 5, 10, QLatin1Char('0'))
                             .arg(extensions[static_cast<size_t>(i) % extensions.size()]);
    QFile f(folder + '/' + name);
    if (!f.open(QIODevice::WriteOnly) || f.write("0123456789", 10) != 10) return false;
  }
  made = true;
  return true;
}

void BM_FillInstrumentList(benchmark::State& state) {
  QTemporaryDir home;
  Program program(Config(home.path()), true);
  if (!program.shell.libs.LibCheckLibraries({kLibKxgen, kLibKxscpi, kLibMedax})) {
    state.SkipWithError("libraries");
    return;
  }
  InstrumentArea& area = program.instrument;
  int16_t status = 1;
  area.link.Connect(status, 1, "127.0.0.1", static_cast<int16_t>(TheSim().port()), 5000);
  area.link.SetCurrentDirectory(status, "\\Public");
  if (status != 0) {
    state.SkipWithError("no link");
    return;
  }
  area.model.ModFileInit(kModelCableModel);
  if (!MakeTableFiles(area.model)) {
    state.SkipWithError("table files not made");
    return;
  }
  FileList list;
  for (auto _ : state) {
    area.transfers.TrFillInstrumentList(list, area.model.CgModelMask);
    benchmark::DoNotOptimize(list.rows.data());
  }
  state.counters["rows"] = static_cast<double>(list.rows.size());
  area.link.Disconnect();
}

// Sends a line and reads one reply line.
bool Ask(int fd, const std::string& line, std::string& reply) {
  if (::send(fd, line.data(), line.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(line.size()))
    return false;
  reply.clear();
  char buf[65536];
  for (;;) {
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) return false;
    reply.append(buf, static_cast<size_t>(n));
    if (reply.back() == '\n') return true;
  }
}

void BM_PlainCatalogReply(benchmark::State& state) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(TheSim().port());
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::string reply;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
      !Ask(fd, "MMEM:CDIR \"\\Public\";*WAI;:SYST:ERR:CODE?\n", reply)) {
    state.SkipWithError("no plain link");
    ::close(fd);
    return;
  }
  for (auto _ : state) {
    if (!Ask(fd, "MMEM:CAT?\n", reply) || !Ask(fd, "MMEM:CAT:DIR?\n", reply))
      state.SkipWithError("reply");
    benchmark::DoNotOptimize(reply.data());
  }
  ::close(fd);
}

// The list first: it makes the files that both read.
BENCHMARK(BM_FillInstrumentList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainCatalogReply)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunQtWithSummary(argc, argv, [](const bench::Seconds& s) {
    bench::PrintRatio(s, "BM_FillInstrumentList", "BM_PlainCatalogReply",
                      "at most 1.5x; one catalog reply gives at most 2000 rows");
  });
}
