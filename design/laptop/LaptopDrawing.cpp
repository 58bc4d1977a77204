// The drawn laptop: the geometry from a laptop's levels, the five views' images and the drawing
// that sets them. Every part is made once; a drawing only sets sprites, scales, sizes, positions,
// fonts and colours, so it may run after every click.
#include "design/laptop/LaptopDrawing.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "design/CreationTables.h"
#include "store/Keys.h"
#include "store/Utf8.h"

namespace design {

using namespace cw::ui;

namespace {
// Stored levels are clamped before they pick a scale, a table entry or a sprite, so a level beyond
// the range draws as the nearest end: with hi 2, a stored 5 reads as 2 and -1 as 0.
int At(const std::array<int, 32>& v, size_t i, int hi) { return std::clamp(v[i], 0, hi); }
constexpr float kPortH = 7.5f;
}  // namespace

// --- the geometry ---------------------------------------------------------------------------------

void LaptopPorts(int usbA, int usbC, int hdmi, int jack, float y, std::vector<LaptopPort>& left, std::vector<LaptopPort>& right) {
  // Emptied first, so a caller may pass the same vectors again without the ports piling up.
  left.clear();
  right.clear();
  left.push_back({1, -25, y, 14, kPortH});
  // A running position is the far edge of the side's last port. The left port is centred on -25
  // and 14 wide, so its far edge is -25 - 7 = -32. Positions count down from the anchored right
  // edge.
  float pl = -32, pr;
  int more;
  if (usbC >= 1) {
    right.push_back({1, -25, y, 14, kPortH});
    pr = -32;
    // The right side's first port is USB-C here, so all usbA + 1 USB-A ports are still to be
    // placed. Without USB-C the first of them already stands there, which leaves usbA.
    more = usbA + 1;
  } else {
    // Both kinds of first port begin at -18: this one at -29.25 + 11.25, the USB-C at -25 + 7. Its
    // far edge is -29.25 - 11.25 = -40.5.
    right.push_back({0, -29.25f, y, 22.5f, kPortH});
    pr = -40.5f;
    more = usbA;
  }
  // The side with the greater running position takes the next port; ties go right.
  auto place = [&](int kind, float w) {
    const bool toLeft = pl > pr;
    float& p = toLeft ? pl : pr;
    // A gap of 10 parts neighbours. A 22.5 wide port after -32 is centred on -32 - 10 - 11.25 =
    // -53.25, and the side's position moves on to -64.5.
    const float x = p - 10 - w / 2;
    (toLeft ? left : right).push_back({kind, x, y, w, kPortH});
    p = x - w / 2;
  };
  // The cap of 4 keeps both sides within the four port images they have, even with HDMI and jack
  // added. The order of the calls matters, because each port placed shifts the balance that
  // decides the next one's side.
  for (int i = 0; i < std::clamp(more, 0, 4); ++i) place(0, 22.5f);
  if (hdmi >= 1) place(2, 22.5f);
  if (jack >= 1) place(3, 7.5f);
}

// Works from its arguments and the creation tables alone, so the same levels and camera position
// give an equal result. A higher size level enlarges the body (0.8 to 1.0), while a higher
// thickness level flattens it (0.8 down to 0.4).
LaptopGeometry LaptopLayout(const std::array<int, 32>& v, float cameraX) {
  LaptopGeometry g;
  const int size = At(v, 0, 4), thickness = At(v, 4, 4), screenSize = At(v, 3, 4);
  g.corpus = 0.8f + 0.05f * static_cast<float>(size);
  g.thickness = 0.8f - 0.1f * static_cast<float>(thickness);
  g.screenScale = 0.91f + 0.02f * static_cast<float>(screenSize);
  g.angles = At(v, 1, 4);
  g.sideAngles = At(v, 2, 4);
  g.design = At(v, 5, 4);
  g.boxDesign = At(v, 30, 4);
  g.cameraSprite = At(v, 7, 2);
  // Sprite 0 has width 0, so no camera shows; sprite 2 makes the strip 12 wide.
  g.cameraWidth = 6.0f * static_cast<float>(g.cameraSprite);
  g.cameraY = creation::CameraScreenSizeYs[static_cast<size_t>(screenSize)];
  // The camera's range depends on the lid's corner shape, so a position kept from another shape
  // may lie outside it and is pulled back by the clamp below. The bound must not be negative,
  // since std::clamp needs its low end first.
  g.cameraBound = creation::CameraAnglesBounds[static_cast<size_t>(g.angles)];
  g.cameraX = std::clamp(cameraX, -g.cameraBound, g.cameraBound);
  // The screen sprites lie in blocks of six, a block per level of characteristic 16.
  // Characteristic 17 picks within the block and wraps instead of stopping: levels 2 and 7 give 6
  // * 2 + 7 % 6 = 13. The result stays within 0 to 29.
  g.screenSprite = 6 * At(v, 16, 4) + At(v, 17, 1000) % 6;
  // The glows compare the raw level with 2 exactly, so a level above 2 does not light them.
  g.keypadGlow = v[6] == 2;
  g.logoGlow = v[9] == 2;
  g.companyGlow = v[11] == 2;
  g.nameGlow = v[13] == 2;
  constexpr int kLastFont = static_cast<int>(creation::Fonts.size()) - 1;
  g.companyFont = At(v, 10, kLastFont);
  g.nameFont = At(v, 12, kLastFont);
  g.boxFont = At(v, 31, kLastFont);
  // Only the USB-A count needs its floor here, because the other three are merely compared with 1.
  // The ports' height comes from the thickness level, so they follow the body's profile.
  LaptopPorts(std::max(v[23], 0), v[24], v[25], v[26], creation::ConnectorThicknessYs[static_cast<size_t>(thickness)], g.left, g.right);
  return g;
}

std::string LaptopSprite(const char* set, int index) { return std::string("Laptop/") + set + "-" + std::to_string(index); }

// The lid's and the box's texts take their faces from the studio's one font table, as every kind does.
std::string LaptopFontFace(int level) {
  // Clamps for itself, so a raw level may be passed as well as one from LaptopLayout.
  return std::string(creation::Fonts[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(creation::Fonts.size()) - 1))]);
}

