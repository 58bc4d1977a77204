#pragma once
// The builder of the employees app and of the panels the staff open over the game.
#include "platform/ui/Kit.h"

class Employees;

namespace cw {
void BuildEmployeesApp(ui::Kit& k, Employees& staff);
}  // namespace cw
