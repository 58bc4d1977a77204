#pragma once
// The gem wallet and the daily quests. The quest list itself (rows, targets, the quest day) is
// filled in by the quests app; the counters are plain store keys that the game raises.
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/Ui.h"
#include "store/StateStore.h"

class DailyQuests : public cw::Component {
  CW_COMPONENT(DailyQuests)
 public:
  cw::Handle<StateStore> store;
  struct Quest {
    std::string counterKey;  // "DailyDaysPlayed", ...
    int target = 1;
  };
  std::vector<Quest> quests;
  std::vector<cw::Handle<cw::ui::Text>> GemsTexts;

  // Offline: nothing. Online: announces every quest whose counter reached its target, once each.
  void UpdateQuests();
  void AddGems(int add);

  void Awake() override;
};
