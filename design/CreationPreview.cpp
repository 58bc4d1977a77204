// The product previews: a processor package, a card with its fans, a board with its slots, a
// memory stick, a power supply and a disk, drawn from a design's levels and colours. Every part is
// made once and then shown, hidden, sized and coloured as the design changes. The wizards draw the
// design being configured; the catalogue draws a released product from its record.
#include <algorithm>

#include "design/Creation.h"
#include "design/CreationPanels.h"
#include "design/ProductPreview.h"

using namespace cw::ui;
using namespace creation;

namespace {

constexpr Color kGold = Rgb(0xD4A93C);
constexpr int kMaxFans = 3, kMaxMemorySlots = 8, kMaxVideoSlots = 10, kMaxSata = 8, kChips = 8;

Node Part(Node box, const std::string& name, const char* sprite, float x, float y, float w, float h) {
  return box.Child(name).At({0.5f, 0.5f}, x, y, w, h).Image(sprite).Passive();
}

void Parts(Node box, const std::string& stem, int count, const char* sprite, float w, float h) {
  for (int i = 0; i < count; ++i) Part(box, stem + std::to_string(i), sprite, 0, 0, w, h);
}

// The preview's parts, looked up by name on each redraw.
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
  void Label(const std::string& name, const std::string& text, int size, Text::Style style) const {
    cw::GameObject* o = root->FindChild(name);
    if (auto* t = o ? o->GetComponent<Text>() : nullptr) {
      t->text = text;
      t->fontSize = size;
      t->fontStyle = style;
    }
  }
};

int Level(const std::vector<int>& v, size_t id) { return id < v.size() ? std::max(v[id], 0) : 0; }
// A level that sets a size, held to the levels its table has (a damaged record may say more).
int Level(const std::vector<int>& v, size_t id, int last) { return std::min(Level(v, id), last); }

// Design fonts alternate between the plain and the bold cut by their level.
Text::Style FontStyle(int level) {
  static constexpr std::array<Text::Style, 4> styles{Text::Style::Bold, Text::Style::Normal, Text::Style::BoldItalic,
                                                     Text::Style::Italic};
  return styles[static_cast<size_t>(level) % styles.size()];
}

std::string Shown(const std::string& name, const char* fallback) { return name.empty() ? fallback : name; }

void DrawCpu(const Painter& p, const design::Look& c) {
  const auto& v = c.levels;
  const int box = Level(v, 10, 3);
  p.Set("Pins", true, 0, 0, 214, 214, kGold);
  p.Set("Package", true, 0, 0, 200, 200, p.At(1));
  const float lid = 150 - 8.0f * static_cast<float>(box);
  p.Set("Lid", true, 0, 0, lid, lid, p.At(0));
  p.Set("Marking", true, 0, 0, lid - 16, lid - 16, p.At(2));
  p.Label("Marking", Shown(c.name, "CPU"), std::clamp(c.fontSize / 5, 12, 40), FontStyle(Level(v, 9)));
}

void DrawGpu(const Painter& p, const design::Look& c) {
  const auto& v = c.levels;
  const int fans = std::min(Level(v, 8) + 1, kMaxFans);
  p.Set("Board", true, 0, 0, 340, 120, p.At(0));
  p.Set("Bracket", true, -178, 0, 16, 136, p.At(6));
  p.Set("Contacts", true, 20, -66, 160, 10, kGold);
  const float shroud = 304 - 10.0f * static_cast<float>(Level(v, 10, 3));
  p.Set("Shroud", true, 0, 0, shroud, 100, p.At(1));
  const float step = shroud / static_cast<float>(fans);
  for (int i = 0; i < kMaxFans; ++i) {
    const float x = -shroud / 2 + step * (static_cast<float>(i) + 0.5f);
    p.Set("Fan" + std::to_string(i), i < fans, x, 0, 84, 84, p.At(2));
    p.Set("Hub" + std::to_string(i), i < fans, x, 0, 26, 26, p.At(3));
  }
  p.Set("Backlight", Level(v, 11) >= 1, 0, 53, shroud - 20, 6, p.At(5));
  p.Set("Name", true, 0, -48, shroud, 18, p.At(4));
  p.Label("Name", Shown(c.name, "GPU"), std::clamp(c.fontSize / 6, 10, 28), FontStyle(Level(v, 12)));
}

