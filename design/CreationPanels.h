#pragma once
// The design studio's window (app 1): the start panel that offers the six component kinds and the
// laptop, with a wizard for each (design/studio/ComponentWizards.h, design/laptop/LaptopPanels.h).
#include "platform/ui/Kit.h"

class Creation;
class MainSceneUIAnimations;

namespace design {
// Fills the app's body; the wizards open over the start panel `CreationManagerPanel`.
void BuildDesignStudio(cw::ui::Kit& k, cw::GameObject* body, Creation& creation, MainSceneUIAnimations& wizards);
}  // namespace design
