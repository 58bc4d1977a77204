#pragma once
// Calls an operation of a neighbouring component by its type name, when the object carries one.
// The start scene reaches the achievements, the history, the themes and the tutorial settings this
// way, so the menu works before and after those components join the scene.
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace menu {
// True when a component of that type was found and the call went through.
bool CallOnObject(cw::GameObject* object, const std::string& type, const std::string& op,
                  const std::vector<std::string>& args = {});
}  // namespace menu
