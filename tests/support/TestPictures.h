#pragma once
// Small picture files for tests that choose a picture.
#include <fstream>
#include <string>

namespace cw::test {

// A plain 24-bit BMP of w x h pixels.
inline void WriteBmp(const std::string& path, int w, int h) {
  const int row = (w * 3 + 3) & ~3;
  const int size = 54 + row * h;
  std::string b(size, '\0');
  auto put32 = [&](int at, int v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, size);
  put32(10, 54);
  put32(14, 40);
  put32(18, w);
  put32(22, h);
  b[26] = 1;
  b[28] = 24;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b[54 + y * row + x * 3 + 2] = static_cast<char>(200);
  std::ofstream(path, std::ios::binary) << b;
}

}  // namespace cw::test
