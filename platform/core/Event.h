#pragma once
// A multicast event: controls raise it, components listen to it.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace cw {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  uint64_t AddListener(Listener fn) {
    uint64_t id = ++next_;
    listeners_.push_back({id, std::move(fn)});
    return id;
  }
  void RemoveListener(uint64_t id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t ListenerCount() const { return listeners_.size(); }

  // Listeners added while the event runs are not called this time; removed ones are skipped.
  void Invoke(Args... args) {
    auto copy = listeners_;
    for (auto& e : copy) {
      bool still = false;
      for (auto& l : listeners_) still = still || l.id == e.id;
      if (still) e.fn(args...);
    }
  }

 private:
  struct Entry {
    uint64_t id;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  uint64_t next_ = 0;
};

}  // namespace cw
