#pragma once
// A component's preview, drawn by one routine wherever it is shown: the design studio draws the
// design being configured, the catalogue a released product from its record.
#include <string>
#include <vector>

#include "platform/ui/Build.h"
#include "store/StateStore.h"

class CreationDesign;

namespace design {

// What a preview is drawn from: the design's levels by parameter id (as the studio's tables number
// them), its name, its colour slots and its font size.
struct Look {
  std::vector<int> levels;
  std::string name;
  std::vector<cw::ui::Color> colors;
  int fontSize = 10;
  int boxFontSize = 100;
  // The logo: 1 to 15 (20 x the size across), its colour and place on the product.
  int logoSize = 5;
  cw::ui::Color logoColor{0, 0, 0, 1};
  cw::ui::Vec2 logoPosition;
};

// Builds kind k's preview into `box` and hands it to the design in progress, which redraws it.
void BuildPreview(cw::ui::Node box, CreationDesign& design, int kind);
// Makes the parts of component kind `kind`'s preview (0 processor .. 5 disk) inside `box`.
void BuildPreviewParts(cw::ui::Node box, int kind);
// Shows, places and colours the parts under `box` for `look`.
void DrawPreview(const cw::GameObject* box, int kind, const Look& look, const StateStore& store);
// The look of released product `n` of `kind` as its record keeps it. A missing colour channel reads
// as 1, but a processor's missing blue as 0; a missing or negative level as the first level.
Look RecordLook(const StateStore& store, int kind, int n);
// The number of colour slots a design of `kind` has.
int ColorSlots(int kind);

}  // namespace design
