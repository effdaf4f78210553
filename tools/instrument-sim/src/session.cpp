/*
 * Serves one client connection from its first byte to its last. run reads a line of commands with
 * readMessage, hands each unit to execute, which finds the handler by its header, and then sends
 * the collected pieces as one reply with sendReplies. Handlers report failures by queueing an
 * error code, which the client fetches with an error query, and do not break the connection. Block
 * data goes straight to a temporary file, and a handler that wants it moves that file into place.
 * The configured faults act in fill, sendRaw and sendReplies, once checkArm has seen the command
 * they are meant for.
 */
#include "session.h"

#include <dirent.h>
#include <fcntl.h>
#include <platform/numtext.h>
#include <strings.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <ctime>
#include <thread>
#include <utility>

#include "scpi_header.h"

namespace sim {
namespace {

// SCPI error codes the instrument reports.
constexpr int kSyntaxError = -102;
constexpr int kMissingParameter = -109;
constexpr int kUndefinedHeader = -113;
constexpr int kInvalidBlock = -161;
constexpr int kSettingsConflict = -221;  // the file is locked
constexpr int kTooMuchData = -223;
constexpr int kMassStorageError = -250;
constexpr int kFileNotFound = -256;
constexpr int kFileNameError = -257;

// Counts the characters of a message outside its blocks. Block data is read by readBlock and does
// not add to it.
constexpr size_t kMaxMessageText = 1 << 20;
constexpr size_t kMaxHeader = 256;
constexpr size_t kIoBuffer = 256 * 1024;

std::string Upper(std::string_view s) {
  std::string out(s);
  for (auto& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string Trim(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  return s.substr(i);
}

// Blanks around the number are allowed, anything else after it is not. On failure out may have
// been changed, as "12x" stores 12 before the false result, so callers must go by the result.
bool Int(const std::string& s, int& out) {
  const std::string t = Trim(s);
  const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
  return ec == std::errc() && p == t.data() + t.size() && !t.empty();
}

std::string Two(int v) {
  std::string text;
  platform::numtext::AppendPadded(text, v, 2);
  return text;
}

struct EntryTime {
  int year, month, day, hour, minute, second;
};

// struct tm counts years from 1900 and months from 0, which is put right here. The time is local
// time, as it is in SetTimeFields.
EntryTime TimeOf(time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

// One catalog entry in the chosen layout, ended by a comma.
std::string FileEntry(CatalogLayout layout, const std::string& name, const std::string& ext,
                      uint64_t size, const EntryTime& t) {
  // The extension keeps its dot in this layout and loses it in the numeric one. A 5-byte a.set of
  // 12 November 2020, 13:14:15, becomes "a,.set,5, 12-11-2020, 13:14:15," here and
  // "a,set,5,2020,11,12,13,14,15," below.
  if (layout == CatalogLayout::Dated) {
    return name + "," + ext + "," + std::to_string(size) + ", " + Two(t.day) + "-" + Two(t.month) +
           "-" + std::to_string(t.year) + ", " + Two(t.hour) + ":" + Two(t.minute) + ":" +
           Two(t.second) + ",";
  }
  const std::string bare = !ext.empty() && ext.front() == '.' ? ext.substr(1) : ext;
  return name + "," + bare + "," + std::to_string(size) + "," + std::to_string(t.year) + "," +
         Two(t.month) + "," + Two(t.day) + "," + Two(t.hour) + "," + Two(t.minute) + "," +
         Two(t.second) + ",";
}

std::string FolderEntry(CatalogLayout layout, const std::string& name, const EntryTime& t) {
  if (layout == CatalogLayout::Dated) {
    return name + ", " + Two(t.day) + "-" + Two(t.month) + "-" + std::to_string(t.year) + ", " +
           Two(t.hour) + ":" + Two(t.minute) + ":" + Two(t.second) + ",";
  }
  return name + "," + std::to_string(t.year) + "," + Two(t.month) + "," + Two(t.day) + "," +
         Two(t.hour) + "," + Two(t.minute) + "," + Two(t.second) + ",";
}

// Names a catalog can carry: servable and without the catalog's separator.
bool Listable(const std::string& name) {
  // A comma inside a name would shift the fields of its own entry and of those after it.
  return InstrumentFs::IsServableName(name) && name.find(',') == std::string::npos;
}

// The lock of a file is its missing write permission for the owner, so it is kept on disk and
// holds for other connections too.
bool Locked(const struct stat& st) {
  return (st.st_mode & S_IWUSR) == 0;
}

}  // namespace

Session::Session(int fd, const Options& options, const InstrumentFs& fs, WireLog& log, int id,
                 const std::string& screenPng)
    : fd_(fd), opt_(options), fs_(fs), log_(log), id_(id), screenPng_(screenPng), in_(kIoBuffer) {
  // Without a command prefix the faults hold from the first byte of the connection. Otherwise the
  // budgets stay unset until checkArm meets the prefix.
  if (opt_.faultOn.empty()) {
    armed_ = true;
    sendBudget_ = opt_.closeAfterSent;
    recvBudget_ = opt_.closeAfterReceived;
  }
}

Session::~Session() {
  ::close(fd_);
}

std::string Session::systemPath(const std::string& leaf) const {
  return fs_.root() + "/" + kSystemFolder + "/" + leaf;
}

// ---- input ----

bool Session::fill() {
  // New data is received only when the buffer has been read to its end, so on success there is at
  // least one byte at inBegin_.
  if (inBegin_ < inEnd_) return true;
  if (closed_) return false;
  inBegin_ = inEnd_ = 0;
  size_t cap = in_.size();
  if (recvBudget_) {
    if (*recvBudget_ == 0) {
      closed_ = true;  // the fault: the connection ends here
      return false;
    }
    // Receives no more than the budget allows, so that it reaches 0 exactly. Bytes received within
    // the budget are still handed out, and the connection ends at the next refill.
    cap = static_cast<size_t>(std::min<uint64_t>(cap, *recvBudget_));
  }
  ssize_t r;
  do {
    r = ::recv(fd_, in_.data(), cap, 0);
  } while (r < 0 && errno == EINTR);
  // A result of 0 means the client closed its side. Both cases set closed_, which also stops later
  // sending.
  if (r <= 0) {
    closed_ = true;
    return false;
  }
  inEnd_ = static_cast<size_t>(r);
  if (recvBudget_) *recvBudget_ -= static_cast<uint64_t>(r);
  return true;
}

int Session::next() {
  if (!fill()) return -1;
  // The cast keeps a data byte of 0xFF at 255, apart from the -1 that reports the end.
  return static_cast<unsigned char>(in_[inBegin_++]);
}

bool Session::skipToLineEnd() {
  for (;;) {
    const int c = next();
    if (c < 0) return false;
    if (c == '\n') return true;
  }
}

// Called as soon as a header is complete, so that a receive budget already covers the arguments
// that follow it. Setting triggered concerns this message, while arming happens once per
// connection, and a later match does not refill the budgets. The prefix is compared as text
// without regard to case, so MMEM:FILE? does not match a header sent as MMEMORY:FILE?.
void Session::checkArm(const std::string& header, bool& triggered) {
  if (opt_.faultOn.empty()) return;
  std::string h = Upper(header);
  if (!h.empty() && h.front() == ':') h.erase(0, 1);
  std::string f = Upper(opt_.faultOn);
  if (!f.empty() && f.front() == ':') f.erase(0, 1);
  if (h.rfind(f, 0) != 0) return;
  triggered = true;
  if (!armed_) {
    armed_ = true;
    sendBudget_ = opt_.closeAfterSent;
    recvBudget_ = opt_.closeAfterReceived;
    // The budget counts from here, also over bytes already buffered: how the client's data was
    // split into packets must not decide whether the fault hits.
    if (recvBudget_) {
      // With 100 bytes buffered and a budget of 30, the buffer is cut to 30 bytes and the budget
      // drops to 0. Once those are read, fill ends the connection.
      const uint64_t buffered = inEnd_ - inBegin_;
      const uint64_t keep = std::min<uint64_t>(buffered, *recvBudget_);
      inEnd_ = inBegin_ + static_cast<size_t>(keep);
      *recvBudget_ -= keep;
    }
  }
}

// Reads "#", n, n digits and the data into a temporary file. False when the connection ended.
// A malformed header sets arg.kind to Token with the error in arg.text.
bool Session::readBlock(Arg& arg, std::string& log) {
  const int d = next();
  if (d < 0) return false;
  log += '#';
  WireLog::AppendEscaped(log, std::string(1, static_cast<char>(d)));
  // Refuses '0' as well, which in SCPI opens a block of indefinite length.
  if (d < '1' || d > '9') {
    arg.text = "bad";
    return true;
  }
  // At most nine digits follow, so the length stays below 1,000,000,000 and the sum cannot
  // overflow. For "#3120" d is '3' and the loop goes through 1, 12 and 120.
  uint64_t length = 0;
  for (int i = 0; i < d - '0'; ++i) {
    const int c = next();
    if (c < 0) return false;
    WireLog::AppendEscaped(log, std::string(1, static_cast<char>(c)));
    if (c < '0' || c > '9') {
      arg.text = "bad";
      return true;
    }
    length = length * 10 + static_cast<uint64_t>(c - '0');
  }
  // The file is made below the root so that storeBlock can normally rename it to its target, which
  // works only within one file system. mkstemp writes the final name into tmpl.
  std::string tmpl = systemPath("incoming/block.XXXXXX");
  const int out = ::mkstemp(tmpl.data());
  uint64_t left = length;
  // A file that cannot be created or written does not stop the loop. The data is still taken from
  // the connection, because otherwise it would be read as commands.
  bool writeOk = out >= 0;
  while (left > 0) {
    if (!fill()) {
      if (out >= 0) {
        ::close(out);
        ::unlink(tmpl.c_str());
      }
      log += "<" + std::to_string(length - left) + " of " + std::to_string(length) + " bytes>";
      return false;
    }
    const size_t take = static_cast<size_t>(std::min<uint64_t>(left, inEnd_ - inBegin_));
    // A short write counts as a failure too, and after the first failure no more is written.
    if (writeOk && ::write(out, in_.data() + inBegin_, take) != static_cast<ssize_t>(take)) {
      writeOk = false;
    }
    inBegin_ += take;
    left -= take;
  }
  if (out >= 0) ::close(out);
  log += "<" + std::to_string(length) + " bytes>";
  if (!writeOk) {
    ::unlink(tmpl.c_str());
    arg.text = "store";
    return true;
  }
  // From here the message owns the temporary file. storeBlock clears blockFile when it has moved
  // the file away, and run deletes what is left.
  arg.kind = Arg::Kind::Block;
  arg.blockFile = tmpl;
  arg.blockSize = length;
  return true;
}

// Reads one line as a state machine and splits it into units at each ';'. A faulty unit is still
// added, with its error set, so that execute reports it in its turn among the others. False means
// that the connection ended before the line was complete.
bool Session::readMessage(std::vector<Unit>& units, bool& triggered) {
  units.clear();
  triggered = opt_.faultOn.empty();
  enum class St { Header, ArgStart, Token, String, AfterArg };
  St st = St::Header;
  Unit unit;
  Arg arg;
  char quote = 0;
  std::string log;
  size_t text = 0;
  bool ended = false;

  auto endUnit = [&] {
    // Blank lines and a ';' at the end of a line give no unit.
    if (st == St::Header && unit.header.empty() && unit.args.empty() && !unit.error) return;
    // A header without arguments is checked here for the first time. One with arguments passes a
    // second time, which changes nothing.
    if (st == St::Header) checkArm(unit.header, triggered);
    units.push_back(std::move(unit));
    unit = Unit{};
  };
  auto pushArg = [&] {
    // Only bare words are trimmed, as blanks inside quotes belong to the string.
    if (arg.kind == Arg::Kind::Token) arg.text = Trim(arg.text);
    unit.args.push_back(std::move(arg));
    arg = Arg{};
  };

  while (!ended) {
    const int ci = next();
    if (ci < 0) {
      for (auto& u : units)
        for (auto& a : u.args)
          if (!a.blockFile.empty()) ::unlink(a.blockFile.c_str());
      if (!log.empty()) log_.line(id_, "C:", log + " <connection ended>");
      return false;
    }
    const char c = static_cast<char>(ci);
    // The '#' of a block is left to readBlock, which logs it along with the header and a byte
    // count in place of the data.
    if (!(st == St::ArgStart && c == '#')) WireLog::AppendEscaped(log, std::string(1, c));
    if (++text > kMaxMessageText) {
      unit.error = kTooMuchData;
      // The rest of the line is dropped, so that the next message starts at a command again.
      if (!skipToLineEnd()) return false;
      log += "...";
      endUnit();
      break;
    }
    // Clients may end lines with CR LF. Inside a string the CR is kept as data.
    if (c == '\r' && st != St::String) continue;
    switch (st) {
      case St::Header:
        if (c == '\n') {
          endUnit();
          ended = true;
        } else if (c == ';') {
          endUnit();
        } else if (c == ' ' || c == '\t') {
          // Blanks before a header are skipped, and the first one after it ends it.
          if (!unit.header.empty()) {
            checkArm(unit.header, triggered);
            st = St::ArgStart;
          }
        } else if (unit.header.size() < kMaxHeader) {
          unit.header += c;
        } else {
          // Further characters are dropped while the header is over its limit, and the unit is
          // reported as an unknown command.
          unit.error = kUndefinedHeader;
        }
        break;
      case St::ArgStart:
        if (c == ' ' || c == '\t') break;
        if (c == '"' || c == '\'') {
          quote = c;
          arg.kind = Arg::Kind::String;
          st = St::String;
        } else if (c == '#') {
          if (!readBlock(arg, log)) return false;
          if (arg.kind != Arg::Kind::Block) {
            const bool stored = arg.text == "store";  // read whole, but could not be kept
            unit.error = stored ? kMassStorageError : kInvalidBlock;
            // The empty argument pushed below keeps the place of the block that was not stored.
            // The unit will not run, since its error is set, but reading goes on right behind the
            // data.
            arg = Arg{};
            if (!stored) {
              // The length of the data is unknown: the rest of the line goes.
              if (!skipToLineEnd()) return false;
              st = St::Header;
              endUnit();
              ended = true;
              break;
            }
          }
          pushArg();
          st = St::AfterArg;
        } else if (c == ',' || c == ';' || c == '\n') {
          // Nothing stood between the separators, so an empty argument is added. A header followed
          // by a blank and the line end therefore has one empty argument, not none.
          pushArg();
          if (c == ',') break;
          st = St::Header;
          endUnit();
          ended = c == '\n';
        } else {
          arg.text += c;
          st = St::Token;
        }
        break;
      case St::Token:
        if (c == ',' || c == ';' || c == '\n') {
          pushArg();
          if (c == ',') {
            st = St::ArgStart;
            break;
          }
          st = St::Header;
          endUnit();
          ended = c == '\n';
        } else {
          // Blanks inside the word are kept, and pushArg removes those at its end.
          arg.text += c;
        }
        break;
      case St::String:
        if (c == quote) {
          // A doubled quote stands for one quote character, so "a""b" gives a"b. Telling it from
          // the closing quote needs the next byte, which fill may have to wait for.
          if (fill() && in_[inBegin_] == quote) {
            arg.text += c;
            ++inBegin_;
            // The second quote is taken here and does not pass through the loop, so it has to be
            // logged here.
            WireLog::AppendEscaped(log, std::string(1, c));
          } else {
            pushArg();
            st = St::AfterArg;
          }
        } else {
          // Commas, semicolons and line ends inside quotes are data and end nothing.
          arg.text += c;
        }
        break;
      case St::AfterArg:
        if (c == ' ' || c == '\t') break;
        if (c == ',') {
          st = St::ArgStart;
        } else if (c == ';' || c == '\n') {
          st = St::Header;
          endUnit();
          ended = c == '\n';
        } else {
          // Only a separator may follow a string or a block. Other characters mark the unit as
          // faulty and are skipped up to the next separator.
          unit.error = kSyntaxError;
        }
        break;
    }
  }
  log_.line(id_, "C:", log);
  return true;
}

// ---- output ----

bool Session::sendRaw(const char* data, size_t n) {
  if (closed_) return false;
  bool cut = false;
  if (sendBudget_) {
    // With 10 bytes left and 25 to send, 10 go out and the result is false. With exactly 10 to
    // send all go out and the result is true, but the connection ends in both cases.
    if (*sendBudget_ < n) {
      n = static_cast<size_t>(*sendBudget_);
      cut = true;
    }
    *sendBudget_ -= n;
  }
  while (n > 0) {
    // send may take fewer bytes than asked, hence the loop. MSG_NOSIGNAL turns a closed peer into
    // an error return in place of a signal.
    const ssize_t w = ::send(fd_, data, n, MSG_NOSIGNAL);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      closed_ = true;
      return false;
    }
    data += w;
    n -= static_cast<size_t>(w);
  }
  if (sendBudget_ && *sendBudget_ == 0) {
    ::shutdown(fd_, SHUT_RDWR);  // the fault: the connection ends here
    closed_ = true;
    return !cut;
  }
  return true;
}

bool Session::sendSlowly(const char* data, size_t n, bool slow) {
  if (!slow || opt_.slowPiece == 0) return sendRaw(data, n);
  while (n > 0) {
    // With pieces of 4 bytes, 10 bytes go out as 4, 4 and 2 with two pauses, as there is none
    // after the last.
    const size_t take = static_cast<size_t>(std::min<uint64_t>(opt_.slowPiece, n));
    if (!sendRaw(data, take)) return false;
    data += take;
    n -= take;
    if (n > 0) std::this_thread::sleep_for(std::chrono::milliseconds(opt_.slowPauseMs));
  }
  return true;
}

bool Session::sendFile(const std::string& path, uint64_t size, bool slow) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // One read gives one piece, so the buffer size sets the piece size. Pieces above kIoBuffer are
  // cut to that size.
  std::vector<char> buf(slow && opt_.slowPiece > 0
                            ? static_cast<size_t>(std::min<uint64_t>(opt_.slowPiece, kIoBuffer))
                            : kIoBuffer);
  bool ok = true;
  // size is the length already promised in the block header, so a file that has grown since is
  // sent only up to it.
  while (ok && size > 0) {
    const ssize_t r =
        ::read(fd, buf.data(), static_cast<size_t>(std::min<uint64_t>(buf.size(), size)));
    // A file that ends before the promised length counts as a failure, as does a read error.
    if (r <= 0) {
      ok = false;
      break;
    }
    ok = sendRaw(buf.data(), static_cast<size_t>(r));
    size -= static_cast<uint64_t>(r);
    if (ok && slow && opt_.slowPiece > 0 && size > 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(opt_.slowPauseMs));
  }
  ::close(fd);
  return ok;
}

bool Session::sendReplies(std::vector<Piece>& pieces, bool triggered) {
  // Commands without an answer leave no piece, and then not even a line end is sent.
  if (pieces.empty()) return true;
  if (triggered && opt_.delayMs > 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(opt_.delayMs));
  }
  if (triggered && opt_.overlong > 0) {
    // Only the first text answer is replaced. Blocks and later answers stay as they are.
    for (auto& p : pieces) {
      if (!p.block) {
        p.text.assign(opt_.overlong, 'x');
        break;
      }
    }
  }
  const BadBlock bad = triggered ? opt_.badBlock : BadBlock::None;
  std::string out;
  std::string log;
  // Sends the text gathered so far. It must run before the data of a block, which goes to the
  // socket directly and would otherwise overtake its own header.
  auto flush = [&] {
    const bool ok = sendRaw(out.data(), out.size());
    out.clear();
    return ok;
  };
  for (size_t i = 0; i < pieces.size(); ++i) {
    Piece& p = pieces[i];
    if (i) {
      out += ';';
      log += ';';
    }
    if (!p.block) {
      out += p.text;
      WireLog::AppendEscaped(log, p.text);
      continue;
    }
    if (bad == BadBlock::Text) {
      const std::string t = std::to_string(kFileNotFound) + ",\"File name not found\"";
      out += t;
      log += t;
      continue;
    }
    // For a block of 500 bytes this announces 1500, so the header is "#41500" and the client waits
    // for 1000 bytes more.
    const std::string digits = std::to_string(bad == BadBlock::Short ? p.size + 1000 : p.size);
    // A block of 120 bytes gets "#3120", where the 3 is the number of digits that follow.
    std::string header = "#" + std::to_string(digits.size()) + digits;
    if (bad == BadBlock::Indefinite) header = "#0";
    // Index 2 is the first digit of the length, which is always there, so "#3120" turns into
    // "#3x20".
    if (bad == BadBlock::Letter) header[2] = 'x';
    out += header;
    WireLog::AppendEscaped(log, header);
    log += "<" + std::to_string(p.size) + " bytes>";
    if (!flush()) break;
    // A piece without a file carries its data in text, as the screen picture does.
    const bool ok = p.file.empty() ? sendSlowly(p.text.data(), p.text.size(), triggered)
                                   : sendFile(p.file, p.size, triggered);
    if (!ok) break;
    if (bad == BadBlock::Short) {
      log_.line(id_, "S:", log + " <stopped short>");
      // The connection stays open, so that the client meets a stalled block and not a closed one.
      return true;  // the promised rest never comes
    }
    if (bad == BadBlock::Trailer) {
      out += 'X';
      log += 'X';
    }
  }
  out += '\n';
  log += "\\n";
  if (triggered && opt_.extraLine) {
    out += *opt_.extraLine + '\n';
    WireLog::AppendEscaped(log, *opt_.extraLine);
    log += "\\n";
  }
  // Sending a block may have used up the send budget or met a broken connection, and then the
  // closing line end cannot go out.
  if (closed_) {
    log_.line(id_, "S:", log + " <connection closed>");
    return false;
  }
  // Logged before the last bytes go out, so that a client holding the reply finds it in the log.
  log_.line(id_, "S:", log);
  const bool ok = flush();
  if (!ok) log_.line(id_, "S:", "<connection closed>");
  return ok;
}

// ---- commands ----

void Session::pushError(const std::string& code) {
  // The queue keeps the 32 oldest codes and drops later ones. Codes are text because --error-code
  // may inject any text.
  if (errors_.size() < 32) errors_.push_back(code);
}

// Accepts quoted strings and bare words alike. The error is queued here, so a handler that gets no
// value simply returns.
std::optional<std::string> Session::stringArg(Unit& u, size_t i) {
  if (i >= u.args.size() || u.args[i].kind == Arg::Kind::Block) {
    pushError(kMissingParameter);
    return std::nullopt;
  }
  return u.args[i].text;
}

// Resolves a name against the current folder of this connection and queues the error itself, as
// stringArg does. A result does not mean that the file exists, so handlers look at exists on their
// own.
std::optional<ResolvedPath> Session::path(const std::string& name) {
  auto p = fs_.resolve(cwd_, name);
  if (!p) pushError(kFileNameError);
  return p;
}

// Moves the received file to the target by renaming it, so the data is not copied. Locks are not
// looked at, because a rename ignores the mode of the file it replaces, and callers that honour a
// lock check it first.
bool Session::storeBlock(Unit& u, size_t i, const std::string& target) {
  if (i >= u.args.size() || u.args[i].kind != Arg::Kind::Block) {
    pushError(kMissingParameter);
    return false;
  }
  Arg& a = u.args[i];
  ::chmod(a.blockFile.c_str(), 0644);
  // A rename over a file makes the file system write the new one's data out at once (ext4
  // replaces files that way safely), which takes longer than the whole receive of a large block.
  // So the old file is moved aside first, back again should the new one not take its name, and
  // removed once it has.
  std::string aside;
  struct stat st {};
  if (::lstat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    // The temporary name is unique, so the name derived from it does not clash with that of
    // another connection.
    aside = a.blockFile + ".old";
    // If the old file cannot be moved, an empty aside means that the rename below replaces it
    // directly.
    if (::rename(target.c_str(), aside.c_str()) != 0) aside.clear();
  }
  if (::rename(a.blockFile.c_str(), target.c_str()) != 0) {
    if (!aside.empty()) ::rename(aside.c_str(), target.c_str());
    pushError(kMassStorageError);
    return false;
  }
  if (!aside.empty()) ::unlink(aside.c_str());
  // Tells run that this file has found its place and is no longer its to delete.
  a.blockFile.clear();
  return true;
}

void Session::sendFileBlock(const std::string& host, std::vector<Piece>& out) {
  struct stat st {};
  // An empty path fails here too. Query handlers pass one when the name was missing or bad, so
  // that the client still gets an answer.
  if (::stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    // No block to send: an error text takes its place.
    pushError(kFileNotFound);
    out.push_back({false, std::to_string(kFileNotFound) + ",\"File name not found\"", {}, 0});
    return;
  }
  // Only the size is taken now. The content is read in sendReplies, after the other commands of
  // the message have run.
  out.push_back({true, {}, host, static_cast<uint64_t>(st.st_size)});
}

std::string Session::memoryHeader() {
  uint64_t used = 0, free = 0;
  if (opt_.usedBytes) {
    // ParseOptions sets both figures together, so testing one is enough.
    used = *opt_.usedBytes;
    free = *opt_.freeBytes;
  } else {
    struct statvfs vfs {};
    if (::statvfs(fs_.root().c_str(), &vfs) == 0) {
      // Free space is what ordinary users may still fill, and used space is everything not free,
      // so the two need not add up to the whole. If statvfs fails both stay 0.
      free = static_cast<uint64_t>(vfs.f_bavail) * vfs.f_frsize;
      used = static_cast<uint64_t>(vfs.f_blocks - vfs.f_bfree) * vfs.f_frsize;
    }
  }
  // Ends with a comma because the entries follow directly.
  return std::to_string(used) + "," + std::to_string(free) + ",";
}

// Lists either the folders or the plain files of one directory behind the memory figures.
// listFiles marks the catalog of the k-factor lists, which gets neither generated nor hostile
// entries. A directory that cannot be opened gives the figures alone.
std::string Session::catalog(const std::string& hostDir, bool folders, bool listFiles) {
  struct Item {
    std::string name;
    struct stat st;
  };
  std::vector<Item> items;
  if (DIR* d = ::opendir(hostDir.c_str())) {
    while (dirent* e = ::readdir(d)) {
      const std::string name = e->d_name;
      if (!Listable(name)) continue;
      struct stat st {};
      // lstat does not follow links, so a symbolic link is neither folder nor file here and is
      // left out. An entry deleted since readdir is skipped.
      if (::lstat((hostDir + "/" + name).c_str(), &st) != 0) continue;
      if (folders ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode)) continue;
      items.push_back({name, st});
    }
    ::closedir(d);
  }
  // readdir returns names in no set order, and sorting makes the answer repeatable.
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    return ::strcasecmp(a.name.c_str(), b.name.c_str()) < 0;
  });
  std::string out = memoryHeader();
  const EntryTime fixed{2020, 1, 2, 3, 4, 5};
  for (const auto& it : items) {
    if (folders) {
      out += FolderEntry(opt_.layout, it.name, TimeOf(it.st.st_mtime));
      continue;
    }
    const size_t dot = it.name.rfind('.');
    // The last dot splits the name, so "a.b.set" gives "a.b" and ".set". A dot at the very front
    // starts no extension.
    const bool hasExt = dot != std::string::npos && dot > 0;
    out += FileEntry(opt_.layout, hasExt ? it.name.substr(0, dot) : it.name,
                     hasExt ? it.name.substr(dot) : "", static_cast<uint64_t>(it.st.st_size),
                     TimeOf(it.st.st_mtime));
  }
  if (!folders && !listFiles) {
    for (size_t i = 1; i <= opt_.manyEntries; ++i) {
      std::string name = "gen";
      platform::numtext::AppendPadded(name, i, 5);
      out += FileEntry(opt_.layout, name, ".dat", 1234, fixed);
    }
  }
  if (opt_.hostileNames && !listFiles) {
    static const char* const kHostile[] = {"..",    "..\\..\\evil", "/etc/passwd",
                                           "\\abs", "c:",           "a\x01z"};
    for (const char* h : kHostile) {
      // Without an extension, so that the name handed out is the hostile one itself.
      out += folders ? FolderEntry(opt_.layout, h, fixed) : FileEntry(opt_.layout, h, "", 5, fixed);
    }
  }
  return out;
}

