#pragma once
// The drawn laptop: one routine for the design studio's preview, the news app's rival laptops and
// the catalogue. `LaptopLayout` turns a laptop's levels into the picture's geometry (scales, sprite
// indices, the camera strip, the ports of both sides) as plain data; `BuildLaptopParts` makes the
// five views' images once and `DrawLaptop` sets them from a look.
#include <array>
#include <string>
#include <vector>

#include "platform/ui/Build.h"
#include "store/StateStore.h"

namespace design {

// The five views: 0 front, 1 top, 2 sides, 3 back cover, 4 box.
inline constexpr int kLaptopViews = 5;

// Everything a drawing reads.
struct LaptopLook {
  std::array<int, 32> levels{};               // by laptop characteristic id
  std::array<cw::ui::Color, 9> colors{};      // body, cover 2 and 3, keyboard, symbols, box 1-3, box text
  std::string name, company;
  std::array<bool, 3> sections{true, true, true};  // the cover's logo, company name and product name
  float cameraX = 0;
  cw::ui::Color logoColor{1, 1, 1, 1}, nameColor{1, 1, 1, 1}, companyColor{1, 1, 1, 1};
  std::string logoSprite = "Logos/logo-0";
  cw::ui::Vec2 logoPosition{0, 0};  // the lid logo's place on the cover and its side
  float logoSide = 110;
  int nameFontSize = 60, companyFontSize = 60, boxFontSize = 60;
  float nameY = -60, companyY = 60;
  bool screenOn = true;
  bool box = true;  // the box view is drawn (the news shows none)
};

// A port on a side: kind 0 USB-A, 1 USB-C, 2 HDMI, 3 mini jack; its anchored rectangle.
struct LaptopPort {
  int kind = 0;
  float x = 0, y = 0, w = 0, h = 0;
  bool operator==(const LaptopPort&) const = default;
};

struct LaptopGeometry {
  float corpus = 1, thickness = 1, screenScale = 1;  // s, t and the screen's scale
  int angles = 0, sideAngles = 0, design = 0, boxDesign = 0;
  int cameraSprite = 0;
  float cameraWidth = 0, cameraY = 0, cameraBound = 0, cameraX = 0;
  int screenSprite = 0;
  bool keypadGlow = false, logoGlow = false, companyGlow = false, nameGlow = false;
  int companyFont = 0, nameFont = 0, boxFont = 0;
  std::vector<LaptopPort> left, right;
};

// The geometry of a laptop at `levels` with its camera dragged to `cameraX` (clamped to its range).
LaptopGeometry LaptopLayout(const std::array<int, 32>& levels, float cameraX = 0);
// The side ports of a laptop: the running position per side, the greater takes the next port.
void LaptopPorts(int usbA, int usbC, int hdmi, int jack, float y, std::vector<LaptopPort>& left, std::vector<LaptopPort>& right);

// Sprite names of the shared sets.
std::string LaptopSprite(const char* set, int index);
// The face of a font level (clamped to the studio's font table).
std::string LaptopFontFace(int level);

// Makes the five views under `stage` (a 760 x 520 area; the caller scales it to fit).
void BuildLaptopParts(cw::ui::Node stage);
// The box a lid name of font size `size` takes on the back cover as drawn, in the cover's units:
// its band of hues and its drag handle take it. Nothing for an empty name.
cw::ui::Vec2 LidTextBox(const std::string& text, int size);
// Sets every part under `stage` for `look`; views other than `view` are hidden.
void DrawLaptop(const cw::GameObject* stage, const LaptopLook& look, int view);
// The look of released laptop n as its record keeps it.
LaptopLook RecordLaptopLook(const StateStore& store, int n);

}  // namespace design
