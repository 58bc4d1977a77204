#pragma once
// The light and the dark theme: flips the stored `Theme` and re-applies it to the objects and the
// colours listed in the scene.
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ops.h"
#include "platform/ui/Ui.h"
#include "store/StateStore.h"

class Themes : public cw::Component {
  CW_COMPONENT(Themes)
 public:
  cw::Handle<StateStore> store;
  std::vector<cw::Handle<cw::GameObject>> LightObjects;  // shown in the light theme only
  std::vector<cw::Handle<cw::GameObject>> DarkObjects;   // shown in the dark theme only
  // Recoloured elements with their colour in each theme, by index.
  std::vector<cw::Handle<cw::ui::Graphic>> ColoredElements;
  std::vector<cw::ui::Color> LightColors;
  std::vector<cw::ui::Color> DarkColors;

  void Start() override { ApplyTheme(); }
  void SwitchTheme();
  void ApplyTheme();
  static void RegisterOps(cw::OpRegistrar<Themes>& r) { r.Add("SwitchTheme", &Themes::SwitchTheme); }
};
