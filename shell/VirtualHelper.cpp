/*
 * Runs the assistant beside the desktop: a dashboard of eight offices, warning pings, a keyword
 * chat and the way out of the game scene. Settings and figures live in the store, and one office
 * index selects the same office in Keys, NeededResearchPoints and the widget arrays. Start loads
 * the toggles and fills the research thresholds; after that the day callback set up in Awake
 * compares the store with them and lights or puts out pings. Chat lines pass through Answer, which
 * opens an app, replies or starts the quit countdown. Leaving goes through MainMenu to
 * AsyncLoading, whose target scene depends on the shared style flag.
 */
#include "shell/VirtualHelper.h"

#include <climits>

#include "design/MainSceneUIAnimations.h"
#include "design/OS.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "shell/AppsController.h"
#include "store/CustomMath.h"
#include "store/Utf8.h"
#include "technology/Learning.h"

namespace assistant {
// Stems are matched anywhere inside the lowercased line, so they must be lower case, and cut
// endings let one stem cover several word forms. Order decides overlaps: "marketing" has to stand
// before "market", or a line about marketing would open app 11 instead of 9. Very short stems such
// as "os" also occur inside longer words, so they come last. The array size must equal the number
// of entries, since a spare entry would hold a null stem that Answer would search for.
const std::array<Keyword, 70> kKeywords{{
    {"создать", 1},   {"создание", 1},  {"разработка", 1}, {"разработать", 1}, {"create", 1},    {"creation", 1},
    {"app", 0},       {"download", 0},  {"приложени", 0},
    {"изуч", 2},      {"исследова", 2}, {"research", 2},   {"learn", 2},       {"technolog", 2}, {"технолог", 2},
    {"wallpear", 3},  {"gallery", 3},   {"обои", 3},       {"галере", 3},
    {"news", 4},      {"новост", 4},
    {"сотрудник", 5}, {"нанять", 5},    {"уволить", 5},    {"работник", 5},    {"employ", 5},    {"resign", 5},
    {"офис", 6},      {"office", 6},
    {"список", 7},    {"list", 7},      {"созданны", 7},   {"created", 7},
    {"marketing", 9}, {"advert", 9},    {"маркетинг", 9},  {"реклам", 9},
    {"тем", 10},      {"theme", 10},
    {"магазин", 11},  {"shop", 11},     {"market", 11},
    {"квест", 12},    {"quest", 12},
    {"top", 13},      {"best", 13},     {"compan", 13},    {"лучши", 13},      {"топ", 13},      {"компани", 13},
    {"sandbox", 14},  {"песочниц", 14},
    {"стат", 15},     {"stat", 15},
    {"achieve", 16},  {"дости", 16},
    {"info", 17},     {"инфо", 17},     {"помо", 17},      {"help", 17},
    {"муз", 18},      {"песн", 18},     {"mus", 18},       {"song", 18},
    {"ос", 19},       {"операци", 19},  {"систем", 19},    {"os", 19},         {"operat", 19},   {"system", 19},
}};

// Works on whole decoded characters, because a Cyrillic letter takes two bytes in UTF-8 and
// lowering single bytes would not change it correctly. utf8::Next moves i forward itself, which is
// why the loop has no increment.
std::string Lower(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) utf8::Append(out, utf8::ToLower(utf8::Next(s, i)));
  return out;
}
}  // namespace assistant

