#pragma once
// Draws the UI system's list and the 3D view with SDL's 2D renderer: sprites tinted, filled and
// sliced as triangles (SDL_RenderGeometry), texts rasterised once per string, font, size and style
// and then tinted, masks as clip rectangles; the 3D view's flat-shaded triangles beneath.
// Works on any SDL renderer, the software one on a surface included (the offscreen screenshot).
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/scene3d/Scene3D.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiSystem.h"

namespace cw::sdl {

// Fonts by name: assets/Fonts/<name>[-Bold|-Oblique|-BoldOblique].ttf, then the system's DejaVu
// folder; DejaVu Sans when neither has it.
class FontCache : public ui::FontMetrics {
 public:
  explicit FontCache(std::string assetsRoot);
  ~FontCache() override;
  TTF_Font* Get(const std::string& font, ui::Text::Style style, int pixelSize);
  float Width(const std::string& font, ui::Text::Style style, int pixelSize, const std::string& utf8) override;
  float LineHeight(const std::string& font, ui::Text::Style style, int pixelSize) override;
  bool HasGlyphs(const std::string& font, ui::Text::Style style, const std::string& utf8) override;
  std::string PathOf(const std::string& font, ui::Text::Style style) const;

 private:
  std::string assets_;
  std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;
  std::map<std::pair<std::string, int>, std::string> paths_;
};

class Renderer {
 public:
  // `surface`: what a software renderer made on a surface draws into (none for a window's).
  Renderer(SDL_Renderer* r, std::string assetsRoot, SDL_Surface* surface = nullptr);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Lays the UI out for the output size and draws a whole frame: background, 3D view, UI.
  void DrawFrame(Runtime& rt, ui::UiSystem& ui);
  // The same, but only when the picture would differ from the last one drawn (what the UI and the
  // 3D view draw, the output size, the caret's blink); true when it drew.
  bool DrawFrameIfChanged(Runtime& rt, ui::UiSystem& ui, bool force = false);
  void Draw3D(Runtime& rt, int width, int height);
  void DrawUi(const ui::UiSystem& ui);
  // Makes the texts and layout measure with the real fonts (until the renderer goes).
  void InstallMetrics();
  FontCache& fonts() { return *fonts_; }
  size_t cachedTexts() const { return texts_.size(); }
  size_t cachedSprites() const { return sprites_.size() + sized_.size(); }
  SDL_Renderer* sdl() const { return r_; }
  // A target that keeps its pixels from one frame to the next (a window's software renderer, an
  // offscreen surface): with it, a frame in which a few places changed draws only those again.
  void SetKeepsPixels(bool on) { keepsPixels_ = on; }
  // Where the last DrawFrameIfChanged drew, in output pixels; empty when it drew the whole picture.
  const std::vector<SDL_Rect>& damage() const { return damage_; }
  // The last DrawFrameIfChanged's seconds: laying out and building what to compare, and drawing.
  double lastLayoutSeconds() const { return layoutSeconds_; }
  // Whether the last DrawFrameIfChanged laid the UI out (something it reads had changed).
  bool lastLaidOut() const { return laidOut_; }
  double lastDrawSeconds() const { return drawSeconds_; }

 private:
  struct CachedText {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    long long used = 0;
  };
  // Sprites and texts are kept already tinted (the software renderer blits untinted pixels several
  // times faster); only an alpha below one is applied when drawing.
  SDL_Texture* Sprite(const std::string& name, SDL_Color tint);
  SDL_Surface* SpritePixels(const std::string& name);
  CachedText* TextTexture(const std::string& font, ui::Text::Style style, int px, const std::string& text, SDL_Color c);
  // Clips to the item's mask and the region being drawn again; false when nothing of it is left.
  bool SetClip(const ui::DrawItem& it);
  void DrawQuads(const ui::DrawItem& it, SDL_Texture* tex, SDL_Color c);
  void TrimTexts();

