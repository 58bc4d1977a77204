#pragma once
// Reaches a neighbouring component by its type name, when the object carries one. A lower part of
// the game calls up this way without knowing the higher one (the store starts the menu's new
// game, the menu reaches the achievements, the history and the themes), so either side works
// before and after the other joins the scene.
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace cw {
// The live component of that type on `object`, or null.
Component* ComponentOfType(const GameObject* object, const std::string& type);
// True when a component of that type was found and the call went through; a failed call is logged.
bool CallOnObject(GameObject* object, const std::string& type, const std::string& op, const std::vector<std::string>& args = {});
}  // namespace cw
