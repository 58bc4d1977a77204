#pragma once
// The ranking app's window: one row per company, its name, its budget and a bar.
#include "market/CompaniesRating.h"
#include "platform/ui/Kit.h"

namespace market {
void BuildRatingApp(cw::ui::Kit& k, cw::GameObject* body, CompaniesRating& rating);
}
