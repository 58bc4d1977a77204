// The design wizards' paging: opening (refused while the kind's project runs), the name gate,
// page turns by swipe, drag or arrow key, the page counters, closing, and the other offices' strip.
#include <cmath>

#include "design/MainSceneUIAnimations.h"
#include "market/News.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "store/Keys.h"
#include "simulation/Siblings.h"

namespace {
// The kind word of each wizard, for its project key.
constexpr std::array<const char*, MainSceneUIAnimations::kWizards> kKinds = keys::Pick(
    keys::kKindWords, {keys::kCpu, keys::kGpu, keys::kMotherboard, keys::kRAM, keys::kPowerSupply, keys::kDisk, keys::kLaptop});
// An index outside the list, -1 included, gives null instead of reading past the vector, so a
// wizard with no pages filled in can still be asked for one.
cw::GameObject* Page(const std::vector<cw::Handle<cw::GameObject>>& pages, int i) {
  return i >= 0 && i < static_cast<int>(pages.size()) ? pages[static_cast<size_t>(i)].get() : nullptr;
}
}  // namespace

// The text name is kept apart from the member pointer, so renaming a member here does not rename
// the field for whoever asks for it by its text.
void MainSceneUIAnimations::RegisterFields(cw::FieldRegistrar<MainSceneUIAnimations>& r) {
  r.Add("CreationCanvases", &MainSceneUIAnimations::CreationCanvases);
  r.Add("CreationTransforms", &MainSceneUIAnimations::CreationTransforms);
  r.Add("CreationBGs", &MainSceneUIAnimations::CreationBGs);
  r.Add("CreationHiders", &MainSceneUIAnimations::CreationHiders);
  r.Add("PageTexts", &MainSceneUIAnimations::PageTexts);
  r.Add("NameInputs", &MainSceneUIAnimations::NameInputs);
  r.Add("NameAppliedTexts", &MainSceneUIAnimations::NameAppliedTexts);
  r.Add("EmptyObject", &MainSceneUIAnimations::EmptyObject);
  r.Add("WaitForDevEnding", &MainSceneUIAnimations::WaitForDevEnding);
  r.Add("OtherOfficesTransfrom", &MainSceneUIAnimations::OtherOfficesTransfrom);
  r.Add("PreviewTransform", &MainSceneUIAnimations::PreviewTransform);
  r.Add("LaptopMonitorImage", &MainSceneUIAnimations::LaptopMonitorImage);
  r.Add("FullScreenButton", &MainSceneUIAnimations::FullScreenButton);
  r.Add("LaptopOfficeNeeded", &MainSceneUIAnimations::LaptopOfficeNeeded);
  r.Add("FullScreenCovered", &MainSceneUIAnimations::FullScreenCovered);
  r.Add("FullScreenSuspended", &MainSceneUIAnimations::FullScreenSuspended);
  r.Add("OverPagePanels", &MainSceneUIAnimations::OverPagePanels);
  r.Add("ClickSound", &MainSceneUIAnimations::ClickSound);
  r.Add("ErrorSound", &MainSceneUIAnimations::ErrorSound);
  r.Add("CreationCharHiders", &MainSceneUIAnimations::CreationCharHiders);
}

