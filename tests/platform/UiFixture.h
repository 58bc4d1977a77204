#pragma once
// A runtime with an empty scene holding one canvas, and the UI system over it at 1280x720.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Runtime.h"
#include "platform/services/TestDoubles.h"
#include "platform/ui/Build.h"
#include "platform/ui/UiSystem.h"

struct UiFixture : ::testing::Test {
  cw::TestServices ts;
  std::unique_ptr<cw::Runtime> rt = std::make_unique<cw::Runtime>(std::move(ts.services), 1);
  cw::Scene& scene = rt->NewEmptyScene();
  cw::GameObject* canvas = [this] {
    cw::GameObject* c = scene.CreateObject("Canvas");
    c->AddComponent<cw::ui::Canvas>();
    c->AddComponent<cw::ui::RectTransform>();
    return c;
  }();
  cw::ui::UiSystem ui{*rt};

  void SetUp() override { ui.SetScreenSize(1280, 720); }

  cw::ui::Node Make(const std::string& name, cw::GameObject* parent = nullptr) {
    return cw::ui::Node::Create(scene, name, parent ? parent : canvas);
  }
  // Screen point (pixels, y down) at a canvas point.
  cw::ui::Vec2 Px(float x, float y) const { return ui.CanvasToScreen(cw::ui::Vec2{x, y}); }
  cw::ui::Vec2 CenterOf(cw::GameObject* o) {
    ui.Update();
    return ui.CanvasToScreen(o->GetComponent<cw::ui::RectTransform>()->worldRect.center());
  }
  cw::ui::UiRect World(cw::GameObject* o) {
    ui.Update();
    return o->GetComponent<cw::ui::RectTransform>()->worldRect;
  }
};