namespace {
constexpr std::array<const char*, 5> kHelloStrings{"прив", "здра", "hello", "hi", "hey"};
constexpr std::array<const char*, 4> kRuHelloAnswers{"Привет!", "Здравствуйте!", "Приветствую вас!", "Как дела?"};
constexpr std::array<const char*, 4> kEnHelloAnswers{"Hello!", "Hi!", "Hey!", "How are you?"};
constexpr std::array<const char*, 5> kMoodStrings{"как дел", "как сам", "как настр", "как ты", "how are you"};
constexpr std::array<const char*, 4> kRuMoodAnswers{"Отлично!", "Хорошо!", "Всё в порядке!", "Вполне неплохо"};
constexpr std::array<const char*, 4> kEnMoodAnswers{"I'm fine!", "Fantastic!", "I'm ok!", "Not bad"};
// Paired by index with kSecretAnswers, so both lists must keep the same order: "love you" at index
// 2 gets "Me to!" at index 2.
constexpr std::array<const char*, 4> kSecretStrings{"взлом", "hack", "love you", "люблю тебя"};
constexpr std::array<const char*, 4> kSecretAnswers{"Прошивка для взлома обновляется...", "Hacking software is updating...",
                                                    "Me to!", "И я тебя!"};
// The unread-news line, by language index 0 to 5.
constexpr std::array<const char*, 6> kUnreadPrefixes{"Unread news: ",        "Новостей не прочитано: ",
                                                     "Keine Nachrichten gelesen: ", "Nouvelles non lues: ",
                                                     "Notícias não lidas: ", "Noticias no leídas: "};

// This and the Tint helpers accept empty handles, so the dashboard code can run when some of its
// widgets were not built.
void SetActive(const cw::Handle<cw::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}
void Tint(const cw::Handle<cw::ui::Image>& i, cw::ui::Color c) {
  if (i) i->color = c;
}
void Tint(const cw::Handle<cw::ui::Text>& t, cw::ui::Color c) {
  if (t) t->color = c;
}
}  // namespace

void VirtualHelper::RegisterFields(cw::FieldRegistrar<VirtualHelper>& r) {
  r.Own("timeController", &VirtualHelper::timeController);
  r.Own("appsController", &VirtualHelper::appsController);
  r.Own("animations", &VirtualHelper::animations);
  r.Own("os", &VirtualHelper::os);
  r.Add("DisabledPanel", &VirtualHelper::DisabledPanel);
  r.Add("HelperToggle", &VirtualHelper::HelperToggle);
  r.Add("NotificationsToggle", &VirtualHelper::NotificationsToggle);
  r.Add("DevelopmentCircles", &VirtualHelper::DevelopmentCircles);
  r.Add("ResearchTexts", &VirtualHelper::ResearchTexts);
  r.Add("ResearchPing", &VirtualHelper::ResearchPing);
  r.Add("CreationPing", &VirtualHelper::CreationPing);
  r.Add("EmployeesPing", &VirtualHelper::EmployeesPing);
  r.Add("NewsPing", &VirtualHelper::NewsPing);
  r.Add("BubbleSound", &VirtualHelper::BubbleSound);
  r.Add("ErrorSound", &VirtualHelper::ErrorSound);
  r.Add("ClickSound", &VirtualHelper::ClickSound);
  r.Add("NewsText", &VirtualHelper::NewsText);
  r.Add("TrendingPricePanel", &VirtualHelper::TrendingPricePanel);
  r.Add("TrendingPriceText", &VirtualHelper::TrendingPriceText);
  r.Add("TrendingPriceIcon", &VirtualHelper::TrendingPriceIcon);
  r.Add("MainMenuIconTransform", &VirtualHelper::MainMenuIconTransform);
  r.Add("AssistantPanel", &VirtualHelper::AssistantPanel);
  r.Add("ButtonTransform", &VirtualHelper::ButtonTransform);
  r.Add("SaveButtonTransform", &VirtualHelper::SaveButtonTransform);
  r.Add("AnswerText", &VirtualHelper::AnswerText);
  r.Add("inputField", &VirtualHelper::inputField);
  r.Add("LoadScenePanel", &VirtualHelper::LoadScenePanel);
  r.Add("LoadingProgressText", &VirtualHelper::LoadingProgressText);
  r.Add("LoadingProgressBar", &VirtualHelper::LoadingProgressBar);
  r.Add("LeaveGamePanel", &VirtualHelper::LeaveGamePanel);
  r.Add("LeaveGameText", &VirtualHelper::LeaveGameText);
  r.Add("SoundToggles", &VirtualHelper::SoundToggles);
  r.Add("DevelopmentIcons", &VirtualHelper::DevelopmentIcons);
  r.Add("ResearchCircles", &VirtualHelper::ResearchCircles);
  r.Add("EmployeesCircles", &VirtualHelper::EmployeesCircles);
  r.Add("EmployeesTexts", &VirtualHelper::EmployeesTexts);
}

