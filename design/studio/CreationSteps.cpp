// The studio's designs in progress: the tables filled at creation, the resets that start a design,
// the Up and Down steps within the researched levels and the rules of each kind.
#include <algorithm>

#include "design/studio/CreationDesign.h"

#include "design/ProductPreview.h"
#include "simulation/Siblings.h"
#include "store/LanguageController.h"
#include "store/Utf8.h"

using namespace creation;

namespace {
std::string Str(std::string_view s) { return std::string(s); }

// The technical parameters the quick fill sets, in order (the processor's base clock comes last, by
// its own rule).
constexpr std::array<std::pair<int, int>, kComponentKinds> kTechnical{{{0, 8}, {0, 9}, {0, 8}, {0, 4}, {0, 5}, {1, 3}}};

// A switch that was not built counts as off.
bool On(const cw::Handle<cw::ui::Toggle>& t) { return t && t->isOn; }
}  // namespace



CreationDesign::CreationDesign(Shared shared)
    : look(shared.look), store(shared.store), ClickSound(shared.ClickSound), ErrorSound(shared.ErrorSound),
      InInzializing(shared.InInzializing), EnabledColor(shared.EnabledColor), DisabledColor(shared.DisabledColor),
      host_(shared.host) {
  for (size_t i = 0; i < stringKeys.size(); ++i) stringKeys[i] = Str(DefaultStringKeys[i]);
}

// --- the kind-generic parts --------------------------------------------------------------------------

std::vector<int>& CreationDesign::Values(int kind) {
  // The non-const overload borrows the const one so that the kind switch exists once. Casting the
  // const away is valid because this object is itself not const.
  return const_cast<std::vector<int>&>(static_cast<const CreationDesign*>(this)->Values(kind));
}

const std::vector<int>& CreationDesign::Values(int kind) const {
  // Any number outside the named kinds ends at the disk's list, so the laptop's indices 6 and 7
  // must be turned away before a call gets here.
  switch (kind) {
    case kCpu: return CpuValues;
    case kGpu: return GpuValues;
    case kMotherboard: return MotherboardValues;
    case kRAM: return RAMValues;
    case kPowerSupply: return PowerSupplyValues;
    default: return DiskValues;
  }
}


// The stem is the start of the parameter's store keys, such as its level, values, unit and title.
// The id is not checked. The disk's stems change with its type, so its result holds only until the
// next disk reset.
std::string_view CreationDesign::Stem(int kind, int id) const {
  const auto i = static_cast<size_t>(id);
  switch (kind) {
    case kCpu: return processorStatsNames[i];
    case kGpu: return GpuStats[i];
    case kMotherboard: return MotherboardKeys[i];
    case kRAM: return RAMKeys[i];
    case kPowerSupply: return PowerSupplyKeys[i];
    default: return DiskKeys[i];
  }
}

CreationDesign::TextList& CreationDesign::ValueTexts(int kind) {
  // The entries stand in kind order and are picked by index without a check. The same holds for
  // the two button tables and the names below.
  std::array<TextList*, kComponentKinds> t{&CpuSettingsValuesTexts, &GpuValuesTexts, &MotherboardTexts,
                                          &RAMTexts,              &PowerSupplyTexts, &DiskTexts};
  return *t[static_cast<size_t>(kind)];
}
CreationDesign::ImageList& CreationDesign::UpButtons(int kind) {
  std::array<ImageList*, kComponentKinds> t{&CpuSettingsUpButtons, &GpuUpButtons, &MotherboardUpButtons,
                                           &RAMUpButtons,         &PowerSupplyUpButtons, &DiskUpButtons};
  return *t[static_cast<size_t>(kind)];
}
CreationDesign::ImageList& CreationDesign::DownButtons(int kind) {
  std::array<ImageList*, kComponentKinds> t{&CpuSettingsDownButtons, &GpuDownButtons, &MotherboardDownButtons,
                                           &RAMDownButtons,         &PowerSupplyDownButtons, &DiskDownButtons};
  return *t[static_cast<size_t>(kind)];
}

std::string& CreationDesign::Name(int kind) {
  std::array<std::string*, kComponentKinds> t{&CpuName, &GpuName, &MotherboardName, &RAMName, &PowerSupplyName, &DiskName};
  return *t[static_cast<size_t>(kind)];
}