// --- the parts -----------------------------------------------------------------------------------------

namespace {

// Four a side is the most LaptopPorts yields: with USB-C and everything at its maximum, the right
// gets its first port, two USB-A and HDMI, the left its first port, two USB-A and the jack.
constexpr int kPortImages = 4;

// The parts a drawing sets, by number, and their names.
enum Piece : int {
  // The order carries meaning. The views come first, in view order, because DrawLaptop adds the
  // view number to kFrontView; layers and ports are runs reached by adding an index; the left and
  // right blocks must list the same parts in the same order.
  kFrontView, kTopView, kSidesView, kBackView, kBoxView,
  kFrontCorpus, kScreen, kScreenOn, kCamera, kFrontKeypad,
  kTopCorpus, kTopGlow, kTopKeypad, kTopSymbols,
  kLeftCorpus, kLeftScreen, kLeftPort0,
  kRightCorpus = kLeftPort0 + kPortImages, kRightScreen, kRightPort0,
  kCoverScaler = kRightPort0 + kPortImages, kCover0, kLogoGlow = kCover0 + 3, kLogo, kCompanyGlow, kCompany, kNameGlow, kName,
  kBox0, kBoxPicture = kBox0 + 3, kBoxLogo, kBoxText,
  kCompanyBand, kNameBand,
  kPieces
};
// Two body parts and four ports make the step 6, so kLeftPort0 + 6 is kRightPort0.
constexpr int kSide = kRightCorpus - kLeftCorpus;  // from a left part to the same right one
// Matched to Piece by position alone: a new part needs its name at the same place here, and the
// name must equal the one BuildLaptopParts gives the object.
constexpr std::array<const char*, kPieces> kPieceNames{
    "LaptopFrontView", "LaptopTopView", "LaptopSidesView", "LaptopBackView", "LaptopBoxView",
    "FrontCorpusImage", "ScreenImage", "ScreenOnImage", "CameraImage", "FrontKeypadImage",
    "TopCorpusImage", "TopKeypadSymbolsBacklight", "TopKeypadImage", "TopKeypadSymbolsImage",
    "LeftSideCorpusImage", "LeftSideScreenImage", "LeftSideConnectorImages0", "LeftSideConnectorImages1",
    "LeftSideConnectorImages2", "LeftSideConnectorImages3",
    "RightSideCorpusImage", "RightSideScreenImage", "RightSideConnectorImages0", "RightSideConnectorImages1",
    "RightSideConnectorImages2", "RightSideConnectorImages3",
    "LaptopBackCoverScaler", "BackCoverImages0", "BackCoverImages1", "BackCoverImages2", "LaptopLogoBacklight", "LaptopLogo",
    "LaptopCompanyTextBacklight", "LaptopCompanyText", "LaptopNameTextBacklight", "LaptopNameText",
    "LaptopBoxImages0", "LaptopBoxImages1", "LaptopBoxImages2", "LaptopBoxPicture", "LaptopBoxLogo", "LaptopBoxText",
    "LaptopCompanyTextGlow", "LaptopNameTextGlow"};
// A list that is too short leaves null pointers at its end, which this catches at compile time.
// Two names in swapped order would still pass.
static_assert(kPieceNames[kPieces - 1] != nullptr, "a name for every part");

// The parts of one stage by number, found once when the parts are built (the first of a name in
// the tree), so a drawing reaches each part without walking the views or naming it again.
class LaptopPartIndex : public cw::Component {
  CW_COMPONENT(LaptopPartIndex)
 public:
  std::array<cw::Handle<cw::GameObject>, kPieces> parts{};
  // Walks depth first, testing a child before its descendants, and a handle once filled is kept. A
  // name that is not found leaves its handle empty, and Painter then skips that part.
  void Add(cw::GameObject* o) {
    for (cw::GameObject* c : o->Children()) {
      for (size_t p = 0; p < parts.size(); ++p)
        if (!parts[p] && c->name == kPieceNames[p]) parts[p] = cw::Handle<cw::GameObject>(c);
      Add(c);
    }
  }
};

// The position counts from the parent's centre. The side view's parts and ports replace these
// anchors after the call.
Node Part(Node parent, const std::string& name, const std::string& sprite, float x, float y, float w, float h) {
  Node n = parent.Child(name).At({0.5f, 0.5f}, x, y, w, h).Image(sprite).Passive();
  n.Get<Image>()->sliced = false;
  return n;
}

// Text and size are placeholders until Painter::Words sets them.
Node Label(Node parent, const std::string& name, float x, float y, float w, float h) {
  Node n = parent.Literal(name, "", TextStyle{}.Size(28).Bold().NoWrap()).At({0.5f, 0.5f}, x, y, w, h).Passive();
  // Words may set type up to 60 in a box 56 or 60 high, so a line taller than its box must still
  // be drawn.
  n.Get<Text>()->verticalOverflow = true;
  return n;
}

}  // namespace

