/*
 * Plays the peer from a queue of scripted events and records what is sent. Each completed line
 * goes to onLine, which can queue the replies that later receives take from the front. Opening and
 * closing leave the queue and the record alone, so a script can run across a reconnect.
 */
#include "fake_transport.h"

#include <algorithm>
#include <cstring>
#include <thread>

namespace kxscpi::testing {

bool FakeTransport::open(const std::string&, uint16_t, int32_t) {
  ++opens;
  isOpen_ = openSucceeds;
  peerGone_ = false;
  return isOpen_;
}

Io FakeTransport::send(const char* data, size_t n, std::chrono::milliseconds) {
  if (!isOpen_) return Io::Failed;
  // A send reset here is neither recorded nor shown to onSend.
  if (resetNextSends > 0) {
    --resetNextSends;
    return Io::Reset;
  }
  if (onSend) onSend(data, n);
  if (sent.size() + n > failSendAfter) {
    // Records only what fits: with a limit of 10 and 8 bytes sent, a send of 5 adds 2 and fails.
    // No line is completed by it.
    sent.append(data, failSendAfter - std::min(failSendAfter, sent.size()));
    return sendFailure;
  }
  sent.append(data, n);
  for (size_t i = 0; i < n; ++i) {
    if (data[i] == '\n') {
      if (onLine) onLine(*this, partialLine_);
      partialLine_.clear();
    } else if (partialLine_.size() < 4096) {
      // The cap keeps block data without line feeds from piling up; `sent` still holds it all.
      partialLine_ += data[i];
    }
  }
  return Io::Ok;
}

std::optional<char> FakeTransport::dropPending() {
  std::optional<char> last;
  while (!events.empty() && events.front().kind == Event::Kind::Data && events.front().waiting) {
    if (!events.front().bytes.empty()) last = events.front().bytes.back();
    events.pop_front();
  }
  return last;
}

Io FakeTransport::receive(char* buf, size_t cap, size_t& got, Deadline deadline) {
  got = 0;
  waits.push_back(deadline.remainingMs());
  if (!isOpen_) return Io::Failed;
  if (events.empty()) {
    // A silent peer: the wait runs out.
    std::this_thread::sleep_for(std::chrono::milliseconds(deadline.remainingMs()));
    return Io::TimedOut;
  }
  Event& e = events.front();
  if (e.delayMs > 0) {
    const int wait = std::min(e.delayMs, deadline.remainingMs());
    std::this_thread::sleep_for(std::chrono::milliseconds(wait));
    // A delay outlasting the deadline carries over: 50 ms against a 20 ms wait times out and
    // leaves 30 ms.
    e.delayMs -= wait;
    if (e.delayMs > 0) return Io::TimedOut;
  }
  switch (e.kind) {
    case Event::Kind::Timeout:
      events.pop_front();
      return Io::TimedOut;
    case Event::Kind::Close:
      // Close and Reset stay queued, so later receives meet them again.
      return Io::Closed;
    case Event::Kind::Reset:
      return Io::Reset;
    case Event::Kind::Data:
      break;
  }
  got = std::min(cap, e.bytes.size());
  std::memcpy(buf, e.bytes.data(), got);
  e.bytes.erase(0, got);
  if (e.bytes.empty()) events.pop_front();
  return Io::Ok;
}

}  // namespace kxscpi::testing
