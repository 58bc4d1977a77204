/*
 * Builds small image headers in memory, writes them to a temporary folder and checks the format
 * and size ReadImageHeader finds, or that it refuses the file and says why. A second test checks
 * the size limit on its own.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>

#include "platform/services/ImageHeader.h"
#include "support/TempDir.h"

namespace {

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Png(uint32_t w, uint32_t h) {
  // The explicit length keeps the zero bytes, at the first of which a plain literal would end.
  std::string s("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  // PNG stores sizes with the high byte first: 256 becomes 00 00 01 00.
  for (uint32_t v : {w, h})
    for (int k = 3; k >= 0; --k) s += static_cast<char>((v >> (8 * k)) & 0xFF);
  return s + std::string(13, '\0');
}

TEST(ImageHeaderTest, ReadsTheSizeOfEachFormatAndRefusesTheRest) {
  cw::test::TempDir dir;
  std::string jpeg("\xFF\xD8\xFF\xE0\x00\x04\x00\x00"       // APP0, skipped
                   "\xFF\xC0\x00\x11\x08\x01\xE0\x02\x80"  // frame: 480 high, 640 wide
                   "\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01",
                   27);
  // GIF stores the low byte first, so 20 00 and 10 00 read as 32 and 16.
  std::string gif = std::string("GIF89a") + std::string("\x20\x00\x10\x00", 4) + std::string(6, '\0');
  // The last four bytes of the size block are -32, low byte first; the reader must report 32.
  std::string bmp = std::string("BM") + std::string(12, '\0') + std::string("\x28\0\0\0\x40\0\0\0\xE0\xFF\xFF\xFF", 12) +
                    std::string(8, '\0');
  struct Case {
    const char* name;
    std::string bytes;
    const char* format;  // nullptr: refused
    int w, h;
  } cases[] = {
      {"a.png", Png(256, 128), "png", 256, 128},
      {"a.jpg", jpeg, "jpeg", 640, 480},
      {"a.gif", gif, "gif", 32, 16},
      {"a.bmp", bmp, "bmp", 64, 32},  // a top-down bitmap has a negative height
      {"zero.png", Png(0, 10), nullptr, 0, 0},
      {"text.png", "just some text, long enough to look at", nullptr, 0, 0},
      {"cut.jpg", jpeg.substr(0, 10), nullptr, 0, 0},
      {"empty.png", "", nullptr, 0, 0},
  };
  for (auto& c : cases) {
    WriteBytes(dir / c.name, c.bytes);
    std::string why;
    auto info = cw::ReadImageHeader(dir / c.name, &why);
    if (!c.format) {
      EXPECT_FALSE(info) << c.name;
      // A refusal has to give its reason.
      EXPECT_FALSE(why.empty());
      continue;
    }
    ASSERT_TRUE(info) << c.name << ": " << why;
    EXPECT_EQ(info->format, c.format);
    EXPECT_EQ(info->width, c.w) << c.name;
    EXPECT_EQ(info->height, c.h) << c.name;
  }
  EXPECT_FALSE(cw::ReadImageHeader(dir.path));  // a folder
  EXPECT_FALSE(cw::ReadImageHeader(""));
  // Opening a pipe for reading normally waits for a writer, and none ever comes here.
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  EXPECT_FALSE(cw::ReadImageHeader(dir / "pipe"));  // refused without blocking on it
}

TEST(ImageHeaderTest, BoundsTheSize) {
  EXPECT_TRUE(cw::ImageSizeAllowed({"png", 4096, 4096}));
  // Refused although it has few pixels: the limit of 4096 holds for each side.
  EXPECT_FALSE(cw::ImageSizeAllowed({"png", 4097, 1}));
  EXPECT_FALSE(cw::ImageSizeAllowed({"png", 1, 100000}));
}

}  // namespace