void Session::idn(Unit&, std::vector<Piece>& out) {
  out.push_back({false, opt_.idn, {}, 0});
}

// Units run one after the other and each has finished before the next starts, so *OPC? can answer
// 1 at once.
void Session::noop(Unit& u, std::vector<Piece>& out) {
  if (!u.header.empty() && u.header.back() == '?') out.push_back({false, "1", {}, 0});
}

void Session::cls(Unit&, std::vector<Piece>&) {
  errors_.clear();
}

// Each query takes the oldest code off the queue, and an empty queue answers 0. errNext does the
// same with a text added.
void Session::errCode(Unit&, std::vector<Piece>& out) {
  std::string code = "0";
  if (!errors_.empty()) {
    code = errors_.front();
    errors_.pop_front();
  }
  out.push_back({false, code, {}, 0});
}

void Session::errNext(Unit&, std::vector<Piece>& out) {
  if (errors_.empty()) {
    out.push_back({false, "0,\"No error\"", {}, 0});
    return;
  }
  out.push_back({false, errors_.front() + ",\"Error\"", {}, 0});
  errors_.pop_front();
}

void Session::cdirQuery(Unit&, std::vector<Piece>& out) {
  out.push_back({false, "\"" + cwd_ + "\"", {}, 0});
}

void Session::cdir(Unit& u, std::vector<Piece>&) {
  const auto name = stringArg(u, 0);
  if (!name) return;
  const auto p = path(*name);
  if (!p) return;
  if (!p->exists || !p->isDirectory) {
    pushError(kFileNotFound);
    return;
  }
  // Stores the resolved form, so relative names and cdirQuery work from the full path and not from
  // what the client typed.
  cwd_ = p->instrument;
}

