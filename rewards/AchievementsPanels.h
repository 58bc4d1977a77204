#pragma once
// The achievements app of the game scene, its unlock notice, and the lifetime list of the start
// menu with the button that opens it.
#include <string>

#include "platform/ui/Kit.h"
#include "rewards/Achievements.h"

// Fills the achievements app's window (`window`: its body, below the title bar).
void BuildAchievementsApp(cw::GameObject* window, Achievements& a);
// The unlock notice and its sound.
void BuildAchievementsPing(cw::ui::Kit& k, Achievements& a);
// The start menu's lifetime list, "AchievementsPanel", and its button, which calls `op` of
// `opener` with the panel's name (the menu's fade).
void BuildAchievementsMenuPanel(cw::ui::Kit& k, Achievements& a, cw::Component* opener, const std::string& op);
