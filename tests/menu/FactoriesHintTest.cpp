// The factories hint tells a player who has money enough the way to the factory: a new company
// has no factories app on its desktop, so the hint names the office view's factory button and the
// way to that view, the office button, as the second office's hint does.
#include "shell/AppsController.h"
#include "simulation/MainSceneFixture.h"
#include "store/Keys.h"
#include "support/DriverScript.h"
#include "support/TempDir.h"

namespace {

struct FactoriesHint : MainSceneFixture {};

// In every language the hint names the two buttons of its way, the office button in the words the
// second office's hint uses for it.
TEST_F(FactoriesHint, NamesTheOfficeButtonAndTheFactoryButtonInEveryLanguage) {
  struct Words {
    int lang;
    const char *officeButton, *factoryButton;
  };
  for (const Words& w : {Words{0, "office button", "factory button"}, Words{1, "кнопкой офиса", "кнопку фабрики"},
                         Words{2, "Büro-Knopf", "Fabrik-Knopf"}, Words{3, "bouton du bureau", "bouton de l'usine"},
                         Words{4, "botão do escritório", "botão da fábrica"}, Words{5, "botón de la oficina", "botón de la fábrica"},
                         Words{8, "przyciskiem biura", "przycisk fabryki"}}) {
    SCOPED_TRACE(w.lang);
    language = w.lang;
    Enter();
    const std::string hint = LanguageController::GetString("factories_hint");
    ASSERT_NE(LanguageController::GetString("second_office_hint").find(w.officeButton), std::string::npos);
    EXPECT_NE(hint.find(w.officeButton), std::string::npos) << hint;
    EXPECT_NE(hint.find(w.factoryButton), std::string::npos) << hint;
  }
}

// A new game comes to the hint as a player's would, and the hint's way is followed with a player's
// taps: the desktop holds no factories app, the office button leads to the office view, whose
// factory button opens the factory with its upgrade at hand.
TEST(FactoriesHintScript, ANewCompanyReachesTheFactoryTheWayTheHintTells) {
  cw::test::TempDir dir;
  std::string out;
  const std::string script = cw::test::QuietNewGameScript("Factory Way", 0) +
                             "store set long Balance 900000000\n"
                             "store set long TotalSpent 1\n"
                             "call TimeController.TimeScaleButton 2\n"
                             "seconds 3\n"
                             "expect-active FactoriesTraining yes\n"
                             "dump-store " + (dir / "hint.json") + "\n"
                             "click FactoriesTrainingCloseButton\n"
                             "click ClosePCButton\n"
                             "seconds 2\n"
                             "expect-active Object3D yes\n"
                             "click FactoriesButton\n"
                             "seconds 1\n"
                             "expect-active DeveloperUtilePanel yes\n"
                             "click NextLevelTab\n"
                             "click UpgradeFactoryButton\n"
                             "expect-store int FactoryLevel 1\n";
  ASSERT_EQ(cw::test::RunDriverScript(dir.path, script, out, 5), 0) << out;
  cw::test::DumpedStore atHint(dir / "hint.json");
  ASSERT_EQ(atHint.error, "");
  for (int slot = 0; slot < apps::kSlots; ++slot)
    EXPECT_NE(atHint.store.GetInt(keys::Indexed("App", slot), -1), 8) << "the factories app on slot " << slot;
}

}  // namespace