// The ops ending in `Creation`, `Name` and the like are thin wrappers with the wizard index fixed,
// so a control can name one by text and need not pass the index. `LastCreationPageClick` and
// `CanvasOff` take it as an argument.
void MainSceneUIAnimations::RegisterOps(cw::OpRegistrar<MainSceneUIAnimations>& r) {
  r.Add("CloseNews", &MainSceneUIAnimations::CloseNews);
  r.Add("OpenProcessorCreation", &MainSceneUIAnimations::OpenProcessorCreation);
  r.Add("OpenGpuCreation", &MainSceneUIAnimations::OpenGpuCreation);
  r.Add("OpenMotherboardCreation", &MainSceneUIAnimations::OpenMotherboardCreation);
  r.Add("OpenRamCreation", &MainSceneUIAnimations::OpenRamCreation);
  r.Add("OpenPowerSupplyCreation", &MainSceneUIAnimations::OpenPowerSupplyCreation);
  r.Add("OpenDiskCreation", &MainSceneUIAnimations::OpenDiskCreation);
  r.Add("ApplyName", &MainSceneUIAnimations::ApplyName);
  r.Add("ApplyGpuName", &MainSceneUIAnimations::ApplyGpuName);
  r.Add("ApplyMotherboardName", &MainSceneUIAnimations::ApplyMotherboardName);
  r.Add("ApplyRAMName", &MainSceneUIAnimations::ApplyRAMName);
  r.Add("ApplyPowerSupply", &MainSceneUIAnimations::ApplyPowerSupply);
  r.Add("ApplyDiskName", &MainSceneUIAnimations::ApplyDiskName);
  r.Add("LastCreationPageClick", &MainSceneUIAnimations::LastCreationPageClick);
  r.Add("CloseProcessorCreation", &MainSceneUIAnimations::CloseProcessorCreation);
  r.Add("CloseGpuCreation", &MainSceneUIAnimations::CloseGpuCreation);
  r.Add("CloseMotherboardCreation", &MainSceneUIAnimations::CloseMotherboardCreation);
  r.Add("CloseRAMCreation", &MainSceneUIAnimations::CloseRAMCreation);
  r.Add("ClosePowerSupplyCreation", &MainSceneUIAnimations::ClosePowerSupplyCreation);
  r.Add("CloseDiskCreation", &MainSceneUIAnimations::CloseDiskCreation);
  r.Add("SwipeProcessorCreation", &MainSceneUIAnimations::SwipeProcessorCreation);
  r.Add("SwipeGpuCreation", &MainSceneUIAnimations::SwipeGpuCreation);
  r.Add("SwipeMotherboardCreation", &MainSceneUIAnimations::SwipeMotherboardCreation);
  r.Add("SwipeRAMCreation", &MainSceneUIAnimations::SwipeRAMCreation);
  r.Add("SwipePowerSupplyCreation", &MainSceneUIAnimations::SwipePowerSupplyCreation);
  r.Add("SwipeDiskCreation", &MainSceneUIAnimations::SwipeDiskCreation);
  r.Add("CanvasOff", &MainSceneUIAnimations::CanvasOff);
  r.Add("MovePriceSlider", &MainSceneUIAnimations::MovePriceSlider);
  r.Add("OtherOfficesClick", &MainSceneUIAnimations::OtherOfficesClick);
  r.Add("OpenLaptopCreation", &MainSceneUIAnimations::OpenLaptopCreation);
  r.Add("ApplyLaptopName", &MainSceneUIAnimations::ApplyLaptopName);
  r.Add("CloseLaptopCreation", &MainSceneUIAnimations::CloseLaptopCreation);
  r.Add("SwipeLaptopCreation", &MainSceneUIAnimations::SwipeLaptopCreation);
  r.Add("FullScreenLaptopPreview", &MainSceneUIAnimations::FullScreenLaptopPreview);
}

// The resting places are read before anything moves. `OtherOfficesClick` aims at `stripHome_`, so
// calling it first would send the strip to the default position. As `otherOfficesActive` starts
// false, this first call unfolds the strip once an office is unlocked.
void MainSceneUIAnimations::Start() {
  if (OtherOfficesTransfrom) stripHome_ = OtherOfficesTransfrom->anchoredPosition;
  if (PreviewTransform) previewHome_ = PreviewTransform->anchoredPosition;
  OtherOfficesClick();
}

// Returns a reference to the wizard's own counter, so callers assign through it. The order of the
// pointers is the wizard index, and there is no range check: `wizard` must be 0 to 6.
int& MainSceneUIAnimations::PageIndex(int wizard) {
  std::array<int*, kWizards> t{&processorPanelId, &GpuCreationId, &MotherboardCreationId, &RAMCreationId, &PowerSupplyCreationId,
                               &DiskCreationId, &LaptopCreationId};
  return *t[static_cast<size_t>(wizard)];
}

// An index, not a count: a wizard with no pages gives -1, which makes `SwipeCreation` refuse every
// forward turn.
int MainSceneUIAnimations::LastReachablePage(int wizard) const {
  const int last = static_cast<int>(CreationTransforms[static_cast<size_t>(wizard)].size()) - 1;
  return wizard == 1 ? std::min(last, 7) : last;  // the graphics card stops at page 8
}

