#pragma once
// The start menu's panel builders, each in the file beside the component that drives its panels:
// the backdrop, the fades and the theme switch (Animations), the main buttons, the new-game steps,
// the rival editor and the loading screens (Initialization), the settings and the first-run
// notices (SettingsScript).
#include <algorithm>

#include "menu/Animations.h"
#include "menu/Initialization.h"
#include "menu/SettingsScript.h"
#include "platform/ui/Kit.h"
#include "shell/Themes.h"

// A menu text: long words in some languages shrink rather than spill out of their box.
inline cw::ui::TextStyle MenuText(int size, cw::ui::Color color = cw::ui::palette::Text,
                                  cw::ui::TextAlign align = cw::ui::TextAlign::MiddleCenter) {
  return cw::ui::TextStyle{size, color, align}.Shrink(std::max(10, size * 3 / 5));
}
inline cw::ui::TextStyle MenuTitle(int size) { return MenuText(size, cw::ui::palette::TitleBar).Bold(); }

// The menu's look: dialogs in the middle of the screen, buttons with one bold line.
cw::ui::Kit::Options MenuLook();

void BuildBackdrop(cw::ui::Kit& k, Animations& anim, Themes& themes, SettingsScript& settings);
void BuildFades(cw::ui::Kit& k, Animations& anim, SettingsScript& settings);
void BuildMainButtons(cw::ui::Kit& k, Initialization& init, Animations& anim);
void BuildNewGamePanels(cw::ui::Kit& k, Initialization& init, SettingsScript& settings);
void BuildCompaniesEditor(cw::ui::Kit& k, Initialization& init, Animations& anim);
class Polls;
void BuildLoadingPanels(cw::ui::Kit& k, Initialization& init);
void BuildSettingsPanel(cw::ui::Kit& k, SettingsScript& settings, Animations& anim);
void BuildFirstRunPanels(cw::ui::Kit& k, SettingsScript& settings, Initialization& init);
void BuildPollPanel(cw::ui::Kit& k, Polls& polls, Animations& anim);
