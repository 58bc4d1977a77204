#pragma once
// The quests' clock comes from a web server's "Date" header. The fetch runs away from the main
// thread; the game asks for one and picks the answer up on a later frame. Desktop notifications
// stand beside it: one channel, scheduled while the game runs.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace cw {

// A date and time in UTC, by field.
struct UtcFields {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  int weekday = 4;  // 0 Sunday ... 6 Saturday
};

// Days since 1 January 1970 of a proleptic Gregorian date, and back.
int64_t DaysFromCivil(int year, int month, int day);
UtcFields UtcFromSeconds(int64_t unixSeconds);

// An HTTP date in its one current form, "Sun, 06 Nov 1994 08:49:37 GMT", read strictly: the
// exact spacing and letter case, a real calendar date whose weekday matches, a year from 1970 to
// 9999, seconds 00 to 59. Anything else (the obsolete forms included) gives nothing.
std::optional<int64_t> ParseHttpDate(std::string_view text);

class ServerTime {
 public:
  virtual ~ServerTime() = default;
  // False when no time site is set: the quests' clock then stays offline.
  virtual bool Configured() const = 0;
  // Starts one fetch unless one is already running.
  virtual void Request() = 0;
  virtual bool Busy() const = 0;
  // The answer of a finished fetch, once: the server's time in Unix seconds, or an empty value
  // when the fetch failed. Nothing while no answer is waiting.
  virtual std::optional<std::optional<int64_t>> TakeResult() = 0;
  // True when the answers are the machine's own clock rather than a site's: a player can set
  // that clock back or forward, so the quests guard what they take from it.
  virtual bool MachineClock() const { return false; }
};

// The machine's clock standing in for a time site, when none is set: every request is answered
// at once (taken up on the next frame, as a site's answer would be) with the machine's time.
class MachineTime : public ServerTime {
 public:
  explicit MachineTime(std::function<int64_t()> now) : now_(std::move(now)) {}
  bool Configured() const override { return true; }
  void Request() override { pending_ = true; }
  bool Busy() const override { return false; }
  std::optional<std::optional<int64_t>> TakeResult() override;
  bool MachineClock() const override { return true; }

 private:
  std::function<int64_t()> now_;
  bool pending_ = false;
};

// A stand-in with no time site: never configured, every request fails at once.
class NoServerTime : public ServerTime {
 public:
  bool Configured() const override { return false; }
  void Request() override { pending_ = true; }
  bool Busy() const override { return false; }
  std::optional<std::optional<int64_t>> TakeResult() override;

 private:
  bool pending_ = false;
};

struct Notification {
  std::string channel, title, text, smallIcon, largeIcon;
  int64_t fireAt = 0;  // Unix seconds, by the device's clock
};

class Notifications {
 public:
  virtual ~Notifications() = default;
  virtual void CancelAll() = 0;
  virtual void RegisterChannel(const std::string& id, const std::string& name, const std::string& description,
                               int importance) = 0;
  virtual void Schedule(const Notification& n) = 0;
};

// The desktop's notifications through libnotify, loaded when first needed; where the library or
// a notification server is missing the game logs it once and carries on without them. A
// scheduled notification is shown by a waiting thread when its time comes, while the game runs.
class DesktopNotifications : public Notifications {
 public:
  DesktopNotifications();
  ~DesktopNotifications() override;
  void CancelAll() override;
  void RegisterChannel(const std::string& id, const std::string& name, const std::string& description,
                       int importance) override;
  void Schedule(const Notification& n) override;

 private:
  struct Impl;
  Impl* impl_;
};

}  // namespace cw
