/*
 * Holds device state in plain public fields, so a test can set what a service will answer and read
 * back what was asked of it. Switches steer the answers, while counters and vectors keep the
 * calls. Time does not pass by itself, and time fetches and mail finish when the test calls Answer
 * or Finish; TakeResult then hands over each outcome once. TestServices joins the doubles in one
 * Services and keeps a typed pointer to each.
 */
#pragma once
// In-memory stand-ins for the device services, for tests and benchmarks.
#include <cerrno>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/services/Services.h"

namespace cw {

class MemoryDataDir : public DataDir {
 public:
  std::map<std::string, std::string> files;
  bool failWrites = false;  // every Write fails and changes nothing
  bool failDeletes = false;  // every delete fails (a folder made read-only)
  std::set<std::string> full;  // writes of these names fail as on a full disk
  // Counts the writes that succeeded; refused writes, renames and deletes leave it alone.
  int writes = 0;

  std::string Root() const override { return "mem:"; }
  bool Exists(const std::string& name) const override { return files.count(name) > 0; }
  // An empty file gives an empty string, while a name that is not stored gives nullopt, so callers
  // can tell the two apart.
  std::optional<std::string> Read(const std::string& name) const override {
    auto it = files.find(name);
    if (it == files.end()) return std::nullopt;
    return it->second;
  }
  bool Write(const std::string& name, const std::string& data) override {
    // failWrites is looked at first, so with it set even an unsafe name reports EACCES rather than
    // the text about the name.
    if (failWrites || !SafeName(name)) {
      SetLastWriteFailure(failWrites ? WriteFailure::System(EACCES) : WriteFailure::Text("not a name inside the data folder"));
      return false;
    }
    if (full.count(name)) {
      SetLastWriteFailure(WriteFailure::System(ENOSPC));
      return false;
    }
    // Clears the reason of an earlier failure, so that it is not taken for the outcome of this
    // write.
    SetLastWriteFailure({});
    ++writes;
    files[name] = data;
    return true;
  }
  bool Delete(const std::string& name) override { return !failDeletes && files.erase(name) > 0; }
  // A source that is not stored returns false and leaves the target as it was; otherwise the
  // target's old text is replaced.
  bool Rename(const std::string& from, const std::string& to) override {
    auto it = files.find(from);
    if (it == files.end()) return false;
    files[to] = it->second;
    files.erase(from);
    return true;
  }
};

class MemoryPreferences : public Preferences {
 public:
  // Numbers and texts live apart, so one key can hold both: GetInt on a key set only as a string
  // returns the default, while HasKey and DeleteKey look at both maps.
  std::map<std::string, int> ints;
  std::map<std::string, std::string> strings;
  int saves = 0;
  bool failSaves = false;

