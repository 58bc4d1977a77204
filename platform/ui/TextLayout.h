#pragma once
// Measuring and breaking texts into lines, with the font's metrics behind an interface so layout
// and best fit work the same with no window (an estimate) and in the window (the real font).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Ui.h"

namespace cw::ui {

class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  // Width in pixels of a UTF-8 run at a pixel size.
  virtual float Width(const std::string& font, Text::Style style, int pixelSize, const std::string& utf8) = 0;
  // Distance between two baselines at a pixel size.
  virtual float LineHeight(const std::string& font, Text::Style style, int pixelSize) = 0;
  // Whether the font draws every character of a UTF-8 text (controls aside). The estimate cannot
  // tell and says yes.
  virtual bool HasGlyphs(const std::string& font, Text::Style style, const std::string& utf8) {
    (void)font, (void)style, (void)utf8;
    return true;
  }
};

// Without a font file: every character is 0.55 of the size wide (0.3 for a space), lines 1.17 of
// the size apart. Close enough to DejaVu Sans for layout, and the same on every machine.
class EstimatedFontMetrics : public FontMetrics {
 public:
  float Width(const std::string& font, Text::Style style, int pixelSize, const std::string& utf8) override;
  float LineHeight(const std::string& font, Text::Style style, int pixelSize) override;
};

// The metrics in use (the estimate until the window backend installs the real fonts').
FontMetrics& Metrics();
void SetMetrics(FontMetrics* m);  // nullptr: back to the estimate

struct TextLine {
  std::string text;
  float width = 0;
};

struct TextBlock {
  std::vector<TextLine> lines;
  float lineHeight = 0;
  float width = 0;   // widest line
  float height = 0;  // lines x line height
  bool fits = true;  // every line fitted the box (width when wrapping, height when truncating)
  bool wordCut = false;  // a word wider than the box had to be cut between characters
};

// Breaks `text` at newlines and, when `wrap`, at spaces (or inside a word too long for a line) to
// fit `maxWidth`. Lines past `maxHeight` are dropped when `truncate` (negative: no limit).
TextBlock LayoutText(FontMetrics& m, const std::string& text, const std::string& font, Text::Style style,
                     int pixelSize, float lineSpacing, bool wrap, float maxWidth, float maxHeight, bool truncate);

// The largest size in [minSize, maxSize] at which the whole text fits the box without cutting a word,
// in canvas units (`scale` pixels per unit); minSize when none does.
int BestFitSize(FontMetrics& m, const Text& t, float width, float height, float scale);

// Splits a UTF-8 string into code points (bad bytes become U+FFFD).
std::vector<uint32_t> DecodeUtf8(const std::string& s);
// The byte length of the character that begins at `s[i]`.
size_t Utf8CharLen(const std::string& s, size_t i);

}  // namespace cw::ui
