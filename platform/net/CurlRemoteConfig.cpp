#include "platform/net/CurlRemoteConfig.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/net/Https.h"

namespace cw::net {

namespace {

constexpr size_t kMaxBody = 64 * 1024;

size_t Collect(char* data, size_t size, size_t n, void* out) {
  auto* body = static_cast<std::string*>(out);
  if (body->size() + size * n > kMaxBody) return 0;  // too long: the transfer fails
  body->append(data, size * n);
  return size * n;
}

}  // namespace

CurlRemoteConfig::CurlRemoteConfig(std::string url, long timeoutMs, std::string caFile)
    : url_(std::move(url)), caFile_(std::move(caFile)), timeoutMs_(timeoutMs), configured_(IsHttps(url_)) {}

CurlRemoteConfig::~CurlRemoteConfig() {
  abort_ = true;
  if (worker_.joinable()) worker_.join();
}

void CurlRemoteConfig::StartFetch(int ticket) {
  if (!configured_) {
    Deliver(ticket, std::nullopt);
    return;
  }
  // One fetch at a time: a new one waits for the last to end.
  if (worker_.joinable()) worker_.join();
  worker_ = std::thread([this, ticket] {
    auto body = Get(url_, timeoutMs_, caFile_, &abort_);
    const int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    Deliver(ticket, body, now);
  });
}

std::optional<std::string> CurlRemoteConfig::Get(const std::string& url, long timeoutMs, const std::string& caFile,
                                                 const std::atomic<bool>* abort) {
  CURL* c = OpenHttps(url, timeoutMs, caFile, abort);
  if (!c) return std::nullopt;
  std::string body;
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);
  std::optional<std::string> out;
  long status = 0;
  if (curl_easy_perform(c) == CURLE_OK && curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK &&
      status == 200)
    out = std::move(body);
  curl_easy_cleanup(c);
  return out;
}

std::unique_ptr<RemoteConfig> RemoteConfigFromSettings(const Resources& resources) {
  std::string address;
  if (auto text = resources.LoadText("Settings/remote-config")) {
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_object() && j.contains("address") && j["address"].is_string()) address = j["address"].get<std::string>();
    else Log::Warning("Settings/remote-config.json cannot be read; the game keeps its built-in configuration");
  }
  if (address.empty()) return std::make_unique<RemoteConfig>();
  auto r = std::make_unique<CurlRemoteConfig>(address);
  if (!r->Configured()) {
    Log::Warning("The remote configuration address must be an https address; the game keeps its built-in configuration");
    return std::make_unique<RemoteConfig>();
  }
  return r;
}

}  // namespace cw::net
