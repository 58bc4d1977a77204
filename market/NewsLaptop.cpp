// A rival laptop's characteristics in the news app: the drawn laptop in its maker's look (drawn by
// the studio's routine through `drawLaptop`), its views, the zoom, the screen switch, and the
// summary of each of its components with the two-part cost bar.
#include <algorithm>

#include "market/News.h"
#include "platform/core/Runtime.h"
#include "store/Keys.h"
#include "store/LanguageController.h"

namespace {
// Shows the laptop of entry NewId from values read out of the store by key, and animates its
// preview. UpdateLaptopDesign loads the maker's look and the feature colours. A disk choice goes
// through SelectLaptopDisk, which sets LaptopSelectedDisk before it calls SelectLaptopComponent,
// because the slot read there depends on it. The zoom and the power switch run as coroutines, each
// behind a flag that drops further clicks until its animation ends.
void Alpha(std::vector<cw::Handle<cw::ui::Image>>& list, size_t i, float a) {
  if (i < list.size() && list[i]) list[i]->color = {1, 1, 1, a};
}
// The product kind of each slot: processor, graphics card, memory, disk, system, disk, disk.
constexpr std::array<int, 7> kSlotKinds{0, 1, 3, 5, 6, 5, 5};
}  // namespace

// Company 16 is look 0 and company 18 look 2; lower ids give 0 and ids past the last look give the
// last one.
int News::LaptopLook(int company) { return std::clamp(company - 16, 0, kLaptopLooks - 1); }

// Ids are slots themselves, cut to 6 at the top, except the disk button 3: disk 0 stays at slot 3,
// disk 1 gives 5 and disk 2 gives 6. A negative id passes through, so the caller must rule it out.
int News::LaptopComponentSlot(int id) const { return id == 3 && LaptopSelectedDisk >= 1 ? LaptopSelectedDisk + 4 : std::min(id, 6); }

void News::UpdateLaptopDesign() {
  if (!store) return;
  const int i = NewId;
  comId = LaptopLook(store->GetInt(keys::Entry("Company", i), 0));
  for (size_t k = 0; k < LaptopSpecialFunctions.size(); ++k)
    if (LaptopSpecialFunctions[k])
      LaptopSpecialFunctions[k]->color = store->GetInt(keys::Entry(i, "SpecialFunction", static_cast<int>(k)), 0) != 0
                                             ? cw::ui::Color{0.4f, 1, 0.4f, 1}
                                             : cw::ui::Color{1, 0.4f, 0.4f, 1};
  if (drawLaptop) drawLaptop();
}

void News::SelectLaptopDisk(int id) {
  if (!store) return;
  const int n = store->GetInt(keys::Entry("LaptopDiskAmount", NewId), 0);
  // The stored amount is the highest disk index, not a count: with n = 1, disks 0 and 1 are
  // accepted and 2 is refused.
  if (id < 0 || id > 2 || n < id) return;
  // Buttons of disks the laptop lacks get alpha 0, so they stay in place but can't be seen.
  for (size_t b = 0; b < LaptopDiskButtons.size(); ++b) Alpha(LaptopDiskButtons, b, static_cast<int>(b) <= n ? 0.2f : 0);
  Alpha(LaptopDiskButtons, static_cast<size_t>(id), 0.4f);
  LaptopSelectedDisk = id;
  SelectLaptopComponent(3);
}

void News::SelectLaptopComponent(int id) {
  if (!store || id < 0) return;
  if (LaptopSelectDiskButtons) LaptopSelectDiskButtons->SetActive(id == 3 || id > 4);
  for (size_t b = 0; b < LaptopComponentButtons.size(); ++b) Alpha(LaptopComponentButtons, b, 0.2f);
  // Ids 5 and 6 are disks as well, so they light the disk button 3.
  Alpha(LaptopComponentButtons, static_cast<size_t>(id > 4 ? 3 : id), 0.4f);
  const int c = LaptopComponentSlot(id);
  const int e = store->GetInt(keys::Entry(NewId, "Component", c), 0);
  const std::string K = keys::KindWord(kSlotKinds[static_cast<size_t>(c)]);
  const int maker = store->GetInt(keys::Entry("Company", e), 0);
  std::string name = store->GetString(keys::Indexed("CompanyName", maker), "") + " " + store->GetString(keys::Entry("Name", e), "No name");
  // For memory the stored amount is a level; its text from the table goes before the module's
  // name.
  if (c == 2) {
    const int v = store->GetInt(keys::Entry("LaptopRAMAmount", NewId), 0);
    name = store->GetString(keys::Tech("LaptopRAMAmount", "Value", v), "") + " " + name;
  }
  std::string description;
  if (c == 4) {
    description = LanguageController::GetCapString("os_points") + ": " + std::to_string(store->GetInt(keys::Entry("ProductionCost", e), 0));
  } else {
    static constexpr std::array<int, 4> four{1, 2, 3, 4};
    static constexpr std::array<int, 7> gpu{1, 2, 3, 5, 7, 8, 11};
    const int* lines = c == 1 ? gpu.data() : four.data();
    const size_t count = c == 1 ? gpu.size() : four.size();
    for (size_t j = 0; j < count; ++j) {
      if (j) description += ", ";
      description += store->GetString(keys::Entry(e, "Characteristic", lines[j]), "None");
    }
  }
  if (ComponentPreviewName) ComponentPreviewName->text = name;
  if (ComponentPreviewDescription) ComponentPreviewDescription->text = description;
  // The benchmarks are at least 1 from a new game on; an older save without them measures against 1.
  int m = std::max(store->GetInt(keys::OfKind(K, "ProductionCost"), 0), store->GetInt(keys::OfKind(K, "MaxProductionCost"), 0));
  if (m <= 0) m = 1;
  const float r = static_cast<float>(store->GetInt(keys::Entry("ProductionCost", e), 0)) / static_cast<float>(m);
  // Each bar covers half of the range: r = 0.75 fills the first and half of the second, r = 0.25
  // fills half of the first and leaves the second empty.
  if (ComponentPreviewProgressBars.size() > 0 && ComponentPreviewProgressBars[0]) ComponentPreviewProgressBars[0]->fillAmount = std::clamp(2 * r, 0.0f, 1.0f);
  if (ComponentPreviewProgressBars.size() > 1 && ComponentPreviewProgressBars[1])
    ComponentPreviewProgressBars[1]->fillAmount = std::clamp(2 * (r - 0.5f), 0.0f, 1.0f);
}

