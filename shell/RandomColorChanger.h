#pragma once
// Lets an image's colour drift slowly at random: each channel rises or falls by a small random
// step every fixed step and turns back at 0.25 and 0.75, so the colour wanders within about
// 0.24 to 0.76 and stays opaque.
#include "platform/core/Object.h"
#include "platform/ui/Ui.h"

class RandomColorChanger : public cw::Component {
  CW_COMPONENT(RandomColorChanger)
 public:
  static void RegisterFields(cw::FieldRegistrar<RandomColorChanger>& r);
  cw::Handle<cw::ui::Image> image;
  float min_change = 0.001f;
  float max_change = 0.01f;
  bool r_up = false, g_up = false, b_up = false;

  void OnEnable() override;
  void FixedUpdate() override;
};
