#pragma once
// The builders of the rewards' panels: the quests app, the login-reward panel, the not-enough-
// gems notice, the completion announcement, and the stand-in advert.
#include <string>

#include "platform/core/Scene.h"
#include "platform/ui/Build.h"
#include "store/TextLanguage.h"

class DailyQuests;
class LocalAdNetwork;
class AdsController;

namespace rewards {

// A text that follows a language key.
inline cw::ui::Node& Localised(cw::ui::Node& n, const std::string& key, int size, cw::ui::Color color,
                               cw::ui::TextAlign align = cw::ui::TextAlign::MiddleCenter, int minSize = 12) {
  n.Label(key, size, color, align).BestFit(minSize, size);
  n.object->AddComponent<TextLanguage>()->key = key;
  return n;
}

// The quests app (hidden until opened), with its rows stamped from a template, and the panels
// of the quests beside it.
cw::GameObject* BuildQuestsApp(cw::Scene& s, cw::GameObject* canvas, DailyQuests* quests);
void BuildDailyRewardPanel(cw::Scene& s, cw::GameObject* canvas, DailyQuests* quests);
void BuildNoGemsPanel(cw::Scene& s, cw::GameObject* canvas, DailyQuests* quests);
void BuildQuestsPing(cw::Scene& s, cw::GameObject* canvas, DailyQuests* quests);

// The stand-in advert, over everything.
void BuildAdvertPanel(cw::Scene& s, cw::GameObject* canvas, LocalAdNetwork* network);

}  // namespace rewards
