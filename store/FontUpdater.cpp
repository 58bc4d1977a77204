#include "store/FontUpdater.h"

#include "platform/core/Scene.h"
#include "platform/ui/Ui.h"
#include "store/StateStore.h"

void FontUpdater::Start() {
  if (!StateStore::instance || StateStore::instance->language != 8) return;
  for (auto* t : scene().FindObjectsOfType<cw::ui::Text>(true)) t->font = PolishFont;
}
