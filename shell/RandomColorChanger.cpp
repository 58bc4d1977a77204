/*
 * Starts an image at a random mid-range colour, then moves its three channels independently.
 * OnEnable draws a direction for each, and FixedUpdate flips it at the bounds before stepping.
 */
#include "shell/RandomColorChanger.h"

#include "platform/core/Runtime.h"

void RandomColorChanger::RegisterFields(cw::FieldRegistrar<RandomColorChanger>& r) {
  r.Own("image", &RandomColorChanger::image);
}

void RandomColorChanger::OnEnable() {
  auto& rnd = runtime().random();
  if (image) {
    const float r = rnd.Range(0.25f, 0.75f), g = rnd.Range(0.25f, 0.75f), b = rnd.Range(0.25f, 0.75f);
    image->color = {r, g, b, 1};
  }
  r_up = rnd.Value() < 0.5f;
  g_up = rnd.Value() < 0.5f;
  b_up = rnd.Value() < 0.5f;
}

void RandomColorChanger::FixedUpdate() {
  if (!image) return;
  cw::ui::Color& c = image->color;
  // The bound is tested before the step, so a channel can overshoot by one step: 0.749 rising by
  // 0.01 reaches 0.759 and turns down next time.
  auto turn = [](float v, bool& up) {
    if (up && v >= 0.75f) up = false;
    else if (!up && v <= 0.25f) up = true;
  };
  turn(c.r, r_up);
  turn(c.g, g_up);
  turn(c.b, b_up);
  auto& rnd = runtime().random();
  const float dr = rnd.Range(min_change, max_change), dg = rnd.Range(min_change, max_change), db = rnd.Range(min_change, max_change);
  c.r += r_up ? dr : -dr;
  c.g += g_up ? dg : -dg;
  c.b += b_up ? db : -db;
  c.a = 1;
}
