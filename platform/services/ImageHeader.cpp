/*
 * Recognises a picture by the signature in the first 32 bytes of the file and takes its width and
 * height from the header. PNG, GIF and BMP keep them at fixed offsets, while a JPEG has to be
 * walked segment by segment. Refusals share one helper that fills in the optional reason, and
 * whichever format matched, a side of zero is refused at the end.
 */
#include "platform/services/ImageHeader.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

namespace cw {

namespace {

// The bytes 01 02 read as 258 big-endian and as 513 little-endian.
uint32_t BE16(const unsigned char* p) { return (uint32_t(p[0]) << 8) | p[1]; }
uint32_t BE32(const unsigned char* p) { return (BE16(p) << 16) | BE16(p + 2); }
uint32_t LE16(const unsigned char* p) { return (uint32_t(p[1]) << 8) | p[0]; }
uint32_t LE32(const unsigned char* p) { return (LE16(p + 2) << 16) | LE16(p); }

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};

std::optional<ImageInfo> Refuse(std::string* why, const std::string& reason) {
  if (why) *why = reason;
  return std::nullopt;
}

// Walks the JPEG markers up to the first start-of-frame, which holds the size.
std::optional<ImageInfo> Jpeg(FILE* f, std::string* why) {
  unsigned char b[8];
  if (std::fseek(f, 2, SEEK_SET) != 0) return Refuse(why, "unreadable JPEG");
  for (int guard = 0; guard < 1000; ++guard) {
    int c = std::fgetc(f);
    while (c == 0xFF) c = std::fgetc(f);  // fill bytes
    if (c == EOF) break;
    if (c == 0xD8 || (c >= 0xD0 && c <= 0xD7) || c == 0x01) continue;  // markers without a length
    if (std::fread(b, 1, 2, f) != 2) break;
    uint32_t len = BE16(b);
    if (len < 2) break;
    // C4, C8 and CC lie inside the start-of-frame range but are no frame headers.
    bool sof = c >= 0xC0 && c <= 0xCF && c != 0xC4 && c != 0xC8 && c != 0xCC;
    if (sof) {
      // One byte of sample precision comes first, then height, then width, hence the offsets 1 and
      // 3.
      if (len < 7 || std::fread(b, 1, 5, f) != 5) break;
      return ImageInfo{"jpeg", int(BE16(b + 3)), int(BE16(b + 1))};
    }
    if (c == 0xD9 || c == 0xDA) break;  // end of image or scan data before any frame header
    // The length counts its own two bytes, already read: a segment of length 16 has 14 left to
    // skip.
    if (std::fseek(f, long(len) - 2, SEEK_CUR) != 0) break;
  }
  return Refuse(why, "a JPEG without a frame header");
}

}  // namespace

std::optional<ImageInfo> ReadImageHeader(const std::string& path, std::string* why) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return Refuse(why, "not a file");
  std::unique_ptr<FILE, FileCloser> f(std::fopen(path.c_str(), "rb"));
  if (!f) return Refuse(why, "cannot be opened");
  unsigned char h[32] = {};
  size_t n = std::fread(h, 1, sizeof h, f.get());
  std::optional<ImageInfo> info;
  // The height field ends at offset 23, so fewer than 24 bytes cannot hold a complete size.
  if (n >= 24 && std::memcmp(h, "\x89PNG\r\n\x1a\n", 8) == 0 && std::memcmp(h + 12, "IHDR", 4) == 0) {
    uint32_t w = BE32(h + 16), hh = BE32(h + 20);
    if (w > 0x7FFFFFFF || hh > 0x7FFFFFFF) return Refuse(why, "a PNG of impossible size");
    info = ImageInfo{"png", int(w), int(hh)};
  } else if (n >= 10 && (std::memcmp(h, "GIF87a", 6) == 0 || std::memcmp(h, "GIF89a", 6) == 0)) {
    info = ImageInfo{"gif", int(LE16(h + 6)), int(LE16(h + 8))};
  } else if (n >= 26 && h[0] == 'B' && h[1] == 'M') {
    uint32_t dib = LE32(h + 14);
    if (dib == 12) {
      info = ImageInfo{"bmp", int(LE16(h + 18)), int(LE16(h + 20))};
    } else if (dib >= 40) {
      // A negative height marks rows stored top-down, so -480 is reported as 480. INT32_MIN has no
      // positive counterpart and is refused before the negation.
      int32_t w = int32_t(LE32(h + 18)), hh = int32_t(LE32(h + 22));
      if (w <= 0 || hh == INT32_MIN) return Refuse(why, "a BMP of impossible size");
      info = ImageInfo{"bmp", w, hh < 0 ? -hh : hh};
    } else {
      return Refuse(why, "an unknown BMP header");
    }
  } else if (n >= 3 && h[0] == 0xFF && h[1] == 0xD8 && h[2] == 0xFF) {
    // Jpeg seeks to its own start, so the 32 bytes already read do not matter, and it has set the
    // reason when it fails.
    info = Jpeg(f.get(), why);
    if (!info) return info;
  } else {
    return Refuse(why, "not a PNG, JPEG, GIF or BMP picture");
  }
  if (info->width <= 0 || info->height <= 0) return Refuse(why, "a picture without pixels");
  return info;
}

}  // namespace cw
