/*
 * Converts between UTC calendar fields and Unix seconds, parses the date format of HTTP headers,
 * and shows desktop notifications at a set time. The parser checks its weekday by converting its
 * own result back. Notifications share one slot guarded by a mutex: Schedule and CancelAll change
 * it and wake a worker thread, which sleeps until the slot's time and then shows it through
 * libnotify, loaded on the first Schedule.
 */
#include "platform/services/ServerTime.h"

#include <dlfcn.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/core/Log.h"

namespace cw {

// Howard Hinnant's days-from-civil and civil-from-days.
int64_t DaysFromCivil(int year, int month, int day) {
  // Years are counted from March, so that a leap day falls at the end of its year. 1 January 1970
  // thus belongs to year 1969, era 4, and the sum is 4 * 146097 + 135080 - 719468 = 0.
  const int64_t y = year - (month <= 2 ? 1 : 0);
  // Division truncates toward zero; the shift by 399 makes it round down for negative years.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t mp = (month + 9) % 12;
  const int64_t doy = (153 * mp + 2) / 5 + day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

UtcFields UtcFromSeconds(int64_t t) {
  int64_t days = t / 86400, rest = t % 86400;
  // Times before 1970 leave a negative remainder: -1 becomes day -1 with 86399 seconds, which is
  // 23:59:59 on 31 December 1969.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  UtcFields f;
  f.hour = static_cast<int>(rest / 3600);
  f.minute = static_cast<int>(rest % 3600 / 60);
  f.second = static_cast<int>(rest % 60);
  // Adding 11 both shifts day 0 to 4, with Sunday as 0, and keeps the sum positive for negative
  // days.
  f.weekday = static_cast<int>(((days % 7) + 11) % 7);  // 1 January 1970 was a Thursday
  const int64_t z = days + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // The corrections take out the leap days, so that the last day of an era, 146096, still gives
  // year 399 and not 400.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  f.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  f.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  f.year = static_cast<int>(yoe + era * 400 + (f.month <= 2 ? 1 : 0));
  return f;
}

namespace {

// The order matters: the index is compared with UtcFields::weekday, where Sunday is 0.
constexpr std::array<const char*, 7> kWeekdays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Does no bounds check: at + n must lie within s, which the length test in ParseHttpDate ensures.
bool Digits(std::string_view s, size_t at, size_t n, int& out) {
  out = 0;
  for (size_t i = at; i < at + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

int IndexOf(std::string_view word, const auto& names) {
  for (size_t i = 0; i < names.size(); ++i)
    if (word == names[i]) return static_cast<int>(i);
  return -1;
}

bool Leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

}  // namespace

std::optional<int64_t> ParseHttpDate(std::string_view s) {
  // "Sun, 06 Nov 1994 08:49:37 GMT": 29 characters, every separator in its place.
  if (s.size() != 29) return std::nullopt;
  if (s.substr(3, 2) != ", " || s[7] != ' ' || s[11] != ' ' || s[16] != ' ' || s[19] != ':' || s[22] != ':' ||
      s.substr(25) != " GMT")
    return std::nullopt;
  const int weekday = IndexOf(s.substr(0, 3), kWeekdays);
  // An unknown name gives -1 + 1 = 0, which the month < 1 test below refuses.
  const int month = IndexOf(s.substr(8, 3), kMonths) + 1;
  int day, year, hour, minute, second;
  if (weekday < 0 || month < 1 || !Digits(s, 5, 2, day) || !Digits(s, 12, 4, year) || !Digits(s, 17, 2, hour) ||
      !Digits(s, 20, 2, minute) || !Digits(s, 23, 2, second))
    return std::nullopt;
  static constexpr int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int length = kLengths[month - 1] + (month == 2 && Leap(year) ? 1 : 0);
  if (year < 1970 || day < 1 || day > length || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  // The example above is day 9075 plus 31777 seconds, which makes 784111777.
  const int64_t t = DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
  // A date whose weekday does not fit is refused: 6 November 1994 is accepted as "Sun" only.
  if (UtcFromSeconds(t).weekday != weekday) return std::nullopt;
  return t;
}

std::optional<std::optional<int64_t>> NoServerTime::TakeResult() {
  if (!pending_) return std::nullopt;
  pending_ = false;
  // The outer optional is set and the inner one empty: the request has ended, but without a time.
  // A plain nullopt means there is nothing to collect.
  return std::optional<int64_t>{};
}

std::optional<std::optional<int64_t>> MachineTime::TakeResult() {
  if (!pending_) return std::nullopt;
  pending_ = false;
  return std::optional<int64_t>{now_()};
}

// --- libnotify, reached at run time ---------------------------------------------------------------

struct DesktopNotifications::Impl {
  using InitFn = int (*)(const char*);
  using NewFn = void* (*)(const char*, const char*, const char*);
  using ShowFn = int (*)(void*, void**);
  using UnrefFn = void (*)(void*);
  void* lib = nullptr;
  InitFn init = nullptr;
  NewFn make = nullptr;
  ShowFn show = nullptr;
  UnrefFn unref = nullptr;
  // The outcome of the first attempt is kept, so a missing library is looked up and logged once
  // per object.
  bool tried = false, ready = false;

  // Guards pending and quit. The function pointers need no lock, because they are set before the
  // worker starts and not changed afterwards.
  std::mutex m;
  std::condition_variable cv;
  std::optional<Notification> pending;
  bool quit = false;
  std::thread worker;

  bool Load() {
    if (tried) return ready;
    tried = true;
    lib = dlopen("libnotify.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
      Log::Info("Desktop notifications are unavailable: libnotify is not installed");
      return false;
    }
    init = reinterpret_cast<InitFn>(dlsym(lib, "notify_init"));
    make = reinterpret_cast<NewFn>(dlsym(lib, "notify_notification_new"));
    show = reinterpret_cast<ShowFn>(dlsym(lib, "notify_notification_show"));
    unref = reinterpret_cast<UnrefFn>(dlsym(lib, "g_object_unref"));
    if (!init || !make || !show || !unref || !init("Chipwright")) {
      Log::Info("Desktop notifications are unavailable: libnotify did not start");
      return false;
    }
    ready = true;
    return true;
  }

  // On the waiting thread, once Load has succeeded on the main thread. A desktop without a
  // notification server simply shows nothing.
  void Show(const Notification& n) {
    void* note = make(n.title.c_str(), n.text.c_str(), nullptr);
    if (!note) return;
    show(note, nullptr);
    unref(note);
  }

  void Run() {
    std::unique_lock lock(m);
    while (!quit) {
      if (!pending) {
        // The wait releases the mutex, so Schedule, CancelAll and the destructor can get in; each
        // of them notifies, and the loop then looks at the state afresh.
        cv.wait(lock);
        continue;
      }
      const auto at = std::chrono::system_clock::time_point(std::chrono::seconds(pending->fireAt));
      // A wake-up before the time falls through to the loop, which picks up a replaced, cancelled
      // or ended state. A time already past counts as a timeout at once.
      if (cv.wait_until(lock, at) == std::cv_status::timeout && pending && std::chrono::system_clock::now() >= at) {
        Notification n = *pending;
        pending.reset();
        // The copy is shown without the mutex, so a slow notification server does not hold up
        // Schedule or CancelAll.
        lock.unlock();
        Show(n);
        lock.lock();
      }
    }
  }
};

DesktopNotifications::DesktopNotifications() : impl_(new Impl) {}

DesktopNotifications::~DesktopNotifications() {
  {
    std::lock_guard lock(impl_->m);
    // Set under the mutex, so the worker cannot miss it between testing quit and starting to wait.
    impl_->quit = true;
  }
  impl_->cv.notify_all();
  // The worker uses the Impl until it returns, so it must be joined before the delete. A
  // notification still waiting is dropped.
  if (impl_->worker.joinable()) impl_->worker.join();
  delete impl_;
}

void DesktopNotifications::CancelAll() {
  std::lock_guard lock(impl_->m);
  impl_->pending.reset();
  impl_->cv.notify_all();
}

// The desktop has no channels of its own: the channel names the game's notifications only.
void DesktopNotifications::RegisterChannel(const std::string&, const std::string&, const std::string&, int) {}

void DesktopNotifications::Schedule(const Notification& n) {
  if (!impl_->Load()) return;
  std::lock_guard lock(impl_->m);
  // There is one slot, so a new notification takes the place of one still waiting.
  impl_->pending = n;
  if (!impl_->worker.joinable()) impl_->worker = std::thread([this] { impl_->Run(); });
  impl_->cv.notify_all();
}

}  // namespace cw
