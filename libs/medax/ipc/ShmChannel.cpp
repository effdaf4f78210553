/*
 * Moves messages one way through a shared segment, with semaphores counting what may be written
 * and what may be read. A send takes the sender lock, waits for a free slot, writes to the ring or
 * the side block and posts `messages`. The receiver thread takes one message per count, returns
 * the slot and then runs the callback. A synchronous send also waits for `handled` before it gives
 * up the sender lock. The constructor has to create or verify the segment and see it ready before
 * that thread may start.
 */
#include "ipc/ShmChannel.h"

#include <fcntl.h>
#include <pthread.h>
#include <semaphore.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <future>
#include <optional>

namespace Kdl::Common {

// Lives inside the mapping, so both processes must agree on this exact layout.
struct ShmChannel::Control {
  std::atomic<uint32_t> ready;  // kReady once the creator has set everything up
  uint32_t size;
  // Starts at kSlotCount. A synchronous message takes a count as well, although it uses the side
  // block.
  sem_t freeSlots;
  // Counts announced messages, so during batching it lags behind what the ring holds.
  sem_t messages;
  sem_t handled;  // a synchronous message was handled
  // Held for a whole send, including the wait for `handled`, so that one post of `handled` belongs
  // to one side message.
  pthread_mutex_t sender;
  pthread_mutex_t side;
  pthread_mutex_t attached;  // held by the receiver thread while it runs
};

namespace {

constexpr uint32_t kReady = 0x56444B31;  // "VDK1"
constexpr size_t kControlSize = 512;
static_assert(sizeof(ShmChannel::Control) <= kControlSize);
// 512 is a multiple of 8, and the side offset rounds the ring's mapping up to one, which keeps the
// side block 8-aligned. A ring of 101 bytes would take (101 + 11) / 8 * 8 = 112.
constexpr size_t kRingOffset = kControlSize;
// The ring's mapping is 4 bytes longer than the ring itself.
constexpr size_t kSideOffset = kRingOffset + ((Ring::kRingSize + 4 + 7) / 8) * 8;
constexpr size_t kSegmentSize = kSideOffset + Ring::kSideSize;
constexpr size_t kChannelNameMax = 45;

bool IsNameChar(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
         c == u'_' || c == u'-';
}

// Absolute time on the clock the waits use, so setting the wall clock does not stretch them. The
// nanoseconds carry over: 2500 ms after 7.6 s gives ns = 1,100,000,000, hence 10 s and 100,000,000
// ns.
timespec Deadline(std::chrono::milliseconds after) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const long long ns = now.tv_nsec + (after.count() % 1000) * 1000000LL;
  now.tv_sec += static_cast<time_t>(after.count() / 1000 + ns / 1000000000LL);
  now.tv_nsec = static_cast<long>(ns % 1000000000LL);
  return now;
}

// 0 once locked (a lock left by a dead owner is taken over), else the error.
int LockRobust(pthread_mutex_t* mutex, const timespec* deadline) {
  int rc = deadline ? pthread_mutex_clocklock(mutex, CLOCK_MONOTONIC, deadline)
                    : pthread_mutex_lock(mutex);
  if (rc == EOWNERDEAD) {
    // Without this call the next unlock would leave the mutex unusable for good.
    pthread_mutex_consistent(mutex);
    rc = 0;
  }
  return rc;
}

// Process-shared because several processes lock it in the mapping; robust so that an owner's death
// is reported as EOWNERDEAD instead of blocking the others forever.
void InitRobust(pthread_mutex_t* mutex) {
  pthread_mutexattr_t attr;
  pthread_mutexattr_init(&attr);
  pthread_mutexattr_setpshared(&attr, PTHREAD_PROCESS_SHARED);
  pthread_mutexattr_setrobust(&attr, PTHREAD_MUTEX_ROBUST);
  pthread_mutex_init(mutex, &attr);
  pthread_mutexattr_destroy(&attr);
}

// Adopts a mutex the caller has locked already; it does not lock by itself.
class Unlocker {
 public:
  explicit Unlocker(pthread_mutex_t* mutex) : mutex_(mutex) {}
  ~Unlocker() { pthread_mutex_unlock(mutex_); }
  Unlocker(const Unlocker&) = delete;
  Unlocker& operator=(const Unlocker&) = delete;

