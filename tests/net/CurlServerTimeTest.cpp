// The quests' clock against a loopback HTTPS server that the test starts with its own certificate.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/net/CurlServerTime.h"
#include "support/LoopbackHttps.h"

namespace {

constexpr const char* kServer = R"(class H(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    def do_GET(self):
        if self.path == "/slow/":
            time.sleep(6)
        self.send_response_only(200)
        dates = {"/good/": ["Sun, 06 Nov 1994 08:49:37 GMT"], "/slow/": ["Sun, 06 Nov 1994 08:49:37 GMT"],
                 "/bad/": ["Sunday, 06-Nov-94 08:49:37 GMT"], "/wrongday/": ["Mon, 06 Nov 1994 08:49:37 GMT"],
                 "/twice/": ["Sun, 06 Nov 1994 08:49:37 GMT", "Mon, 07 Nov 1994 08:49:37 GMT"]}
        for d in dates.get(self.path, []):
            self.send_header("Date", d)
        self.send_header("Content-Length", "2")
        self.end_headers()
        self.wfile.write(b"ok")
    def log_message(self, *a):
        pass
)";

struct TimeSite : ::testing::Test {
  static inline cw::test::LoopbackHttps* site = nullptr;
  static inline cw::test::TempDir* dir = nullptr;  // the certificate's folder
  static inline int port = 0;

  static void SetUpTestSuite() {
    site = new cw::test::LoopbackHttps;
    ASSERT_TRUE(site->Start(kServer));
    dir = &site->dir;
    port = site->port;
  }
  static void TearDownTestSuite() { delete site; }
  std::string Url(const std::string& path) const { return site->Url(path); }
  std::optional<int64_t> Fetch(const std::string& path, long timeoutMs = 4000) const {
    return cw::net::CurlServerTime::Fetch(Url(path), timeoutMs, *dir / "cert.pem");
  }
};

TEST_F(TimeSite, ReadsTheDateHeaderOfAVerifiedServer) {
  EXPECT_EQ(Fetch("/good/"), 784111777);  // 6 November 1994, 08:49:37 UTC
}

TEST_F(TimeSite, AMissingMalformedOrDoubledDateIsAFailedFetch) {
  for (const char* path : {"/none/", "/bad/", "/wrongday/", "/twice/"}) EXPECT_EQ(Fetch(path), std::nullopt) << path;
}

TEST_F(TimeSite, AnUntrustedCertificateOrAPlainAddressIsAFailedFetch) {
  EXPECT_EQ(cw::net::CurlServerTime::Fetch(Url("/good/"), 4000, ""), std::nullopt);  // the system's authorities only
  EXPECT_EQ(cw::net::CurlServerTime::Fetch("http://127.0.0.1:" + std::to_string(port) + "/good/", 4000, *dir / "cert.pem"),
            std::nullopt);
  EXPECT_FALSE(cw::net::CurlServerTime("http://127.0.0.1/").Configured());
}

TEST_F(TimeSite, ASlowAnswerTimesOutOnTheWorkerWhileTheCallerGoesOn) {
  cw::net::CurlServerTime site(Url("/slow/"), 600, *dir / "cert.pem");
  const auto start = std::chrono::steady_clock::now();
  site.Request();
  EXPECT_TRUE(site.Busy());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));  // did not wait for it
  site.Request();  // a second request while one runs starts nothing
  std::optional<std::optional<int64_t>> answer;
  while (!(answer = site.TakeResult()) && std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(*answer, std::nullopt);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  EXPECT_FALSE(site.TakeResult().has_value());  // handed over once
}

TEST_F(TimeSite, TheWorkerHandsAGoodAnswerOver) {
  cw::net::CurlServerTime site(Url("/good/"), 4000, *dir / "cert.pem");
  site.Request();
  std::optional<std::optional<int64_t>> answer;
  for (int i = 0; i < 800 && !(answer = site.TakeResult()); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(*answer, 784111777);
  EXPECT_FALSE(site.Busy());
}

}  // namespace

namespace {

TEST(TimeSiteSetting, AnHttpsAddressIsFetchedNoAddressTakesTheMachinesClock) {
  struct Case {
    const char* json;  // nullptr: no settings file
    bool configured, machine;
  };
  for (const Case& c : {Case{R"({"time_site": "https://time.example/"})", true, false},
                        Case{R"({"time_site": "http://time.example/"})", false, false}, Case{R"({"time_site": ""})", true, true},
                        Case{"not json", true, true}, Case{nullptr, true, true}}) {
    cw::test::TempDir assets;
    std::filesystem::create_directories(assets / "Settings");
    if (c.json) std::ofstream(assets / "Settings/server-time.json") << c.json;
    cw::Resources resources(assets.path);
    auto site = cw::net::ServerTimeFromSettings(resources);
    EXPECT_EQ(site->Configured(), c.configured) << (c.json ? c.json : "none");
    EXPECT_EQ(site->MachineClock(), c.machine) << (c.json ? c.json : "none");
  }
  // The shipped settings name no site.
  cw::Resources shipped(CW_DEFAULT_ASSETS_DIR);
  EXPECT_TRUE(cw::net::ServerTimeFromSettings(shipped)->MachineClock());
}

}  // namespace