  int GetInt(const std::string& key, int def = 0) const override {
    auto it = ints.find(key);
    return it == ints.end() ? def : it->second;
  }
  std::string GetString(const std::string& key, const std::string& def = "") const override {
    auto it = strings.find(key);
    return it == strings.end() ? def : it->second;
  }
  void SetInt(const std::string& key, int value) override { ints[key] = value; }
  void SetString(const std::string& key, const std::string& value) override { strings[key] = value; }
  bool HasKey(const std::string& key) const override { return ints.count(key) || strings.count(key); }
  void DeleteKey(const std::string& key) override {
    ints.erase(key);
    strings.erase(key);
  }
  // Setters show at once in the getters, so this stores nothing: it only counts the successful
  // saves, or fails when told to.
  bool Save() override {
    if (failSaves) return false;
    ++saves;
    return true;
  }
};

class FakeClock : public Clock {
 public:
  // Independent of `unix` and `boot`: changing one does not move the others, so a test that shifts
  // time sets each reading its code uses.
  LocalDateTime now;
  int64_t unix = 1325376000;  // 2012-01-01 00:00:00 UTC
  std::optional<BootReading> boot;  // none: a machine that does not tell
  LocalDateTime Now() const override { return now; }
  int64_t UnixSeconds() const override { return unix; }
  std::optional<BootReading> SinceBoot() const override { return boot; }
};

class RecordingAnalytics : public Analytics {
 public:
  struct Record {
    std::string name, param, value;
  };
  std::vector<Record> events;
  std::map<std::string, std::string> properties;
  // Counts repeated writes of the same value too, which the map alone would not show.
  int propertyWrites = 0;
  void Event(const std::string& name, const std::string& param, const std::string& value) override {
    events.push_back({name, param, value});
  }
  void SetUserProperty(const std::string& name, const std::string& value) override {
    properties[name] = value;
    ++propertyWrites;
  }
  int Count(const std::string& name) const {
    int n = 0;
    for (auto& e : events) n += e.name == name;
    return n;
  }
};

class RecordingUrlOpener : public UrlOpener {
 public:
  std::vector<std::string> opened;
  bool Open(const std::string& url) override {
    // A refused address is not recorded, so `opened` lists just the ones that passed Allowed.
    if (!Allowed(url)) return false;
    opened.push_back(url);
    return true;
  }
};

class SwitchReachability : public Reachability {
 public:
  bool online = true;
  bool IsOnline() const override { return online; }
};

// A time site that answers when the test says so.
class FakeServerTime : public ServerTime {
 public:
  bool configured = true;
  int requests = 0;
  bool busy = false;
  // Outer empty: nothing to collect. Outer set with an empty inner: the fetch failed. Both set:
  // the time that came.
  std::optional<std::optional<int64_t>> answer;
  bool Configured() const override { return configured; }
  void Request() override {
    // A request during a running fetch is dropped and not counted: two calls before Answer leave
    // `requests` at 1.
    if (busy) return;
    ++requests;
    busy = true;
  }
  bool Busy() const override { return busy; }
  // Finishes the running fetch with this time (empty: failed).
  void Answer(std::optional<int64_t> t) {
    busy = false;
    // An empty `t` still fills the outer optional, so a failure reaches TakeResult as a result.
    answer = t;
  }
  std::optional<std::optional<int64_t>> TakeResult() override {
    auto a = answer;
    // Cleared on taking, so after Answer(5) the first TakeResult gives 5 and the next gives
    // nothing.
    answer.reset();
    return a;
  }
};

class RecordingNotifications : public Notifications {
 public:
  struct Channel {
    std::string id, name, description;
    int importance = 0;
  };
  std::vector<Channel> channels;
  std::vector<Notification> scheduled;  // what is still pending
  int cancels = 0;
  void CancelAll() override {
    // Counts the call even when nothing was pending; registered channels stay.
    ++cancels;
    scheduled.clear();
  }
  void RegisterChannel(const std::string& id, const std::string& name, const std::string& description,
                       int importance) override {
    channels.push_back({id, name, description, importance});
  }
  void Schedule(const Notification& n) override { scheduled.push_back(n); }
};

// A mail account that keeps what it is given; each message's outcome comes when the test says.
class RecordingMail : public MailSender {
 public:
  bool configured = true;
  std::vector<MailMessage> sent;
  // Outcomes wait in the order of the Finish calls and are not tied to entries in `sent`:
  // Finish(true) then Finish(false) are taken as true, false, then nullopt.
  std::deque<bool> outcomes;
  bool Configured() const override { return configured; }
  void Send(MailMessage m) override { sent.push_back(std::move(m)); }
  // Finishes the next message, delivered or not.
  void Finish(bool delivered) { outcomes.push_back(delivered); }
  std::optional<bool> TakeResult() override {
    if (outcomes.empty()) return std::nullopt;
    bool r = outcomes.front();
    outcomes.pop_front();
    return r;
  }
};

// Services made of the doubles above, with typed pointers to inspect them. Resources come from the
// project's assets/ folder unless another root is given.
struct TestServices {
  // This pointer and those below own nothing; they point at objects held by `services` and dangle
  // once it lets go of them.
  MemoryDataDir* data;
  MemoryPreferences* prefs;
  FakeClock* clock;
  RecordingAnalytics* analytics;
  RecordingUrlOpener* urls;
  SwitchReachability* net;
  FakeServerTime* serverTime;
  RecordingNotifications* notifications;
  RecordingMail* mail;
  Services services;

  explicit TestServices(const std::string& assetsRoot = "");
};

}  // namespace cw
