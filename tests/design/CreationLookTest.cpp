// The look pages and the first page's shortcuts on the new game's technology tables: the colour
// pickers, font and logo sizes, the backlight switch, the quick fill and the design templates, and
// the look reaching the product record.
#include <gtest/gtest.h>

#include <limits>

#include "design/DragScript.h"
#include "design/StudioFixture.h"

namespace {

using namespace creation;
using cw::ui::Color;

struct Look : ::testing::Test {
  StudioScene s;
  Creation& c = *s.creation;
  StateStore& st = *s.store;
  std::array<cw::ui::Slider*, 3> sliders{};

  Look() {
    for (int k = 0; k < kComponentKinds; ++k) {
      const auto at = static_cast<size_t>(k);
      c.design.NameInputs[at] = Make("NameInput")->AddComponent<cw::ui::InputField>();
      c.design.MaxCharcateristicsToggles[at] = Make("QuickFill")->AddComponent<cw::ui::Toggle>();
      c.look.DesignTemplateToggles[at] = Make("Template")->AddComponent<cw::ui::Toggle>();
      cw::GameObject* logo = Make("Logo");
      c.look.Logos[at] = logo->AddComponent<cw::ui::RectTransform>();
      c.look.LogoImages[at] = logo->AddComponent<cw::ui::Image>();
      DragScript* h = logo->AddComponent<DragScript>();
      h->moveChild = c.look.Logos[at];
      h->costSize = true;
      h->SetBounds(-200, -150, 200 + (k == kCpu ? 2 * CpuLogoX : 0), 150);
      c.look.Handles[at] = h;
    }
    for (size_t i = 0; i < sliders.size(); ++i) {
      sliders[i] = Make("Slider")->AddComponent<cw::ui::Slider>();
      sliders[i]->maxValue = 255;
      c.look.PalleteSliders[i] = sliders[i];
    }
    c.look.RgbCheckbox = Make("RgbCheckbox")->AddComponent<cw::ui::Toggle>();
  }
  cw::GameObject* Make(const std::string& name) { return s.scene->CreateObject(name); }
  // Every characteristic of kind k researched to `level`.
  void Research(int k, int level) {
    for (int id = 0; id < Creation::ParameterCount(k); ++id) s.Level(c.design.Stem(k, id), level);
  }
  void Confirm(int k, const std::string& name, bool quickFill, bool useTemplate) {
    const auto at = static_cast<size_t>(k);
    c.design.NameInputs[at]->text = name;
    c.design.MaxCharcateristicsToggles[at]->SetIsOn(quickFill, false);
    c.look.DesignTemplateToggles[at]->SetIsOn(useTemplate, false);
    std::array<void (Creation::*)(), kComponentKinds> ops{&Creation::ConfirmCpuName, &Creation::ConfirmGpuName,
                                                          &Creation::ConfirmMotherboardName, &Creation::ConfirmRAMName,
                                                          &Creation::ConfirmPowerSupplyName, &Creation::ConfirmDiskName};
    (c.*ops[at])();
  }
};

TEST_F(Look, QuickFillTakesEveryTechnicalParameterToItsResearchedLevelAndLeavesTheLook) {
  struct Case {
    int kind, first, last;
  };
  for (Case t : {Case{kGpu, 0, 9}, Case{kRAM, 0, 4}, Case{kPowerSupply, 0, 5}, Case{kDisk, 1, 3}}) {
    SCOPED_TRACE(t.kind);
    if (t.kind == kDisk) c.OpenDiskCreation();  // the disk's stems follow its type
    Research(t.kind, 1);
    s.Reset(t.kind);
    Confirm(t.kind, "Nova", true, false);
    for (int id = 0; id < Creation::ParameterCount(t.kind); ++id) {
      const bool technical = id >= t.first && id <= t.last;
      EXPECT_EQ(s.Value(t.kind, id), technical ? 1 : 0) << id;
      if (technical) {
        EXPECT_EQ(s.Text(t.kind, id), c.design.ValueText(t.kind, id)) << id;  // the row shows it
      }
    }
  }
  // With the switch off the name alone is taken.
  s.Reset(kGpu);
  Confirm(kGpu, "Plain", false, false);
  EXPECT_EQ(s.Value(kGpu, 0), 0);
  EXPECT_EQ(c.design.GpuName, "Plain");
  // An empty name applies nothing.
  Confirm(kGpu, "", true, true);
  EXPECT_EQ(s.Value(kGpu, 0), 0);
}

TEST_F(Look, QuickFillKeepsABoardWithinItsFormFactorAndABaseClockBelowTheMaximum) {
  Research(kMotherboard, 3);
  s.Level("MotherboardFormFactor", 1);
  s.Reset(kMotherboard);
  const int memoryLimit = st.GetInt("FormFactorMaxMemorySlots1", -1), gpuLimit = st.GetInt("FormFactorMaxGpuSlots1", -1);
  ASSERT_LT(memoryLimit, 3);  // the second form factor has less room than level 3
  ASSERT_LT(gpuLimit, 3);
  Confirm(kMotherboard, "Board", true, false);
  EXPECT_EQ(s.Value(kMotherboard, 0), 1);
  EXPECT_EQ(s.Value(kMotherboard, 1), memoryLimit);
  EXPECT_EQ(s.Value(kMotherboard, 6), gpuLimit);
  EXPECT_EQ(s.Value(kMotherboard, 2), 3);
  EXPECT_FALSE(c.design.FormFactorMemoryError->activeSelf());  // filled within the limits, nothing refused

  // The processor: the base clock climbs only while the next one stays within the maximum clock.
  s.Level("BasicTactSpeed", 12);
  s.Level("MaximumTactSpeed", 1);
  s.Reset(kCpu);
  Confirm(kCpu, "Zen", true, false);
  EXPECT_EQ(s.Value(kCpu, 2), 1);
  const int maxClock = st.GetInt("MaximumTactSpeedValue1", 0);
  const int base = s.Value(kCpu, 1);
  EXPECT_GT(base, 0);
  EXPECT_LT(base, 12);  // held by the maximum, not by the research
  EXPECT_LE(st.GetInt(keys::Tech("BasicTactSpeed", "Value", base), 0), maxClock);
  EXPECT_GT(st.GetInt(keys::Tech("BasicTactSpeed", "Value", base + 1), 0), maxClock);
  EXPECT_FALSE(c.design.CpuFrequencyErrors[0]->activeSelf());
}

TEST_F(Look, ATemplateRestoresTheLookAndClampsLevelsToTheResearch) {
  Research(kGpu, 3);
  s.Reset(kGpu);
  for (int id = 10; id <= 14; ++id)
    for (int i = 0; i < 3; ++i) c.UpGpuCreation(id);
  c.design.GpuValues[11] = 1;  // the backlight on
  c.look.DesignColors[kGpu][2] = {0.25f, 0.5f, 0.75f, 1};
  c.look.FontSize = 140;
  c.look.BoxFontSize = 60;
  c.look.logoSize = 9;
  c.look.LogoColors[kGpu] = {1, 0, 0, 0.5f};
  c.look.Logos[kGpu]->anchoredPosition = {30, -20};  // dragged there
  c.SaveDesignTemplate(kGpu);
  EXPECT_EQ(st.GetInt("GpuDesignTemplate10", -1), 3);
  EXPECT_EQ(st.GetVector2("GpuDesignTemplateLogoPosition").x, 30);

  // A later design with less research (a template from an earlier game) and the defaults.
  s.Level("GpuDesign", 1);
  s.Reset(kGpu);
  EXPECT_EQ(c.look.FontSize, 80);
  Confirm(kGpu, "Nova", false, true);
  EXPECT_EQ(s.Value(kGpu, 10), 1);  // clamped: one below the saved level would still be above the research
  EXPECT_EQ(s.Value(kGpu, 12), 3);
  EXPECT_EQ(s.Text(kGpu, 10), c.design.ValueText(kGpu, 10));
  EXPECT_EQ(s.Value(kGpu, 11), 1);
  EXPECT_TRUE(c.look.RgbCheckbox->isOn);
  EXPECT_EQ(c.look.DesignColors[kGpu][2], (Color{0.25f, 0.5f, 0.75f, 1}));
  EXPECT_EQ(c.look.FontSize, 140);
  EXPECT_EQ(c.look.BoxFontSize, 60);
  EXPECT_EQ(c.look.logoSize, 9);
  EXPECT_EQ(c.look.Logos[kGpu]->sizeDelta, (cw::ui::Vec2{180, 180}));
  EXPECT_EQ(c.look.LogoImages[kGpu]->color, (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(c.look.LogoPosition(kGpu), (cw::ui::Vec2{30, -20}));

  // The backlight saved on with no backlight researched: the switch goes off again.
  s.Level("GpuBacklight", 0);
  s.Reset(kGpu);
  Confirm(kGpu, "Dark", false, true);
  EXPECT_EQ(s.Value(kGpu, 11), 0);
  EXPECT_FALSE(c.look.RgbCheckbox->isOn);
}

TEST_F(Look, AMotherboardTemplateStepsItsBoxRowsSoTheyShowTheRestoredLevels) {
  Research(kMotherboard, 2);
  st.SetInt("MotherboardDesignTemplate9", 2);
  st.SetInt("MotherboardDesignTemplate10", 1);
  s.Reset(kMotherboard);
  Confirm(kMotherboard, "Board", false, true);
  for (int id : {9, 10}) {
    EXPECT_EQ(s.Text(kMotherboard, id), c.design.ValueText(kMotherboard, id)) << id;
    EXPECT_EQ(s.UpEnabled(kMotherboard, id), s.Value(kMotherboard, id) < 2) << id;
  }
  EXPECT_EQ(s.Value(kMotherboard, 9), 2);
  EXPECT_FALSE(s.DownEnabled(kMotherboard, 9) == false);
  // A template never saved: level 0, white colours, logo size 5, the default box font.
  st.DeleteKey("MotherboardDesignTemplate9");
  s.Reset(kMotherboard);
  c.look.BoxFontSize = 200;
  Confirm(kMotherboard, "Board", false, true);
  EXPECT_EQ(s.Value(kMotherboard, 9), 0);
  EXPECT_EQ(c.look.DesignColors[kMotherboard][0], (Color{1, 1, 1, 1}));
  EXPECT_EQ(c.look.BoxFontSize, 100);
}

TEST_F(Look, TheProcessorTakesItsTemplateBeforeItsQuickFill) {
  Research(kCpu, 2);
  st.SetInt("CpuDesignTemplate10", 2);
  st.SetFloat("CpuDesignTemplateColor0R", 0.5f);
  s.Reset(kCpu);
  Confirm(kCpu, "Zen", true, true);
  EXPECT_EQ(s.Value(kCpu, 10), 2);
  EXPECT_EQ(s.Value(kCpu, 0), 2);
  EXPECT_EQ(c.look.DesignColors[kCpu][0].r, 0.5f);
  EXPECT_EQ(c.look.LogoPosition(kCpu), (cw::ui::Vec2{CpuLogoX, 0}));  // the default place
}

TEST_F(Look, TheColourPickerEditsOnlyASlotOfTheKindItWasOpenedFor) {
  s.Reset(kGpu);
  s.Reset(kRAM);
  const Color ram1 = c.look.DesignColors[kRAM][1];
  // The sliders start at the slot's colour; moving them changes only the preview until confirmed.
  c.OpenGpuColorSelection(12);
  EXPECT_EQ(c.look.CurrentPalleteId, 1);
  EXPECT_NEAR(sliders[0]->value, c.look.DesignColors[kGpu][1].r * 255, 0.5f);
  sliders[0]->SetValue(255, false);
  sliders[1]->SetValue(0, false);
  sliders[2]->SetValue(0, false);
  c.PalleteSliderChanged();
  // An unlisted id keeps the slot while the kind stays the same.
  c.OpenGpuColorSelection(13);
  EXPECT_EQ(c.look.CurrentPalleteId, 1);
  sliders[0]->SetValue(255, false);
  sliders[1]->SetValue(0, false);
  sliders[2]->SetValue(0, false);
  c.PalleteSliderChanged();
  c.SelectColor(0);
  EXPECT_EQ(c.look.DesignColors[kGpu][1], (Color{1, 0, 0, 1}));
  // Another kind opened and confirmed at once keeps its colour: the preview was refreshed.
  c.OpenRAMColorSelection(9);
  c.SelectColor(0);
  EXPECT_EQ(c.look.DesignColors[kRAM][1], ram1);
  // A laptop slot past this kind's colours: an unlisted id of another kind opens nothing.
  c.OpenLaptopColorSelection(8);
  EXPECT_EQ(c.look.CurrentPalleteType, 7);
  c.OpenGpuColorSelection(13);
  EXPECT_EQ(c.look.CurrentPalleteType, 7);
  c.OpenCpuColorSelecion(6);  // the processor has six slots
  EXPECT_EQ(c.look.CurrentPalleteType, 7);
  for (int k = 0; k < kComponentKinds; ++k) s.Reset(k);
  for (int k = 0; k < kComponentKinds; ++k) EXPECT_EQ(c.look.DesignColors[static_cast<size_t>(k)].size(), static_cast<size_t>(ColorSlots[static_cast<size_t>(k)])) << k;
}

TEST_F(Look, TheTransparentPickerColoursTheTenElementsAndKeepsTheAlpha) {
  auto* name = Make("LaptopNameText")->AddComponent<cw::ui::Text>();
  c.look.LaptopNameText = name;
  std::array<cw::ui::Slider*, 4> rgba{};
  for (size_t i = 0; i < rgba.size(); ++i) {
    rgba[i] = Make("Alpha")->AddComponent<cw::ui::Slider>();
    rgba[i]->maxValue = 255;
    c.look.AlfaPalleteSliders[i] = rgba[i];
  }
  c.OpenAlfaPallete(9);  // the laptop's product name
  rgba[3]->SetValue(0, false);
  c.OnAlphaPalleteChange();
  c.SelectAlfaPalleteColor();
  EXPECT_EQ(c.look.LogoColors[9].a, 0);
  EXPECT_EQ(name->color.a, 0);  // invisible
  c.look.LogoColors[kRAM] = {0.2f, 0.4f, 0.6f, 0.8f};
  c.OpenAlfaPallete(kRAM);
  EXPECT_NEAR(rgba[3]->value, 0.8f * 255, 0.5f);
  rgba[0]->SetValue(255, false);
  c.OnAlphaPalleteChange();
  c.SelectAlfaPalleteColor();
  EXPECT_NEAR(c.look.LogoImages[kRAM]->color.a, 0.8f, 0.01f);
  EXPECT_EQ(c.look.LogoImages[kRAM]->color.r, 1);
  c.OpenAlfaPallete(10);  // no such element
  EXPECT_EQ(c.look.alfaPalleteId, kRAM);
}

TEST_F(Look, FontAndLogoSizesStayInTheirRangesAndAreShared) {
  std::array<cw::ui::Text*, 12> texts{};
  for (size_t i = 0; i < texts.size(); ++i) {
    texts[i] = Make("FontSize")->AddComponent<cw::ui::Text>();
    c.look.FontSizeTexts[i] = texts[i];
    c.look.FontSizeUpButtons[i] = Make("Up")->AddComponent<cw::ui::Image>();
  }
  c.look.FontSize = 240;
  c.UpFontSize(2);  // the graphics card's name
  EXPECT_EQ(c.look.FontSize, 250);
  EXPECT_EQ(texts[2]->text, "25");
  EXPECT_EQ(c.look.FontSizeUpButtons[2]->color, c.DisabledColor);
  c.UpFontSize(0);  // the processor's marking shares the size
  EXPECT_EQ(c.look.FontSize, 250);
  c.look.BoxFontSize = 10;
  c.DownFontSize(6);
  EXPECT_EQ(c.look.BoxFontSize, 10);
  c.look.CompanyNameFontSize = 50;
  c.UpFontSize(9);
  EXPECT_EQ(c.look.CompanyNameFontSize, 60);
  EXPECT_EQ(c.look.FontSize, 250);

  // The largest logo is 300 across; grown near an edge it is brought back inside.
  c.look.Logos[kRAM]->anchoredPosition = {120, 0};
  c.look.logoSize = 14;
  c.UpLogoSize(kRAM);
  c.UpLogoSize(kRAM);
  EXPECT_EQ(c.look.logoSize, 15);
  EXPECT_EQ(c.look.Logos[kRAM]->sizeDelta, (cw::ui::Vec2{300, 300}));
  EXPECT_EQ(c.look.Logos[kRAM]->anchoredPosition.x, 50);
  c.look.logoSize = 1;
  c.DownLogoSize(kRAM);
  EXPECT_EQ(c.look.logoSize, 1);
  c.UpLogoSize(6);  // the laptop's lid logo has its own size
  EXPECT_EQ(c.look.laptopLogoSize, 6);
  EXPECT_EQ(c.look.logoSize, 1);
}

// A template's font sizes come back as the size controls hold them, from below as from above, for
// a component kind and for the laptop's three, and a template saved again keeps the held size.
TEST_F(Look, TemplateFontSizesAreHeldWithinTheControlsRange) {
  struct Case {
    int saved, held;
  };
  constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  const Case cases[] = {{kMin, 10}, {-20, 10}, {0, 10}, {10, 10}, {140, 140}, {250, 250}, {260, 250}, {kMax, 250}};
  cw::ui::Text* boxSize = Make("BoxSize")->AddComponent<cw::ui::Text>();
  c.look.FontSizeTexts[3] = boxSize;  // the graphics card's box text size, as its look panel shows it
  c.ResetLaptopCreation();
  for (const Case& t : cases) {
    SCOPED_TRACE(t.saved);
    st.SetInt("GpuDesignTemplateFontSize", t.saved);
    st.SetInt("GpuDesignTemplateBoxFontSize", t.saved);
    s.Reset(kGpu);
    Confirm(kGpu, "Nova", false, true);
    EXPECT_EQ(c.look.FontSize, t.held);
    EXPECT_EQ(c.look.BoxFontSize, t.held);
    EXPECT_EQ(boxSize->text, std::to_string(t.held / 10));
    c.SaveDesignTemplate(kGpu);
    EXPECT_EQ(st.GetInt("GpuDesignTemplateFontSize", 0), t.held);
    EXPECT_EQ(st.GetInt("GpuDesignTemplateBoxFontSize", 0), t.held);

    for (const char* key : {"LaptopDesignTemplateFontSize", "LaptopDesignTemplateBoxFontSize", "LaptopDesignTemplateCompanyFontSize"})
      st.SetInt(key, t.saved);
    c.look.ApplyLaptopTemplate();
    EXPECT_EQ(c.look.FontSize, t.held);
    EXPECT_EQ(c.look.BoxFontSize, t.held);
    EXPECT_EQ(c.look.CompanyNameFontSize, t.held);
  }
}

// The studio's window sets its own step colours: the parameter and size steps paint with them.
TEST_F(Look, StepButtonsTakeTheColoursTheStudiosWindowSets) {
  c.EnabledColor = {0.2f, 0.4f, 0.9f, 1};
  c.DisabledColor = {0.6f, 0.6f, 0.7f, 0.45f};
  s.Reset(kGpu);
  // A new design stands at the first level: its Down steps are refused, in the window's colour.
  EXPECT_EQ(s.Buttons(kGpu, false).at(0)->color, c.DisabledColor);
  c.look.FontSizeTexts[2] = Make("FontSize")->AddComponent<cw::ui::Text>();
  auto* up = Make("Up")->AddComponent<cw::ui::Image>();
  auto* down = Make("Down")->AddComponent<cw::ui::Image>();
  c.look.FontSizeUpButtons[2] = up;
  c.look.FontSizeDownButtons[2] = down;
  c.look.FontSize = 240;
  c.UpFontSize(2);
  EXPECT_EQ(up->color, c.DisabledColor);
  EXPECT_EQ(down->color, c.EnabledColor);
}

TEST_F(Look, TheBacklightSwitchNeedsTheResearch) {
  s.Reset(kGpu);
  c.look.RgbCheckbox->SetIsOn(true, false);
  c.OnGpuRgbCheck();
  EXPECT_FALSE(c.look.RgbCheckbox->isOn);
  EXPECT_EQ(s.Value(kGpu, 11), 0);
  s.Level("GpuBacklight", 1);
  c.look.RgbCheckbox->SetIsOn(true, false);
  c.OnGpuRgbCheck();
  EXPECT_EQ(s.Value(kGpu, 11), 1);
  EXPECT_EQ(s.Text(kGpu, 11), c.design.ValueText(kGpu, 11));
}

TEST_F(Look, TheChosenColourFontAndLogoReachTheRecord) {
  s.Reset(kRAM);
  c.OpenRAMColorSelection(16);  // the box text
  for (auto* sl : sliders) sl->SetValue(51, false);
  c.PalleteSliderChanged();
  c.SelectColor(0);
  c.UpFontSize(5);
  c.UpLogoSize(kRAM);
  c.look.Logos[kRAM]->anchoredPosition = {-40, 25};
  c.design.RAMName = "Stick";
  st.SetInt("RAMOfficeOpened", 1);
  c.FinishRAMCreation();
  EXPECT_NEAR(st.GetFloat("RAM1Color6R", 0), 0.2f, 0.001f);
  EXPECT_EQ(st.GetInt("RAMFontSize1", 0), 70);
  EXPECT_EQ(st.GetInt("RAMLogoSize1", 0), 6);
  EXPECT_EQ(st.GetVector2("RAMLogoPosition1").x, -40);
  EXPECT_EQ(st.GetVector2("RAMLogoPosition1").y, 25);
}

}  // namespace