// Parts made later lie over earlier siblings, so the order within a view is its layering. Run it
// once per stage: a second run would add another set of objects under the same names.
void BuildLaptopParts(Node stage) {
  // Front: the lid with its screen and camera, the deck's edge below it.
  Node front = stage.Child("LaptopFrontView").Stretch();
  Node corpus = Part(front, "FrontCorpusImage", LaptopSprite("front-corpus", 0), 0, 30, 660, 400);
  // A child of the lid, so it takes the lid's scale and then its own screen scale.
  Node screen = Part(corpus, "ScreenImage", "", 0, -6, 600, 330);
  // DrawLaptop leaves this colour alone: it is the rim around the lit image, 6 units on each edge,
  // and the whole panel while the screen is off.
  screen.Get<Image>()->color = Rgb(0x101216);
  Part(screen, "ScreenOnImage", LaptopSprite("screen", 0), 0, 0, 588, 318);
  Part(corpus, "CameraImage", LaptopSprite("camera", 0), 0, 171, 0, 6);
  Node keypad = Part(corpus, "FrontKeypadImage", LaptopSprite("front-keypad", 0), 0, -200, 720, 40);
  // The pivot at the top holds the edge against the lid's lower side, 200 below its centre, while
  // the thickness scale shortens it from below.
  keypad.Pivot({0.5f, 1});

  // Top: the deck, the keyboard, its symbols and their glow.
  Node top = stage.Child("LaptopTopView").Stretch();
  Node deck = Part(top, "TopCorpusImage", LaptopSprite("top-corpus", 0), 0, 0, 660, 420);
  Part(deck, "TopKeypadImage", "Laptop/keyboard", 0, 50, 560, 200);
  Part(deck, "TopKeypadSymbolsImage", "Laptop/keyboard-symbols", 0, 50, 560, 200);
  // The many-coloured backlight lies over the keys: their symbols lit along a rainbow, a halo
  // of the same hues round the keyboard.
  Part(deck, "TopKeypadSymbolsBacklight", "Laptop/keyboard-glow", 0, 50, 640, 280);

  // Sides: the deck's profile with its ports and the open lid's edge, left and right.
  Node sides = stage.Child("LaptopSidesView").Stretch();
  for (const char* side : {"Left", "Right"}) {
    const std::string s = side;
    // The ports are small beside the body: each side is drawn half as large again, one above the other.
    Node half = sides.Child(s + "Side").At({0.5f, 0.5f}, 0, s == "Left" ? 299.0f : 59.0f, 360, 520);
    // Sizes and positions inside a half are in its own units: the 340 long body covers 510 on the
    // stage at scale 1.
    half.rect->scale = {1.5f, 1.5f};
    Node body = Part(half, s + "SideCorpusImage", LaptopSprite("side-corpus", 0), 0, 0, 340, 32);
    body.rect->anchorMin = body.rect->anchorMax = {1, 0.5f};
    // Pivoted on its right end, a smaller body draws back from the left and keeps the end where
    // the ports sit.
    body.rect->pivot = {1, 0.5f};
    body.rect->anchoredPosition = {-6, -185};
    Node lid = Part(half, s + "SideScreenImage", "Laptop/side-screen", 0, 0, 14, 120);
    lid.rect->anchorMin = lid.rect->anchorMax = {1, 0.5f};
    // Pivoted at its foot, the open lid grows upwards when the body's size changes.
    lid.rect->pivot = {0.5f, 0};
    lid.rect->anchoredPosition = {-330, -172};
    for (int i = 0; i < kPortImages; ++i) {
      // The ports hang on the half and not on the body, so the body's scales do not distort them.
      // They have no size until a drawing gives them one.
      Node port = Part(half, s + "SideConnectorImages" + std::to_string(i), LaptopSprite("connector", 0), 0, 0, 0, 0);
      port.rect->anchorMin = port.rect->anchorMax = {1, 0.5f};
    }
  }

  // Back: the cover's three layers, the logo, the company name and the product name with glows.
  Node back = stage.Child("LaptopBackView").Stretch();
  Node scaler = back.Child("LaptopBackCoverScaler").At({0.5f, 0.5f}, 0, 0, 660, 400);
  for (int i = 0; i < 3; ++i) Part(scaler, "BackCoverImages" + std::to_string(i), LaptopSprite("front-corpus", 0), 0, 0, 660, 400);
  // The glows are many-coloured: a hue wheel behind the logo, a band of hues behind each name.
  Part(scaler, "LaptopLogoBacklight", "Laptop/glow-multi", 0, 0, 220, 220);
  Part(scaler, "LaptopLogo", "Logos/logo-0", 0, 0, 110, 110);
  for (const char* name : {"LaptopCompanyText", "LaptopNameText"}) {
    // The comparison is by content through string_view, not by pointer. DrawLaptop replaces this
    // height with the look's.
    const float y = std::string_view(name) == "LaptopNameText" ? -120.0f : 120.0f;
    const std::string n = name;
    Node glow = Label(scaler, n + "Backlight", 0, y, 600, 60);
    // Stays as set here, since DrawLaptop passes no colour for the glow copies.
    glow.Get<Text>()->color = Rgb(0xFFFFFF, 0.5f);
    // As a child of the glow text, the band moves and hides with it and needs no Show of its own.
    Part(glow, n + "Glow", "Laptop/glow-band", 0, 0, 0, 0);
    Label(scaler, n, 0, y, 600, 60);
  }

  // Box: three layers, the laptop's picture, the box logo and the name.
  Node box = stage.Child("LaptopBoxView").Stretch();
  for (int i = 0; i < 3; ++i) Part(box, "LaptopBoxImages" + std::to_string(i), LaptopSprite("box-1", 0), 0, 0, 520, 400);
  // Keeps the lid's proportions: 300 * 400 / 660 is about 182.
  Part(box, "LaptopBoxPicture", LaptopSprite("front-corpus", 0), 40, 20, 300, 182);
  Part(box, "LaptopBoxLogo", "Logos/logo-0", -180, 140, 80, 80);
  Label(box, "LaptopBoxText", 0, -150, 480, 56);
  // Must come last, because Add records the tree as it stands and would miss parts made
  // afterwards.
  stage.object->AddComponent<LaptopPartIndex>()->Add(stage.object);
}

