// The tutorial's layer over the game: a compact card per page, kept clear of what the page talks
// about so the desktop, the apps and the release dialogs stay usable beside it, and the taps outside
// the card go through to the game. The assistant's picture and the badge that counts the pages sit
// in the card. Beside them, the two one-off hints of ordinary games.
#include "menu/TrainingPanels.h"

#include <algorithm>
#include <array>
#include <string>

#include "design/Creation.h"
#include "platform/core/Runtime.h"
#include "shell/AppsController.h"

using namespace cw;
using namespace cw::ui;

namespace {

constexpr MessageRow kSecondOffice{.name = "SecondOfficeTrainingObject", .icon = "Icons/bulb", .tone = Tone::Warning,
                                   .textKey = "second_office_hint", .closeKey = "no_money_close", .card = {660, 320},
                                   .stem = "SecondOfficeTraining"};
constexpr MessageRow kFactories{.name = "FactoriesTraining", .icon = "Icons/bulb", .tone = Tone::Accent,
                                .textKey = "factories_hint", .closeKey = "no_money_close", .card = {660, 360},
                                .stem = "FactoriesTraining"};

// What a page's card ends with.
enum class Foot { Next, Answer, Wait, NextAfterWait, Finish };

struct Page {
  Foot foot = Foot::Next;
  const char* waitKey = nullptr;  // what a waiting page waits for
};

constexpr int kPages = TrainingSceneController::kLastPage + 1;

// Page 0 is the tutorial badge, which rides in the shown card; it has no card of its own.
constexpr std::array<Page, kPages> kPageTable = [] {
  std::array<Page, kPages> t{};
  t[1] = {Foot::Answer};                                  // the offer
  t[7] = {Foot::NextAfterWait, "training_wait_name"};     // the processor's name
  t[14] = {Foot::Wait, "training_wait_days"};             // five days
  t[26] = {Foot::Wait, "training_wait_staff"};            // four processor employees
  t[30] = {Foot::Wait, "training_wait_copies"};           // the development's end
  t[34] = {Foot::Wait, "training_wait_week"};             // a week of sales
  t[TrainingSceneController::kLastPage] = {Foot::Finish};
  return t;
}();

using Spot = TrainingPagesLayout::Spot;

// A spot's card: where it is anchored on the screen and its size, its inner margins, the picture's
// side, the text's size and the heights of the buttons and the badge. A card keeps its buttons
// along its foot; a strip keeps them at its right end, under the badge or, in a low strip, beside it.
struct SpotLook {
  Vec2 anchor, pos, size;
  float padX, padY, portrait;
  int text, minText;
  float buttonH, badgeH;
  bool strip, badgeBeside = false;
};

// The desktop: low in the middle, between the exit button and the music notice, above the
// taskbar's clock row. An app or the office view: across the title bar right of the app's name,
// short of its close button and above the app's first row (tabs, page arrows, preview). A dialog:
// across the top bar right of the clock's buttons and the date, above the dialog's emblem.
constexpr std::array<SpotLook, 3> kSpots{{
    {{0.5f, 0}, {-145, 10}, {470, 190}, 18, 18, 100, 19, 11, 44, 30, false},
    {{1, 1}, {-64, -58}, {900, 80}, 10, 6, 64, 18, 11, 40, 24, true},
    {{1, 1}, {-10, -2}, {850, 64}, 10, 4, 50, 16, 10, 40, 26, true, true},
}};
constexpr float kBadgeWidth = 150;

constexpr TextStyle kPageText = TextStyle{19, palette::Text, TextAlign::MiddleLeft}.Shrink(11).Spacing(0.95f);
constexpr TextStyle kWaitText = TextStyle{17, palette::AccentDark, TextAlign::MiddleLeft}.Bold().Italic().Shrink(10);

void Place(GameObject* o, Vec2 anchor, float x, float y, float w, float h) {
  if (o) Node(o).At(anchor, x, y, w, h);
}

void Resize(GameObject* o, int size, int minSize) {
  if (auto* t = o ? o->GetComponent<Text>() : nullptr) {
    t->fontSize = t->maxSize = size;
    t->minSize = minSize;
  }
}

// The page's buttons side by side; their row is as wide as they are.
float RowWidth(GameObject* row, float height) {
  if (!row) return 0;
  float w = 0;
  for (size_t i = 0; i < row->ChildCount(); ++i) {
    auto* r = row->Child(i)->GetComponent<RectTransform>();
    if (!r) continue;
    r->sizeDelta.y = height;
    w += r->sizeDelta.x + (i > 0 ? 10 : 0);
  }
  return w;
}

Node PageCard(Node canvas, int n) {
  Node page = canvas.Child("TrainingObjects" + std::to_string(n));
  page.Child("TrainingShadow" + std::to_string(n)).Stretch(-14).Image("ui/shadow", palette::Shadow).Passive();
  return page;
}

// The page's buttons, or nothing on a page that only waits.
Node PageButtons(const Kit& k, Node card, TrainingSceneController& t, int n, const Page& p) {
  const std::string num = std::to_string(n);
  Node row = card.Row("TrainingButtons" + num, 44, 10).Align(TextAlign::MiddleRight);
  constexpr Vec2 kButton{150, 44};
  switch (p.foot) {
    case Foot::Answer:
      k.Button(row, "AgreeTrainingNoButton", "no", Tone::Secondary, {130, 44}).Calls(&t, "AgreeTraining", {false});
      k.Button(row, "AgreeTrainingYesButton", "yes", Tone::Good, {130, 44}).Calls(&t, "AgreeTraining", {true});
      break;
    case Foot::Wait:
      break;
    case Foot::NextAfterWait:
    case Foot::Next:
      k.Button(row, "TrainingNextButton" + num, "next", Tone::Accent, kButton).Calls(&t, "ClickTrainingButton");
      break;
    case Foot::Finish:
      k.Button(row, "FinishTrainingButton", "training_finish", Tone::Good, {260, 44}).Calls(&t, "FinishTraining");
      break;
  }
  return row;
}

// The badge: the tutorial's name and the page reached.
Node Badge(Node canvas, TrainingPagesLayout& layout) {
  Node badge = canvas.Child("TrainingObjects0").At({0.5f, 1}, 0, -8, kBadgeWidth, 30).Image("ui/pill", palette::Warning).Passive();
  Node row = badge.Row("TrainingBadgeRow", 20, 4);
  row.Child("TrainingBadgeIcon").Size(18, 18).Image("Icons/bulb", palette::TextLight).Passive();
  row.Key("TrainingBadgeText", "tutorial", TextStyle{15, palette::TextLight}.Bold().Shrink(10).NoWrap()).Size(70, 20).Passive();
  layout.StepText = row.Literal("TrainingStepText", "", TextStyle{15, palette::TextLight}.Bold().NoWrap()).Size(44, 20).Passive().Get<Text>();
  return badge;
}

}  // namespace

