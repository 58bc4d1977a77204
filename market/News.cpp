/*
 * Publishes market entries one at a time and shows them in a desktop widget and a news app. The
 * entries are read from the store, one key per field and index; maxNew counts those already out,
 * so the entry at maxNew is the next to publish. AddNew handles that entry first, drawing the
 * widget from it, and only then advances and saves the count. The app pages through published
 * entries by NewId, and the text helpers turn an entry's type into its wording. Both animations
 * are coroutines that advance once per frame.
 */
#include "market/News.h"

#include <algorithm>

#include "platform/core/Runtime.h"
#include "market/TimelineKeys.h"
#include "store/Keys.h"
#include "store/LanguageController.h"
#include "store/Utf8.h"

namespace {
// Kinds whose rival releases are kept per company for the laptop configurator.
bool KeepsRivalComponents(int kind) { return kind == 0 || kind == 1 || kind == 3 || kind == 5 || kind == 6; }
constexpr int kProductTypes = 8;  // types 0 to 7: a rival product of that kind
constexpr int kPensionType = 20;
std::string Band(int min, int max) { return std::to_string(min) + "$ - " + std::to_string(max) + "$"; }
}  // namespace

// Positions 0 to 20 are entry types; 21 is the empty feed, 22 the unit after the pension age and
// 23 the text for a missing price band. The code uses these numbers directly, so the order must
// stay in step with it and with the constructor's titles.
const std::array<const char*, 24> News::menuPanelKeys{
    "new_processor",        "new_video_card",     "new_motherboard",        "new_ram",         "new_power_supply",
    "new_disk",             "new_os",             "new_laptop",             "empty",           "empty",
    "popular_processors",   "popular_video_cards", "popular_motherboards",  "popular_ram",     "popular_power_supplies",
    "popular_disks",        "empty",              "popular_laptops",        "empty",           "empty",
    "pension_age",          "no_news",            "years",                  "different_prices"};
const std::array<const char*, 8> News::textKeys{"processor_presented", "video_card_presented", "motherboard_presented",
                                                "ram_presented",       "power_supply_presented", "disk_presented",
                                                "os_presented",        "laptop_presented"};
const std::array<const char*, 3> News::pensionKeys{"pension_age", "pension_age_text", "years"};
// Indexed by entry type minus 10, so type 17 takes the last one.
const std::array<const char*, 8> News::OfficeStringKeys{"processors", "video_cards", "motherboard", "ram",
                                                        "power_supplies", "disks", "os", "laptops"};

void News::RegisterFields(cw::FieldRegistrar<News>& r) {
  r.Add("MenuNewsPanel", &News::MenuNewsPanel);
  r.Add("MenuNewsButtonsObjectTransform", &News::MenuNewsButtonsObjectTransform);
  r.Add("MenuNewsTitle", &News::MenuNewsTitle);
  r.Add("MenuNewsDescription", &News::MenuNewsDescription);
  r.Add("NewsPing", &News::NewsPing);
  r.Add("NewButtonBG", &News::NewButtonBG);
  r.Add("UnreadNewsText", &News::UnreadNewsText);
  r.Add("NotificationSound", &News::NotificationSound);
  r.Add("ClickSound", &News::ClickSound);
  r.Add("NoNewsPanel", &News::NoNewsPanel);
  r.Add("NewTitle", &News::NewTitle);
  r.Add("NewText", &News::NewText);
  r.Add("DateText", &News::DateText);
  r.Add("NewImage", &News::NewImage);
  r.Add("NewsButtons", &News::NewsButtons);
  r.Add("CharacteristicsButton", &News::CharacteristicsButton);
  r.Add("Characteristics", &News::Characteristics);
  r.Add("CharacteristicsTexts", &News::CharacteristicsTexts);
  r.Add("RatingProgressBars", &News::RatingProgressBars);
  r.Add("SearchField", &News::SearchField);
  r.Add("SearchHider", &News::SearchHider);
  r.Add("SearchText", &News::SearchText);
  r.Add("LaptopSelectDiskButtons", &News::LaptopSelectDiskButtons);
  r.Add("ComponentPreviewName", &News::ComponentPreviewName);
  r.Add("ComponentPreviewDescription", &News::ComponentPreviewDescription);
  r.Add("FullScreenButton", &News::FullScreenButton);
  r.Add("LaptopOnButton", &News::LaptopOnButton);
  r.Add("ScreenOnImage", &News::ScreenOnImage);
  r.Add("LaptopCharHider", &News::LaptopCharHider);
  r.Add("LaptopsPreviewTransform", &News::LaptopsPreviewTransform);
  r.Add("FullScreenCovered", &News::FullScreenCovered);
}

