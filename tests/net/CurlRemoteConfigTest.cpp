// The remote configuration over HTTPS against a loopback server with its own certificate.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/net/CurlRemoteConfig.h"
#include "support/LoopbackHttps.h"

namespace {

constexpr const char* kServer = R"(hits = {}
busy = {"/busy/": (429, "120"), "/busy-date/": (503, "Sun, 06 Nov 1994 08:49:37 GMT"), "/busy-bare/": (429, None),
        "/busy-odd/": (429, "soon"), "/down/": (503, None)}
class H(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    def do_GET(self):
        hits[self.path] = hits.get(self.path, 0) + 1
        if self.path.startswith("/hits/"):
            body = str(hits.get(self.path[5:], 0)).encode()
            self.send_response_only(200)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        if self.path in busy:
            status, retry = busy[self.path]
            self.send_response_only(status)
            if retry:
                self.send_header("Retry-After", retry)
            self.send_header("Content-Length", "4")
            self.end_headers()
            self.wfile.write(b"busy")
            return
        bodies = {"/good/": b'{"app_version": "9.1", "is_poll": true, "poll_id": 6, "poll_titles": "Q", "extra": [1]}',
                  "/slow/": b'{"app_version": "9.1"}', "/malformed/": b'{"app_version": "9.1"',
                  "/array/": b'["app_version"]', "/huge/": b'{"a": "' + b'x' * 100000 + b'"}'}
        if self.path == "/slow/":
            time.sleep(6)
        body = bodies.get(self.path, b"missing")
        self.send_response_only(200 if self.path in bodies else 404)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def log_message(self, *a):
        pass
)";

struct RemoteSite : ::testing::Test {
  static inline cw::test::LoopbackHttps* site = nullptr;
  static void SetUpTestSuite() {
    site = new cw::test::LoopbackHttps;
    ASSERT_TRUE(site->Start(kServer));
  }
  static void TearDownTestSuite() { delete site; }