// --- the drawing ---------------------------------------------------------------------------------------

namespace {

// Searches in the same order as LaptopPartIndex::Add, so both ways reach the same object when a
// name occurs twice. The root itself is not tested; no match gives null.
cw::GameObject* Find(const cw::GameObject* root, std::string_view name) {
  for (cw::GameObject* c : root->Children()) {
    if (c->name == name) return c;
    if (cw::GameObject* d = Find(c, name)) return d;
  }
  return nullptr;
}

// A text's size is in canvas units whatever the scale of the parts above it: the scales of the
// stage and its parents shrink the lettering with the picture.
float ScaleAbove(const cw::GameObject* o) {
  // Climbs past the stage to the top of the tree. Only the x scale counts, which suits the texts
  // because the cover above them is scaled alike in both directions.
  float s = 1;
  for (; o; o = o->parent())
    if (auto* r = o->GetComponent<RectTransform>()) s *= r->scale.x;
  return s;
}

// Reaches the parts by number and passes over one that is missing, so a stage with only some of
// them still draws.
struct Painter {
  const cw::GameObject* stage;
  // Initialised from stage, so it must stay declared after it.
  const LaptopPartIndex* index = stage->GetComponent<LaptopPartIndex>();
  cw::GameObject* Get(int piece) const {
    if (index) return index->parts[static_cast<size_t>(piece)].get();
    // A stage without the index is searched by name at each call: slower, with the same result.
    return Find(stage, kPieceNames[static_cast<size_t>(piece)]);
  }
  Image* Img(int piece) const {
    cw::GameObject* o = Get(piece);
    return o ? o->GetComponent<Image>() : nullptr;
  }
  RectTransform* Rect(int piece) const {
    cw::GameObject* o = Get(piece);
    return o ? o->GetComponent<RectTransform>() : nullptr;
  }
  // Without a colour the part keeps the one it has.
  void Sprite(int piece, const std::string& sprite, const Color* color = nullptr) const {
    if (Image* i = Img(piece)) {
      i->sprite = sprite;
      if (color) i->color = *color;
    }
  }
  void Scale(int piece, float x, float y) const {
    if (RectTransform* r = Rect(piece)) r->scale = {x, y};
  }
  void Show(int piece, bool on) const {
    if (cw::GameObject* o = Get(piece)) o->SetActive(on);
  }
  // The band of hues behind a lit name, about as wide as the name is drawn.
  void Band(int piece, const std::string& text, int size) const {
    if (RectTransform* r = Rect(piece)) r->sizeDelta = LidTextBox(text, size);
  }
  void Words(int piece, const std::string& text, int level, int size, const Color* color, float y) const {
    cw::GameObject* o = Get(piece);
    Text* t = o ? o->GetComponent<Text>() : nullptr;
    if (!t) return;
    t->text = text;
    t->font = LaptopFontFace(level);
    t->fontStyle = Text::Style::Normal;  // the face carries its weight and slant
    // Half the font size, shrunk with the picture and cut to a whole number: size 60 under a cover
    // at 0.9 on a stage at 0.47 gives 30 * 0.423 = 12.69, so 12. The parents' scales must be set
    // before this runs.
    t->fontSize = std::clamp(static_cast<int>(static_cast<float>(size) / 2 * ScaleAbove(o->parent())), 6, 60);
    if (color) t->color = *color;
    // Only the height is changed; the text stays centred as it was built.
    if (RectTransform* r = o->GetComponent<RectTransform>()) r->anchoredPosition.y = y;
  }
};

}  // namespace

