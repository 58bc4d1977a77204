#pragma once
// Step-wise routines: C++20 coroutines owned by a component.
//
//   cw::Routine Blink(Image* img) {
//     for (int i = 0; i < 3; ++i) {
//       img->SetAlpha(0);  co_await cw::WaitSeconds{0.25f};
//       img->SetAlpha(1);  co_await cw::WaitSeconds{0.25f};
//     }
//   }
//   StartCoroutine(Blink(image));
//
// A routine runs at once up to its first wait. Waits: NextFrame, EndOfFrame, FixedStep,
// WaitSeconds{s} (frame time), WaitUntil{pred} (checked once per frame), and another Routine
// (co_await Child() runs the child to its end first). A routine stops when its component's object
// is destroyed or deactivated, or through its RoutineHandle.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace cw {

class RoutineScheduler;

enum class WaitKind { None, NextFrame, EndOfFrame, FixedStep, Seconds, Until };

class Routine {
 public:
  struct promise_type;
  using handle_type = std::coroutine_handle<promise_type>;

  struct promise_type {
    WaitKind wait = WaitKind::None;
    double resumeAt = 0;
    long long suspendFrame = 0;
    std::function<bool()> until;
    handle_type child{};
    handle_type parent{};
    RoutineScheduler* scheduler = nullptr;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(handle_type::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(handle_type h) noexcept {
        auto parent = h.promise().parent;
        if (parent) {
          parent.promise().child = {};
          return parent;
        }
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Routine() = default;
  explicit Routine(handle_type h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

  bool valid() const { return static_cast<bool>(h_); }
  handle_type release() { return std::exchange(h_, {}); }

  // co_await on a child routine: the child runs now and the parent resumes when it ends.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  std::coroutine_handle<> await_suspend(handle_type parent) {
    h_.promise().parent = parent;
    h_.promise().scheduler = parent.promise().scheduler;
    parent.promise().child = h_;
    parent.promise().wait = WaitKind::None;
    return h_;
  }
  void await_resume() {
    if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
  }

 private:
  handle_type h_{};
};

// Filled in by the scheduler so awaiters can read the clock.
double SchedulerTime(RoutineScheduler* s);
long long SchedulerFrame(RoutineScheduler* s);

namespace detail {
struct WaitBase {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};
}  // namespace detail

struct NextFrameAwaiter : detail::WaitBase {
  void await_suspend(Routine::handle_type h) const {
    h.promise().wait = WaitKind::NextFrame;
    h.promise().suspendFrame = SchedulerFrame(h.promise().scheduler);
  }
};
struct EndOfFrameAwaiter : detail::WaitBase {
  void await_suspend(Routine::handle_type h) const { h.promise().wait = WaitKind::EndOfFrame; }
};
struct FixedStepAwaiter : detail::WaitBase {
  void await_suspend(Routine::handle_type h) const { h.promise().wait = WaitKind::FixedStep; }
};

inline constexpr NextFrameAwaiter NextFrame{};
inline constexpr EndOfFrameAwaiter EndOfFrame{};
inline constexpr FixedStepAwaiter FixedStep{};

struct WaitSeconds : detail::WaitBase {
  float seconds;
  explicit WaitSeconds(float s) : seconds(s) {}
  void await_suspend(Routine::handle_type h) const {
    h.promise().wait = WaitKind::Seconds;
    h.promise().resumeAt = SchedulerTime(h.promise().scheduler) + seconds;
  }
};

struct WaitUntil : detail::WaitBase {
  std::function<bool()> pred;
  explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
  bool await_ready() const { return pred(); }
  void await_suspend(Routine::handle_type h) {
    h.promise().wait = WaitKind::Until;
    h.promise().until = std::move(pred);
  }
};

// Refers to a started routine; reads as not running once it has ended or was stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<void> entry) : entry_(std::move(entry)) {}
  bool IsRunning() const;
  void Stop();
  const std::weak_ptr<void>& entry() const { return entry_; }

 private:
  std::weak_ptr<void> entry_;
};

}  // namespace cw
