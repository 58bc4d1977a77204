/*
 * Fills numbered placeholders in a text and writes dates with a two-digit day and month.
 */
#include "simulation/TextFormat.h"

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
        // Three digits at most keep std::stoul from overflowing; "{}" and "{0:d2}" fail the tests
        // and are copied as written.
        bool digits = inner.size() <= 3;
        for (char c : inner) digits = digits && c >= '0' && c <= '9';
        if (digits) {
          n = std::stoul(inner);
          if (n < args.size()) {
            out += args[n];
            // Skips past the brace, so placeholders inside an argument are not expanded.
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

std::string Date(int day, int month, int year) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02d.%02d.%d", day, month, year);
  return buf;
}

}  // namespace textfmt
