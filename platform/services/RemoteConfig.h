#pragma once
// The remote configuration: values the game registers as defaults, fetched fresh from outside and
// made active on request, read as text, a flag or a whole number.
//
// A fetch runs off the main thread (in the HTTPS client); its end is collected on the main thread
// by number, so a caller that is gone by then simply never collects it. The document is one JSON
// object whose members are strings, booleans or whole numbers; anything else in it is ignored.
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace cw {

class RemoteConfig {
 public:
  enum class Status { NoFetchYet, Success, Failure, Pending };
  enum class Failure { None, Error, Throttled };
  enum class TaskEnd { Completed, Faulted, Cancelled };

  virtual ~RemoteConfig() = default;
  // False when no address is set: fetches then fail at once and the defaults stay.
  virtual bool Configured() const { return false; }

  void SetDefaults(std::map<std::string, std::string> defaults);
  // Starts a fetch of values at most `cacheExpirySeconds` old (0: always fresh); returns its number.
  int Fetch(int64_t cacheExpirySeconds);
  // The end of fetch `ticket`, once, when it has ended; nothing before.
  std::optional<TaskEnd> TakeEnd(int ticket);

  Status LastFetchStatus() const;
  Failure LastFailure() const;
  int64_t ThrottledUntil() const;  // Unix seconds
  int64_t LastFetchTime() const;   // Unix seconds of the last successful fetch
  // Makes the last fetched values the active ones; returns whether anything changed.
  bool Activate();

  // Active value, else the default, else empty (false, 0).
  std::string GetString(const std::string& key) const;
  bool GetBool(const std::string& key) const;
  int64_t GetLong(const std::string& key) const;

  // Reads a document into values; false (nothing taken) when it is not a JSON object.
  static bool ParseDocument(const std::string& text, std::map<std::string, std::string>& out);

 protected:
  // Starts the transport for fetch `ticket`; it calls Deliver from any thread when done.
  virtual void StartFetch(int ticket) { Deliver(ticket, std::nullopt); }
  // The fetched document text, or nothing when the fetch failed.
  void Deliver(int ticket, const std::optional<std::string>& document, int64_t now = 0);
  // The site asked for no further fetch before `until` (Unix seconds): the fetch failed, throttled.
  void DeliverThrottled(int ticket, int64_t until);

 private:
  mutable std::mutex m_;
  std::map<std::string, std::string> defaults_, active_, fetched_;
  bool haveFetched_ = false;
  Status status_ = Status::NoFetchYet;
  Failure failure_ = Failure::None;
  int64_t throttledUntil_ = 0, fetchTime_ = 0;
  int next_ = 0;
  std::map<int, TaskEnd> ended_;
};

}  // namespace cw
