#pragma once
// Choosing a picture on the desktop, and copying a chosen picture into the data folder at a bounded
// size. The real picker runs `zenity --file-selection` (spawned directly, no shell) and reports its
// result without blocking the frame loop; a missing zenity counts as "no picture".
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>

#include "platform/services/Services.h"

namespace cw {

class ImagePicker {
 public:
  virtual ~ImagePicker() = default;
  // Opens the chooser. False when it could not be opened (the pick then ends with no path).
  virtual bool Begin() = 0;
  // True once the chooser has closed; the path then is in Result().
  virtual bool Done() = 0;
  virtual std::optional<std::string> Result() const = 0;
};

class ZenityImagePicker : public ImagePicker {
 public:
  ~ZenityImagePicker() override;
  bool Begin() override;
  bool Done() override;
  std::optional<std::string> Result() const override { return result_; }
  // The program started; tests point it elsewhere.
  std::string program = "zenity";

 private:
  pid_t pid_ = -1;
  int fd_ = -1;
  std::string out_;
  std::optional<std::string> result_;
};

// A picker that answers with a preset path (or none) at once.
class FixedImagePicker : public ImagePicker {
 public:
  std::optional<std::string> path;
  int opened = 0;
  bool Begin() override {
    ++opened;
    return true;
  }
  bool Done() override { return true; }
  std::optional<std::string> Result() const override { return path; }
};

// Opens no chooser: logs that a picture was asked for and answers as a cancelled choice (the
// headless driver's, which starts no program outside the game).
class CancelledImagePicker : public ImagePicker {
 public:
  bool Begin() override;
  bool Done() override { return true; }
  std::optional<std::string> Result() const override { return std::nullopt; }
};

// The picker in use (a zenity one unless replaced).
ImagePicker& Picker();
void SetPicker(std::unique_ptr<ImagePicker> p);

struct ImageCopyResult {
  bool ok = false;
  int width = 0, height = 0;  // of the written copy
  std::string error;
};

// Decodes the picture at `sourcePath` (PNG, JPEG, BMP, GIF, TGA), scales it down to fit
// `maxSide` x `maxSide` keeping its proportions, and writes it as PNG to `destName` in `dir`.
// Refuses files over 64 MB, pictures over 16384 pixels a side and anything that does not decode.
ImageCopyResult CopyImageBounded(const std::string& sourcePath, DataDir& dir, const std::string& destName,
                                 int maxSide = 1024);

}  // namespace cw
