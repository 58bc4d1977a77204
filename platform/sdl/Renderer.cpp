/*
 * Draws the 3D view and the UI over it with SDL. A frame lays out the UI, builds the view's
 * triangles, paints them and then walks the UI's draw list in order, so later items cover earlier
 * ones. Sprites, scaled sprites and texts are kept as textures stamped with the frame that last
 * used them, and trimming after the drawing removes old ones. The conditional path hashes the
 * scene and the items, draws nothing when the picture is the same, and otherwise tries to redraw
 * just the rectangles that differ. The cached clip, blend mode and region must stay in step with
 * SDL's own state. An offscreen variant runs the same renderer on a memory surface for
 * screenshots.
 */
#include "platform/sdl/Renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <type_traits>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/services/ImageHeader.h"
#include "platform/scene3d/Raster.h"
#include "platform/sdl/Fill.h"
#include "platform/ui/Sprites.h"

namespace cw::sdl {

namespace {
namespace fs = std::filesystem;

// The endings follow the DejaVu files' names, so a font in the assets needs the same ones, such as
// "-Oblique" for italic, for its styled file to be found.
const char* StyleSuffix(ui::Text::Style s) {
  switch (s) {
    case ui::Text::Style::Bold: return "-Bold";
    case ui::Text::Style::Italic: return "-Oblique";
    case ui::Text::Style::BoldItalic: return "-BoldOblique";
    default: return "";
  }
}

constexpr const char* kSystemFonts = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* kFileSprite = "file:";  // cw::FileSpriteName

SDL_Color ToSdl(const ui::Color& c) {
  auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Compares whole path parts: "a/../b" is refused, while "a..b" passes. A leading slash is refused
// because the name is meant to be joined to a folder.
bool SafeAssetName(const std::string& name) {
  if (name.empty() || name[0] == '/') return false;
  for (auto& part : fs::path(name))
    if (part == "..") return false;
  return true;
}

// Multiplies an ARGB8888 surface's colour by a tint, keeping its alpha.
void Tint(SDL_Surface* s, SDL_Color tint) {
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      Uint32 p = row[x];
      // Whole-number division rounds down: a channel of 200 under a tint of 128 becomes 100. A
      // tint of 255 leaves the channel as it was.
      Uint32 r = ((p >> 16) & 0xFF) * tint.r / 255, g = ((p >> 8) & 0xFF) * tint.g / 255, b = (p & 0xFF) * tint.b / 255;
      row[x] = (p & 0xFF000000u) | (r << 16) | (g << 8) | b;
    }
  }
  SDL_UnlockSurface(s);
}

// A 64-bit FNV-1a over everything a draw item puts on the screen: two lists with the same
// signature draw the same picture.
struct Fnv {
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  template <class T>
  void Add(const T& v) {
    // The object's raw bytes are hashed, so a type with padding could give different sums for
    // equal values. Rectangles are therefore added float by float below.
    static_assert(std::is_trivially_copyable_v<T>);
    Bytes(&v, sizeof v);
  }
  void Add(const std::string& s) {
    // The length goes in first so that neighbouring strings cannot run together: "ab" then "c"
    // hashes differently from "a" then "bc".
    Add(s.size());
    Bytes(s.data(), s.size());
  }
  void Add(const ui::UiRect& r) {
    for (float f : {r.xMin, r.yMin, r.xMax, r.yMax}) Add(f);
  }
};

// Shown for the first 0.6 s of each second: at 2700 ms the remainder is 0.7, so the caret is
// hidden.
bool CaretShown() { return std::fmod(SDL_GetTicks() / 1000.0, 1.0) < 0.6; }

// What a picture's items lie on: the output size, the camera and the 3D view's triangles.
uint64_t SceneSignature(const s3d::Camera3D* cam, const std::vector<s3d::ScreenTriangle>& tris, int w, int h) {
  Fnv f;
  f.Add(w);
  f.Add(h);
  f.Add(cam != nullptr);
  // Without a camera the triangle list may still hold an earlier view. It is not drawn then, so it
  // is left out of the sum.
  if (cam) {
    f.Add(cam->clearBackground);
    for (float c : {cam->backgroundColor.r, cam->backgroundColor.g, cam->backgroundColor.b}) f.Add(c);
    // Depth and layer are left out because DrawTriangles does not read them; their effect is
    // already in the order of the list, which the hash follows.
    for (const s3d::ScreenTriangle& t : tris) {
      for (int k = 0; k < 3; ++k) {
        f.Add(t.x[k]);
        f.Add(t.y[k]);
      }
      for (float c : {t.color.r, t.color.g, t.color.b, t.color.a}) f.Add(c);
    }
  }
  return f.h;
}

// Everything one draw item puts on the screen: two items with the same signature draw the same pixels.
uint64_t ItemSignature(const ui::DrawItem& it, bool caretOn) {
  Fnv f;
  f.Add(static_cast<int>(it.kind));
  for (float c : {it.color.r, it.color.g, it.color.b, it.color.a}) f.Add(c);
  f.Add(it.rect);
  f.Add(it.clipped);
  // The clip rectangle counts only when it is in force, so a leftover value in an unclipped item
  // does not cause a redraw.
  if (it.clipped) f.Add(it.clip);
  f.Add(it.quads);
  f.Add(it.sprite);
  f.Add(it.vertices.size());
  if (!it.vertices.empty()) f.Bytes(it.vertices.data(), it.vertices.size() * sizeof(ui::DrawVertex));
  f.Add(it.font);
  f.Add(static_cast<int>(it.style));
  f.Add(it.pixelSize);
  for (const ui::PlacedLine& l : it.lines) {
    f.Add(l.text);
    f.Add(l.x);
    f.Add(l.y);
  }
  // The blink changes the signature of an item with a caret and no other, which keeps the redraw
  // to that item's place.
  f.Add(it.caret && caretOn);
  if (it.caret) f.Add(it.caretRect);
  return f.h;
}

// An item draws nothing at all (DrawUi leaves it out).
bool DrawsNothing(const ui::DrawItem& it) { return it.color.a <= 0.002f && !it.caret; }

// The pixels an item can touch, with a margin for text overhangs and rounding, cut to its clip
// and the screen; whole pixels.
SDL_Rect DrawnBounds(const ui::DrawItem& it, const ui::UiRect& screen) {
  // FindDamage relies on this rectangle covering all that the item paints. If it were too small,
  // old pixels would remain on the screen after a partial redraw.
  ui::UiRect b = it.rect;
  auto grow = [&b](float x0, float y0, float x1, float y1) {
    b = {std::min(b.xMin, x0), std::min(b.yMin, y0), std::max(b.xMax, x1), std::max(b.yMax, y1)};
  };
  float pad = 1;
  if (it.kind == ui::DrawItem::Kind::Image) {
    for (const ui::DrawVertex& v : it.vertices) grow(v.x, v.y, v.x, v.y);
  } else {
    for (const ui::PlacedLine& l : it.lines) grow(l.x, l.y, l.x + l.width, l.y + static_cast<float>(it.pixelSize) * 1.5f);
    if (it.caret) grow(it.caretRect.xMin, it.caretRect.yMin, it.caretRect.xMax, it.caretRect.yMax);
    // Text gets a margin of 2 pixels plus a quarter of its size, so size 20 gives 7 pixels on each
    // side.
    pad += 1 + static_cast<float>(it.pixelSize) * 0.25f;
  }
  b = {b.xMin - pad, b.yMin - pad, b.xMax + pad, b.yMax + pad};
  b = b.Intersect(it.clipped ? it.clip.Intersect(screen) : screen);
  if (b.empty()) return {0, 0, 0, 0};
  // Rounds outwards: an extent from 10.2 to 19.5 becomes x 10 and width 10, reaching up to pixel
  // 20.
  SDL_Rect r{static_cast<int>(std::floor(b.xMin)), static_cast<int>(std::floor(b.yMin)), 0, 0};
  r.w = static_cast<int>(std::ceil(b.xMax)) - r.x;
  r.h = static_cast<int>(std::ceil(b.yMax)) - r.y;
  return r;
}

void EnsureLibraries() {
  static bool done = false;
  if (done) return;
  // Set before the attempt, so a failed start is reported once and not tried again.
  done = true;
  if (!TTF_WasInit() && TTF_Init() != 0) Log::Error(std::string("Fonts unavailable: ") + TTF_GetError());
  IMG_Init(IMG_INIT_PNG);
}
}  // namespace

