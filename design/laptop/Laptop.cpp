// The laptop configurator: its 32 characteristics stepped within the researched levels (the angles
// limit the screen size), the screen, memory-amount, touch-screen and special-function selectors,
// and the recalculation after every change: the cost as the player pays it and as the press judges
// it, energy and heat, power and cooling raised until they cover the load, the battery hours and the
// six compatibility rules.
#include <algorithm>
#include <cmath>

#include "design/Creation.h"
#include "design/laptop/Laptop.h"
#include "platform/core/Numbers.h"
#include "simulation/Siblings.h"
#include "store/CustomMath.h"
#include "store/LanguageController.h"

using namespace creation;

namespace {
// An index past the list or an empty handle is skipped, so callers may pass a researched level
// without checking how many images the row has. The colour is reset to white and the alpha alone
// tells the states apart.
void Alpha(Laptop::ImageList& list, size_t i, float a) {
  if (i < list.size() && list[i]) list[i]->color = {1, 1, 1, a};
}
void Set(Laptop::TextList& texts, size_t i, const std::string& s) {
  if (i < texts.size() && texts[i]) texts[i]->text = s;
}
}  // namespace

Laptop::Laptop(Creation& studio)
    : store(studio.store),
      ClickSound(studio.ClickSound),
      ErrorSound(studio.ErrorSound),
      InInzializing(studio.InInzializing),
      EnabledColor(studio.EnabledColor),
      DisabledColor(studio.DisabledColor),
      studio_(studio) {
  // The built-in messages serve until Start replaces them with the chosen language's, so a check
  // made earlier still has texts to show.
  for (size_t i = 0; i < IncompatabilitiesStrings.size(); ++i)
    IncompatabilitiesStrings[i] = std::string(DefaultIncompatabilitiesStrings[i]);
}

void Laptop::Start() {
  for (size_t i = 0; i < IncompatabilitiesStrings.size(); ++i)
    IncompatabilitiesStrings[i] = LanguageController::GetString(std::string(IncompatabilityKeys[i]));
}

void Laptop::Play(cw::Handle<cw::AudioSource>& sound) {
  if (sound) sound->Play();
}

// --- stepping ---------------------------------------------------------------------------------------

void Laptop::ShowLaptopValue(int id) {
  // A negative id turns into a very large index here, so the one size check rejects it too.
  const auto i = static_cast<size_t>(id);
  if (i >= LaptopValues.size()) return;
  static const std::string none = "None";
  Set(LaptopTexts, i, LaptopValueText(id, LaptopValues[i], none));
}

// The level is the highest value the player may choose, not a count: at level 0 the value 0 is
// still available. The store references for all characteristics are made on the first call and
// reused, which spares building the keys on each recalculation.
int Laptop::LaptopLevel(int id) const {
  if (id < 0 || id >= kLaptopCharacteristics) return 0;
  if (laptopLevelRefs_.empty())
    for (std::string_view stem : LaptopKeys) laptopLevelRefs_.emplace_back(keys::Tech(stem, "Level"));
  return store->GetInt(laptopLevelRefs_[static_cast<size_t>(id)], 0);
}

std::string Laptop::LaptopTitle(int id) const {
  if (id < 0 || id >= kLaptopCharacteristics) return "";
  if (laptopTitleRefs_.empty())
    for (std::string_view stem : LaptopKeys) laptopTitleRefs_.emplace_back(keys::Tech(stem, "Title"));
  const StateStore::StringRef& r = laptopTitleRefs_[static_cast<size_t>(id)];
  // A characteristic without a stored title is shown under its key stem.
  return store->GetString(r, std::string(LaptopKeys[static_cast<size_t>(id)]));
}

std::string Laptop::LaptopValueText(int id, int level, const std::string& def) const {
  if (id < 0 || id >= kLaptopCharacteristics) return def;
  const std::string_view stem = LaptopKeys[static_cast<size_t>(id)];
  // The tables have a few levels; a level beyond any of them is read without a reference.
  constexpr int kLevels = 64;
  if (level < 0 || level >= kLevels) return store->GetString(keys::Tech(stem, "Value", level), def);
  // The position in the list is the level, so references are added in order without gaps: asking
  // for level 3 first makes those for 0, 1 and 2 as well.
  auto& refs = laptopValueRefs_[static_cast<size_t>(id)];
  while (refs.size() <= static_cast<size_t>(level)) refs.emplace_back(keys::Tech(stem, "Value", static_cast<int>(refs.size())));
  return store->GetString(refs[static_cast<size_t>(level)], def);
}

