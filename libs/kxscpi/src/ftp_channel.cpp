#include "ftp_channel.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <fcntl.h>
#include <platform/files.h>
#include <platform/numtext.h>
#include <platform/paths.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <mutex>

#include "names.h"

namespace kxscpi {
namespace {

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

std::string Escape(CURL* c, const std::string& s) {
  char* e = curl_easy_escape(c, s.c_str(), static_cast<int>(s.size()));
  std::string out = e ? e : "";
  curl_free(e);
  return out;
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
  explicit Request(FtpChannel& ch) : c(Handle(ch.curl_)) {
    curl_easy_reset(c);
    const long seconds = std::max<long>(1, (ch.timeoutMs_ + 999) / 1000);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(c, CURLOPT_FTPPORT, "-");  // active mode
    curl_easy_setopt(c, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(ch.timeoutMs_));
    curl_easy_setopt(c, CURLOPT_ACCEPTTIMEOUT_MS, static_cast<long>(ch.timeoutMs_));
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, seconds);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, seconds);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Discard);
  }
  ~Request() {
    if (quote) curl_slist_free_all(quote);
  }
  Request(const Request&) = delete;
  Request& operator=(const Request&) = delete;
  bool perform() { return curl_easy_perform(c) == CURLE_OK; }

  CURL* c;
  curl_slist* quote = nullptr;
};

FtpChannel::FtpChannel(uint16_t ftpPort) : ftpPort_(ftpPort) {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  curl_ = curl_easy_init();
}

FtpChannel::~FtpChannel() {
  if (curl_) curl_easy_cleanup(Handle(curl_));
}

std::string FtpChannel::url(const std::string& path, bool directory) const {
  // "%2F" makes the path absolute rather than relative to the login folder.
  std::string out = "ftp://" + host_ + ":" + platform::numtext::Format(ftpPort_) + "/%2F";
  const auto parts = platform::paths::SplitPath(path);
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out += "/";
    out += Escape(Handle(curl_), parts[i]);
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
  in_addr a{};
  if (!curl_ || inet_pton(AF_INET, address.c_str(), &a) != 1) return kFailed;
  host_ = address;
  timeoutMs_ = timeoutMs;
  Request r(*this);
  curl_easy_setopt(r.c, CURLOPT_URL, url("/", true).c_str());
  curl_easy_setopt(r.c, CURLOPT_NOBODY, 1L);
  if (!r.perform()) return kFailed;
  char* entry = nullptr;
  cwd_ = "/";
  if (curl_easy_getinfo(r.c, CURLINFO_FTP_ENTRY_PATH, &entry) == CURLE_OK && entry && *entry) {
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
  curl_easy_setopt(r.c, CURLOPT_URL, url(path, true).c_str());
  curl_easy_setopt(r.c, CURLOPT_NOBODY, 1L);
  if (!r.perform()) return kFailed;
  cwd_ = path;
  return kOk;
}

bool FtpChannel::commands(const std::vector<std::string>& ftpCommands) {
  Request r(*this);
  for (const auto& c : ftpCommands) r.quote = curl_slist_append(r.quote, c.c_str());
  curl_easy_setopt(r.c, CURLOPT_URL, url("/", true).c_str());
  curl_easy_setopt(r.c, CURLOPT_NOBODY, 1L);
  curl_easy_setopt(r.c, CURLOPT_QUOTE, r.quote);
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
  curl_easy_setopt(r.c, CURLOPT_URL, url(path, false).c_str());
  curl_easy_setopt(r.c, CURLOPT_WRITEFUNCTION, WriteToFile);
  curl_easy_setopt(r.c, CURLOPT_WRITEDATA, &writer);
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
    curl_easy_setopt(r.c, CURLOPT_URL, url(path, false).c_str());
    curl_easy_setopt(r.c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(r.c, CURLOPT_READFUNCTION, ReadFromFd);
    curl_easy_setopt(r.c, CURLOPT_READDATA, &fd);
    curl_easy_setopt(r.c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(st.st_size));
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
    curl_easy_setopt(r.c, CURLOPT_URL, url(directory, true).c_str());
    curl_easy_setopt(r.c, CURLOPT_CUSTOMREQUEST, "MLSD");
    curl_easy_setopt(r.c, CURLOPT_WRITEFUNCTION, AppendToString);
    curl_easy_setopt(r.c, CURLOPT_WRITEDATA, &body);
    if (r.perform()) {
      entries = ParseMlsd(body);
      return true;
    }
  }
  // A server without MLSD: the plain listing.
  body.clear();
  Request r(*this);
  curl_easy_setopt(r.c, CURLOPT_URL, url(directory, true).c_str());
  curl_easy_setopt(r.c, CURLOPT_WRITEFUNCTION, AppendToString);
  curl_easy_setopt(r.c, CURLOPT_WRITEDATA, &body);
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
