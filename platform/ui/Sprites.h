#pragma once
// Sprites by name. Names under "ui/" are drawn in code (white, so an image's colour tints them);
// any other name is a PNG file under assets/Sprites/ ("Icons/cpu" -> assets/Sprites/Icons/cpu.png).
// A sprite may have borders (pixels at each edge kept unstretched when drawn sliced).
//
// Built in: "ui/panel" (rounded, radius 16), "ui/panel-small" (radius 8), "ui/pill" (fully round
// ends), "ui/circle", "ui/ring", "ui/check", "ui/arrow-down", "ui/arrow-right", "ui/cross",
// "ui/shadow" (soft edge, for a panel's drop shadow), "ui/white".
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Ui.h"

namespace cw::ui {

struct SpriteInfo {
  std::string name;
  int width = 0, height = 0;
  float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
  bool builtIn = false;
  bool hasBorder() const { return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0; }
};

// RGBA pixels, rows from the top.
struct PixelImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

// What is known of a sprite: the built-in ones always; a file sprite once registered (the window
// backend registers each file it loads, and a game may register borders for one).
std::optional<SpriteInfo> FindSprite(const std::string& name);
void RegisterSprite(const SpriteInfo& info);
bool IsBuiltInSprite(const std::string& name);
// Draws a built-in sprite; empty for any other name.
PixelImage DrawBuiltInSprite(const std::string& name);
// True when the part of a built-in sprite between these texture coordinates is fully opaque
// white (a panel's middle), so it can be drawn as a plain rectangle.
bool IsSolidRegion(const std::string& name, float u0, float v0, float u1, float v1);
// The file a non-built-in sprite is read from, relative to assets/.
std::string SpriteFile(const std::string& name);

// The game's colours: a desktop of deep blue, light panels, one accent.
namespace palette {
inline constexpr Color Desktop = Rgb(0x1D2B45);
inline constexpr Color DesktopLight = Rgb(0x2E4470);
inline constexpr Color Panel = Rgb(0xF4F6FA);
inline constexpr Color PanelAlt = Rgb(0xE3E8F0);
inline constexpr Color PanelDark = Rgb(0x26334D);
inline constexpr Color TitleBar = Rgb(0x33476E);
inline constexpr Color Accent = Rgb(0x2F80ED);
inline constexpr Color AccentDark = Rgb(0x1F5FBF);
inline constexpr Color Text = Rgb(0x1E2533);
inline constexpr Color TextMuted = Rgb(0x6B768A);
inline constexpr Color TextLight = Rgb(0xFFFFFF);
inline constexpr Color Good = Rgb(0x27AE60);
inline constexpr Color Warning = Rgb(0xF2994A);
inline constexpr Color Bad = Rgb(0xEB5757);
inline constexpr Color Shadow = Rgb(0x000000, 0.35f);
}  // namespace palette

}  // namespace cw::ui