// --- fonts -----------------------------------------------------------------------------------------

FontCache::FontCache(std::string assetsRoot) : assets_(std::move(assetsRoot)) { EnsureLibraries(); }

FontCache::~FontCache() {
  // If SDL_ttf has already been shut down, its fonts can no longer be closed, so they are left
  // alone.
  if (!TTF_WasInit()) return;
  for (auto& [k, f] : fonts_)
    if (f) TTF_CloseFont(f);
}

// Looks for the styled file in the assets, then in the system folder, then for the unstyled file
// in the same two places. The last resort, DejaVuSans in the wanted style, is returned without
// checking that it exists; Get reports it if it does not open.
std::string FontCache::PathOf(const std::string& font, ui::Text::Style style) const {
  std::error_code ec;
  std::string file = font + StyleSuffix(style) + ".ttf";
  if (SafeAssetName(font)) {
    for (const std::string& dir : {assets_ + "/Fonts/", std::string(kSystemFonts)})
      if (fs::is_regular_file(dir + file, ec)) return dir + file;
    if (style != ui::Text::Style::Normal)
      for (const std::string& dir : {assets_ + "/Fonts/", std::string(kSystemFonts)})
        if (fs::is_regular_file(dir + font + ".ttf", ec)) return dir + font + ".ttf";
  }
  return std::string(kSystemFonts) + "DejaVuSans" + StyleSuffix(style) + ".ttf";
}

TTF_Font* FontCache::Get(const std::string& font, ui::Text::Style style, int px) {
  px = std::clamp(px, 1, 512);
  auto key = std::make_tuple(font, static_cast<int>(style), px);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  auto pk = std::make_pair(font, static_cast<int>(style));
  auto pit = paths_.find(pk);
  // The file found is remembered per font and style, so asking for another size opens it without
  // searching the disk again.
  if (pit == paths_.end()) pit = paths_.emplace(pk, PathOf(font, style)).first;
  TTF_Font* f = TTF_OpenFont(pit->second.c_str(), px);
  if (!f) Log::Error("Cannot open font " + pit->second + ": " + TTF_GetError());
  // A null is stored as well: a font that fails to open is logged once per size, and later calls
  // get the null straight away.
  fonts_[key] = f;
  return f;
}

float FontCache::Width(const std::string& font, ui::Text::Style style, int px, const std::string& utf8) {
  TTF_Font* f = Get(font, style, px);
  int w = 0, h = 0;
  // Empty text, a missing font and a failed measurement all fall back to the estimate, so layout
  // still gets a width.
  if (!f || utf8.empty() || TTF_SizeUTF8(f, utf8.c_str(), &w, &h) != 0) return ui::EstimatedFontMetrics().Width(font, style, px, utf8);
  return static_cast<float>(w);
}