void News::SelectLaptopPreviewMode(int id) {
  if (id < 0 || id > 4) return;
  for (size_t b = 0; b < PreviewModeButtons.size(); ++b) Alpha(PreviewModeButtons, b, 0.2f);
  Alpha(PreviewModeButtons, static_cast<size_t>(id), 0.4f);
  LaptopPreviewMode = id;
  if (drawLaptop) drawLaptop();
}

void News::FullScreenClick() {
  if (InFullScreenAnim) return;
  InFullScreenAnim = true;
  StartCoroutine(FScreen());
}

// The zoom moves and grows the preview over 30 fixed steps and hides the texts under it while it
// is zoomed.
cw::Routine News::FScreen() {
  // InFullScreen changes only once the move is over, so its opposite is the state being moved to.
  const bool in = !InFullScreen;
  if (FullScreenButton) FullScreenButton->color = {1, 1, 1, in ? 0.4f : 0.2f};
  if (in && LaptopCharHider) LaptopCharHider->gameObject()->SetActive(true);
  if (in)
    for (auto& o : FullScreenCovered)
      if (o) o->SetActive(false);
  const cw::ui::Vec2 from = LaptopsPreviewTransform ? LaptopsPreviewTransform->anchoredPosition : cw::ui::Vec2{};
  const cw::ui::Vec2 to = in ? fullScreenAt : previewHome;
  const float s0 = LaptopsPreviewTransform ? LaptopsPreviewTransform->scale.x : 1, s1 = in ? 1.6f : 1.0f;
  for (int step = 1; step <= 30; ++step) {
    co_await cw::FixedStep;
    // Tested again after each wait. If the preview is gone the loop ends, yet the flags below are
    // still set, so later clicks aren't blocked.
    if (!LaptopsPreviewTransform) break;
    const float f = static_cast<float>(step) / 30;
    LaptopsPreviewTransform->anchoredPosition = {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f};
    const float sc = s0 + (s1 - s0) * f;
    LaptopsPreviewTransform->scale = {sc, sc};
  }
  if (!in && LaptopCharHider) LaptopCharHider->gameObject()->SetActive(false);
  if (!in)
    for (auto& o : FullScreenCovered)
      if (o) o->SetActive(true);
  InFullScreen = in;
  InFullScreenAnim = false;
}

void News::OnClick() {
  if (InOnAnim) return;
  InOnAnim = true;
  // Switched before the coroutine starts, since OnEnum reads it to choose the direction of the
  // colour change.
  LaptopOn = !LaptopOn;
  if (ScreenOnImage) ScreenOnImage->gameObject()->SetActive(LaptopOn);
  StartCoroutine(OnEnum());
}

// The power button turns from red to green (or back) over about 0.4 s.
cw::Routine News::OnEnum() {
  for (float p = 0;; p += 2.5f * runtime().time().deltaTime) {
    if (p > 1) break;
    if (LaptopOnButton) LaptopOnButton->color = LaptopOn ? cw::ui::Color{1 - p, p, 0, 1} : cw::ui::Color{p, 1 - p, 0, 1};
    co_await cw::NextFrame;
  }
  // The last frame drawn in the loop may fall short of p = 1, so the exact end colour is set here.
  if (LaptopOnButton) LaptopOnButton->color = LaptopOn ? cw::ui::Color{0, 1, 0, 1} : cw::ui::Color{1, 0, 0, 1};
  InOnAnim = false;
}
