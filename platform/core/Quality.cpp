/*
 * Holds one index into kQualityLevels, clamped on every write: -1 becomes 0 and 7 becomes 2.
 */
#include "platform/core/Quality.h"

namespace cw {
namespace {
int g_level = kQualityLevelCount - 1;
}
int GetQualityLevel() { return g_level; }
void SetQualityLevel(int level) { g_level = level < 0 ? 0 : (level >= kQualityLevelCount ? kQualityLevelCount - 1 : level); }
const QualityLevel& CurrentQuality() { return kQualityLevels[g_level]; }
}  // namespace cw
