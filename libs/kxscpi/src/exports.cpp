// The flat exports: one process-wide command link and file channel, reached only from here.
#include <kxscpi/kxscpi.h>
#include <platform/autostr.h>
#include <platform/guard.h>
#include <platform/text.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>

#include "ftp_channel.h"
#include "handshake.h"
#include "names.h"
#include "scpi_link.h"
#include "socket_transport.h"

namespace {

using namespace kxscpi;

struct LinkState {
  std::mutex mutex;
  std::unique_ptr<ScpiLink> link;
  std::unique_ptr<FtpChannel> ftp;
  FileChannel* channel = nullptr;  // the link itself, or the FTP channel
};

LinkState& State() {
  static LinkState s;
  return s;
}

// Read by scpiGetPutFileProgress and raised by scpiCancelTransfer without the lock, while a
// file transfer holds it.
std::atomic<int32_t> g_progress{0};
std::atomic<bool> g_cancel{false};
std::atomic<bool> g_hasLink{false};

void Set(int16_t* status, Status value) {
  if (status) *status = value;
}

template <class T>
void Put(T* out, T value) {
  if (out) *out = value;
}

std::string Arg(const char* const* ref) {
  return ref && *ref ? std::string(*ref) : std::string();
}
std::string Arg(const char* text) {
  return text ? std::string(text) : std::string();
}

char16_t* Out(const std::string& text) {
  const std::u16string u = platform::text::Cp1252ToUtf16(text);
  return AutoStrAllocUtf16(u.data(), static_cast<uint32_t>(u.size()));
}

// Runs an export body under the lock and the library's guard: status 1 first, and status 1 with an
// empty result when anything throws.
template <class F>
auto Guarded(int16_t* status, F&& body) noexcept -> decltype(body(State())) {
  Set(status, kFailed);
  return platform::Guard([status] { Set(status, kFailed); },
                         [&] {
                           LinkState& s = State();
                           std::scoped_lock lock(s.mutex);
                           return body(s);
                         });
}

// Runs `op` on the command link; status 1 and nothing else without one.
template <class F>
auto OnLink(int16_t* status, F&& op) {
  return Guarded(status, [&](LinkState& s) {
    using R = decltype(op(*s.link));
    if (!s.link) {
      if constexpr (!std::is_void_v<R>)
        return R{};
      else
        return;
    }
    return op(*s.link);
  });
}

// Runs `op` on the file channel; status 1 and nothing else without one.
template <class F>
auto OnChannel(int16_t* status, F&& op) {
  return Guarded(status, [&](LinkState& s) {
    using R = decltype(op(*s.channel));
    if (!s.channel) {
      if constexpr (!std::is_void_v<R>)
        return R{};
      else
        return;
    }
    return op(*s.channel);
  });
}

void GetBlock(int16_t* status, const char* command, const std::string* name,
              const char* const* localFile, int32_t timeoutMs) {
  OnLink(status,
         [&](ScpiLink& l) { Set(status, l.getBlock(command, name, Arg(localFile), timeoutMs)); });
}

void PutBlock(int16_t* status, const char* command, const std::string* name,
              const char* const* localFile, int32_t timeoutMs) {
  OnLink(status,
         [&](ScpiLink& l) { Set(status, l.putBlock(command, name, Arg(localFile), timeoutMs)); });
}

void StartFindList(int16_t* status, const char* command, int16_t* listStatus, double* used,
                   double* free) {
  OnLink(status, [&](ScpiLink& l) {
    CatalogSummary s;
    Set(status, l.startFindList(command, s));
    Put(listStatus, s.listStatus);
    Put(used, s.usedBytes);
    Put(free, s.freeBytes);
  });
}

}  // namespace