void Session::mdir(Unit& u, std::vector<Piece>&) {
  const auto name = stringArg(u, 0);
  if (!name) return;
  const auto p = path(*name);
  if (!p) return;
  if (p->exists || ::mkdir(p->host.c_str(), 0777) != 0) pushError(kMassStorageError);
}

void Session::rdir(Unit& u, std::vector<Piece>&) {
  const auto name = stringArg(u, 0);
  if (!name) return;
  const auto p = path(*name);
  if (!p) return;
  // The root itself cannot be removed. A folder that still has entries makes rmdir fail and gives
  // the mass storage error.
  if (!p->exists || !p->isDirectory || p->instrument == "\\") {
    pushError(kFileNotFound);
    return;
  }
  if (::rmdir(p->host.c_str()) != 0) pushError(kMassStorageError);
}

void Session::del(Unit& u, std::vector<Piece>&) {
  const auto name = stringArg(u, 0);
  if (!name) return;
  const auto p = path(*name);
  if (!p) return;
  struct stat st {};
  if (!p->exists || p->isDirectory || ::stat(p->host.c_str(), &st) != 0) {
    pushError(kFileNotFound);
    return;
  }
  // unlink asks for write permission on the folder, not on the file, so the lock has to be checked
  // here.
  if (Locked(st)) {
    pushError(kSettingsConflict);
    return;
  }
  if (::unlink(p->host.c_str()) != 0) pushError(kMassStorageError);
}

