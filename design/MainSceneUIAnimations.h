#pragma once
// The game scene's shared step-wise transitions: scale, position, image fades, the hider swap and
// the delayed switches. A routine may be started on the caller's own component; every routine
// reads the animation speed `AnimSpeed` once when it starts (missing: 1, 0 or less: at once).
#include <array>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/Ui.h"
#include "store/StateStore.h"

struct Vec3 {
  float x = 0, y = 0, z = 0;
};

class MainSceneUIAnimations : public cw::Component {
  CW_COMPONENT(MainSceneUIAnimations)
 public:
  cw::Handle<StateStore> store;
  bool inAnim = false;  // a hider swap runs
  bool inNews = false;  // the news app is open: horizontal swipes page it
  // The design wizards' canvases, by kind index 0 (Cpu) to 6 (Laptop).
  std::array<cw::Handle<cw::GameObject>, 7> CreationCanvases{};

  // Scales towards (targetX, targetY) by step x 50 per second on each axis; `delay` has no effect.
  cw::Routine scaleTransition(cw::Handle<cw::ui::RectTransform> target, bool show, float targetX, float targetY, float stepX,
                              float stepY, float delay = 0);
  // Element variant: moves first, then checks each later frame (it sits one frame past the target).
  cw::Routine positionTransition(cw::Handle<cw::ui::RectTransform> targetTransform, Vec3 targetPosition, float steps);
  // Rectangle variant: moves one frame after the start and checks right after each move.
  cw::Routine positionTransition(cw::Handle<cw::ui::RectTransform> targetTransform, cw::ui::Vec2 tPos, float steps);
  cw::Routine TTrans(cw::Handle<cw::ui::Image> img, bool show);
  void TransparementTransition(cw::ui::Image* img, bool show);
  cw::Routine HiderTransitionEnumerator(std::vector<cw::Handle<cw::GameObject>> activate,
                                        std::vector<cw::Handle<cw::GameObject>> incativate, cw::Handle<cw::ui::Image> hider);
  void HiderTransition(cw::GameObject* activate, cw::GameObject* incativate, cw::ui::Image* hider);
  void HiderTransition(const std::vector<cw::GameObject*>& activate, const std::vector<cw::GameObject*>& incativate,
                       cw::ui::Image* hider);
  cw::Routine LatePositionChange(cw::Handle<cw::ui::RectTransform> target, Vec3 position, int delay);
  cw::Routine CanvasOffIe(int id);
  // The news app's close control.
  void CloseNews() { inNews = false; }

  static void RegisterOps(cw::OpRegistrar<MainSceneUIAnimations>& r) { r.Add("CloseNews", &MainSceneUIAnimations::CloseNews); }

  // The animation speed now: `AnimSpeed` with default 1, never below 0.
  float Speed() const;
  void Awake() override;
};
