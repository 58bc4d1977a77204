/*
 * Learns the time from the Date header of a web site's answer, on a worker thread. Request starts
 * a worker unless one is busy, Fetch does the blocking exchange, and TakeResult hands each outcome
 * over once. result_ is guarded by m_, while busy_ and abort_ are atomics read without it.
 * ServerTimeFromSettings chooses between this clock, the machine's and none.
 */
#include "platform/net/CurlServerTime.h"

#include <curl/curl.h>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/net/Https.h"

namespace cw::net {

namespace {
// Claiming the whole chunk keeps the transfer going; with no write function set, libcurl would
// print the body to stdout.
size_t Discard(char*, size_t size, size_t n, void*) { return size * n; }
}  // namespace

CurlServerTime::CurlServerTime(std::string url, long timeoutMs, std::string caFile)
    : url_(std::move(url)), caFile_(std::move(caFile)), timeoutMs_(timeoutMs), configured_(IsHttps(url_)) {}

CurlServerTime::~CurlServerTime() {
  abort_ = true;
  if (worker_.joinable()) worker_.join();
}

void CurlServerTime::Request() {
  if (!configured_ || busy_) return;
  if (worker_.joinable()) worker_.join();  // the last one has finished: busy_ is false
  // Set before the thread starts, so the worker's own clearing of it comes last.
  busy_ = true;
  worker_ = std::thread([this] {
    std::optional<int64_t> t = Fetch(url_, timeoutMs_, caFile_, &abort_);
    std::lock_guard lock(m_);
    // Stored even when the fetch failed: the outer optional says that a fetch ended, the inner one
    // whether it gave a time.
    result_ = t;
    busy_ = false;
  });
}

std::optional<std::optional<int64_t>> CurlServerTime::TakeResult() {
  std::lock_guard lock(m_);
  auto r = result_;
  result_.reset();
  return r;
}

std::optional<int64_t> CurlServerTime::Fetch(const std::string& url, long timeoutMs, const std::string& caFile,
                                             const std::atomic<bool>* abort) {
  CURL* c = OpenHttps(url, timeoutMs, caFile, abort);
  if (!c) return std::nullopt;
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Discard);
  std::optional<int64_t> out;
  // The status is not looked at: a 404 with a Date header serves as well as a 200.
  const CURLcode rc = curl_easy_perform(c);
  if (rc == CURLE_OK) {
    curl_header* h = nullptr;
    // Exactly one "Date" header, read strictly.
    if (curl_easy_header(c, "Date", 0, CURLH_HEADER, -1, &h) == CURLHE_OK && h && h->amount == 1)
      out = ParseHttpDate(h->value);
  }
  curl_easy_cleanup(c);
  return out;
}

std::unique_ptr<ServerTime> ServerTimeFromSettings(const Resources& resources) {
  std::string site;
  if (auto text = resources.LoadText("Settings/server-time")) {
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_object() && j.contains("time_site") && j["time_site"].is_string()) site = j["time_site"].get<std::string>();
    else Log::Warning("Settings/server-time.json cannot be read; the daily quests take the machine's clock");
  }
  if (site.empty()) return std::make_unique<MachineTime>([] { return SystemClock().UnixSeconds(); });
  auto t = std::make_unique<CurlServerTime>(site);
  // Unlike an empty address, a refused one does not fall back to the machine's clock.
  if (!t->Configured()) {
    Log::Warning("The time site must be an https address; the daily quests stay without a clock");
    return std::make_unique<NoServerTime>();
  }
  return t;
}

}  // namespace cw::net
