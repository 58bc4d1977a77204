#pragma once
// The news app's rival laptop: the studio's drawn laptop fed with a timeline entry's levels and
// its maker's look, with the views, zoom, screen switch and component summary of the news.
#include "design/laptop/LaptopDrawing.h"
#include "platform/ui/Kit.h"

class News;

namespace design {

// The look of laptop entry i: its levels, and colours, cover design, logo and name font of its maker.
LaptopLook EntryLaptopLook(const StateStore& store, const News& news, int i);
// Builds the preview and its controls into `area` (inside the laptop characteristics card) and lets
// the news draw with them.
void BuildNewsLaptopPreview(cw::ui::Kit& k, cw::ui::Node area, News& news);

}  // namespace design