bool CreationDesign::ProjectRunning(int kind) const {
  // A project counts as running while its needed points are not zero; a missing entry reads as 0,
  // so no project.
  return store->GetInt(keys::Project(kind, keys::ProjectField::NeededPoints), 0) != 0;
}

// Parameters from these ids on change the picture, and a step of one redraws the preview. For the
// graphics card a step of id 8 redraws and a step of id 7 does not.
bool CreationDesign::IsLook(int kind, int id) const {
  switch (kind) {
    case kCpu: return id >= 9;
    case kGpu: return id >= 8;
    case kMotherboard: return id >= 9;
    case kRAM: return id >= 5;
    case kPowerSupply: return id >= 6;
    default: return id >= 4;
  }
}

void CreationDesign::Play(cw::Handle<cw::AudioSource>& sound) {
  if (sound) sound->Play();
}

void CreationDesign::Refuse(cw::Handle<cw::GameObject>& notice) {
  Play(ErrorSound);
  sim::Show(notice, true);
}

// Looks up the text stored for the current level. The processor's values are numbers joined to a
// unit, except id 3, which is stored as text. A missing entry gives an empty text, 0, "x1" or
// "None", depending on the branch.
std::string CreationDesign::ValueText(int kind, int id) const {
  const std::string_view stem = Stem(kind, id);
  const int v = Values(kind)[static_cast<size_t>(id)];
  if (kind == kCpu) {
    if (id == 3) return store->GetString(keys::Tech(stem, "Value", v), "");
    return std::to_string(store->GetInt(keys::Tech(stem, "Value", v), 0)) + store->GetString(keys::Tech(stem, "Unit"), "");
  }
  if (kind == kGpu) {
    if (id == 8) return store->GetString(keys::Tech(stem, "Value", v), "x1");
    // The cooling shown is a computed total and not the stored value, so it also changes when the
    // fan count does.
    if (id == 9) return std::to_string(GpuCoolingCapacity()) + "w";
    return store->GetString(keys::Tech(stem, "Value", v), "");
  }
  return store->GetString(keys::Tech(stem, "Value", v), "None");
}

// The fan parameter counts from 0, so one is added. With a stored value of 30 and fan level 2 the
// result is 30 * 3 = 90, shown as "90w". `GpuValues` needs at least ten entries.
int CreationDesign::GpuCoolingCapacity() const {
  const int fans = GpuValues[8], cooling = GpuValues[9];
  return store->GetInt(keys::Tech("GpuCooling", "Value", cooling), 30) * (fans + 1);
}

void CreationDesign::ShowValue(int kind, int id) {
  auto& texts = ValueTexts(kind);
  // The text lists are empty or hold empty handles when the wizard is not built; the design still
  // changes, it is just not shown.
  if (static_cast<size_t>(id) < texts.size() && texts[static_cast<size_t>(id)]) texts[static_cast<size_t>(id)]->text = ValueText(kind, id);
}

void CreationDesign::Paint(int kind, int id, bool upEnabled, bool downEnabled) {
  const auto i = static_cast<size_t>(id);
  if (auto& up = UpButtons(kind); i < up.size() && up[i]) up[i]->color = upEnabled ? EnabledColor : DisabledColor;
  if (auto& down = DownButtons(kind); i < down.size() && down[i]) down[i]->color = downEnabled ? EnabledColor : DisabledColor;
}

// --- the common steps ---------------------------------------------------------------------------------

void CreationDesign::StepUp(int kind, int id) {
  // `v` is a reference, so the painting at the end sees the new level. At level 1 of 3 the room is
  // 2: the step goes to 2 and Up stays enabled. From -1 with nothing researched the room is 1: the
  // step lands on 0 and both arrows are disabled. Resets rely on that start at -1.
  int& v = Values(kind)[static_cast<size_t>(id)];
  const int room = store->GetInt(keys::Tech(Stem(kind, id), "Level"), 0) - v;
  if (room > 0) {
    // The processor's click is played by `UpProcessorCreation`, which leaves it out during a
    // batch.
    if (kind != kCpu) Play(ClickSound);
    ++v;
    ShowValue(kind, id);
    if (IsLook(kind, id)) UpdateDesign(kind);
  }
  Paint(kind, id, room >= 2, v >= 1);
}

