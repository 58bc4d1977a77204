#pragma once
// The builders of the factory app (app 8) and the marketing app (app 9), each inside its window's body.
#include "platform/ui/Kit.h"

class Factories;
class Marketing;

namespace cw {
void BuildFactoriesApp(ui::Kit& k, Factories& factories, GameObject* body);
void BuildMarketingApp(ui::Kit& k, Marketing& marketing, GameObject* body);
}  // namespace cw