float FontCache::LineHeight(const std::string& font, ui::Text::Style style, int px) {
  TTF_Font* f = Get(font, style, px);
  // Without a font the height is estimated: size 20 gives 23.4, rounded up to 24.
  return f ? static_cast<float>(TTF_FontLineSkip(f)) : std::ceil(px * 1.17f);
}

namespace {
constexpr const char* kFallbackFace = "DejaVuSans";
}

bool FontCache::HasGlyphs(const std::string& font, ui::Text::Style style, const std::string& utf8) {
  // The characters a face covers do not depend on its size, so one size answers for all of them.
  // Control characters below 0x20 are not looked for, since a newline or tab has no glyph to miss.
  TTF_Font* f = Get(font, style, 16);
  if (!f) return false;
  for (uint32_t cp : ui::DecodeUtf8(utf8))
    if (cp >= 0x20 && !TTF_GlyphIsProvided32(f, cp)) return false;
  return true;
}

// --- the renderer ------------------------------------------------------------------------------------

Renderer::Renderer(SDL_Renderer* r, std::string assetsRoot, SDL_Surface* surface)
    : r_(r), assets_(std::move(assetsRoot)), fonts_(std::make_unique<FontCache>(assets_)), surface_(surface) {
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(r_, &info) == 0)
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || (info.name && std::string_view(info.name) == "software");
}

