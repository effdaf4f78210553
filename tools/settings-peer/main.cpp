// settings-peer: a client of the settings channel. Connects to the host under a name, runs its
// steps in order and prints, one line each, what the host sends:
//
//   record <index> <variant type> <value>   a published setting (value: the item or number)
//   reply <type> <hex bytes>                the reply to a request (2 success, 3 error)
//   control <type> <text>                   a control message (a reconnect greeting)
//
// The steps run once the host has announced its application (the selection states ending in 1).
// Steps:
//   request W...              a request: its number and 0, then these 32-bit words; waits
//                             for the reply
//   set INDEX KIND VALUE      a value record (KIND: item, unsigned, int, double, bool)
//   up INDEX | down INDEX     step the setting up or down
//   begin | commit            message types 5 and 6
//   wait INDEX                waits until a record of that index arrives
//   expect INDEX VALUE        waits until a record of that index and value arrives
//   stay                      keeps the connection until stdin ends
//
//   settings-peer [--namespace NS] --name P1 request 3 240 0 44
#include <platform/cli.h>
#include <unistd.h>

#include <cctype>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <exception>
#include <iostream>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Runtime/IpcVariant.h"
#include "ipc/ConnectionManager.h"
#include "ipc/IpcRouter.h"
#include "platform/text.h"

namespace {

using namespace std::chrono_literals;
namespace Ipc = Kdl::Common;

// How long a step waits for the host before the peer gives up.
constexpr auto kPatience = 30s;

uint32_t Word(const std::vector<unsigned char>& bytes, size_t offset) {
  uint32_t v = 0;
  if (offset + 4 <= bytes.size()) std::memcpy(&v, bytes.data() + offset, 4);
  return v;
}

std::string Hex(const std::vector<unsigned char>& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i) out += ' ';
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 15];
  }
  return out;
}

std::string Number(double v) {
  char text[400];  // the largest double in fixed notation
  const auto [end, ec] = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed);
  return std::string(text, ec == std::errc() ? end : text);
}

// A published record's value: a double for type 5, else the first word.
std::string RecordValue(const Sys::IPC_VARIANT& v) {
  if (v.type == Sys::IPC_VARIANT::Double) return Number(v.raw<double>());
  if (v.type == Sys::IPC_VARIANT::Int) return std::to_string(v.raw<int32_t>());
  return std::to_string(v.raw<uint32_t>());
}

class Peer {
 public:
  void handle(const Kdl::Common::Ring::Message& m) {
    std::string line;
    if (m.control) {
      std::u16string name;
      for (size_t i = 0; i + 1 < m.payload.size(); i += 2) {
        char16_t c;
        std::memcpy(&c, m.payload.data() + i, 2);
        if (c == 0) break;
        name += c;
      }
      line = "control " + std::to_string(m.type) + " " + platform::text::Utf16ToUtf8(name);
    } else if (m.type == Ipc::kIpcChangeRecord && m.payload.size() >= 96) {
      Sys::IPC_VARIANT v;
      std::memcpy(&v, m.payload.data() + 16, sizeof v);
      const uint32_t index = Word(m.payload, 4);
      line =
          "record " + std::to_string(index) + " " + std::to_string(v.type) + " " + RecordValue(v);
      std::lock_guard lock(mutex_);
      records_.push_back({index, RecordValue(v)});
    } else {
      line = "reply " + std::to_string(m.type) + " " + Hex(m.payload);
      std::lock_guard lock(mutex_);
      ++replies_;
    }
    {
      std::lock_guard lock(mutex_);
      std::fputs((line + "\n").c_str(), stdout);
      std::fflush(stdout);
    }
    changed_.notify_all();
  }

  size_t replies() {
    std::lock_guard lock(mutex_);
    return replies_;
  }
  bool waitForReplies(size_t count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kPatience, [&] { return replies_ >= count; });
  }
  // Waits for a record of the index (and value) and takes it; the others stay.
  bool waitForRecord(uint32_t index, const std::optional<std::string>& value) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kPatience, [&] {
      for (auto it = records_.begin(); it != records_.end(); ++it) {
        if (it->first == index && (!value || it->second == *value)) {
          records_.erase(it);
          return true;
        }
      }
      return false;
    });
  }
  // Waits until the selection the host announces to a new client has ended (state 1); the
  // host drops messages until then. What was published so far is forgotten.
  bool waitForSelection() {
    const bool ended = waitForRecord(0, "1");
    std::lock_guard lock(mutex_);
    records_.clear();
    return ended;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::pair<uint32_t, std::string>> records_;
  size_t replies_ = 0;
};

uint32_t ParseWord(std::string_view text) {
  uint32_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size())
    throw std::invalid_argument("not a 32-bit number: " + std::string(text));
  return v;
}

