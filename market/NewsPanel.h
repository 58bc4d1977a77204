#pragma once
// The news app's window body and the desktop's news widget.
#include "platform/core/Scene.h"

class News;

namespace market {
void BuildNewsApp(cw::Scene& s, cw::GameObject* body, News* news);
// The widget at the desktop's right edge: the newest entry; a click slides it out or back in.
void BuildNewsWidget(cw::Scene& s, cw::GameObject* desktop, News* news);
}  // namespace market
