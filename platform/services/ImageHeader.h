#pragma once
// A look at a picture file's header, before anything decodes it: which format it is and how large.
// Files named by the player (a gallery logo path in a save) are checked with it first.
#include <optional>
#include <string>

namespace cw {

struct ImageInfo {
  std::string format;  // "png", "jpeg", "gif", "bmp"
  int width = 0;
  int height = 0;
};

inline constexpr int kMaxImageSide = 4096;

// The format and size of the picture at `path`; nullopt (with the reason in `why`) when it is not
// a regular file or not a PNG, JPEG, GIF or BMP picture with a plausible size.
std::optional<ImageInfo> ReadImageHeader(const std::string& path, std::string* why = nullptr);
// Both sides at most kMaxImageSide.
inline bool ImageSizeAllowed(const ImageInfo& i) { return i.width <= kMaxImageSide && i.height <= kMaxImageSide; }
// The sprite name under which the UI shows a picture file: "file:" followed by the path.
inline std::string FileSpriteName(const std::string& path) { return "file:" + path; }

}  // namespace cw