// Counts from 1 for the player while the index counts from 0: the graphics card at index 3 reads
// "4/8". With `opening` set the first number is 1 whatever the index holds.
std::string MainSceneUIAnimations::PageCounter(int wizard, bool opening) const {
  const int pages = static_cast<int>(CreationTransforms[static_cast<size_t>(wizard)].size());
  int total = pages;
  if (wizard == 0) total = 7;
  else if (wizard == 1) total = 8;
  else if (wizard == 2 && !opening) total = 6;
  // `PageIndex` is not const because it hands out a writable reference. The cast is sound only as
  // long as the value is just read here.
  const int shown = opening ? 1 : const_cast<MainSceneUIAnimations*>(this)->PageIndex(wizard) + 1;
  return std::to_string(shown) + "/" + std::to_string(total);
}

void MainSceneUIAnimations::OpenCreation(int wizard) {
  if (wizard != 0) readyForSwipe = false;
  // Points still needed mean that a project of this kind is running, so the wizard stays shut.
  // Only the disk wizard (5) answers with a notice and a sound; the others return silently. With
  // no store the check is skipped.
  if (store && store->GetInt(keys::Project(kKinds[static_cast<size_t>(wizard)], keys::ProjectField::NeededPoints), 0) != 0) {
    if (wizard == 5) {
      sim::Show(WaitForDevEnding, true);
      if (ErrorSound) ErrorSound->Play();
    }
    return;
  }
  // A laptop is developed by the laptop office's staff: without the office it would never be done.
  if (wizard == 6 && store && store->GetInt(keys::OfKind(keys::kLaptop, "OfficeOpened"), 0) != 1) {
    sim::Show(LaptopOfficeNeeded, true);
    if (ErrorSound) ErrorSound->Play();
    return;
  }
  // Closes the name gate: pages stay put until `ApplyCreationName` finds a name that is not empty.
  readyForSwipe = false;
  const auto w = static_cast<size_t>(wizard);
  if (wizard == 6) {
    EndLaptopZoom();  // a wizard closed while zoomed opens unzoomed
    ShowLaptopPreview(0);
    // The wizard starts on page 0, where the backdrop is not wanted. `SwipeCreation` fades it in
    // on reaching index 4.
    if (LaptopMonitorImage) LaptopMonitorImage->color.a = 0;
  }
  PutAwayOverPagePanels();  // after the zoom's end, which gives back what it put away
  if (NameInputs[w]) NameInputs[w]->SetText("");
  sim::Show(NameAppliedTexts[w], false);
  PageIndex(wizard) = 0;
  sim::SetText(PageTexts[w], PageCounter(wizard, true));
  // Page 0 is in both lists, since the loop below collects all pages. The swap therefore has to
  // hide before it shows, or the first page would end up switched off.
  std::vector<cw::GameObject*> show{CreationBGs[w].get(), Page(CreationTransforms[w], 0)};
  std::vector<cw::GameObject*> hide;
  for (auto& p : CreationTransforms[w])
    if (p) hide.push_back(p.get());
  if (CreationCanvases[w]) CreationCanvases[w]->SetActive(true);
  HiderTransition(show, hide, CreationHiders[w].get());
  // The laptop's id is 7 although its index is 6; for the other wizards id and index agree.
  // `WizardShown` and `Swipe` turn 7 back into 6 before indexing an array.
  creationId = wizard == 6 ? 7 : wizard;
  // Called last, when the page index and `creationId` already describe the new wizard. A refused
  // opening returns earlier and never gets here.
  if (onOpen) onOpen(wizard);
}

// Applying an empty field closes the gate again and takes the mark away, so a name accepted
// earlier does not keep the pages turning. The click is heard only when a name is accepted.
void MainSceneUIAnimations::ApplyCreationName(int wizard) {
  const auto w = static_cast<size_t>(wizard);
  readyForSwipe = NameInputs[w] && !NameInputs[w]->text.empty();
  sim::Show(NameAppliedTexts[w], readyForSwipe);
  if (readyForSwipe && ClickSound) ClickSound->Play();
}

