#pragma once
// The graphics quality levels. The game picks a level; the window backend reads the render scale
// (the share of the window's pixels the scene is drawn at before it is scaled up) and whether the
// expensive effects (anti-aliased edges, soft shadows) are on.
namespace cw {

struct QualityLevel {
  const char* name;
  float renderScale;
  bool effects;
};

inline constexpr QualityLevel kQualityLevels[] = {{"low", 0.5f, false}, {"medium", 0.75f, false}, {"high", 1.0f, true}};
inline constexpr int kQualityLevelCount = 3;

// The current level, process-wide; starts at the highest. Out-of-range values are clamped.
int GetQualityLevel();
void SetQualityLevel(int level);
const QualityLevel& CurrentQuality();

}  // namespace cw
