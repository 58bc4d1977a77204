// The design studio's window: a start panel with the six component kinds and the laptop, their
// wizards over it, the colour pickers, the studio's notices and sounds.
#include "design/CreationPanels.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "design/Creation.h"
#include "design/MainSceneUIAnimations.h"
#include "design/studio/ComponentWizards.h"
#include "design/studio/CreationLookPanels.h"
#include "design/laptop/LaptopPanels.h"
#include "store/Keys.h"
#include "store/TextLanguage.h"

namespace design {

using namespace cw::ui;
using namespace creation;



namespace {

// Builds the ten warning cards from one table and stores each card's object in the handle its row
// points to. Nine of those handles are written through `c.design` and one through `a`, so a new
// notice needs a handle field on one of them, a row here and a larger array count.
void Notices(Kit& k, Creation& c, MainSceneUIAnimations& a) {
  struct Row {
    const char* name;
    const char* key;
    // Points at the caller's own handle, not a copy, so that the loop can fill it in place.
    cw::Handle<cw::GameObject>* field;
  };
  const std::array<Row, 10> rows{{{"WaitForDevEnding", "studio_wait_for_dev_ending", &c.design.WaitForDevEnding},
                                 {"CpuFrequencyErrors0", "studio_frequency_error_base", &c.design.CpuFrequencyErrors[0]},
                                 {"CpuFrequencyErrors1", "studio_frequency_error_max", &c.design.CpuFrequencyErrors[1]},
                                 {"FormFactorMemoryError", "studio_form_factor_memory", &c.design.FormFactorMemoryError},
                                 {"FormFactorGpuError", "studio_form_factor_gpu", &c.design.FormFactorGpuError},
                                 {"GpuCoolingError", "studio_cooling_error", &c.design.GpuCoolingError},
                                 {"ZeroCostError", "studio_zero_cost_error", &c.design.ZeroCostError},
                                 {"OfficeClosedError", "studio_office_closed", &c.design.OfficeClosedError},
                                 {"EmptySlotError", "laptop_empty_slot_error", &c.design.EmptySlotError},
                                 {"LaptopOfficeNeeded", "laptop_office_needed", &a.LaptopOfficeNeeded}}};
  for (const Row& r : rows) {
    // The row's name serves as the card's stem too, so each name has to stay unique within the
    // table.
    const MessageRow m{.name = r.name, .icon = "Icons/warning", .tone = Tone::Warning, .textKey = r.key, .closeKey = "close",
                       .card = {620, 300}, .textSize = 22, .stem = r.name};
    *r.field = k.Message(m).panel.object;
  }
  // Both classes share one card here. The copy has to follow the loop, since before it the handle
  // has not been filled.
  a.WaitForDevEnding = c.design.WaitForDevEnding;
}

}  // namespace

// Builds from the back forward: the start panel first, then the wizards, then the pickers, all
// under the same body. The handles gathered afterwards are copies, so the builders that fill
// `c.look` and `c.design` have to run before them.
void BuildDesignStudio(Kit& k, cw::GameObject* bodyObject, Creation& c, MainSceneUIAnimations& a) {
  Node body(bodyObject);
  c.EnabledColor = palette::Accent;
  c.DisabledColor = Rgb(0xA7AEB8, 0.45f);
  Node start = body.Child("CreationManagerPanel").Stretch();
  Node col = start.Column("CreationManagerColumn", 24, {60, 60, 40, 40});
  Kit::Label(col, "CreationManagerTitle", "studio_choose", style::Title.Size(32), Case::Capitalised).Size(0, 60).Preferred(0, 60);
  Node grid = col.Grid("CreationKinds", {300, 140}, {26, 26}, 4);
  // Six kinds and the laptop make seven buttons, four to a row. Two rows take 140 + 26 + 140 =
  // 306, which fits the height of 320.
  grid.Size(0, 320);
  grid.Get<GridLayoutGroup>()->childAlignment = TextAlign::UpperCenter;
  // The kind is the index that ties a button to its wizard: the entry read here supplies the icon,
  // title and handler, and the later loop builds the wizard for the same number.
  for (int kind = 0; kind < kComponentKinds; ++kind) {
    const WizardEntry w = ComponentWizardEntry(kind);
    Node b = grid.Child(std::string(w.word) + "CreationButton").Image("ui/panel-small", palette::PanelDark).Button();
    b.Child("Icon").At({0.5f, 0.5f}, 0, 22, 72, 72).Image(w.icon, palette::TextLight).Passive();
    Kit::Label(b, "Label", w.titleKey, style::Light.Size(22).Shrink(12), Case::Capitalised).At({0.5f, 0}, 0, 28, 320, 40).Passive();
    b.Calls(&a, w.open);
  }
  {  // the laptop, assembled from the kinds above
    Node b = grid.Child("LaptopCreationButton").Image("ui/panel-small", palette::PanelDark).Button();
    b.Child("Icon").At({0.5f, 0.5f}, 0, 22, 72, 72).Image(keys::kKindIcons[keys::kLaptop], palette::TextLight).Passive();
    Kit::Label(b, "Label", "laptops", style::Light.Size(22).Shrink(12), Case::Capitalised).At({0.5f, 0}, 0, 28, 280, 40).Passive();
    // The handler is named by a string, so renaming it on `MainSceneUIAnimations` means changing
    // it here as well.
    b.Calls(&a, "OpenLaptopCreation");
  }
  for (int kind = 0; kind < kComponentKinds; ++kind) BuildComponentWizard(k, body, {c, c.design, c.look}, a, kind);
  BuildLaptopWizard(k, body, c, a);
  BuildPickers(k, body, c.look);
  // Index 6 comes after the component kinds 0 to 5, and is the number `onOpen` below takes for the
  // laptop.
  a.FullScreenSuspended = {c.look.LookPanels[6], c.look.PalletePanel, c.look.AlfaPallete};
  // `assign` replaces whatever the list held, and the two colour pickers are then appended, so
  // building again does not pile up old panels.
  a.OverPagePanels.assign(c.look.LookPanels.begin(), c.look.LookPanels.end());
  a.OverPagePanels.insert(a.OverPagePanels.end(), {c.look.PalletePanel, c.look.AlfaPallete});
  Notices(k, c, a);
  c.ClickSound = k.Sound(k.canvas, "StudioClickSound", "Sounds/click");
  c.ErrorSound = k.Sound(k.canvas, "StudioErrorSound", "Sounds/error");
  c.look.ColorSound = k.Sound(k.canvas, "StudioColorSound", "Sounds/bubble");
  // The click and error sounds are created once and shared, so both classes play the same objects.
  a.ClickSound = c.ClickSound;
  a.ErrorSound = c.ErrorSound;
  a.EmptyObject = k.scene.CreateObject("EmptyObject", body.object, false);
  // The office view's strip of the other offices, which the wizard shell moves in and out.
  if (cw::GameObject* strip = k.scene.Find("OtherOffices", true)) a.OtherOfficesTransfrom = strip->GetComponent<RectTransform>();
  // A wizard opened starts a fresh design: its name field is emptied, and so is the name a
  // cancelled design left on the preview and its box.
  a.onOpen = [h = cw::Handle<Creation>(&c)](int wizard) {
    // The callback is kept in `a` and may be called after the `Creation` is gone; the handle then
    // tests false and nothing is touched.
    if (!h) return;
    (wizard == 6 ? h->laptop.LaptopName : h->design.Name(wizard)).clear();
    // Runs after the name is cleared, so the reset starts from an empty one. It is called for the
    // laptop too, with 6.
    h->design.ResetDesign(wizard);
  };
}

}  // namespace design
