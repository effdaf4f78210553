#include "ftp_channel.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <platform/files.h>
#include <platform/numtext.h>
#include <platform/paths.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <mutex>
#include <type_traits>

#include "names.h"

namespace kxscpi {

// libcurl's functions that the channel calls, bound from the library at the channel's first use:
// start-up then maps neither libcurl nor the libraries that only it needs. Only its headers are
// used at build time (the types, options and constants of libcurl 7.x and 8.x, whose ABI is the
// one of libcurl.so.4).
struct FtpChannel::Curl {
  CURLcode (*global_init)(long);
  CURL* (*easy_init)();
  void (*easy_cleanup)(CURL*);
  void (*easy_reset)(CURL*);
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
  CURLcode (*easy_perform)(CURL*);
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
  char* (*easy_escape)(CURL*, const char*, int);
  void (*free)(void*);
  curl_slist* (*slist_append)(curl_slist*, const char*);
  void (*slist_free_all)(curl_slist*);
};

namespace {

// Loaded once for the process and kept (libcurl's global state is not to be unloaded); null when
// the library or one of its functions is missing.
const FtpChannel::Curl* LoadCurl(const char* library) {
  void* h = dlopen(library, RTLD_NOW | RTLD_LOCAL);
  if (!h) return nullptr;
  auto* api = new FtpChannel::Curl{};
  bool complete = true;
  const auto bind = [&](auto& fn, const char* name) {
    fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(h, name));
    complete = complete && fn != nullptr;
  };
  bind(api->global_init, "curl_global_init");
  bind(api->easy_init, "curl_easy_init");
  bind(api->easy_cleanup, "curl_easy_cleanup");
  bind(api->easy_reset, "curl_easy_reset");
  bind(api->easy_setopt, "curl_easy_setopt");
  bind(api->easy_perform, "curl_easy_perform");
  bind(api->easy_getinfo, "curl_easy_getinfo");
  bind(api->easy_escape, "curl_easy_escape");
  bind(api->free, "curl_free");
  bind(api->slist_append, "curl_slist_append");
  bind(api->slist_free_all, "curl_slist_free_all");
  if (!complete || api->global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    delete api;
    dlclose(h);
    return nullptr;
  }
  return api;
}

CURL* Handle(void* p) {
  return static_cast<CURL*>(p);
}

size_t AppendToString(char* data, size_t size, size_t n, void* user) {
  static_cast<std::string*>(user)->append(data, size * n);
  return size * n;
}

size_t WriteToFile(char* data, size_t size, size_t n, void* user) {
  auto* w = static_cast<platform::files::AtomicFileWriter*>(user);
  return w->write(data, size * n) == 0 ? size * n : 0;
}

size_t ReadFromFd(char* data, size_t size, size_t n, void* user) {
  const int fd = *static_cast<int*>(user);
  for (;;) {
    const ssize_t r = ::read(fd, data, size * n);
    if (r >= 0) return static_cast<size_t>(r);
    if (errno != EINTR) return CURL_READFUNC_ABORT;
  }
}

size_t Discard(char*, size_t size, size_t n, void*) {
  return size * n;
}

}  // namespace

uint16_t DefaultFtpPort() {
  if (const char* env = std::getenv("KXSCPI_FTP_PORT")) {
    uint16_t p = 0;
    if (platform::numtext::Parse(env, p) && p > 0) return p;
  }
  return 21;
}

// The options every request of the session shares; each request starts from them.
struct FtpChannel::Request {
  explicit Request(FtpChannel& ch) : api(*ch.curlApi_), c(Handle(ch.curl_)) {
    api.easy_reset(c);
    const long seconds = std::max<long>(1, (ch.timeoutMs_ + 999) / 1000);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_PROTOCOLS_STR, "ftp");
    set(CURLOPT_FTPPORT, "-");  // active mode
    set(CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
    set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(ch.timeoutMs_));
    set(CURLOPT_ACCEPTTIMEOUT_MS, static_cast<long>(ch.timeoutMs_));
    set(CURLOPT_SERVER_RESPONSE_TIMEOUT, seconds);
    set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    set(CURLOPT_LOW_SPEED_TIME, seconds);
    set(CURLOPT_WRITEFUNCTION, Discard);
  }
  ~Request() {
    if (quote) api.slist_free_all(quote);
  }
  Request(const Request&) = delete;
  Request& operator=(const Request&) = delete;
  template <class T>
  void set(CURLoption option, T value) {
    api.easy_setopt(c, option, value);
  }
  bool perform() { return api.easy_perform(c) == CURLE_OK; }

  const Curl& api;
  CURL* c;
  curl_slist* quote = nullptr;
};

