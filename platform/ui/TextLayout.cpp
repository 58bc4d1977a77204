/*
 * Measures text and breaks it into lines using the FontMetrics it is handed. LayoutText splits at
 * newlines, fills lines with the pieces PieceEnd finds, and cuts a piece between characters when
 * it is wider than a whole line. Widths are taken from the text as Shown returns it, so soft
 * hyphens count as they will appear. BestFitSize repeats that layout at trial sizes.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace cw::ui {

namespace {
EstimatedFontMetrics g_estimate;
// Not owned: whoever installs metrics must keep them alive until they are replaced or reset with
// nullptr.
FontMetrics* g_metrics = nullptr;
}  // namespace

FontMetrics& Metrics() { return g_metrics ? *g_metrics : g_estimate; }
void SetMetrics(FontMetrics* m) { g_metrics = m; }

size_t Utf8CharLen(const std::string& s, size_t i) {
  auto c = static_cast<unsigned char>(s[i]);
  // The top bits of the first byte give the length. A stray or cut-off sequence counts as 1, so
  // callers that step by this length move on past bad bytes.
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  if (i + n > s.size()) return 1;
  for (size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
  return n;
}

std::vector<uint32_t> DecodeUtf8(const std::string& s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    size_t n = Utf8CharLen(s, i);
    auto c = static_cast<unsigned char>(s[i]);
    uint32_t cp;
    // A length of 1 with the high bit set can only be a bad byte.
    if (n == 1) cp = c < 0x80 ? c : 0xFFFD;
    else {
      // The mask strips the length bits, then each following byte adds six: E2 82 AC goes 0x2,
      // 0x82, 0x20AC.
      cp = c & (0xFF >> (n + 1));
      for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    out.push_back(cp);
    i += n;
  }
  return out;
}

float EstimatedFontMetrics::Width(const std::string&, Text::Style style, int px, const std::string& utf8) {
  float w = 0;
  float bold = (style == Text::Style::Bold || style == Text::Style::BoldItalic) ? 1.08f : 1.0f;
  for (uint32_t cp : DecodeUtf8(utf8)) w += (cp == ' ' ? 0.3f : 0.55f) * px * bold;
  return w;
}

float EstimatedFontMetrics::LineHeight(const std::string&, Text::Style, int px) { return std::ceil(px * 1.17f); }

namespace {

// A soft hyphen (U+00AD) marks where a long word may break: unseen inside a line, a hyphen at the
// end of one.
constexpr char kSoftHyphen[] = "\xC2\xAD";
bool SoftHyphenAt(const std::string& s, size_t i) { return s.compare(i, 2, kSoftHyphen) == 0; }

// The text as a line shows it.
std::string Shown(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    if (SoftHyphenAt(s, i)) {
      // Becomes a visible hyphen just at the very end, which is where a line broken at it stops.
      if (i + 2 == s.size()) out += '-';
      i += 2;
    } else {
      out += s[i++];
    }
  }
  return out;
}

// The end of the piece of a paragraph that starts at `i`: its spaces and a word, which ends at a
// space, after a hyphen that joins two parts of it, or after a soft hyphen.
size_t PieceEnd(const std::string& para, size_t i) {
  // Leading spaces belong to the piece, so joining the pieces gives the paragraph back unchanged.
  size_t j = i;
  while (j < para.size() && para[j] == ' ') ++j;
  const size_t word = j;
  while (j < para.size() && para[j] != ' ') {
    if (SoftHyphenAt(para, j)) return j + 2;
    // A hyphen that starts a word doesn't end the piece: "-5 well-known" splits into "-5", "
    // well-" and "known".
    if (para[j] == '-' && j > word && j + 1 < para.size() && para[j + 1] != ' ') return j + 1;
    j += Utf8CharLen(para, j);
  }
  return j;
}

}  // namespace

TextBlock LayoutText(FontMetrics& m, const std::string& text, const std::string& font, Text::Style style,
                     int px, float lineSpacing, bool wrap, float maxWidth, float maxHeight, bool truncate) {
  TextBlock b;
  b.lineHeight = m.LineHeight(font, style, px) * lineSpacing;
  auto width = [&](const std::string& s) { return s.empty() ? 0.0f : m.Width(font, style, px, Shown(s)); };
  // Trailing spaces go before measuring, so they don't widen the line.
  auto push = [&](std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    float w = width(s);
    b.lines.push_back({Shown(s), w});
  };
  // The small slack keeps float rounding from wrapping a line that fits exactly.
  const float limit = maxWidth + 0.01f;
  size_t start = 0;
  // "<=" lets a text that is empty or ends in a newline still yield its last, empty line.
  while (start <= text.size()) {
    size_t nl = text.find('\n', start);
    std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (!wrap || width(para) <= limit) {
      push(para);
    } else {
      std::string line;
      size_t i = 0;
      while (i < para.size()) {
        // the next word (or part of one) with the spaces before it
        const size_t j = PieceEnd(para, i);
        std::string word = para.substr(i, j - i);
        if (width(line + word) <= limit) {
          line += word;
        } else {
          if (!line.empty()) push(line);
          // The spaces before a word that moves to a new line are dropped, so the line starts at
          // the word.
          size_t lead = word.find_first_not_of(' ');
          line = lead == std::string::npos ? "" : word.substr(lead);
          // a word wider than the line is cut between characters
          while (width(line) > limit && line.size() > 1) {
            std::string head;
            size_t k = 0;
            while (k < line.size()) {
              size_t n = Utf8CharLen(line, k);
              // The first character is taken even when it alone is too wide; without that the
              // cutting would never advance.
              if (!head.empty() && width(head + line.substr(k, n)) > limit) break;
              head += line.substr(k, n);
              k += n;
            }
            if (k >= line.size()) break;
            b.wordCut = true;
            push(head);
            line = line.substr(k);
          }
        }
        // The current line, with any remainder of a cut word, stays open so that the next piece
        // can join it.
        i = j;
      }
      push(line);
    }
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  for (auto& l : b.lines) {
    b.width = std::max(b.width, l.width);
    if (l.width > limit) b.fits = false;
  }
  if (!wrap) b.fits = b.width <= limit;
  if (truncate && maxHeight >= 0) {
    // Whole lines only: height 50 with lines of 23.4 keeps 2. The lower bound avoids dividing by
    // zero.
    size_t fit = static_cast<size_t>(std::floor((maxHeight + 0.01f) / std::max(b.lineHeight, 0.01f)));
    if (b.lines.size() > fit) {
      b.lines.resize(fit);
      b.fits = false;
    }
  }
  b.height = b.lines.size() * b.lineHeight;
  return b;
}

int BestFitSize(FontMetrics& m, const Text& t, float width, float height, float scale) {
  int lo = std::min(t.minSize, t.maxSize), hi = std::max(t.minSize, t.maxSize);
  lo = std::max(lo, 1);
  auto fits = [&](int size) {
    int px = std::max(1, static_cast<int>(std::lround(size * scale)));
    // Laid out with no height limit, so that the height of the whole text can be compared with the
    // box below.
    TextBlock b = LayoutText(m, t.text, t.font, t.fontStyle, px, t.lineSpacing, t.wrap, width * scale, -1, false);
    return b.fits && !b.wordCut && b.height <= height * scale + 0.01f;
  };
  // The bisection relies on lo being a size that fits.
  if (!fits(lo)) return lo;
  // fitting is monotone in the size: the largest fitting size by bisection
  while (lo < hi) {
    // Rounds up: with lo 10 and hi 11, rounding down would try 10 again and loop forever.
    int mid = (lo + hi + 1) / 2;
    if (fits(mid)) lo = mid;
    else hi = mid - 1;
  }
  return lo;
}

}  // namespace cw::ui