void CreationDesign::StepDown(int kind, int id) {
  int& v = Values(kind)[static_cast<size_t>(id)];
  if (v > 0) {
    Play(ClickSound);
    --v;
    ShowValue(kind, id);
    if (IsLook(kind, id)) UpdateDesign(kind);
  }
  // Repainted even when nothing moved, so at level 0 the Down arrow is shown as disabled.
  Paint(kind, id, v < store->GetInt(keys::Tech(Stem(kind, id), "Level"), 0), v >= 1);
}

void CreationDesign::Step(int kind, int id, bool up) {
  // The second test covers a design that was never reset: its list is still empty although the id
  // is valid.
  if (id < 0 || id >= ParameterCount(kind) || static_cast<size_t>(id) >= Values(kind).size()) return;
  // The processor leaves here because its two clocks limit each other, and its own methods also do
  // the recompute.
  if (kind == kCpu) {
    up ? UpProcessorCreation(id) : DownProcessorCreation(id);
    return;
  }
  const int before = Values(kind)[static_cast<size_t>(id)];
  up ? StepUp(kind, id) : StepDown(kind, id);
  const int after = Values(kind)[static_cast<size_t>(id)];
  // Kind rules that follow a step.
  if (kind == kGpu && (id == 8 || id == 9)) {
    // Cooling capacity is made from both parameters, so a step of either one refreshes both texts.
    ShowValue(kGpu, 8);
    ShowValue(kGpu, 9);
    UpdateDesign(kGpu);
  }
  // The slot limits hold after every step of the form factor, so a smaller board never keeps more
  // slots than it has room for; a slot step can only exceed them going up.
  if (kind == kMotherboard && (id == 0 || (up && (id == 1 || id == 6)))) ApplyFormFactorLimits();
  if (kind == kPowerSupply && id == 5) SyncDetachableCabels();
  // A new disk type swaps the meaning of the other parameters, so they start again. The reset
  // steps ids 1 to 5 only and so does not come back to this branch, and it recomputes itself,
  // which is why this returns early.
  if (kind == kDisk && id == 0 && after != before) {
    ResetDiskCreation();
    const int level = store->GetInt("DiskTypeLevel", 0);
    Paint(kDisk, 0, DiskValues[0] < level, DiskValues[0] >= 1);
    return;
  }
  // During a batch the steps up are not recomputed one by one; whoever started the batch does it
  // once at the end. A step down is recomputed regardless.
  if (!InInzializing || !up) Recompute(kind);
}

// --- processor: the clock rule ------------------------------------------------------------------------

void CreationDesign::UpProcessorCreation(int id) {
  if (id < 0 || id >= ParameterCount(kCpu)) return;
  if (id == 1) {
    // The base clock may equal the chosen maximum but not pass it: with a maximum of 3000, a next
    // value of 3000 is taken and 3200 is refused. A maximum still at -1 is not compared, since a
    // reset steps the base clock (id 1) before the maximum (id 2).
    const int next = store->GetInt(keys::Tech("BasicTactSpeed", "Value", CpuValues[1] + 1), 0);
    const int maxClock = store->GetInt(keys::Tech("MaximumTactSpeed", "Value", CpuValues[2]), 0);
    if (CpuValues[2] >= 0 && next > maxClock) {
      Refuse(CpuFrequencyErrors[0]);
      return;
    }
  }
  StepUp(kCpu, id);
  if (!InInzializing) {
    Recompute(kCpu);
    Play(ClickSound);
  }
}

void CreationDesign::DownProcessorCreation(int id) {
  if (id < 0 || id >= ParameterCount(kCpu)) return;
  if (id == 2) {
    // The same rule from the other side: the maximum may come down to the base clock but not below
    // it. With a base of 3000, a lower value of 2800 is refused.
    const int lower = store->GetInt(keys::Tech("MaximumTactSpeed", "Value", CpuValues[2] - 1), 0);
    const int base = store->GetInt(keys::Tech("BasicTactSpeed", "Value", CpuValues[1]), 0);
    if (lower < base) {
      Refuse(CpuFrequencyErrors[1]);
      return;
    }
  }
  // At the lowest level only the arrows are repainted, without a sound or a recompute.
  if (CpuValues[static_cast<size_t>(id)] <= 0) {
    Paint(kCpu, id, CpuValues[static_cast<size_t>(id)] < store->GetInt(keys::Tech(Stem(kCpu, id), "Level"), 0), false);
    return;
  }
  StepDown(kCpu, id);
  Recompute(kCpu);
}