// A store assigned beforehand is kept. The day callback is registered once and tests daily_ on
// each call, so switching the assistant on or off needs no new registration.
void VirtualHelper::Awake() {
  if (!store) store = StateStore::instance;
  if (timeController)
    timeController->OnDay(sim::DayPart::Assistant, *this, [this] {
      if (daily_) DailyUpdate();
    });
}

// Index 1 is Russian, as the chat's choice of answers shows; without a store the index falls back
// to 0.
int VirtualHelper::Language() const { return store ? store->language : 0; }

void VirtualHelper::Start() {
  SecretCode = NewSecretCode();
  // The member starts with the Russian lines, so every other language gets the English pair. Index
  // 0 greets when the panel opens, index 1 answers a line nothing else matched.
  if (Language() != 1) answerStrings = {eAnswerStrings[0], eAnswerStrings[1]};
  for (int i = 0; i < 4; ++i) {
    const auto c = static_cast<size_t>(i);
    // bn is still true here, so a change handler fired by SetIsOn returns at once. Otherwise
    // NotificationToggle would write all the toggles back to the store while only some of them
    // were loaded.
    if (NotificationsToggle[c])
      NotificationsToggle[c]->SetIsOn(store && store->GetInt(keys::Indexed("Notifications", i), 0) == 1);
    // Sound is stored inverted: 0 means the toggle is on, the same mapping NotificationToggle
    // writes.
    if (SoundToggles[c]) SoundToggles[c]->SetIsOn(store && store->GetInt(keys::Indexed("NotificationSound", i), 0) == 0);
  }
  if (LeaveGameText && store && store->training) {
    LeaveGameText->key = "leave_tutorial_question";
    LeaveGameText->UpdateString();
  }
  // An in-memory copy of the "Helper" setting for the day callback; EnableHelper keeps the two in
  // step.
  daily_ = store && store->GetBool("Helper", false);
  if (HelperToggle) HelperToggle->SetIsOn(daily_, false);
  // From here on the user's toggle changes are saved, so this must stay after the loading loop.
  bn = false;
  OpenAssistant();
  // Fills the thresholds DailyResearchUpdate compares against. They are cached, so a change in
  // levels or prices shows there only after another call for that office.
  for (int i = 0; i < 8; ++i) UpdateResearchPoints(i);
}

// Draws eight symbols out of 36. The size is passed as the upper bound, so this relies on Range
// excluding it: index 36 would lie past the end.
std::string VirtualHelper::NewSecretCode() {
  std::string code;
  for (int i = 0; i < 8; ++i) code += symbols[static_cast<size_t>(runtime().random().Range(0, static_cast<int>(symbols.size())))];
  return code;
}

void VirtualHelper::UpdateResearchPoints(int id) {
  if (!store || id < 0 || id >= 8) return;
  // INT_MAX stands for "nothing found yet" while the minimum is sought, and becomes 0 at the end.
  int best = INT_MAX;
  // Office 6 takes its prices from the OS component instead of technology keys, and an upgrade
  // counts only if the balance also covers it. The result therefore holds for the balance at the
  // time of the call.
  if (id == 6) {
    if (!os) {
      NeededResearchPoints[6] = 0;
      return;
    }
    const long long balance = store->Get(keys::Balance, 0);
    for (int v : os->values)
      if (v >= 0 && v < OS::kSteps - 1 && OS::UpgradePrices(v) <= balance) best = std::min(best, OS::ResearchPrices(v));
  } else {
    for (std::string_view stem : Learning::CountedStems(id)) {
      // The price is stored under the level it leads to: at level 3 the key for level 4 is read. A
      // missing price reads as 0 and is skipped, so it can't win as the cheapest.
      const int level = store->GetInt(keys::Tech(stem, "Level"), 0);
      const int price = store->GetInt(keys::Tech(stem, "ResearchPrice", level + 1), 0);
      if (price > 0) best = std::min(best, price);
    }
  }
  NeededResearchPoints[static_cast<size_t>(id)] = best == INT_MAX ? 0 : best;
}

