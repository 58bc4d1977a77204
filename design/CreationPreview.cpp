// The product previews: a processor package, a card with its fans, a board with its slots, a
// memory stick, a power supply and a disk, drawn from a design's levels and colours. Every part is
// made once and then shown, hidden, sized and coloured as the design changes. The wizards draw the
// design being configured; the catalogue draws a released product from its record.
#include <algorithm>

#include "design/studio/CreationDesign.h"
#include "design/studio/CreationLook.h"
#include "design/DragScript.h"
#include "design/ProductPreview.h"

using namespace cw::ui;
using namespace creation;

namespace {

constexpr Color kGold = Rgb(0xD4A93C);
constexpr int kMaxFans = 3, kMaxMemorySlots = 8, kMaxVideoSlots = 10, kMaxSata = 8, kChips = 8;
// The product is drawn smaller, left of its retail box; its logo smaller again, in a layer whose
// units are the logo's own (a logo is 20 x its size across).
constexpr float kProductScale = 0.68f, kLogoScale = 0.4f;

Node Part(Node box, const std::string& name, const char* sprite, float x, float y, float w, float h) {
  return box.Child(name).At({0.5f, 0.5f}, x, y, w, h).Image(sprite).Passive();
}

void Parts(Node box, const std::string& stem, int count, const char* sprite, float w, float h) {
  for (int i = 0; i < count; ++i) Part(box, stem + std::to_string(i), sprite, 0, 0, w, h);
}

// The preview's parts, looked up by name (a path below the preview) on each redraw.
struct Painter {
  const cw::GameObject* root;
  const std::vector<Color>& colors;

