#include "rewards/DailyQuests.h"

#include <algorithm>

#include "platform/core/Runtime.h"

void DailyQuests::Awake() {
  if (!store) store = StateStore::instance;
}

void DailyQuests::UpdateQuests() {
  if (!store || !runtime().services().net || !runtime().services().net->IsOnline()) return;
  for (size_t i = 0; i < quests.size(); ++i) {
    const Quest& q = quests[i];
    int progress = std::clamp(store->GetInt(q.counterKey, 0), 0, q.target);
    std::string ping = "DailyQuestPing" + std::to_string(i);
    if (progress >= q.target && store->GetInt(ping, 0) == 0) {
      store->AddInt("CompletedQuests", 1);
      store->SetInt(ping, 1);
    }
  }
}

void DailyQuests::AddGems(int add) {
  if (!store) return;
  store->AddInt("Gems", add);
  for (auto& t : GemsTexts)
    if (t) t->text = std::to_string(store->GetInt("Gems", 0));
}
