#pragma once
// The builder of the employees app and of the panels the staff open over the game.
#include "platform/ui/Kit.h"

class Employees;

namespace cw {
// The app inside its window's `body`; the staff's panels over the game.
void BuildEmployeesApp(ui::Kit& k, Employees& staff, GameObject* body);
}  // namespace cw
