#pragma once
// The news feed: the clock hands it every market-timeline entry it publishes.
#include "platform/audio/Audio.h"
#include "platform/core/Object.h"
#include "platform/ui/Ui.h"
#include "store/StateStore.h"

class News : public cw::Component {
  CW_COMPONENT(News)
 public:
  cw::Handle<StateStore> store;
  cw::Handle<cw::GameObject> NewsPing;          // the desktop's news ping
  cw::Handle<cw::AudioSource> NotificationSound;
  cw::Handle<cw::ui::Text> UnreadNewsText;     // the desktop's news widget
  int maxNew = 0;                               // entries published so far (store `MaxNew`)

  // Records the next published entry (index maxNew) of kind `type`.
  void AddNew(int type);
  void UpdateWidget();

  void Awake() override;
  void Start() override;
};