void DrawMotherboard(const Painter& p, const design::Look& c, const StateStore& store) {
  const auto& v = c.levels;
  const float side = 170 + 24.0f * static_cast<float>(Level(v, 0, 3));
  p.Set("Board", true, 0, 0, side, side, p.At(0));
  p.Set("Socket", true, -side / 6, side / 5, side / 3.5f, side / 3.5f, p.At(1));
  const int memory = std::clamp(store.GetInt("MotherboardMemorySlotsIntValue" + std::to_string(Level(v, 1)), Level(v, 1) + 1), 1,
                                kMaxMemorySlots);
  for (int i = 0; i < kMaxMemorySlots; ++i)
    p.Set("MemorySlot" + std::to_string(i), i < memory, side / 6 + 12 + 11.0f * static_cast<float>(i), side / 5, 7, side / 3,
          p.At(2));
  const int video = std::min(Level(v, 6) + 1, kMaxVideoSlots);
  const float rowStep = (side / 2 - 16) / static_cast<float>(kMaxVideoSlots);
  for (int i = 0; i < kMaxVideoSlots; ++i)
    p.Set("VideoSlot" + std::to_string(i), i < video, -side / 10, -12 - rowStep * static_cast<float>(i), side * 0.6f, 5, p.At(1));
  const int sata = std::clamp(store.GetInt("MotherboardSATAPortsIntValue" + std::to_string(Level(v, 7)), 1), 1, kMaxSata);
  for (int i = 0; i < kMaxSata; ++i)
    p.Set("Sata" + std::to_string(i), i < sata, side / 2 - 14, -side / 2 + 14 + 14.0f * static_cast<float>(i), 14, 10, p.At(2));
}

void DrawRAM(const Painter& p, const design::Look& c) {
  const auto& v = c.levels;
  p.Set("Stick", true, 0, 0, 340, 96, p.At(0));
  p.Set("Spreader", Level(v, 5) >= 1, 0, 34, 340, 14, p.At(4));
  for (int i = 0; i < kChips; ++i) p.Set("Chip" + std::to_string(i), true, -140 + 40.0f * static_cast<float>(i), 0, 30, 44, p.At(1));
  p.Set("Contacts", true, 0, -43, 320, 10, p.At(2));
  p.Set("Name", true, 0, 34, 300, 16, p.At(3));
  p.Label("Name", Shown(c.name, "RAM"), std::clamp(c.fontSize / 5, 10, 24), FontStyle(Level(v, 6)));
}

void DrawPowerSupply(const Painter& p, const design::Look& c) {
  const auto& v = c.levels;
  p.Set("Case", true, 0, 0, 230, 200, p.At(0));
  p.Set("FanRing", true, 0, 6, 160, 160, p.At(1));
  p.Set("Fan", true, 0, 6, 132, 132, p.At(0));
  p.Set("Hub", true, 0, 6, 34, 34, p.At(2));
  p.Set("Plug", Level(v, 5) >= 1, -84, -78, 40, 26, p.At(2));
  p.Set("Name", true, 30, -84, 150, 18, p.At(2));
  p.Label("Name", Shown(c.name, "PSU"), 14, FontStyle(Level(v, 7)));
}

void DrawDisk(const Painter& p, const design::Look& c) {
  const bool ssd = Level(c.levels, 0) != 0;
  p.Set("Case", true, 0, 0, ssd ? 280 : 190, ssd ? 170 : 240, p.At(0));
  p.Set("Platter", !ssd, 0, 22, 160, 160, p.At(2));
  p.Set("Spindle", !ssd, 0, 22, 24, 24, p.At(1));
  p.Set("Arm", !ssd, 58, -36, 12, 100, p.At(1));
  for (int i = 0; i < 3; ++i) p.Set("Chip" + std::to_string(i), ssd, -80 + 80.0f * static_cast<float>(i), 10, 60, 60, p.At(1));
  p.Set("Name", true, 0, ssd ? -58 : -96, 170, 18, ssd ? p.At(2) : p.At(1));
  p.Label("Name", Shown(c.name, ssd ? "SSD" : "HDD"), 14, FontStyle(Level(c.levels, 5)));
}

}  // namespace