Renderer::~Renderer() {
  // The UI was given a plain pointer to fonts_, which must be withdrawn before the font cache is
  // destroyed. The textures below belong to the SDL renderer, so that renderer has to outlive this
  // object.
  if (installed_) ui::SetMetrics(nullptr);
  if (view3d_) SDL_DestroyTexture(view3d_);
  for (auto& [k, t] : sprites_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  for (auto& [k, p] : spritePixels_)
    if (p) SDL_FreeSurface(p);
  for (auto& [k, t] : sized_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  for (auto& [k, t] : texts_) SDL_DestroyTexture(t.texture);
}

// Makes layout measure text with the fonts used for drawing, so widths and line breaks agree with
// the picture.
void Renderer::InstallMetrics() {
  ui::SetMetrics(fonts_.get());
  installed_ = true;
}

// Returns the untinted pixels as ARGB8888, the format Tint and the scaling expect. The cache keeps
// ownership of the surface, so callers must not free it.
SDL_Surface* Renderer::SpritePixels(const std::string& name) {
  if (auto it = spritePixels_.find(name); it != spritePixels_.end()) return it->second;
  SDL_Surface* out = nullptr;
  if (ui::IsBuiltInSprite(name)) {
    ui::PixelImage img = ui::DrawBuiltInSprite(name);
    // The surface only wraps img's memory, so img has to live until the conversion below has made
    // its own copy.
    if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(img.rgba.data(), img.width, img.height, 32, img.width * 4,
                                                            SDL_PIXELFORMAT_RGBA32)) {
      out = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(s);
    }
  } else if (name.rfind(kFileSprite, 0) == 0) {
    // a picture the player chose, named by its path: checked before anything decodes it
    const std::string path = name.substr(std::strlen(kFileSprite));
    std::string why;
    // Reads just the header and checks the picture's dimensions, so an oversized one is turned
    // away before IMG_Load spends memory on decoding it.
    auto info = ReadImageHeader(path, &why);
    if (info && ImageSizeAllowed(*info)) {
      if (SDL_Surface* s = IMG_Load(path.c_str())) {
        out = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        ui::RegisterSprite(ui::SpriteInfo{name, s->w, s->h});
        SDL_FreeSurface(s);
      }
    }
    if (!out) Log::Warning("The picture " + path + " cannot be shown" + (why.empty() ? "" : ": " + why));
  } else if (SafeAssetName(name)) {
    std::string path = assets_ + "/" + ui::SpriteFile(name);
    if (SDL_Surface* s = IMG_Load(path.c_str())) {
      out = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
      // What is already registered for the sprite is kept, and just its width and height are
      // replaced by those of the file.
      auto known = ui::FindSprite(name);
      ui::SpriteInfo info = known ? *known : ui::SpriteInfo{name};
      info.width = s->w;
      info.height = s->h;
      ui::RegisterSprite(info);
      SDL_FreeSurface(s);
    } else {
      Log::Warning("Sprite " + name + " not found (" + path + "); drawn as a plain rectangle");
    }
  }
  // Failures are stored as null, so a missing picture is looked for and reported once, not on each
  // frame.
  spritePixels_[name] = out;
  return out;
}

SDL_Texture* Renderer::Sprite(const std::string& name, SDL_Color tint) {
  // The key holds the tint without its alpha, so 255, 128, 0 becomes 0xFF8000. Opacity is set on
  // the texture when it is drawn, and a fading sprite therefore reuses a single texture.
  Uint32 rgb = (Uint32(tint.r) << 16) | (Uint32(tint.g) << 8) | tint.b;
  auto key = std::make_pair(name, rgb);
  if (auto it = sprites_.find(key); it != sprites_.end()) {
    it->second.used = frame_;
    return it->second.texture;
  }
  SDL_Texture* tex = nullptr;
  if (SDL_Surface* base = SpritePixels(name)) {
    SDL_Surface* tinted = SDL_DuplicateSurface(base);
    if (tinted) {
      Tint(tinted, tint);
      tex = SDL_CreateTextureFromSurface(r_, tinted);
      SDL_FreeSurface(tinted);
    }
  }
  if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  sprites_[key] = {tex, frame_};
  return tex;
}

// Scales and tints a sprite once for an exact size, so later frames copy it pixel for pixel. The
// returned pointer is to a cache entry that a later call or TrimTexts may erase, so it should be
// used at once and not kept.
const Renderer::Sized* Renderer::SizedSprite(const std::string& name, SDL_Color tint, int w, int h) {
  Uint32 rgb = (Uint32(tint.r) << 16) | (Uint32(tint.g) << 8) | tint.b;
  auto key = std::make_tuple(name, rgb, w, h);
  if (auto it = sized_.find(key); it != sized_.end()) {
    it->second.used = frame_;
    return it->second.texture ? &it->second : nullptr;
  }
  Sized made{nullptr, frame_, false, w > kSmallSide || h > kSmallSide};
  if (made.large) {
    // A whole-screen picture is a few megabytes: only the last few drawn are kept.
    size_t kept = 0;
    auto oldest = sized_.end();
    for (auto it = sized_.begin(); it != sized_.end(); ++it)
      if (it->second.large) {
        ++kept;
        if (oldest == sized_.end() || it->second.used < oldest->second.used) oldest = it;
      }
    // The least recently used large picture goes before the new one is made, so the number of
    // large ones does not pass kLargeKept.
    if (kept >= kLargeKept && oldest != sized_.end()) {
      if (oldest->second.texture) SDL_DestroyTexture(oldest->second.texture);
      sized_.erase(oldest);
    }
  }
  SDL_Surface* base = SpritePixels(name);
  if (base) {
    if (SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {
      if (SDL_SoftStretchLinear(base, nullptr, out, nullptr) == 0) {
        Tint(out, tint);
        // Looks for a pixel that is not fully opaque and stops at the first. A picture without one
        // can be copied with blending off, which is cheaper.
        made.opaque = true;
        for (int y = 0; y < out->h && made.opaque; ++y) {
          const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(out->pixels) + y * out->pitch);
          for (int x = 0; x < out->w; ++x)
            if ((row[x] >> 24) != 0xff) {
              made.opaque = false;
              break;
            }
        }
        made.texture = SDL_CreateTextureFromSurface(r_, out);
        if (made.texture) SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
      }
      SDL_FreeSurface(out);
    }
  }
  // A failed attempt is stored too. Later calls then return null at once, and DrawQuads goes on to
  // its other ways of drawing.
  auto& entry = sized_[key] = made;
  return entry.texture ? &entry : nullptr;
}

Renderer::CachedText* Renderer::TextTexture(const std::string& font, ui::Text::Style style, int px, const std::string& text,
                                            SDL_Color col) {
  Uint32 rgb = (Uint32(col.r) << 16) | (Uint32(col.g) << 8) | col.b;
  const TextKeyView key{font, static_cast<int>(style), px, rgb, text};
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    CachedText c;
    TTF_Font* f = fonts_->Get(font, style, px);
    // a character the chosen face lacks would show as an empty box: the whole run falls back to
    // the default face, which draws every text of the game
    if (f && font != kFallbackFace && !fonts_->HasGlyphs(font, style, text)) f = fonts_->Get(kFallbackFace, style, px);
    if (f) {
      // Rendered at full opacity; the item's alpha is applied to the texture when it is drawn, so
      // a fading text does not need a new texture at each step.
      if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{col.r, col.g, col.b, 255})) {
        c.texture = SDL_CreateTextureFromSurface(r_, s);
        c.w = s->w;
        c.h = s->h;
        SDL_FreeSurface(s);
        if (c.texture) SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
      }
    }
    // Failures are not stored here, unlike sprites. So each entry in texts_ has a texture, and the
    // code that destroys them does not test for null.
    if (!c.texture) return nullptr;
    it = texts_.emplace(TextKey{font, static_cast<int>(style), px, rgb, text}, c).first;
  }
  it->second.used = frame_;
  return &it->second;
}

namespace {
// Once a texture cache holds many entries, those not drawn for three seconds go.
template <class Cache>
void DropUnused(Cache& cache, long long frame) {
  if (cache.size() <= 512) return;
  for (auto it = cache.begin(); it != cache.end();) {
    // 180 frames are three seconds at 60 a second. The counter moves only when a picture is drawn,
    // so a still screen does not age the entries.
    if (frame - it->second.used > 180) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = cache.erase(it);
    } else {
      ++it;
    }
  }
}
}  // namespace

