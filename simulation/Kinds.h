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

// The keys of selling cell c of kind k, built once: the daily sales and the weekly popularity read
// them for every cell every day.
struct CellKeys {
  std::string available, cell, id, dailyEarned, totalEarned;
};
inline const CellKeys& CellKey(int k, int c) {
  static const auto table = [] {
    std::array<std::array<CellKeys, 3>, 8> t;
    for (int i = 0; i < 8; ++i)
      for (int j = 0; j < 3; ++j)
        t[static_cast<size_t>(i)][static_cast<size_t>(j)] = {Key(Word(i), "CellAvailable", j), Key(Word(i), "Cell", j),
                                                              Key(Word(i), "CellId", j), Key(Word(i), "DailyEarnedCell", j),
                                                              Key(Word(i), "TotalEarnedCell", j)};
    return t;
  }();
  return table[static_cast<size_t>(k)][static_cast<size_t>(c)];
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
