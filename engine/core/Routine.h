// Timed routines: C++20 coroutines that wait in game time and stop with their component.
//
//   sl::Routine Blink(Door& d) {
//     co_await sl::WaitSeconds{2};   // game time: stands still while the time scale is 0
//     d.open();
//   }
//   startRoutine(Blink(*this));
//
// A routine runs up to its first wait when started; the engine resumes it after the frame's
// update hooks once its wait is over. Disabling or destroying its component destroys it.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
// The web toolchain's standard library still has coroutines only under std::experimental.
#include <experimental/coroutine>
#endif
#include <exception>
#include <functional>
#include <utility>

namespace sl {

#if __has_include(<coroutine>)
namespace coro = std;
#else
namespace coro = std::experimental;
#endif

enum class WaitKind { NextFrame, GameSeconds, RealSeconds, Until };

class Routine {
 public:
  struct promise_type {
    WaitKind kind = WaitKind::NextFrame;
    double seconds = 0;  // for the timed waits: how long, turned into a deadline when suspending
    double deadline = 0;
    bool deadlinePending = false;
    std::function<bool()> until;

    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { destroy(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }
  void destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

 private:
  Handle handle_;
};

// Waits for the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().kind = WaitKind::NextFrame; }
  void await_resume() const noexcept {}
};

// Waits this many seconds of game time.
struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().kind = WaitKind::GameSeconds;
    h.promise().seconds = seconds;
    h.promise().deadlinePending = true;
  }
  void await_resume() const noexcept {}
};

// Waits this many seconds of real (unscaled) time.
struct WaitRealSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().kind = WaitKind::RealSeconds;
    h.promise().seconds = seconds;
    h.promise().deadlinePending = true;
  }
  void await_resume() const noexcept {}
};

// Waits until the condition holds, tested once a frame.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h) {
    h.promise().kind = WaitKind::Until;
    h.promise().until = std::move(condition);
  }
  void await_resume() const noexcept {}
};

}  // namespace sl