// Applies the same filters as UpdateResearchPoints, but counts the items the office's points can
// pay for now instead of finding the cheapest. The store is used unchecked, so callers must make
// sure it exists, as OpenAssistant does.
int VirtualHelper::ResearchCount(int office) const {
  const int points = store->GetInt(keys::OfKind(Keys[static_cast<size_t>(office)], "ResearchPoints"), 0);
  int count = 0;
  if (office == 6) {
    if (!os) return 0;
    const long long balance = store->Get(keys::Balance, 0);
    for (int v : os->values)
      if (v >= 0 && v < OS::kSteps - 1 && OS::ResearchPrices(v) <= points && OS::UpgradePrices(v) <= balance) ++count;
    return count;
  }
  for (std::string_view stem : Learning::CountedStems(office)) {
    const int price = store->GetInt(keys::Tech(stem, "ResearchPrice", store->GetInt(keys::Tech(stem, "Level"), 0) + 1), 0);
    if (price >= 1 && price <= points) ++count;
  }
  return count;
}

// Redraws the whole dashboard from the store. With the assistant off it shows the cover panel and
// leaves the widgets as they were.
void VirtualHelper::OpenAssistant() {
  if (!store) return;
  const bool on = store->GetBool("Helper", false);
  SetActive(DisabledPanel, !on);
  if (!on) return;
  for (size_t i = 0; i < Keys.size(); ++i) {
    const char* kind = Keys[i];
    const bool opened = store->GetInt(keys::OfKind(kind, "OfficeOpened"), 0) != 0;
    if (opened) {
      const int needed = store->GetInt(keys::Project(kind, keys::ProjectField::NeededPoints), 0);
      // Zero needed points means no project is running, and the test also guards the division.
      // With 30 of 120 points the circle fills to 0.25; the casts keep that from becoming an
      // integer 0.
      if (needed != 0) {
        if (DevelopmentCircles[i])
          DevelopmentCircles[i]->fillAmount =
              static_cast<float>(store->GetInt(keys::Project(kind, keys::ProjectField::GeneratedPoints), 0)) / static_cast<float>(needed);
        Tint(DevelopmentCircles[i], GreenColor);
        Tint(DevelopmentIcons[i], GreenColor);
      } else {
        // An open office without a project shows an empty circle and a red icon, to point out that
        // it is idle.
        if (DevelopmentCircles[i]) DevelopmentCircles[i]->fillAmount = 0;
        Tint(DevelopmentIcons[i], RedColor);
      }
    } else {
      // A closed office gets a full grey ring, so it can't be mistaken for an idle one.
      if (DevelopmentCircles[i]) DevelopmentCircles[i]->fillAmount = 1;
      Tint(DevelopmentCircles[i], GreyColor);
      Tint(DevelopmentIcons[i], GreyColor);
    }
    // Both default to 1, so an open office with no stored staff figures reads as full, "1/1" in
    // green. With 3 of 5 places taken it shows "3/5" in red.
    const int amount = store->GetInt(keys::OfKind(kind, "EmployeesAmount"), 1), capacity = store->GetInt(keys::OfKind(kind, "OfficeCapacity"), 1);
    if (EmployeesTexts[i]) EmployeesTexts[i]->text = opened ? std::to_string(amount) + "/" + std::to_string(capacity) : "";
    const cw::ui::Color staff = !opened ? GreyColor : amount < capacity ? RedColor : GreenColor;
    Tint(EmployeesTexts[i], staff);
    Tint(EmployeesCircles[i], staff);
    const int count = ResearchCount(static_cast<int>(i));
    if (ResearchTexts[i]) ResearchTexts[i]->text = std::to_string(count);
    Tint(ResearchTexts[i], count >= 1 ? BlueColor : GreyColor);
    Tint(ResearchCircles[i], count >= 1 ? BlueColor : GreyColor);
  }
  const int lang = Language();
  // The bounds check keeps an unexpected language index from reading past the prefixes; the old
  // text then stays.
  if (NewsText && lang >= 0 && lang < static_cast<int>(kUnreadPrefixes.size()))
    NewsText->text = kUnreadPrefixes[static_cast<size_t>(lang)] + std::to_string(store->Get(keys::UnreadNews, 0));
}

