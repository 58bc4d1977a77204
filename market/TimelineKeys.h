#pragma once
// Store keys of the market timeline and the small text and number rules its builders share.
#include <charconv>
#include <climits>
#include <cmath>
#include <string>
#include <string_view>

#include "platform/core/Numbers.h"
#include "store/KeyBytes.h"

namespace timeline {

// A store key put together on the stack: a + b + n, a + b, or "TimeNew" + i + part + j. Keys of the
// timeline are short; a longer one is kept in a string instead, so any length works.
class KeyText {
 public:
  KeyText(std::string_view a, std::string_view b) {
    Add(a);
    Add(b);
  }
  KeyText(std::string_view a, std::string_view b, int n) : KeyText(a, b) { Add(n); }
  KeyText(int i, std::string_view part, int j) {
    Add("TimeNew");
    Add(i);
    Add(part);
    Add(j);
  }
  operator std::string_view() const { return spill_.empty() ? std::string_view(buf_, size_) : spill_; }

 private:
  void Add(std::string_view s) {
    if (spill_.empty() && size_ + s.size() <= sizeof buf_) {
      keybytes::Copy(buf_ + size_, s.data(), s.size());
      size_ += s.size();
      return;
    }
    if (spill_.empty()) spill_.assign(buf_, size_);
    spill_ += s;
  }
  void Add(int n) {
    // Entry numbers and levels: below 1000 nearly always, written digit by digit.
    if (n >= 0 && n < 1000 && spill_.empty() && size_ + 3 <= sizeof buf_) {
      const unsigned u = static_cast<unsigned>(n);
      if (u >= 100) buf_[size_++] = static_cast<char>('0' + u / 100);
      if (u >= 10) buf_[size_++] = static_cast<char>('0' + u / 10 % 10);
      buf_[size_++] = static_cast<char>('0' + u % 10);
      return;
    }
    if (spill_.empty() && size_ + 11 <= sizeof buf_) {
      size_ = static_cast<size_t>(std::to_chars(buf_ + size_, buf_ + sizeof buf_, n).ptr - buf_);
      return;
    }
    if (spill_.empty()) spill_.assign(buf_, size_);
    spill_ += std::to_string(n);
  }

  char buf_[80];
  size_t size_ = 0;
  std::string spill_;
};

// "TimeNew" + field + index: TimeNewName12.
inline std::string EntryKey(std::string_view field, int i) {
  std::string k;
  k.reserve(7 + field.size() + 11);
  k += "TimeNew";
  k += field;
  k += std::to_string(i);
  return k;
}
// "TimeNew" + index + part + number: TimeNew12Characteristic3.
inline std::string EntryKey(int i, std::string_view part, int j) {
  std::string k;
  k.reserve(7 + part.size() + 22);
  k += "TimeNew";
  k += std::to_string(i);
  k += part;
  k += std::to_string(j);
  return k;
}
// A technology-table key: stem + family + level, LaptopCoolingIntValue4.
inline std::string TechKey(std::string_view stem, std::string_view family, int n) {
  std::string k;
  k.reserve(stem.size() + family.size() + 11);
  k += stem;
  k += family;
  k += std::to_string(n);
  return k;
}

using cw::num::FloatText;

// Truncation toward zero; a value that is not finite gives 0 and one beyond the 32-bit range saturates.
inline int Truncate(float f) { return cw::num::SaturatingInt(f); }

}  // namespace timeline
