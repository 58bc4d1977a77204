#include "menu/MenuScene.h"

#include "platform/ui/Ui.h"

namespace cw {

void BuildMenuScene(SceneBuilder& b) {
  b.Step([](Scene& s) {
    GameObject* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<ui::Canvas>();
    canvas->AddComponent<ui::RectTransform>();
    GameObject* title = s.CreateObject("TitleText", canvas);
    title->AddComponent<ui::RectTransform>();
    title->AddComponent<ui::Text>()->text = "Chipwright";
  });
}

}  // namespace cw
