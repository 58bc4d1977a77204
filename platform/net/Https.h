#pragma once
// The one way this game speaks to a web server: HTTPS only, the certificate verified, no redirect,
// a time-out on the whole exchange and an abort flag checked while it runs.
#include <curl/curl.h>

#include <atomic>
#include <string>

namespace cw::net {

// An https address with a host, without a user or password and without spaces or control
// characters.
bool IsHttps(const std::string& url);

// A ready handle for a GET of `url`, or null when `url` is not an https address. `caFile` replaces
// the system's certificate authorities (tests use their own). The caller sets what to do with the
// answer, performs it and cleans the handle up.
CURL* OpenHttps(const std::string& url, long timeoutMs, const std::string& caFile, const std::atomic<bool>* abort);

}  // namespace cw::net