void VirtualHelper::TrendingPriceClick(int id) {
  // The id arrives from outside through a registered operation, so it is checked before it indexes
  // Keys and OfficeSprites.
  if (!store || id < 0 || id >= 8) return;
  SetActive(TrendingPricePanel, true);
  if (ClickSound) ClickSound->Play();
  const char* kind = Keys[static_cast<size_t>(id)];
  if (TrendingPriceText)
    TrendingPriceText->text = CustomMath::FormatInt(store->GetInt(keys::OfKind(kind, "TrendingPriceMin"), 0)) + "$ - " +
                              CustomMath::Money(store->GetInt(keys::OfKind(kind, "TrendingPriceMax"), 0));
  if (TrendingPriceIcon) TrendingPriceIcon->sprite = OfficeSprites[static_cast<size_t>(id)];
}

void VirtualHelper::DailyUpdate() {
  ++dailyChecks;
  DailyResearchUpdate();
  DailyWarningsUpdate();
}

// Works on notification channel 2. A single call either reconsiders a lit ping or looks for a
// reason to light one, so a ping put out today can come back on the next check at the earliest.
void VirtualHelper::DailyResearchUpdate() {
  if (!store || store->GetInt("Notifications2", 0) != 1) return;
  auto points = [&](size_t i) { return store->GetInt(keys::OfKind(Keys[i], "ResearchPoints"), 0); };
  if (researchPingActive) {
    bool keep = false;
    for (size_t i = 0; i < Keys.size(); ++i)
      if (NeededResearchPoints[i] == 0 || points(i) >= NeededResearchPoints[i]) keep = true;
    if (!keep) {
      SetActive(ResearchPing, false);
      researchPingActive = false;
    }
    return;
  }
  for (size_t i = 0; i < Keys.size(); ++i) {
    if (NeededResearchPoints[i] >= 1 && points(i) >= NeededResearchPoints[i]) {
      SetActive(ResearchPing, true);
      researchPingActive = true;
      // Reached only when the ping lights anew, because a lit ping returns earlier; the sound
      // doesn't repeat daily.
      if (store->GetInt("NotificationSound2", 0) == 1 && BubbleSound) BubbleSound->Play();
      // One office is enough: with 40 points needed and 45 in hand the ping lights and the
      // remaining offices are not checked.
      return;
    }
  }
}

void VirtualHelper::DailyWarningsUpdate() {
  if (!store) return;
  // One warning: the first office that meets `condition` lights the ping (with the error sound
  // when it lights anew); none puts a lit ping out.
  auto warn = [&](int channel, auto condition, const cw::Handle<cw::GameObject>& ping, bool& lit) {
    // A channel switched off skips the search and leaves found false, which also puts out a ping
    // still lit.
    bool found = false;
    if (store->GetInt(keys::Indexed("Notifications", channel), 0) == 1)
      for (const char* kind : Keys)
        if (condition(kind)) {
          found = true;
          break;
        }
    if (found) {
      // Must run before lit is set below, or the sound would never play.
      if (!lit && store->GetInt(keys::Indexed("NotificationSound", channel), 0) == 1 && ErrorSound) ErrorSound->Play();
      SetActive(ping, true);
      lit = true;
    } else if (lit) {
      SetActive(ping, false);
      lit = false;
    }
  };
  warn(
      0,
      [&](const char* kind) {
        return store->GetInt(keys::Project(kind, keys::ProjectField::NeededPoints), 0) == 0 && store->GetInt(keys::OfKind(kind, "OfficeOpened"), 0) == 1;
      },
      CreationPing, creationPingActive);
  warn(
      1,
      [&](const char* kind) {
        // The differing defaults matter: with no stored figures this compares 1 < 0 and raises no
        // warning.
        return store->GetInt(keys::OfKind(kind, "EmployeesAmount"), 1) < store->GetInt(keys::OfKind(kind, "OfficeCapacity"), 0);
      },
      EmployeesPing, employeesPingActive);
}