void Session::move(Unit& u, std::vector<Piece>&) {
  const auto from = stringArg(u, 0);
  // The second name is looked at only if the first is usable, so one command queues one error.
  const auto to = from ? stringArg(u, 1) : std::nullopt;
  if (!from || !to) return;
  const auto a = path(*from);
  const auto b = a ? path(*to) : std::nullopt;
  if (!a || !b) return;
  struct stat st {};
  if (!a->exists || ::stat(a->host.c_str(), &st) != 0) {
    pushError(kFileNotFound);
    return;
  }
  // rename would silently replace an existing file, so a taken name is refused first. The lock is
  // checked for files only, and folders can be renamed whatever their mode.
  if (b->exists || (!a->isDirectory && Locked(st))) {
    pushError(b->exists ? kFileNameError : kSettingsConflict);
    return;
  }
  if (::rename(a->host.c_str(), b->host.c_str()) != 0) pushError(kMassStorageError);
}

void Session::fileQuery(Unit& u, std::vector<Piece>& out) {
  const auto name = stringArg(u, 0);
  const auto p = name ? path(*name) : std::nullopt;
  sendFileBlock(p ? p->host : std::string(), out);
}

void Session::file(Unit& u, std::vector<Piece>&) {
  const auto name = stringArg(u, 0);
  if (!name) return;
  const auto p = path(*name);
  if (!p) return;
  struct stat st {};
  // All checks come before storeBlock, which would replace a locked file without complaint. When
  // the command is refused, the block stays in its temporary file until run deletes it.
  if (p->exists && (p->isDirectory || (::stat(p->host.c_str(), &st) == 0 && Locked(st)))) {
    pushError(p->isDirectory ? kFileNameError : kSettingsConflict);
    return;
  }
  storeBlock(u, 1, p->host);
}

