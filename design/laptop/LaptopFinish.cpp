// The laptop's quick fill, its development start and its record: the checks (no project running,
// the office open, the parts compatible, every slot in use filled, points to develop), the product's
// number, the levels with the laptops' technology progress, the slots' parts and the look.
#include <algorithm>

#include "design/Creation.h"
#include "design/MainSceneUIAnimations.h"
#include "design/laptop/Laptop.h"
#include "platform/core/Log.h"
#include "simulation/OfficesController.h"
#include "store/Keys.h"

void Laptop::QuickFillLaptop() {
  if (LaptopValues.size() != static_cast<size_t>(kLaptopCharacteristics)) return;
  InInzializing = true;
  for (int i : LaptopCharRange) {
    const int level = LaptopLevel(i);
    LaptopValues[static_cast<size_t>(i)] = level - 1;
    UpLaptopCreation(i);
  }
  // The controls that are not steppers show their new values: the touch-screen switch (without its
  // change handler), the three screen selectors, and each special function switched on once from
  // off, which answers with the error sound where it is not researched.
  if (LaptopTouchScreenToggle) LaptopTouchScreenToggle->SetIsOn(LaptopValues[19] == 1, false);
  for (int i : {18, 16, 17}) SelectLaptopScreen(i, LaptopValues[static_cast<size_t>(i)]);
  for (int f = 0; f < 3; ++f) {
    LaptopValues[static_cast<size_t>(20 + f)] = 0;
    LaptopSpecialFunction(f);
  }
  InInzializing = false;
  UpdateLaptopParametrs(0);
  UpdateLaptopDesign();
}

void Laptop::FinishLaptopCreation() {
  Creation& s = studio_;
  if (store->GetInt(keys::Project(keys::kLaptop, keys::ProjectField::NeededPoints), 0) != 0) {
    s.design.Refuse(s.design.WaitForDevEnding);
    return;
  }
  if (LaptopValues.size() != static_cast<size_t>(kLaptopCharacteristics)) return;
  if (store->GetInt(keys::OfKind(keys::kLaptop, "OfficeOpened"), 0) != 1) {
    s.design.Refuse(s.design.OfficeClosedError);
    return;
  }
  if (!CheckLaptopCompatability()) {
    Play(ErrorSound);
    return;
  }
  // Every slot the laptop uses holds a component (a disk slot beyond the disk amount is not used).
  if (const std::vector<int> empty = LaptopEmptySlots(); !empty.empty()) {
    const int slot = empty.front();
    cw::Log::Warning("Development of a laptop refused: component slot " + std::to_string(slot) + " (" +
                     std::string(LaptopSlotKind(slot)) + ") has no supplier yet");
    s.design.Refuse(s.design.EmptySlotError);
    return;
  }
  const int needed = s.design.NeededPoints(7, LaptopRealProductionCost);
  if (needed <= 0) {
    cw::Log::Error("Development of a laptop refused: it needs " + std::to_string(needed) + " development points at real cost " +
                   std::to_string(LaptopRealProductionCost));
    s.design.Refuse(s.design.ZeroCostError);
    return;
  }
  Play(ClickSound);
  if (s.mainSceneUIAnimations) s.mainSceneUIAnimations->CloseCreation(6);
  const int n = store->GetInt(keys::Amount(keys::kLaptop), 0) + 1;
  store->SetInt(keys::Amount(keys::kLaptop), n);
  WriteLaptopRecord(n);
  store->SetInt(keys::Project(keys::kLaptop, keys::ProjectField::NeededPoints), needed);
  store->SetString(keys::Product(keys::kLaptop, "Name", n), LaptopName);
  store->SetInt(keys::Product(keys::kLaptop, "Price", n), LaptopPrice);
  store->SetInt(keys::Product(keys::kLaptop, "ProductionCost", n), LaptopProductionCost);
  store->SetString(keys::Project(keys::kLaptop, keys::ProjectField::Name), LaptopName);
  if (s.officesController) s.officesController->DailyUpdate();
}

