#pragma once
// The quests app (its rows stamped from a template), the login-reward panel, the not-enough-gems
// notice and the completion announcement.
#include "platform/ui/Kit.h"
#include "rewards/DailyQuests.h"

// Fills the quests app's window (`window`: its body, below the title bar).
void BuildQuestsApp(cw::GameObject* window, DailyQuests& q);
void BuildDailyRewardPanel(cw::ui::Kit& k, DailyQuests& q);
void BuildNoGemsPanel(cw::ui::Kit& k, DailyQuests& q);
void BuildQuestsPing(cw::ui::Kit& k, DailyQuests& q);