// The setting is written first because OpenAssistant, called last, reads it back from the store.
// Switching on runs the checks at once instead of waiting for the next day, and leaves dailyChecks
// unchanged.
void VirtualHelper::EnableHelper(bool b) {
  if (store) store->SetBool("Helper", b);
  daily_ = b;
  if (b) {
    DailyResearchUpdate();
    DailyWarningsUpdate();
  } else {
    for (auto* ping : {&CreationPing, &ResearchPing, &NewsPing, &EmployeesPing}) SetActive(*ping, false);
  }
  OpenAssistant();
}

// Saves all four channels whichever toggle changed, so one handler serves them all.
void VirtualHelper::NotificationToggle() {
  if (bn || !store) return;
  // The order is the channel number used in the store keys: 0 creation, 1 employees, 2 research, 3
  // news. Reordering it would hide the wrong ping. The flags follow the same order, and news has
  // none.
  const std::array<cw::Handle<cw::GameObject>*, 4> pings{&CreationPing, &EmployeesPing, &ResearchPing, &NewsPing};
  const std::array<bool*, 3> flags{&creationPingActive, &employeesPingActive, &researchPingActive};
  for (size_t i = 0; i < 4; ++i) {
    const bool on = NotificationsToggle[i] && NotificationsToggle[i]->isOn;
    store->SetInt(keys::Indexed("Notifications", i), on ? 1 : 0);
    if (!on) {
      SetActive(*pings[i], false);
      // Cleared together with the ping, so a channel switched on again can light as new.
      if (i < flags.size()) *flags[i] = false;
    }
    // The daily checks play a sound when 1 is stored, so a toggle that is on keeps its channel
    // quiet.
    store->SetInt(keys::Indexed("NotificationSound", i), SoundToggles[i] && SoundToggles[i]->isOn ? 0 : 1);
  }
}

void VirtualHelper::OnAssistantButtonClick() {
  isActive = !isActive;
  // The panel has to be active before it slides in, since RotateButton deactivates it after
  // closing.
  if (isActive && AssistantPanel) AssistantPanel->gameObject()->SetActive(true);
  if (isActive && AnswerText) AnswerText->text = answerStrings[0];
  if (animations) {
    // Entries 0 and 1 are the panel's open and closed places, 2 and 3 those of the save button.
    const cw::ui::Vec2 panel = TargetPositions[isActive ? 0 : 1], save = TargetPositions[isActive ? 2 : 3];
    animations->StartCoroutine(animations->positionTransition(AssistantPanel, Vec3{panel.x, panel.y, 0}, 30.0f));
    animations->StartCoroutine(animations->positionTransition(SaveButtonTransform, Vec3{save.x, save.y, 0}, 30.0f));
  }
  StartCoroutine(RotateButton());
}

cw::Routine VirtualHelper::RotateButton() {
  // The direction is fixed at the start, so another click midway doesn't reverse this run. The
  // hiding at the end reads the current isActive instead, so a panel reopened during its closing
  // slide stays visible.
  const bool opening = isActive;
  const float dir = opening ? -1.0f : 1.0f;
  float f = 0;
  while (f < 1) {
    const float dt = runtime().time().deltaTime;
    if (MainMenuIconTransform) MainMenuIconTransform->anchoredPosition.x += dir * 333.3f * dt;
    if (ButtonTransform) ButtonTransform->rotation += dir * 300.0f * dt;
    // f reaches 1 after 0.6 seconds. In that time the icon moves 333.3 * 0.6, about 200 units, and
    // the button turns 300 * 0.6 = 180 degrees, which are the distances between the end values set
    // below.
    f += 1.66667f * dt;
    co_await cw::NextFrame;
  }
  // Sets exact end values, since the last frame usually overshoots and the error would add up over
  // many clicks.
  if (MainMenuIconTransform) MainMenuIconTransform->anchoredPosition.x = opening ? 175.0f : 375.0f;
  if (ButtonTransform) ButtonTransform->rotation = opening ? -180.0f : 0.0f;
  // Out of sight once it has slid away: a closed panel costs nothing to draw.
  if (!isActive && AssistantPanel) AssistantPanel->gameObject()->SetActive(false);
}