// The id is not checked here, so callers must pass one from 0 to 31. The names in kFigures are
// indexed by the value of LaptopFigure and have to follow its order.
int Laptop::LaptopTech(int id, LaptopFigure figure, int level, int def) const {
  static constexpr std::array<std::string_view, 4> kFigures{"ProductionCost", "EnergyConsumption", "HeatRelease", "IntValue"};
  const auto f = static_cast<size_t>(figure);
  const std::string_view stem = LaptopKeys[static_cast<size_t>(id)];
  constexpr int kLevels = 128;  // the longest tables have 76 levels
  // A level of -1, which a characteristic can hold for a moment while it is being reset, also
  // takes this direct path and does not index the list.
  if (level < 0 || level >= kLevels) return store->GetInt(keys::Tech(stem, kFigures[f], level), def);
  // One flat array holds the lists of all four figures, 32 characteristics after another: figure 2
  // of characteristic 5 is at 2 x 32 + 5 = 69.
  auto& refs = laptopFigureRefs_[f * kLaptopCharacteristics + static_cast<size_t>(id)];
  while (refs.size() <= static_cast<size_t>(level)) refs.emplace_back(keys::Tech(stem, kFigures[f], static_cast<int>(refs.size())));
  return store->GetInt(refs[static_cast<size_t>(level)], def);
}

void Laptop::PaintLaptop(int id) { PaintLaptop(id, LaptopLevel(id)); }

// The caller passes a level it has already read, which saves a second look into the store. The
// down button is grey at 0, the up button at the researched level.
void Laptop::PaintLaptop(int id, int level) {
  const auto i = static_cast<size_t>(id);
  const int v = LaptopValues[i];
  if (i < LaptopDownButtons.size() && LaptopDownButtons[i]) LaptopDownButtons[i]->color = v != 0 ? EnabledColor : DisabledColor;
  if (i < LaptopUpButtons.size() && LaptopUpButtons[i]) LaptopUpButtons[i]->color = v >= level ? DisabledColor : EnabledColor;
}

void Laptop::UpLaptopCreation(int id) {
  if (id < 0 || id >= kLaptopCharacteristics || LaptopValues.size() != static_cast<size_t>(kLaptopCharacteristics)) return;
  // A reference into LaptopValues, so the screen-size test below already sees the raised value.
  int& v = LaptopValues[static_cast<size_t>(id)];
  const int level = LaptopLevel(id);
  // A value of -1 passes even at level 0. ResetLaptopCreation, MaxLaptopBattery and the power
  // sizing use this: they set a value one too low and let this method take the last step.
  if (v + 1 > level) {
    Play(ErrorSound);
    return;
  }
  ++v;
  // Both the angles and the size can break the limit, so both are tested. A size stepped beyond it
  // is put straight back to the limit. The clamp keeps the index within the table's entries 0 to
  // 4.
  if ((id == 1 || id == 3) && LaptopValues[3] > LaptopAnglesMaxScreenSize[static_cast<size_t>(std::clamp(LaptopValues[1], 0, 4))]) {
    LaptopValues[3] = LaptopAnglesMaxScreenSize[static_cast<size_t>(std::clamp(LaptopValues[1], 0, 4))];
    ShowLaptopValue(3);
  }
  Play(ClickSound);
  UpdateLaptopCreation(id);
  // Painted last, because the recalculation may itself move the power or cooling value and the
  // buttons should show the final one.
  PaintLaptop(id, level);
}

