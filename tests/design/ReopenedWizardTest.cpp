// Every design wizard of the running game, driven as a player drives it: a design named, the name
// applied and the wizard cancelled; opened again, the wizard starts a fresh design, and no text of
// the cancelled one is left on its preview or its box.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "design/Creation.h"
#include "design/MainSceneUIAnimations.h"
#include "support/DriverScript.h"
#include "support/ScriptedPlayer.h"
#include "support/TempDir.h"

namespace {

// Every text drawn below `o`, shown or not.
void Texts(const cw::GameObject* o, std::vector<std::string>& out) {
  if (!o) return;
  if (auto* t = o->GetComponent<cw::ui::Text>()) out.push_back(t->text);
  for (const cw::GameObject* child : o->Children()) Texts(child, out);
}

bool Holds(const std::vector<std::string>& texts, const std::string& name) {
  for (const std::string& t : texts)
    if (t.find(name) != std::string::npos) return true;
  return false;
}

TEST(ReopenedWizard, NoWizardOpenedAgainShowsTheNameOfACancelledDesign) {
  cw::test::TempDir dir;
  std::string log;
  std::unique_ptr<cw::Runtime> rt = cw::test::FoundGame(dir.path, 5, 0, log);
  ASSERT_NE(rt, nullptr) << log;
  auto run = [&](const std::string& script) {
    std::ostringstream out;
    cw::HeadlessDriver driver(*rt, out);
    std::istringstream in(script);
    return driver.Run(in) == 0 ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << out.str();
  };
  ASSERT_TRUE(run("store set int LaptopOfficeOpened 1\n"
                  "call AppsController.Download 1\nseconds 3\n"
                  "click AppBgIcons1\nseconds 2\n"));
  auto* c = rt->FindObjectOfType<Creation>(true);
  auto* a = rt->FindObjectOfType<MainSceneUIAnimations>(true);
  ASSERT_TRUE(c && a);

  struct Wizard {
    const char* word;  // of its buttons
    const char* input;
    int preview;  // the kind's preview; -1: the laptop's picture
  };
  const Wizard wizards[] = {{"Cpu", "processorNameInput", 0},  {"Gpu", "GpuNameInput", 1},
                            {"Motherboard", "MotherboardNameInput", 2}, {"RAM", "RAMNameInput", 3},
                            {"PowerSupply", "PowerSupplyNameInput", 4}, {"Disk", "DiskNameInput", 5},
                            {"Laptop", "LaptopNameInput", -1}};
  for (const Wizard& w : wizards) {
    SCOPED_TRACE(w.word);
    const std::string word = w.word, name = "Old " + word;
    const cw::GameObject* preview = w.preview >= 0 ? c->design.Previews[static_cast<size_t>(w.preview)].get()
                                                   : a->PreviewTransform->gameObject()->FindChild("LaptopStage");
    ASSERT_NE(preview, nullptr);
    auto texts = [&] {
      std::vector<std::string> out;
      Texts(preview, out);
      return out;
    };
    ASSERT_TRUE(run("click " + word + "CreationButton\nseconds 1\n"
                    "type " + w.input + " \"" + name + "\"\n"
                    "click " + word + "ApplyNameButton\n"));
    EXPECT_TRUE(Holds(texts(), name)) << "the applied name is drawn";
    ASSERT_TRUE(run("click " + word + "CancelButton\nseconds 2\n"
                    "click " + word + "CreationButton\nseconds 1\n"
                    "expect-text " + w.input + " \"\"\n"));
    EXPECT_FALSE(Holds(texts(), name)) << "a fresh design";
    // The next design's name is the one drawn.
    ASSERT_TRUE(run("type " + std::string(w.input) + " \"New " + word + "\"\n"
                    "click " + word + "ApplyNameButton\n"));
    EXPECT_TRUE(Holds(texts(), "New " + word));
    ASSERT_TRUE(run("click " + word + "CancelButton\nseconds 2\n"));
  }
}

}  // namespace