extern "C" {

char16_t* scpiConnect(int16_t* status, int16_t mode, const char* address, int16_t port,
                      int32_t timeoutMs) noexcept {
  return Guarded(status, [&](LinkState& s) -> char16_t* {
    if (!s.link) {
      s.link = std::make_unique<ScpiLink>(std::make_unique<SocketTransport>());
      s.link->setProgressSink(&g_progress);
      s.link->setCancelFlag(&g_cancel);
      g_hasLink = true;
    }
    if (s.link->isConnected()) return nullptr;
    const std::string addr = Arg(address);
    const auto p = static_cast<uint16_t>(port);
    Status st = s.link->connect(addr, p, timeoutMs);
    if (st != kOk) {
      Set(status, st);
      return nullptr;
    }
    ScpiLink::Reply id = s.link->query("*IDN?", timeoutMs);
    if (!id.text) {
      s.link->close();
      Set(status, id.status);
      return nullptr;
    }
    st = id.status;
    if (mode == 0) {
      if (!s.ftp) s.ftp = std::make_unique<FtpChannel>(DefaultFtpPort());
      s.channel = s.ftp.get();
      const Status ftp = s.ftp->connect(addr, p, timeoutMs);
      if (ftp != kOk) st = ftp;
    } else if (mode == 1) {
      s.channel = s.link.get();
      s.ftp.reset();
    }
    Set(status, st);
    return Out(*id.text);
  });
}

int16_t scpiGetConnected() noexcept {
  return platform::Guard(1, []() -> int16_t {
    LinkState& s = State();
    // A command in hand (a file transfer on another thread) holds the lock: the link is up.
    std::unique_lock lock(s.mutex, std::try_to_lock);
    if (!lock.owns_lock()) return int16_t{0};
    return s.link && s.channel && s.link->isConnected() && s.channel->isConnected() ? int16_t{0}
                                                                                    : int16_t{1};
  });
}

int16_t scpiCheckConnection() noexcept {
  int16_t result = kFailed;
  Guarded(nullptr, [&](LinkState& s) {
    if (!s.link || !s.channel) return;
    const ScpiLink::Reply id = s.link->query("*IDN?", 3000);
    if (id.status != kOk) {
      result = id.status;
      return;
    }
    std::string folder;
    result = s.channel->getCurrentDirectory(folder);
  });
  return result;
}

void scpiDisconnect() noexcept {
  Guarded(nullptr, [](LinkState& s) {
    s.channel = nullptr;
    s.ftp.reset();
    s.link.reset();
    g_hasLink = false;
  });
}

void scpiSend(int16_t* status, const char* const* command) noexcept {
  OnLink(status, [&](ScpiLink& l) {
    const std::string c = Arg(command);
    if (IsSafeCommandText(c)) Set(status, l.sendLine(l.withKnownFileName(c)));
  });
}

char16_t* scpiSendRecvCommand(int16_t* status, const char* const* command,
                              int32_t timeoutMs) noexcept {
  return OnLink(status, [&](ScpiLink& l) -> char16_t* {
    const std::string c = Arg(command);
    if (!IsSafeCommandText(c)) return nullptr;
    ScpiLink::Reply r = l.query(l.withKnownFileName(c), timeoutMs);
    Set(status, r.status);
    return r.text ? Out(*r.text) : nullptr;
  });
}

char16_t* scpiSendCommand(int16_t* status, const char* const* command) noexcept {
  return OnLink(status, [&](ScpiLink& l) -> char16_t* {
    const std::string c = Arg(command);
    if (!IsSafeCommandText(c)) return nullptr;
    ScpiLink::Reply r = l.query(l.withKnownFileName(c), l.timeoutMs());
    Set(status, r.status);
    return r.text ? Out(*r.text) : nullptr;
  });
}

void scpiGetFileFromStream(int16_t* status, const char* const* localFile,
                           int32_t timeoutMs) noexcept {
  OnLink(status, [&](ScpiLink& l) { Set(status, l.receiveBlock(Arg(localFile), timeoutMs)); });
}

char16_t* scpiGetCurrentDirectory(int16_t* status) noexcept {
  return OnChannel(status, [&](FileChannel& c) -> char16_t* {
    std::string dir;
    const Status st = c.getCurrentDirectory(dir);
    Set(status, st);
    return st == kFailed ? nullptr : Out(dir);
  });
}

void scpiSetCurrentDirectory(int16_t* status, const char* const* directory) noexcept {
  OnChannel(status, [&](FileChannel& c) { Set(status, c.setCurrentDirectory(Arg(directory))); });
}

void scpiCreateDirectory(int16_t* status, const char* const* directory) noexcept {
  OnChannel(status, [&](FileChannel& c) { Set(status, c.createDirectory(Arg(directory))); });
}

void scpiRemoveDirectory(int16_t* status, const char* const* directory) noexcept {
  OnChannel(status, [&](FileChannel& c) { Set(status, c.removeDirectory(Arg(directory))); });
}

void scpiRename(int16_t* status, const char* const* oldName, const char* const* newName) noexcept {
  OnChannel(status, [&](FileChannel& c) { Set(status, c.rename(Arg(oldName), Arg(newName))); });
}

void scpiGetFile(int16_t* status, const char* const* instrumentFile, const char* const* localFile,
                 int32_t timeoutMs) noexcept {
  OnChannel(status, [&](FileChannel& c) {
    Set(status, c.getFile(Arg(instrumentFile), Arg(localFile), timeoutMs));
  });
}

void scpiPutFile(int16_t* status, const char* const* localFile, const char* const* instrumentFile,
                 int32_t timeoutMs) noexcept {
  OnChannel(status, [&](FileChannel& c) {
    Set(status, c.putFile(Arg(localFile), Arg(instrumentFile), timeoutMs));
  });
}

void scpiRemoveFile(int16_t* status, const char* const* file) noexcept {
  OnChannel(status, [&](FileChannel& c) { Set(status, c.removeFile(Arg(file))); });
}

int16_t scpiFindFile(int16_t* status, const char* const* name, int16_t* isDirectory) noexcept {
  return OnChannel(status, [&](FileChannel& c) -> int16_t {
    bool found = false, dir = false;
    Set(status, c.findFile(Arg(name), found, dir));
    Put<int16_t>(isDirectory, dir ? 1 : 0);
    return found ? 1 : 0;
  });
}

void scpiStartFindAllFiles(int16_t* status, int16_t* listStatus, double* usedBytes,
                           double* freeBytes) noexcept {
  OnChannel(status, [&](FileChannel& c) {
    CatalogSummary s;
    Set(status, c.startFindAllFiles(s));
    Put(listStatus, s.listStatus);
    Put(usedBytes, s.usedBytes);
    Put(freeBytes, s.freeBytes);
  });
}

char16_t* scpiGetNextFile(int16_t* status, int16_t* isDirectory, int16_t* isLast, int16_t* year,
                          int16_t* month, int16_t* day, int16_t* hour, int16_t* minute,
                          int16_t* second) noexcept {
  return OnChannel(status, [&](FileChannel& c) -> char16_t* {
    // An entry without a time leaves the caller's six values as they were.
    FileProps e;
    e.year = year ? *year : 0;
    e.month = month ? *month : 0;
    e.day = day ? *day : 0;
    e.hour = hour ? *hour : 0;
    e.minute = minute ? *minute : 0;
    e.second = second ? *second : 0;
    bool last = false;
    std::string name;
    const Status st = c.getNextFile(e, last, name);
    Set(status, st);
    if (st != kOk) return nullptr;
    Put<int16_t>(isDirectory, e.isDirectory);
    Put<int16_t>(isLast, last ? 1 : 0);
    Put(year, e.year);
    Put(month, e.month);
    Put(day, e.day);
    Put(hour, e.hour);
    Put(minute, e.minute);
    Put(second, e.second);
    return Out(name);
  });
}

void scpiGetFolder(int16_t* status, const char* const* parent, const char* const* folder,
                   int32_t /*timeoutMs*/, int16_t* listStatus, int16_t* entryCount) noexcept {
  OnLink(status, [&](ScpiLink& l) {
    const ScpiLink::FolderListing r = l.getFolder(Arg(parent), Arg(folder));
    Set(status, r.status);
    Put(listStatus, r.listStatus);
    Put(entryCount, r.entryCount);
  });
}

void scpiGetActiveDatasetFile(int16_t* status, const char* const* localFile,
                              int32_t timeoutMs) noexcept {
  GetBlock(status, "SYST:SET?", nullptr, localFile, timeoutMs);
}

void scpiPutActiveDatasetFile(int16_t* status, const char* const* localFile,
                              int32_t timeoutMs) noexcept {
  PutBlock(status, "SYST:SET", nullptr, localFile, timeoutMs);
}

void scpiGetAntennaListFile(int16_t* status, const char* const*, const char* const* localFile,
                            int32_t timeoutMs) noexcept {
  GetBlock(status, "ROUT:PATH:CONF?", nullptr, localFile, timeoutMs);
}

void scpiPutAntennaListFile(int16_t* status, const char* const* localFile, const char* const*,
                            int32_t timeoutMs) noexcept {
  PutBlock(status, "ROUT:PATH:CONF", nullptr, localFile, timeoutMs);
}

void scpiGetKfactorTableFile(int16_t* status, const char* const* tableName,
                             const char* const* localFile, int32_t timeoutMs) noexcept {
  const std::string name = Arg(tableName);
  GetBlock(status, "ROUT:PATH:KFAC:CONF?", &name, localFile, timeoutMs);
}

void scpiPutKfactorTableFile(int16_t* status, const char* const* localFile,
                             const char* const* tableName, int32_t timeoutMs) noexcept {
  const std::string name = Arg(tableName);
  PutBlock(status, "ROUT:PATH:KFAC:CONF", &name, localFile, timeoutMs);
}

void scpiGetMemoryListFile(int16_t* status, const char* const*, const char* const* localFile,
                           int32_t timeoutMs) noexcept {
  GetBlock(status, "MEM:CONF?", nullptr, localFile, timeoutMs);
}

void scpiPutMemoryListFile(int16_t* status, const char* const* localFile, const char* const*,
                           int32_t timeoutMs) noexcept {
  PutBlock(status, "MEM:CONF", nullptr, localFile, timeoutMs);
}

void scpiGetSuppressListFile(int16_t* status, const char* const*, const char* const* localFile,
                             int32_t timeoutMs) noexcept {
  GetBlock(status, "TRAC:SUPP:CONF?", nullptr, localFile, timeoutMs);
}

void scpiPutSuppressListFile(int16_t* status, const char* const* localFile, const char* const*,
                             int32_t timeoutMs) noexcept {
  PutBlock(status, "TRACE:SUPP:CONF", nullptr, localFile, timeoutMs);
}

void scpiRemoveKfactorTableFile(int16_t* status, const char* const* tableName) noexcept {
  OnLink(status,
         [&](ScpiLink& l) { Set(status, l.nameCommand("ROUT:PATH:KFAC:DEL", Arg(tableName))); });
}

int16_t scpiFindInKfactorTableFiles(int16_t* status, const char* const* name,
                                    int16_t* isDirectory) noexcept {
  return OnLink(status, [&](ScpiLink& l) -> int16_t {
    bool found = false, dir = false;
    Set(status, l.findInList("ROUT:PATH:KFAC:CONF:CAT?", Arg(name), found, dir));
    Put<int16_t>(isDirectory, dir ? 1 : 0);
    return found ? 1 : 0;
  });
}

void scpiStartFindAntennaListFiles(int16_t* status, int16_t* listStatus, double* usedBytes,
                                   double* freeBytes) noexcept {
  StartFindList(status, "ROUT:PATH:CONF:CAT?", listStatus, usedBytes, freeBytes);
}

void scpiStartFindKfactorTableFiles(int16_t* status, int16_t* listStatus, double* usedBytes,
                                    double* freeBytes) noexcept {
  StartFindList(status, "ROUT:PATH:KFAC:CONF:CAT?", listStatus, usedBytes, freeBytes);
}

void scpiStartFindMemoryListFiles(int16_t* status, int16_t* listStatus, double* usedBytes,
                                  double* freeBytes) noexcept {
  StartFindList(status, "MEM:CONF:CAT?", listStatus, usedBytes, freeBytes);
}

void scpiStartFindSuppressListFiles(int16_t* status, int16_t* listStatus, double* usedBytes,
                                    double* freeBytes) noexcept {
  StartFindList(status, "TRAC:SUPP:CONF:CAT?", listStatus, usedBytes, freeBytes);
}

void scpiGetPutFileProgress(int16_t* status, int32_t* percentage) noexcept {
  if (!g_hasLink) {
    Put(percentage, 0);
    return;
  }
  Put(percentage, g_progress.load());
  Set(status, kOk);
}

void scpiCancelTransfer() noexcept {
  g_cancel = true;
}

char16_t* scpiStart(int16_t* status, const char* address, int16_t port,
                    int32_t timeoutMs) noexcept {
  // A connection of its own: not under the link's lock.
  Set(status, kFailed);
  return platform::Guard([status] { Set(status, kFailed); },
                         [&]() -> char16_t* {
                           SocketTransport transport;
                           HandshakeResult r = ServiceHandshake(
                               transport, Arg(address), static_cast<uint16_t>(port), timeoutMs);
                           Set(status, r.status);
                           return r.text ? Out(*r.text) : nullptr;
                         });
}

void VbLoad() noexcept {}

const char* VbVersion() noexcept {
  return VDK_LIBRARY_VERSION;
}

}  // extern "C"