namespace {

// Sets three fields of a file's modification time (date or time of day).
bool SetTimeFields(const std::string& host, bool date, int a, int b, int c) {
  struct stat st {};
  if (::stat(host.c_str(), &st) != 0) return false;
  std::tm tm{};
  localtime_r(&st.st_mtime, &tm);
  if (date) {
    tm.tm_year = a - 1900;
    tm.tm_mon = b - 1;
    tm.tm_mday = c;
  } else {
    tm.tm_hour = a;
    tm.tm_min = b;
    tm.tm_sec = c;
  }
  // The new date may fall on the other side of a daylight saving change, so mktime has to work out
  // the offset afresh.
  tm.tm_isdst = -1;
  // mktime carries days that do not exist over, so 31 April is stored as 1 May.
  const time_t t = std::mktime(&tm);
  if (t == static_cast<time_t>(-1)) return false;
  // The access time is set to the same moment, and fractions of a second are lost.
  const timespec times[2] = {{t, 0}, {t, 0}};
  return ::utimensat(AT_FDCWD, host.c_str(), times, 0) == 0;
}

}  // namespace

void Session::fileDate(Unit& u, std::vector<Piece>&) {
  const auto name = stringArg(u, 0);
  if (!name) return;
  int a = 0, b = 0, c = 0;
  // Exactly a name and three numbers are wanted. Day 31 passes for any month, and the year has no
  // limit here.
  if (u.args.size() != 4 || !Int(u.args[1].text, a) || !Int(u.args[2].text, b) ||
      !Int(u.args[3].text, c) || b < 1 || b > 12 || c < 1 || c > 31) {
    pushError(kMissingParameter);
    return;
  }
  const auto p = path(*name);
  if (!p) return;
  if (!p->exists || !SetTimeFields(p->host, true, a, b, c)) pushError(kFileNotFound);
}