// Runs after the drawing, when the textures of the current picture carry the current frame number
// and so cannot be dropped.
void Renderer::TrimTexts() {
  DropUnused(sprites_, frame_);
  DropUnused(sized_, frame_);
  // strings not drawn for a few seconds go (clock texts, counters)
  if (texts_.size() < 768) return;
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - it->second.used > 180) {
      SDL_DestroyTexture(it->second.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

// Combines the item's clip with the region being redrawn. False means that the two do not meet and
// the caller should skip the item.
bool Renderer::SetClip(const ui::DrawItem& it) {
  if (!it.clipped && !regionOn_) {
    if (clipOn_) SDL_RenderSetClipRect(r_, nullptr);
    clipOn_ = false;
    return true;
  }
  SDL_Rect c = region_;
  if (it.clipped) {
    c = {static_cast<int>(std::floor(it.clip.xMin)), static_cast<int>(std::floor(it.clip.yMin)), 0, 0};
    c.w = std::max(0, static_cast<int>(std::ceil(it.clip.xMax)) - c.x);
    c.h = std::max(0, static_cast<int>(std::ceil(it.clip.yMax)) - c.y);
    if (regionOn_ && !SDL_IntersectRect(&c, &region_, &c)) return false;
  }
  // Setting the same clip again is skipped. This relies on clip_ and clipOn_ matching SDL's state,
  // which DrawUi resets at its start.
  if (clipOn_ && c.x == clip_.x && c.y == clip_.y && c.w == clip_.w && c.h == clip_.h) return true;
  SDL_RenderSetClipRect(r_, &c);
  clipOn_ = true;
  clip_ = c;
  return true;
}

void Renderer::SetBlend(SDL_BlendMode m) {
  // blend_ mirrors SDL's draw blend mode, so code that sets the mode directly must update it too,
  // or a later change could be wrongly skipped.
  if (m == blend_) return;
  SDL_SetRenderDrawBlendMode(r_, m);
  blend_ = m;
}

void Renderer::Draw3D(Runtime& rt, int width, int height) {
  s3d::Camera3D* cam = s3d::MainCamera(rt);
  if (cam) s3d::BuildFrame(rt, *cam, width, height, tris_);
  DrawTriangles(cam);
}

void Renderer::DrawTriangles(const s3d::Camera3D* cam) {
  ui::Color bg = cam && cam->clearBackground ? cam->backgroundColor : ui::palette::Desktop;
  // The rasteriser fills in the background itself, so nothing is cleared here when it succeeds.
  // When it returns false, SDL's own geometry draws the same triangles.
  if (cam && software_ && RasterizeTriangles(bg)) return;
  SDL_Color b = ToSdl(bg);
  SDL_SetRenderDrawColor(r_, b.r, b.g, b.b, 255);
  SDL_RenderClear(r_);
  if (!cam) return;
  verts_.clear();
  for (auto& t : tris_) {
    SDL_Color c = ToSdl(t.color);
    for (int k = 0; k < 3; ++k) verts_.push_back({{t.x[k], t.y[k]}, c, {0, 0}});
  }
  if (!verts_.empty()) SDL_RenderGeometry(r_, nullptr, verts_.data(), static_cast<int>(verts_.size()), nullptr, 0);
}

// Without a GPU the triangles are filled a span at a time into a picture of the whole output, which is
// then copied under the UI: SDL's own software geometry is a general (textured, per-vertex colour)
// rasteriser and takes several times longer for the office's few thousand flat triangles.
bool Renderer::RasterizeTriangles(const ui::Color& background) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r_, &w, &h);
  if (w <= 0 || h <= 0) return false;
  if (!view3d_ || view3dW_ != w || view3dH_ != h) {
    if (view3d_) SDL_DestroyTexture(view3d_);
    view3d_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    view3dW_ = w;
    view3dH_ = h;
    if (!view3d_) {
      Log::Error(std::string("Cannot make the 3D view's picture: ") + SDL_GetError());
      software_ = false;  // fall back to SDL's geometry
      return false;
    }
    // The picture covers the whole output, so it replaces what was there and needs no blending.
    SDL_SetTextureBlendMode(view3d_, SDL_BLENDMODE_NONE);
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(view3d_, nullptr, &pixels, &pitch) != 0) return false;
  // SDL gives the pitch in bytes and the rasteriser takes it in pixels: 5120 bytes are 1280 pixels
  // of four bytes each.
  s3d::Rasterize(tris_, s3d::ToArgb(background), {static_cast<uint32_t*>(pixels), w, h, pitch / 4});
  SDL_UnlockTexture(view3d_);
  SDL_RenderCopy(r_, view3d_, nullptr, nullptr);
  return true;
}