// --- motherboard: the form factor's slot limits ----------------------------------------------------

void CreationDesign::ApplyFormFactorLimits() {
  const int ff = MotherboardValues[0];
  auto clamp = [&](int id, const char* limitKey, cw::Handle<cw::GameObject>& warning) {
    // The limit is compared with the parameter's level. With a limit of 1 and a level of 3 the
    // level drops to 1 and the warning is shown; a level at or below the limit is left alone. A
    // missing limit reads as 0.
    const int limit = store->GetInt(keys::Indexed(limitKey, ff), 0);
    int& v = MotherboardValues[static_cast<size_t>(id)];
    if (limit >= v) return;
    v = limit;
    ShowValue(kMotherboard, id);
    Paint(kMotherboard, id, v < store->GetInt(keys::Tech(Stem(kMotherboard, id), "Level"), 0), v >= 1);
    Refuse(warning);
  };
  // The two checks are independent, so one change of form factor can cut both slot kinds and raise
  // both warnings. During a reset the slots are still at -1 when the form factor is stepped, so
  // nothing is cut.
  clamp(1, "FormFactorMaxMemorySlots", FormFactorMemoryError);
  clamp(6, "FormFactorMaxGpuSlots", FormFactorGpuError);
}

// --- power supply: the detachable cables ------------------------------------------------------------

// The toggle shows the entry without running its change event.
void CreationDesign::SyncDetachableCabels() {
  if (DetachableCabelsToggle && PowerSupplyValues.size() > 5) DetachableCabelsToggle->SetIsOn(PowerSupplyValues[5] == 1, false);
}

void CreationDesign::OnDetachableCabelsChanged() {
  if (PowerSupplyValues.size() <= 5) return;
  // Without the research the switch goes back off, with no change event so that this method is not
  // entered again. The rest then runs with the switch off and stores 0.
  if (DetachableCabelsToggle && DetachableCabelsToggle->isOn && store->GetInt("PowerSupplyDetachableCabelsLevel", 0) <= 0)
    DetachableCabelsToggle->SetIsOn(false, false);
  Play(ClickSound);
  const bool on = DetachableCabelsToggle && DetachableCabelsToggle->isOn;
  PowerSupplyValues[5] = on ? 1 : 0;
  ShowValue(kPowerSupply, 5);
  Paint(kPowerSupply, 5, PowerSupplyValues[5] < store->GetInt("PowerSupplyDetachableCabelsLevel", 0), PowerSupplyValues[5] >= 1);
  Recompute(kPowerSupply);
}

// --- resets ---------------------------------------------------------------------------------------------

void CreationDesign::ResetDesign(int kind) {
  if (kind == 6 || kind == 7) {  // the laptop's wizard (6) or kind (7)
    host_.ResetLaptopCreation();
    return;
  }
  if (kind == kDisk) {
    OpenDiskCreation();
    return;
  }
  if (ProjectRunning(kind)) {
    Refuse(WaitForDevEnding);
    return;
  }
  ShowTitles(kind);
  // While this is set, steps up leave out the recompute, and the processor's also its click.
  InInzializing = true;
  const bool mute = kind == kCpu || kind == kGpu || kind == kRAM;
  // The earlier mute state is kept and put back afterwards, so a source that was already muted
  // stays so.
  const bool wasMuted = ClickSound && ClickSound->mute;
  if (mute && ClickSound) ClickSound->mute = true;
  auto& values = Values(kind);
  // Each parameter starts one below the lowest level, and one step up brings it to 0 through the
  // usual path, which also sets its text and arrows. The ids go upwards, so the form factor is set
  // before the slots it limits.
  values.assign(static_cast<size_t>(ParameterCount(kind)), -1);
  for (int id = 0; id < ParameterCount(kind); ++id) {
    values[static_cast<size_t>(id)] = -1;
    Step(kind, id, true);
  }
  look.ApplyAppearanceDefaults(kind);
  UpdateDesign(kind);
  // Unmuted before the click, so the kinds muted for the batch give one sound for the whole reset.
  if (ClickSound) ClickSound->mute = wasMuted;
  Play(ClickSound);
  InInzializing = false;
  Recompute(kind);
  if (kind == kMotherboard) look.ShowLogo(kMotherboard);
  if (kind == kPowerSupply) SyncDetachableCabels();
}

