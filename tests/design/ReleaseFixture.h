#pragma once
// The game scene with a finished product in its record, as the studio writes it, waiting for its
// release; and a twin of the scene's random generator to work out the seeded draws by hand.
#include <string>

#include "design/Creation.h"
#include "platform/core/Random.h"
#include "store/Keys.h"
#include "simulation/MainSceneFixture.h"
#include "simulation/OfficesController.h"

struct ReleaseFixture : MainSceneFixture {
  Creation* creation = nullptr;
  OfficesController* offices = nullptr;
  cw::Random twin;

  void EnterGame(const std::function<void(StateStore&)>& prepare = {}) {
    Enter(prepare);
    creation = rt->FindObjectOfType<Creation>();
    offices = rt->FindObjectOfType<OfficesController>();
    ASSERT_NE(creation, nullptr);
  }
  // Both generators start from the same seed, so the twin draws what the game will draw.
  void Seed(uint64_t seed) {
    rt->random().Seed(seed);
    twin.Seed(seed);
  }
  // Product n of `kind` as the studio's development start writes it, with its project running.
  static void WriteProduct(StateStore& s, const std::string& kind, int n, const std::string& name, int price, int cost,
                           int techUpdates = 2) {
    s.SetInt(keys::Amount(kind), n);
    s.SetString(keys::Product(kind, "Name", n), name);
    s.SetInt(keys::Product(kind, "Price", n), price);
    s.SetInt(keys::Product(kind, "ProductionCost", n), cost);
    s.SetInt(keys::OfKind(kind, "TechUpdates"), techUpdates);
    s.SetInt(keys::Project(kind, keys::ProjectField::NeededPoints), 1000);
    s.SetInt(keys::Project(kind, keys::ProjectField::GeneratedPoints), 999);
    s.SetString(keys::Project(kind, keys::ProjectField::Name), name);
  }
};