void Laptop::WriteLaptopRecord(int n) {
  // The levels, and the technology progress: steps beyond every earlier laptop, and whether every
  // counted characteristic is at the last level of its table.
  int updates = 0, atEnd = 0, counted = 0;
  if (laptopMaxRefs_.empty())
    for (int id = 0; id < kLaptopCharacteristics; ++id)
      laptopMaxRefs_.emplace_back(keys::MaxValue(keys::kLaptop, id, LaptopKeys[static_cast<size_t>(id)]));
  for (int id = 0; id < kLaptopCharacteristics; ++id) {
    const std::string_view stem = LaptopKeys[static_cast<size_t>(id)];
    const int level = LaptopValues[static_cast<size_t>(id)];
    store->SetInt(keys::Product(keys::kLaptop, creation::LaptopRecordFields[static_cast<size_t>(id)], n), level);
    if (id > 29) continue;
    if (id != 5 && id != 10 && id != 12) {
      const StateStore::IntRef& maxKey = laptopMaxRefs_[static_cast<size_t>(id)];
      const int old = store->GetInt(maxKey, 0);
      if (level > old) {
        updates += level - old;
        store->SetInt(maxKey.key, level);
      }
    }
    if (id == 5 || id == 6 || (id >= 9 && id <= 12)) continue;
    ++counted;
    if (store->GetInt(keys::Tech(stem, "ResearchPrice", level + 1), -1) == -1) ++atEnd;
  }
  store->SetInt(keys::OfKind(keys::kLaptop, "TechUpdates"), atEnd == counted ? -1 : updates);

  store->SetInt(keys::Product(keys::kLaptop, "RealProductionCost", n), LaptopRealProductionCost);
  store->SetInt(keys::Product(keys::kLaptop, "EnergyConsumption", n), LaptopEnergyConsumption);
  for (int s = 0; s < kLaptopSlots; ++s) {
    const auto i = static_cast<size_t>(s);
    const int supplier = LaptopComponentCompanies[i];
    store->SetInt(keys::ProductPart(keys::kLaptop, n, "ComponentCompany", s), supplier);
    store->SetInt(keys::ProductPart(keys::kLaptop, n, "Component", s), supplier >= 0 ? LaptopComponentNewIDs[i] : LaptopComponents[i]);
  }
  WriteLaptopLook(n);
}

// The look the studio holds for the laptop, into its record.
void Laptop::WriteLaptopLook(int n) {
  const Creation& s = studio_;
  for (size_t c = 0; c < s.look.LaptopColors.size(); ++c)
    store->SetColor(keys::ProductPart(keys::kLaptop, n, "Color", static_cast<int>(c)), s.look.LaptopColors[c]);
  for (size_t k = 0; k < s.look.LaptopSections.size(); ++k)
    store->SetBool(keys::ProductPart(keys::kLaptop, n, "Toggle", static_cast<int>(k)), s.look.LaptopSections[k]);
  store->SetColor(keys::Product(keys::kLaptop, "LogoColor", n), s.look.LogoColors[6]);
  store->SetColor(keys::Product(keys::kLaptop, "BoxLogoColor", n), s.look.LogoColors[7]);
  store->SetVector2(keys::Product(keys::kLaptop, "LogoPosition", n), {s.look.LogoPositions[6].x, s.look.LogoPositions[6].y});
  store->SetVector2(keys::Product(keys::kLaptop, "BoxLogoPosition", n), {s.look.LogoPositions[7].x, s.look.LogoPositions[7].y});
  const float lid = CreationLook::LogoSide(s.look.laptopLogoSize), box = CreationLook::LogoSide(s.look.logoSize);
  store->SetVector2(keys::Product(keys::kLaptop, "LogoSize", n), {lid, lid});
  store->SetVector2(keys::Product(keys::kLaptop, "BoxLogoSize", n), {box, box});
  store->SetColor(keys::Product(keys::kLaptop, "NameColor", n), s.look.LaptopNameColor);
  store->SetColor(keys::Product(keys::kLaptop, "CompanyNameColor", n), s.look.LaptopCompanyNameColor);
  store->SetInt(keys::Product(keys::kLaptop, "NameFontSize", n), s.look.FontSize);
  store->SetInt(keys::Product(keys::kLaptop, "CompanyNameFontSize", n), s.look.CompanyNameFontSize);
  store->SetFloat(keys::Product(keys::kLaptop, "NameYPosition", n), s.look.LaptopNameYPosition);
  store->SetFloat(keys::Product(keys::kLaptop, "CompanyNameYPosition", n), s.look.LaptopCompanyNameYPosition);
  const float cameraY = CameraScreenSizeYs[static_cast<size_t>(std::clamp(LaptopValues[3], 0, 4))];
  store->SetVector2(keys::Product(keys::kLaptop, "CameraPosition", n), {s.look.LaptopCameraX, cameraY});
  store->SetInt(keys::Product(keys::kLaptop, "BoxNameFontSize", n), s.look.BoxFontSize);
}
