#include "scpi_link.h"

#include <fcntl.h>
#include <platform/files.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>

#include "block.h"
#include "names.h"

namespace kxscpi {
namespace {

// Pieces of an uploaded file.
constexpr size_t kSendPiece = 256 * 1024;
// How often a wait for block data looks at the stop request.
constexpr std::chrono::milliseconds kCancelSlice{50};

class UniqueFd {
 public:
  explicit UniqueFd(int fd) : fd_(fd) {}
  ~UniqueFd() {
    if (fd_ >= 0) ::close(fd_);
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

std::string Quoted(const std::string& name) {
  return "\"" + name + "\"";
}

std::string Lower(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string Upper(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

ScpiLink::ScpiLink(std::unique_ptr<Transport> transport)
    : transport_(std::move(transport)), reader_(*transport_) {}

ScpiLink::~ScpiLink() {
  close();
}

void ScpiLink::close() {
  transport_->close();
  reader_.reset();
  connected_ = false;
}

void ScpiLink::setProgress(int32_t percent) {
  if (progress_) progress_->store(percent);
}

bool ScpiLink::reopen() {
  transport_->close();
  reader_.reset();
  connected_ = transport_->open(address_, port_, timeoutMs_);
  // A new connection (a restarted instrument too) starts in the instrument's root folder. The
  // folder last set is set again; where it cannot be, the link is down rather than working in
  // a folder the caller did not choose.
  if (connected_ && !directory_.empty()) {
    const std::string folder = directory_;
    reopening_ = true;
    const bool restored = setCurrentDirectory(folder) == kOk;
    reopening_ = false;
    if (!restored) close();
  }
  return connected_;
}

Status ScpiLink::connect(const std::string& address, uint16_t port, int32_t timeoutMs) {
  address_ = address;
  port_ = port;
  timeoutMs_ = timeoutMs;
  directory_.clear();
  reader_.reset();
  connected_ = transport_->open(address, port, timeoutMs);
  return connected_ ? kOk : kFailed;
}

void ScpiLink::dropStale() {
  // Every reply answers the command just sent: whatever arrived before it (a second line after a
  // text in place of a block, a reply that came after its time-out) belongs to no command and
  // would be taken as the next answer, leaving the link one answer behind for good.
  reader_.discardUnread();
}

Status ScpiLink::sendLine(std::string_view text) {
  if (!connected_ || !transport_->isOpen()) {
    connected_ = false;
    return kFailed;
  }
  dropStale();
  std::string bytes(text);
  bytes += '\n';
  // A peer that has already closed would take the first send silently; treat it as a reset.
  Io io = transport_->peerGone()
              ? Io::Reset
              : transport_->send(bytes.data(), bytes.size(), SendWait(timeoutMs_));
  if (io == Io::Ok) return kOk;
  if ((io == Io::Reset || io == Io::Closed) && !reopening_ && reopen()) {
    io = transport_->send(bytes.data(), bytes.size(), SendWait(timeoutMs_));
    if (io == Io::Ok) return kOk;
  }
  connected_ = false;
  return kFailed;
}

ScpiLink::Reply ScpiLink::readReply(int32_t timeoutMs) {
  const Deadline deadline = Deadline::In(ReadWait(timeoutMs));
  std::string line;
  for (;;) {
    const auto r = reader_.line(line, deadline);
    if (r == ReplyReader::Read::TooLong) return {kTooLong, std::nullopt};
    if (r == ReplyReader::Read::Failed) {
      connected_ = false;
      return {kFailed, std::nullopt};
    }
    const size_t semi = line.rfind(';');
    long value = 0;
    if (semi == std::string::npos) {
      // Every query asks for the error code, so its answer ends with one (or is one). A line
      // without it (an empty one too) answers no query: a line of an instrument one line ahead
      // that came after the flush. This query's own answer follows it.
      if (!ParseErrorCode(line, value)) continue;
      return {value == 0 ? kOk : kInstrumentError, std::string()};
    }
    const bool clean = ParseErrorCode(std::string_view(line).substr(semi + 1), value) && value == 0;
    return {clean ? kOk : kInstrumentError, line.substr(0, semi)};
  }
}

ScpiLink::Reply ScpiLink::query(std::string_view command, int32_t timeoutMs) {
  std::string line(command);
  line += kErrorQuerySuffix;
  if (sendLine(line) != kOk) return {kFailed, std::nullopt};
  return readReply(timeoutMs);
}

Status ScpiLink::errorCheckAfter(Status sendStatus) {
  if (sendStatus != kOk) return kFailed;
  if (sendLine("SYST:ERR:CODE?") != kOk) return kInstrumentError;
  std::string line;
  const auto r = reader_.line(line, Deadline::In(ReadWait(timeoutMs_)));
  if (r == ReplyReader::Read::Failed) {
    connected_ = false;  // a late answer would be taken as the next reply
    return kInstrumentError;
  }
  if (r == ReplyReader::Read::TooLong) return kTooLong;
  return codeLineStatus(line);
}

Status ScpiLink::codeLineStatus(const std::string& line) {
  long code = 0;
  if (ParseErrorCode(line, code)) return code == 0 ? kOk : kInstrumentError;
  // No code at all: a line that answers nothing, and the code asked for may still come. The
  // link counts as out of step, so that the code is never taken for a later answer.
  connected_ = false;
  return kInstrumentError;
}

std::string ScpiLink::knownName(const std::string& name) const {
  // A leaf, or a path whose folder is the current one (the catalog is of that folder).
  const size_t sep = name.rfind('\\');
  const std::string leaf = sep == std::string::npos ? name : name.substr(sep + 1);
  if (sep != std::string::npos && (directory_.empty() || name.substr(0, sep) != directory_))
    return name;
  for (const FileProps& e : catalog_) {
    if (e.padded.empty() || e.isDirectory || e.name + e.extension != leaf) continue;
    return sep == std::string::npos ? e.padded : name.substr(0, sep + 1) + e.padded;
  }
  return name;
}

std::string ScpiLink::withKnownFileName(std::string_view command) const {
  const size_t blank = command.find(' ');
  if (blank == std::string_view::npos) return std::string(command);
  std::string header = Upper(std::string(command.substr(0, blank)));
  if (!header.empty() && header.front() == ':') header.erase(0, 1);
  if (header != "SYST:SET:LOCK?" && header != "SYST:SET:LOCK" && header != "SYST:SET:UNLOCK")
    return std::string(command);
  const std::string_view arg = command.substr(blank + 1);
  if (arg.size() < 2 || arg.front() != '"' || arg.back() != '"') return std::string(command);
  const std::string name(arg.substr(1, arg.size() - 2));
  if (name.find('"') != std::string::npos) return std::string(command);
  return std::string(command.substr(0, blank)) + " " + Quoted(knownName(name));
}

Status ScpiLink::nameCommand(std::string_view command, const std::string& name) {
  if (!connected_ || !IsSafeQuotedName(name)) return kFailed;
  return errorCheckAfter(sendLine(std::string(command) + " " + Quoted(name)));
}

Status ScpiLink::getCurrentDirectory(std::string& directory) {
  directory.clear();
  Reply r = query("MMEM:CDIR?", timeoutMs_);
  if (!r.text) return r.status;
  directory = std::move(*r.text);
  if (directory.size() >= 2 && directory.front() == '"' && directory.back() == '"') {
    directory = directory.substr(1, directory.size() - 2);
  }
  return r.status;
}

Status ScpiLink::setCurrentDirectory(const std::string& directory) {
  const Status st = nameCommand("MMEM:CDIR", directory);
  if (st != kOk) return st;
  std::string now;
  const Status rd = getCurrentDirectory(now);
  if (rd != kOk) return rd;
  if (now != directory) return kInstrumentError;
  directory_ = now;
  return kOk;
}

Status ScpiLink::createDirectory(const std::string& directory) {
  return nameCommand("MMEM:MDIR", directory);
}

Status ScpiLink::removeDirectory(const std::string& directory) {
  return nameCommand("MMEM:RDIR", directory);
}

Status ScpiLink::removeFile(const std::string& name) {
  return nameCommand("MMEM:DEL", knownName(name));
}

Status ScpiLink::rename(const std::string& oldName, const std::string& newName) {
  if (!connected_ || !IsSafeQuotedName(oldName) || !IsSafeQuotedName(newName)) return kFailed;
  return errorCheckAfter(
      sendLine("MMEM:MOVE " + Quoted(knownName(oldName)) + "," + Quoted(newName)));
}

Status ScpiLink::receiveBlock(const std::string& local, int32_t timeoutMs) {
  if (!connected_) return kFailed;
  if (cancel_) cancel_->store(false);
  setProgress(0);
  platform::files::AtomicFileWriter writer;
  // Without a local file the block is still read whole, so the link stays in step.
  const bool canWrite = writer.open(local) == 0;
  const Status st = receiveInto(canWrite ? &writer : nullptr, timeoutMs);
  return st == kOk && !canWrite ? kFailed : st;
}

Status ScpiLink::receiveInto(platform::files::AtomicFileWriter* writer, int32_t timeoutMs) {
  BlockDecoder decoder;
  // A failed local write drops the rest of the block but reads it whole: the link stays in step.
  bool writeFailed = false;
  const BlockDecoder::Sink sink = [&](const char* p, size_t n) {
    if (writer && !writeFailed && writer->write(p, n) != 0) writeFailed = true;
    return true;
  };
  const auto stop = [&] {
    if (writer) writer->discard();
  };
  setProgress(0);
  Io io = Io::Ok;
  while (!decoder.done() && !decoder.failed()) {
    // The wait for the next piece runs in slices, so that a stop request is seen at once.
    const Deadline idle = Deadline::In(ReadWait(timeoutMs));
    io = Io::TimedOut;
    for (;;) {
      if (cancelRequested()) {
        stop();
        reopen();
        return kFailed;
      }
      const auto slice = std::min(std::chrono::milliseconds(idle.remainingMs()), kCancelSlice);
      io = reader_.fill(Deadline::In(slice));
      if (io != Io::TimedOut || idle.passed()) break;
    }
    if (io != Io::Ok) break;
    const std::string_view b = reader_.buffered();
    if (decoder.state() == BlockDecoder::State::Hash && b.front() != '#') {
      // A text in place of the block: the instrument's answer that it has none. It is read as
      // a reply line and the error it queued is cleared, so the link stays in step.
      stop();
      std::string text;
      if (reader_.line(text, Deadline::In(ReadWait(timeoutMs))) == ReplyReader::Read::Failed ||
          sendLine("*CLS") != kOk) {
        connected_ = false;
        return kFailed;
      }
      return kInstrumentError;
    }
    reader_.consume(decoder.feed(b.data(), b.size(), sink));
    if (decoder.length() > 0)
      setProgress(static_cast<int32_t>(decoder.received() * 100 / decoder.length()));
  }
  if (!decoder.done()) {
    stop();
    // Nothing at all in its time: the instrument has no block for the request. A fresh
    // connection keeps a late answer from being read as the next reply.
    if (io == Io::TimedOut && decoder.state() == BlockDecoder::State::Hash && reopen())
      return kInstrumentError;
    connected_ = false;  // the rest of the block would be read as replies
    return kFailed;
  }
  setProgress(100);
  if (writeFailed) {
    writer->discard();
    return kFailed;
  }
  if (writer && writer->commit() != 0) return kFailed;
  return kOk;
}

Status ScpiLink::getBlock(std::string_view command, const std::string* name,
                          const std::string& local, int32_t timeoutMs) {
  if (!connected_) return kFailed;
  if (name && !IsSafeQuotedName(*name)) return kFailed;
  if (cancel_) cancel_->store(false);
  setProgress(0);
  // Ask only when the local file can be written.
  platform::files::AtomicFileWriter writer;
  if (writer.open(local) != 0) return kFailed;
  std::string request(command);
  if (name) request += " " + Quoted(*name);
  if (sendLine(request) != kOk) return kFailed;
  return receiveInto(&writer, timeoutMs);
}

Status ScpiLink::putBlock(std::string_view command, const std::string* name,
                          const std::string& local, int32_t timeoutMs) {
  if (!connected_) return kFailed;
  if (name && !IsSafeQuotedName(*name)) return kFailed;
  if (cancel_) cancel_->store(false);
  setProgress(0);
  UniqueFd fd(::open(local.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat st {};
  if (fd.get() < 0 || fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return kFailed;
  const uint64_t length = static_cast<uint64_t>(st.st_size);
  const auto lengthText = FormatBlockLength(length);
  if (!lengthText) return kFailed;  // a block holds at most nine length digits

  std::string header(command);
  if (name) header += " " + Quoted(*name) + ",";
  header += " " + *lengthText;
  setProgress(0);
  const auto idle = SendWait(timeoutMs);
  if (!transport_->isOpen() || transport_->send(header.data(), header.size(), idle) != Io::Ok) {
    connected_ = false;
    return kFailed;
  }
  std::vector<char> piece(kSendPiece);
  uint64_t sent = 0;
  while (sent < length) {
    if (cancelRequested()) {
      // The instrument drops a block cut short with its connection: its old file stays.
      reopen();
      return kFailed;
    }
    const size_t want = static_cast<size_t>(std::min<uint64_t>(piece.size(), length - sent));
    const ssize_t got = ::read(fd.get(), piece.data(), want);
    if (got < 0 && errno == EINTR) continue;
    // A read error or a file that shrank leaves the block short: whatever followed would be
    // taken as block data, so the link is given up instead.
    if (got <= 0 || transport_->send(piece.data(), static_cast<size_t>(got), idle) != Io::Ok) {
      connected_ = false;
      return kFailed;
    }
    sent += static_cast<uint64_t>(got);
    setProgress(static_cast<int32_t>(sent * 100 / length));
  }
  if (length == 0) setProgress(100);
  const std::string trailer = std::string(kErrorQuerySuffix) + "\n";
  if (transport_->send(trailer.data(), trailer.size(), idle) != Io::Ok) {
    connected_ = false;
    return kFailed;
  }
  std::string line;
  const auto r = reader_.line(line, Deadline::In(ReadWait(timeoutMs)));
  if (r == ReplyReader::Read::Failed) {
    connected_ = false;
    return kFailed;
  }
  if (r == ReplyReader::Read::TooLong) return kTooLong;
  return codeLineStatus(line);
}

Status ScpiLink::getFile(const std::string& remote, const std::string& local, int32_t timeoutMs) {
  const std::string known = knownName(remote);
  return getBlock("MMEM:FILE?", &known, local, timeoutMs);
}

Status ScpiLink::putFile(const std::string& local, const std::string& remote, int32_t timeoutMs) {
  return putBlock("MMEM:FILE", &remote, local, timeoutMs);
}

Status ScpiLink::readCatalogReply(std::string_view command, CatalogKind kind,
                                  ParsedCatalog& parsed) {
  parsed = ParsedCatalog{};
  if (sendLine(command) != kOk) return kFailed;
  std::string text;
  std::string piece;
  Status status = kOk;
  for (;;) {
    const auto c = reader_.chunk(piece, Deadline::In(ReadWait(timeoutMs_)));
    if (c.result == ReplyReader::Read::Failed) {
      connected_ = false;
      status = kFailed;
      break;
    }
    text += piece;
    if (c.endsLine) {
      text.pop_back();
      if (!text.empty() && text.back() == '\r') text.pop_back();
    }
    if (text.size() > kMaxCatalogText) {
      // A very full folder: the entries collected so far (far more than one reply gives) are
      // kept, the rest of the reply is read and dropped so that the link stays in step.
      if (!c.endsLine && !reader_.skipLine(Deadline::In(ReadWait(timeoutMs_)))) {
        connected_ = false;
        status = kFailed;
      }
      break;
    }
    if (!c.endsLine) continue;  // a full chunk: the line goes on
    // A line that ends with a comma may be continued by a further line; wait for none.
    if (!text.empty() && text.back() == ',' && reader_.fill(Deadline::Now()) == Io::Ok) continue;
    break;
  }
  parsed = ParseCatalog(text, kind);
  if (connected_) {
    std::string rest;
    // Drops anything the instrument sent after the catalog; there may be nothing.
    std::ignore = reader_.line(rest, Deadline::Now());
  }
  return status;
}

Status ScpiLink::readCatalog(std::string_view fileCommand, bool withFolders,
                             CatalogSummary& summary) {
  catalog_.clear();
  cursor_ = 0;
  summary = CatalogSummary{};
  if (!connected_) return kFailed;
  ParsedCatalog files;
  Status status = readCatalogReply(fileCommand, CatalogKind::Files, files);
  if (files.headerValid) {
    summary.usedBytes = static_cast<double>(files.usedBytes);
    summary.freeBytes = static_cast<double>(files.freeBytes);
  }
  catalog_ = std::move(files.entries);
  if (withFolders) {
    ParsedCatalog folders;
    const Status st = readCatalogReply("MMEM:CAT:DIR?", CatalogKind::Folders, folders);
    if (status == kOk) status = st;
    for (auto& e : folders.entries) catalog_.push_back(std::move(e));
  }
  cursor_ = 1;
  summary.listStatus = catalog_.empty() ? 1 : 0;
  return status;
}

Status ScpiLink::startFindAllFiles(CatalogSummary& summary) {
  return readCatalog("MMEM:CAT?", true, summary);
}

Status ScpiLink::startFindList(std::string_view command, CatalogSummary& summary) {
  return readCatalog(command, false, summary);
}

Status ScpiLink::getNextFile(FileProps& entry, bool& isLast, std::string& name) {
  isLast = false;
  name.clear();
  const auto count = static_cast<int32_t>(catalog_.size());
  if (cursor_ <= 0 || cursor_ > count) return kFailed;
  entry = catalog_[static_cast<size_t>(cursor_ - 1)];
  name = entry.name + entry.extension;
  isLast = cursor_ == count;
  ++cursor_;
  return kOk;
}

Status ScpiLink::findIn(std::string_view listCommand, const std::string& name, bool& found,
                        bool& isDirectory) {
  found = false;
  isDirectory = false;
  if (!connected_) return kFailed;
  CatalogSummary summary;
  const Status st =
      listCommand.empty() ? startFindAllFiles(summary) : startFindList(listCommand, summary);
  if (st != kOk) return st;
  if (summary.listStatus != 0) return kOk;
  const std::string wanted = Lower(name);
  FileProps e;
  bool last = false;
  std::string entryName;
  while (getNextFile(e, last, entryName) == kOk) {
    if (Lower(entryName) == wanted) {
      found = true;
      isDirectory = e.isDirectory != 0;
      break;
    }
    if (last) break;
  }
  return kOk;
}

Status ScpiLink::findFile(const std::string& name, bool& found, bool& isDirectory) {
  return findIn({}, name, found, isDirectory);
}

Status ScpiLink::findInList(std::string_view command, const std::string& name, bool& found,
                            bool& isDirectory) {
  return findIn(command, name, found, isDirectory);
}

size_t ScpiLink::listFolder(const std::string& parent, const std::string& folder, int depth,
                            Status& status) {
  if (depth > kMaxFolderDepth) {
    status = kFailed;
    return 0;
  }
  const std::string path = parent + "\\" + folder;
  // Its outcome shows in the catalog replies that follow.
  std::ignore = setCurrentDirectory(path);
  size_t added = 0;
  ParsedCatalog folders;
  if (readCatalogReply("MMEM:CAT:DIR?", CatalogKind::Folders, folders) != kOk) status = kFailed;
  for (auto& sub : folders.entries) {
    if (catalog_.size() >= kMaxTreeEntries) {
      status = kFailed;
      return added;
    }
    const std::string subPath = folder + "\\" + sub.name;
    sub.name = subPath;
    catalog_.push_back(std::move(sub));
    ++added;
    listFolder(parent, subPath, depth + 1, status);
  }
  // As above: a failed change shows in the catalog reply.
  std::ignore = setCurrentDirectory(path);
  ParsedCatalog files;
  if (readCatalogReply("MMEM:CAT?", CatalogKind::Files, files) != kOk) status = kFailed;
  for (auto& f : files.entries) {
    if (catalog_.size() >= kMaxTreeEntries) {
      status = kFailed;
      return added;
    }
    f.name = folder + "\\" + f.name;
    catalog_.push_back(std::move(f));
    ++added;
  }
  return added;
}

ScpiLink::FolderListing ScpiLink::getFolder(const std::string& parent, const std::string& folder) {
  catalog_.clear();
  cursor_ = 0;
  FolderListing out;
  if (!connected_ || !IsSafeQuotedName(parent) || !IsSafeQuotedName(folder)) return out;
  Status status = kOk;
  const size_t added = listFolder(parent, folder, 0, status);
  cursor_ = 1;
  out.status = connected_ ? status : kFailed;
  out.listStatus = added > 0 ? 0 : 1;
  out.entryCount = static_cast<int16_t>(catalog_.size());
  return out;
}

}  // namespace kxscpi
