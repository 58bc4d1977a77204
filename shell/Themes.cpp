/*
 * Loads the stored theme and repaints the scene from it. Start reads it, SwitchTheme flips and
 * saves it, and both finish in UpdateTheme, which toggles the object lists and picks the colour
 * tables. AddText and AddImage extend the lists without repainting, so an entry added after Start
 * keeps its colour until the next UpdateTheme.
 */
#include "shell/Themes.h"

#include "platform/core/Runtime.h"

namespace {
// Stops at the end of the shorter list, so items beyond the table keep their colour. An empty
// handle is skipped but still uses up its index.
template <class T>
void Recolour(const std::vector<cw::Handle<T>>& items, const std::vector<cw::ui::Color>& colors) {
  for (size_t i = 0; i < items.size() && i < colors.size(); ++i)
    if (items[i]) items[i]->color = colors[i];
}
}  // namespace

void Themes::RegisterFields(cw::FieldRegistrar<Themes>& r) {
  r.Add("LightObjects", &Themes::LightObjects);
  r.Add("DarkObjects", &Themes::DarkObjects);
  r.Add("camera", &Themes::camera);
}

void Themes::AddText(cw::ui::Text* t, cw::ui::Color light, cw::ui::Color dark) {
  Texts.push_back(t);
  LightTextColors.push_back(light);
  DarkTextColors.push_back(dark);
}

void Themes::AddImage(cw::ui::Image* i, cw::ui::Color light, cw::ui::Color dark) {
  Images.push_back(i);
  LightImageColors.push_back(light);
  DarkImageColors.push_back(dark);
}

void Themes::Awake() {
  if (!store) store = gameObject()->GetComponent<StateStore>();
}

void Themes::Start() {
  theme = store ? store->Get(keys::Theme, 0) : 0;
  UpdateTheme();
}

void Themes::SwitchTheme() {
  theme = theme == 0 ? 1 : 0;
  if (store) store->Set(keys::Theme, theme);
  UpdateTheme();
}

void Themes::UpdateTheme() {
  const bool dark = theme != 0;
  for (auto& o : LightObjects)
    if (o) o->SetActive(!dark);
  for (auto& o : DarkObjects)
    if (o) o->SetActive(dark);
  Recolour(Texts, dark ? DarkTextColors : LightTextColors);
  Recolour(Images, dark ? DarkImageColors : LightImageColors);
  const auto index = static_cast<size_t>(dark ? 1 : 0);
  if (camera && index < CameraBackgroundColors.size()) camera->backgroundColor = CameraBackgroundColors[index];
}

void Themes::QuitApp() { runtime().RequestQuit(); }
