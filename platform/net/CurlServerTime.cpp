#include "platform/net/CurlServerTime.h"

#include <curl/curl.h>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace cw::net {

namespace {

bool IsHttps(const std::string& url) { return url.rfind("https://", 0) == 0 && url.size() > 8; }

size_t Discard(char*, size_t size, size_t n, void*) { return size * n; }

int Progress(void* abort, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* flag = static_cast<const std::atomic<bool>*>(abort);
  return flag && flag->load() ? 1 : 0;
}

struct CurlOnce {
  CurlOnce() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

}  // namespace

CurlServerTime::CurlServerTime(std::string url, long timeoutMs, std::string caFile)
    : url_(std::move(url)), caFile_(std::move(caFile)), timeoutMs_(timeoutMs), configured_(IsHttps(url_)) {
  static CurlOnce once;
}

CurlServerTime::~CurlServerTime() {
  abort_ = true;
  if (worker_.joinable()) worker_.join();
}

void CurlServerTime::Request() {
  if (!configured_ || busy_) return;
  if (worker_.joinable()) worker_.join();  // the last one has finished: busy_ is false
  busy_ = true;
  worker_ = std::thread([this] {
    std::optional<int64_t> t = Fetch(url_, timeoutMs_, caFile_, &abort_);
    std::lock_guard lock(m_);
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
  if (!IsHttps(url)) return std::nullopt;
  CURL* c = curl_easy_init();
  if (!c) return std::nullopt;
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, caFile.c_str());
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Discard);
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Progress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(abort));
  curl_easy_setopt(c, CURLOPT_USERAGENT, "Chipwright");
  if (url.find("://127.0.0.1") != std::string::npos || url.find("://localhost") != std::string::npos)
    curl_easy_setopt(c, CURLOPT_NOPROXY, "*");
  std::optional<int64_t> out;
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
    else Log::Warning("Settings/server-time.json cannot be read; the daily quests stay offline");
  }
  if (site.empty()) return std::make_unique<NoServerTime>();
  auto t = std::make_unique<CurlServerTime>(site);
  if (!t->Configured()) {
    Log::Warning("The time site must be an https address; the daily quests stay offline");
    return std::make_unique<NoServerTime>();
  }
  return t;
}

}  // namespace cw::net