void TrainingPagesLayout::RegisterFields(cw::FieldRegistrar<TrainingPagesLayout>& r) {
  r.Add("training", &TrainingPagesLayout::training);
  r.Add("Badge", &TrainingPagesLayout::Badge);
  r.Add("StepText", &TrainingPagesLayout::StepText);
}

Spot TrainingPagesLayout::Where() {
  // The dialogs of the game's canvas, beside this layer: each with a card named after it.
  if (!dialogsFound_ && gameObject()->parent()) {
    dialogsFound_ = true;
    GameObject* canvas = gameObject()->parent();
    for (size_t i = 0; i < canvas->ChildCount(); ++i) {
      GameObject* c = canvas->Child(i);
      if (c != gameObject() && c->FindChild(c->name + "Card")) dialogs_.emplace_back(c);
    }
  }
  for (const auto& d : dialogs_)
    if (d && d->activeSelf()) return Spot::TopBar;
  AppsController* apps = training ? training->appsController.get() : nullptr;
  if (!apps) return Spot::Desk;
  for (const auto& app : apps->AppPanels)
    if (app && app->activeInHierarchy()) return Spot::Title;
  // without the desktop the office view is shown
  if (apps->pcMenuPanel && !apps->pcMenuPanel->activeInHierarchy()) return Spot::Title;
  return Spot::Desk;
}

void TrainingPagesLayout::Lay(const Parts& p, Spot spot, bool portrait) {
  const SpotLook& s = kSpots[static_cast<size_t>(spot)];
  Place(p.page.get(), s.anchor, s.pos.x, s.pos.y, s.size.x, s.size.y);
  GameObject* picture = training ? training->AssistantPortrait.get() : nullptr;
  if (picture) {
    picture->SetParent(p.card.get());
    if (s.strip) Place(picture, {0, 0.5f}, s.padX, 0, s.portrait, s.portrait);
    else Place(picture, {0, 1}, s.padX, -s.padY, s.portrait, s.portrait);
  }
  Resize(p.text.get(), s.text, s.minText);
  Resize(p.wait.get(), s.text - 2, s.minText - 1);
  const float rowW = RowWidth(p.buttons.get(), s.buttonH);
  const bool buttons = rowW > 0;
  const float w = s.size.x;
  const float left = portrait ? s.padX + s.portrait + 16 : s.padX + 6;
  Place(p.buttons.get(), {1, 0}, -s.padX, s.padY, rowW, s.buttonH);
  if (Badge) Badge->SetParent(p.card.get());
  float right = s.padX, bottom = s.padY;
  if (s.badgeBeside) {
    // the buttons and the badge side by side, across the middle of the strip's right end
    Place(p.buttons.get(), {1, 0.5f}, -s.padX, 0, rowW, s.buttonH);
    if (Badge) Place(Badge.get(), {1, 0.5f}, -s.padX - (buttons ? rowW + 10 : 0), 0, kBadgeWidth, s.badgeH);
    right = s.padX + (buttons ? rowW + 10 : 0) + kBadgeWidth + 14;
    if (p.wait) {
      Place(p.wait.get(), {0, 0}, left, s.padY, w - left - right, 20);
      bottom += 20;
    }
  } else if (s.strip) {
    // the badge above the buttons in the column at the right; the wait under the text
    const float column = std::max(kBadgeWidth, rowW);
    if (Badge) Place(Badge.get(), buttons ? Vec2{1, 1} : Vec2{1, 0.5f}, -s.padX, buttons ? -s.padY : 0, kBadgeWidth, s.badgeH);
    right = s.padX + column + 14;
    if (p.wait) {
      Place(p.wait.get(), {0, 0}, left, s.padY, w - left - right, 22);
      bottom += 24;
    }
  } else {
    // the badge at the foot's left, under the picture; the wait beside it or, with a button, above
    if (Badge) Place(Badge.get(), {0, 0}, s.padX, s.padY + (s.buttonH - s.badgeH) / 2, kBadgeWidth, s.badgeH);
    bottom += s.buttonH + 8;
    if (p.wait && !buttons) {
      Place(p.wait.get(), {0, 0}, s.padX + kBadgeWidth + 12, s.padY, w - s.padX * 2 - kBadgeWidth - 12, s.buttonH);
    } else if (p.wait) {
      Place(p.wait.get(), {0, 0}, left, bottom, w - left - s.padX, 24);
      bottom += 26;
    }
  }
  Node(p.text.get()).Inset(left, right, s.padY, bottom);
}