void CreationDesign::OpenDiskCreation() {
  if (ProjectRunning(kDisk)) return;
  Play(ClickSound);
  if (DiskValues.size() != 6) DiskValues.assign(6, 0);
  // Starting from -1 makes the step a change of type to 0, and that change makes `Step` run the
  // complete disk reset. No other call is needed here.
  DiskValues[0] = -1;
  Step(kDisk, 0, true);
}

void CreationDesign::ResetDiskCreation() {
  if (DiskValues.size() != 6) DiskValues.assign(6, 0);
  // The chosen type is the one value that survives; it is put back after the list is filled with
  // -1.
  const int t = DiskValues[0];
  const auto& typeKeys = t != 0 ? SSDKeys : HDDKeys;
  // The stems must be swapped before the titles and steps below, because both read `DiskKeys`.
  // Entries 1 to 3 depend on the type; 0, 4 and 5 stay as they are.
  for (size_t i = 0; i < 3; ++i) DiskKeys[i + 1] = DiskFinishKeys[i + 1] = Str(typeKeys[i]);
  // The title keys lie in pairs: type 0 uses entries 0 and 1, any other type entries 2 and 3.
  const size_t title = t != 0 ? 2 : 0;
  for (size_t i = 0; i < 2; ++i)
    if (DiskTitleTexts[i]) DiskTitleTexts[i]->text = LanguageController::GetCapString(Str(DiskTitleKeys[title + i]));
  ShowTitles(kDisk);
  look.ApplyAppearanceDefaults(kDisk);
  InInzializing = true;
  DiskValues.assign(6, -1);
  DiskValues[0] = t;
  for (int id = 1; id < 6; ++id) {
    DiskValues[static_cast<size_t>(id)] = -1;
    Step(kDisk, id, true);
  }
  ShowValue(kDisk, 0);
  UpdateDesign(kDisk);
  InInzializing = false;
  Recompute(kDisk);
  // The first page's shortcuts: the confirmed name runs this reset.
  if (MaxCharcateristicsToggles[kDisk] && MaxCharcateristicsToggles[kDisk]->isOn) QuickFill(kDisk);
  if (look.DesignTemplateToggles[kDisk] && look.DesignTemplateToggles[kDisk]->isOn) look.ApplyTemplate(kDisk);
}

void CreationDesign::UpdateDesign(int kind) {
  // Without a built preview there is nothing to draw, and the laptop's indices fall outside the
  // range.
  if (kind < 0 || kind >= kComponentKinds || !Previews[static_cast<size_t>(kind)]) return;
  const auto at = static_cast<size_t>(kind);
  design::Look shown;
  // A look parameter stepped during a reset redraws while later ones are still at -1, so the
  // drawing can be handed levels below 0.
  shown.levels = Values(kind);
  shown.name = Name(kind);
  shown.colors = look.DesignColors[at];
  shown.fontSize = look.FontSize;
  shown.boxFontSize = look.BoxFontSize;
  shown.logoSize = look.logoSize;
  shown.logoColor = look.LogoColors[at];
  shown.logoPosition = look.LogoPosition(kind);
  design::DrawPreview(Previews[at].get(), kind, shown, *store);
}

void CreationDesign::ShowTitles(int kind) {
  auto& titles = TitleTexts[static_cast<size_t>(kind)];
  for (size_t id = 0; id < titles.size(); ++id) {
    if (!titles[id]) continue;
    const std::string stem = Str(Stem(kind, static_cast<int>(id)));
    // A parameter without a stored title shows its stem instead.
    titles[id]->text = utf8::Capitalize(store->GetString(keys::Tech(stem, "Title"), stem));
  }
}

// --- the first page: the confirmed name, the quick fill and the template ------------------------------