  // A configuration with the game's kind of defaults, fetched once from `url`; the end of the fetch.
  static std::optional<cw::RemoteConfig::TaskEnd> FetchOnce(cw::net::CurlRemoteConfig& remote, long waitMs = 5000) {
    remote.SetDefaults({{"app_version", "3.1"}, {"is_poll", "false"}, {"poll_id", "0"}});
    const int ticket = remote.Fetch(0);
    std::optional<cw::RemoteConfig::TaskEnd> end;
    for (long waited = 0; !(end = remote.TakeEnd(ticket)) && waited < waitMs; waited += 5)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return end;
  }
};

TEST_F(RemoteSite, AGoodDocumentIsActiveOnlyOnceActivated) {
  cw::net::CurlRemoteConfig remote(site->Url("/good/"), 4000, site->CaFile());
  ASSERT_TRUE(remote.Configured());
  EXPECT_EQ(FetchOnce(remote), cw::RemoteConfig::TaskEnd::Completed);
  EXPECT_EQ(remote.LastFetchStatus(), cw::RemoteConfig::Status::Success);
  EXPECT_GT(remote.LastFetchTime(), 0);
  EXPECT_EQ(remote.GetString("app_version"), "3.1");  // fetched, not yet active
  EXPECT_TRUE(remote.Activate());
  EXPECT_EQ(remote.GetString("app_version"), "9.1");
  EXPECT_TRUE(remote.GetBool("is_poll"));
  EXPECT_EQ(remote.GetLong("poll_id"), 6);
  EXPECT_EQ(remote.GetString("extra"), "");  // neither text, flag nor number
  EXPECT_EQ(remote.GetLong("poll_titles"), 0);
}

TEST_F(RemoteSite, AMalformedMissingOrOversizedAnswerOrAnUnreachableSiteFailsAndKeepsTheDefaults) {
  const std::string unreachable = "https://127.0.0.1:1/";
  for (const std::string& url : {site->Url("/malformed/"), site->Url("/array/"), site->Url("/nothing/"),
                                 site->Url("/huge/"), unreachable}) {
    cw::net::CurlRemoteConfig remote(url, 4000, site->CaFile());
    EXPECT_EQ(FetchOnce(remote), cw::RemoteConfig::TaskEnd::Faulted) << url;
    EXPECT_EQ(remote.LastFetchStatus(), cw::RemoteConfig::Status::Failure) << url;
    EXPECT_EQ(remote.LastFailure(), cw::RemoteConfig::Failure::Error) << url;
    EXPECT_FALSE(remote.Activate());
    EXPECT_EQ(remote.GetString("app_version"), "3.1") << url;
  }
  // a server whose certificate the system does not trust
  cw::net::CurlRemoteConfig untrusted(site->Url("/good/"), 4000, "");
  EXPECT_EQ(FetchOnce(untrusted), cw::RemoteConfig::TaskEnd::Faulted);
}

TEST_F(RemoteSite, ASlowSiteLeavesTheCallerFreeAndFailsAtItsTimeOut) {
  cw::net::CurlRemoteConfig remote(site->Url("/slow/"), 600, site->CaFile());
  const auto start = std::chrono::steady_clock::now();
  const int ticket = remote.Fetch(0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
  EXPECT_EQ(remote.LastFetchStatus(), cw::RemoteConfig::Status::Pending);
  EXPECT_FALSE(remote.TakeEnd(ticket).has_value());
  std::optional<cw::RemoteConfig::TaskEnd> end;
  while (!(end = remote.TakeEnd(ticket)) && std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(end, cw::RemoteConfig::TaskEnd::Faulted);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  EXPECT_FALSE(remote.TakeEnd(ticket).has_value());  // taken once
}

// A busy site answers 429, or 503 with Retry-After: the fetch is throttled until the time it names.
TEST_F(RemoteSite, ABusySiteThrottlesTheFetchUntilItsRetryAfter) {
  constexpr int64_t kNow = 784111777 - 300;  // five minutes before the date one site names
  struct Case {
    const char* path;
    cw::RemoteConfig::Failure failure;
    int64_t until;
  };
  for (const Case& c : {Case{"/busy/", cw::RemoteConfig::Failure::Throttled, kNow + 120},
                        Case{"/busy-date/", cw::RemoteConfig::Failure::Throttled, 784111777},
                        Case{"/busy-bare/", cw::RemoteConfig::Failure::Throttled, kNow + cw::net::kDefaultThrottle},
                        Case{"/busy-odd/", cw::RemoteConfig::Failure::Throttled, kNow + cw::net::kDefaultThrottle},
                        Case{"/down/", cw::RemoteConfig::Failure::Error, 0}}) {
    cw::net::CurlRemoteConfig remote(site->Url(c.path), 4000, site->CaFile());
    remote.clock = [] { return kNow; };
    EXPECT_EQ(FetchOnce(remote), cw::RemoteConfig::TaskEnd::Faulted) << c.path;
    EXPECT_EQ(remote.LastFetchStatus(), cw::RemoteConfig::Status::Failure) << c.path;
    EXPECT_EQ(remote.LastFailure(), c.failure) << c.path;
    EXPECT_EQ(remote.ThrottledUntil(), c.until) << c.path;
    EXPECT_EQ(remote.GetString("app_version"), "3.1") << c.path;
  }
}

TEST_F(RemoteSite, NoRequestReachesAThrottlingSiteBeforeItsTime) {
  auto hits = [] {
    auto a = cw::net::CurlRemoteConfig::Get(site->Url("/hits/busy/"), 4000, site->CaFile());
    return a.body ? std::stoi(*a.body) : -1;
  };
  const int before = hits();
  int64_t now = 1'700'000'000;
  cw::net::CurlRemoteConfig remote(site->Url("/busy/"), 4000, site->CaFile());
  remote.clock = [&now] { return now; };
  EXPECT_EQ(FetchOnce(remote), cw::RemoteConfig::TaskEnd::Faulted);
  EXPECT_EQ(remote.ThrottledUntil(), now + 120);
  EXPECT_EQ(hits(), before + 1);
  now += 119;
  const int ticket = remote.Fetch(0);
  EXPECT_EQ(remote.TakeEnd(ticket), cw::RemoteConfig::TaskEnd::Faulted);  // at once, without asking
  EXPECT_EQ(remote.LastFailure(), cw::RemoteConfig::Failure::Throttled);
  EXPECT_EQ(hits(), before + 1);
  now += 1;
  EXPECT_EQ(FetchOnce(remote), cw::RemoteConfig::TaskEnd::Faulted);
  EXPECT_EQ(hits(), before + 2);
  EXPECT_EQ(remote.ThrottledUntil(), now + 120);
}

TEST(RetryAfter, SecondsOrAnHttpDateWithinADay) {
  constexpr int64_t kDate = 784111777;  // Sun, 06 Nov 1994 08:49:37 GMT
  struct Case {
    const char* value;
    std::optional<int64_t> seconds;
  };
  for (const Case& c : {Case{"120", 120}, Case{"0", 0}, Case{" 30 ", 30}, Case{"86400", cw::net::kMaxThrottle},
                        Case{"99999999999999999999999", cw::net::kMaxThrottle},
                        Case{"Sun, 06 Nov 1994 08:49:37 GMT", 90},      // 90 s ahead of the clock below
                        Case{"Sat, 05 Nov 1994 08:49:37 GMT", 0},       // already past
                        Case{"Wed, 09 Nov 1994 08:49:37 GMT", cw::net::kMaxThrottle},
                        Case{"-5", std::nullopt}, Case{"1.5", std::nullopt}, Case{"soon", std::nullopt},
                        Case{"", std::nullopt}})
    EXPECT_EQ(cw::net::RetryAfterSeconds(c.value, kDate - 90), c.seconds) << c.value;
}

TEST(RemoteConfigSetting, OnlyAnHttpsAddressFetches) {
  struct Case {
    const char* json;  // nullptr: no settings file
    bool configured;
  };
  for (const Case& c : {Case{R"({"address": "https://config.example/chipwright.json"})", true},
                        Case{R"({"address": "http://config.example/"})", false}, Case{R"({"address": ""})", false},
                        Case{R"({"address": "https://config.example/a b.json"})", false},
                        Case{R"({"address": "https://user:secret@config.example/"})", false},
                        Case{R"({"address": "https://config.example/
Host: elsewhere"})", false},
                        Case{R"({"address": "https://config.example/?who=a@b"})", true},
                        Case{R"({"address": "https:///path"})", false},
                        Case{"not json", false}, Case{nullptr, false}}) {
    cw::test::TempDir assets;
    std::filesystem::create_directories(assets / "Settings");
    if (c.json) std::ofstream(assets / "Settings/remote-config.json") << c.json;
    cw::Resources resources(assets.path);
    EXPECT_EQ(cw::net::RemoteConfigFromSettings(resources)->Configured(), c.configured) << (c.json ? c.json : "none");
  }
}

}  // namespace
