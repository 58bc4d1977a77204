#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "store/KeyBytes.h"

// Every length the short paths cover and a few beyond, a difference at every position.
TEST(KeyBytes, CopyAndSameAgreeWithTheCLibraryAtEveryLengthAndPosition) {
  for (size_t n = 0; n <= 40; ++n) {
    std::string src(n, 'a');
    for (size_t i = 0; i < n; ++i) src[i] = static_cast<char>('a' + (i * 7) % 26);
    std::string dst(n + 8, '#');
    keybytes::Copy(dst.data() + 4, src.data(), n);
    EXPECT_EQ(dst.substr(4, n), src) << n;
    EXPECT_EQ(dst.substr(0, 4), "####") << n;
    EXPECT_EQ(dst.substr(4 + n), "####") << n;  // nothing written past the end

    EXPECT_TRUE(keybytes::Same(src.data(), dst.data() + 4, n)) << n;
    for (size_t i = 0; i < n; ++i) {
      std::string other = src;
      other[i] ^= 1;
      EXPECT_FALSE(keybytes::Same(src.data(), other.data(), n)) << n << " at " << i;
    }
  }
  EXPECT_FALSE(keybytes::Same(std::string_view("TimeNewType1"), std::string_view("TimeNewType12")));
}
