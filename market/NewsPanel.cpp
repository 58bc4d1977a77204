#include "market/NewsPanel.h"

#include <array>

#include "market/News.h"
#include "platform/ui/PanelToggle.h"
#include "store/Keys.h"

namespace market {

using namespace cw::ui;

namespace {
// The display lines of each product kind's entries (line 0 the maker and name, the last two the
// price and the rating).
constexpr std::array<int, 8> kLines{10, 13, 12, 8, 9, 7, 14, 11};
constexpr std::array<const char*, 8> kTextArrays{"ProcessorCharacteristicsTexts", "GpuCharacteristicsTexts", "MotherboardTexts",
                                                 "RAMTexts", "PowerSupplyTexts", "DiskTexts", "OSTexts", "LaptopTexts"};

// The sprite of each entry type: the kind's icon for products and price bands, the hourglass for
// the pension age.
std::vector<std::string> TypeSprites() {
  std::vector<std::string> out(21, "Icons/news");
  for (size_t k = 0; k < 8; ++k) out[k] = out[10 + k] = keys::kKindIcons[k];
  out[20] = "Icons/hourglass";
  return out;
}

void BuildCharacteristics(Kit& k, Node body, News& news) {
  for (size_t kind = 0; kind < 8; ++kind) {
    Node panel = body.Child("Characteristics" + std::to_string(kind)).Stretch().Image("", Rgb(0x0B1220, 0.55f));
    // A laptop's card is wider: its drawn laptop stands beside the lines.
    const bool laptop = kind == 7;
    Node card = panel.Child("Card").At({0.5f, 0.5f}, 0, 0, laptop ? 1180.0f : 720.0f, 560).Image("ui/panel", palette::Panel);
    card.Child("Icon").At({0, 1}, 20, -16, 56, 56).Image(keys::kKindIcons[kind], palette::Accent);
    Node rating = card.Child("RatingBack").At({1, 1}, -24, -34, 300, 18).Pivot({1, 0.5f}).Image("ui/panel-small", palette::PanelAlt);
    Node bar = rating.Child("RatingProgressBar").Stretch().Image("ui/panel-small", palette::Good).Fill(FillMethod::Horizontal, 0);
    news.RatingProgressBars[kind] = bar.Get<Image>();
    // The lines fill the card below its head and above its close button; a laptop's take the
    // left part, its drawn laptop the rest.
    Node lines = card.Child("Lines").Inset(24, 24, 75, 95);
    if (laptop) {
      lines.Anchors({0, 0}, {0.42f, 1});
      Node hider = card.Child("LaptopCharHider").Inset(18, 18, 70, 90).Anchors({0, 0}, {0.42f, 1}).Image("", palette::Panel);
      hider.Active(false);
      card.Child("LaptopPreviewArea").Inset(0, 24, 60, 70).Anchors({0.44f, 0}, {1, 1});
      news.LaptopCharHider = hider.Get<Image>();
    }
    lines.Vertical(2);
    for (int j = 0; j < kLines[kind]; ++j) {
      Node t = lines.Literal(std::string(kTextArrays[kind]) + std::to_string(j), "",
                             TextStyle{19, j == 0 ? palette::Text : palette::TextMuted, TextAlign::MiddleLeft}.Bold(j == 0).Shrink(10))
                   .Size(0, 30);
      news.CharacteristicsTexts[kind].push_back(t.Get<Text>());
    }
    k.Button(card, "CloseCharacteristicsButton", "close", Tone::Accent, {220, 52})
        .Calls(panel.Add<PanelToggle>(), "Close")
        .At({laptop ? 0.21f : 0.5f, 0}, 0, 20, 220, 52)
        .Pivot({0.5f, 0});
    news.Characteristics[kind] = panel.object;
    panel.Active(false);
  }
}
}  // namespace

void BuildNewsApp(Kit& k, cw::GameObject* bodyObject, News& news) {
  Node body(bodyObject);
  // The decorative address bar: the field grows in from the left under a hider.
  Node address = body.Child("AddressBar").Top(52, 14).Width(-48).Masked();
  Node field = address.Child("SearchField").Stretch().Image("ui/panel-small", palette::PanelAlt);
  Node url = field.Literal("SearchText", "", TextStyle{18, palette::TextMuted, TextAlign::MiddleLeft}).Stretch(8);
  Node hider = address.Child("SearchHider").Stretch().Image("ui/panel-small", palette::Panel);
  news.SearchField = field.rect;
  news.SearchHider = hider.rect;
  news.SearchText = url.Get<Text>();

  // The entry's picture on the left; its title, date, text and the way to its characteristics
  // in a column beside it.
  Node picture = body.Child("NewImageCard").At({0, 1}, 40, -96, 300, 300).Image("ui/panel", palette::PanelAlt);
  Node image = picture.Child("NewImage").Stretch(50).Image("Icons/news", palette::Accent);
  image.Get<Image>()->preserveAspect = true;
  news.NewImage = image.Get<Image>();
  news.NewImageSprites = TypeSprites();

  Node title = body.Literal("NewTitle", "", TextStyle{32, palette::Text, TextAlign::UpperLeft}.Bold().Shrink(16)).At({0, 1}, 372, -96, 860, 60);
  Node date = body.Literal("NewsDateText", "", TextStyle{20, palette::Accent, TextAlign::MiddleLeft}).At({0, 1}, 372, -160, 860, 30);
  Node text = body.Literal("NewText", "", TextStyle{24, palette::Text, TextAlign::UpperLeft}.Shrink(12)).At({0, 1}, 372, -204, 860, 190);
  news.NewTitle = title.Get<Text>();
  news.DateText = date.Get<Text>();
  news.NewText = text.Get<Text>();

  ButtonNode characteristics = k.Button(body, "CharacteristicsButton", "characteristics", Tone::Accent, {300, 54}).Calls(&news, "ShowCharacteristics");
  characteristics.At({0, 1}, 372, -410, 300, 54);
  news.CharacteristicsButton = characteristics.object;

  // Older on the left, newer on the right, along the foot.
  Node ways = body.FitRow("NewsWays", 56, 40).At({0.5f, 0}, 0, 28, 0, 56);
  ButtonNode older = k.Button(ways, "OlderButton", "news_older", Tone::Accent, {300, 56}).Calls(&news, "UpNews");
  ButtonNode newer = k.Button(ways, "NewerButton", "news_newer", Tone::Accent, {300, 56}).Calls(&news, "DownNews");
  news.NewsButtons = {newer.Get<Image>(), older.Get<Image>()};
  news.ButtonColors = {palette::Accent, Rgb(0xB8C2D3)};

  BuildCharacteristics(k, body, news);
  news.ClickSound = k.Sound(body, "NewsClickSound", "Sounds/click");

  Node none = body.Child("NoNewsPanel").Stretch().Image("", palette::Panel);
  k.Label(none, "NoNewsText", "no_news", TextStyle{34, palette::TextMuted}.Bold()).At({0.5f, 0.5f}, 0, 0, 900, 80);
  news.NoNewsPanel = none.object;
  none.Active(false);
}

// The kit is the builders' common argument; the widget is made of plain nodes only.
void BuildNewsWidget(Kit&, cw::GameObject* desktop, News& news) {
  Node widget = Node(desktop).Child("MenuNewsPanel").At({1, 1}, -187.5f, -241.65f, 375, 300).Pivot({0.5f, 0.5f});
  widget.Image("ui/panel", palette::Panel);
  news.MenuNewsPanel = widget.rect;
  Node head = widget.Child("Head").Top(54).Image("ui/panel-small", palette::Accent);
  head.Child("Icon").At({0, 0.5f}, 12, 0, 34, 34).Image("Icons/news", palette::TextLight).Passive();
  Node title = head.Literal("MenuNewsTitle", "", TextStyle{20, palette::TextLight, TextAlign::MiddleLeft}.Bold().Shrink(11)).Inset(59, 11, 0, 0);
  Node text = widget.Literal("MenuNewsDescription", "", TextStyle{22, palette::Text, TextAlign::UpperLeft}.Shrink(12)).Inset(16, 16, 67, 19);
  news.MenuNewsTitle = title.Get<Text>();
  news.MenuNewsDescription = text.Get<Text>();

  // The tab on the widget's left edge slides it; it stays on screen when the widget is out.
  Node tab = widget.Child("MenuNewsButton");
  tab.At({0, 0.5f}, 0, 0, 40, 120).Pivot({1, 0.5f}).Image("ui/panel-small", palette::Accent).Calls(&news, "MenuNewsButtonClick");
  tab.Child("Icon").At({0.5f, 0.5f}, 0, 0, 26, 26).Image("Icons/news", palette::TextLight).Passive();
  Node ping = tab.Child("NewButtonBG").At({0.5f, 1}, 0, -12, 16, 16).Image("ui/circle", palette::Bad);
  news.NewButtonBG = ping.object;
  ping.Active(false);
  Node arrows = widget.Child("MenuNewsButtonsObjectTransform").Bottom(0);
  news.MenuNewsButtonsObjectTransform = arrows.rect;
}

}  // namespace market
