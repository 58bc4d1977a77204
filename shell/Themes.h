#pragma once
// The light and the dark theme (`Theme` 0 or 1): shows one of two sets of objects, recolours texts
// and images from two colour tables and sets the camera's background colour. The start menu's
// switch flips it; each scene with this component applies the stored theme when it starts.
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ops.h"
#include "platform/scene3d/Scene3D.h"
#include "platform/ui/Ui.h"
#include "store/StateStore.h"

class Themes : public cw::Component {
  CW_COMPONENT(Themes)
 public:
  std::vector<cw::Handle<cw::GameObject>> LightObjects;  // shown in the light theme only
  std::vector<cw::Handle<cw::GameObject>> DarkObjects;   // shown in the dark theme only
  // Text i takes colour i of the theme's table, image i likewise.
  std::vector<cw::Handle<cw::ui::Text>> Texts;
  std::vector<cw::ui::Color> LightTextColors, DarkTextColors;
  std::vector<cw::Handle<cw::ui::Image>> Images;
  std::vector<cw::ui::Color> LightImageColors, DarkImageColors;
  cw::Handle<cw::s3d::Camera3D> camera;  // optional
  int theme = 0;
  std::vector<cw::ui::Color> CameraBackgroundColors;  // by theme
  cw::Handle<StateStore> store;

  // Adds a text or an image with its colour in each theme.
  void AddText(cw::ui::Text* t, cw::ui::Color light, cw::ui::Color dark);
  void AddImage(cw::ui::Image* i, cw::ui::Color light, cw::ui::Color dark);

  void Awake() override;
  void Start() override;
  void SwitchTheme();
  void UpdateTheme();
  void QuitApp();
  static void RegisterOps(cw::OpRegistrar<Themes>& r) {
    r.Add("SwitchTheme", &Themes::SwitchTheme);
    r.Add("UpdateTheme", &Themes::UpdateTheme);
    r.Add("QuitApp", &Themes::QuitApp);
  }
  static void RegisterFields(cw::FieldRegistrar<Themes>& r);
};
