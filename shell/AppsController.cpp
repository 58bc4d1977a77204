#include "shell/AppsController.h"

#include "platform/core/Runtime.h"

void AppsController::Awake() {
  if (!store) store = StateStore::instance;
}

void AppsController::StartBlackTransition(cw::GameObject* target) { StartCoroutine(BlackTransition(target)); }

cw::Routine AppsController::BlackTransition(cw::Handle<cw::GameObject> target) { return Fade(target, nullptr); }

void AppsController::OutBlackTransition(cw::GameObject* target) { StartCoroutine(Fade(nullptr, target)); }

cw::Routine AppsController::Fade(cw::Handle<cw::GameObject> show, cw::Handle<cw::GameObject> hide) {
  if (ClickSound) ClickSound->Play();
  const float speed = store ? static_cast<float>(store->GetInt("AnimSpeed", 1)) : 1.0f;
  auto swap = [&] {
    if (hide) hide->SetActive(false);
    if (show) show->SetActive(true);
  };
  if (speed <= 0 || !BlackScreen) {
    swap();
    co_return;
  }
  BlackScreen->gameObject()->SetActive(true);
  float alpha = 0;
  BlackScreen->color.a = 0;
  while (alpha < 1) {
    co_await cw::NextFrame;
    alpha += 2.5f * speed * runtime().time().deltaTime;
    if (BlackScreen) BlackScreen->color.a = std::min(alpha, 1.0f);
  }
  swap();
  co_await cw::NextFrame;
  co_await cw::NextFrame;
  while (alpha > 0) {
    co_await cw::NextFrame;
    alpha -= 2.5f * speed * runtime().time().deltaTime;
    if (BlackScreen) BlackScreen->color.a = std::max(alpha, 0.0f);
  }
  if (BlackScreen) BlackScreen->gameObject()->SetActive(false);
}
