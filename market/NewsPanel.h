#pragma once
// The news app's window body and the desktop's news widget.
#include "platform/ui/Kit.h"

class News;

namespace market {
void BuildNewsApp(cw::ui::Kit& k, cw::GameObject* body, News& news);
// The widget at the desktop's right edge: the newest entry; a click slides it out or back in.
void BuildNewsWidget(cw::ui::Kit& k, cw::GameObject* desktop, News& news);
}  // namespace market