void Session::fileTime(Unit& u, std::vector<Piece>&) {
  const auto name = stringArg(u, 0);
  if (!name) return;
  int a = 0, b = 0, c = 0;
  // A block in place of a number has empty text, so Int refuses it like any other bad value.
  if (u.args.size() != 4 || !Int(u.args[1].text, a) || !Int(u.args[2].text, b) ||
      !Int(u.args[3].text, c) || a < 0 || a > 23 || b < 0 || b > 59 || c < 0 || c > 59) {
    pushError(kMissingParameter);
    return;
  }
  const auto p = path(*name);
  if (!p) return;
  if (!p->exists || !SetTimeFields(p->host, false, a, b, c)) pushError(kFileNotFound);
}

void Session::cat(Unit&, std::vector<Piece>& out) {
  const auto p = fs_.resolve(cwd_, "");
  // If the current folder no longer resolves, the root is listed in its place.
  out.push_back({false, catalog(p ? p->host : fs_.root(), false, false), {}, 0});
}

void Session::catDir(Unit&, std::vector<Piece>& out) {
  const auto p = fs_.resolve(cwd_, "");
  out.push_back({false, catalog(p ? p->host : fs_.root(), true, false), {}, 0});
}

void Session::setQuery(Unit&, std::vector<Piece>& out) {
  if (opt_.activeSequence.empty()) {
    sendFileBlock(fs_.root() + "/" + opt_.active, out);
    return;
  }
  // The instrument's active dataset changes from query to query (an averaging trace filling up,
  // another measurement); every connection counts along.
  static std::atomic<size_t> served{0};
  // With three entries the queries get 0, 1, 2 and then 2 each time. The counter is atomic because
  // sessions run in threads of their own.
  const size_t n = std::min(served++, opt_.activeSequence.size() - 1);
  sendFileBlock(fs_.root() + "/" + opt_.activeSequence[n], out);
}