void Laptop::DownLaptopCreation(int id) {
  if (id < 0 || id >= kLaptopCharacteristics || LaptopValues.size() != static_cast<size_t>(kLaptopCharacteristics)) return;
  int& v = LaptopValues[static_cast<size_t>(id)];
  if (v - 1 < 0) {
    Play(ErrorSound);
    return;
  }
  --v;
  // Read after the step, since lowering the angles changes the limit itself and the size may have
  // to follow it down.
  const int limit = LaptopAnglesMaxScreenSize[static_cast<size_t>(std::clamp(LaptopValues[1], 0, 4))];
  if ((id == 1 || id == 3) && LaptopValues[3] > limit) {
    LaptopValues[3] = limit;
    ShowLaptopValue(3);
    // The size's buttons are painted here because the call at the end covers the stepped
    // characteristic, which may be the angles.
    PaintLaptop(3);
  }
  Play(ClickSound);
  UpdateLaptopCreation(id);
  PaintLaptop(id);
}

void Laptop::UpdateLaptopCreation(int id) {
  ShowLaptopValue(id);
  // During a bulk change the text alone is updated. This also ends the recursion when
  // UpdateLaptopParametrs steps power and cooling through UpLaptopCreation.
  if (InInzializing) return;
  // The id is passed on so that a power or cooling level the player has just chosen is not raised
  // again at once.
  UpdateLaptopParametrs(id);
  UpdateLaptopDesign();
  // Characteristic 15 bounds the disk tabs, so a chosen tab beyond it moves to the last one left:
  // tab 2 with a value of 1 becomes tab 1.
  if (id == 15) SelectLaptopDisk(std::min(LaptopSelectedDisk, LaptopValues[15]));
}

void Laptop::MaxLaptopBattery() {
  if (LaptopValues.size() != static_cast<size_t>(kLaptopCharacteristics)) return;
  // Set one below the researched level, so that the ordinary step up writes the text, recalculates
  // and paints the buttons.
  LaptopValues[27] = LaptopLevel(27) - 1;
  UpLaptopCreation(27);
}

// Here i is the characteristic, 16 to 18, and id the option chosen for it. An option above the
// researched level is ignored without a sound.
void Laptop::SelectLaptopScreen(int i, int id) {
  if (LaptopValues.size() != static_cast<size_t>(kLaptopCharacteristics)) return;
  const int n = LaptopLevel(i);
  if (id < 0 || id > n) return;
  Play(ClickSound);
  LaptopValues[static_cast<size_t>(i)] = id;
  ImageList& row = i == 16 ? LaptopScreenTechnologyButtons : i == 17 ? LaptopScreenResolutionButtons : LaptopScreenRefreshrateButtons;
  // The researched options are dimmed before the chosen one is lit; images beyond the level keep
  // the alpha they had.
  for (int b = 0; b <= n; ++b) Alpha(row, static_cast<size_t>(b), 0.15f);
  Alpha(row, static_cast<size_t>(id), 0.45f);
  ShowLaptopValue(i);
  // The 0 stands for a change to something other than power or cooling, so both may be raised to
  // cover the new load.
  UpdateLaptopParametrs(0);
  if (i != 18 && !InInzializing) UpdateLaptopDesign();
}

// The toggle is switched by the studio without its change event; a player's switch comes here once.
void Laptop::OnTouchScreenValueChaned() {
  if (touchScreenSync_ || LaptopValues.size() != static_cast<size_t>(kLaptopCharacteristics)) return;
  const bool on = LaptopTouchScreenToggle && LaptopTouchScreenToggle->isOn;
  // Without the research the toggle is put back and the characteristic keeps its value, so the
  // figures need no new calculation.
  if (on && LaptopLevel(19) <= 0) {
    touchScreenSync_ = true;
    LaptopTouchScreenToggle->SetIsOn(false, false);
    touchScreenSync_ = false;
    Play(ErrorSound);
    return;
  }
  Play(ClickSound);
  LaptopValues[19] = on ? 1 : 0;
  ShowLaptopValue(19);
  UpdateLaptopParametrs(0);
}

