#include "market/NewsPanel.h"

#include <array>

#include "market/News.h"
#include "platform/audio/Audio.h"
#include "platform/ui/Bind.h"
#include "platform/ui/Build.h"
#include "store/TextLanguage.h"

namespace market {

using namespace cw::ui;

namespace {
// The display lines of each product kind's entries (line 0 the maker and name, the last two the
// price and the rating).
constexpr std::array<int, 8> kLines{10, 13, 12, 8, 9, 7, 14, 11};
constexpr std::array<const char*, 8> kTextArrays{"ProcessorCharacteristicsTexts", "GpuCharacteristicsTexts", "MotherboardTexts",
                                                 "RAMTexts", "PowerSupplyTexts", "DiskTexts", "OSTexts", "LaptopTexts"};
constexpr std::array<const char*, 8> kKindIcons{"Icons/cpu", "Icons/gpu", "Icons/motherboard", "Icons/ram",
                                                "Icons/powersupply", "Icons/disk", "Icons/os", "Icons/laptop"};

Node Keyed(Node n, const std::string& key, int size, Color color, TextAlign align = TextAlign::MiddleCenter) {
  n.Label(key, size, color, align).BestFit(10, size);
  n.object->AddComponent<TextLanguage>()->key = key;
  return n;
}

Node Button(Node parent, const std::string& name, Color color, News* news, const std::string& op) {
  Node b = parent.Child(name).Image("ui/panel-small", color).Button();
  BindClick(b.Get<cw::ui::Button>(), news, op);
  return b;
}

// The sprite of each entry type: the kind's icon for products and price bands, the hourglass for
// the pension age.
std::vector<std::string> TypeSprites() {
  std::vector<std::string> out(21, "Icons/news");
  for (size_t k = 0; k < 8; ++k) out[k] = out[10 + k] = kKindIcons[k];
  out[20] = "Icons/hourglass";
  return out;
}

void BuildCharacteristics(Node body, News* news) {
  for (size_t k = 0; k < 8; ++k) {
    Node panel = body.Child("Characteristics" + std::to_string(k)).Stretch().Image("", Rgb(0x0B1220, 0.55f));
    // A laptop's card is wider: its drawn laptop stands beside the lines.
    const bool laptop = k == 7;
    Node card = panel.Child("Card").At({0.5f, 0.5f}, 0, 0, laptop ? 1180.0f : 720.0f, 560).Image("ui/panel", palette::Panel);
    card.Child("Icon").At({0, 1}, 20, -16, 56, 56).Pivot({0, 1}).Image(kKindIcons[k], palette::Accent);
    Node rating = card.Child("RatingBack").At({1, 1}, -24, -34, 300, 18).Pivot({1, 0.5f}).Image("ui/panel-small", palette::PanelAlt);
    Node bar = rating.Child("RatingProgressBar").Stretch().Image("ui/panel-small", palette::Good).Fill(FillMethod::Horizontal, 0);
    news->RatingProgressBars[k] = bar.Get<Image>();
    Node lines = card.Child("Lines").Stretch();
    lines.rect->sizeDelta = {-48, -170};
    lines.rect->anchoredPosition = {0, 10};
    if (laptop) {
      lines.rect->anchorMax = {0.42f, 1};
      Node hider = card.Child("LaptopCharHider").Stretch().Image("", palette::Panel);
      hider.rect->anchorMax = {0.42f, 1};
      hider.rect->sizeDelta = {-36, -160};
      hider.rect->anchoredPosition = {0, 10};
      hider.Active(false);
      Node area = card.Child("LaptopPreviewArea").Stretch();
      area.rect->anchorMin = {0.44f, 0};
      area.rect->sizeDelta = {-24, -130};
      area.rect->anchoredPosition = {-12, 5};
      news->LaptopCharHider = hider.Get<Image>();
    }
    lines.Vertical(2);
    for (int j = 0; j < kLines[k]; ++j) {
      Node t = lines.Child(std::string(kTextArrays[k]) + std::to_string(j)).Size(0, 30);
      t.Label("", 19, j == 0 ? palette::Text : palette::TextMuted, TextAlign::MiddleLeft).BestFit(10, 19);
      if (j == 0) t.Bold();
      news->CharacteristicsTexts[k].push_back(t.Get<Text>());
    }
    Node close = card.Child("CloseCharacteristicsButton").At({laptop ? 0.21f : 0.5f, 0}, 0, 20, 220, 52).Pivot({0.5f, 0});
    close.Image("ui/panel-small", palette::Accent).Button();
    Keyed(close.Child("Label").Stretch(6), "close", 20, palette::TextLight).Bold();
    close.Get<cw::ui::Button>()->onClick.AddListener([h = cw::Handle<cw::GameObject>(panel.object)] {
      if (h) h->SetActive(false);
    });
    news->Characteristics[k] = panel.object;
    panel.object->SetActive(false);
  }
}
}  // namespace

void BuildNewsApp(cw::Scene& s, cw::GameObject* bodyObject, News* news) {
  (void)s;
  Node body(bodyObject);
  // The decorative address bar: the field grows in from the left under a hider.
  Node address = body.Child("AddressBar").Top(52, 14).Masked();
  address.rect->sizeDelta = {-48, 52};
  Node field = address.Child("SearchField").Stretch().Image("ui/panel-small", palette::PanelAlt);
  Node url = field.Child("SearchText").Stretch(8);
  url.Label("", 18, palette::TextMuted, TextAlign::MiddleLeft);
  Node hider = address.Child("SearchHider").Stretch().Image("ui/panel-small", palette::Panel);
  news->SearchField = field.rect;
  news->SearchHider = hider.rect;
  news->SearchText = url.Get<Text>();

  Node picture = body.Child("NewImageCard").At({0, 1}, 40, -96, 300, 300).Pivot({0, 1}).Image("ui/panel", palette::PanelAlt);
  Node image = picture.Child("NewImage").Stretch(50).Image("Icons/news", palette::Accent);
  image.Get<Image>()->preserveAspect = true;
  news->NewImage = image.Get<Image>();
  news->NewImageSprites = TypeSprites();

  Node title = body.Child("NewTitle").At({0, 1}, 372, -96, 860, 60).Pivot({0, 1});
  title.Label("", 32, palette::Text, TextAlign::UpperLeft).Bold().BestFit(16, 32);
  Node date = body.Child("NewsDateText").At({0, 1}, 372, -160, 860, 30).Pivot({0, 1});
  date.Label("", 20, palette::Accent, TextAlign::MiddleLeft);
  Node text = body.Child("NewText").At({0, 1}, 372, -204, 860, 190).Pivot({0, 1});
  text.Label("", 24, palette::Text, TextAlign::UpperLeft).BestFit(12, 24);
  news->NewTitle = title.Get<Text>();
  news->DateText = date.Get<Text>();
  news->NewText = text.Get<Text>();

  Node characteristics = Button(body, "CharacteristicsButton", palette::Accent, news, "ShowCharacteristics");
  characteristics.At({0, 1}, 372, -410, 300, 54).Pivot({0, 1});
  Keyed(characteristics.Child("Label").Stretch(6), "characteristics", 20, palette::TextLight).Bold();
  news->CharacteristicsButton = characteristics.object;

  // Older on the left, newer on the right.
  Node older = Button(body, "OlderButton", palette::Accent, news, "UpNews");
  older.At({0.5f, 0}, -170, 28, 300, 56).Pivot({0.5f, 0});
  Keyed(older.Child("Label").Stretch(6), "news_older", 20, palette::TextLight).Bold();
  Node newer = Button(body, "NewerButton", palette::Accent, news, "DownNews");
  newer.At({0.5f, 0}, 170, 28, 300, 56).Pivot({0.5f, 0});
  Keyed(newer.Child("Label").Stretch(6), "news_newer", 20, palette::TextLight).Bold();
  news->NewsButtons = {newer.Get<Image>(), older.Get<Image>()};
  news->ButtonColors = {palette::Accent, Rgb(0xB8C2D3)};

  BuildCharacteristics(body, news);
  auto* click = body.Child("NewsClickSound").object->AddComponent<cw::AudioSource>();
  click->clip = "Sounds/click";
  news->ClickSound = click;

  Node none = body.Child("NoNewsPanel").Stretch().Image("", palette::Panel);
  Keyed(none.Child("NoNewsText").At({0.5f, 0.5f}, 0, 0, 900, 80), "no_news", 34, palette::TextMuted).Bold();
  news->NoNewsPanel = none.object;
  none.object->SetActive(false);
}

void BuildNewsWidget(cw::Scene& s, cw::GameObject* desktop, News* news) {
  (void)s;
  Node widget = Node(desktop).Child("MenuNewsPanel").At({1, 1}, -187.5f, -241.65f, 375, 300);
  widget.rect->pivot = {0.5f, 0.5f};
  widget.Image("ui/panel", palette::Panel);
  news->MenuNewsPanel = widget.rect;
  Node head = widget.Child("Head").Top(54).Image("ui/panel-small", palette::Accent);
  head.Child("Icon").At({0, 0.5f}, 12, 0, 34, 34).Pivot({0, 0.5f}).Image("Icons/news", palette::TextLight);
  Node title = head.Child("MenuNewsTitle").Stretch();
  title.rect->sizeDelta = {-70, 0};
  title.rect->anchoredPosition = {24, 0};
  title.Label("", 20, palette::TextLight, TextAlign::MiddleLeft).Bold().BestFit(11, 20);
  Node text = widget.Child("MenuNewsDescription").Stretch();
  text.rect->sizeDelta = {-32, -86};
  text.rect->anchoredPosition = {0, -24};
  text.Label("", 22, palette::Text, TextAlign::UpperLeft).BestFit(12, 22);
  news->MenuNewsTitle = title.Get<Text>();
  news->MenuNewsDescription = text.Get<Text>();

  // The tab on the widget's left edge slides it; it stays on screen when the widget is out.
  Node tab = widget.Child("MenuNewsButton").At({0, 0.5f}, 0, 0, 40, 120).Pivot({1, 0.5f});
  tab.Image("ui/panel-small", palette::Accent).Button();
  BindClick(tab.Get<cw::ui::Button>(), news, "MenuNewsButtonClick");
  Node tabIcon = tab.Child("Icon").At({0.5f, 0.5f}, 0, 0, 26, 26).Image("Icons/news", palette::TextLight);
  tabIcon.Get<Image>()->raycastTarget = false;
  Node ping = tab.Child("NewButtonBG").At({0.5f, 1}, 0, -12, 16, 16).Image("ui/circle", palette::Bad);
  news->NewButtonBG = ping.object;
  ping.object->SetActive(false);
  Node arrows = widget.Child("MenuNewsButtonsObjectTransform").Bottom(0);
  news->MenuNewsButtonsObjectTransform = arrows.rect;
}

}  // namespace market
