#pragma once
// The quests app (its rows stamped from a template) with its games, the login-reward panel, the
// not-enough-gems notice and the completion announcement.
#include "platform/ui/Kit.h"
#include "rewards/DailyQuests.h"

// Fills the quests app's window (`window`: its body, below the title bar); returns the row in its
// head that takes the games' buttons.
cw::GameObject* BuildQuestsApp(cw::GameObject* window, DailyQuests& q);
// The slot machine, the lottery, the gift calendars and the box view, with their buttons in
// `gamesRow`.
void BuildRewardGames(cw::ui::Kit& k, DailyQuests& q, cw::GameObject* gamesRow);
void BuildDailyRewardPanel(cw::ui::Kit& k, DailyQuests& q);
void BuildNoGemsPanel(cw::ui::Kit& k, DailyQuests& q);
// The progress ping of a quest, and the sounds of the quests and the reward games.
void BuildQuestsPing(cw::ui::Kit& k, DailyQuests& q);