void Laptop::LaptopSpecialFunction(int id) {
  if (id < 0 || id > 2 || LaptopValues.size() != static_cast<size_t>(kLaptopCharacteristics)) return;
  const auto i = static_cast<size_t>(20 + id);
  // Switching off is tested first and needs no research; the level matters for switching on alone.
  // The ids 0 to 2 stand for characteristics 20 to 22.
  if (LaptopValues[i] == 1) {
    LaptopValues[i] = 0;
    Alpha(LaptopSpecialFunctionButons, static_cast<size_t>(id), 0.2f);
  } else if (LaptopLevel(static_cast<int>(i)) < 1) {
    Play(ErrorSound);
    UpdateLaptopParametrs(0);
    return;
  } else {
    LaptopValues[i] = 1;
    Alpha(LaptopSpecialFunctionButons, static_cast<size_t>(id), 0.4f);
  }
  Play(ClickSound);
  ShowLaptopValue(static_cast<int>(i));
  UpdateLaptopParametrs(0);
}

void Laptop::SelectLaptopRAMAmount(int id) {
  if (LaptopValues.size() != static_cast<size_t>(kLaptopCharacteristics)) return;
  if (id < 0 || id > LaptopLevel(14)) return;
  Play(ClickSound);
  // The old image is dimmed before the new one is lit, so that choosing the same amount again
  // leaves it lit. The max turns a value of -1 into a usable index.
  Alpha(LaptopRAMImages, static_cast<size_t>(std::max(LaptopValues[14], 0)), 0.15f);
  LaptopValues[14] = id;
  Alpha(LaptopRAMImages, static_cast<size_t>(id), 0.4f);
  ShowLaptopValue(14);
  UpdateLaptopParametrs(0);
}

// --- the recalculation ---------------------------------------------------------------------------------

// What the slots' parts add: the price the player pays and the cost the press judges, and the
// processor's, graphics card's and memory's energy and heat (memory once per module).
void Laptop::AddParts(const SlotParts& parts, int& cost, int& real, int& energy, int& heat) const {
  const auto& L = LaptopValues;
  // The chosen option is a level; its IntValue is the number of modules. A missing entry counts as
  // one module, so the memory is not lost from the sums.
  const int a = LaptopTech(14, LaptopFigure::IntValue, L[14], 1);
  for (int s = 0; s < kLaptopSlots; ++s) {
    const LaptopPart& p = parts[static_cast<size_t>(s)];
    if (p.empty) continue;
    const std::string K(LaptopSlotKind(s));
    // Points and production cost are divided by 25, the same ratio as the designer's recommended
    // price: an own system of 500 points adds 20 to the judged cost and nothing to the paid one.
    if (s == 4) {  // the operating system: an own one is free to the player
      if (p.own) {
        real += store->GetInt(keys::Product(keys::kOS, "Points", p.n), 0) / 25;
      } else {
        cost += store->GetInt(keys::Entry("Price", p.e), 0);
        real += store->GetInt(keys::Entry("ProductionCost", p.e), 0) / 25;
      }
      continue;
    }
    // For an own part both sums take its production cost. A bought part costs the player its
    // price, while the press judges it by its production cost.
    const int P = p.own ? store->GetInt(keys::Product(K, "ProductionCost", p.n), 0) : store->GetInt(keys::Entry("Price", p.e), 0);
    const int R = p.own ? store->GetInt(keys::Product(K, "ProductionCost", p.n), 0) : store->GetInt(keys::Entry("ProductionCost", p.e), 0);
    // Slot 2 is the memory: with two modules of 40 dollars, 80 are added, and energy and heat are
    // doubled in the same way.
    const int m = s == 2 ? a : 1;
    cost += m * P;
    real += m * R;
    if (s <= 2) {
      energy += m * LaptopPartInt(p, s, "EnergyConsumption", "EnergyConsumption");
      // An own graphics card's record is read for no heat: the card's heat is the laptop's cooling's.
      if (!(s == 1 && p.own)) heat += m * LaptopPartInt(p, s, "HeatRelease", "HeatRelease");
    }
  }
}

