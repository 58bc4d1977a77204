#include "store/FontUpdater.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Ui.h"
#include "store/StateStore.h"

void FontUpdater::Start() { Apply(); }

void FontUpdater::Apply() {
  const bool polish = StateStore::instance && StateStore::instance->language == 8;
  if (!polish) {
    for (auto& [t, face] : ownFaces_)
      if (t && t->font == PolishFont) t->font = face;
    ownFaces_.clear();
    return;
  }
  for (auto* t : scene().FindObjectsOfType<cw::ui::Text>(true)) {
    // a symbol the Polish face does not draw (the theme switch's moon) keeps the face that does
    if (t->font == PolishFont || !cw::ui::Metrics().HasGlyphs(PolishFont, t->fontStyle, t->text)) continue;
    ownFaces_.emplace_back(t, t->font);
    t->font = PolishFont;
  }
}