// Quads are blitted: plain and solid parts filled, the rest copied from the sprite. Much cheaper
// than triangles on the software renderer.
void Renderer::DrawQuads(const ui::DrawItem& it, SDL_Texture* tex, SDL_Color c) {
  int tw = 0, th = 0;
  if (tex) {
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    SDL_SetTextureAlphaMod(tex, c.a);
  }
  SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, c.a);
  SetBlend(c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  // Each quad is six vertices, of which the first and third are opposite corners. The condition
  // leaves out an incomplete group at the end.
  for (size_t i = 0; i + 5 < it.vertices.size(); i += 6) {
    const ui::DrawVertex& a = it.vertices[i];
    const ui::DrawVertex& b = it.vertices[i + 2];
    SDL_FRect dst{a.x, a.y, b.x - a.x, b.y - a.y};
    if (regionOn_) {  // a slice away from the place being drawn again is not sent at all
      // The box is widened by a pixel or more on each side for rounding: x 10.5 with width 4.2 is
      // tested as 9 to 17.
      const SDL_Rect px{static_cast<int>(std::floor(dst.x)) - 1, static_cast<int>(std::floor(dst.y)) - 1,
                        static_cast<int>(std::ceil(dst.w)) + 3, static_cast<int>(std::ceil(dst.h)) + 3};
      if (!SDL_HasIntersection(&px, &region_)) continue;
    }
    int w = static_cast<int>(std::lround(dst.w)), h = static_cast<int>(std::lround(dst.h));
    bool whole = a.u == 0 && a.v == 0 && b.u == 1 && b.v == 1;
    // Applies to an item that is a single quad showing the whole sprite at a size other than its
    // own. Sliced sprites have more quads and take the paths below, as do sizes beyond kLargeSide.
    if (tex && whole && it.vertices.size() == 6 && (w != tw || h != th) && w > 0 && h > 0 && w <= kLargeSide &&
        h <= kLargeSide && !ui::IsSolidRegion(it.sprite, 0, 0, 1, 1)) {
      if (const Sized* sized = SizedSprite(it.sprite, c, w, h)) {
        SDL_SetTextureAlphaMod(sized->texture, c.a);
        SDL_SetTextureBlendMode(sized->texture, sized->opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_Rect d{static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)), w, h};
        SDL_RenderCopy(r_, sized->texture, nullptr, &d);
        continue;
      }
    }
    if (!tex || ui::IsSolidRegion(it.sprite, a.u, a.v, b.u, b.v)) {
      if (c.a == 255 || !target_) {
        SDL_RenderFillRectF(r_, &dst);
        continue;
      }
      // SDL queues its drawing commands. They must reach the surface before BlendFill writes to it
      // directly, or earlier items would be painted over this one.
      SDL_RenderFlush(r_);
      const SDL_Rect whole{0, 0, target_->w, target_->h};
      // FillPixels picks the pixels SDL would fill, so both routes give the same result. A false
      // return means nothing was drawn, and SDL does the fill instead.
      if (!BlendFill(target_, FillPixels(dst), clipOn_ ? clip_ : whole, c)) SDL_RenderFillRectF(r_, &dst);
      continue;
    }
    SDL_Rect src{static_cast<int>(std::lround(a.u * tw)), static_cast<int>(std::lround(a.v * th)), 0, 0};
    // The width comes from the rounded far edge, not from a rounded width, so neighbouring slices
    // meet. In a sprite 25 pixels wide split at the middle, the slices cover 0 to 13 and 13 to 25.
    src.w = std::max(1, static_cast<int>(std::lround(b.u * tw)) - src.x);
    src.h = std::max(1, static_cast<int>(std::lround(b.v * th)) - src.y);
    SDL_RenderCopyF(r_, tex, &src, &dst);
  }
}

// The surface a software renderer draws into, when the renderer puts its pixels there one for
// one (no scale, viewport or target texture): plain blended fills are done there directly.
SDL_Surface* Renderer::SoftwareTarget() const {
  if (!software_ || SDL_GetRenderTarget(r_)) return nullptr;
  SDL_Surface* s = surface_;
  if (!s)
    if (SDL_Window* w = SDL_RenderGetWindow(r_)) s = SDL_GetWindowSurface(w);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r_, &w, &h);
  float sx = 1, sy = 1;
  SDL_RenderGetScale(r_, &sx, &sy);
  SDL_Rect view{};
  SDL_RenderGetViewport(r_, &view);
  // A different size, a scale or a shifted viewport would put direct fills in the wrong place.
  // Null makes DrawQuads leave them to SDL.
  if (!s || s->w != w || s->h != h || sx != 1 || sy != 1 || view.x != 0 || view.y != 0) return nullptr;
  return s;
}

void Renderer::DrawUi(const ui::UiSystem& ui) {
  target_ = SoftwareTarget();
  SDL_RenderSetClipRect(r_, nullptr);
  // The cached clip and blend mode are brought back in step with SDL here, because other drawing
  // may have changed them since the last call.
  clipOn_ = false;
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  blend_ = SDL_BLENDMODE_BLEND;
  const ui::UiRect screen{0, 0, static_cast<float>(ui.screenWidth()), static_cast<float>(ui.screenHeight())};
  const std::vector<ui::DrawItem>& list = ui.drawList();
  for (size_t i = 0; i < list.size(); ++i) {
    const ui::DrawItem& it = list[i];
    // The same test as DrawsNothing, which the signatures use; the two must agree, or a visible
    // change could go unnoticed. An item with a caret is kept even when its text is transparent.
    if (it.color.a <= 0.002f && !it.caret) continue;
    ui::UiRect visible = it.clipped ? it.clip.Intersect(screen) : screen;
    ui::UiRect bounds = it.rect;
    // Lines can reach beyond the item's rectangle, so the test for being off screen uses the
    // widened extent.
    if (it.kind == ui::DrawItem::Kind::Text)
      for (auto& l : it.lines) bounds = {std::min(bounds.xMin, l.x), std::min(bounds.yMin, l.y), std::max(bounds.xMax, l.x + l.width), bounds.yMax};
    if (visible.empty() || bounds.Intersect(visible).empty()) continue;  // scrolled out or off screen
    // bounds_ runs parallel to the draw list, so the index i must mean the same item in both. It
    // is read just during a partial redraw, after DrawFrameIfChanged has filled it for this list.
    if (regionOn_ && (i >= bounds_.size() || !SDL_HasIntersection(&bounds_[i], &region_))) continue;
    if (!SetClip(it)) continue;
    SDL_Color c = ToSdl(it.color);
    if (it.kind == ui::DrawItem::Kind::Image) {
      if (it.vertices.empty()) continue;
      SDL_Texture* tex = it.sprite.empty() ? nullptr : Sprite(it.sprite, c);
      if (it.quads) {
        DrawQuads(it, tex, c);
        continue;
      }
      verts_.clear();
      SetBlend(SDL_BLENDMODE_BLEND);
      SDL_Color vc = tex ? SDL_Color{255, 255, 255, c.a} : c;  // a sprite texture is tinted already
      for (auto& v : it.vertices) verts_.push_back({{v.x, v.y}, vc, {v.u, v.v}});
      SDL_RenderGeometry(r_, tex, verts_.data(), static_cast<int>(verts_.size()), nullptr, 0);
    } else {
      for (auto& l : it.lines) {
        if (l.text.empty() || l.y > visible.yMax || l.y + it.pixelSize * 1.5f < visible.yMin) continue;
        CachedText* t = TextTexture(it.font, it.style, it.pixelSize, l.text, c);
        if (!t) continue;
        SDL_SetTextureAlphaMod(t->texture, c.a);
        SDL_FRect dst{l.x, l.y, static_cast<float>(t->w), static_cast<float>(t->h)};
        SDL_RenderCopyF(r_, t->texture, nullptr, &dst);
      }
      if (it.caret && CaretShown()) {
        // The caret is drawn opaque, whatever the alpha of its text.
        SetBlend(SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, 255);
        SDL_FRect caret{it.caretRect.xMin, it.caretRect.yMin, it.caretRect.width(), it.caretRect.height()};
        SDL_RenderFillRectF(r_, &caret);
      }
    }
  }
  SDL_RenderSetClipRect(r_, nullptr);
  clipOn_ = false;
  SetBlend(SDL_BLENDMODE_BLEND);
}