  SDL_Renderer* r_;
  std::string assets_;
  std::unique_ptr<FontCache> fonts_;
  std::map<std::string, SDL_Surface*> spritePixels_;
  // Tinted sprites by name and tint; a tint not drawn for a while goes once there are many (a
  // colour slider being dragged tints one picture anew each frame).
  struct Tinted {
    SDL_Texture* texture = nullptr;
    long long used = 0;
  };
  std::map<std::pair<std::string, Uint32>, Tinted> sprites_;
  // Texts by font, style, size, colour and string; looked up through views of the drawn line's
  // strings, so drawing a cached text copies nothing.
  struct TextKeyView {
    std::string_view font;
    int style = 0, px = 0;
    Uint32 rgb = 0;
    std::string_view text;
  };
  struct TextKey {
    std::string font;
    int style = 0, px = 0;
    Uint32 rgb = 0;
    std::string text;
    TextKeyView view() const { return {font, style, px, rgb, text}; }
  };
  struct TextKeyLess {
    using is_transparent = void;
    static TextKeyView V(const TextKey& k) { return k.view(); }
    static const TextKeyView& V(const TextKeyView& k) { return k; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      const TextKeyView &x = V(a), &y = V(b);
      return std::tie(x.px, x.style, x.rgb, x.font, x.text) < std::tie(y.px, y.style, y.rgb, y.font, y.text);
    }
  };
  std::map<TextKey, CachedText, TextKeyLess> texts_;
  struct Sized {
    SDL_Texture* texture = nullptr;
    long long used = 0;
    bool opaque = false;  // every pixel opaque: drawn as a plain copy when not faded
    bool large = false;   // a side over kSmallSide: few are kept (wallpapers, bars)
  };
  static constexpr int kSmallSide = 512, kLargeSide = 4096;
  static constexpr size_t kLargeKept = 6;
  // A whole sprite tinted and scaled to an exact size (icons drawn smaller or larger than their
  // file, wallpapers stretched over the screen): one plain blit a frame instead of a scaled one.
  const Sized* SizedSprite(const std::string& name, SDL_Color tint, int w, int h);
  std::map<std::tuple<std::string, Uint32, int, int>, Sized> sized_;
  std::vector<SDL_Vertex> verts_;
  std::vector<s3d::ScreenTriangle> tris_;
  long long frame_ = 0;
  uint64_t drawn_ = 0;  // the signature of the picture last drawn (0: none yet)
  // Each item of the picture last drawn (and of the one being drawn): its signature and the pixels
  // it can touch; the size, camera and 3D view beneath them.
  struct DrawnItem {
    uint64_t sig = 0;
    SDL_Rect bounds{};
  };
  std::vector<DrawnItem> items_, lastItems_;
  std::vector<SDL_Rect> bounds_;  // of each item of the UI's draw list, by its place in the list
  uint64_t lastScene_ = 0;
  bool lastCaretOn_ = false;
  bool laidOut_ = false;
  bool keepsPixels_ = false;
  std::vector<SDL_Rect> damage_;
  bool regionOn_ = false;  // DrawUi draws only what touches region_
  SDL_Rect region_{};
  bool FindDamage(int w, int h);
  // Clears to the camera's background and draws the 3D view's triangles (built already).
  void DrawTriangles(const s3d::Camera3D* cam);
  bool RasterizeTriangles(const ui::Color& background);
  bool software_ = false;  // no GPU: the 3D view is filled by our own rasteriser
  SDL_Texture* view3d_ = nullptr;
  int view3dW_ = 0, view3dH_ = 0;
  // the renderer state last set, so unchanged state is not sent again for every item
  bool clipOn_ = false;
  SDL_Rect clip_{};
  SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
  void SetBlend(SDL_BlendMode m);
  bool installed_ = false;
  double layoutSeconds_ = 0, drawSeconds_ = 0;
  SDL_Surface* surface_ = nullptr;
  SDL_Surface* target_ = nullptr;  // this frame's SoftwareTarget
  SDL_Surface* SoftwareTarget() const;
};

// A software renderer drawing into a memory surface: no window and no display needed.
class Offscreen {
 public:
  Offscreen(int width, int height, const std::string& assetsRoot);
  ~Offscreen();
  bool ok() const { return renderer_ != nullptr; }
  Renderer& renderer() { return *renderer_; }
  SDL_Surface* surface() const { return surface_; }
  // Draws the runtime's scenes into the surface.
  void Render(Runtime& rt, ui::UiSystem& ui);
  // RGBA of a pixel (x right, y down).
  SDL_Color Pixel(int x, int y) const;
  bool SavePng(const std::string& path) const;

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
};

// Renders one frame of the runtime's current scenes offscreen and writes it as a PNG.
bool Screenshot(Runtime& rt, const std::string& pngPath, int width = 1280, int height = 720);

// Saves what a renderer holds now (before it is presented).
bool SaveRendererPng(SDL_Renderer* r, const std::string& path);

}  // namespace cw::sdl
