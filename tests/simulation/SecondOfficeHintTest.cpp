// The hint after the first year's summary tells a new player how to open the second office: in the
// office view (the taskbar's office button, an icon), the arrows to a closed office, whose overlay
// has the button that opens it. The hint names that button by its label.
#include <algorithm>
#include <sstream>

#include "app/GameScenes.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/core/Log.h"
#include "simulation/MainSceneFixture.h"
#include "simulation/OfficesController.h"
#include "support/DriverScript.h"
#include "support/TempDir.h"

namespace {

// Whether `text` names `label` as a control's name: in the quotation marks of one of the languages
// (a label's words can also come up in the sentence around it: "Büro eröffnen", "Open the office
// upgrades app").
bool NamesQuoted(const std::string& text, const std::string& label) {
  static const char* const kOpen[] = {"“", "„", "«", "« ", "\""};
  static const char* const kClose[] = {"”", "“", "»", " »", "\""};
  for (size_t at = text.find(label); at != std::string::npos; at = text.find(label, at + 1)) {
    const std::string before = text.substr(0, at), after = text.substr(at + label.size());
    const bool opened = std::any_of(std::begin(kOpen), std::end(kOpen), [&](const char* q) { return before.ends_with(q); });
    const bool closed = std::any_of(std::begin(kClose), std::end(kClose), [&](const char* q) { return after.starts_with(q); });
    if (opened && closed) return true;
  }
  return false;
}

struct SecondOfficeHint : MainSceneFixture {
  // The first year's last day run and its summary closed: the hint is up.
  void ShowHint() {
    Enter([](StateStore& s) {
      s.SetInt("day", 31);
      s.SetInt("month", 12);
      s.SetInt("year", 2012);
    });
    clock->TimeScaleButton(2);
    clock->DayStep(1);
    Frame(60);
    Click("CloseEndYearButton");
    ASSERT_TRUE(Active("SecondOfficeTrainingObject"));
  }
};

TEST_F(SecondOfficeHint, NamesTheButtonThatOpensAnOfficeAsItReadsInEveryLanguage) {
  for (int lang : {0, 1, 2, 3, 4, 5, 8}) {
    SCOPED_TRACE(lang);
    language = lang;
    ShowHint();
    const std::string hint = TextOf("SecondOfficeTrainingText");
    // the button as it reads on a closed office's overlay in the office view
    Click("SecondOfficeTrainingCloseButton");
    rt->FindObjectOfType<AppsController>()->ClosePC();
    Frame(90);
    auto* offices = rt->FindObjectOfType<OfficesController>();
    offices->SelectOffice(1);
    offices->SelectOffice(1);
    Frame(2);
    ASSERT_TRUE(Active("UnlockOfficeButton"));
    const std::string button = TextOf("UnlockOfficeButton/Label");
    ASSERT_FALSE(button.empty());
    EXPECT_NE(button, "unlock_office");
    EXPECT_TRUE(NamesQuoted(hint, button)) << hint << "\nnames no \"" << button << "\"";
  }
}

// A new game played to its first year end as a player would, then the hint's way followed with a
// player's taps: out of the desktop with the office button, to the next office (closed) with the
// arrow, and its overlay's button, the one the hint names.
TEST(SecondOfficeHintScript, AFirstYearPlayedThenTheHintsWayOpensTheSecondOffice) {
  cw::test::TempDir dir;
  cw::Services services = cw::Services::Real(dir.path);
  cw::HeadlessDriver::OpenNothingOutside(services);
  cw::Runtime rt(std::move(services), 5);
  cw::RegisterGameScenes(rt);
  cw::RegisterGameDriverCommands();
  std::ostringstream out;
  cw::HeadlessDriver driver(rt, out);
  auto run = [&](const std::string& script) {
    std::istringstream in(script);
    return driver.Run(in);
  };
  auto text = [&](const char* object, const char* child = nullptr) {
    cw::GameObject* o = driver.RequireObject(object);
    if (child) o = o->FindChild(child);
    auto* t = o ? o->GetComponent<cw::ui::Text>() : nullptr;
    return t ? t->text : std::string("<no text>");
  };

  ASSERT_EQ(run(cw::test::QuietNewGameScript("Second Office", 0) +
                "call TimeController.TimeScaleButton 2\n"
                "# the exhibition in May, declined; the quiet days go on after it\n"
                "days 133\n"
                "seconds 2\n"
                "expect-text DateText 14.05.2012\n"
                "expect-active DilemmaPanel yes\n"
                "click DilemmaButton3\n" +
                cw::test::QuietEventsScript() +
                "seconds 2\n"
                "days 231\n"
                "expect-text DateText 01.01.2013\n"
                "seconds 20\n"
                "click CloseEndYearButton\n"
                "seconds 1\n"
                "expect-active SecondOfficeTrainingObject yes\n"),
            0)
      << out.str();
  const std::string hint = text("SecondOfficeTrainingText");

  // The company has earned the first unlock's price meanwhile (and has seen the factories hint,
  // which that much money would bring up).
  EXPECT_EQ(run("click SecondOfficeTrainingCloseButton\n"
                "store set int FactoriesInfoShown 1\n"
                "store set long Balance 60000000\n"
                "expect-active pcMenuPanel yes\n"
                "click ClosePCButton\n"
                "seconds 2\n"
                "expect-active Object3D yes\n"
                "click NextOfficeButton\n"
                "seconds 3\n"
                "expect-active OfficeLockedImage yes\n"),
            0)
      << out.str();
  // the button the hint names, as it reads here
  const std::string button = text("UnlockOfficeButton", "Label");
  EXPECT_TRUE(NamesQuoted(hint, button)) << hint << "\nnames no \"" << button << "\"";
  EXPECT_EQ(run("click UnlockOfficeButton\n"
                "seconds 1\n"
                "expect-store int GpuOfficeOpened 1\n"
                "expect-store int OfficesUnlocked 1\n"
                "expect-store long Balance 10000000\n"
                "expect-active OfficeLockedImage no\n"),
            0)
      << out.str();
  rt.SendQuit();
  cw::Log::SetFile("");
}

}  // namespace
