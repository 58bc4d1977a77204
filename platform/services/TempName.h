#pragma once
// The names of the new files a write makes beside the file it replaces: "<file>.tmp." and six
// letters drawn from one set ("save.txt.tmp.Ab12Cd"). The writer draws them and the start, which
// clears what a killed game left, knows them by this one definition, so it never takes a player's
// own "notes.tmp.backup" for one.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

inline constexpr std::string_view kTempLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
inline constexpr size_t kTempDrawn = 6;

// The temporary name beside `file` that the number `draw` picks.
std::string TempNameOf(const std::string& file, uint64_t draw);
// Whether `name` is a temporary name the writer makes beside one of `files` (names inside one folder).
bool IsTempOf(std::string_view name, const std::vector<std::string>& files);

}  // namespace cw
