/*
 * Decodes, checks and re-encodes UTF-8 one code point at a time. The offsets, the length, the
 * validity check, the repair and the capitalising loop all step with Next, so they agree on where
 * a character begins. A malformed sequence costs one byte, so those loops move forward on any
 * input and end. Letter case is worked out by ranges and offsets, without a locale.
 */
#include "store/Utf8.h"

namespace utf8 {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

bool Continuation(unsigned char b) { return (b & 0xC0) == 0x80; }
}  // namespace

// Needs i < s.size(), as s[i] is read before any check. Bytes D0 96: len is 2 and c starts as
// 0x10, then (0x10 << 6) | 0x16 gives 0x416.
char32_t Next(std::string_view s, size_t& i) {
  auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int len = 0;
  char32_t c = 0, min = 0;
  if ((b0 & 0xE0) == 0xC0) len = 2, c = b0 & 0x1F, min = 0x80;
  else if ((b0 & 0xF0) == 0xE0) len = 3, c = b0 & 0x0F, min = 0x800;
  else if ((b0 & 0xF8) == 0xF0) len = 4, c = b0 & 0x07, min = 0x10000;
  // A stray continuation byte or one from F8 up leaves len at 0; a sequence cut off by the end of
  // the text fails the second test.
  if (len == 0 || i + len > s.size()) {
    ++i;
    return kReplacement;
  }
  for (int k = 1; k < len; ++k) {
    auto b = static_cast<unsigned char>(s[i + k]);
    if (!Continuation(b)) {
      ++i;
      return kReplacement;
    }
    c = (c << 6) | (b & 0x3F);
  }
  // The bit pattern alone is not enough: C0 80 decodes to 0, below the 0x80 a two-byte form must
  // reach, and surrogates are not characters.
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return kReplacement;
  }
  i += len;
  return c;
}

std::vector<size_t> CharacterStarts(std::string_view s) {
  std::vector<size_t> starts;
  starts.reserve(s.size() + 1);
  for (size_t i = 0; i < s.size();) {
    starts.push_back(i);
    Next(s, i);
  }
  // The closing offset lets character k span starts[k] to starts[k + 1], the last one included; an
  // empty text gives just {0}.
  starts.push_back(s.size());
  return starts;
}

size_t Length(std::string_view s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); ++n) Next(s, i);
  return n;
}

// Expects a code point up to 0x10FFFF outside the surrogates, which is what Next returns.
void Append(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool Valid(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    size_t at = i;
    char32_t c = Next(s, i);
    // A real U+FFFD takes three bytes; a repaired byte takes one.
    if (c == kReplacement && i - at != 3) return false;
  }
  return true;
}

std::string Repair(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 8);
  for (size_t i = 0; i < s.size();) Append(out, Next(s, i));
  return out;
}

// Pairs where the upper case letter is even and the lower case one follows it.
static bool EvenUpperPair(char32_t c) {
  return (c >= 0x0100 && c <= 0x0137) || (c >= 0x014A && c <= 0x0177) || (c >= 0x0460 && c <= 0x0481) ||
         (c >= 0x048A && c <= 0x04BF) || (c >= 0x04D0 && c <= 0x04FF);
}
// Pairs where the upper case letter is odd.
static bool OddUpperPair(char32_t c) {
  return (c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E) || (c >= 0x04C1 && c <= 0x04CE);
}

char32_t ToUpper(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  if (c < 0x80) return c;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  if (c == 0xFF) return 0x178;
  // Has to come before the pair test, whose first range would turn 0x131 into 0x130.
  if (c == 0x131) return 'I';
  if (c == 0x17F) return 'S';
  if (c == 0x130 || c == 0x138 || c == 0x149) return c;
  if (EvenUpperPair(c)) return (c & 1) ? c - 1 : c;
  if (OddUpperPair(c)) return (c & 1) ? c : c - 1;
  if (c >= 0x430 && c <= 0x44F) return c - 32;
  if (c >= 0x450 && c <= 0x45F) return c - 80;
  if (c == 0x4CF) return 0x4C0;
  return c;
}

char32_t ToLower(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c < 0x80) return c;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  if (c == 0x178) return 0xFF;
  // Likewise ahead of the pairs, which would give 0x131.
  if (c == 0x130) return 'i';
  if (c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
  if (EvenUpperPair(c)) return (c & 1) ? c : c + 1;
  if (OddUpperPair(c)) return (c & 1) ? c + 1 : c;
  if (c >= 0x410 && c <= 0x42F) return c + 32;
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  if (c == 0x4C0) return 0x4CF;
  return c;
}

std::string Capitalize(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 1);
  size_t i = 0;
  bool first = true;
  while (i < s.size()) {  // re-encoded, so a broken byte comes out as U+FFFD as elsewhere
    if (!first) {  // a run of ASCII after the first letter comes out as it is
      size_t j = i;
      while (j < s.size() && static_cast<unsigned char>(s[j]) < 0x80) ++j;
      // When j equals i the next byte is not ASCII and goes through Next.
      if (j > i) {
        out.append(s.substr(i, j - i));
        i = j;
        continue;
      }
    }
    char32_t c = Next(s, i);
    Append(out, first ? ToUpper(c) : c);
    first = false;
  }
  return out;
}

}  // namespace utf8
