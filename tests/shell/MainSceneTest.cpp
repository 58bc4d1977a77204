// Entering the game scene: its store takes over only once it has loaded.
#include "simulation/MainSceneFixture.h"

namespace {

using MainSceneLoad = MainSceneFixture;

TEST_F(MainSceneLoad, TheRunningSceneKeepsItsStoreUntilTheGameSceneHasLoaded) {
  ts.data->files["/save.txt"] = R"({"intKeys":["day"],"intValues":[9]})";
  ts.prefs->SetInt("JsonCreated", 1);
  auto& first = rt->NewEmptyScene("Before");
  auto* old = first.CreateObject("Manager")->AddComponent<StateStore>();
  rt->Frame(1.0f / 60.0f);
  ASSERT_EQ(StateStore::instance.get(), old);
  old->SetInt("day", 3);

  auto op = rt->LoadSceneAsync("MainScene");
  for (int f = 0; f < 20 && !op->isDone; ++f) {
    // Every frame of the old scene still sees its own store and its own state.
    ASSERT_EQ(StateStore::instance.get(), old) << "frame " << f;
    rt->Frame(1.0f / 60.0f);
  }
  ASSERT_TRUE(op->isDone);
  ASSERT_TRUE(StateStore::instance);
  EXPECT_NE(StateStore::instance->scene().name(), "Before");
  EXPECT_EQ(StateStore::instance->GetInt("day", 0), 9);  // read from the file at creation
}

}  // namespace
