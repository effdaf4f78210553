// The file managers' two lists filled from folders of 2000, 20000 and 200000 table files (the
// table types of the cable-model group, so that every entry is one the lists show), through the
// program's list code, each beside the plain listing of the same folder in the same run: the PC
// list beside the folder read with its names and times by Qt, and taking turns with the floor of
// any listing (readdir and fstatat of every entry), with the time zone set and unset; the
// instrument list (over the simulated instrument, which serves the same folders) beside a plain
// socket that sends the same two catalog queries and reads their replies. One catalog reply gives
// at most 2000 rows (the link takes no more entries from one reply), so the instrument list holds
// 2000 rows while the plain reading reads every entry. The summary prints each fill as a multiple
// of its plain listing (goal: at most 1.5x at 20000 rows), the PC list as a multiple of the floor
// (goal: at most 2x at 20000 and 200000 rows) and the growth from one size to the next, ten times
// the rows (goal: at most 12x the time: linear).
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "modules/codes/model.h"
#include "modules/instrument/transfer.h"
#include "program/Program.h"
#include "qt_ratio_main.h"
#include "turns.h"

extern char** environ;

namespace {

using namespace vdk;

constexpr int kSizes[] = {2000, 20000, 200000};
// The sizes this run measures: all of them, or the two smaller ones in a short smoke run.
std::vector<int> g_sizes(std::begin(kSizes), std::end(kSizes));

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
  // The folder of `entries` files, on the PC and as the instrument's "\Public\n<entries>".
  QString folder(int entries) const {
    return dir_.path() + "/root/Public/n" + QString::number(entries);
  }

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

// The folders' files, of the group's table types in turn; made once.
bool MakeTableFiles(const ModelTypes& model) {
  static bool made = false;
  if (made) return true;
  std::vector<QString> extensions;
  for (int16_t t = 0; t < kModelTypes; ++t)
    if ((model.CgModelMask & (int32_t{1} << t)) && !model.ModGetExtension(t).isEmpty())
      extensions.push_back(model.ModGetExtension(t));
  if (extensions.empty()) return false;
  for (const int entries : g_sizes) {
    const QString folder = TheSim().folder(entries);
    if (!QDir().mkpath(folder)) return false;
    for (int i = 0; i < entries; ++i) {
      const QString name = QStringLiteral("table%1%2")
                               .arg(i, 6, 10, QLatin1Char('0'))
                               .arg(extensions[static_cast<size_t>(i) % extensions.size()]);
      QFile f(folder + '/' + name);
      if (!f.open(QIODevice::WriteOnly) || f.write("0123456789", 10) != 10) return false;
    }
  }
  made = true;
  return true;
}

// The program's parts, connected to the simulated instrument, with the table kind chosen and
// the folders made.
struct Lists {
  Lists() : program(Config(home.path()), true) {
    if (!program.shell.libs.LibCheckLibraries({kLibKxgen, kLibKxscpi, kLibMedax})) {
      why = "libraries";
      return;
    }
    InstrumentArea& area = program.instrument;
    int16_t status = 1;
    area.link.Connect(status, 1, "127.0.0.1", static_cast<int16_t>(TheSim().port()), 5000);
    if (status != 0) {
      why = "no link";
      return;
    }
    area.model.ModFileInit(kModelCableModel);
    if (!MakeTableFiles(area.model)) why = "table files not made";
  }
  ~Lists() { program.instrument.link.Disconnect(); }
  QTemporaryDir home;
  Program program;
  const char* why = nullptr;
};

void BM_FillPcList(benchmark::State& state) {
  Lists lists;
  if (lists.why) {
    state.SkipWithError(lists.why);
    return;
  }
  InstrumentArea& area = lists.program.instrument;
  area.datasets.FcPcFolder = TheSim().folder(static_cast<int>(state.range(0)));
  FileList list;
  for (auto _ : state) {
    area.transfers.TrFillPcList(list, area.model.CgModelMask);
    benchmark::DoNotOptimize(list.rows.data());
  }
  state.counters["rows"] = static_cast<double>(list.rows.size());
}

// The same folder read with the names and times a list shows.
void BM_PlainPcListing(benchmark::State& state) {
  const QString folder = TheSim().folder(static_cast<int>(state.range(0)));
  qsizetype n = 0;
  for (auto _ : state) {
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& f : files) {
      benchmark::DoNotOptimize(f.fileName().size());
      benchmark::DoNotOptimize(f.lastModified());
    }
    n = files.size();
  }
  state.counters["rows"] = static_cast<double>(n);
}

// Every entry of the folder read and its status taken: what any listing of it costs at least.
size_t ReadFolderFloor(const QString& folder) {
  DIR* dir = ::opendir(QFile::encodeName(folder).constData());
  if (!dir) return 0;
  size_t n = 0;
  struct stat st {};
  while (const dirent* e = ::readdir(dir))
    if (::fstatat(::dirfd(dir), e->d_name, &st, 0) == 0)
      n += static_cast<size_t>(st.st_mtime & 1) + 1;
  ::closedir(dir);
  benchmark::DoNotOptimize(n);
  return n;
}

