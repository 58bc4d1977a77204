/*
 * Turns numbers into display text and supplies the small arithmetic helpers around it. The integer
 * formatters share one digit-grouping routine, and the short form with a suffix relies on Round
 * for its decimals. The functions keep no state of their own; random draws come from the current
 * runtime's generator, and the word for cores may come from the loaded language.
 */
#include "store/CustomMath.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "platform/core/Numbers.h"
#include "platform/core/Runtime.h"
#include "store/LanguageController.h"

const std::array<std::string, 13> CustomMath::number_symbols = {"",  "k", "m", "b", "t", "q", "Q",
                                                                "s", "S", "o", "n", "d", "u"};

namespace {
// Expects digits without a sign. A comma goes in wherever the digits still to come are a multiple
// of three, so 1234567 gets one before the 2 and one before the 5.
std::string Group(const std::string& digits) {
  std::string out;
  out.reserve(digits.size() + digits.size() / 3);
  size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}
}  // namespace

std::string CustomMath::FormatInt(int64_t a) {
  // The magnitude as unsigned, so the most negative value has one too.
  uint64_t mag = a < 0 ? uint64_t(0) - static_cast<uint64_t>(a) : static_cast<uint64_t>(a);
  std::string s = Group(std::to_string(mag));
  return a < 0 ? "-" + s : s;
}

std::string CustomMath::Money(int64_t a) { return FormatInt(a) + "$"; }

std::string CustomMath::FormatInt(const std::string& i) {
  if (!i.empty() && i[0] == '-') {
    // Text too long for 64 bits fails to parse and is grouped as plain digits behind its minus
    // sign instead.
    if (auto v = cw::num::ParseLong(i)) return FormatInt(*v);
    return "-" + Group(i.substr(1));
  }
  return Group(i);
}

std::string CustomMath::FormatInt3Symbols(int64_t number) {
  // Negative numbers also leave here, so they are shown in full without a suffix.
  if (number < 1000) return std::to_string(number);
  int g = 0;
  int64_t unit = 1;
  while (g < 6 && number / unit >= 1000) unit *= 1000, ++g;
  // Counts hundredths of the unit, which is at least 1000 by now, so the divisor is never zero.
  // 12345 gives 1234, then 12.34, shown as 12.3k; 123456 gives 12345 and takes the whole-number
  // branch as 123k.
  int64_t m = number / (unit / 100);
  std::string text;
  if (m >= 10000) {
    text = std::to_string(m / 100);
  } else {
    float x = static_cast<float>(m) / 100.0f;
    float y = Round(x, m >= 1000 ? 1 : 2);
    char buf[32];
    // Writes the shortest text that reads back as the same float, so 2000 becomes 2k with no
    // trailing zeros.
    auto r = std::to_chars(buf, buf + sizeof buf, y);
    text.assign(buf, r.ptr);
  }
  return text + number_symbols[static_cast<size_t>(g)];
}

float CustomMath::Round(float f, int r) {
  if (r < 0) r = 0;
  if (r > 15) r = 15;
  double scale = 1;
  for (int k = 0; k < r; ++k) scale *= 10;  // exact up to 10^15
  double d = static_cast<double>(f);
  // Under the default rounding mode ties go to the even neighbour: 0.125 at two decimals scales to
  // 12.5 and gives 0.12.
  return static_cast<float>(std::nearbyint(d * scale) / scale);
}

int CustomMath::Clamp(int a, int b, int c) { return a < b ? b : (a > c ? c : a); }
int64_t CustomMath::Clamp(int64_t a, int64_t b, int64_t c) { return a < b ? b : (a > c ? c : a); }
int CustomMath::Max(int a, int b) { return a > b ? a : b; }
int64_t CustomMath::Max(int64_t a, int64_t b) { return a > b ? a : b; }

int64_t CustomMath::Max(const std::vector<int64_t>& longs) {
  int64_t m = std::numeric_limits<int64_t>::min();
  for (auto v : longs) m = v > m ? v : m;
  return m;
}

int64_t CustomMath::Min(const std::vector<int64_t>& longs) {
  int64_t m = std::numeric_limits<int64_t>::max();
  for (auto v : longs) m = v < m ? v : m;
  return m;
}

float CustomMath::Average(const std::vector<float>& sum) {
  float s = 0;
  for (float v : sum) s += v;
  return s / static_cast<float>(sum.size());
}

float CustomMath::Average(const std::vector<int>& sum) {
  uint32_t s = 0;  // a 32-bit sum that wraps
  for (int v : sum) s += static_cast<uint32_t>(v);
  return static_cast<float>(static_cast<int32_t>(s)) / static_cast<float>(sum.size());
}

namespace {
// Without a runtime this logs an error and returns null, and both Random overloads then answer
// with their lower bound.
cw::Random* Generator() {
  auto* rt = cw::Runtime::Current();
  if (!rt) cw::Log::Error("CustomMath.Random without a runtime");
  return rt ? &rt->random() : nullptr;
}
}  // namespace

float CustomMath::Random(float a, float b) {
  auto* g = Generator();
  return g ? g->Range(a, b) : a;
}

int CustomMath::Random(int a, int b) {
  auto* g = Generator();
  return g ? g->Range(a, b) : a;
}

int CustomMath::IntPercentage(float v, float from) {
  float p = v / from * 100.0f;
  // The checks precede the cast because converting not-a-number or an out-of-range float to int is
  // undefined. 0 of 0 gives 0, and 5 of 0 is infinite and gives the largest int.
  if (std::isnan(p)) return 0;
  if (p >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (p <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(p);
}

std::string CustomMath::CpuCoresUnit(int i, int lang) {
  if (lang != 1) return LanguageController::GetString(i == 1 ? "core" : "cores");
  int d = i % 10;
  if (d == 1) return "ядро";
  if (d == 2 || d == 3 || d == 4) return "ядра";
  return "ядер";
}
