#pragma once
// The eight product kinds in their fixed order, and the store keys built from them.
#include <array>
#include <string>

namespace kinds {
inline constexpr std::array<const char*, 8> kWords{"Cpu", "Gpu", "Motherboard", "RAM", "PowerSupply", "Disk", "OS", "Laptop"};
inline constexpr int kCount = 8;

// "<kind><field>" and "<kind><field><index>", the way the key families are written.
inline std::string Key(const std::string& kind, const char* field) { return kind + field; }
inline std::string Key(const std::string& kind, const char* field, int index) {
  return kind + field + std::to_string(index);
}
inline std::string Key(const char* field, int index) { return field + std::to_string(index); }
inline std::string Key(const std::string& field, int index) { return field + std::to_string(index); }

// The kind word of kind index k as a string, built once.
inline const std::string& Word(int k) {
  static const std::array<std::string, 8> words{kWords[0], kWords[1], kWords[2], kWords[3],
                                                kWords[4], kWords[5], kWords[6], kWords[7]};
  return words[static_cast<size_t>(k)];
}

// Per-kind keys the daily work reads every day, built once.
enum class Field { NeededPoints, GeneratedPoints, ResearchPoints };
inline const std::string& KindKey(int k, Field f) {
  static const auto table = [] {
    std::array<std::array<std::string, 3>, 8> t;
    for (size_t i = 0; i < 8; ++i)
      t[i] = {std::string(kWords[i]) + "CurrentProjectNeededPoints", std::string(kWords[i]) + "CurrentProjectGeneratedPoints",
              std::string(kWords[i]) + "ResearchPoints"};
    return t;
  }();
  return table[static_cast<size_t>(k)][static_cast<size_t>(f)];
}
}  // namespace kinds
