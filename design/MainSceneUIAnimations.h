#pragma once
// The game scene's shared step-wise transitions: scale, position, image fades, the hider swap and
// the delayed switches. A routine may be started on the caller's own component; every routine
// reads the animation speed `AnimSpeed` once when it starts (missing: 1, 0 or less: at once).
#include <array>
#include <string>
#include <vector>

#include <functional>

#include "platform/audio/Audio.h"
#include "platform/core/Object.h"
#include "platform/core/Ops.h"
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

  // --- the design wizards (MainSceneUIAnimationsWizards.cpp) ---------------------------------------
  // A wizard's index w is its canvas: 0 processor ... 5 disk, 6 laptop (`creationId` 7).
  static constexpr int kWizards = 7;
  int creationId = -1;  // the open wizard's id, -1 none
  int processorPanelId = 0, GpuCreationId = 0, MotherboardCreationId = 0, RAMCreationId = 0, PowerSupplyCreationId = 0,
      DiskCreationId = 0, LaptopCreationId = 0;
  bool readyForSwipe = false;  // a name was given in the open wizard: pages turn
  int sliderFrames = 0;        // fixed steps left in which a swipe does not turn pages
  float minMovement = 250;     // a swipe is longer than this, in screen pixels
  int SwipeID = -1;
  cw::ui::Vec2 StartPos;
  bool fullScreen = false, inFullScreenAnim = false;
  bool otherOfficesActive = false;
  // Per wizard: its pages, background, wizard cover, page cover, page counter, name input and
  // "name applied" mark.
  std::array<std::vector<cw::Handle<cw::GameObject>>, kWizards> CreationTransforms{};
  std::array<cw::Handle<cw::GameObject>, kWizards> CreationBGs{};
  std::array<cw::Handle<cw::ui::Image>, kWizards> CreationHiders{}, CreationCharHiders{};
  std::array<cw::Handle<cw::ui::Text>, kWizards> PageTexts{};
  std::array<cw::Handle<cw::ui::InputField>, kWizards> NameInputs{};
  std::array<cw::Handle<cw::GameObject>, kWizards> NameAppliedTexts{};
  cw::Handle<cw::GameObject> EmptyObject, WaitForDevEnding;
  cw::Handle<cw::ui::RectTransform> OtherOfficesTransfrom;
  // The laptop wizard's preview (shown on its pages 1 to 6), its monitor backdrop, its zoom button
  // and the notice that the laptop office is not open yet.
  cw::Handle<cw::ui::RectTransform> PreviewTransform;
  cw::Handle<cw::ui::Image> LaptopMonitorImage, FullScreenButton;
  cw::Handle<cw::GameObject> LaptopOfficeNeeded;
  // What the zoomed preview covers and would otherwise draw over it (the views and figures).
  std::vector<cw::Handle<cw::GameObject>> FullScreenCovered;
  // What is shown and hidden with the preview (its view buttons and zoom button).
  std::vector<cw::Handle<cw::GameObject>> PreviewControls;
  // Panels over the pages that may be open as the preview zooms (the look panel, the colour
  // pickers): put away while zoomed and back as they were afterwards.
  std::vector<cw::Handle<cw::GameObject>> FullScreenSuspended;
  // Panels that open over a wizard's pages (the look panels, the colour pickers). While one is open
  // the page stays where it is: no arrow, swipe, key or last-page jump turns it, and the panel's own
  // close leads back to the pages. Opening or closing a wizard puts them away.
  std::vector<cw::Handle<cw::GameObject>> OverPagePanels;
  cw::Handle<cw::AudioSource> ClickSound, ErrorSound;
  // Runs the kind's reset of the studio as the wizard opens (set by the scene).
  std::function<void(int wizard)> onOpen;

  void OpenProcessorCreation() { OpenCreation(0); }
  void OpenGpuCreation() { OpenCreation(1); }
  void OpenMotherboardCreation() { OpenCreation(2); }
  void OpenRamCreation() { OpenCreation(3); }
  void OpenPowerSupplyCreation() { OpenCreation(4); }
  void OpenDiskCreation() { OpenCreation(5); }
  void OpenLaptopCreation() { OpenCreation(6); }
  void ApplyName() { ApplyCreationName(0); }
  void ApplyGpuName() { ApplyCreationName(1); }
  void ApplyMotherboardName() { ApplyCreationName(2); }
  void ApplyRAMName() { ApplyCreationName(3); }
  void ApplyPowerSupply() { ApplyCreationName(4); }
  void ApplyDiskName() { ApplyCreationName(5); }
  void ApplyLaptopName() { ApplyCreationName(6); }
  void LastCreationPageClick(int id);
  void CloseProcessorCreation() { CloseCreation(0); }
  void CloseGpuCreation() { CloseCreation(1); }
  void CloseMotherboardCreation() { CloseCreation(2); }
  void CloseRAMCreation() { CloseCreation(3); }
  void ClosePowerSupplyCreation() { CloseCreation(4); }
  void CloseDiskCreation() { CloseCreation(5); }
  void CloseLaptopCreation() { CloseCreation(6); }
  void SwipeProcessorCreation(bool b) { SwipeCreation(0, b); }
  void SwipeGpuCreation(bool b) { SwipeCreation(1, b); }
  void SwipeMotherboardCreation(bool b) { SwipeCreation(2, b); }
  void SwipeRAMCreation(bool b) { SwipeCreation(3, b); }
  void SwipePowerSupplyCreation(bool b) { SwipeCreation(4, b); }
  void SwipeDiskCreation(bool b) { SwipeCreation(5, b); }
  void SwipeLaptopCreation(bool b) { SwipeCreation(6, b); }
  // The laptop preview zooms to full screen and back.
  void FullScreenLaptopPreview();
  cw::Routine FullScreenWait();
  void CanvasOff(int id) { StartCoroutine(CanvasOffIe(id)); }
  void MovePriceSlider() { sliderFrames = 30; }
  void OtherOfficesClick();

  // The wizard-generic parts, by wizard index.
  void OpenCreation(int wizard);
  void ApplyCreationName(int wizard);
  void CloseCreation(int wizard);
  void SwipeCreation(int wizard, bool back);
  int& PageIndex(int wizard);
  // The page counter's text and the last page a swipe reaches.
  std::string PageCounter(int wizard, bool opening) const;
  int LastReachablePage(int wizard) const;
  // One frame of swipe detection over the current touches (and the arrow keys).
  void Swipe();
  bool WizardShown() const;
  // One of `OverPagePanels` is open over the wizard on screen.
  bool PagesCovered() const;

  static void RegisterOps(cw::OpRegistrar<MainSceneUIAnimations>& r);
  static void RegisterFields(cw::FieldRegistrar<MainSceneUIAnimations>& r);
  void Update() override;
  void FixedUpdate() override;
  void Start() override;

  // The animation speed now: `AnimSpeed` with default 1, never below 0.
  float Speed() const;
  void Awake() override;

 private:
  cw::ui::Vec2 stripHome_;  // where the other offices' strip rests when shown
  cw::ui::Vec2 previewHome_;  // where the laptop preview rests beside the pages
  cw::RoutineHandle zoomMove_, zoomScale_, zoomWait_;
  std::vector<cw::Handle<cw::GameObject>> suspended_;  // what the zoom put away
  void SuspendForZoom(bool zoomed);
  void PutAwayOverPagePanels();
  void ShowLaptopPreview(int page);
  // The preview back beside the pages at once, unzoomed.
  void EndLaptopZoom();
};
