// A one-way message channel in POSIX shared memory: a ring of 400 slots and a side block for one
// synchronous message (the layout of Ring), behind a control block in the same segment that holds
// the process-shared semaphores (free slots, messages, synchronous handled) and robust mutexes
// (sender lock, side lock, receiver attached).
//
// The segment is "/vdkipc.<namespace>.<channel name>", created with mode 0600. An existing
// segment is opened only when it belongs to this user and nobody else may use it; anything else
// is refused with ChannelError. Both ends open the same segment; the receiving end runs a thread
// that hands every message to its receiver, one at a time, in the order of sending (a waiting
// synchronous message first).
//
// Every wait runs in slices (3000 ms unless the options say otherwise). Between slices a sender
// checks that the receiving end is still attached and that the channel was not stopped, and
// raises ChannelError otherwise; a receiver calls its idle hook. Stopping wakes the receiver at
// once, so no one waits for a slice to end.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

#include "ipc/RingLayout.h"

namespace Kdl::Common {

class ChannelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ChannelOptions {
  std::chrono::milliseconds waitSlice{3000};
  // False: the segment must exist already (a client opening the host's main channel).
  bool create = true;
};

class ShmChannel {
 public:
  using Receiver = std::function<void(const Ring::Message&)>;
  using IdleHook = std::function<void()>;

  // Creates or opens the channel. With a receiver this is the receiving end: the receiver thread
  // is running (and the channel marked attached) when the constructor returns. Raises
  // ChannelError for an invalid namespace or name, a segment of another user or with wider
  // permissions, a missing segment when not creating, or a second receiving end.
  ShmChannel(std::string_view nameSpace, std::u16string_view name, Receiver receiver = nullptr,
             ChannelOptions options = {}, IdleHook onIdle = nullptr);
  ~ShmChannel();
  ShmChannel(const ShmChannel&) = delete;
  ShmChannel& operator=(const ShmChannel&) = delete;

  // Sends a message (at most 200 bytes, or 10,000 when synchronous). A synchronous send returns
  // once the receiver has handled it. Raises ChannelError when the payload is too long, when the
  // receiving end is gone while the sender waits, or when the channel is stopped.
  void send(uint32_t type, bool control, const void* payload, size_t length, bool synchronous);
  // With batching on, asynchronous messages are announced when 400 are pending, with the next
  // synchronous message or when batching is switched off.
  void setBatching(bool on);
  // Empties the ring for a client that connects again: both indexes 0, every slot free.
  void clearRing();

  // A receiving end is attached (its process and thread are alive).
  bool receiverAttached() const;
  // Ends the receiver thread and every wait of this object's senders.
  void stop();

  const std::string& segmentName() const { return segment_; }
  // Removes the segment's name (mappings stay valid); false when there was none.
  static bool Unlink(std::string_view nameSpace, std::u16string_view name);
  static std::string SegmentName(std::string_view nameSpace, std::u16string_view name);
  // 1 to 64 characters of A-Z, a-z, 0-9, "_" and "-".
  static bool IsValidNamespace(std::string_view nameSpace);

  struct Control;

 private:
  void receiverLoop();
  void lockSender();
  void waitFor(void* semaphore);

  std::string segment_;
  ChannelOptions options_;
  Receiver receiver_;
  IdleHook onIdle_;
  unsigned char* base_ = nullptr;
  size_t size_ = 0;
  Control* control_ = nullptr;
  unsigned char* ring_ = nullptr;
  unsigned char* side_ = nullptr;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  // Sender side, guarded by the sender lock.
  bool batching_ = false;
  uint32_t unannounced_ = 0;
};

}  // namespace Kdl::Common