  // Places, sizes, colours and shows one part.
  void Set(const std::string& name, bool shown, float x, float y, float w, float h, Color c) const {
    cw::GameObject* o = root->FindChild(name);
    if (!o) return;
    o->SetActive(shown);
    if (auto* r = o->GetComponent<RectTransform>()) {
      r->anchoredPosition = {x, y};
      r->sizeDelta = {w, h};
    }
    if (auto* img = o->GetComponent<Image>()) img->color = c;
    if (auto* t = o->GetComponent<Text>()) t->color = c;
  }
  Color At(size_t i) const { return i < colors.size() ? colors[i] : Color{0.5f, 0.5f, 0.5f, 1}; }
  void Label(const std::string& name, const std::string& text, int size, int fontLevel) const {
    cw::GameObject* o = root->FindChild(name);
    if (auto* t = o ? o->GetComponent<Text>() : nullptr) {
      t->text = text;
      t->fontSize = size;
      t->font = std::string(Fonts[static_cast<size_t>(std::clamp(fontLevel, 0, static_cast<int>(Fonts.size()) - 1))]);
      t->fontStyle = Text::Style::Normal;
    }
  }
};

int Level(const std::vector<int>& v, size_t id) { return id < v.size() ? std::max(v[id], 0) : 0; }
// A level that sets a size, held to the levels its table has (a damaged record may say more).
int Level(const std::vector<int>& v, size_t id, int last) { return std::min(Level(v, id), last); }

// Per kind: the levels that pick the box's design and font and the name's font (-1: none), and the
// colour slots of the box's three layers and its text (-1: the box takes the product's colours).
struct BoxRow {
  int design, font, nameFont, firstLayer, text;
};
constexpr std::array<BoxRow, kComponentKinds> kBoxes{{{10, 11, 9, 2, 5},
                                                      {13, 14, 12, 3, 6},
                                                      {9, 10, -1, 0, 3},
                                                      {7, 8, 6, 3, 6},
                                                      {6, 7, -1, 0, 3},
                                                      {4, 5, -1, 0, 3}}};

// The retail box: a body, a band and a stripe that the box design moves, and the name in the box
// font. The processor's box keeps its band and stripe in its two decoration colours.
void DrawBox(const Painter& p, int kind, const design::Look& c) {
  const BoxRow& row = kBoxes[static_cast<size_t>(kind)];
  const int design = Level(c.levels, static_cast<size_t>(row.design));
  const auto layer = [&](int i) { return p.At(static_cast<size_t>(kind == kCpu ? (i == 0 ? 2 : 2 + i) : row.firstLayer + i)); };
  const float band = 34 + 8.0f * static_cast<float>(design % 4);
  p.Set("Box/Body", true, 0, 0, 116, 176, layer(0));
  p.Set("Box/Band", true, 0, -44 + 10.0f * static_cast<float>(design % 3), 116, band, layer(1));
  p.Set("Box/Stripe", true, design % 2 == 0 ? 0 : -40, 52, design % 2 == 0 ? 116 : 20, design % 2 == 0 ? 10 : 60, layer(2));
  p.Set("Box/Text", true, 0, -44 + 10.0f * static_cast<float>(design % 3), 108, band, p.At(static_cast<size_t>(row.text)));
  p.Label("Box/Text", c.name, std::clamp(c.boxFontSize / 6, 8, 26), Level(c.levels, static_cast<size_t>(row.font)));
}

void DrawCpu(const Painter& p, const design::Look& c) {
  const auto& v = c.levels;
  const int box = Level(v, 10, 3);
  p.Set("Product/Pins", true, 0, 0, 214, 214, kGold);
  p.Set("Product/Package", true, 0, 0, 200, 200, p.At(3));
  const float lid = 150 - 8.0f * static_cast<float>(box);
  p.Set("Product/Lid", true, 0, 0, lid, lid, p.At(0));
  p.Set("Product/Marking", true, 0, -lid / 4, lid - 16, lid / 2 - 8, p.At(1));
  p.Label("Product/Marking", c.name, std::clamp(c.fontSize / 5, 12, 40), Level(v, 9));
}

void DrawGpu(const Painter& p, const design::Look& c) {
  const auto& v = c.levels;
  const int fans = std::min(Level(v, 8) + 1, kMaxFans);
  p.Set("Product/Board", true, 0, 0, 340, 120, p.At(0));
  p.Set("Product/Bracket", true, -178, 0, 16, 136, p.At(0));
  p.Set("Product/Contacts", true, 20, -66, 160, 10, kGold);
  const float shroud = 304 - 10.0f * static_cast<float>(Level(v, 10, 3));
  p.Set("Product/Shroud", true, 0, 0, shroud, 100, p.At(1));
  const float step = shroud / static_cast<float>(fans);
  for (int i = 0; i < kMaxFans; ++i) {
    const float x = -shroud / 2 + step * (static_cast<float>(i) + 0.5f);
    p.Set("Product/Fan" + std::to_string(i), i < fans, x, 0, 84, 84, Rgb(0x8A9099));
    p.Set("Product/Hub" + std::to_string(i), i < fans, x, 0, 26, 26, Rgb(0x1B1D21));
  }
  p.Set("Product/Backlight", Level(v, 11) >= 1, 0, 53, shroud - 20, 6, Rgb(0x3A8DDE));
  p.Set("Product/Name", true, 0, -48, shroud, 18, p.At(2));
  p.Label("Product/Name", c.name, std::clamp(c.fontSize / 6, 10, 28), Level(v, 12));
}

void DrawMotherboard(const Painter& p, const design::Look& c, const StateStore& store) {
  const auto& v = c.levels;
  const float side = 170 + 24.0f * static_cast<float>(Level(v, 0, 3));
  p.Set("Product/Board", true, 0, 0, side, side, Rgb(0x1F5E3A));
  p.Set("Product/Socket", true, -side / 6, side / 5, side / 3.5f, side / 3.5f, Rgb(0x2B2F36));
  const int memory = std::clamp(store.GetInt(keys::Tech("MotherboardMemorySlots", "IntValue", Level(v, 1)), Level(v, 1) + 1), 1,
                                kMaxMemorySlots);
  for (int i = 0; i < kMaxMemorySlots; ++i)
    p.Set("Product/MemorySlot" + std::to_string(i), i < memory, side / 6 + 12 + 11.0f * static_cast<float>(i), side / 5, 7, side / 3,
          Rgb(0xC9CDD2));
  const int video = std::min(Level(v, 6) + 1, kMaxVideoSlots);
  const float rowStep = (side / 2 - 16) / static_cast<float>(kMaxVideoSlots);
  for (int i = 0; i < kMaxVideoSlots; ++i)
    p.Set("Product/VideoSlot" + std::to_string(i), i < video, -side / 10, -12 - rowStep * static_cast<float>(i), side * 0.6f, 5,
          Rgb(0x2B2F36));
  const int sata = std::clamp(store.GetInt(keys::Tech("MotherboardSATAPorts", "IntValue", Level(v, 7)), 1), 1, kMaxSata);
  for (int i = 0; i < kMaxSata; ++i)
    p.Set("Product/Sata" + std::to_string(i), i < sata, side / 2 - 14, -side / 2 + 14 + 14.0f * static_cast<float>(i), 14, 10,
          Rgb(0xC9CDD2));
}

void DrawRAM(const Painter& p, const design::Look& c) {
  const auto& v = c.levels;
  p.Set("Product/Stick", true, 0, 0, 340, 96, p.At(0));
  p.Set("Product/Spreader", Level(v, 5) >= 1, 0, 34, 340, 14, p.At(1));
  for (int i = 0; i < kChips; ++i)
    p.Set("Product/Chip" + std::to_string(i), true, -140 + 40.0f * static_cast<float>(i), 0, 30, 44, p.At(1));
  p.Set("Product/Contacts", true, 0, -43, 320, 10, kGold);
  p.Set("Product/Name", true, 0, 34, 300, 16, p.At(2));
  p.Label("Product/Name", c.name, std::clamp(c.fontSize / 5, 10, 24), Level(v, 6));
}

// The fan sits high in the case, so that the name and the plug share a band of their own below it.
void DrawPowerSupply(const Painter& p, const design::Look& c) {
  const auto& v = c.levels;
  p.Set("Product/Case", true, 0, 0, 230, 200, p.At(0));
  p.Set("Product/FanRing", true, 0, 16, 148, 148, p.At(1));
  p.Set("Product/Fan", true, 0, 16, 122, 122, p.At(0));
  p.Set("Product/Hub", true, 0, 16, 32, 32, p.At(2));
  p.Set("Product/Plug", Level(v, 5) >= 1, -84, -78, 40, 26, p.At(2));
  p.Set("Product/Name", true, 30, -82, 150, 18, p.At(3));
  p.Label("Product/Name", c.name, 14, Level(v, 7));
}

void DrawDisk(const Painter& p, const design::Look& c) {
  const bool ssd = Level(c.levels, 0) != 0;
  p.Set("Product/Case", true, 0, 0, ssd ? 280 : 190, ssd ? 170 : 240, ssd ? Rgb(0x2B2F36) : Rgb(0xB8BEC6));
  p.Set("Product/Platter", !ssd, 0, 22, 160, 160, Rgb(0xE9ECEF));
  p.Set("Product/Spindle", !ssd, 0, 22, 24, 24, Rgb(0x41464F));
  p.Set("Product/Arm", !ssd, 58, -36, 12, 100, Rgb(0x41464F));
  for (int i = 0; i < 3; ++i)
    p.Set("Product/Chip" + std::to_string(i), ssd, -80 + 80.0f * static_cast<float>(i), 10, 60, 60, Rgb(0x41464F));
  p.Set("Product/Name", true, 0, ssd ? -58 : -96, 170, 18, ssd ? Rgb(0xE9ECEF) : Rgb(0x30343A));
  p.Label("Product/Name", c.name, 14, Level(c.levels, 5));
}

// The logo on the product: a square of 20 x its size in the logo layer, in its colour, where the
// player put it.
std::string LogoPath(int kind) { return "Product/LogoLayer/" + std::string(OfficeKeys[static_cast<size_t>(kind)]) + "Logo"; }

void DrawLogo(const cw::GameObject* box, int kind, const design::Look& c, const StateStore& store) {
  cw::GameObject* logo = box->FindChild(LogoPath(kind));
  if (!logo) return;
  const float side = CreationLook::LogoSide(std::clamp(c.logoSize, 1, 15));
  if (auto* r = logo->GetComponent<RectTransform>()) {
    r->sizeDelta = {side, side};
    r->anchoredPosition = c.logoPosition;
  }
  if (auto* img = logo->GetComponent<Image>()) {
    img->color = c.logoColor;
    if (!store.LogoSprite.empty()) img->sprite = store.LogoSprite;
  }
}

}  // namespace