void Laptop::UpdateLaptopParametrs(int charId) {
  // The flag blocks this method while a reset is running and while its own last steps below go
  // through UpLaptopCreation.
  if (InInzializing || LaptopValues.size() != static_cast<size_t>(kLaptopCharacteristics)) return;
  const auto& L = LaptopValues;
  using F = LaptopFigure;
  auto tech = [&](int i, F figure) { return LaptopTech(i, figure, L[static_cast<size_t>(i)]); };
  int energy = 0, heat = 0, cost = 0;
  // Characteristic 0 scales the cost of the screen parts, a tenth per level: at level 5 the factor
  // is 1.5, and a part of 200 costs 300. Characteristics 3 and 16 to 19 add cost but no energy or
  // heat.
  const float f = 1.0f + 0.1f * static_cast<float>(L[0]);
  for (int i = 0; i <= 27; ++i) {
    if (i == 3 || (i >= 16 && i <= 19)) {
      cost += static_cast<int>(f * static_cast<float>(tech(i, F::ProductionCost)));
    } else if (i == 8) {
      // The cost of characteristic 8 counts once per unit of characteristic 7, so it is nothing
      // while that is 0.
      cost += tech(8, F::ProductionCost) * L[7];
    } else {
      energy += tech(i, F::EnergyConsumption);
      heat += tech(i, F::HeatRelease);
      cost += tech(i, F::ProductionCost);
    }
  }
  // Up to here the paid and the judged cost are the same; AddParts is where they part.
  int real = cost;

  // The parts are looked up once and used again for the empty-slot text and the compatibility
  // check, so all three work from the same set.
  const SlotParts parts = LaptopUsedSlotParts();
  AddParts(parts, cost, real, energy, heat);

  // Power and cooling are raised until they cover the load, never lowered.
  int p = L[28], c = L[29];
  const int pMax = LaptopLevel(28), cMax = LaptopLevel(29);
  // When the player has just stepped power or cooling, that one is left as chosen, even if it is
  // too weak; the compatibility check then reports the shortfall.
  const bool sizePower = charId != 28, sizeCooling = charId != 29;
  // The two depend on each other: the cooling draws energy that the power must cover, and the
  // power supply gives off heat that the cooling must take. Raising one can therefore make the
  // other fall short, which is why they are settled in a loop.
  auto powerShort = [&] {
    return sizePower && p < pMax &&
           LaptopTech(28, F::IntValue, p) < energy + LaptopTech(29, F::EnergyConsumption, c);
  };
  auto coolingShort = [&] {
    return sizeCooling && c < cMax &&
           LaptopTech(29, F::IntValue, c) < heat + LaptopTech(28, F::HeatRelease, p);
  };
  // Each round raises the power while it falls short, then the cooling while it falls short of the
  // heat with that power; each test is made once for the levels it reads.
  for (;;) {
    const bool power = powerShort();
    bool cooling = !power && coolingShort();
    // The loop ends because each further round raises at least one of the two and neither goes
    // above its researched level. At that limit a shortfall can remain, and the compatibility
    // check names it.
    if (!power && !cooling) break;
    if (power) {
      ++p;
      // Tested again with the raised power, whose heat may differ from that of the level before.
      cooling = coolingShort();
    }
    if (cooling) ++c;
  }
  // With the flag set, the two steps up write their texts and paint their buttons but start no new
  // recalculation.
  InInzializing = true;
  LaptopValues[28] = p - 1;
  LaptopValues[29] = c - 1;
  UpLaptopCreation(28);
  UpLaptopCreation(29);
  // Power and cooling are left out of the sum over 0 to 27 because their levels are settled just
  // above. The lambda reads the values through a reference and so takes the final ones.
  for (int i : {28, 29}) {
    energy += tech(i, F::EnergyConsumption);
    heat += tech(i, F::HeatRelease);
    cost += tech(i, F::ProductionCost);
    real += tech(i, F::ProductionCost);
  }
  InInzializing = false;

  LaptopProductionCost = cost;
  LaptopRealProductionCost = real;
  LaptopEnergyConsumption = energy;
  LaptopHeatRelease = heat;
  Set(LaptopParametrs, 0, std::to_string(cost) + "$");
  Set(LaptopParametrs, 1, std::to_string(energy) + "w");
  Set(LaptopParametrs, 2, std::to_string(heat) + "w");
  Set(LaptopParametrs, 3, studio_.design.strings[2] + std::to_string(cost) + "$");

  // The battery: watt-hours over the load, four times, to one decimal.
  if (energy > 0) {
    const float hours = static_cast<float>(LaptopTech(27, F::IntValue, L[27])) / static_cast<float>(energy) * 4.0f;
    LaptopBatteryHours = CustomMath::Round(hours, 1);
  } else {
    LaptopBatteryHours = -1;
  }
  Set(LaptopParametrs, 4, LaptopBatteryText());

  // Called after the new cost has been stored, since price and profit are worked out from it.
  OnLaptopPriceChanged();
  if (LaptopNeededPointsText)
    LaptopNeededPointsText->text = LanguageController::GetCapString("studio_development_points") + ": " +
                                   std::to_string(std::max(studio_.design.NeededPoints(7, LaptopRealProductionCost), 0));
  if (EmptySlotsText) {
    EmptySlotsText->text = LaptopEmptySlotsText(parts);
    EmptySlotsText->gameObject()->SetActive(!EmptySlotsText->text.empty());
  }
  // Last, because the rules compare against the heat and energy stored above.
  CheckLaptopCompatability(parts[0], parts[1], parts[2]);
}

