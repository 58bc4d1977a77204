#pragma once
// The remote configuration over HTTPS: a GET of one JSON document on a worker thread. An answer
// that is not a JSON object, a status other than 200, a body over 64 KiB, an untrusted certificate
// or no answer within the time-out is a failed fetch and leaves the values as they were.
#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "platform/services/RemoteConfig.h"
#include "platform/services/Services.h"

namespace cw::net {

class CurlRemoteConfig : public RemoteConfig {
 public:
  explicit CurlRemoteConfig(std::string url, long timeoutMs = 5000, std::string caFile = "");
  ~CurlRemoteConfig() override;
  bool Configured() const override { return configured_; }

  // One blocking GET, as the worker runs it: the body, or nothing.
  static std::optional<std::string> Get(const std::string& url, long timeoutMs, const std::string& caFile,
                                        const std::atomic<bool>* abort = nullptr);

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
