#pragma once
// The quests' clock over HTTPS with libcurl: a GET of the time site's root page, read for its
// "Date" header on a worker thread. The certificate is verified, nothing but HTTPS is spoken and
// no redirect is followed; a fetch that has not finished within the time-out has failed.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/services/ServerTime.h"
#include "platform/services/Services.h"

namespace cw::net {

class CurlServerTime : public ServerTime {
 public:
  // `url` must be an https address, or the clock stays offline. `caFile` replaces the system's
  // certificate authorities (tests use their own).
  explicit CurlServerTime(std::string url, long timeoutMs = 4000, std::string caFile = "");
  ~CurlServerTime() override;
  bool Configured() const override { return configured_; }
  void Request() override;
  bool Busy() const override { return busy_; }
  std::optional<std::optional<int64_t>> TakeResult() override;

  // One blocking fetch, as the worker runs it.
  static std::optional<int64_t> Fetch(const std::string& url, long timeoutMs, const std::string& caFile,
                                      const std::atomic<bool>* abort = nullptr);

 private:
  std::string url_, caFile_;
  long timeoutMs_;
  bool configured_;
  std::atomic<bool> busy_{false}, abort_{false};
  std::mutex m_;
  std::optional<std::optional<int64_t>> result_;
  std::thread worker_;
};

// The time site named by "Settings/server-time.json" ({"time_site": "https://..."}). An empty or
// missing address (as shipped) gives the machine's clock; one that is not https gives a site that
// never answers, so the quests keep their no-connection cover.
std::unique_ptr<ServerTime> ServerTimeFromSettings(const Resources& resources);

}  // namespace cw::net
