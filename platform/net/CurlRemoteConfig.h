#pragma once
// The remote configuration over HTTPS: a GET of one JSON document on a worker thread. An answer
// that is not a JSON object, a status other than 200, a body over 64 KiB, an untrusted certificate
// or no answer within the time-out is a failed fetch and leaves the values as they were.
//
// A site that is overloaded says so with 429 (or 503 with a Retry-After header): the fetch is then
// throttled until the time Retry-After gives, as seconds or as an HTTP date, at most a day ahead
// (a minute when 429 comes without one), and no fetch before that time reaches the site.
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/services/RemoteConfig.h"
#include "platform/services/Services.h"

namespace cw::net {

// How long a Retry-After value asks to wait from `now`, in seconds: delay seconds or an HTTP date,
// at most kMaxThrottle; nothing when it is neither.
inline constexpr int64_t kMaxThrottle = 24 * 60 * 60;
inline constexpr int64_t kDefaultThrottle = 60;
std::optional<int64_t> RetryAfterSeconds(std::string_view value, int64_t now);

class CurlRemoteConfig : public RemoteConfig {
 public:
  explicit CurlRemoteConfig(std::string url, long timeoutMs = 5000, std::string caFile = "");
  ~CurlRemoteConfig() override;
  bool Configured() const override { return configured_; }

  // One blocking GET, as the worker runs it: the status (0 without an answer), the body of a 200
  // answer and the Retry-After header when there is exactly one.
  struct Answer {
    long status = 0;
    std::optional<std::string> body;
    std::optional<std::string> retryAfter;
  };
  static Answer Get(const std::string& url, long timeoutMs, const std::string& caFile,
                    const std::atomic<bool>* abort = nullptr);
  // Unix seconds now; tests move it.
  std::function<int64_t()> clock;

 protected:
  void StartFetch(int ticket) override;

 private:
  std::string url_, caFile_;
  long timeoutMs_;
  bool configured_;
  std::atomic<bool> abort_{false};
  std::thread worker_;
};

// The address in "Settings/remote-config.json" ({"address": "https://..."}); none, or one that is
// not https, leaves the game with its defaults.
std::unique_ptr<RemoteConfig> RemoteConfigFromSettings(const Resources& resources);

}  // namespace cw::net
