#pragma once
// The assistant: its button on the taskbar, the panel that slides in beside the desktop with the
// office dashboard, the notification switches and the chat, and the way back to the menu.
#include "platform/core/Scene.h"

class VirtualHelper;

namespace shell {
void BuildAssistant(cw::Scene& s, cw::GameObject* desktop, VirtualHelper* helper);
}  // namespace shell
