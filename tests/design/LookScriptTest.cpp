// A processor's look designed through the headless driver as a player would: a colour picked on
// the sliders, another face and a larger size for its marking, the logo dragged, the template
// saved; the next processor, started with the template switched on, comes out looking the same,
// and both records say so. And the look panel's hold on the page: while it (or a colour picker
// over it) is open, the processor's and the laptop's pages stay where they are.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/DriverScript.h"
#include "support/TempDir.h"

namespace {

// From the studio's start panel to the processor's design page, the name confirmed.
std::string OpenProcessor(const std::string& name, bool useTemplate) {
  return std::string("click CpuCreationButton\nseconds 1\n") + (useTemplate ? "toggle CpuDesignTemplateToggle on\n" : "") +
         "type processorNameInput \"" + name + "\"\n"
         "click CpuApplyNameButton\n"
         "click CpuLastPageButton\nseconds 1\n"
         "click CpuPageBackButton\nseconds 1\n"
         "click CpuPageBackButton\nseconds 1\n";
}

// The design page to the last page and the start of development.
const char* kStart =
    "click CpuPageNextButton\nseconds 1\n"
    "click CpuPageNextButton\nseconds 1\n"
    "click CpuStartDevelopmentButton\nseconds 1\n";

TEST(LookScript, AProcessorsLookIsSavedAsItsTemplateAndTheNextProcessorTakesIt) {
  cw::test::TempDir dir;
  const std::string dump = dir / "store.json";
  const std::string script = cw::test::QuietNewGameScript("Look Works", 1) +
      "store set int ProcessorMarkingFontLevel 3\n"
      "call AppsController.Download 1\nseconds 3\nclick AppBgIcons1\nseconds 2\n" + OpenProcessor("Zen One", false) +
      "click CpuSettingsUpButtons9\n"  // the marking's face: two fonts on
      "click CpuSettingsUpButtons9\n"
      "expect-text CpuSettingsValuesTexts9 3\n"
      "click CpuLookButton\n"
      "click CpuColorButton0\n"  // the lid
      "slide PalletePanelSlider0 255\n"
      "slide PalletePanelSlider1 0\n"
      "slide PalletePanelSlider2 0\n"
      "click PalletePanelApplyButton\n"
      "expect-active PalletePanel no\n"
      "click CpuNameSizeUp\n"
      "expect-text CpuNameSizeText 11\n"
      "drag CpuLogo 30 -20\n"
      "click CpuSaveTemplateButton\n"
      "expect-active CpuDesignTemplateSavedImage yes\n"  // the "saved" mark blinks once
      "expect-store int CpuDesignTemplate9 2\n"
      "expect-store int CpuDesignTemplateFontSize 110\n"
      "expect-store float CpuDesignTemplateColor0R 1\n"
      "expect-store float CpuDesignTemplateColor0G 0\n"
      "seconds 2\n"
      "expect-active CpuDesignTemplateSavedImage no\n"
      "click CpuLookCloseButton\n" +
      kStart +
      // The first processor's project is taken as done, so the kind's wizard opens again.
      "store set int CpuCurrentProjectNeededPoints 0\n" + OpenProcessor("Zen Two", true) + kStart +
      "dump-store " + dump + "\n";
  std::string out;
  ASSERT_EQ(cw::test::RunDriverScript(dir.path, script, out), 0) << out;

  std::ifstream in(dump);
  const nlohmann::json save = nlohmann::json::parse(in, nullptr, false);
  ASSERT_FALSE(save.is_discarded()) << out;
  // A value of the save, which keeps each type's keys and values in parallel lists.
  auto value = [&](const char* keys, const char* values, const std::string& key) -> nlohmann::json {
    const auto& k = save.at(keys);
    for (size_t i = 0; i < k.size(); ++i)
      if (k[i] == key) return save.at(values)[i];
    ADD_FAILURE() << key << " is not saved";
    return nlohmann::json();
  };
  const float logoX = value("Vector2Keys", "Vector2X", "CpuDesignTemplateLogoPosition").get<float>();
  const float logoY = value("Vector2Keys", "Vector2Y", "CpuDesignTemplateLogoPosition").get<float>();
  EXPECT_GT(logoX, 486.0f);  // dragged right of the processor's starting place, and up
  EXPECT_GT(logoY, 0.0f);
  // Both records: the red lid, the marking's face and size and the dragged logo, the second from the template.
  for (const std::string n : {"1", "2"}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(value("floatKeys", "floatValues", "Cpu" + n + "Color0R").get<float>(), 1.0f);
    EXPECT_EQ(value("floatKeys", "floatValues", "Cpu" + n + "Color0G").get<float>(), 0.0f);
    EXPECT_EQ(value("intKeys", "intValues", "CpuFontSize" + n).get<int>(), 110);
    EXPECT_EQ(value("intKeys", "intValues", "CpuMarkingFont" + n).get<int>(), 3) << "the third face";
    EXPECT_NEAR(value("Vector2Keys", "Vector2X", "CpuLogoPosition" + n).get<float>(), logoX - 486, 0.01f);
    EXPECT_NEAR(value("Vector2Keys", "Vector2Y", "CpuLogoPosition" + n).get<float>(), logoY, 0.01f);
  }
  EXPECT_EQ(value("stringKeys", "stringValues", "CpuName2").get<std::string>(), "Zen Two");
}

// While the look panel or a colour picker is open the page does not turn: neither arrow of the
// page bar nor a swipe either way moves it, and the panel stays over its own page. Closed, the
// arrows turn again. A wizard cancelled with the panel and a picker open opens again on its name
// page with neither.
TEST(LookScript, ThePageStaysWhileTheLookPanelOrAPickerIsOpenOnTheProcessorAndTheLaptop) {
  struct Wizard {
    const char *word, *open, *counter, *name, *toLook, *look, *next, *first, *colour, *logoColour;
  };
  const Wizard wizards[] = {
      {"Cpu", "CpuCreationButton", "ProcessorCreationPanelIdText", "processorNameInput",
       "click CpuLastPageButton\nseconds 1\nclick CpuPageBackButton\nseconds 1\nclick CpuPageBackButton\nseconds 1\n", "5/7", "6/7",
       "1/7", "CpuColorButton0", "CpuLogoColorButton"},
      {"Laptop", "LaptopCreationButton", "LaptopPageText", "LaptopNameInput",
       "click LaptopPageNextButton\nseconds 1\nclick LaptopPageNextButton\nseconds 1\nclick LaptopPageNextButton\nseconds 1\n"
       "click LaptopPageNextButton\nseconds 1\nclick LaptopPageNextButton\nseconds 1\nclick LaptopPageNextButton\nseconds 1\n",
       "7/10", "8/10", "1/10", "LaptopColorButton0", "LaptopTextColorButton6"},
  };
  cw::test::TempDir dir;
  std::string script = cw::test::QuietNewGameScript("Still Pages", 1) +
      "store set int LaptopOfficeOpened 1\n"
      "call AppsController.Download 1\nseconds 3\nclick AppBgIcons1\nseconds 2\n";
  for (const Wizard& w : wizards) {
    const std::string W = w.word, panel = W + "LookPanel", counter = w.counter;
    script += std::string("click ") + w.open + "\nseconds 1\ntype " + w.name + " \"Still\"\nclick " + W + "ApplyNameButton\n" + w.toLook +
              "expect-text " + counter + " " + w.look + "\n"
              "click " + W + "LookButton\n";
    // Every way to turn the page, first with the panel alone, then with each picker over it.
    for (const std::string picker : {"", "PalletePanel", "AlfaPallete"}) {
      if (!picker.empty()) script += std::string("click ") + (picker == "PalletePanel" ? w.colour : w.logoColour) + "\n";
      const std::string over = picker.empty() ? panel : picker;
      for (const std::string turn : {"click " + W + "PageNextButton", "click " + W + "PageBackButton", "drag " + over + " -400 0",
                                     "drag " + over + " 400 0"})
        script += turn + "\nseconds 1\nexpect-text " + counter + " " + w.look + "\nexpect-active " + panel + " yes\n";
      if (!picker.empty()) script += "expect-active " + picker + " yes\nclick " + picker + "CloseButton\n";
    }
    script += "click " + W + "LookCloseButton\n"
              "click " + W + "PageNextButton\nseconds 1\n"
              "expect-text " + counter + " " + w.next + "\n"
              // Cancelled with the panel and a picker open, the wizard opens again without them.
              "click " + W + "PageBackButton\nseconds 1\n"
              "click " + W + "LookButton\n"
              "click " + w.colour + "\n"
              "click " + W + "CancelButton\nseconds 2\n"
              "expect-active " + panel + " no\n"
              "expect-active PalletePanel no\n"
              "click " + w.open + "\nseconds 1\n"
              "expect-text " + counter + " " + w.first + "\n"
              "expect-active " + panel + " no\n"
              "click " + W + "CancelButton\nseconds 2\n";
  }
  std::string out;
  ASSERT_EQ(cw::test::RunDriverScript(dir.path, script, out), 0) << out;
}

}  // namespace
