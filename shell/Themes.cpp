#include "shell/Themes.h"

void Themes::SwitchTheme() {
  if (!store) store = gameObject()->GetComponent<StateStore>();
  if (!store) return;
  store->SetInt("Theme", store->GetInt("Theme", 0) == 1 ? 0 : 1);
  ApplyTheme();
}

void Themes::ApplyTheme() {
  if (!store) store = gameObject()->GetComponent<StateStore>();
  const bool dark = store && store->GetInt("Theme", 0) == 1;
  for (auto& o : LightObjects)
    if (o) o->SetActive(!dark);
  for (auto& o : DarkObjects)
    if (o) o->SetActive(dark);
  const auto& colors = dark ? DarkColors : LightColors;
  for (size_t i = 0; i < ColoredElements.size() && i < colors.size(); ++i)
    if (ColoredElements[i]) ColoredElements[i]->color = colors[i];
}