Sys::IPC_VARIANT ParseVariant(std::string_view kind, const std::string& text) {
  if (kind == "double") {
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size())
      throw std::invalid_argument("not a number: " + text);
    return Sys::IPC_VARIANT::make(Sys::IPC_VARIANT::Double, v);
  }
  if (kind == "int") {
    int32_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size())
      throw std::invalid_argument("not a 32-bit number: " + text);
    return Sys::IPC_VARIANT::make(Sys::IPC_VARIANT::Int, v);
  }
  if (kind == "item" || kind == "bool") return Sys::IPC_VARIANT::make(3u, ParseWord(text));
  if (kind == "unsigned")
    return Sys::IPC_VARIANT::make(Sys::IPC_VARIANT::Unsigned, ParseWord(text));
  throw std::invalid_argument("unknown value kind: " + std::string(kind));
}

std::vector<unsigned char> ValueRecord(uint32_t index, const Sys::IPC_VARIANT& value) {
  std::vector<unsigned char> record(Ipc::kValueRecordSize);
  std::memcpy(record.data() + 4, &index, 4);
  std::memcpy(record.data() + 16, &value, sizeof value);
  return record;
}

int Run(const std::string& nameSpace, const std::string& name,
        const std::vector<std::string>& steps) {
  Peer peer;
  Ipc::IpcClient client(nameSpace, platform::text::Utf8ToUtf16(name),
                        [&peer](const Kdl::Common::Ring::Message& m) { peer.handle(m); });
  if (!peer.waitForSelection()) throw std::runtime_error("the host did not announce itself");
  size_t replies = 0;
  auto arg = [&](size_t& i) -> const std::string& {
    if (++i >= steps.size()) throw std::invalid_argument("a step lacks its argument");
    return steps[i];
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    const std::string& step = steps[i];
    if (step == "request") {
      // The envelope: the request's number, then 0.
      std::vector<unsigned char> words(8);
      const auto number = static_cast<uint32_t>(replies + 1);
      std::memcpy(words.data(), &number, 4);
      while (i + 1 < steps.size() && !steps[i + 1].empty() &&
             std::isdigit(static_cast<unsigned char>(steps[i + 1][0]))) {
        const uint32_t w = ParseWord(steps[++i]);
        const auto* p = reinterpret_cast<const unsigned char*>(&w);
        words.insert(words.end(), p, p + 4);
      }
      client.send(Ipc::kIpcRequest, words.data(), words.size());
      if (!peer.waitForReplies(++replies)) throw std::runtime_error("no reply from the host");
    } else if (step == "set") {
      const uint32_t index = ParseWord(arg(i));
      const std::string kind = arg(i);
      const auto record = ValueRecord(index, ParseVariant(kind, arg(i)));
      client.send(Ipc::kIpcSet, record.data(), record.size());
    } else if (step == "up" || step == "down") {
      const auto record = ValueRecord(ParseWord(arg(i)), Sys::IPC_VARIANT::make(1u, 1u));
      client.send(step == "up" ? 1 : 2, record.data(), record.size());
    } else if (step == "begin" || step == "commit") {
      const auto record = ValueRecord(0, {});
      client.send(step == "begin" ? Ipc::kIpcBeginTransaction : Ipc::kIpcCommitTransaction,
                  record.data(), record.size());
    } else if (step == "wait" || step == "expect") {
      const uint32_t index = ParseWord(arg(i));
      std::optional<std::string> value;
      if (step == "expect") value = arg(i);
      if (!peer.waitForRecord(index, value))
        throw std::runtime_error("no record " + std::to_string(index));
    } else if (step == "stay") {
      std::string line;
      while (std::getline(std::cin, line)) {
      }
    } else {
      throw std::invalid_argument("unknown step: " + step);
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string nameSpace = std::to_string(::getuid());
  const platform::cli::CommandLine line =
      platform::cli::Parse(argc, argv, {{"namespace", true}, {"name", true}});
  if (line.help)
    return platform::cli::Help(
        "usage: settings-peer [--namespace NS] --name NAME STEP...\n"
        "A client of the settings channel: runs its steps and prints what the host sends.\n"
        "Steps: request W..., set INDEX KIND VALUE, up INDEX, down INDEX, begin, commit,\n"
        "wait INDEX, expect INDEX VALUE, stay.\n"
        "  --namespace NS  the channel's namespace (default: the user id)\n"
        "  --name NAME     the peer's name (required)\n"
        "  -h, --help      print this help and end\n");
  if (!line.error.empty()) return platform::cli::Refuse("settings-peer", line.error);
  nameSpace = line.value("namespace", nameSpace);
  const std::string name = line.value("name");
  const std::vector<std::string>& steps = line.arguments;
  if (name.empty()) return platform::cli::Refuse("settings-peer", "--name NAME is required");
  try {
    return Run(nameSpace, name, steps);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "settings-peer: %s\n", e.what());
    return 1;
  }
}
