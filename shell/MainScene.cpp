#include "shell/MainScene.h"

#include "platform/ui/Ui.h"

namespace cw {

void BuildMainScene(SceneBuilder& b) {
  b.Step([](Scene& s) {
    GameObject* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<ui::Canvas>();
    canvas->AddComponent<ui::RectTransform>();
  });
}

}  // namespace cw
