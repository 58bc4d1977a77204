#pragma once
// A scene with the studio on a manager object beside a store written with the new game's technology
// tables, the wizard shell, and step buttons, value texts and notices for the studio to colour and
// show, so a test reads what a player would see.
#include <string>

#include "design/Creation.h"
#include "design/MainSceneUIAnimations.h"
#include "support/TablesScene.h"

struct StudioScene : TablesScene {
  Creation* creation = nullptr;
  MainSceneUIAnimations* anim = nullptr;
  cw::Scene* scene = nullptr;

  explicit StudioScene(bool tables = true) {
    scene = rt->scene();
    cw::GameObject* manager = scene->Find("Manager", true);
    creation = manager->AddComponent<Creation>();
    creation->store = store;
    anim = manager->AddComponent<MainSceneUIAnimations>();
    anim->store = store;
    creation->mainSceneUIAnimations = anim;
    if (tables) WriteAllTables();
    creation->design.WaitForDevEnding = Notice("WaitForDevEnding");
    creation->design.FormFactorMemoryError = Notice("FormFactorMemoryError");
    creation->design.FormFactorGpuError = Notice("FormFactorGpuError");
    creation->design.GpuCoolingError = Notice("GpuCoolingError");
    creation->design.ZeroCostError = Notice("ZeroCostError");
    creation->design.CpuFrequencyErrors = {Notice("CpuFrequencyError0"), Notice("CpuFrequencyError1")};
    for (int k = 0; k < creation::kComponentKinds; ++k) Controls(k);
    rt->Frame(1.0f / 60);
  }

  cw::GameObject* Notice(const std::string& name) { return scene->CreateObject(name, nullptr, false); }

  Creation::TextList& Texts(int k) { return creation->design.ValueTexts(k); }
  Creation::ImageList& Buttons(int k, bool up) { return up ? creation->design.UpButtons(k) : creation->design.DownButtons(k); }
  // Value texts and Up and Down buttons for every parameter of kind k.
  void Controls(int k) {
    for (int id = 0; id < Creation::ParameterCount(k); ++id) {
      Texts(k).push_back(scene->CreateObject("Value")->AddComponent<cw::ui::Text>());
      Buttons(k, true).push_back(scene->CreateObject("Up")->AddComponent<cw::ui::Image>());
      Buttons(k, false).push_back(scene->CreateObject("Down")->AddComponent<cw::ui::Image>());
    }
  }
  bool UpEnabled(int k, int id) { return Buttons(k, true).at(static_cast<size_t>(id))->color == creation->EnabledColor; }
  bool DownEnabled(int k, int id) { return Buttons(k, false).at(static_cast<size_t>(id))->color == creation->EnabledColor; }
  std::string Text(int k, int id) { return Texts(k).at(static_cast<size_t>(id))->text; }
  void Level(std::string_view stem, int level) { store->SetInt(keys::Tech(stem, "Level"), level); }
  void Reset(int k) { creation->design.ResetDesign(k); }
  int Value(int k, int id) { return creation->Values(k).at(static_cast<size_t>(id)); }
};