void Session::set(Unit& u, std::vector<Piece>&) {
  if (u.args.size() == 1)
    storeBlock(u, 0, fs_.root() + "/" + opt_.active);
  else
    pushError(kMissingParameter);
}

void Session::lock(Unit& u, std::vector<Piece>&) {
  const auto name = stringArg(u, 0);
  const auto p = name ? path(*name) : std::nullopt;
  struct stat st {};
  // The missing or bad name has been reported by stringArg or path already.
  if (!p) return;
  if (!p->exists || p->isDirectory || ::stat(p->host.c_str(), &st) != 0) {
    pushError(kFileNotFound);
    return;
  }
  ::chmod(p->host.c_str(), st.st_mode & ~static_cast<mode_t>(0222));
}

void Session::unlock(Unit& u, std::vector<Piece>&) {
  const auto name = stringArg(u, 0);
  const auto p = name ? path(*name) : std::nullopt;
  struct stat st {};
  if (!p) return;
  if (!p->exists || p->isDirectory || ::stat(p->host.c_str(), &st) != 0) {
    pushError(kFileNotFound);
    return;
  }
  ::chmod(p->host.c_str(), st.st_mode | S_IWUSR);
}

void Session::lockQuery(Unit& u, std::vector<Piece>& out) {
  const auto name = stringArg(u, 0);
  const auto p = name ? path(*name) : std::nullopt;
  struct stat st {};
  if (p && p->exists && ::stat(p->host.c_str(), &st) == 0) {
    out.push_back({false, Locked(st) ? "1" : "0", {}, 0});
    return;
  }
  // A query must be answered even after a failure, or the client would wait, so "0" follows. The
  // error is queued only if there is a path, since otherwise it was queued before.
  if (p) pushError(kFileNotFound);
  out.push_back({false, "0", {}, 0});
}

void Session::screen(Unit&, std::vector<Piece>& out) {
  // The picture travels in the text of the piece, and the empty file name makes sendReplies take
  // it from there.
  out.push_back({true, screenPng_, {}, screenPng_.size()});
}

void Session::listQuery(const std::string& leaf, std::vector<Piece>& out) {
  sendFileBlock(systemPath(leaf), out);
}

void Session::listStore(Unit& u, const std::string& leaf) {
  if (u.args.size() == 1)
    storeBlock(u, 0, systemPath(leaf));
  else
    pushError(kMissingParameter);
}