// The price: the slider's multiple of the production cost.
void Laptop::OnLaptopPriceChanged() {
  const float multiple = LaptopPriceSlider ? LaptopPriceSlider->value : creation::kPriceStart;
  // Cut to whole dollars: a multiple of 1.5 on a cost of 333 gives 499, and the profit shown is
  // 166.
  LaptopPrice = static_cast<int>(multiple * static_cast<float>(LaptopProductionCost));
  if (LaptopPriceText) LaptopPriceText->text = LanguageController::GetCapString("price") + ": " + std::to_string(LaptopPrice) + "$";
  if (LaptopProfitText)
    LaptopProfitText->text = LanguageController::GetCapString("profit") + ": " + std::to_string(LaptopPrice - LaptopProductionCost) + "$";
}

std::string Laptop::LaptopBatteryText() const {
  // A negative time means no load was found, and a dash is shown in its place.
  if (LaptopBatteryHours < 0) return "\u2014";
  return LanguageController::GetString("up_to") + cw::num::FloatText(LaptopBatteryHours) + LanguageController::GetString("hours_of_work");
}

// --- compatibility ---------------------------------------------------------------------------------------

bool Laptop::CheckLaptopCompatability() {
  if (LaptopValues.size() != static_cast<size_t>(kLaptopCharacteristics)) return false;
  // Fetches the three parts itself, but the heat and energy are those of the last recalculation.
  return CheckLaptopCompatability(LaptopSlotPart(0), LaptopSlotPart(1), LaptopSlotPart(2));
}

bool Laptop::CheckLaptopCompatability(const LaptopPart& cpu, const LaptopPart& gpu, const LaptopPart& ram) {
  const int a = LaptopTech(14, LaptopFigure::IntValue, LaptopValues[14], 1);
  // The order has to match IncompatabilitiesStrings, as the position picks the message. Equality
  // passes each rule. Memory is compared by total size: two modules of 8 need a processor that
  // takes 16.
  const std::array<bool, 6> fails{
      LaptopPartInt(cpu, 0, "RAMType", "CpuRAMType") < LaptopPartInt(ram, 2, "Type", "RAMType"),
      LaptopPartInt(cpu, 0, "MaxRam", "CpuMaxRAMSize") < LaptopPartInt(ram, 2, "Size", "RAMSize") * a,
      LaptopPartInt(cpu, 0, "RamSpeedMax", "CpuMaxRAMClock") < LaptopPartInt(ram, 2, "Clock", "RAMClock"),
      LaptopTech(29, LaptopFigure::IntValue, LaptopValues[29]) < LaptopHeatRelease,
      LaptopTech(28, LaptopFigure::IntValue, LaptopValues[28]) < LaptopEnergyConsumption,
      LaptopPartInt(gpu, 1, "Resolution", "GpuResolution") < LaptopValues[17]};
  std::string message;
  for (size_t r = 0; r < fails.size(); ++r) {
    if (!fails[r]) continue;
    if (!message.empty()) message += ", ";
    message += IncompatabilitiesStrings[r];
  }
  IncompatabilitiesMessage = message;
  if (IncompatabilitiesText) IncompatabilitiesText->text = message;
  sim::Show(IncompatabilityPing, !message.empty());
  // True means that no rule failed. The message and the ping have been updated by then, so a call
  // made just for the answer also refreshes the screen.
  return message.empty();
}

