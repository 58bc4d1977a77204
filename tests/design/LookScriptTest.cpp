// A processor's look designed through the headless driver as a player would: a colour picked on
// the sliders, another face and a larger size for its marking, the logo dragged, the template
// saved; the next processor, started with the template switched on, comes out looking the same,
// and both records say so.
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

}  // namespace