FtpChannel::FtpChannel(uint16_t ftpPort, const char* curlLibrary)
    : ftpPort_(ftpPort), curlLibrary_(curlLibrary) {}

FtpChannel::~FtpChannel() {
  if (curl_) curlApi_->easy_cleanup(Handle(curl_));
}

bool FtpChannel::loadCurl() {
  if (curl_) return true;
  static std::mutex mutex;
  // Never destroyed: a channel that outlives the statics (one the exports keep) still calls it.
  static auto* const loaded = new std::map<std::string, const Curl*>;
  {
    std::scoped_lock lock(mutex);
    const auto [it, fresh] = loaded->try_emplace(curlLibrary_, nullptr);
    if (fresh) it->second = LoadCurl(curlLibrary_.c_str());
    curlApi_ = it->second;
  }
  if (curlApi_) curl_ = curlApi_->easy_init();
  return curl_ != nullptr;
}

std::string FtpChannel::escape(const std::string& s) const {
  char* e = curlApi_->easy_escape(Handle(curl_), s.c_str(), static_cast<int>(s.size()));
  std::string out = e ? e : "";
  curlApi_->free(e);
  return out;
}

std::string FtpChannel::url(const std::string& path, bool directory) const {
  // "%2F" makes the path absolute rather than relative to the login folder.
  std::string out = "ftp://" + host_ + ":" + platform::numtext::Format(ftpPort_) + "/%2F";
  const auto parts = platform::paths::SplitPath(path);
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out += "/";
    out += escape(parts[i]);
  }
  if (directory) out += "/";
  return out;
}

