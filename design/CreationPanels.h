#pragma once
// The design studio's window (app 1): the start panel that offers the six component kinds and one
// wizard per kind, its pages of parameter rows beside the product's preview and running figures.
#include "platform/ui/Kit.h"

class Creation;
class MainSceneUIAnimations;

namespace design {
// Fills the app's body; the wizards open over the start panel `CreationManagerPanel`.
void BuildDesignStudio(cw::ui::Kit& k, cw::GameObject* body, Creation& creation, MainSceneUIAnimations& wizards);
// Builds kind k's preview into `box` and hands it to the studio, which redraws it from the design.
void BuildPreview(cw::ui::Node box, Creation& creation, int kind);
}  // namespace design
