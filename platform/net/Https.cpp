/*
 * Checks web addresses and builds libcurl handles with one strict set-up for the callers' GETs.
 * OpenHttps runs IsHttps first, so an address that fails it gets no handle. Progress ties a
 * running transfer to the caller's abort flag.
 */
#include "platform/net/Https.h"

#include <string_view>

namespace cw::net {

namespace {

// A return other than 0 makes libcurl end the transfer with an error; without a flag it runs on.
int Progress(void* abort, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* flag = static_cast<const std::atomic<bool>*>(abort);
  return flag && flag->load() ? 1 : 0;
}

struct CurlOnce {
  CurlOnce() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

}  // namespace

bool IsHttps(const std::string& url) {
  constexpr std::string_view kScheme = "https://";
  if (url.rfind(kScheme, 0) != 0 || url.size() <= kScheme.size()) return false;
  // No spaces, line breaks or other control characters anywhere: the address is used as it stands.
  for (unsigned char ch : url)
    if (ch <= 0x20 || ch == 0x7f) return false;
  // A name and password before the host would be sent to it: such an address is not taken.
  const size_t hostEnd = url.find_first_of("/?#", kScheme.size());
  const std::string_view authority = std::string_view(url).substr(kScheme.size(), hostEnd - kScheme.size());
  return !authority.empty() && authority.find('@') == std::string_view::npos;
}

CURL* OpenHttps(const std::string& url, long timeoutMs, const std::string& caFile, const std::atomic<bool>* abort) {
  // A local static is initialised once even when several threads arrive together.
  static CurlOnce once;
  if (!IsHttps(url)) return nullptr;
  CURL* c = curl_easy_init();
  if (!c) return nullptr;
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, caFile.c_str());
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  // Handles run on worker threads, where time-outs by signal would disturb the whole process.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  // libcurl calls Progress only when this is off.
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Progress);
  // Kept by address, so the flag must outlive the transfer.
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(abort));
  curl_easy_setopt(c, CURLOPT_USERAGENT, "Chipwright");
  if (url.find("://127.0.0.1") != std::string::npos || url.find("://localhost") != std::string::npos)
    curl_easy_setopt(c, CURLOPT_NOPROXY, "*");
  return c;
}

}  // namespace cw::net