 private:
  pthread_mutex_t* mutex_;
};

// Closes the descriptor on every way out of the constructor, throws included. The mapping outlives
// the close.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

bool ShmChannel::IsValidNamespace(std::string_view nameSpace) {
  if (nameSpace.empty() || nameSpace.size() > 64) return false;
  for (char c : nameSpace) {
    if (!IsNameChar(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// Neither part may contain "/" or ".", so the result is a single path component and the dot
// separates the parts unambiguously: "t1" and "C" give "/vdkipc.t1.C".
std::string ShmChannel::SegmentName(std::string_view nameSpace, std::u16string_view name) {
  if (!IsValidNamespace(nameSpace)) throw ChannelError("Invalid channel namespace");
  if (name.empty() || name.size() > kChannelNameMax) throw ChannelError("Invalid channel name");
  std::string out = "/vdkipc.";
  out += nameSpace;
  out += '.';
  for (char16_t c : name) {
    if (!IsNameChar(c)) throw ChannelError("Invalid channel name");
    out += static_cast<char>(c);
  }
  return out;
}

// An invalid namespace or name raises ChannelError here too; false means that shm_unlink failed.
bool ShmChannel::Unlink(std::string_view nameSpace, std::u16string_view name) {
  return shm_unlink(SegmentName(nameSpace, name).c_str()) == 0;
}

ShmChannel::ShmChannel(std::string_view nameSpace, std::u16string_view name, Receiver receiver,
                       ChannelOptions options, IdleHook onIdle)
    : segment_(SegmentName(nameSpace, name)),
      options_(options),
      receiver_(std::move(receiver)),
      onIdle_(std::move(onIdle)) {
  bool created = false;
  int raw = -1;
  if (options_.create) {
    // O_EXCL lets exactly one process become the creator. The others get EEXIST and open the
    // existing segment below.
    raw = shm_open(segment_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    created = raw >= 0;
    if (!created && errno != EEXIST) throw ChannelError("Cannot create channel " + segment_);
  }
  if (!created) raw = shm_open(segment_.c_str(), O_RDWR | O_CLOEXEC, 0);
  if (raw < 0) throw ChannelError("No channel " + segment_);
  Fd fd(raw);

  if (created) {
    // fchmod sets the exact mode whatever the umask took away. On failure the name is removed, or
    // later openers would find an unsized segment.
    if (fchmod(fd.get(), 0600) != 0 || ftruncate(fd.get(), kSegmentSize) != 0) {
      shm_unlink(segment_.c_str());
      throw ChannelError("Cannot size channel " + segment_);
    }
  } else {
    // Another process made it: it must be ours and closed to everybody else. Its creator may
    // still be sizing it.
    for (int tries = 0;; ++tries) {
      struct stat st {};
      if (fstat(fd.get(), &st) != 0) throw ChannelError("Cannot inspect channel " + segment_);
      if (!S_ISREG(st.st_mode) || st.st_uid != geteuid() || (st.st_mode & 077) != 0) {
        throw ChannelError("Channel " + segment_ + " belongs to another user or is open to others");
      }
      if (static_cast<size_t>(st.st_size) == kSegmentSize) break;
      // Size 0 means the creator has not reached ftruncate yet, which is tolerated for 2000
      // yields; another wrong size fails at once.
      if (st.st_size != 0 || tries >= 2000)
        throw ChannelError("Channel " + segment_ + " is damaged");
      std::this_thread::yield();
    }
  }
  void* view = mmap(nullptr, kSegmentSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd.get(), 0);
  if (view == MAP_FAILED) throw ChannelError("Cannot map channel " + segment_);
  base_ = static_cast<unsigned char*>(view);
  size_ = kSegmentSize;
  control_ = reinterpret_cast<Control*>(base_);
  ring_ = base_ + kRingOffset;
  side_ = base_ + kSideOffset;

  if (created) {
    sem_init(&control_->freeSlots, 1, Ring::kSlotCount);
    sem_init(&control_->messages, 1, 0);
    sem_init(&control_->handled, 1, 0);
    InitRobust(&control_->sender);
    InitRobust(&control_->side);
    InitRobust(&control_->attached);
    control_->size = static_cast<uint32_t>(kSegmentSize);
    // Stored last, with release order: whoever reads kReady with acquire also sees the initialised
    // semaphores and mutexes. Until then the fresh segment reads as zero.
    control_->ready.store(kReady, std::memory_order_release);
  } else {
    int tries = 0;
    while (control_->ready.load(std::memory_order_acquire) != kReady && tries++ < 100000) {
      std::this_thread::yield();
    }
    if (control_->ready.load(std::memory_order_acquire) != kReady ||
        control_->size != kSegmentSize) {
      // Needed by hand, since the destructor does not run when the constructor throws.
      munmap(base_, size_);
      throw ChannelError("Channel " + segment_ + " is damaged");
    }
  }

  if (receiver_) {
    std::promise<bool> started;
    auto result = started.get_future();
    thread_ = std::thread([this, &started] {
      const timespec deadline = Deadline(options_.waitSlice);
      // Locked on the thread itself, because the owner must be the one to unlock it and its death
      // must show. Waiting up to a slice also rides out a sender's brief probe in
      // receiverAttached().
      const bool attached = LockRobust(&control_->attached, &deadline) == 0;
      started.set_value(attached);
      if (attached) receiverLoop();
    });
    if (!result.get()) {
      thread_.join();
      munmap(base_, size_);
      throw ChannelError("Channel " + segment_ + " has a receiver already");
    }
  }
}

ShmChannel::~ShmChannel() {
  stop();
  if (base_) munmap(base_, size_);
}

void ShmChannel::stop() {
  // Set before the post below, or the thread could take that count for a message. Must not run on
  // the receiver thread, which cannot join itself.
  stop_.store(true);
  if (thread_.joinable()) {
    // The thread takes exactly one count after the stop request (this one, or a message's that
    // is then left for the next receiver), so the semaphore keeps matching the ring.
    sem_post(&control_->messages);
    thread_.join();
  }
}

void ShmChannel::receiverLoop() {
  for (;;) {
    const timespec deadline = Deadline(options_.waitSlice);
    if (sem_clockwait(&control_->messages, CLOCK_MONOTONIC, &deadline) != 0) {
      // Interruptions also end up here, but only a real timeout counts as idle. An exception
      // leaving the hook would end the process, so it is swallowed.
      if (errno == ETIMEDOUT && onIdle_ && !stop_.load()) {
        try {
          onIdle_();
        } catch (...) {
        }
      }
      continue;
    }
    if (stop_.load()) break;
    std::optional<Ring::Message> message;
    bool synchronous;
    {
      LockRobust(&control_->side, nullptr);
      Unlocker unlock(&control_->side);
      // A count is not tied to a particular message: with three slots and a side message pending,
      // the first of four counts takes the side block.
      synchronous = side_[0] != 0;
      message = synchronous ? Ring::TakeSide(side_) : Ring::TakeSlot(ring_);
    }
    // Posted before the callback, so a slow receiver does not hold the slot.
    sem_post(&control_->freeSlots);
    if (message && receiver_) {
      try {
        receiver_(*message);
      } catch (...) {
      }
    }
    // Posted even if the callback threw or no message came out, since the sender is waiting for
    // it.
    if (synchronous) sem_post(&control_->handled);
  }
  pthread_mutex_unlock(&control_->attached);
}

// Getting the lock proves that no receiver holds it; a dead owner counts as detached. The lock is
// held just for a moment.
bool ShmChannel::receiverAttached() const {
  const int rc = pthread_mutex_trylock(&control_->attached);
  if (rc == 0 || rc == EOWNERDEAD) {
    if (rc == EOWNERDEAD) pthread_mutex_consistent(&control_->attached);
    pthread_mutex_unlock(&control_->attached);
    return false;
  }
  return true;
}

void ShmChannel::lockSender() {
  for (;;) {
    const timespec deadline = Deadline(options_.waitSlice);
    const int rc = LockRobust(&control_->sender, &deadline);
    if (rc == 0) return;
    if (rc != ETIMEDOUT) throw ChannelError("Channel " + segment_ + " is unusable");
    if (stop_.load()) throw ChannelError("Channel " + segment_ + " was stopped");
  }
}

// Waits for the semaphore in slices; between slices the receiving end must still be attached.
void ShmChannel::waitFor(void* semaphore) {
  auto* sem = static_cast<sem_t*>(semaphore);
  for (;;) {
    const timespec deadline = Deadline(options_.waitSlice);
    if (sem_clockwait(sem, CLOCK_MONOTONIC, &deadline) == 0) return;
    // An interrupted wait starts a new slice. The checks below run after a timeout, so a send that
    // finds a free slot succeeds without any receiver.
    if (errno == EINTR) continue;
    if (stop_.load()) throw ChannelError("Channel " + segment_ + " was stopped");
    if (!receiverAttached()) throw ChannelError("The receiver of " + segment_ + " is gone");
  }
}

void ShmChannel::send(uint32_t type, bool control, const void* payload, size_t length,
                      bool synchronous) {
  if (length > (synchronous ? Ring::kSidePayloadMax : Ring::kPayloadMax)) {
    throw ChannelError("Message too long for " + segment_);
  }
  lockSender();
  Unlocker unlockSender(&control_->sender);
  waitFor(&control_->freeSlots);
  if (synchronous) {
    Ring::PutSide(side_, type, control, payload, length);
    LockRobust(&control_->side, nullptr);
    // Raised after the block is filled and under the side lock, so the receiver never sees the
    // flag with a half-written message.
    side_[0] = 1;
    pthread_mutex_unlock(&control_->side);
  } else if (!Ring::PutSlot(ring_, type, control, payload, length)) {
    sem_post(&control_->freeSlots);
    throw ChannelError("Channel " + segment_ + " is damaged");
  }
  ++unannounced_;
  // A full ring must be announced even while batching: the next send would wait for a slot the
  // receiver does not know it can free.
  if (synchronous || !batching_ || unannounced_ >= Ring::kSlotCount) {
    for (; unannounced_ > 0; --unannounced_) sem_post(&control_->messages);
  }
  if (synchronous) waitFor(&control_->handled);
}

void ShmChannel::setBatching(bool on) {
  lockSender();
  Unlocker unlockSender(&control_->sender);
  if (!on) {
    for (; unannounced_ > 0; --unannounced_) sem_post(&control_->messages);
  }
  batching_ = on;
}

void ShmChannel::clearRing() {
  lockSender();
  Unlocker unlockSender(&control_->sender);
  // Sender lock first, then side lock, as in send(). The receiver takes messages under the side
  // lock, so it cannot take one midway.
  LockRobust(&control_->side, nullptr);
  Unlocker unlockSide(&control_->side);
  while (sem_trywait(&control_->messages) == 0) {
  }
  while (sem_trywait(&control_->handled) == 0) {
  }
  int free = 0;
  sem_getvalue(&control_->freeSlots, &free);
  for (; free < static_cast<int>(Ring::kSlotCount); ++free) sem_post(&control_->freeSlots);
  std::memset(ring_, 0, Ring::kRingSize);
  side_[0] = 0;
  unannounced_ = 0;
}

}  // namespace Kdl::Common
