// The release on its own: a bare scene with the store and the ledger, no studio and no wizards.
#include <gtest/gtest.h>

#include <memory>

#include "design/release/Release.h"
#include "platform/core/Runtime.h"
#include "platform/services/TestDoubles.h"
#include "simulation/FinanceControlller.h"
#include "store/Keys.h"
#include "store/StateStore.h"

namespace {

// Stands in for the studio: it only owns the release and the handles the release shares.
class Owner : public cw::Component {
  CW_COMPONENT(Owner)
 public:
  cw::Handle<StateStore> store;
  cw::Link<sim::DayRoutine> timeController;
  cw::Handle<OfficesController> officesController;
  cw::Handle<cw::AudioSource> ClickSound;
  Release release{{*this, store, timeController, officesController, ClickSound}};
};

struct ReleaseAlone : ::testing::Test {
  cw::TestServices ts;
  std::unique_ptr<cw::Runtime> rt = std::make_unique<cw::Runtime>(std::move(ts.services), 5);
  StateStore* store = nullptr;
  Release* release = nullptr;

  void SetUp() override {
    cw::GameObject* o = rt->NewEmptyScene().CreateObject("Studio");
    store = o->AddComponent<StateStore>();
    store->SetLong("Balance", 1'000'000);
    auto* owner = o->AddComponent<Owner>();
    release = &owner->release;
    release->financeControlller = o->AddComponent<FinanceControlller>();
    Product("Gpu", 1, 900, 300);
  }
  // Product n of `kind` as the development start writes it, its project one point from the end.
  void Product(const std::string& kind, int n, int price, int cost) {
    store->SetInt(keys::Amount(kind), n);
    store->SetString(keys::Product(kind, "Name", n), "Vortex");
    store->SetInt(keys::Product(kind, "Price", n), price);
    store->SetInt(keys::Product(kind, "ProductionCost", n), cost);
    store->SetInt(keys::Project(kind, keys::ProjectField::NeededPoints), 1000);
    store->SetInt(keys::Project(kind, keys::ProjectField::GeneratedPoints), 999);
  }
  int Int(const std::string& k) { return store->GetInt(k, -7); }
};

TEST_F(ReleaseAlone, AProductGoesFromItsDevelopmentsEndToTheShelf) {
  release->FinishDeveloping("Gpu");
  ASSERT_TRUE(release->ReleaseOpen());
  EXPECT_EQ(release->name, "Vortex");
  // Half the balance (the factory's largest batch is larger) buys 1,666 copies at 300.
  EXPECT_EQ(release->CopiesAmount, 1'666);
  EXPECT_EQ(release->NeededToProduce, 499'800);
  EXPECT_GE(release->rate, 1.0f);
  EXPECT_LE(release->rate, 10.0f);

  // A second project finishing meanwhile waits one point short, and the first release goes on.
  Product("Cpu", 1, 150, 50);
  release->FinishDeveloping("Cpu");
  EXPECT_EQ(Int("CpuCurrentProjectGeneratedPoints"), 999);
  EXPECT_EQ(release->key, "Gpu");

  release->AgreeCopies();
  EXPECT_TRUE(release->inCells);
  EXPECT_EQ(release->CellsKey, "Gpu");
  ASSERT_TRUE(release->SelectSellingCell());
  EXPECT_FALSE(release->ReleaseOpen());
  EXPECT_EQ(store->GetLong("Balance", 0), 1'000'000 - 499'800);
  EXPECT_FLOAT_EQ(store->GetFloat("GpuRating1", 0), release->rate);
  EXPECT_EQ(store->GetLong("GpuCopiesMade1", 0), 1'666);
  EXPECT_EQ(store->GetLong("GpuBenefit1", 0), -499'800);
  EXPECT_EQ(Int("GpuSellingWeeks1"), 0);
  EXPECT_EQ(Int("GpuCurrentProjectNeededPoints"), 0);
  EXPECT_EQ(Int("TotalDevelopped"), 1);
  const int popularity = Int("GpuPopularity1");
  EXPECT_GE(popularity, 1);
  EXPECT_LE(popularity, 100);
}

TEST_F(ReleaseAlone, ABatchTheBalanceNoLongerCoversIsCutBeforeItIsPlaced) {
  release->FinishDeveloping("Gpu");
  release->AgreeCopies();
  store->SetLong("Balance", 1'000);  // spent while the cell choice was open
  EXPECT_FALSE(release->SelectSellingCell());
  EXPECT_TRUE(release->ReleaseOpen()) << "the product waits for a cell again";
  EXPECT_EQ(release->NeededToProduce, 900);
  EXPECT_EQ(release->CopiesAmount, 3);
  EXPECT_EQ(store->GetLong("Balance", 0), 1'000) << "nothing is charged for a batch that does not fit";
  EXPECT_EQ(Int("GpuRating1"), -7);
  ASSERT_TRUE(release->SelectSellingCell());
  EXPECT_EQ(store->GetLong("Balance", 0), 100);
  EXPECT_EQ(store->GetLong("GpuCopiesMade1", 0), 3);
}

TEST_F(ReleaseAlone, AnUnknownOfficeOpensNoRelease) {
  release->FinishDeveloping("Toaster");
  EXPECT_FALSE(release->ReleaseOpen());
  EXPECT_FALSE(release->SelectSellingCell()) << "no product waits for a cell";
  EXPECT_EQ(store->GetLong("Balance", 0), 1'000'000);
}

}  // namespace