// These built-ins follow the order of menuPanelKeys and textKeys. pensionStrings and OfficeStrings
// have none and stay empty until Localize runs.
News::News()
    : menuPanelTitles{"Новый процессор",      "Новая видеокарта",       "Новая материнская плата",
                      "Новая оперативная память", "Новый блок питания",  "Новый диск",
                      "Новая операционная система", "Новый ноутбук",    "Пусто",
                      "Пусто",                "Популярные процессоры",  "Популярные видеокарты",
                      "Популярные материнские платы", "Популярная оперативная память", "Популярные блоки питания",
                      "Популярные диски",     "Пусто",                  "Популярные ноутбуки",
                      "Пусто",                "Пусто",                  "Пенсионный возраст",
                      "Новостей нет",         "лет",                    "Разные цены"},
      textStrings{" представила новый процессор: ",  " представила новую видеокарту: ",
                  " представила новую материнскую плату: ", " представила новую оперативную память: ",
                  " представила новый блок питания: ", " представила новый диск: ",
                  " представила новую операционную систему: ", " представила новый ноутбук: "} {}

void News::Awake() {
  if (!store) store = StateStore::instance;
}

void News::Localize() {
  for (size_t i = 0; i < pensionKeys.size(); ++i) pensionStrings[i] = LanguageController::GetString(pensionKeys[i]);
  for (size_t i = 0; i < OfficeStringKeys.size(); ++i) OfficeStrings[i] = LanguageController::GetCapString(OfficeStringKeys[i]);
  // Entry 22 follows a number in the text, so it alone is not capitalised.
  for (size_t i = 0; i < menuPanelKeys.size(); ++i)
    menuPanelTitles[i] = i == 22 ? LanguageController::GetString(menuPanelKeys[i]) : LanguageController::GetCapString(menuPanelKeys[i]);
  for (size_t i = 0; i < textKeys.size(); ++i) textStrings[i] = " " + LanguageController::GetString(textKeys[i]) + ": ";
}

void News::Start() {
  if (store) maxNew = store->GetInt("MaxNew", 0);
  Localize();
  // The panel draws the entry at maxNew, which is one past the last published one, so the count is
  // lowered for this call. An empty feed gives -1, which the panel shows as no news.
  --maxNew;
  UpdateMenuNewsPanel();
  ++maxNew;
  UpdateWidget();
}

int News::TypeOf(int n) const { return store ? store->GetInt(keys::Entry("Type", n), 0) : 0; }

std::string News::CompanyName(int n) const {
  if (!store) return "";
  const int c = store->GetInt(keys::Entry("Company", n), 0);
  return store->GetString(keys::Indexed("CompanyName", c), "");
}

std::string News::WidgetDescription(int n) const {
  const int t = TypeOf(n);
  if (t >= 0 && t < 10) return CompanyName(n) + " " + store->GetString(keys::Entry("Name", n), "None");
  if (t >= 10 && t < 20) {
    const int min = store->GetInt(keys::Entry("Min", n), 0);
    // A minimum of 0 or less, or none stored, means there is no band to show.
    return min <= 0 ? menuPanelTitles[23] : Band(min, store->GetInt(keys::Entry("Max", n), 0));
  }
  // The pension age reads 65 when the entry lacks it, in the widget as in the app.
  if (t == kPensionType) return std::to_string(store->GetInt(keys::Entry("Value", n), 65)) + " " + menuPanelTitles[22];
  return {};
}

std::string News::EntryTitle(int n) const {
  const int t = TypeOf(n);
  if (t >= 0 && t < 10) return CompanyName(n) + " " + store->GetString(keys::Entry("Name", n), "None");
  if (t == kPensionType) return pensionStrings[0];
  return t >= 0 && t < static_cast<int>(menuPanelTitles.size()) ? menuPanelTitles[static_cast<size_t>(t)] : std::string();
}

std::string News::EntryText(int n) const {
  const int t = TypeOf(n);
  if (t >= 0 && t < 10) {
    // Types 8 and 9 never come, but the phrase table has only the eight product kinds.
    const std::string phrase = t < kProductTypes ? textStrings[static_cast<size_t>(t)] : std::string(" ");
    return LanguageController::GetCapString("company") + " " + CompanyName(n) + phrase +
           store->GetString(keys::Entry("Name", n), "None");
  }
  if (t == kPensionType)
    return pensionStrings[1] + " " + std::to_string(store->GetInt(keys::Entry("Value", n), 65)) + " " + pensionStrings[2];
  const int min = store->GetInt(keys::Entry("Min", n), 0);
  if (min <= 0) return menuPanelTitles[23];
  const int k = t - 10;
  std::string format = LanguageController::GetString("popular_string");
  const std::string office = k >= 0 && k < kProductTypes ? OfficeStrings[static_cast<size_t>(k)] : std::string();
  const std::string band = Band(min, store->GetInt(keys::Entry("Max", n), 0));
  // Replaces the first {0} and the first {1}; 3 is the length of a token, and a translation that
  // lacks one is left as it is.
  for (auto [token, value] : {std::pair<const char*, const std::string*>{"{0}", &office}, {"{1}", &band}})
    if (auto at = format.find(token); at != std::string::npos) format.replace(at, 3, *value);
  return format;
}