// The time zone set (a zone with summer time) or unset (the system's, /etc/localtime) while the
// object lives.
class Zone {
 public:
  explicit Zone(bool set) : had_(std::getenv("TZ") != nullptr) {
    if (had_) before_ = std::getenv("TZ");
    set ? ::setenv("TZ", "Europe/Berlin", 1) : ::unsetenv("TZ");
    ::tzset();
  }
  ~Zone() {
    had_ ? ::setenv("TZ", before_.c_str(), 1) : ::unsetenv("TZ");
    ::tzset();
  }
  Zone(const Zone&) = delete;
  Zone& operator=(const Zone&) = delete;

 private:
  bool had_;
  std::string before_;
};

std::string ZoneName(int64_t set) {
  return set ? "TZ set" : "TZ unset";
}

std::string FloorTurnsName(int64_t entries, int64_t zoneSet) {
  return "PcList/" + std::to_string(entries) + " " + ZoneName(zoneSet);
}

// The PC list's fill and the floor of the same folder taking turns, one of each a round.
void BM_FillPcListBesideTheFloor(benchmark::State& state) {
  Lists lists;
  if (lists.why) {
    state.SkipWithError(lists.why);
    return;
  }
  const Zone zone(state.range(1) != 0);
  state.SetLabel(ZoneName(state.range(1)));
  InstrumentArea& area = lists.program.instrument;
  area.datasets.FcPcFolder = TheSim().folder(static_cast<int>(state.range(0)));
  FileList list;
  bench::TakeTurns(
      state, FloorTurnsName(state.range(0), state.range(1)), 1,
      [&] {
        area.transfers.TrFillPcList(list, area.model.CgModelMask);
        benchmark::DoNotOptimize(list.rows.data());
      },
      [&] { ReadFolderFloor(area.datasets.FcPcFolder); });
  state.counters["rows"] = static_cast<double>(list.rows.size());
}

void BM_FillInstrumentList(benchmark::State& state) {
  Lists lists;
  if (lists.why) {
    state.SkipWithError(lists.why);
    return;
  }
  InstrumentArea& area = lists.program.instrument;
  int16_t status = 1;
  area.link.SetCurrentDirectory(status, "\\Public\\n" + QString::number(state.range(0)));
  if (status != 0) {
    state.SkipWithError("no folder");
    return;
  }
  FileList list;
  for (auto _ : state) {
    area.transfers.TrFillInstrumentList(list, area.model.CgModelMask);
    benchmark::DoNotOptimize(list.rows.data());
  }
  state.counters["rows"] = static_cast<double>(list.rows.size());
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
  const std::string cd =
      "MMEM:CDIR \"\\Public\\n" + std::to_string(state.range(0)) + "\";*WAI;:SYST:ERR:CODE?\n";
  if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || !Ask(fd, cd, reply)) {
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

// Each fill beside its plain listing, and each size beside the one ten times smaller.
void Summary(const bench::Seconds& s) {
  for (const auto& [fill, plain] : {std::pair{"BM_FillPcList", "BM_PlainPcListing"},
                                    std::pair{"BM_FillInstrumentList", "BM_PlainCatalogReply"}}) {
    for (const int n : g_sizes) {
      const std::string at = "/" + std::to_string(n);
      bench::PrintRatio(s, fill + at, plain + at, n == 20000 ? "at most 1.5x at 20000 rows" : "");
    }
    // The growth between the sizes this run measured.
    for (const std::string& name : {std::string(fill), std::string(plain)})
      for (size_t k = 1; k < g_sizes.size(); ++k)
        bench::PrintRatio(s, name + "/" + std::to_string(g_sizes[k]),
                          name + "/" + std::to_string(g_sizes[k - 1]), "10x the rows: at most 12x");
  }
  for (const int n : g_sizes)
    for (const int zoneSet : {0, 1})
      if (n >= 20000)
        bench::PrintTurns(FloorTurnsName(n, zoneSet), "readdir + fstatat",
                          "at most 2x at " + std::to_string(n) + " rows");
}

}  // namespace

int main(int argc, char** argv) {
  // A smoke run (a minimal time per benchmark) leaves out the 200000 files: making them alone
  // takes minutes.
  for (int i = 1; i < argc; ++i)
    if (std::string_view a = argv[i];
        a.starts_with("--benchmark_min_time=") && std::atof(a.substr(21).data()) < 0.05)
      g_sizes = {2000, 20000};
  // The lists first: they make the files that every benchmark reads.
  for (const auto& [name, fn] : {std::pair{"BM_FillPcList", &BM_FillPcList},
                                 std::pair{"BM_PlainPcListing", &BM_PlainPcListing},
                                 std::pair{"BM_FillInstrumentList", &BM_FillInstrumentList},
                                 std::pair{"BM_PlainCatalogReply", &BM_PlainCatalogReply}}) {
    benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(name, fn);
    for (const int n : g_sizes) b->Arg(n);
    b->Unit(benchmark::kMillisecond);
    // A full run takes the median of three: a fill of 200000 rows runs once in a repetition, and
    // one such run took 13x the fill of 20000 where the median of three took 10.8x.
    if (g_sizes.size() == std::size(kSizes)) b->Repetitions(3);
  }
  // A large folder's fill runs for about a second: fewer rounds there.
  for (const int n : g_sizes)
    if (n >= 20000)
      benchmark::RegisterBenchmark("BM_FillPcListBesideTheFloor", &BM_FillPcListBesideTheFloor)
          ->Args({n, 0})
          ->Args({n, 1})
          ->UseManualTime()
          ->Iterations(n >= 200000 ? 7 : 31)
          ->Unit(benchmark::kMillisecond);
  return bench::RunQtWithSummary(argc, argv, Summary);
}
