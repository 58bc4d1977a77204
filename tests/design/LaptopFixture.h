#pragma once
// The studio with the laptop configurator's texts and buttons, over a store that holds only the
// table rows and products a test writes, so every figure is one a reader can add up by hand.
#include <string>

#include "design/StudioFixture.h"

struct LaptopScene : StudioScene {
  Creation& c = *creation;

  explicit LaptopScene(bool tables = false) : StudioScene(tables) {
    auto texts = [&](Creation::TextList& list, int n) {
      for (int i = 0; i < n; ++i) list.push_back(scene->CreateObject("T")->AddComponent<cw::ui::Text>());
    };
    auto images = [&](Creation::ImageList& list, int n) {
      for (int i = 0; i < n; ++i) list.push_back(scene->CreateObject("I")->AddComponent<cw::ui::Image>());
    };
    texts(c.laptop.LaptopTexts, 32);
    texts(c.laptop.LaptopParametrs, 5);
    images(c.laptop.LaptopUpButtons, 32);
    images(c.laptop.LaptopDownButtons, 32);
    for (auto* l : {&c.laptop.LaptopComponentTexts, &c.laptop.LaptopComponentCompanyTexts, &c.laptop.LaptopComponentDescriptions, &c.laptop.LaptopComponentPrices,
                    &c.laptop.LaptopComponentEnergyConsumptions, &c.laptop.LaptopComponentHeatReleases})
      texts(*l, 5);
    for (auto* l : {&c.laptop.ComponentProgressBars1, &c.laptop.ComponentProgressBars2, &c.laptop.LaptopComponentsUpButtons, &c.laptop.LaptopComponentsDownButtons})
      images(*l, 5);
    images(c.laptop.LaptopOSCompanyButtons, 2);
    images(c.laptop.LaptopDiskImages, 3);
    c.laptop.IncompatabilityPing = scene->CreateObject("IncompatabilityPing", nullptr, false);
    c.laptop.IncompatabilitiesText = scene->CreateObject("IncompatabilitiesText")->AddComponent<cw::ui::Text>();
    c.design.EmptySlotError = Notice("EmptySlotError");
    c.design.OfficeClosedError = Notice("OfficeClosedError");
    store->SetInt("LaptopOfficeOpened", 1);
    for (int i = 0; i < 6; ++i) c.laptop.IncompatabilitiesStrings[static_cast<size_t>(i)] = "rule" + std::to_string(i + 1);
  }

  void Int(const std::string& k, int v) { store->SetInt(k, v); }
  // A characteristic's researched level and its row at level L.
  void Row(const std::string& stem, int L, int cost, int energy = 0, int heat = 0) {
    Int(keys::Tech(stem, "ProductionCost", L), cost);
    if (energy) Int(keys::Tech(stem, "EnergyConsumption", L), energy);
    if (heat) Int(keys::Tech(stem, "HeatRelease", L), heat);
  }
  // Rival k of a slot kind is roster company `roster`, which has released the given timeline entries.
  void Rival(const std::string& kind, int k, int roster, std::initializer_list<int> entries) {
    Int(keys::KindIndexed(kind, "CompanyName", k), roster);
    Int(keys::KindIndexed(kind, "CompanyComponents", roster), static_cast<int>(entries.size()));
    int j = 0;
    for (int e : entries) Int(keys::RivalProduct(kind, roster, j++), e);
  }
  // Timeline entry e: its price, production cost, energy and heat.
  void Entry(int e, int price, int cost, int energy = 0, int heat = 0, const std::string& name = "") {
    Int(keys::Entry("Price", e), price);
    Int(keys::Entry("ProductionCost", e), cost);
    Int(keys::Entry("EnergyConsumption", e), energy);
    Int(keys::Entry("HeatRelease", e), heat);
    if (!name.empty()) store->SetString(keys::Entry("Name", e), name);
  }
  // The player's own product n of a kind with its production cost, energy and heat.
  void Own(const std::string& kind, int n, int cost, int energy = 0, int heat = 0) {
    const std::string s = std::to_string(n);
    Int(keys::OfKind(kind, "OfficeOpened"), 1);
    Int(keys::Amount(kind), std::max(n, store->GetInt(keys::Amount(kind), 0)));
    Int(keys::Product(kind, "ProductionCost", n), cost);
    Int(keys::Product(kind, "EnergyConsumption", n), energy);
    Int(keys::Product(kind, "HeatRelease", n), heat);
    store->SetString(keys::Product(kind, "Name", n), kind + " " + s);
  }
  // Power and cooling that always cover the load, so a test of the cost sees no sizing.
  void AmplePowerAndCooling() {
    Int("LaptopPowerIntValue0", 100000);
    Int("LaptopCoolingIntValue0", 100000);
  }
  void NameLaptop() { c.laptop.LaptopName = "Aero"; }
  int Supplier(int s) { return c.laptop.LaptopComponentCompanies.at(static_cast<size_t>(s)); }
  int Product(int s) { return c.laptop.LaptopComponents.at(static_cast<size_t>(s)); }
  std::string Param(int i) { return c.laptop.LaptopParametrs.at(static_cast<size_t>(i))->text; }
  std::string RowText(Creation::TextList& list, int r) { return list.at(static_cast<size_t>(r))->text; }
};
