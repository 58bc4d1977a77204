#pragma once
// A start scene with a store and the start-scene controller, for the market timeline's tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "menu/Initialization.h"
#include "platform/core/Runtime.h"
#include "platform/services/TestDoubles.h"
#include "store/LanguageController.h"
#include "store/StateStore.h"

struct TimelineFixture : ::testing::Test {
  cw::TestServices ts;
  std::unique_ptr<cw::Runtime> rt;
  StateStore* store = nullptr;
  Initialization* init = nullptr;

  // The texts are English, loaded from the language file, so no test depends on what another left loaded.
  void SetUp() override {
    LanguageController::Reset();
    rt = std::make_unique<cw::Runtime>(std::move(ts.services), 11);
    cw::Scene& s = rt->NewEmptyScene("Menu", 0);
    cw::GameObject* o = s.CreateObject("Initialization");
    store = o->AddComponent<StateStore>();
    init = o->AddComponent<Initialization>();
    init->store = store;
    init->InitializationStepText = s.CreateObject("InitializationStepText")->AddComponent<cw::ui::Text>();
    SwitchLanguage(0);
    init->PrepareStartupTables();
  }
  void TearDown() override {
    rt.reset();
    LanguageController::Reset();
  }
  void SwitchLanguage(int language) {
    store->language = language;
    LanguageController::UpdateLanguage();
  }

  void SetInt(const std::string& k, int v) { store->SetInt(k, v); }
  int Int(const std::string& k, int def = -12345) const { return store->GetInt(k, def); }
  std::string Str(const std::string& k) const { return store->GetString(k, "<absent>"); }
  std::string Line(int i, int j) const {
    return Str("TimeNew" + std::to_string(i) + "Characteristic" + std::to_string(j));
  }
  std::string Entry(const std::string& field, int i) const { return "TimeNew" + field + std::to_string(i); }
};
