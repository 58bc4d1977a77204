/*
 * Runs an external file chooser as a child process, and separately turns a picture file into a PNG
 * copy of bounded size. Begin spawns the child with its output on a pipe; Done is then polled,
 * collecting output without blocking, and sets the result once the child has exited. The copy
 * checks the byte size and the header's dimensions before it decodes, then scales, encodes in
 * memory and writes through DataDir.
 */
#include "platform/services/ImagePicker.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_HDR
#define STBI_NO_PIC
#define STBI_NO_PNM
#define STBI_NO_PSD
#include <stb/stb_image.h>
#define STB_IMAGE_RESIZE_STATIC
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb/stb_image_resize.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "platform/core/Log.h"

extern char** environ;

namespace cw {

ZenityImagePicker::~ZenityImagePicker() {
  if (fd_ >= 0) close(fd_);
  if (pid_ > 0) {
    // The wait reaps the child so that no zombie stays behind; it blocks until the child is gone.
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
}

bool ZenityImagePicker::Begin() {
  if (pid_ > 0) return true;  // already open
  result_.reset();
  out_.clear();
  int fds[2];
  // Close-on-exec keeps the two original descriptors out of the child; the duplicate made on its
  // stdout does not carry the flag.
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&fa, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  std::vector<std::string> args = {program, "--file-selection", "--title=",
                                   "--file-filter=Images | *.png *.PNG *.jpg *.JPG *.jpeg *.JPEG *.bmp *.gif *.tga"};
  // These pointers lead into the strings of args, which must stay unchanged until the spawn has
  // returned.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  int rc = posix_spawnp(&pid, program.c_str(), &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  // With the parent's write end closed, the read end can report end of file once the child's side
  // is closed too.
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    Log::Info("No picture chooser available (" + program + " could not be started)");
    return false;
  }
  pid_ = pid;
  fd_ = fds[0];
  // Without this the read loop in Done would stall the caller while the chooser is open and
  // silent.
  fcntl(fd_, F_SETFL, O_NONBLOCK);
  return true;
}

bool ZenityImagePicker::Done() {
  if (pid_ <= 0) return true;
  char buf[4096];
  for (;;) {
    ssize_t n = read(fd_, buf, sizeof buf);
    if (n > 0) {
      // Beyond 64 KiB output is still read but dropped, so the child cannot hang on a full pipe.
      if (out_.size() < 65536) out_.append(buf, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    break;
  }
  int status = 0;
  // The child may write between the loop above and its exit, hence the second read below. A
  // waitpid that fails also ends the pick, but without a result.
  pid_t r = waitpid(pid_, &status, WNOHANG);
  if (r == 0) return false;
  // Read what is left after the exit.
  for (ssize_t n; (n = read(fd_, buf, sizeof buf)) > 0;)
    if (out_.size() < 65536) out_.append(buf, static_cast<size_t>(n));
  close(fd_);
  fd_ = -1;
  pid_ = -1;
  while (!out_.empty() && (out_.back() == '\n' || out_.back() == '\r')) out_.pop_back();
  // zenity exits 0 with the path on a choice, 1 on cancel; a spawned program that is not there
  // exits 127.
  if (r > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 && !out_.empty() && out_.find('\n') == std::string::npos)
    result_ = out_;
  return true;
}

bool CancelledImagePicker::Begin() {
  Log::Info("Picture chooser not opened (the headless driver opens nothing outside itself): the choice is cancelled");
  return true;
}

namespace {
std::unique_ptr<ImagePicker>& PickerSlot() {
  static std::unique_ptr<ImagePicker> p = std::make_unique<ZenityImagePicker>();
  return p;
}
void AppendBytes(void* ctx, void* data, int size) {
  auto* s = static_cast<std::string*>(ctx);
  s->append(static_cast<const char*>(data), static_cast<size_t>(size));
}
}  // namespace

ImagePicker& Picker() { return *PickerSlot(); }
// Destroys the former picker, which ends a zenity still running, and invalidates references
// obtained from Picker(). The new one must not be null, since Picker() dereferences it.
void SetPicker(std::unique_ptr<ImagePicker> p) { PickerSlot() = std::move(p); }

ImageCopyResult CopyImageBounded(const std::string& sourcePath, DataDir& dir, const std::string& destName, int maxSide) {
  ImageCopyResult res;
  constexpr std::streamoff kMaxBytes = 64ll << 20;
  // Opened at the end, so that tellg gives the file size.
  std::ifstream in(sourcePath, std::ios::binary | std::ios::ate);
  if (!in) {
    res.error = "cannot read " + sourcePath;
    return res;
  }
  std::streamoff size = in.tellg();
  if (size <= 0 || size > kMaxBytes) {
    res.error = "the file is empty or larger than 64 MB";
    return res;
  }
  in.seekg(0);
  std::string bytes(static_cast<size_t>(size), '\0');
  in.read(bytes.data(), size);
  auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  int w = 0, h = 0, comp = 0;
  // Only the header is read here, so the side limit below applies before pixel memory is taken:
  // 16384 x 16384 at 4 bytes each is 1 GiB.
  if (!stbi_info_from_memory(data, static_cast<int>(bytes.size()), &w, &h, &comp) || w <= 0 || h <= 0) {
    res.error = "not a picture";
    return res;
  }
  if (w > 16384 || h > 16384) {
    res.error = "the picture is larger than 16384 pixels a side";
    return res;
  }
  stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(bytes.size()), &w, &h, &comp, 4);
  if (!pixels) {
    res.error = std::string("cannot decode the picture: ") + stbi_failure_reason();
    return res;
  }
  int ow = w, oh = h;
  if (maxSide > 0 && (w > maxSide || h > maxSide)) {
    if (w >= h) {
      ow = maxSide;
      // 4000 x 3000 with maxSide 1024 becomes 1024 x 768. For 5000 x 2 the division gives 0, so
      // the short side is held at 1.
      oh = std::max(1, static_cast<int>(static_cast<long long>(h) * maxSide / w));
    } else {
      oh = maxSide;
      ow = std::max(1, static_cast<int>(static_cast<long long>(w) * maxSide / h));
    }
  }
  std::vector<unsigned char> scaled;
  const unsigned char* outPixels = pixels;
  if (ow != w || oh != h) {
    scaled.resize(static_cast<size_t>(ow) * oh * 4);
    stbir_resize_uint8(pixels, w, h, 0, scaled.data(), ow, oh, 0, 4);
    outPixels = scaled.data();
  }
  std::string png;
  int ok = stbi_write_png_to_func(AppendBytes, &png, ow, oh, 4, outPixels, ow * 4);
  // outPixels still points into this buffer when nothing was scaled, so it is freed only after
  // encoding.
  stbi_image_free(pixels);
  if (!ok || png.empty()) {
    res.error = "cannot encode the copy";
    return res;
  }
  if (!dir.Write(destName, png)) {
    res.error = "cannot write " + destName;
    return res;
  }
  res.ok = true;
  res.width = ow;
  res.height = oh;
  return res;
}

}  // namespace cw
