// The tutorial's layer over the game: a compact card per page, kept at a screen edge so the
// desktop, the apps and the release dialogs stay usable beside it, and the taps outside the card go
// through to the game. The assistant's picture sits in the card; the badge in the top bar counts
// the pages. Beside them, the two one-off hints of ordinary games.
#include "menu/TrainingPanels.h"

#include <array>
#include <string>

#include "design/Creation.h"
#include "platform/core/Runtime.h"
#include "shell/DesktopPanels.h"

using namespace cw;
using namespace cw::ui;

namespace {

constexpr MessageRow kSecondOffice{.name = "SecondOfficeTrainingObject", .icon = "Icons/bulb", .tone = Tone::Warning,
                                   .textKey = "second_office_hint", .closeKey = "no_money_close", .card = {660, 320},
                                   .stem = "SecondOfficeTraining"};
constexpr MessageRow kFactories{.name = "FactoriesTraining", .icon = "Icons/bulb", .tone = Tone::Accent,
                                .textKey = "factories_hint", .closeKey = "no_money_close", .card = {660, 320},
                                .stem = "FactoriesTraining"};

// Where a page's card sits. Low: the lower right corner, clear of the studio's top, the offices
// app's arrows and the copies dialog's button. High: below the top bar on the right, clear of the
// app's close button, the studio's page bar, the employees app's hire controls and the rating's
// close button.
enum class Dock { Low, High };
// What a page's card ends with.
enum class Foot { Next, Answer, Wait, NextAfterWait, Finish };

struct Page {
  Dock dock;
  Foot foot = Foot::Next;
  const char* waitKey = nullptr;  // what a waiting page waits for
};

constexpr int kPages = TrainingSceneController::kLastPage + 1;
constexpr Vec2 kCard{470, 180};
constexpr float kPortrait = 100;

// Page 0 is the tutorial badge in the top bar; it has no card.
constexpr std::array<Page, kPages> kPageTable{{
    {Dock::Low},                                            // 0
    {Dock::Low, Foot::Answer},                              // 1: the offer
    {Dock::Low}, {Dock::Low}, {Dock::Low}, {Dock::Low},     // 2-5: desktop, clock, money, the app store
    {Dock::Low},                                            // 6: open the studio
    {Dock::High, Foot::NextAfterWait, "training_wait_name"},  // 7: the processor's name
    {Dock::High}, {Dock::High}, {Dock::High}, {Dock::High}, {Dock::High},  // 8-12: the studio's pages
    {Dock::Low},                                            // 13
    {Dock::Low, Foot::Wait, "training_wait_days"},          // 14: five days
    {Dock::Low}, {Dock::Low}, {Dock::Low}, {Dock::Low}, {Dock::Low},  // 15-19: the offices app
    {Dock::High}, {Dock::High}, {Dock::High}, {Dock::High}, {Dock::High}, {Dock::High},  // 20-25: employees
    {Dock::High, Foot::Wait, "training_wait_staff"},        // 26: four processor employees
    {Dock::High},                                           // 27
    {Dock::Low}, {Dock::Low},                               // 28-29: the office, the clock
    {Dock::Low, Foot::Wait, "training_wait_copies"},        // 30: the development's end
    {Dock::Low},                                            // 31: the copies dialog
    {Dock::High}, {Dock::High},                             // 32-33: the selling cell and the rating
    {Dock::Low, Foot::Wait, "training_wait_week"},          // 34: a week of sales
    {Dock::Low},                                            // 35
    {Dock::Low, Foot::Finish},                              // 36
}};

constexpr TextStyle kPageText = TextStyle{19, palette::Text, TextAlign::MiddleLeft}.Shrink(11).Spacing(0.95f);
constexpr TextStyle kWaitText = TextStyle{17, palette::AccentDark, TextAlign::MiddleLeft}.Bold().Italic().Shrink(11);

Node PageCard(Node canvas, int n, Dock dock) {
  Node page = canvas.Child("TrainingObjects" + std::to_string(n));
  if (dock == Dock::Low) page.At({1, 0}, -12, 12, kCard.x, kCard.y);
  else page.At({1, 1}, -60, -(kDesktopBarHeight + 6), kCard.x, kCard.y);
  page.Child("TrainingShadow" + std::to_string(n)).Stretch(-14).Image("ui/shadow", palette::Shadow).Passive();
  return page;
}

// The card's foot: the page's buttons along its lower right, or what it waits for.
void PageFoot(const Kit& k, Node body, TrainingSceneController& t, int n, const Page& p) {
  const std::string num = std::to_string(n);
  Node foot = body.Row("TrainingFoot" + num, 44, 10).Bottom(44, 0);
  foot.Align(p.foot == Foot::Wait ? TextAlign::MiddleLeft : TextAlign::MiddleRight);
  constexpr Vec2 kButton{150, 44};
  switch (p.foot) {
    case Foot::Answer:
      k.Button(foot, "AgreeTrainingNoButton", "no", Tone::Secondary, kButton).Calls(&t, "AgreeTraining", {false});
      k.Button(foot, "AgreeTrainingYesButton", "yes", Tone::Good, kButton).Calls(&t, "AgreeTraining", {true});
      break;
    case Foot::Wait:
      foot.Key("TrainingWaitText" + num, p.waitKey, kWaitText).Size(kCard.x - 160, 44);
      break;
    case Foot::NextAfterWait:
      foot.Key("TrainingWaitText" + num, p.waitKey, kWaitText).Size(kCard.x - 160 - kButton.x - 10, 44);
      [[fallthrough]];
    case Foot::Next:
      k.Button(foot, "TrainingNextButton" + num, "next", Tone::Accent, kButton).Calls(&t, "ClickTrainingButton");
      break;
    case Foot::Finish:
      k.Button(foot, "FinishTrainingButton", "training_finish", Tone::Good, {260, 44}).Calls(&t, "FinishTraining");
      break;
  }
}

// The badge between the date and the balance: the tutorial's name and the page reached.
Node Badge(Node canvas, TrainingPagesLayout& layout) {
  Node badge = canvas.Child("TrainingObjects0").At({0.5f, 1}, -150, -8, 230, 40).Image("ui/pill", palette::Warning).Passive();
  Node row = badge.Row("TrainingBadgeRow", 40, 8);
  row.Child("TrainingBadgeIcon").Size(26, 26).Image("Icons/bulb", palette::TextLight).Passive();
  row.Key("TrainingBadgeText", "tutorial", TextStyle{19, palette::TextLight}.Bold().Shrink(11).NoWrap()).Size(110, 36).Passive();
  layout.StepText = row.Literal("TrainingStepText", "", TextStyle{19, palette::TextLight}.Bold().NoWrap()).Size(60, 36).Passive().Get<Text>();
  return badge;
}

}  // namespace