// `back` steps to the lower index. The index, the visible page and the counter text have to change
// together, so every reason to refuse is checked before any of them is touched.
void MainSceneUIAnimations::SwipeCreation(int wizard, bool back) {
  int& page = PageIndex(wizard);
  // A turn during a running swap would move the index without a matching fade. A zoomed laptop
  // preview has its page put away, so turning is refused there as well.
  if (inAnim || !readyForSwipe || PagesCovered() || (wizard == 6 && fullScreen)) return;
  if (back ? page <= 0 : page >= LastReachablePage(wizard)) return;
  const auto w = static_cast<size_t>(wizard);
  // `page` is a reference to the live index, so the page being left must be looked up before the
  // next line changes it.
  cw::GameObject* from = Page(CreationTransforms[w], page);
  page += back ? -1 : 1;
  HiderTransition(Page(CreationTransforms[w], page), from, CreationCharHiders[w].get());
  sim::SetText(PageTexts[w], PageCounter(wizard, false));
  if (wizard == 6) {
    ShowLaptopPreview(page);
    // The backdrop belongs to index 4 alone. It fades in on arrival from either side and fades out
    // on the step to 3 going back or to 5 going forward. A forward step from 2 to 3 starts no
    // fade, as the backdrop was not up.
    if (LaptopMonitorImage && page == 4) StartCoroutine(TTrans(LaptopMonitorImage, true));
    if (LaptopMonitorImage && ((back && page == 3) || (!back && page == 5))) StartCoroutine(TTrans(LaptopMonitorImage, false));
  }
}

// The laptop's preview stands beside the pages of its characteristics and looks (1 to 6).
void MainSceneUIAnimations::ShowLaptopPreview(int page) {
  const bool shown = page >= 1 && page <= 6;
  if (PreviewTransform) PreviewTransform->gameObject()->SetActive(shown);
  for (auto& o : PreviewControls) sim::Show(o, shown);
}

// Ends a zoom without animation, from any stage of it. The routines are stopped first, because one
// still running would go on moving or scaling the preview after it was put back.
void MainSceneUIAnimations::EndLaptopZoom() {
  zoomMove_.Stop();
  zoomScale_.Stop();
  zoomWait_.Stop();
  if (PreviewTransform) {
    PreviewTransform->anchoredPosition = previewHome_;
    PreviewTransform->scale = {1, 1};
  }
  if (FullScreenButton) FullScreenButton->color = {1, 1, 1, 0.2f};
  // `fullScreen` flips as soon as a zoom starts. Half way in it is already true and the views must
  // come back; half way out it is false and they were given back already.
  if (fullScreen) {
    for (auto& o : FullScreenCovered) sim::Show(o, true);
    SuspendForZoom(false);
  }
  // `inFullScreenAnim` is cleared here because `FullScreenWait`, which normally does it, has just
  // been stopped. Left set, it would block the zoom button for good.
  fullScreen = inFullScreenAnim = false;
}

// Notes only the panels that were open, so that leaving the zoom reopens those and not the ones
// the player had closed. Leaving with nothing noted does nothing.
void MainSceneUIAnimations::SuspendForZoom(bool zoomed) {
  if (zoomed) {
    suspended_.clear();
    for (auto& o : FullScreenSuspended)
      if (o && o->activeSelf()) {
        o->SetActive(false);
        suspended_.push_back(o);
      }
    return;
  }
  for (auto& o : suspended_) sim::Show(o, true);
  suspended_.clear();
}