void CreationDesign::SetLevel(int kind, int id, int level) {
  if (id < 0 || static_cast<size_t>(id) >= Values(kind).size()) return;
  // A level above the research (a template from a game with more research) is taken as far as the
  // research goes: the single step up from one below would be refused and leave it above.
  const int researched = store->GetInt(keys::Tech(Stem(kind, id), "Level"), 0);
  // Set one below the target, then stepped up, so that texts, arrows and kind rules follow. Level
  // 5 with 3 researched becomes 2 and steps to 3. Setting the disk's type this way runs its reset,
  // so it has to come before the disk's other parameters.
  Values(kind)[static_cast<size_t>(id)] = std::min(level, researched) - 1;
  Step(kind, id, true);
}

void CreationDesign::ConfirmName(int kind) {
  auto& input = NameInputs[static_cast<size_t>(kind)];
  if (!input) return;
  // The name is stored before the test, so an empty input clears it but leaves the labels, the
  // preview and the parameters untouched.
  Name(kind) = input->text;
  if (input->text.empty()) return;
  for (auto& t : NameTexts[static_cast<size_t>(kind)])
    if (t) t->text = input->text;
  UpdateDesign(kind);
  if (kind == kDisk) {
    // The disk's reset runs the quick fill and the template itself; going on from here would apply
    // them twice.
    ResetDiskCreation();
    return;
  }
  const auto at = static_cast<size_t>(kind);
  // The processor takes its template first: its base clock is filled against the chosen maximum.
  if (kind == kCpu && On(look.DesignTemplateToggles[at])) look.ApplyTemplate(kind);
  if (On(MaxCharcateristicsToggles[at])) QuickFill(kind);
  // For the other kinds the template comes last, so where both set a parameter, the template's
  // level stands.
  if (kind != kCpu && On(look.DesignTemplateToggles[at])) look.ApplyTemplate(kind);
}

void CreationDesign::QuickFill(int kind) {
  // An inclusive range of ids. The flag is cleared at the end whatever it was before, so this must
  // not be called from inside another batch.
  const auto [first, last] = kTechnical[static_cast<size_t>(kind)];
  InInzializing = true;
  for (int id = first; id <= last; ++id) {
    if (kind == kCpu && id == 1) continue;
    int level = store->GetInt(keys::Tech(Stem(kind, id), "Level"), 0);
    // A board holds no more slots than its form factor has room for.
    if (kind == kMotherboard && (id == 1 || id == 6)) {
      // The form factor has id 0 and is already filled at this point, so the limit is that of the
      // new board. Taking the smaller number here, for instance 1 when 3 is researched and 1 fits,
      // also avoids the warning a cut would raise.
      const int ff = MotherboardValues[0];
      level = std::min(level, store->GetInt(keys::Indexed(id == 1 ? "FormFactorMaxMemorySlots" : "FormFactorMaxGpuSlots", ff), 0));
    }
    SetLevel(kind, id, level);
  }
  if (kind == kCpu) {
    // The base clock rises while it is researched and stays within the chosen maximum clock.
    const int researched = store->GetInt("BasicTactSpeedLevel", 0);
    const int maxClock = store->GetInt(keys::Tech("MaximumTactSpeed", "Value", CpuValues[2]), 0);
    // The two conditions mirror the checks in the step itself, so each pass gains a level and the
    // loop ends. With clocks of 2000, 3000 and 4000 and a maximum of 3500 it stops at 3000.
    while (CpuValues[1] < researched && store->GetInt(keys::Tech("BasicTactSpeed", "Value", CpuValues[1] + 1), 0) <= maxClock)
      UpProcessorCreation(1);
  }
  InInzializing = false;
  Recompute(kind);
}

// --- the graphics card's backlight ------------------------------------------------------------------------

void CreationDesign::OnGpuRgbCheck() {
  // Before the first reset the list is too short to hold the backlight entry.
  if (GpuValues.size() <= 11) return;
  if (store->GetInt("GpuBacklightLevel", 0) <= 0) {
    // Put back without its change event, which would otherwise call this method again.
    if (look.RgbCheckbox) look.RgbCheckbox->SetIsOn(false, false);
    return;
  }
  GpuValues[11] = look.RgbCheckbox && look.RgbCheckbox->isOn ? 1 : 0;
  ShowValue(kGpu, 11);
  Paint(kGpu, 11, GpuValues[11] < store->GetInt("GpuBacklightLevel", 0), GpuValues[11] >= 1);
  // The redraw is asked for here because the entry is written directly and not through a step.
  UpdateDesign(kGpu);
  if (!InInzializing) Recompute(kGpu);
}

