// The laptop wizard of the running game, driven as a player drives it: the preview's zoom to full
// screen and back, the preview's controls on the pages without it, and the lid's section pages.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string_view>
#include <tuple>

#include "design/Creation.h"
#include "design/DragScript.h"
#include "design/MainSceneUIAnimations.h"
#include "platform/ui/UiSystem.h"
#include "support/DriverScript.h"
#include "support/ScriptedPlayer.h"
#include "support/TempDir.h"

namespace {

struct LaptopWizard : ::testing::Test {
  cw::test::TempDir dir;
  std::string log;
  std::unique_ptr<cw::Runtime> rt;
  MainSceneUIAnimations* a = nullptr;
  Creation* c = nullptr;

  void SetUp() override {
    rt = cw::test::FoundGame(dir.path, 5, 0, log);
    ASSERT_NE(rt, nullptr) << log;
    Run("store set int LaptopOfficeOpened 1\n"
        "store set int FactoriesInfoShown 1\n"
        "call AppsController.Download 1\n"
        "seconds 3\n"
        "click AppBgIcons1\n"
        "seconds 2\n");
    a = rt->FindObjectOfType<MainSceneUIAnimations>(true);
    c = rt->FindObjectOfType<Creation>(true);
    ASSERT_TRUE(a && c);
    Open();
  }
  void Run(const std::string& script) {
    std::ostringstream out;
    cw::HeadlessDriver driver(*rt, out);
    std::istringstream in(script);
    ASSERT_EQ(driver.Run(in), 0) << out.str();
  }
  // The wizard opened, named and turned to its first page of characteristics.
  void Open() {
    Run("click LaptopCreationButton\n"
        "seconds 1\n"
        "type LaptopNameInput \"Aero Book\"\n"
        "click LaptopApplyNameButton\n"
        "click LaptopPageNextButton\n"
        "seconds 1\n"
        "expect-text LaptopPageText 2/10\n");
  }
  bool Active(const char* name) {
    cw::GameObject* o = rt->scene()->Find(name, true);
    EXPECT_NE(o, nullptr) << name;
    return o && o->activeInHierarchy();
  }
  cw::ui::RectTransform& Preview() { return *a->PreviewTransform; }
  // Where an object lies on the screen as it stands now (laid out afresh, as a frame drawn would).
  cw::ui::UiRect Rect(const char* name) {
    cw::ui::UiSystem ui(*rt);
    ui.SetScreenSize(1280, 720);
    ui.Update();
    cw::GameObject* o = rt->scene()->Find(name, true);
    EXPECT_NE(o, nullptr) << name;
    return o ? o->GetComponent<cw::ui::RectTransform>()->worldRect : cw::ui::UiRect{};
  }
};

TEST_F(LaptopWizard, ThePreviewZoomsToFullScreenAndBackAndAClosedWizardOpensUnzoomed) {
  const cw::ui::Vec2 home = Preview().anchoredPosition;
  Run("click FullScreenButton\n"
      "click PreviewTransform\n"  // a press while it moves is ignored
      "seconds 2\n");
  EXPECT_TRUE(a->fullScreen);
  EXPECT_FLOAT_EQ(Preview().scale.x, 1.6f);
  EXPECT_LT(Preview().anchoredPosition.x, home.x - 100) << "towards the middle of the wizard";
  EXPECT_FALSE(Active("LaptopCreationTransforms1"));
  EXPECT_FALSE(Active("PreviewModeButtonsRow"));  // the controls and figures are covered
  EXPECT_FALSE(Active("LaptopParametrs1Line"));
  EXPECT_FALSE(Active("LaptopSideBackdrop")) << "no grey panel beside the zoomed picture";
  EXPECT_TRUE(Active("FullScreenButton")) << "the way back stays in view";
  EXPECT_FLOAT_EQ(a->FullScreenButton->color.a, 0.4f);
  Run("click LaptopPageNextButton\nseconds 1\nexpect-text LaptopPageText 2/10\n");  // no page turns while zoomed

  Run("click PreviewTransform\nseconds 2\n");
  EXPECT_FALSE(a->fullScreen);
  EXPECT_FLOAT_EQ(Preview().scale.x, 1);
  EXPECT_EQ(Preview().anchoredPosition, home);
  EXPECT_TRUE(Active("LaptopCreationTransforms1"));
  EXPECT_TRUE(Active("PreviewModeButtonsRow"));
  EXPECT_TRUE(Active("LaptopSideBackdrop"));
  EXPECT_FLOAT_EQ(a->FullScreenButton->color.a, 0.2f);

  // Zoomed, then cancelled half-way through the zoom: the next laptop starts beside its pages and
  // its pages turn.
  Run("click FullScreenButton\nframes 10\nclick LaptopCancelButton\nseconds 2\n");
  Open();
  EXPECT_FALSE(a->fullScreen);
  EXPECT_FLOAT_EQ(Preview().scale.x, 1);
  EXPECT_EQ(Preview().anchoredPosition, home);
  EXPECT_TRUE(Active("PreviewModeButtonsRow"));
  EXPECT_TRUE(Active("LaptopParametrs1Line"));
  Run("click LaptopPageNextButton\nseconds 1\nexpect-text LaptopPageText 3/10\n");
}

// The look panel and a colour picker open over the pages are put away while the picture is
// zoomed (none of their buttons can be reached behind it) and come back as they were; a panel that
// was closed stays closed.
TEST_F(LaptopWizard, ZoomingPutsTheLookPanelAndItsPickerAwayUntilTheZoomEnds) {
  for (int i = 0; i < 5; ++i) Run("click LaptopPageNextButton\nseconds 1\n");
  Run("click LaptopLookButton\n"
      "click LaptopColorButton3\n"
      "expect-active PalletePanel yes\n"
      "click FullScreenButton\n"
      "seconds 2\n"
      "expect-active LaptopLookPanel no\n"
      "expect-active PalletePanel no\n"
      "expect-active AlfaPallete no\n");
  std::ostringstream out;
  cw::HeadlessDriver driver(*rt, out);
  std::istringstream in("click LaptopColorButton0\n");
  EXPECT_NE(driver.Run(in), 0) << "a look control under the zoomed picture";
  Run("click FullScreenButton\n"
      "seconds 2\n"
      "expect-active LaptopLookPanel yes\n"
      "expect-active PalletePanel yes\n"
      "expect-active AlfaPallete no\n"
      "click PalletePanelCloseButton\n"
      "call Creation.CloseLookPanel 6\n"
      "click FullScreenButton\n"
      "seconds 2\n"
      "click FullScreenButton\n"
      "seconds 2\n"
      "expect-active LaptopLookPanel no\n"
      "expect-active PalletePanel no\n");
}

// The colour picker lies over the pages alone: the side's figures keep every letter in view.
TEST_F(LaptopWizard, TheColourPickerLeavesTheSideFiguresClear) {
  for (int i = 0; i < 5; ++i) Run("click LaptopPageNextButton\nseconds 1\n");
  Run("click LaptopLookButton\nclick LaptopColorButton0\nframes 2\n");
  const cw::ui::UiRect picker = Rect("PalletePanel");
  for (const char* figure : {"LaptopParametrs1Line", "LaptopParametrs4Line", "LaptopPriceTextLine", "LaptopSideBackdrop"})
    EXPECT_LE(picker.xMax, Rect(figure).xMin) << figure;
}

// One picker serves every wizard and reaches the side of the one it opens over: on a component
// wizard, whose side begins further right than the laptop's, no strip of the look page beneath is
// left showing between the picker and the side.
TEST_F(LaptopWizard, TheColourPickerReachesTheSideOfTheWizardItOpensOver) {
  for (int i = 0; i < 5; ++i) Run("click LaptopPageNextButton\nseconds 1\n");
  Run("click LaptopLookButton\nclick LaptopColorButton0\nframes 2\n");
  const float overLaptop = Rect("PalletePanel").xMax;
  EXPECT_NEAR(overLaptop, Rect("LaptopPages").xMax, 0.5f);
  Run("click PalletePanelCloseButton\nclick LaptopLookCloseButton\nclick LaptopCancelButton\nseconds 2\n"
      "click CpuCreationButton\nseconds 1\n"
      "type processorNameInput \"Zen One\"\nclick CpuApplyNameButton\n"
      "click CpuLastPageButton\nseconds 1\nclick CpuPageBackButton\nseconds 1\nclick CpuPageBackButton\nseconds 1\n"
      "click CpuLookButton\nclick CpuColorButton0\nframes 2\n");
  const float overCpu = Rect("PalletePanel").xMax;
  EXPECT_NEAR(overCpu, Rect("CpuPages").xMax, 0.5f);
  EXPECT_GT(overCpu, overLaptop);
  EXPECT_LE(overCpu, Rect("CpuSide").xMin);
}

// On the first day no rival has released a part and the player has none: the summary names every
// slot before Start is pressed; a part of the player's own leaves the others named.
TEST_F(LaptopWizard, TheSummaryNamesTheSlotsWithoutAPart) {
  Run("click LaptopCancelButton\nseconds 2\n"
      "store set int RAMOfficeOpened 1\nstore set int RAMAmount 1\nstore set string RAMName1 \"Own RAM\"\n");
  Open();
  for (int i = 0; i < 8; ++i) Run("click LaptopPageNextButton\nseconds 1\n");
  Run("expect-text LaptopPageText 10/10\n"
      "expect-text EmptySlotsText \"Not chosen yet: Processor, Graphics card, Disk, System\"\n"
      "click LaptopStartDevelopmentButton\n"
      "expect-active EmptySlotError yes\n");
}

// Without the preview (the components page), its view and zoom buttons go with it, and a zoom
// asked for anyway leaves the page in place.
TEST_F(LaptopWizard, ThePagesWithoutThePreviewShowNoneOfItsControls) {
  for (int i = 0; i < 6; ++i) Run("click LaptopPageNextButton\nseconds 1\n");
  Run("expect-text LaptopPageText 8/10\n");
  EXPECT_FALSE(Active("PreviewTransform"));
  EXPECT_FALSE(Active("PreviewModeButtons0"));
  EXPECT_FALSE(Active("FullScreenButton"));
  EXPECT_TRUE(Active("LaptopParametrs1Line"));  // the running figures stay
  a->FullScreenLaptopPreview();
  rt->RunSeconds(1);
  EXPECT_FALSE(a->fullScreen);
  EXPECT_TRUE(Active("LaptopCreationTransforms7"));
  Run("click LaptopPageBackButton\nseconds 1\n");
  EXPECT_TRUE(Active("PreviewTransform"));
  EXPECT_TRUE(Active("PreviewModeButtons0"));
  EXPECT_TRUE(Active("FullScreenButton"));
}

// With both lid names lit in many colours, each name dragged up or down the cover carries its glow
// along as it moves, not only at the picture's next drawing.
TEST_F(LaptopWizard, ADraggedLidNameCarriesItsGlow) {
  Run("store set int LaptopCompanyNameBacklightLevel 2\n"
      "store set int LaptopNameBacklightLevel 2\n"
      "click LaptopPageNextButton\nseconds 1\n"
      "click LaptopPageNextButton\nseconds 1\n"
      "click LaptopPageNextButton\nseconds 1\n"
      "click LaptopPageNextButton\nseconds 1\n"
      "expect-text LaptopPageText 6/10\n"
      "click LaptopUpButtons11\nclick LaptopUpButtons11\n"
      "expect-text LaptopTexts11 Multicolour\n"
      "click LaptopPageNextButton\nseconds 1\n"
      "click LaptopUpButtons13\nclick LaptopUpButtons13\n"
      "expect-text LaptopTexts13 Multicolour\n"
      "click PreviewModeButtons3\n");
  cw::GameObject* cover = a->PreviewTransform->gameObject()->FindChild("LaptopStage/LaptopBackView/LaptopBackCoverScaler");
  ASSERT_NE(cover, nullptr);
  // Where a part of the cover lies on the screen now (laid out afresh, as a frame drawn would).
  auto centre = [&](const std::string& part) {
    cw::ui::UiSystem ui(*rt);
    ui.SetScreenSize(1280, 720);
    ui.Update();
    cw::GameObject* o = cover->FindChild(part);
    EXPECT_TRUE(o && o->activeInHierarchy()) << part;
    return o ? o->GetComponent<cw::ui::RectTransform>()->worldRect.center() : cw::ui::Vec2{};
  };
  for (auto [handle, text, dy] : {std::tuple{"LaptopNameHandle", "LaptopNameText", -40}, std::tuple{"LaptopCompanyHandle", "LaptopCompanyText", 40}}) {
    SCOPED_TRACE(text);
    const std::string glow = std::string(text) + "Backlight";
    const float before = centre(text).y;
    EXPECT_NEAR(centre(glow).y, before, 0.5f);
    Run("drag " + std::string(handle) + " 0 " + std::to_string(dy) + "\n");
    const float after = centre(text).y;
    EXPECT_GT(std::abs(after - before), 10.0f) << "the text follows the finger";
    EXPECT_NEAR(centre(glow).y, after, 0.5f) << "and its glow follows the text";
    EXPECT_NEAR(centre(glow + "/" + text + "Glow").y, after, 0.5f);
  }
}

// Where the lid's names and logo lie over one another, a press takes the one drawn on top: the
// product name over the logo and over the company name, pressed there, moves and the one under
// it stays. Beside the short name the logo is drawn on top, and a press there reaches it.
TEST_F(LaptopWizard, APressWhereTheLidsElementsOverlapTakesTheOneDrawnOnTop) {
  std::string onToTheLook;
  for (int page = 1; page < 7; ++page) onToTheLook += "click LaptopPageNextButton\nseconds 1\n";
  Run("click LaptopPageBackButton\nseconds 1\n"
      "type LaptopNameInput X\n"
      "click LaptopApplyNameButton\n" + onToTheLook +
      "expect-text LaptopPageText 7/10\n"
      "click LaptopLookButton\nseconds 1\n"
      "click PreviewModeButtons3\n");
  auto centre = [&](const char* name) { return Rect(name).center(); };
  // The screen's pixels per canvas unit, and what a press at a canvas point reaches.
  auto ui = [&] {
    auto u = std::make_unique<cw::ui::UiSystem>(*rt);
    u->SetScreenSize(1280, 720);
    u->Update();
    return u;
  };
  const float scale = ui()->scaleFactor();
  auto pressed = [&](cw::ui::Vec2 at) {
    const cw::GameObject* o = ui()->Raycast(at);
    return o ? o->name : std::string("nothing");
  };
  for (const char* under : {"LaptopLogo", "LaptopCompanyText"}) {
    SCOPED_TRACE(under);
    // The name drawn up onto the other element (canvas y grows upwards, the screen's downwards).
    const float dy = (centre("LaptopNameText").y - centre(under).y) * scale;
    Run("drag LaptopNameHandle 0 " + std::to_string(dy) + "\n");
    ASSERT_NEAR(centre("LaptopNameText").y, centre(under).y, 1.0f) << "the name lies over it";
    if (std::string_view(under) == "LaptopLogo") {
      const cw::ui::UiRect logo = Rect("LaptopLogo");
      EXPECT_EQ(pressed({logo.center().x + 0.4f * logo.width(), logo.center().y}), "LaptopLogoHandle") << "beside the name";
    }
    const cw::ui::Vec2 other = centre(under), logo = c->look.LogoPositions[6];
    const float company = c->look.LaptopCompanyNameYPosition, name = c->look.LaptopNameYPosition;
    // Pressed in the middle of both, the name moves down and the element under it stays.
    Run("drag LaptopNameHandle 0 10\n");
    EXPECT_LT(c->look.LaptopNameYPosition, name - 5);
    EXPECT_LT(centre("LaptopNameText").y, other.y - 3);
    EXPECT_EQ(centre(under), other);
    EXPECT_EQ(c->look.LogoPositions[6], logo);
    EXPECT_EQ(c->look.LaptopCompanyNameYPosition, company);
  }
}

// The lid's sections: a tab opens its section's page while the section is on, only the chosen
// tab's page is ever shown, and a switched-off section loses its page and its drag handle.
TEST_F(LaptopWizard, EachLidSectionHasItsOwnPageShownFromItsTabWhileTheSectionIsOn) {
  Run("call Creation.OpenLookPanel 6\nseconds 1\n");
  auto pages = [&] { return std::vector<bool>{Active("DesignSections0"), Active("DesignSections1"), Active("DesignSections2")}; };
  auto handles = [&] {
    return std::vector<bool>{Active("LaptopLogoHandle"), Active("LaptopCompanyHandle"), Active("LaptopNameHandle")};
  };
  auto tab = [&](int i) { return c->look.DesignSectionButtons.at(static_cast<size_t>(i))->color.a; };
  Run("click PreviewModeButtons3\n");  // the back cover, where the handles are
  EXPECT_EQ(pages(), (std::vector<bool>{true, false, false})) << "a new design opens the logo's page";
  Run("click DesignSectionButtons2\n");
  EXPECT_EQ(pages(), (std::vector<bool>{false, false, true}));
  EXPECT_FLOAT_EQ(tab(2), 0.4f);
  EXPECT_FLOAT_EQ(tab(0), 0.2f);

  c->look.DesignSectionToggles.at(2)->SetIsOn(false);  // the product name off: its page and handle go
  EXPECT_EQ(pages(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(handles(), (std::vector<bool>{true, true, false}));
  Run("click DesignSectionButtons2\n");  // nothing while it is off
  EXPECT_EQ(pages(), (std::vector<bool>{false, false, false}));
  c->look.DesignSectionToggles.at(0)->SetIsOn(false);
  c->look.DesignSectionToggles.at(0)->SetIsOn(true);  // back on, but its tab is not the chosen one
  EXPECT_EQ(pages(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(handles(), (std::vector<bool>{true, true, false}));
  Run("click DesignSectionButtons1\n");
  EXPECT_EQ(pages(), (std::vector<bool>{false, true, false}));
  c->look.DesignSectionToggles.at(2)->SetIsOn(true);
  EXPECT_EQ(pages(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(handles(), (std::vector<bool>{true, true, true}));

  // The logo page's size moves a logo dragged to the cover's edge back onto it.
  Run("click DesignSectionButtons0\n"
      "drag LaptopLogoHandle 900 0\n");
  EXPECT_FLOAT_EQ(c->look.LogoPositions[6].x, 330 - 50);  // a size-5 logo is 100 wide
  Run("click LaptopLogoSizeUp\nclick LaptopLogoSizeUp\nexpect-text LaptopLogoSizeText 7\n");
  EXPECT_FLOAT_EQ(c->look.LogoPositions[6].x, 330 - 70);

  // The template keeps the dragged logo; its "saved" mark (the laptop's, by its kind index) blinks once.
  Run("click LaptopSaveTemplateButton\n"
      "expect-active LaptopDesignTemplateSavedImage yes\n"
      "seconds 2\n"
      "expect-active LaptopDesignTemplateSavedImage no\n");
  EXPECT_FLOAT_EQ(c->store->GetVector2("LaptopDesignTemplateBackLogoPosition").x, 330 - 70);

  // The next laptop starts with every section on and the logo's page open, the logo in the middle.
  Run("call Creation.CloseLookPanel 6\nclick LaptopCancelButton\nseconds 2\n");
  Open();
  Run("call Creation.OpenLookPanel 6\nseconds 1\n");
  EXPECT_EQ(pages(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(c->look.LogoPositions[6], (cw::ui::Vec2{0, 0}));
}

// A new design and a template each draw the preview once, when every default or saved value is in
// place: the lid's logo shows the new size at its new place.
TEST_F(LaptopWizard, ANewDesignAndATemplateDrawThePreviewOnceWithTheirLook) {
  ASSERT_TRUE(c->look.LaptopLogoHandle && c->look.LaptopLogoHandle->moveChild);
  c->look.laptopLogoSize = 12;
  c->look.LogoPositions[6] = {120, 40};
  c->UpdateLogoSize(6);
  int draws = 0;
  const auto draw = c->laptop.onLaptopDesign;
  c->laptop.onLaptopDesign = [&] {
    ++draws;
    draw();
  };
  const cw::ui::RectTransform& logo = *c->look.LaptopLogoHandle->moveChild;
  // The previous design's lid: its names coloured, moved and sized, its logo coloured.
  const cw::ui::Color red{1, 0, 0, 1};
  c->look.LaptopNameColor = c->look.LaptopCompanyNameColor = c->look.LogoColors[6] = c->look.LogoColors[7] = red;
  c->look.LaptopNameYPosition = 90;
  c->look.LaptopCompanyNameYPosition = -90;
  c->look.FontSize = c->look.CompanyNameFontSize = 200;
  c->UpdateFontSizeDesign(10);
  c->UpdateFontSizeDesign(9);
  draws = 0;
  c->ResetLaptopCreation();
  EXPECT_EQ(draws, 1);
  EXPECT_FLOAT_EQ(logo.sizeDelta.x, CreationLook::LogoSide(5));
  EXPECT_FLOAT_EQ(logo.anchoredPosition.x, 0);
  // Nothing of that look is left.
  EXPECT_EQ(c->look.LaptopNameColor, CreationLook::kLaptopLidTextColor);
  EXPECT_EQ(c->look.LaptopCompanyNameColor, CreationLook::kLaptopLidTextColor);
  EXPECT_EQ(c->look.LogoColors[6], (cw::ui::Color{0, 0, 0, 1}));
  EXPECT_EQ(c->look.LogoColors[7], (cw::ui::Color{0, 0, 0, 1}));
  EXPECT_FLOAT_EQ(c->look.LaptopNameYPosition, CreationLook::kLaptopNameY);
  EXPECT_FLOAT_EQ(c->look.LaptopCompanyNameYPosition, CreationLook::kLaptopCompanyNameY);
  const cw::GameObject* stage = rt->scene()->Find("LaptopStage", true);
  ASSERT_NE(stage, nullptr);
  for (const char* text : {"LaptopNameText", "LaptopCompanyText"}) {
    const cw::GameObject* t = stage->FindChild(std::string("LaptopBackView/LaptopBackCoverScaler/") + text);
    ASSERT_NE(t, nullptr) << text;
    EXPECT_EQ(t->GetComponent<cw::ui::Text>()->color, CreationLook::kLaptopLidTextColor) << text << " as drawn";
    EXPECT_FLOAT_EQ(t->GetComponent<cw::ui::RectTransform>()->anchoredPosition.y,
                    std::string_view(text) == "LaptopNameText" ? CreationLook::kLaptopNameY : CreationLook::kLaptopCompanyNameY);
  }
  Run("call Creation.OpenLookPanel 6\nexpect-text LaptopNameSizeText 6\nexpect-text LaptopCompanySizeText 6\n");
  EXPECT_EQ(c->look.AlfaPalleteColorIcons[9]->color, CreationLook::kLaptopLidTextColor);

  c->store->SetInt(keys::Template(keys::kLaptop, "BackLogoSize"), 3);
  c->store->SetVector2(keys::Template(keys::kLaptop, "BackLogoPosition"), {-50, 20});
  draws = 0;
  c->look.ApplyLaptopTemplate();
  EXPECT_EQ(draws, 1);
  EXPECT_FLOAT_EQ(logo.sizeDelta.x, CreationLook::LogoSide(3));
  EXPECT_FLOAT_EQ(logo.anchoredPosition.x, -50);
  EXPECT_FLOAT_EQ(logo.anchoredPosition.y, 20);
}

}  // namespace