// Only a preview in view zooms.
void MainSceneUIAnimations::FullScreenLaptopPreview() {
  // The flag stays set for the whole wait in `FullScreenWait`, so a second press cannot start
  // rival move and scale routines.
  if (inFullScreenAnim || !PreviewTransform || !PreviewTransform->gameObject()->activeInHierarchy()) return;
  inFullScreenAnim = true;
  cw::GameObject* page = Page(CreationTransforms[6], LaptopCreationId);
  if (!fullScreen) {
    if (page) page->SetActive(false);
    // Towards the middle of the wizard, a little above it.
    cw::ui::Vec2 to{0, 50};
    if (CreationBGs[6]) {
      const auto* bg = CreationBGs[6]->GetComponent<cw::ui::RectTransform>();
      const auto* parent = PreviewTransform->gameObject()->parent() ? PreviewTransform->gameObject()->parent()->GetComponent<cw::ui::RectTransform>() : nullptr;
      // The target is the offset from the centre of the preview's parent to the centre of the
      // wizard's background, raised by 20. With centres at (400, 300) and (250, 300) it is (150,
      // 20). The (0, 50) above serves when either rectangle is missing.
      if (bg && parent) to = {bg->worldRect.center().x - parent->worldRect.center().x, bg->worldRect.center().y - parent->worldRect.center().y + 20};
    }
    // Passing a `Vec3` picks the element variant of `positionTransition`; a `Vec2` would pick the
    // other one, which checks its target at a different moment.
    zoomMove_ = StartCoroutine(positionTransition(PreviewTransform, Vec3{to.x, to.y, 0}, 30));
    // A step of 0.02 x 50 is 1 per second, so growing from 1 to 1.6 takes about 0.6 seconds at
    // animation speed 1.
    zoomScale_ = StartCoroutine(scaleTransition(PreviewTransform, true, 1.6f, 1.6f, 0.02f, 0.02f));
    if (FullScreenButton) FullScreenButton->color = {1, 1, 1, 0.4f};
  } else {
    if (page) page->SetActive(true);
    zoomMove_ = StartCoroutine(positionTransition(PreviewTransform, Vec3{previewHome_.x, previewHome_.y, 0}, 30));
    zoomScale_ = StartCoroutine(scaleTransition(PreviewTransform, false, 1, 1, 0.02f, 0.02f));
    if (FullScreenButton) FullScreenButton->color = {1, 1, 1, 0.2f};
  }
  // Flipped before the lines below, which read the new state: covered views are hidden when
  // zooming in and shown when zooming out.
  fullScreen = !fullScreen;
  for (auto& o : FullScreenCovered) sim::Show(o, !fullScreen);
  SuspendForZoom(fullScreen);
  zoomWait_ = StartCoroutine(FullScreenWait());
}

// Holds the zoom button for 30 fixed steps, a set count that does not depend on the animation
// speed.
cw::Routine MainSceneUIAnimations::FullScreenWait() {
  for (int i = 0; i < 30; ++i) co_await cw::FixedStep;
  inFullScreenAnim = false;
}

// A press during a page fade is ignored, as a swipe is: the fade would not run and the page shown
// would no longer be the page counted.
void MainSceneUIAnimations::LastCreationPageClick(int id) {
  // Takes wizards 0 to 5 only; the laptop has no jump to its last page. The name gate applies as
  // it does to a swipe.
  if (id < 0 || id > 5 || !readyForSwipe || inAnim || PagesCovered()) return;
  const auto w = static_cast<size_t>(id);
  const int last = static_cast<int>(CreationTransforms[w].size()) - 1;
  // With no pages the index is left alone instead of becoming -1.
  if (last < 0) return;
  int& page = PageIndex(id);
  cw::GameObject* from = Page(CreationTransforms[w], page);
  page = last;
  HiderTransition(Page(CreationTransforms[w], last), from, CreationCharHiders[w].get());
  std::string total = PageCounter(id, false);
  sim::SetText(PageTexts[w], total);
}

void MainSceneUIAnimations::CloseCreation(int wizard) {
  if (wizard < 0 || wizard >= kWizards) return;
  const auto w = static_cast<size_t>(wizard);
  // Nothing takes the background's place, so `EmptyObject` fills the side of the swap that is
  // shown.
  HiderTransition(EmptyObject.get(), CreationBGs[w].get(), CreationHiders[w].get());
  StartCoroutine(CanvasOffIe(wizard));
  PutAwayOverPagePanels();
  PageIndex(wizard) = 0;
  // From here on `Swipe` turns no pages, although the closing fade may still be running.
  creationId = -1;
}

