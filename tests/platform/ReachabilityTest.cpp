#include <gtest/gtest.h>

#include <fstream>

#include "platform/services/Services.h"
#include "support/TempDir.h"

using namespace cw;

// The routing table is read again only once the kept answer is a few seconds old.
TEST(ReachabilityTest, DefaultRouteAnswerIsKeptForAFewSeconds) {
  test::TempDir dir;
  const std::string table = dir / "route";
  auto write = [&](const char* dest) {
    std::ofstream(table) << "Iface\tDestination\tGateway\n"
                         << "lo\t00000000\t00000000\n"
                         << "eth0\t" << dest << "\t0101A8C0\n";
  };
  RouteReachability::Clock::time_point now{};
  RouteReachability net(table, std::chrono::seconds(3), [&] { return now; });
  write("00000000");
  EXPECT_TRUE(net.IsOnline());
  write("0001A8C0");  // the default route goes away; loopback's does not count
  now += std::chrono::seconds(2);
  EXPECT_TRUE(net.IsOnline());
  now += std::chrono::seconds(1);
  EXPECT_FALSE(net.IsOnline());
  // a missing table reads as offline
  std::filesystem::remove(table);
  RouteReachability gone(table);
  EXPECT_FALSE(gone.IsOnline());
}