void Renderer::DrawFrame(Runtime& rt, ui::UiSystem& ui) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r_, &w, &h);
  // The size is set before the layout, which depends on it, and the frame number rises before the
  // drawing, which stamps the textures it uses.
  ui.SetScreenSize(w, h);
  ui.Update();
  ++frame_;
  Draw3D(rt, w, h);
  DrawUi(ui);
  TrimTexts();
  // Zero means that no comparable picture is known, so the next DrawFrameIfChanged draws the whole
  // frame.
  drawn_ = 0;
  damage_.clear();
}

bool Renderer::DrawFrameIfChanged(Runtime& rt, ui::UiSystem& ui, bool force) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point t0 = Clock::now();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r_, &w, &h);
  ui.SetScreenSize(w, h);
  const bool laidOut = laidOut_ = ui.UpdateIfChanged();
  s3d::Camera3D* cam = s3d::MainCamera(rt);
  if (cam) s3d::BuildFrame(rt, *cam, w, h, tris_);
  const uint64_t scene = SceneSignature(cam, tris_, w, h);
  const bool caretOn = CaretShown();
  // The cheap way out: with no new layout, the same scene and the same caret state, the items need
  // not be hashed at all.
  if (!force && !laidOut && drawn_ != 0 && scene == lastScene_ && caretOn == lastCaretOn_) {
    layoutSeconds_ = std::chrono::duration<double>(Clock::now() - t0).count();
    drawSeconds_ = 0;
    return false;  // the same draw list on the same 3D view: the same picture
  }
  lastCaretOn_ = caretOn;
  const ui::UiRect screen{0, 0, static_cast<float>(w), static_cast<float>(h)};
  Fnv all;
  all.Add(scene);
  items_.clear();
  bounds_.clear();
  for (const ui::DrawItem& it : ui.drawList()) {
    // An item that draws nothing still gets an empty rectangle, so that the indices keep matching
    // the draw list. items_ leaves such items out.
    bounds_.push_back(DrawsNothing(it) ? SDL_Rect{0, 0, 0, 0} : DrawnBounds(it, screen));
    if (DrawsNothing(it)) continue;
    const uint64_t s = ItemSignature(it, caretOn);
    all.Add(s);
    items_.push_back({s, bounds_.back()});
  }
  // A sum of 0 is turned into 1 because 0 in drawn_ stands for no picture.
  const uint64_t sig = all.h == 0 ? 1 : all.h;
  const Clock::time_point t1 = Clock::now();
  layoutSeconds_ = std::chrono::duration<double>(t1 - t0).count();
  drawSeconds_ = 0;
  // Layout may have run and produced the same items again, in which case the screen already shows
  // this picture.
  if (!force && sig == drawn_) return false;
  // Only what changed is drawn again when the target keeps its pixels and the 3D view beneath
  // is the same picture (held whole in view3d_ when it is there at all).
  const bool partial = !force && keepsPixels_ && drawn_ != 0 && scene == lastScene_ && (!cam || (software_ && view3d_)) &&
                       FindDamage(w, h);
  // Every picture drawn counts as a frame, partial or whole, so what has not been drawn for a
  // while goes from the caches on either path (a running clock draws a new text in place every day).
  ++frame_;
  if (partial) {
    const ui::Color bg = cam && cam->clearBackground ? cam->backgroundColor : ui::palette::Desktop;
    for (const SDL_Rect& d : damage_) {
      // For each damaged rectangle the background is put back first, from the kept 3D picture or
      // as a plain colour. DrawUi then repaints the items that touch it, clipped to the rectangle,
      // so translucent items are not blended over their own old pixels.
      region_ = d;
      regionOn_ = true;
      SDL_RenderSetClipRect(r_, &d);
      SetBlend(SDL_BLENDMODE_NONE);
      if (cam) {
        SDL_RenderCopy(r_, view3d_, &d, &d);
      } else {
        const SDL_Color b = ToSdl(bg);
        SDL_SetRenderDrawColor(r_, b.r, b.g, b.b, 255);
        SDL_RenderFillRect(r_, &d);
      }
      DrawUi(ui);
    }
    regionOn_ = false;
  } else {
    damage_.clear();
    DrawTriangles(cam);
    DrawUi(ui);
  }
  TrimTexts();
  // Records the picture now on the screen for the next comparison. Swapping lets the next frame
  // reuse the old vector's memory.
  lastItems_.swap(items_);
  lastScene_ = scene;
  drawn_ = sig;
  drawSeconds_ = std::chrono::duration<double>(Clock::now() - t1).count();
  return true;
}