// --- a new design ----------------------------------------------------------------------------------------

void Laptop::ResetLaptopCreation() {
  if (store->GetInt(keys::Project(keys::kLaptop, keys::ProjectField::NeededPoints), 0) != 0) {
    studio_.design.Refuse(studio_.design.WaitForDevEnding);
    return;
  }
  Play(ClickSound);
  // The many steps below then update texts and buttons only; the figures are worked out once, at
  // the end.
  InInzializing = true;
  // The earlier state is kept and put back, so that a sound the player had muted stays muted.
  const bool wasMuted = ClickSound && ClickSound->mute;
  if (ClickSound) ClickSound->mute = true;
  LaptopValues.assign(kLaptopCharacteristics, 0);
  for (int i = 0; i < kLaptopCharacteristics; ++i) {
    // Starting from -1, the step up lands on 0 and draws the text and buttons on the way.
    LaptopValues[static_cast<size_t>(i)] = -1;
    UpLaptopCreation(i);
  }
  // The whole rows are hidden first; the selections further down bring back the options that are
  // researched.
  for (ImageList* row : {&LaptopScreenTechnologyButtons, &LaptopScreenResolutionButtons, &LaptopScreenRefreshrateButtons})
    for (size_t b = 0; b < row->size(); ++b) Alpha(*row, b, 0);
  for (int k = 0; k < 3; ++k)
    Alpha(LaptopSpecialFunctionButons, static_cast<size_t>(k), LaptopLevel(20 + k) >= 1 ? 0.2f : 0);
  // The component slots: each moved to its first supplier.
  LaptopSelectedDisk = 0;
  LaptopComponentCompanies.fill(-1);
  LaptopComponents.fill(0);
  LaptopComponentNewIDs.fill(-1);
  for (int s = 0; s < kLaptopSlots; ++s) UpLaptopComponentCompany(s);
  // The first disk's tab is already the chosen one and the loop has drawn its line: choosing it
  // again (SelectLaptopDisk(0)) would redraw the same line, so only the tabs are shown.
  if (LaptopValues[15] >= 0) {
    Play(ClickSound);
    ShowLaptopDiskTabs(0);
  }
  const int ramLevel = LaptopLevel(14);
  Alpha(LaptopRAMImages, 1, ramLevel >= 1 ? 0.15f : 0);
  Alpha(LaptopRAMImages, 2, ramLevel >= 2 ? 0.15f : 0);
  Alpha(LaptopRAMImages, 0, 0.4f);
  ResetLaptopLook();
  for (ImageList* row : {&LaptopScreenTechnologyButtons, &LaptopScreenResolutionButtons, &LaptopScreenRefreshrateButtons}) Alpha(*row, 0, 0.4f);
  if (LaptopTouchScreenToggle) {
    touchScreenSync_ = true;
    LaptopTouchScreenToggle->SetIsOn(false, false);
    touchScreenSync_ = false;
  }
  SelectLaptopScreenRefreshRate(0);
  SelectLaptopScreenResolution(0);
  SelectLaptopScreenTechnology(0);
  if (ClickSound) ClickSound->mute = wasMuted;
  // Cleared before the calls below, which would otherwise return without calculating.
  InInzializing = false;
  if (onLaptopReset) onLaptopReset();
  UpdateLaptopParametrs(0);
  // Choosing the current mode again lights its button and has the laptop redrawn with the new
  // defaults.
  SelectLaptopPreviewMode(LaptopPreviewMode);
  SelectLaptopComponentSection(0);
}

