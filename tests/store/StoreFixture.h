#pragma once
// A runtime on the test services with an empty scene, and stores made the way a scene makes them:
// fields set first, then the object activated (which runs the load).
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/core/Runtime.h"
#include "platform/services/TestDoubles.h"
#include "store/LanguageController.h"
#include "store/StateStore.h"

namespace cw::test {

struct StoreFixture : ::testing::Test {
  TestServices ts;
  std::unique_ptr<Runtime> rt;

  void SetUp() override {
    LanguageController::Reset();
    StartRuntime();
  }
  void TearDown() override {
    rt.reset();
    LanguageController::Reset();
  }
  // Overridable for fixtures that swap a service before the runtime owns them.
  virtual void StartRuntime() {
    rt = std::make_unique<Runtime>(std::move(ts.services));
    rt->NewEmptyScene();
  }

  StateStore* MakeStore(const std::function<void(StateStore&)>& before = {}, const std::string& name = "Manager") {
    GameObject* o = rt->scene()->CreateObject(name, nullptr, false);
    auto* s = o->AddComponent<StateStore>();
    if (before) before(*s);
    o->SetActive(true);
    return s;
  }
  // A store in a fresh scene, as the next scene would make it.
  StateStore* NextSceneStore(const std::function<void(StateStore&)>& before = {}) {
    rt->NewEmptyScene();
    return MakeStore(before);
  }
  std::string File(const std::string& name) { return ts.data->files.count(name) ? ts.data->files[name] : "<none>"; }
};

}  // namespace cw::test