void News::UpdateMenuNewsPanel() {
  if (maxNew < 0 || !store) {
    if (MenuNewsTitle) MenuNewsTitle->text = menuPanelTitles[21];
    if (MenuNewsDescription) MenuNewsDescription->text.clear();
    return;
  }
  const int t = TypeOf(maxNew);
  if (MenuNewsTitle && t >= 0 && t < static_cast<int>(menuPanelTitles.size())) MenuNewsTitle->text = menuPanelTitles[static_cast<size_t>(t)];
  if (MenuNewsDescription && ((t >= 0 && t < 20) || t == kPensionType)) MenuNewsDescription->text = WidgetDescription(maxNew);
}

void News::AddNew(int type) {
  if (!store) return;
  const int m = maxNew;
  // The sound has its own setting, but plays only if notifications are on as well.
  if (store->GetInt("Notifications3", 0) == 1) {
    if (NewsPing) NewsPing->SetActive(true);
    if (NewButtonBG) NewButtonBG->SetActive(true);
    if (store->GetInt("NotificationSound3", 0) == 1 && NotificationSound) NotificationSound->Play();
  }
  if (type >= 0 && type < keys::kKinds) {
    const keys::Text costKey = keys::OfKind(type, "ProductionCost");
    // The benchmark only rises: 120 against an entry of 150 becomes 150, and against 90 it stays.
    // With nothing stored it starts from 1.
    store->SetInt(costKey, std::max(store->GetInt(costKey, 1), store->GetInt(keys::Entry("ProductionCost", m), 0)));
    if (KeepsRivalComponents(type)) {
      const int c = store->GetInt(keys::Entry("Company", m), 0);
      const keys::Text countKey = keys::KindIndexed(type, "CompanyComponents", c);
      // The count is also the next free slot: with 2 parts registered, the entry goes to slot 2
      // and the count becomes 3.
      const int j = store->GetInt(countKey, 0);
      store->SetInt(keys::RivalProduct(type, c, j), m);
      store->SetInt(countKey, j + 1);
    }
  }
  store->Add(keys::UnreadNews, 1);
  // Must run before maxNew advances, since the panel reads the entry at maxNew; afterwards it
  // would show one that is not out yet.
  UpdateMenuNewsPanel();
  maxNew = m + 1;
  store->SetInt("MaxNew", maxNew);
  UpdateWidget();
}

void News::UpdateWidget() {
  if (store && UnreadNewsText) UnreadNewsText->text = std::to_string(store->Get(keys::UnreadNews, 0));
}

void News::OpenNews() {
  if (NoNewsPanel) NoNewsPanel->SetActive(maxNew == 0);
  if (NewsPing) NewsPing->SetActive(false);
  if (NewButtonBG) NewButtonBG->SetActive(false);
  // Starts one past the newest entry, so the step of -1 lands on it and draws it. With nothing
  // published the step is clamped and no entry is drawn.
  NewId = maxNew;
  MoveNews(-1);
  if (onOpen) onOpen();
  if (store) store->Set(keys::UnreadNews, 0);
  UpdateWidget();
}

// Moves by id entries and redraws. A step past either end puts NewId back on the edge and returns
// without sound or redraw: with maxNew 5, going from 4 to 5 returns to 4.
void News::MoveNews(int id) {
  NewId += id;
  bool clamped = false;
  if (NewId > maxNew - 1) {
    NewId = maxNew - 1;
    clamped = true;
  }
  // Has to follow the upper check, which sets NewId to -1 when nothing is published.
  if (NewId < 0) {
    NewId = 0;
    clamped = true;
  }
  if (clamped || !store) return;
  if (ClickSound) ClickSound->Play();
  const int n = NewId;
  const int t = TypeOf(n);
  if (NewTitle) NewTitle->text = EntryTitle(n);
  if (NewText) NewText->text = EntryText(n);
  if (DateText) DateText->text = store->GetString(keys::Entry("Date", n), "");
  if (NewImage && t >= 0 && t < static_cast<int>(NewImageSprites.size())) NewImage->sprite = NewImageSprites[static_cast<size_t>(t)];
  // The older button is usable unless entry 0 is shown, the newer one unless the last published
  // entry is.
  if (NewsButtons[1]) NewsButtons[1]->color = ButtonColors[NewId != 0 ? 0 : 1];
  if (NewsButtons[0]) NewsButtons[0]->color = ButtonColors[NewId < maxNew - 1 ? 0 : 1];
  StartCoroutine(NewAnimation());
  if (CharacteristicsButton) CharacteristicsButton->SetActive(t >= 0 && t < 10);
}

