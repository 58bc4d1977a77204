/*
 * Fetches one document over HTTPS on a worker thread and hands the outcome to the base class under
 * the ticket it was asked with. StartFetch waits for the previous worker, honours a running
 * throttle, then starts a worker that calls Get and delivers a body, a failure or the end of a
 * throttle. abort_ is shared with the running transfer, so the destructor can cut it short.
 * RemoteConfigFromSettings chooses between this class and the plain base class.
 */
#include "platform/net/CurlRemoteConfig.h"

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/net/Https.h"
#include "platform/services/ServerTime.h"

namespace cw::net {

namespace {

constexpr size_t kMaxBody = 64 * 1024;

size_t Collect(char* data, size_t size, size_t n, void* out) {
  auto* body = static_cast<std::string*>(out);
  if (body->size() + size * n > kMaxBody) return 0;  // too long: the transfer fails
  body->append(data, size * n);
  return size * n;
}

int64_t SystemNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

// Blanks around the value are dropped first. "120" gives 120, "90000" is capped at 86400, and a
// date already past gives 0 rather than a negative wait.
std::optional<int64_t> RetryAfterSeconds(std::string_view value, int64_t now) {
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
  if (value.empty()) return std::nullopt;
  if (std::all_of(value.begin(), value.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) {
    int64_t seconds = 0;
    for (char ch : value) {
      seconds = seconds * 10 + (ch - '0');
      if (seconds >= kMaxThrottle) return kMaxThrottle;  // no overflow, however many digits
    }
    return seconds;
  }
  if (auto date = ParseHttpDate(value)) return std::clamp<int64_t>(*date - now, 0, kMaxThrottle);
  return std::nullopt;
}

CurlRemoteConfig::CurlRemoteConfig(std::string url, long timeoutMs, std::string caFile)
    : clock(SystemNow), url_(std::move(url)), caFile_(std::move(caFile)), timeoutMs_(timeoutMs), configured_(IsHttps(url_)) {}

CurlRemoteConfig::~CurlRemoteConfig() {
  // The flag must go up before the join, or the join would wait for the server or the time-out.
  // The worker uses this object's members, so it has to end before they do.
  abort_ = true;
  if (worker_.joinable()) worker_.join();
}

// Blocks the caller while an earlier worker still runs. The throttle is read after that join, once
// the earlier worker has made its delivery.
void CurlRemoteConfig::StartFetch(int ticket) {
  if (!configured_) {
    Deliver(ticket, std::nullopt);
    return;
  }
  // One fetch at a time: a new one waits for the last to end.
  if (worker_.joinable()) worker_.join();
  // While the site's throttle lasts, nothing is asked of it.
  if (const int64_t until = ThrottledUntil(); clock() < until) {
    DeliverThrottled(ticket, until);
    return;
  }
  worker_ = std::thread([this, ticket] {
    Answer a = Get(url_, timeoutMs_, caFile_, &abort_);
    const int64_t now = clock();
    // 429 counts as busy by itself, 503 only with a Retry-After header; a plain 503 is delivered
    // as a fetch without a body.
    const bool busy = a.status == 429 || (a.status == 503 && a.retryAfter);
    if (!busy) {
      Deliver(ticket, a.body, now);
      return;
    }
    // A header that is neither seconds nor a date falls back to 60 s too. With now at 1000, "120"
    // throttles until 1120.
    const int64_t wait = a.retryAfter ? RetryAfterSeconds(*a.retryAfter, now).value_or(kDefaultThrottle) : kDefaultThrottle;
    Log::Info("The remote configuration site is busy; no fetch for " + std::to_string(wait) + " s");
    DeliverThrottled(ticket, now + wait);
  });
}

CurlRemoteConfig::Answer CurlRemoteConfig::Get(const std::string& url, long timeoutMs, const std::string& caFile,
                                               const std::atomic<bool>* abort) {
  Answer a;
  CURL* c = OpenHttps(url, timeoutMs, caFile, abort);
  if (!c) return a;
  std::string body;
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);
  if (curl_easy_perform(c) == CURLE_OK && curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &a.status) == CURLE_OK) {
    if (a.status == 200) a.body = std::move(body);
    // The header's text belongs to the handle, so it is copied before the cleanup.
    curl_header* h = nullptr;
    if (curl_easy_header(c, "Retry-After", 0, CURLH_HEADER, -1, &h) == CURLHE_OK && h && h->amount == 1)
      a.retryAfter = std::string(h->value);
  }
  curl_easy_cleanup(c);
  return a;
}

std::unique_ptr<RemoteConfig> RemoteConfigFromSettings(const Resources& resources) {
  std::string address;
  if (auto text = resources.LoadText("Settings/remote-config")) {
    // With exceptions off, malformed text becomes a discarded value, which is no object and so
    // ends in the warning.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_object() && j.contains("address") && j["address"].is_string()) address = j["address"].get<std::string>();
    else Log::Warning("Settings/remote-config.json cannot be read; the game keeps its built-in configuration");
  }
  if (address.empty()) return std::make_unique<RemoteConfig>();
  auto r = std::make_unique<CurlRemoteConfig>(address);
  if (!r->Configured()) {
    Log::Warning("The remote configuration address must be an https address (no user, spaces or line breaks); the game "
                 "keeps its built-in configuration");
    return std::make_unique<RemoteConfig>();
  }
  return r;
}

}  // namespace cw::net