void TrainingPagesLayout::RegisterFields(cw::FieldRegistrar<TrainingPagesLayout>& r) {
  r.Add("training", &TrainingPagesLayout::training);
  r.AddSparse("portraitSpots", &TrainingPagesLayout::portraitSpots);
  r.AddSparse("bodies", &TrainingPagesLayout::bodies);
  r.Add("StepText", &TrainingPagesLayout::StepText);
}

void TrainingPagesLayout::LateUpdate() {
  if (!training) return;
  GameObject* portrait = training->AssistantPortrait.get();
  const int page = training->id;
  const bool on = portrait && portrait->activeSelf();
  if (page == shown_ && on == portrait_) return;
  shown_ = page;
  portrait_ = on;
  if (StepText) StepText->text = std::to_string(page) + "/" + std::to_string(TrainingSceneController::kLastPage);
  if (page < 0 || page >= static_cast<int>(bodies.size()) || !bodies[static_cast<size_t>(page)]) return;
  if (portrait && portraitSpots[static_cast<size_t>(page)]) {
    portrait->SetParent(portraitSpots[static_cast<size_t>(page)].get());
    Node(portrait).Stretch();
  }
  // the text takes the picture's room while the assistant is away
  Node(bodies[static_cast<size_t>(page)].get()).Inset(on ? kPortrait + 30 : 24, 20, 16, 16);
}

void BuildTrainingPanels(Kit& k, TrainingSceneController& training, Creation& creation) {
  training.FactoriesTraining = k.Message(kFactories, &training, "CloseFactoriesTraining").panel.object;

  // Shown by the controller, over the apps and the release dialogs; it takes no tap itself.
  Node canvas = k.canvas.Child("TrainingCanvas").Stretch().Active(false);
  training.TrainingCanvas = canvas.object;
  auto* layout = canvas.Add<TrainingPagesLayout>();
  layout->training = &training;
  layout->portraitSpots.resize(kPages);
  layout->bodies.resize(kPages);
  training.TrainingObjects.assign(kPages, {});

  // Page 0, the badge, stays up for the whole guided tutorial and goes with a "no" to the offer;
  // in an ordinary game the layer only ever carries the second-office hint.
  const bool tutorial = cw::Runtime::Current()->services().prefs->GetInt("Training", 0) == 1;
  training.TrainingObjects[0] = Badge(canvas, *layout).Active(tutorial).object;

  for (int n = 1; n < kPages; ++n) {
    const Page& p = kPageTable[static_cast<size_t>(n)];
    const std::string num = std::to_string(n);
    Node page = PageCard(canvas, n, p.dock);
    Node card = page.Child("TrainingCard" + num).Stretch().Image("ui/panel", palette::Panel);
    layout->portraitSpots[static_cast<size_t>(n)] =
        card.Child("TrainingPortraitSpot" + num).At({0, 1}, 18, -18, kPortrait, kPortrait).object;
    Node body = card.Child("TrainingBody" + num).Inset(kPortrait + 30, 20, 16, 16);
    layout->bodies[static_cast<size_t>(n)] = body.object;
    body.Key("TrainingText" + num, "training_page_" + num, kPageText).Inset(0, 0, 0, 50);
    PageFoot(k, body, training, n, p);
    training.TrainingObjects[static_cast<size_t>(n)] = page.Active(false).object;
  }

  Node portrait = canvas.Child("AssistantPortrait").At({0, 1}, 0, 0, kPortrait, kPortrait).Image("Portraits/assistant").Passive();
  training.AssistantPortrait = portrait.object;

  // The year end's hint lives on the same layer, which the controller shows with it.
  Kit onLayer(k.scene, canvas.object, k.options);
  training.SecondOfficeTrainingObject = onLayer.Message(kSecondOffice, &training, "CloseSecondOfficeTraining").panel.object;

  // The waits read the studio's processor name field and the release flow's copies dialog.
  training.CpunameInput = creation.NameInputs[static_cast<size_t>(creation::kCpu)];
  training.CopiesPanel = creation.CopiesProducingPanel;
}
