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
}  // namespace kinds
