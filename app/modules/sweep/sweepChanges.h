// What the sweep document says when it changes, so that it never calls its views. The views
// subscribe; the window display redraws a changed window once per event-loop turn, or at once
// when the change asks for it.
//
// Observers run at once, in the order they subscribed, and may subscribe or leave while a change
// is told (a new one hears the next change, one that left hears no more).
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vdk {

struct SweepChange {
  enum class Kind {
    // The window's content changed: it is drawn anew (`full`: laid out first).
    WindowChanged,
    // The window's x or y scale changed: its scroll bars follow.
    ScalesChanged,
    // The window is drawn anew before the caller goes on (`full`: laid out first).
    WindowRedrawNow,
    // What the menus show may have changed (zoom level, active window): they are brought up to
    // date.
    MenusChanged,
  };
  Kind kind = Kind::WindowChanged;
  int16_t id = 0;  // the window id (0 for MenusChanged)
  bool full = false;
};

class SweepChanges {
 public:
  using Observer = std::function<void(const SweepChange&)>;

  // Hears changes while it lives; it may outlive the list.
  class Subscription {
   public:
    Subscription() = default;
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept {
      if (this != &other) {
        reset();
        list_ = std::move(other.list_);
        id_ = other.id_;
      }
      return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }
    void reset() {
      if (const auto list = list_.lock())
        std::erase_if(*list, [&](const Entry& e) { return e.id == id_; });
      list_.reset();
    }

   private:
    friend class SweepChanges;
    struct Entry {
      uint64_t id;
      std::shared_ptr<const Observer> observer;
    };
    Subscription(std::weak_ptr<std::vector<Entry>> list, uint64_t id)
        : list_(std::move(list)), id_(id) {}
    std::weak_ptr<std::vector<Entry>> list_;
    uint64_t id_ = 0;
  };

  [[nodiscard]] Subscription subscribe(Observer observer) {
    const uint64_t id = ++lastId_;
    entries_->push_back({id, std::make_shared<const Observer>(std::move(observer))});
    return Subscription(entries_, id);
  }

  void notify(const SweepChange& change) const {
    // A copy: an observer may subscribe or leave meanwhile; one that has left is not called.
    const std::vector<Subscription::Entry> now = *entries_;
    for (const Subscription::Entry& e : now) {
      const bool subscribed =
          std::any_of(entries_->begin(), entries_->end(),
                      [&](const Subscription::Entry& x) { return x.id == e.id; });
      if (subscribed) (*e.observer)(change);
    }
  }

  void WindowChanged(int16_t winId, bool full) const {
    notify({SweepChange::Kind::WindowChanged, winId, full});
  }
  void ScalesChanged(int16_t winId) const { notify({SweepChange::Kind::ScalesChanged, winId}); }
  void WindowRedrawNow(int16_t winId, bool full) const {
    notify({SweepChange::Kind::WindowRedrawNow, winId, full});
  }
  void MenusChanged() const { notify({SweepChange::Kind::MenusChanged}); }

 private:
  std::shared_ptr<std::vector<Subscription::Entry>> entries_ =
      std::make_shared<std::vector<Subscription::Entry>>();
  uint64_t lastId_ = 0;
};

}  // namespace vdk