void News::ShowCharacteristics() {
  if (!store) return;
  const int n = NewId;
  const int t = TypeOf(n);
  if (t < 0 || t >= kProductTypes) return;
  const auto k = static_cast<size_t>(t);
  if (Characteristics[k]) Characteristics[k]->SetActive(true);
  // The bar takes a fraction, so a rating of 7.5 becomes 0.75; a missing rating counts as 1 and
  // fills a tenth.
  if (RatingProgressBars[k]) RatingProgressBars[k]->fillAmount = store->GetFloat(keys::Entry("Raiting", n), 1) / 10;
  auto& texts = CharacteristicsTexts[k];
  for (size_t j = 0; j < texts.size(); ++j)
    if (texts[j]) texts[j]->text = store->GetString(keys::Entry(n, "Characteristic", static_cast<int>(j)), "Nothing");
  if (t == 7) {
    // Opening a laptop goes back to its first disk but keeps the component picked last.
    UpdateLaptopDesign();
    SelectLaptopDisk(0);
    SelectLaptopComponent(LaptopSelectedComponent);
  }
}

void News::MenuNewsButtonClick() {
  // active flips only when the slide ends, so a click during it would start a second slide from
  // the same side.
  if (inAnim) return;
  if (NewsPing) NewsPing->SetActive(false);
  if (NewButtonBG) NewButtonBG->SetActive(false);
  StartCoroutine(MenuPanelEnumerator());
}

// Slides the panel 375 units at 937.5 per second, about 0.4 seconds, from 187.5 to -187.5 when
// active and the other way otherwise.
cw::Routine News::MenuPanelEnumerator() {
  inAnim = true;
  constexpr float kOut = 187.5f, kY = -241.65f, kSpeed = 937.5f;
  const float from = active ? kOut : -kOut, to = -from;
  const float dir = to > from ? 1.0f : -1.0f;
  float x = from;
  auto place = [&] {
    if (MenuNewsPanel) MenuNewsPanel->anchoredPosition = {x, kY};
    // The buttons' width follows the panel: 1 at x = -187.5, 0.5 at 0 and 0 at 187.5.
    if (MenuNewsButtonsObjectTransform) MenuNewsButtonsObjectTransform->scale = {1 - (x + kOut) / (2 * kOut), 1};
  };
  for (;;) {
    place();
    co_await cw::EndOfFrame;
    x += dir * kSpeed * runtime().time().deltaTime;
    if (dir > 0 ? x >= to : x <= to) break;
  }
  // A frame step can overshoot, so the end position is set exactly before the last draw.
  x = to;
  place();
  active = !active;
  inAnim = false;
}

// Reveals the entry's address by widening the field while the cover shrinks in height. The rates
// agree: 1 / 2.5 and 525 / 1312.5 are both 0.4 seconds, so the field reaches full width just as it
// arrives at position 0.
cw::Routine News::NewAnimation() {
  if (SearchText) SearchText->text = siteAddress + "/?post_id=" + std::to_string(NewId);
  if (SearchHider) SearchHider->scale = {1, 1};
  if (SearchField) {
    SearchField->scale = {0, 1};
    SearchField->anchoredPosition = {-525, 0};
  }
  float p = 0;
  bool first = true;
  for (;;) {
    const float dt = runtime().time().deltaTime;
    if (SearchHider) SearchHider->scale.y -= 2.5f * dt;
    if (SearchField) {
      SearchField->scale.x += 2.5f * dt;
      SearchField->anchoredPosition.x += 1312.5f * dt;
    }
    // The first pass moves the field without counting progress, so p runs one frame step behind
    // the scales; the exact values set at the end remove the overshoot.
    if (!first) {
      p += 2.5f * dt;
      if (p >= 1) {
        if (SearchHider) SearchHider->scale = {0, 0};
        if (SearchField) {
          SearchField->scale = {1, 1};
          SearchField->anchoredPosition = {0, 0};
        }
        co_return;
      }
    }
    first = false;
    co_await cw::EndOfFrame;
  }
}