namespace design {

void BuildPreviewParts(Node box, int kind) {
  switch (kind) {
    case kCpu:
      for (const char* n : {"Pins", "Package", "Lid"}) Part(box, n, "ui/panel-small", 0, 0, 10, 10);
      box.Literal("Marking", "", TextStyle{20, palette::Text}.Shrink(10)).At({0.5f, 0.5f}, 0, 0, 120, 120).Passive();
      break;
    case kGpu:
      for (const char* n : {"Board", "Bracket", "Contacts", "Shroud"}) Part(box, n, "ui/panel-small", 0, 0, 10, 10);
      for (int i = 0; i < kMaxFans; ++i) {
        Part(box, "Fan" + std::to_string(i), "ui/circle", 0, 0, 10, 10);
        Part(box, "Hub" + std::to_string(i), "ui/circle", 0, 0, 10, 10);
      }
      Part(box, "Backlight", "", 0, 0, 10, 10);
      box.Literal("Name", "", TextStyle{14, palette::TextLight}.Shrink(8)).At({0.5f, 0.5f}, 0, 0, 100, 18).Passive();
      break;
    case kMotherboard:
      Part(box, "Board", "ui/panel-small", 0, 0, 10, 10);
      Part(box, "Socket", "", 0, 0, 10, 10);
      Parts(box, "MemorySlot", kMaxMemorySlots, "", 7, 60);
      Parts(box, "VideoSlot", kMaxVideoSlots, "", 100, 5);
      Parts(box, "Sata", kMaxSata, "", 14, 10);
      break;
    case kRAM:
      Part(box, "Stick", "ui/panel-small", 0, 0, 10, 10);
      Part(box, "Spreader", "", 0, 0, 10, 10);
      Parts(box, "Chip", kChips, "", 30, 44);
      Part(box, "Contacts", "", 0, 0, 10, 10);
      box.Literal("Name", "", TextStyle{14, palette::TextLight}.Shrink(8)).At({0.5f, 0.5f}, 0, 0, 100, 16).Passive();
      break;
    case kPowerSupply:
      Part(box, "Case", "ui/panel-small", 0, 0, 10, 10);
      for (const char* n : {"FanRing", "Fan", "Hub"}) Part(box, n, "ui/circle", 0, 0, 10, 10);
      Part(box, "Plug", "ui/panel-small", 0, 0, 10, 10);
      box.Literal("Name", "", TextStyle{14, palette::TextLight}.Shrink(8)).At({0.5f, 0.5f}, 0, 0, 100, 18).Passive();
      break;
    default:
      Part(box, "Case", "ui/panel-small", 0, 0, 10, 10);
      for (const char* n : {"Platter", "Spindle"}) Part(box, n, "ui/circle", 0, 0, 10, 10);
      Part(box, "Arm", "ui/panel-small", 0, 0, 10, 10);
      Parts(box, "Chip", 3, "ui/panel-small", 60, 60);
      box.Literal("Name", "", TextStyle{14, palette::Text}.Shrink(8)).At({0.5f, 0.5f}, 0, 0, 100, 18).Passive();
      break;
  }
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
// How many colour slots each kind's design has.
constexpr std::array<int, kComponentKinds> kColorSlots{4, 7, 3, 5, 3, 3};
}  // namespace

int ColorSlots(int kind) { return kind >= 0 && kind < kComponentKinds ? kColorSlots[static_cast<size_t>(kind)] : 0; }

Look RecordLook(const StateStore& store, int kind, int n) {
  Look look;
  if (kind < 0 || kind >= kComponentKinds) return look;
  const std::string K(OfficeKeys[static_cast<size_t>(kind)]);
  const std::string number = std::to_string(n);
  look.levels.assign(static_cast<size_t>(Creation::ParameterCount(kind)), 0);
  const auto& stems = kRecordLevels[static_cast<size_t>(kind)];
  for (size_t id = 0; id < look.levels.size(); ++id) {
    if (stems[id].empty()) continue;
    const std::string key = std::string(stems[id]) + number;
    // A level outside the tables (a damaged or edited save) draws as the first one.
    look.levels[id] = kind == kCpu ? std::max(store.GetInt(key, 1), 1) - 1 : std::max(store.GetInt(key, 0), 0);
  }
  look.name = store.GetString(K + "Name" + number, "");
  look.fontSize = store.GetInt(K + "FontSize" + number, 100);
  for (int s = 0; s < kColorSlots[static_cast<size_t>(kind)]; ++s) {
    const std::string base = K + number + "Color" + std::to_string(s);
    look.colors.push_back({store.GetFloat(base + "R", 1), store.GetFloat(base + "G", 1),
                           store.GetFloat(base + "B", kind == kCpu ? 0.0f : 1.0f), 1});
  }
  return look;
}

void BuildPreview(Node box, Creation& creation, int kind) {
  BuildPreviewParts(box, kind);
  creation.Previews[static_cast<size_t>(kind)] = box.object;
  creation.UpdateDesign(kind);
}

}  // namespace design

void Creation::UpdateDesign(int kind) {
  if (kind < 0 || kind >= kComponentKinds || !Previews[static_cast<size_t>(kind)]) return;
  design::DrawPreview(Previews[static_cast<size_t>(kind)].get(), kind,
                      {Values(kind), Name(kind), DesignColors[static_cast<size_t>(kind)], FontSize}, *store);
}