// Folds or unfolds the strip by the state it is in now, then flips the flag. When shown, it
// shrinks to height 0 and moves 55 below home; when hidden, it grows to 1 and returns home. With
// no office unlocked nothing happens and the flag keeps its value.
void MainSceneUIAnimations::OtherOfficesClick() {
  if (!store || store->Get(keys::OfficesUnlocked, 0) < 1) return;
  if (OtherOfficesTransfrom) {
    const float y = otherOfficesActive ? -55.0f : 0.0f;
    // The width has step 0 because it stays at 1. The height changes by 0.05 x 50 = 2.5 per
    // second, so a full fold takes about 0.4 seconds at animation speed 1.
    StartCoroutine(scaleTransition(OtherOfficesTransfrom, !otherOfficesActive, 1, otherOfficesActive ? 0.0f : 1.0f, 0, 0.05f));
    StartCoroutine(positionTransition(OtherOfficesTransfrom, Vec3{stripHome_.x, stripHome_.y + y, 0}, 20));
  }
  otherOfficesActive = !otherOfficesActive;
}

// The open wizard is on screen: its app window was not closed over it.
bool MainSceneUIAnimations::WizardShown() const {
  if (creationId < 0) return false;
  const auto& canvas = CreationCanvases[static_cast<size_t>(creationId == 7 ? 6 : creationId)];
  // A wizard with no canvas set counts as shown, so its pages can still be turned.
  return !canvas || canvas->activeInHierarchy();
}

// Looks at the whole hierarchy: a panel left switched on under a closed parent is not visible and
// must not block the pages.
bool MainSceneUIAnimations::PagesCovered() const {
  for (const auto& o : OverPagePanels)
    if (o && o->activeInHierarchy()) return true;
  return false;
}

void MainSceneUIAnimations::PutAwayOverPagePanels() {
  for (auto& o : OverPagePanels) sim::Show(o, false);
}

// `MovePriceSlider` sets this to 30 on each move, so the hold lasts until 30 fixed steps after the
// last one. Dragging the price sideways therefore does not turn the page.
void MainSceneUIAnimations::FixedUpdate() {
  if (sliderFrames > 0) --sliderFrames;
}

void MainSceneUIAnimations::Update() { Swipe(); }

// Follows one finger at a time in `SwipeID`, from its first contact until it has travelled far
// enough or is lifted. Other fingers are ignored meanwhile.
void MainSceneUIAnimations::Swipe() {
  // The news and the wizard are tested separately, so neither check shuts out the other. The arrow
  // keys below bypass this and call `SwipeCreation` directly, so the slider hold does not stop
  // them.
  auto turn = [&](bool back) {
    if (inNews) {
      if (auto* news = runtime().FindObjectOfType<News>(false)) news->MoveNews(back ? 1 : -1);
    }
    if (sliderFrames == 0 && creationId >= 0 && WizardShown()) SwipeCreation(creationId == 7 ? 6 : creationId, back);
  };
  for (const cw::Touch& t : cw::Input::Get().touches()) {
    if (t.phase == cw::TouchPhase::Began && SwipeID == -1) {
      SwipeID = t.fingerId;
      StartPos = t.position;
    } else if (t.fingerId == SwipeID && t.phase == cw::TouchPhase::Moved) {
      const float dx = t.position.x - StartPos.x, dy = t.position.y - StartPos.y;
      // The distance is measured from the first contact, not from the last frame. A drag of dx 240
      // and dy 100 is 260 long, over 250, and mostly sideways, so it turns; dx is positive, which
      // means back.
      if (std::sqrt(dx * dx + dy * dy) > minMovement) {
        // Letting go of the finger here limits a touch to one turn however far it goes on. A
        // mostly vertical drag is used up in the same way without turning anything.
        SwipeID = -1;
        if (std::fabs(dx) > std::fabs(dy)) turn(dx > 0);
      }
    } else if (t.fingerId == SwipeID && (t.phase == cw::TouchPhase::Ended || t.phase == cw::TouchPhase::Canceled)) {
      SwipeID = -1;
    }
  }
  // On a keyboard the arrows turn the open wizard's pages, unless a name is being typed.
  if (creationId < 0 || !WizardShown()) return;
  const int w = creationId == 7 ? 6 : creationId;
  if (NameInputs[static_cast<size_t>(w)] && NameInputs[static_cast<size_t>(w)]->isFocused) return;
  const cw::Input& in = cw::Input::Get();
  if (in.GetKeyDown(cw::Key::Right)) SwipeCreation(w, false);
  else if (in.GetKeyDown(cw::Key::Left)) SwipeCreation(w, true);
}
