#pragma once
// The assistant: its button on the taskbar, the panel that slides in beside the desktop with the
// office dashboard, the notification switches and the chat, and the way back to the menu.
#include "platform/ui/Kit.h"

class VirtualHelper;

namespace shell {
void BuildAssistant(cw::ui::Kit& k, cw::GameObject* desktop, VirtualHelper& helper);
}  // namespace shell