bool FtpChannel::resolve(const std::string& name, std::string& path) const {
  if (!HasNoControlBytes(name)) return false;  // a line end would add an FTP command
  std::vector<std::string> parts;
  const bool absolute = !name.empty() && (name[0] == '/' || name[0] == '\\');
  if (!absolute) parts = platform::paths::SplitPath(cwd_);
  for (auto& p : platform::paths::SplitPath(name)) {
    if (p == ".") continue;
    if (p == "..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(p);
  }
  path = "/";
  for (size_t i = 0; i < parts.size(); ++i) path += (i ? "/" : "") + parts[i];
  return true;
}

Status FtpChannel::connect(const std::string& address, uint16_t /*port*/, int32_t timeoutMs) {
  connected_ = false;
  if (!loadCurl()) return kNoFtpLibrary;
  in_addr a{};
  if (inet_pton(AF_INET, address.c_str(), &a) != 1) return kFailed;
  host_ = address;
  timeoutMs_ = timeoutMs;
  Request r(*this);
  r.set(CURLOPT_URL, url("/", true).c_str());
  r.set(CURLOPT_NOBODY, 1L);
  if (!r.perform()) return kFailed;
  char* entry = nullptr;
  cwd_ = "/";
  if (curlApi_->easy_getinfo(r.c, CURLINFO_FTP_ENTRY_PATH, &entry) == CURLE_OK && entry && *entry) {
    cwd_ = entry;
  }
  connected_ = true;
  return kOk;
}

Status FtpChannel::getCurrentDirectory(std::string& directory) {
  directory = cwd_;
  return connected_ ? kOk : kFailed;
}

Status FtpChannel::setCurrentDirectory(const std::string& directory) {
  std::string path;
  if (!connected_ || !resolve(directory, path)) return kFailed;
  Request r(*this);
  r.set(CURLOPT_URL, url(path, true).c_str());
  r.set(CURLOPT_NOBODY, 1L);
  if (!r.perform()) return kFailed;
  cwd_ = path;
  return kOk;
}

bool FtpChannel::commands(const std::vector<std::string>& ftpCommands) {
  Request r(*this);
  for (const auto& c : ftpCommands) r.quote = r.api.slist_append(r.quote, c.c_str());
  r.set(CURLOPT_URL, url("/", true).c_str());
  r.set(CURLOPT_NOBODY, 1L);
  r.set(CURLOPT_QUOTE, r.quote);
  return r.perform();
}

Status FtpChannel::createDirectory(const std::string& directory) {
  std::string path;
  if (!connected_ || !resolve(directory, path)) return kFailed;
  return commands({"MKD " + path}) ? kOk : kFailed;
}

Status FtpChannel::removeDirectory(const std::string& directory) {
  std::string path;
  if (!connected_ || !resolve(directory, path)) return kFailed;
  return commands({"RMD " + path}) ? kOk : kFailed;
}

Status FtpChannel::removeFile(const std::string& name) {
  std::string path;
  if (!connected_ || !resolve(name, path)) return kFailed;
  return commands({"DELE " + path}) ? kOk : kFailed;
}

Status FtpChannel::rename(const std::string& oldName, const std::string& newName) {
  std::string from, to;
  if (!connected_ || !resolve(oldName, from) || !resolve(newName, to)) return kFailed;
  return commands({"RNFR " + from, "RNTO " + to}) ? kOk : kFailed;
}

Status FtpChannel::getFile(const std::string& remote, const std::string& local, int32_t) {
  std::string path;
  if (!connected_ || !resolve(remote, path)) return kFailed;
  platform::files::AtomicFileWriter writer;
  if (writer.open(local) != 0) return kFailed;
  Request r(*this);
  r.set(CURLOPT_URL, url(path, false).c_str());
  r.set(CURLOPT_WRITEFUNCTION, WriteToFile);
  r.set(CURLOPT_WRITEDATA, &writer);
  if (!r.perform() || writer.commit() != 0) return kFailed;  // the writer drops its temp file
  return kOk;
}

Status FtpChannel::putFile(const std::string& local, const std::string& remote, int32_t) {
  std::string path;
  if (!connected_ || !resolve(remote, path)) return kFailed;
  int fd = ::open(local.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return kFailed;
  struct stat st {};
  Status status = kFailed;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    Request r(*this);
    r.set(CURLOPT_URL, url(path, false).c_str());
    r.set(CURLOPT_UPLOAD, 1L);
    r.set(CURLOPT_READFUNCTION, ReadFromFd);
    r.set(CURLOPT_READDATA, &fd);
    r.set(CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(st.st_size));
    if (r.perform()) status = kOk;
  }
  ::close(fd);
  return status;
}

bool FtpChannel::list(const std::string& directory, std::vector<FtpEntry>& entries) {
  entries.clear();
  std::string body;
  {
    Request r(*this);
    r.set(CURLOPT_URL, url(directory, true).c_str());
    r.set(CURLOPT_CUSTOMREQUEST, "MLSD");
    r.set(CURLOPT_WRITEFUNCTION, AppendToString);
    r.set(CURLOPT_WRITEDATA, &body);
    if (r.perform()) {
      entries = ParseMlsd(body);
      return true;
    }
  }
  // A server without MLSD: the plain listing.
  body.clear();
  Request r(*this);
  r.set(CURLOPT_URL, url(directory, true).c_str());
  r.set(CURLOPT_WRITEFUNCTION, AppendToString);
  r.set(CURLOPT_WRITEDATA, &body);
  if (!r.perform()) return false;
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  entries = ParseList(body, tm.tm_year + 1900);
  return true;
}

Status FtpChannel::startFindAllFiles(CatalogSummary& summary) {
  summary = CatalogSummary{};  // FTP reports no memory figures
  finderOpen_ = false;
  listing_.clear();
  next_ = 0;
  if (!connected_ || !list(cwd_, listing_)) return kFailed;
  finderOpen_ = !listing_.empty();
  summary.listStatus = listing_.empty() ? 1 : 0;
  return kOk;
}

Status FtpChannel::getNextFile(FileProps& entry, bool& isLast, std::string& name) {
  isLast = false;
  name.clear();
  if (!finderOpen_ || next_ >= listing_.size()) return kFailed;
  const FtpEntry& e = listing_[next_++];
  entry.name = e.name;
  entry.extension.clear();
  entry.isDirectory = e.isDirectory ? 1 : 0;
  if (e.hasTime) {
    entry.year = static_cast<int16_t>(e.year);
    entry.month = static_cast<int16_t>(e.month);
    entry.day = static_cast<int16_t>(e.day);
    entry.hour = static_cast<int16_t>(e.hour);
    entry.minute = static_cast<int16_t>(e.minute);
    entry.second = static_cast<int16_t>(e.second);
  }
  name = e.name;
  isLast = next_ == listing_.size();
  if (isLast) finderOpen_ = false;
  return kOk;
}

Status FtpChannel::findFile(const std::string& name, bool& found, bool& isDirectory) {
  found = false;
  isDirectory = false;
  std::vector<FtpEntry> entries;
  if (!connected_ || !list(cwd_, entries)) return kFailed;
  for (const auto& e : entries) {
    if (e.name == name) {  // case counts here
      found = true;
      isDirectory = e.isDirectory;
      break;
    }
  }
  return kOk;
}

}  // namespace kxscpi