cw::ui::Vec2 LidTextBox(const std::string& text, int size) {
  if (text.empty()) return {0, 0};
  const float h = static_cast<float>(std::clamp(size, 10, 250)) / 2;
  // An estimate from the letter count, no wider than the 660 cover. Six letters at size 60 give h
  // = 30, a width of 0.62 * 30 * 6 + 45 = 156.6 and a height of 51.
  return {std::min(0.62f * h * static_cast<float>(utf8::Length(text)) + 1.5f * h, 660.0f), 1.7f * h};
}

// Sets the parts of all five views, hidden ones too, so none keeps an earlier laptop's look when
// it is next shown.
void DrawLaptop(const cw::GameObject* stage, const LaptopLook& look, int view) {
  if (!stage) return;
  const LaptopGeometry g = LaptopLayout(look.levels, look.cameraX);
  const Painter p{stage};
  const auto& c = look.colors;
  // A view number outside 0 to 4 hides all five; the box view also needs look.box.
  for (int v = 0; v < kLaptopViews; ++v) p.Show(kFrontView + v, v == view && (v != 4 || look.box));

  // Front.
  p.Sprite(kFrontCorpus, LaptopSprite("front-corpus", g.angles), &c[0]);
  p.Scale(kFrontCorpus, g.corpus, g.corpus);
  p.Scale(kScreen, g.screenScale, g.screenScale);
  p.Sprite(kFrontKeypad, LaptopSprite("front-keypad", g.sideAngles), &c[0]);
  // Lies inside the lid, so its height is scaled twice: size level 0 with thickness level 4 gives
  // 0.8 * 0.4 = 0.32.
  p.Scale(kFrontKeypad, 1, g.thickness);
  p.Sprite(kCamera, LaptopSprite("camera", g.cameraSprite));
  if (RectTransform* cam = p.Rect(kCamera)) {
    cam->sizeDelta = {g.cameraWidth, 6};
    // In the lid's own units, so the position holds at any body scale.
    cam->anchoredPosition = {g.cameraX, g.cameraY};
  }
  p.Sprite(kScreenOn, LaptopSprite("screen", g.screenSprite));
  p.Show(kScreenOn, look.screenOn);

  // Top.
  p.Sprite(kTopCorpus, LaptopSprite("top-corpus", g.angles), &c[0]);
  p.Scale(kTopCorpus, g.corpus, g.corpus);
  if (Image* k = p.Img(kTopKeypad)) k->color = c[3];
  if (Image* k = p.Img(kTopSymbols)) k->color = c[4];
  p.Show(kTopGlow, g.keypadGlow);

  // Sides and their ports.
  const std::string sideCorpus = LaptopSprite("side-corpus", g.angles);
  for (int side = 0; side < 2; ++side) {
    const int at = side * kSide;
    p.Sprite(kLeftCorpus + at, sideCorpus, &c[0]);
    p.Scale(kLeftCorpus + at, g.corpus, g.thickness);
    if (Image* i = p.Img(kLeftScreen + at)) i->color = c[0];
    // The lid stands upright, so the two scales change places: thickness sets its width and the
    // body's scale its height.
    p.Scale(kLeftScreen + at, g.thickness, g.corpus);
    const auto& ports = side == 0 ? g.left : g.right;
    for (int i = 0; i < kPortImages; ++i) {
      const int piece = kLeftPort0 + at + i;
      RectTransform* r = p.Rect(piece);
      if (!r) continue;
      if (static_cast<size_t>(i) >= ports.size()) {
        // A spare port image is shrunk to nothing instead of being switched off, so a later
        // drawing brings it back just by setting its size.
        r->sizeDelta = {0, 0};
        continue;
      }
      const LaptopPort& port = ports[static_cast<size_t>(i)];
      r->anchoredPosition = {port.x, port.y};
      r->sizeDelta = {port.w, port.h};
      p.Sprite(piece, LaptopSprite("connector", port.kind));
    }
  }

  // Back cover.
  p.Scale(kCoverScaler, g.corpus, g.corpus);
  // The lowest layer shares the front's outline and follows the corner level; the two over it
  // follow the cover design.
  p.Sprite(kCover0, LaptopSprite("front-corpus", g.angles), &c[0]);
  p.Sprite(kCover0 + 1, LaptopSprite("back-2", g.design), &c[1]);
  p.Sprite(kCover0 + 2, LaptopSprite("back-3", g.design), &c[2]);
  p.Sprite(kLogo, look.logoSprite, &look.logoColor);
  // The glow is set to twice the logo's side around the same centre, so a logo of 110 has a halo
  // of 220.
  for (auto [part, side] : {std::pair{kLogo, look.logoSide}, std::pair{kLogoGlow, 2 * look.logoSide}})
    if (RectTransform* r = p.Rect(part)) {
      r->anchoredPosition = look.logoPosition;
      r->sizeDelta = {side, side};
    }
  p.Show(kLogo, look.sections[0]);
  // A glow needs both its section switched on and its level at 2, so hiding a section hides its
  // light as well.
  p.Show(kLogoGlow, look.sections[0] && g.logoGlow);
  p.Words(kCompany, look.company, g.companyFont, look.companyFontSize, &look.companyColor, look.companyY);
  p.Words(kCompanyGlow, look.company, g.companyFont, look.companyFontSize, nullptr, look.companyY);
  p.Show(kCompany, look.sections[1]);
  p.Show(kCompanyGlow, look.sections[1] && g.companyGlow);
  // Takes the font size unscaled: the band's rectangle is in the cover's units and shrinks with
  // the cover, unlike the lettering.
  p.Band(kCompanyBand, look.company, look.companyFontSize);
  p.Words(kName, look.name, g.nameFont, look.nameFontSize, &look.nameColor, look.nameY);
  p.Words(kNameGlow, look.name, g.nameFont, look.nameFontSize, nullptr, look.nameY);
  p.Show(kName, look.sections[2]);
  p.Show(kNameGlow, look.sections[2] && g.nameGlow);
  p.Band(kNameBand, look.name, look.nameFontSize);

  // Box.
  for (int i = 0; i < 3; ++i)
    p.Sprite(kBox0 + i, LaptopSprite(i == 0 ? "box-1" : i == 1 ? "box-2" : "box-3", g.boxDesign), &c[static_cast<size_t>(5 + i)]);
  // The picture on the box is the laptop's own lid, in its corner shape and body colour.
  p.Sprite(kBoxPicture, LaptopSprite("front-corpus", g.angles), &c[0]);
  p.Sprite(kBoxLogo, look.logoSprite, &c[8]);
  // Shows the laptop's name in the box's own face and size, and shares colour 8 with the box logo.
  p.Words(kBoxText, look.name, g.boxFont, look.boxFontSize, &c[8], -150);
}

