#include "simulation/TextFormat.h"

#include <cfenv>
#include <cmath>
#include <cstdio>

namespace textfmt {

std::string Composite(const std::string& format, const std::vector<std::string>& args) {
  std::string out;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '{') {
      size_t close = format.find('}', i);
      if (close != std::string::npos && close > i + 1) {
        std::string inner = format.substr(i + 1, close - i - 1);
        size_t n = 0;
        bool digits = inner.size() <= 3;
        for (char c : inner) digits = digits && c >= '0' && c <= '9';
        if (digits) {
          n = std::stoul(inner);
          if (n < args.size()) {
            out += args[n];
            i = close;
            continue;
          }
        }
      }
    }
    out += format[i];
  }
  return out;
}

std::string GroupDigits(int64_t v) {
  uint64_t mag = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  std::string digits = std::to_string(mag);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return v < 0 ? "-" + out : out;
}

std::string Date(int day, int month, int year) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02d.%02d.%d", day, month, year);
  return buf;
}

std::vector<size_t> CharacterStarts(const std::string& s) {
  std::vector<size_t> starts;
  for (size_t i = 0; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) starts.push_back(i);
  starts.push_back(s.size());
  return starts;
}

size_t CharacterCount(const std::string& s) { return CharacterStarts(s).size() - 1; }

float RoundHalfEven(float f, int decimals) {
  double scale = std::pow(10.0, decimals);
  int mode = std::fegetround();
  std::fesetround(FE_TONEAREST);
  double r = std::nearbyint(static_cast<double>(f) * scale) / scale;
  std::fesetround(mode);
  return static_cast<float>(r);
}

}  // namespace textfmt