void Session::listCat(const std::string& leaf, std::vector<Piece>& out) {
  std::string text = memoryHeader();
  struct stat st {};
  if (::stat(systemPath(leaf).c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    // The name must contain a dot, as substr would throw without one. The fixed names passed by
    // the callers below all have one.
    const size_t dot = leaf.rfind('.');
    text += FileEntry(opt_.layout, leaf.substr(0, dot), leaf.substr(dot),
                      static_cast<uint64_t>(st.st_size), TimeOf(st.st_mtime));
  }
  out.push_back({false, text, {}, 0});
}

// The antenna, memory and suppression lists work alike: each is one file in the system folder, and
// its three handlers only add the name to listQuery, listStore and listCat.
void Session::antennaQuery(Unit&, std::vector<Piece>& out) {
  listQuery("antenna.lst", out);
}
void Session::antenna(Unit& u, std::vector<Piece>&) {
  listStore(u, "antenna.lst");
}
void Session::antennaCat(Unit&, std::vector<Piece>& out) {
  listCat("antenna.lst", out);
}
void Session::memQuery(Unit&, std::vector<Piece>& out) {
  listQuery("memory.lst", out);
}
void Session::mem(Unit& u, std::vector<Piece>&) {
  listStore(u, "memory.lst");
}
void Session::memCat(Unit&, std::vector<Piece>& out) {
  listCat("memory.lst", out);
}
void Session::suppQuery(Unit&, std::vector<Piece>& out) {
  listQuery("suppress.lst", out);
}
void Session::supp(Unit& u, std::vector<Piece>&) {
  listStore(u, "suppress.lst");
}
void Session::suppCat(Unit&, std::vector<Piece>& out) {
  listCat("suppress.lst", out);
}

void Session::kfacQuery(Unit& u, std::vector<Piece>& out) {
  const auto name = stringArg(u, 0);
  if (name && !InstrumentFs::IsServableName(*name)) pushError(kFileNameError);
  // The name is joined to the path without going through resolve, so it has to pass IsServableName
  // first. A bad one becomes an empty path and gets the error text as its answer.
  const bool ok = name && InstrumentFs::IsServableName(*name);
  sendFileBlock(ok ? systemPath("kfactor/" + *name) : std::string(), out);
}

void Session::kfac(Unit& u, std::vector<Piece>&) {
  const auto name = stringArg(u, 0);
  if (!name) return;
  if (!InstrumentFs::IsServableName(*name)) {
    pushError(kFileNameError);
    return;
  }
  storeBlock(u, 1, systemPath("kfactor/" + *name));
}

void Session::kfacCat(Unit&, std::vector<Piece>& out) {
  out.push_back({false, catalog(systemPath("kfactor"), false, true), {}, 0});
}

void Session::kfacDel(Unit& u, std::vector<Piece>&) {
  const auto name = stringArg(u, 0);
  if (!name) return;
  // A name that is not allowed and a file that cannot be deleted are reported alike.
  if (!InstrumentFs::IsServableName(*name) ||
      ::unlink(systemPath("kfactor/" + *name).c_str()) != 0) {
    pushError(kFileNotFound);
  }
}

// A unit whose reading failed only reports its error. Otherwise the first matching pattern
// decides, and the order of the table is free because HeaderMatches compares all parts and the
// query mark.
void Session::execute(Unit& unit, std::vector<Piece>& out) {
  static const std::vector<std::pair<const char*, Handler>> kCommands = {
      {"*IDN?", &Session::idn},
      {"*WAI", &Session::noop},
      {"*OPC?", &Session::noop},
      {"*RST", &Session::noop},
      {"*CLS", &Session::cls},
      {"SYSTem:ERRor:CODE?", &Session::errCode},
      {"SYSTem:ERRor?", &Session::errNext},
      {"MMEMory:CDIRectory?", &Session::cdirQuery},
      {"MMEMory:CDIRectory", &Session::cdir},
      {"MMEMory:MDIRectory", &Session::mdir},
      {"MMEMory:RDIRectory", &Session::rdir},
      {"MMEMory:DELete", &Session::del},
      {"MMEMory:MOVE", &Session::move},
      {"MMEMory:FILE?", &Session::fileQuery},
      {"MMEMory:FILE", &Session::file},
      {"MMEMory:FILE:DATE", &Session::fileDate},
      {"MMEMory:FILE:TIME", &Session::fileTime},
      {"MMEMory:CATalog?", &Session::cat},
      {"MMEMory:CATalog:DIRectory?", &Session::catDir},
      {"SYSTem:SET?", &Session::setQuery},
      {"SYSTem:SET", &Session::set},
      {"SYSTem:SET:LOCK", &Session::lock},
      {"SYSTem:SET:UNLOCK", &Session::unlock},
      {"SYSTem:SET:LOCK?", &Session::lockQuery},
      {"DISPlay:WINDow:FETCh?", &Session::screen},
      {"ROUTe:PATH:CONFiguration?", &Session::antennaQuery},
      {"ROUTe:PATH:CONFiguration", &Session::antenna},
      {"ROUTe:PATH:CONFiguration:CATalog?", &Session::antennaCat},
      {"ROUTe:PATH:KFACtor:CONFiguration?", &Session::kfacQuery},
      {"ROUTe:PATH:KFACtor:CONFiguration", &Session::kfac},
      {"ROUTe:PATH:KFACtor:CONFiguration:CATalog?", &Session::kfacCat},
      {"ROUTe:PATH:KFACtor:DELete", &Session::kfacDel},
      {"MEMory:CONFiguration?", &Session::memQuery},
      {"MEMory:CONFiguration", &Session::mem},
      {"MEMory:CONFiguration:CATalog?", &Session::memCat},
      {"TRACe:SUPPression:CONFiguration?", &Session::suppQuery},
      {"TRACe:SUPPression:CONFiguration", &Session::supp},
      {"TRACe:SUPPression:CONFiguration:CATalog?", &Session::suppCat},
  };
  if (unit.error) {
    pushError(unit.error);
    return;
  }
  for (const auto& [pattern, handler] : kCommands) {
    if (HeaderMatches(pattern, unit.header)) {
      // Only known commands can be refused, others end as undefined headers. The prefix is
      // compared with the header as it was sent, including a leading colon and the short or long
      // form.
      if (!opt_.refuse.empty() && Upper(unit.header).rfind(Upper(opt_.refuse), 0) == 0) {
        pushError(kMassStorageError);
        return;
      }
      (this->*handler)(unit, out);
      return;
    }
  }
  pushError(kUndefinedHeader);
}

void Session::run() {
  std::vector<Unit> units;
  std::vector<Piece> pieces;
  for (;;) {
    bool triggered = false;
    if (!readMessage(units, triggered)) break;
    // Put at the front, so that an error query in this same message already gets it ahead of older
    // codes.
    if (triggered && opt_.errorCode) errors_.push_front(*opt_.errorCode);
    pieces.clear();
    // Every unit runs before anything is sent, so the answers of one message leave together in the
    // order of its commands.
    for (auto& u : units) execute(u, pieces);
    for (auto& u : units) {
      for (auto& a : u.args) {
        // Removes blocks that no handler stored, such as those of refused or unknown commands.
        if (!a.blockFile.empty()) ::unlink(a.blockFile.c_str());
      }
    }
    if (!sendReplies(pieces, triggered)) break;
  }
}

}  // namespace sim