void TrainingPagesLayout::LateUpdate() {
  if (!training) return;
  GameObject* portrait = training->AssistantPortrait.get();
  const int page = training->id;
  const bool on = portrait && portrait->activeSelf();
  const Spot spot = Where();
  if (page == shown_ && on == portrait_ && spot == spot_) return;
  shown_ = page;
  portrait_ = on;
  spot_ = spot;
  if (StepText) StepText->text = std::to_string(page) + "/" + std::to_string(TrainingSceneController::kLastPage);
  if (page <= 0 || page >= static_cast<int>(pages.size()) || !pages[static_cast<size_t>(page)].page) return;
  Lay(pages[static_cast<size_t>(page)], spot, on);
}

void BuildTrainingPanels(Kit& k, TrainingSceneController& training, Creation& creation) {
  training.FactoriesTraining = k.Message(kFactories, &training, "CloseFactoriesTraining").panel.object;

  // Shown by the controller, over the apps and the release dialogs; it takes no tap itself.
  Node canvas = k.canvas.Child("TrainingCanvas").Stretch().Active(false);
  training.TrainingCanvas = canvas.object;
  auto* layout = canvas.Add<TrainingPagesLayout>();
  layout->training = &training;
  layout->pages.resize(kPages);
  training.TrainingObjects.assign(kPages, {});

  // Page 0, the badge, stays up for the whole guided tutorial and goes with a "no" to the offer;
  // in an ordinary game the layer only ever carries the second-office hint.
  const bool tutorial = cw::Runtime::Current()->services().prefs->GetInt("Training", 0) == 1;
  Node badge = Badge(canvas, *layout).Active(tutorial);
  layout->Badge = badge.object;
  training.TrainingObjects[0] = badge.object;

  for (int n = 1; n < kPages; ++n) {
    const Page& p = kPageTable[static_cast<size_t>(n)];
    const std::string num = std::to_string(n);
    Node page = PageCard(canvas, n);
    Node card = page.Child("TrainingCard" + num).Stretch().Image("ui/panel", palette::Panel);
    TrainingPagesLayout::Parts& parts = layout->pages[static_cast<size_t>(n)];
    parts.page = page.object;
    parts.card = card.object;
    parts.text = card.Key("TrainingText" + num, "training_page_" + num, kPageText).object;
    if (p.waitKey) parts.wait = card.Key("TrainingWaitText" + num, p.waitKey, kWaitText).object;
    Node buttons = PageButtons(k, card, training, n, p);
    if (buttons.object->ChildCount() > 0) parts.buttons = buttons.object;
    layout->Lay(parts, Spot::Desk, true);
    training.TrainingObjects[static_cast<size_t>(n)] = page.Active(false).object;
  }

  Node portrait = canvas.Child("AssistantPortrait").At({0, 1}, 0, 0, kSpots[0].portrait, kSpots[0].portrait).Image("Portraits/assistant").Passive();
  training.AssistantPortrait = portrait.object;

  // The year end's hint lives on the same layer, which the controller shows with it.
  Kit onLayer(k.scene, canvas.object, k.options);
  training.SecondOfficeTrainingObject = onLayer.Message(kSecondOffice, &training, "CloseSecondOfficeTraining").panel.object;

  // The waits read the studio's processor name field and the release flow's copies dialog.
  training.CpunameInput = creation.design.NameInputs[static_cast<size_t>(creation::kCpu)];
  training.CopiesPanel = creation.release.CopiesProducingPanel;
}
