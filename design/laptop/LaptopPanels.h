#pragma once
// The laptop's wizard (canvas 6 of the studio's body): the name, the pages of characteristics and
// looks beside the drawn laptop, the components, the price and the summary with the start.
#include "platform/ui/Kit.h"

class Creation;
class MainSceneUIAnimations;

namespace design {
void BuildLaptopWizard(cw::ui::Kit& k, cw::ui::Node body, Creation& creation, MainSceneUIAnimations& wizards);
}  // namespace design