void VirtualHelper::ApplyMessage() {
  if (!inputField) return;
  // Copied before the field is cleared, as Answer still needs the text.
  const std::string line = inputField->text;
  inputField->SetText("");
  Answer(line);
}

// Tries the groups in a fixed order and stops at the first match: app keywords, greetings, mood
// questions, secret phrases, a request for a code, the code itself, then the fallback line. A
// greeting that also names an app therefore opens the app.
void VirtualHelper::Answer(const std::string& line) {
  const std::string text = assistant::Lower(line);
  auto has = [&](std::string_view stem) { return text.find(stem) != std::string::npos; };
  auto say = [&](const std::string& s) {
    if (AnswerText) AnswerText->text = s;
  };
  for (const auto& k : assistant::kKeywords) {
    if (!has(k.stem)) continue;
    // Forced to true so that the toggle in the next call always closes the panel, even if it was
    // already closed.
    isActive = true;
    OnAssistantButtonClick();
    if (appsController) appsController->OpenTargetApp(k.app, false);
    return;
  }
  const bool russian = Language() == 1;
  auto pick = [&](const std::array<const char*, 4>& ru, const std::array<const char*, 4>& en) {
    const auto& answers = russian ? ru : en;
    say(answers[static_cast<size_t>(runtime().random().Range(0, static_cast<int>(answers.size())))]);
  };
  for (const char* s : kHelloStrings)
    if (has(s)) return pick(kRuHelloAnswers, kEnHelloAnswers);
  for (const char* s : kMoodStrings)
    if (has(s)) return pick(kRuMoodAnswers, kEnMoodAnswers);
  for (size_t i = 0; i < kSecretStrings.size(); ++i)
    if (has(kSecretStrings[i])) return say(kSecretAnswers[i]);
  if (has("secret code") || has("секретный код")) {
    // Each request replaces the code, so an earlier one stops working.
    SecretCode = NewSecretCode();
    return say(SecretCode);
  }
  // Both sides are lowered because the code is made of capitals and the line has been lowered. The
  // whole line must equal the code, unlike the substring tests above.
  if (text == assistant::Lower(SecretCode)) {
    StartCoroutine(CloseApp());
    return;
  }
  say(answerStrings[1]);
}

// Shows 5 down to 1, a second each, then asks the runtime to quit.
cw::Routine VirtualHelper::CloseApp() {
  for (int n = 5; n > 0; --n) {
    if (AnswerText) AnswerText->text = std::to_string(n);
    co_await cw::WaitSeconds(1);
  }
  runtime().RequestQuit();
}

void VirtualHelper::AskMainMenu() {
  if (ClickSound) ClickSound->Play();
  // Without a question panel there is nothing to confirm with, so it leaves directly.
  if (LeaveGamePanel) LeaveGamePanel->SetActive(true);
  else MainMenu();
}

void VirtualHelper::StayInGame() {
  if (LeaveGamePanel) LeaveGamePanel->SetActive(false);
}

void VirtualHelper::MainMenu() {
  if (LeaveGamePanel) LeaveGamePanel->SetActive(false);
  // ReloadScene may have set this to true earlier; AsyncLoading would then reload the game scene
  // instead of going to the start scene.
  style = false;
  // Leaving without a store would drop the progress unsaved, so the player stays in the scene.
  if (!store) {
    cw::Log::Error("The game scene has no store to save; the scene stays");
    return;
  }
  if (store->training) LeaveUnsaved();
  else store->Save(true, AsyncLoading());
}

void VirtualHelper::LeaveUnsaved() {
  style = false;
  StartCoroutine(AsyncLoading());
}

cw::Routine VirtualHelper::AsyncLoading() {
  if (LoadScenePanel) LoadScenePanel->SetActive(true);
  auto op = runtime().LoadSceneAsync(style ? 1 : 0);
  while (op && !op->isDone) {
    // Progress is scaled so that 0.9 counts as full: 0.45 shows as 50%.
    const float fill = op->progress / 0.9f;
    if (LoadingProgressBar) LoadingProgressBar->fillAmount = fill;
    if (LoadingProgressText) LoadingProgressText->text = std::to_string(static_cast<int>(fill * 100)) + "%";
    co_await cw::NextFrame;
  }
}