// The look's defaults, in the studio: nothing of the previous design's look is kept.
void Laptop::ResetLaptopLook() {
  Creation& s = studio_;
  // The sizes are stepped up from 50 (the click is muted), which also sizes the lid's texts and
  // their glows.
  s.look.FontSize = s.look.BoxFontSize = s.look.CompanyNameFontSize = 50;
  for (int id : {10, 11, 9}) s.UpFontSize(id);
  s.look.logoSize = s.look.laptopLogoSize = 5;
  s.look.LogoPositions[6] = s.look.LogoPositions[7] = {0, 0};
  s.look.LogoColors[6] = s.look.LogoColors[7] = {0, 0, 0, 1};
  s.look.LaptopNameColor = s.look.LaptopCompanyNameColor = s.look.LogoColors[8] = s.look.LogoColors[9] = CreationLook::kLaptopLidTextColor;
  s.look.LaptopNameYPosition = CreationLook::kLaptopNameY;
  s.look.LaptopCompanyNameYPosition = CreationLook::kLaptopCompanyNameY;
  for (size_t i : {size_t{6}, size_t{7}, size_t{8}, size_t{9}})
    if (s.look.AlfaPalleteColorIcons[i]) s.look.AlfaPalleteColorIcons[i]->color = s.look.LogoColors[i];
  // The logos are resized after logoSize and laptopLogoSize have been set back, so the new sizes
  // are the ones applied.
  s.UpdateLogoSize(6);
  s.UpdateLogoSize(7);
  s.look.LaptopColors = s.look.LaptopDefaultColors;
  for (size_t c = 0; c < s.look.LaptopColorIcons.size() && c < s.look.LaptopColors.size(); ++c)
    if (s.look.LaptopColorIcons[c]) s.look.LaptopColorIcons[c]->color = s.look.LaptopColors[c];
  s.look.LaptopSections = {true, true, true};
  for (auto& t : s.look.DesignSectionToggles)
    if (t) t->SetIsOn(true, false);
  s.SelectDesignSection(0);
  s.look.LaptopCameraX = 0;
}

void Laptop::UpdateLaptopDesign() {
  // The drawing is left to a callback; with none set, the values change and nothing is redrawn.
  if (onLaptopDesign) onLaptopDesign();
}

void Laptop::SelectLaptopPreviewMode(int id) {
  if (id < 0 || id > 4) return;
  for (size_t b = 0; b < PreviewModeButtons.size(); ++b) Alpha(PreviewModeButtons, b, 0.2f);
  Alpha(PreviewModeButtons, static_cast<size_t>(id), 0.4f);
  LaptopPreviewMode = id;
  UpdateLaptopDesign();
}

// A back-cover element switched off also loses its backlight, two steps down.
void Laptop::OnLaptopDesignSectionChanged(int id) {
  if (id < 0 || id > 2) return;
  const auto i = static_cast<size_t>(id);
  Creation& s = studio_;
  // With a toggle its state decides; without one, each call flips the stored state.
  const bool on = i < s.look.DesignSectionToggles.size() && s.look.DesignSectionToggles[i] ? s.look.DesignSectionToggles[i]->isOn : !s.look.LaptopSections[i];
  Play(ClickSound);
  s.look.LaptopSections[i] = on;
  s.look.ShowDesignSections();
  if (!on && LaptopValues.size() == static_cast<size_t>(kLaptopCharacteristics)) {
    // The element picks its backlight: 0 goes with characteristic 9, 1 with 11 and 2 with 13. A
    // value of 2 reaches 0 after two steps, and at 0 a further step is refused without changing
    // it.
    static constexpr std::array<int, 3> backlights{9, 11, 13};
    for (int k = 0; k < 2; ++k) DownLaptopCreation(backlights[i]);
  }
  UpdateLaptopDesign();
}

void Laptop::ConfirmLaptopName() {
  if (!LaptopNameInput) return;
  LaptopName = LaptopNameInput->text;
  // An empty name is stored but goes no further: no redraw, quick fill or template follows it.
  if (LaptopName.empty()) return;
  UpdateLaptopDesign();
  // Both extras depend on their toggles, and the components are filled before the template is
  // applied to the look.
  if (studio_.design.MaxCharcateristicsToggles[6] && studio_.design.MaxCharcateristicsToggles[6]->isOn) QuickFillLaptop();
  if (studio_.look.DesignTemplateToggles[6] && studio_.look.DesignTemplateToggles[6]->isOn) studio_.look.ApplyLaptopTemplate();
}