LaptopLook RecordLaptopLook(const StateStore& store, int n) {
  LaptopLook l;
  for (size_t id = 0; id < l.levels.size(); ++id) l.levels[id] = std::max(store.GetInt(keys::Product(keys::kLaptop, creation::LaptopRecordFields[id], n), 0), 0);
  for (size_t k = 0; k < l.colors.size(); ++k) l.colors[k] = store.GetColor(keys::ProductPart(keys::kLaptop, n, "Color", static_cast<int>(k)));
  for (size_t k = 0; k < l.sections.size(); ++k) l.sections[k] = store.GetBool(keys::ProductPart(keys::kLaptop, n, "Toggle", static_cast<int>(k)), true);
  l.name = store.GetString(keys::Product(keys::kLaptop, "Name", n), "");
  l.company = store.Get(keys::CompanyName, "None");
  l.cameraX = store.GetVector2(keys::Product(keys::kLaptop, "CameraPosition", n)).x;
  l.logoColor = store.GetColor(keys::Product(keys::kLaptop, "LogoColor", n));
  l.logoPosition = store.GetVector2(keys::Product(keys::kLaptop, "LogoPosition", n), {0, 0});
  l.logoSide = std::clamp(store.GetVector2(keys::Product(keys::kLaptop, "LogoSize", n), {110, 110}).x, 20.0f, 300.0f);
  l.nameColor = store.GetColor(keys::Product(keys::kLaptop, "NameColor", n));
  l.companyColor = store.GetColor(keys::Product(keys::kLaptop, "CompanyNameColor", n));
  l.nameFontSize = store.GetInt(keys::Product(keys::kLaptop, "NameFontSize", n), 60);
  l.companyFontSize = store.GetInt(keys::Product(keys::kLaptop, "CompanyNameFontSize", n), 60);
  l.boxFontSize = store.GetInt(keys::Product(keys::kLaptop, "BoxNameFontSize", n), 60);
  l.nameY = store.GetFloat(keys::Product(keys::kLaptop, "NameYPosition", n), -60);
  l.companyY = store.GetFloat(keys::Product(keys::kLaptop, "CompanyNameYPosition", n), 60);
  return l;
}

}  // namespace design
