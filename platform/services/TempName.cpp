/*
 * Makes a temporary name by adding the mark and letters picked from a number, and recognises one
 * by splitting the same two parts off its end.
 */
#include "platform/services/TempName.h"

#include <algorithm>

namespace cw {
namespace {
constexpr std::string_view kTempMark = ".tmp.";
}

std::string TempNameOf(const std::string& file, uint64_t draw) {
  std::string temp = file;
  temp += kTempMark;
  // Writes the number in base 62, lowest digit first: a draw of 63 gives "BBAAAA".
  for (size_t i = 0; i < kTempDrawn; ++i, draw /= kTempLetters.size()) temp += kTempLetters[draw % kTempLetters.size()];
  return temp;
}

bool IsTempOf(std::string_view name, const std::vector<std::string>& files) {
  const size_t tail = kTempMark.size() + kTempDrawn;
  // Keeps the subtraction below from wrapping; a bare ".tmp.Ab12Cd" names no file, so it is
  // refused.
  if (name.size() <= tail) return false;
  const std::string_view file = name.substr(0, name.size() - tail), rest = name.substr(file.size());
  return rest.substr(0, kTempMark.size()) == kTempMark &&
         std::all_of(rest.begin() + kTempMark.size(), rest.end(),
                     [](char c) { return kTempLetters.find(c) != std::string_view::npos; }) &&
         std::find(files.begin(), files.end(), file) != files.end();
}

}  // namespace cw
