#pragma once
// The look panels of the studio's wizards and the two colour pickers.
#include <string>

#include "platform/ui/Kit.h"

class CreationLook;

namespace design {
// The look panel of kind k's wizard over its pages, and the two colour pickers over the studio.
void BuildLookPanel(cw::ui::Kit& k, cw::ui::Node pages, CreationLook& look, int kind, const std::string& word);
void BuildLaptopLookPanel(cw::ui::Kit& k, cw::ui::Node pages, CreationLook& look);
void BuildPickers(cw::ui::Kit& k, cw::ui::Node body, CreationLook& look);
}  // namespace design