// The places where the new picture differs from the last: where an item went, came or changed.
// False when it is simpler to draw it all (the items both pictures hold lie in another order, or
// most of the screen changed).
bool Renderer::FindDamage(int w, int h) {
  damage_.clear();
  // how often each item is in the last picture and in this one (the same item can be there twice)
  std::unordered_map<uint64_t, std::pair<int, int>> counts;
  counts.reserve(lastItems_.size() + items_.size());
  for (const DrawnItem& d : lastItems_) ++counts[d.sig].first;
  for (const DrawnItem& d : items_) ++counts[d.sig].second;
  // An item is kept when it occurs equally often in both pictures. If it was there twice and is
  // now there once, all its places, old and new, are redrawn.
  auto kept = [&counts](const DrawnItem& d) {
    const auto& c = counts.find(d.sig)->second;
    return c.first == c.second;
  };
  // the items in both pictures must lie in the same order
  size_t j = 0;
  // Walks both lists together, passing over what is not kept. A B C against A X C passes, since A
  // and C keep their order; A B against B A fails, because what lies on top may have changed.
  for (const DrawnItem& d : items_) {
    if (!kept(d)) continue;
    while (j < lastItems_.size() && !kept(lastItems_[j])) ++j;
    if (j == lastItems_.size() || lastItems_[j].sig != d.sig) return false;
    ++j;
  }
  long long area = 0;
  auto add = [&](const SDL_Rect& r) {
    if (r.w <= 0 || r.h <= 0) return;
    damage_.push_back(r);
    area += static_cast<long long>(r.w) * r.h;
  };
  // The old places of vanished items need repainting as much as the places of new ones; a moved
  // item adds both.
  for (const DrawnItem& d : lastItems_)
    if (!kept(d)) add(d.bounds);
  for (const DrawnItem& d : items_)
    if (!kept(d)) add(d.bounds);
  // places that overlap become one (an item moved a little covers much the same pixels): each
  // pixel is then drawn once
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t a = 0; a < damage_.size() && !merged; ++a)
      for (size_t b = a + 1; b < damage_.size(); ++b) {
        if (!SDL_HasIntersection(&damage_[a], &damage_[b])) continue;
        // The joined rectangle may now touch one already checked, so the search starts again after
        // each merge until no two overlap.
        SDL_UnionRect(&damage_[a], &damage_[b], &damage_[a]);
        damage_.erase(damage_.begin() + static_cast<long>(b));
        merged = true;
        break;
      }
  }
  area = 0;
  for (const SDL_Rect& r : damage_) area += static_cast<long long>(r.w) * r.h;
  // More than 40% of the screen is drawn whole: at 1280x720 the limit is 368640 pixels. An empty
  // list, as when the changed items have no visible area, also leads to a full drawing.
  if (damage_.empty() || area * 10 > static_cast<long long>(w) * h * 4) {
    damage_.clear();
    return false;
  }
  return true;
}

// --- offscreen -----------------------------------------------------------------------------------------

Offscreen::Offscreen(int width, int height, const std::string& assetsRoot) {
  // ARGB8888: the format the software renderer's blitters are fastest in
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  // On failure here or below renderer_ stays null, and Render then does nothing.
  if (!surface_) {
    Log::Error(std::string("Cannot make an offscreen surface: ") + SDL_GetError());
    return;
  }
  sdl_ = SDL_CreateSoftwareRenderer(surface_);
  if (!sdl_) {
    Log::Error(std::string("Cannot make an offscreen renderer: ") + SDL_GetError());
    return;
  }
  renderer_ = std::make_unique<Renderer>(sdl_, assetsRoot, surface_);
  renderer_->InstallMetrics();
}

Offscreen::~Offscreen() {
  // The order matters: the renderer's textures belong to sdl_, and sdl_ draws into surface_.
  renderer_.reset();
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (surface_) SDL_FreeSurface(surface_);
}

void Offscreen::Render(Runtime& rt, ui::UiSystem& ui) {
  if (!renderer_) return;
  renderer_->DrawFrame(rt, ui);
  // Carries out the queued commands, so that Pixel and SavePng, which read the surface directly,
  // see the finished picture.
  SDL_RenderFlush(sdl_);
}

SDL_Color Offscreen::Pixel(int x, int y) const {
  // A point outside the picture, or a missing surface, gives transparent black.
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
  const auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
  Uint32 v;
  std::memcpy(&v, p, 4);
  SDL_Color c;
  SDL_GetRGBA(v, surface_->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

bool Offscreen::SavePng(const std::string& path) const {
  if (!surface_) return false;
  if (IMG_SavePNG(surface_, path.c_str()) != 0) {
    Log::Error("Cannot write " + path + ": " + IMG_GetError());
    return false;
  }
  return true;
}

// Lays the UI out anew at the requested size, with a UiSystem of its own, so the picture does not
// depend on a window.
bool Screenshot(Runtime& rt, const std::string& pngPath, int width, int height) {
  Offscreen off(width, height, rt.services().resources ? rt.services().resources->root() : Resources::DefaultRoot());
  if (!off.ok()) return false;
  ui::UiSystem ui(rt);
  off.Render(rt, ui);
  return off.SavePng(pngPath);
}

bool SaveRendererPng(SDL_Renderer* r, const std::string& path) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r, &w, &h);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  // The file is written only if the pixels could be read back. SDL does not promise the contents
  // after a present, so this should be called before it.
  bool ok = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0 && IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) Log::Error("Cannot save the window's picture to " + path);
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace cw::sdl
