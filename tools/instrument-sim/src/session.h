// One client connection of the simulated instrument: reads program messages (commands separated
// by ";", ended by a line feed, with definite-length blocks as arguments), runs them against the
// instrument's file system and sends the replies, injecting the configured faults.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "instrument_fs.h"
#include "options.h"
#include "wire_log.h"

namespace sim {

// Folders of the simulator's own state under the root (hidden from every catalog).
inline constexpr const char* kSystemFolder = ".system";

class Session {
 public:
  Session(int fd, const Options& options, const InstrumentFs& fs, WireLog& log, int id,
          const std::string& screenPng);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  void run();

  struct Arg {
    enum class Kind { Token, String, Block };
    Kind kind = Kind::Token;
    std::string text;       // token or string contents
    std::string blockFile;  // a block's bytes, in a temporary file under the root
    uint64_t blockSize = 0;
  };
  struct Unit {
    std::string header;
    std::vector<Arg> args;
    int error = 0;  // a parse error to report instead of running the command
  };
  struct Piece {
    bool block = false;
    std::string text;   // a text reply, or the bytes of an in-memory block
    std::string file;   // a block sent from this file when not empty
    uint64_t size = 0;  // the block's length
  };
  using Handler = void (Session::*)(Unit&, std::vector<Piece>&);

 private:
  // Input.
  bool fill();
  int next();
  bool readMessage(std::vector<Unit>& units, bool& triggered);
  bool readBlock(Arg& arg, std::string& log);
  bool skipToLineEnd();
  void checkArm(const std::string& header, bool& triggered);

  // Output.
  bool sendRaw(const char* data, size_t n);
  // `slow`: in the pieces and pauses of --slow-block.
  bool sendSlowly(const char* data, size_t n, bool slow);
  bool sendFile(const std::string& path, uint64_t size, bool slow);
  bool sendReplies(std::vector<Piece>& pieces, bool triggered);

  // Commands.
  void execute(Unit& unit, std::vector<Piece>& out);
  void pushError(int code) { pushError(std::to_string(code)); }
  void pushError(const std::string& code);
  std::optional<std::string> stringArg(Unit& u, size_t i);
  std::optional<ResolvedPath> path(const std::string& name);
  std::string catalog(const std::string& hostDir, bool folders, bool listFiles);
  std::string memoryHeader();
  bool storeBlock(Unit& u, size_t i, const std::string& target);
  void sendFileBlock(const std::string& host, std::vector<Piece>& out);
  std::string systemPath(const std::string& leaf) const;

  void idn(Unit&, std::vector<Piece>&);
  void noop(Unit&, std::vector<Piece>&);
  void cls(Unit&, std::vector<Piece>&);
  void errCode(Unit&, std::vector<Piece>&);
  void errNext(Unit&, std::vector<Piece>&);
  void cdirQuery(Unit&, std::vector<Piece>&);
  void cdir(Unit&, std::vector<Piece>&);
  void mdir(Unit&, std::vector<Piece>&);
  void rdir(Unit&, std::vector<Piece>&);
  void del(Unit&, std::vector<Piece>&);
  void move(Unit&, std::vector<Piece>&);
  void fileQuery(Unit&, std::vector<Piece>&);
  void file(Unit&, std::vector<Piece>&);
  void fileDate(Unit&, std::vector<Piece>&);
  void fileTime(Unit&, std::vector<Piece>&);
  void cat(Unit&, std::vector<Piece>&);
  void catDir(Unit&, std::vector<Piece>&);
  void setQuery(Unit&, std::vector<Piece>&);
  void set(Unit&, std::vector<Piece>&);
  void lock(Unit&, std::vector<Piece>&);
  void unlock(Unit&, std::vector<Piece>&);
  void lockQuery(Unit&, std::vector<Piece>&);
  void screen(Unit&, std::vector<Piece>&);
  void antennaQuery(Unit&, std::vector<Piece>&);
  void antenna(Unit&, std::vector<Piece>&);
  void antennaCat(Unit&, std::vector<Piece>&);
  void kfacQuery(Unit&, std::vector<Piece>&);
  void kfac(Unit&, std::vector<Piece>&);
  void kfacCat(Unit&, std::vector<Piece>&);
  void kfacDel(Unit&, std::vector<Piece>&);
  void memQuery(Unit&, std::vector<Piece>&);
  void mem(Unit&, std::vector<Piece>&);
  void memCat(Unit&, std::vector<Piece>&);
  void suppQuery(Unit&, std::vector<Piece>&);
  void supp(Unit&, std::vector<Piece>&);
  void suppCat(Unit&, std::vector<Piece>&);
  void listQuery(const std::string& leaf, std::vector<Piece>& out);
  void listStore(Unit& u, const std::string& leaf);
  void listCat(const std::string& leaf, std::vector<Piece>& out);

  int fd_;
  const Options& opt_;
  const InstrumentFs& fs_;
  WireLog& log_;
  int id_;
  const std::string& screenPng_;

  std::vector<char> in_;
  size_t inBegin_ = 0;
  size_t inEnd_ = 0;
  bool closed_ = false;

  bool armed_ = false;
  std::optional<uint64_t> sendBudget_;
  std::optional<uint64_t> recvBudget_;

  std::string cwd_ = "\\";
  std::deque<std::string> errors_;
};

}  // namespace sim
