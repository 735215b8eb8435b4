// A list of callbacks a widget raises (a button's onClick, a slider's onValueChanged). Callbacks
// run in the order they were added; they may add or clear callbacks of the same list while it
// runs, which takes effect from the next time it is raised.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace sl::ui {

template <class... Args>
class EventList {
 public:
  using Callback = std::function<void(Args...)>;

  void add(Callback callback) { callbacks_.push_back(std::move(callback)); }
  void clear() { callbacks_.clear(); }
  bool empty() const { return callbacks_.empty(); }
  size_t size() const { return callbacks_.size(); }

  void invoke(Args... args) const {
    const std::vector<Callback> snapshot = callbacks_;
    for (const Callback& c : snapshot)
      if (c) c(args...);
  }

 private:
  std::vector<Callback> callbacks_;
};

}  // namespace sl::ui