namespace design {

void BuildPreviewParts(Node box, int kind) {
  Node product = box.Child("Product").At({0.5f, 0.5f}, -66, 0, 428, 236).Passive();
  product.rect->scale = {kProductScale, kProductScale};
  switch (kind) {
    case kCpu:
      for (const char* n : {"Pins", "Package", "Lid"}) Part(product, n, "ui/panel-small", 0, 0, 10, 10);
      product.Literal("Marking", "", TextStyle{20, palette::Text}.Shrink(10)).At({0.5f, 0.5f}, 0, 0, 120, 120).Passive();
      break;
    case kGpu:
      for (const char* n : {"Board", "Bracket", "Contacts", "Shroud"}) Part(product, n, "ui/panel-small", 0, 0, 10, 10);
      for (int i = 0; i < kMaxFans; ++i) {
        Part(product, "Fan" + std::to_string(i), "ui/circle", 0, 0, 10, 10);
        Part(product, "Hub" + std::to_string(i), "ui/circle", 0, 0, 10, 10);
      }
      Part(product, "Backlight", "", 0, 0, 10, 10);
      product.Literal("Name", "", TextStyle{14, palette::TextLight}.Shrink(8)).At({0.5f, 0.5f}, 0, 0, 100, 18).Passive();
      break;
    case kMotherboard:
      Part(product, "Board", "ui/panel-small", 0, 0, 10, 10);
      Part(product, "Socket", "", 0, 0, 10, 10);
      Parts(product, "MemorySlot", kMaxMemorySlots, "", 7, 60);
      Parts(product, "VideoSlot", kMaxVideoSlots, "", 100, 5);
      Parts(product, "Sata", kMaxSata, "", 14, 10);
      break;
    case kRAM:
      Part(product, "Stick", "ui/panel-small", 0, 0, 10, 10);
      Part(product, "Spreader", "", 0, 0, 10, 10);
      Parts(product, "Chip", kChips, "", 30, 44);
      Part(product, "Contacts", "", 0, 0, 10, 10);
      product.Literal("Name", "", TextStyle{14, palette::TextLight}.Shrink(8)).At({0.5f, 0.5f}, 0, 0, 100, 16).Passive();
      break;
    case kPowerSupply:
      Part(product, "Case", "ui/panel-small", 0, 0, 10, 10);
      for (const char* n : {"FanRing", "Fan", "Hub"}) Part(product, n, "ui/circle", 0, 0, 10, 10);
      Part(product, "Plug", "ui/panel-small", 0, 0, 10, 10);
      product.Literal("Name", "", TextStyle{14, palette::TextLight}.Shrink(8)).At({0.5f, 0.5f}, 0, 0, 100, 18).Passive();
      break;
    default:
      Part(product, "Case", "ui/panel-small", 0, 0, 10, 10);
      for (const char* n : {"Platter", "Spindle"}) Part(product, n, "ui/circle", 0, 0, 10, 10);
      Part(product, "Arm", "ui/panel-small", 0, 0, 10, 10);
      Parts(product, "Chip", 3, "ui/panel-small", 60, 60);
      product.Literal("Name", "", TextStyle{14, palette::Text}.Shrink(8)).At({0.5f, 0.5f}, 0, 0, 100, 18).Passive();
      break;
  }
  // The processor's logo places count from its own origin, left of the package's centre.
  Node layer = product.Child("LogoLayer").At({0.5f, 0.5f}, kind == kCpu ? -CpuLogoX * kLogoScale : 0, 0, 10, 10).Passive();
  layer.rect->scale = {kLogoScale, kLogoScale};
  layer.Child(std::string(OfficeKeys[static_cast<size_t>(kind)]) + "Logo").At({0.5f, 0.5f}, 0, 0, 100, 100).Image("Logos/logo-0");
  Node retail = box.Child("Box").At({0.5f, 0.5f}, 148, 0, 116, 176).Passive();
  for (const char* n : {"Body", "Band", "Stripe"}) Part(retail, n, "ui/panel-small", 0, 0, 10, 10);
  retail.Literal("Text", "", TextStyle{14, palette::Text}.Shrink(6)).At({0.5f, 0.5f}, 0, 0, 100, 18).Passive();
}

void DrawPreview(const cw::GameObject* box, int kind, const Look& look, const StateStore& store) {
  if (!box || kind < 0 || kind >= kComponentKinds) return;
  const Painter p{box, look.colors};
  switch (kind) {
    case kCpu: DrawCpu(p, look); break;
    case kGpu: DrawGpu(p, look); break;
    case kMotherboard: DrawMotherboard(p, look, store); break;
    case kRAM: DrawRAM(p, look); break;
    case kPowerSupply: DrawPowerSupply(p, look); break;
    default: DrawDisk(p, look); break;
  }
  DrawBox(p, kind, look);
  DrawLogo(box, kind, look, store);
}

namespace {
// The record stems of each kind's design levels, by parameter id; empty where the record keeps a
// text or nothing. The processor's fonts and box design are kept counting from 1.
constexpr std::array<std::array<std::string_view, 15>, kComponentKinds> kRecordLevels{{
    {"", "", "", "", "", "", "", "", "", "CpuMarkingFont", "CpuDesign", "CpuBoxTitleFont"},
    {"GpuClock", "GpuMemorySize", "GpuResolution", "GpuRTX", "GpuMemoryBus", "GpuMemoryType", "", "", "GpuFansNumber", "",
     "GpuDesign", "GpuBacklight", "GpuFont", "GpuBoxDesign", "GpuBoxFont"},
    {"MotherboardFormFactor", "MotherboardMemorySlots", "MotherboardMemoryType", "MotherboardMemoryChannels",
     "MotherboardMemoryClock", "MotherboardMaxMemory", "MotherboardVideoSlots", "MotherboardSATAPorts",
     "MotherboardSATASpeed", "MotherboardBoxDesign", "MotherboardBoxFont"},
    {"", "", "", "RAMHeatReduction", "RAMEnergyConsumptionReduction", "RAMDesign", "RAMFont", "RAMBoxDesign", "RAMBoxFont"},
    {"PowerSupplyPower", "PowerSupplySATACabels", "PowerSupplyPCIECabels", "PowerSupplyMolexCabels",
     "PowerSupplyFloppyCabels", "PowerSupplyDetachableCabels", "PowerSupplyBoxDesign", "PowerSupplyBoxFont"},
    {"DiskType", "", "", "", "DiskBoxDesign", "DiskBoxFont"},
}};
// The same as fields of the kind's product records.
constexpr auto kRecordFields = [] {
  std::array<std::array<std::string_view, 15>, kComponentKinds> out{};
  for (size_t k = 0; k < out.size(); ++k) out[k] = keys::Fields(static_cast<int>(k), kRecordLevels[k]);
  return out;
}();
// How many colour slots each kind's design has.
}  // namespace

int ColorSlots(int kind) { return kind >= 0 && kind < kComponentKinds ? creation::ColorSlots[static_cast<size_t>(kind)] : 0; }

Look RecordLook(const StateStore& store, int kind, int n) {
  Look look;
  if (kind < 0 || kind >= kComponentKinds) return look;
  const std::string K(OfficeKeys[static_cast<size_t>(kind)]);
  look.levels.assign(static_cast<size_t>(studio::ParameterCount(kind)), 0);
  const auto& fields = kRecordFields[static_cast<size_t>(kind)];
  for (size_t id = 0; id < look.levels.size(); ++id) {
    if (fields[id].empty()) continue;
    const keys::Text key = keys::Product(K, fields[id], n);
    // A level outside the tables (a damaged or edited save) draws as the first one.
    look.levels[id] = kind == kCpu ? std::max(store.GetInt(key, 1), 1) - 1 : std::max(store.GetInt(key, 0), 0);
  }
  // A record without its name (a damaged or edited save) prints "None" where the name goes; a
  // processor's marking stays blank.
  look.name = store.GetString(keys::Product(K, "Name", n), kind == kCpu ? "" : "None");
  look.fontSize = store.GetInt(keys::Product(K, "FontSize", n), 100);
  look.boxFontSize = store.GetInt(keys::Product(K, "BoxFontSize", n), 100);
  look.logoSize = store.GetInt(keys::Product(K, "LogoSize", n), 5);
  look.logoColor = store.GetColor(keys::Product(K, "LogoColor", n), {0, 0, 0, 1});
  const StoreVector2 at = store.GetVector2(keys::Product(K, "LogoPosition", n), {0, 0});
  look.logoPosition = {kind == kCpu ? at.x + CpuLogoX : at.x, at.y};
  for (int s = 0; s < ColorSlots(kind); ++s) {
    const keys::Text base = keys::ProductPart(K, n, "Color", static_cast<int>(s));
    look.colors.push_back({store.GetFloat(keys::Channel(base, 'R'), 1), store.GetFloat(keys::Channel(base, 'G'), 1),
                           store.GetFloat(keys::Channel(base, 'B'), kind == kCpu ? 0.0f : 1.0f), 1});
  }
  return look;
}

void BuildPreview(Node box, CreationDesign& creation, int kind) {
  BuildPreviewParts(box, kind);
  const auto at = static_cast<size_t>(kind);
  creation.Previews[at] = box.object;
  // The logo is dragged about the product, and kept on it.
  if (cw::GameObject* logo = box.object->FindChild(LogoPath(kind))) {
    creation.look.Logos[at] = logo->GetComponent<RectTransform>();
    creation.look.LogoImages[at] = logo->GetComponent<Image>();
    auto* handle = logo->AddComponent<DragScript>();
    handle->moveChild = creation.look.Logos[at];
    handle->costSize = true;
    static constexpr std::array<Vec2, kComponentKinds> kHalf{{{75, 75}, {150, 50}, {90, 90}, {170, 48}, {115, 100}, {95, 85}}};
    const Vec2 half{kHalf[at].x / kLogoScale, kHalf[at].y / kLogoScale};
    const float x0 = kind == kCpu ? CpuLogoX : 0;
    handle->SetBounds(x0 - half.x, -half.y, x0 + half.x, half.y);
    creation.look.Handles[at] = handle;
  }
  creation.UpdateDesign(kind);
}

}  // namespace design
