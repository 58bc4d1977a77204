/*
 * Builds each double, notes its plain pointer and hands its ownership to the Services, so a test
 * reaches the same object the game uses.
 */
#include "platform/services/TestDoubles.h"

namespace cw {

TestServices::TestServices(const std::string& assetsRoot) {
  auto d = std::make_unique<MemoryDataDir>();
  auto p = std::make_unique<MemoryPreferences>();
  auto c = std::make_unique<FakeClock>();
  auto a = std::make_unique<RecordingAnalytics>();
  auto u = std::make_unique<RecordingUrlOpener>();
  auto n = std::make_unique<SwitchReachability>();
  // The pointers must be taken before the moves below, which leave the local unique_ptrs null.
  data = d.get();
  prefs = p.get();
  clock = c.get();
  analytics = a.get();
  urls = u.get();
  net = n.get();
  services.data = std::move(d);
  services.prefs = std::move(p);
  services.clock = std::move(c);
  services.analytics = std::move(a);
  services.urls = std::move(u);
  services.net = std::move(n);
  auto st = std::make_unique<FakeServerTime>();
  auto no = std::make_unique<RecordingNotifications>();
  serverTime = st.get();
  notifications = no.get();
  services.serverTime = std::move(st);
  services.notifications = std::move(no);
  auto m = std::make_unique<RecordingMail>();
  mail = m.get();
  services.mail = std::move(m);
  // An empty root falls back to the folder fixed at build time by CW_DEFAULT_ASSETS_DIR.
  services.resources = std::make_unique<Resources>(assetsRoot.empty() ? std::string(CW_DEFAULT_ASSETS_DIR) : assetsRoot);
}

}  // namespace cw
