// The fast blended fill gives the pixels SDL's own software renderer gives, to the bit.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/sdl/Fill.h"

namespace {

// A surface of `format` filled with noise, the same noise for the same seed.
SDL_Surface* Noise(Uint32 format, int w, int h, unsigned seed) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
  std::mt19937 rng(seed);
  for (int y = 0; y < h; ++y) {
    // The pitch counts bytes and may exceed w * 4, so the row start is found through a byte
    // pointer before it is read as 32-bit pixels.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) row[x] = rng();
  }
  return s;
}

// Compares whole 32-bit pixels, so a difference in an alpha or unused byte counts too. Both
// surfaces must have 4-byte pixels, and b must be at least as large as a. firstX and firstY are
// written only on a mismatch, the first in row order.
bool SamePixels(SDL_Surface* a, SDL_Surface* b, int& firstX, int& firstY) {
  for (int y = 0; y < a->h; ++y)
    for (int x = 0; x < a->w; ++x) {
      Uint32 u, v;
      std::memcpy(&u, static_cast<Uint8*>(a->pixels) + y * a->pitch + x * 4, 4);
      std::memcpy(&v, static_cast<Uint8*>(b->pixels) + y * b->pitch + x * 4, 4);
      if (u != v) {
        firstX = x;
        firstY = y;
        return false;
      }
    }
  return true;
}

TEST(BlendFill, MatchesTheSoftwareRenderersBlendedFillInEveryFormatItDraws) {
  struct Case {
    Uint32 format;
    SDL_Color color;
    SDL_FRect rect;
    SDL_Rect clip;
  };
  const SDL_Rect whole{0, 0, 64, 48};
  // The clipped case leaves columns 20 to 35 and rows 10 to 29: x from max(10, 20) to min(60, 36),
  // y from max(10, 0) to min(60, 30).
  const Case cases[] = {
      {SDL_PIXELFORMAT_ARGB8888, {0, 0, 0, 140}, {0, 0, 64, 48}, whole},  // the dimmed cover behind a panel
      {SDL_PIXELFORMAT_RGB888, {0, 0, 0, 140}, {0, 0, 64, 48}, whole},    // a window's surface: no alpha
      {SDL_PIXELFORMAT_ABGR8888, {200, 30, 90, 1}, {5, 7, 30, 20}, whole},
      {SDL_PIXELFORMAT_BGR888, {255, 255, 255, 254}, {-10, -4, 40, 30}, whole},  // partly off the surface
      {SDL_PIXELFORMAT_RGBA8888, {17, 250, 128, 89}, {10, 10, 50, 50}, {20, 0, 16, 30}},  // clipped
      {SDL_PIXELFORMAT_ARGB8888, {90, 90, 90, 255}, {3, 3, 9, 9}, whole},
      {SDL_PIXELFORMAT_ARGB8888, {90, 90, 90, 0}, {0, 0, 64, 48}, whole},
      {SDL_PIXELFORMAT_ARGB8888, {40, 80, 120, 77}, {2.6f, 3.4f, 20.7f, 0.4f}, whole},  // between pixels
      {SDL_PIXELFORMAT_ARGB8888, {40, 80, 120, 77}, {-1.5f, 10.5f, 12.2f, 9.9f}, whole},
  };
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
  unsigned seed = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetPixelFormatName(c.format));
    SDL_Surface* theirs = Noise(c.format, whole.w, whole.h, seed);
    // The seed steps only after this call has taken it, so both surfaces start with equal pixels
    // and the next case gets other noise.
    SDL_Surface* ours = Noise(c.format, whole.w, whole.h, seed++);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(theirs);
    ASSERT_NE(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
    SDL_RenderSetClipRect(r, &c.clip);
    SDL_RenderFillRectF(r, &c.rect);
    // SDL may queue draw calls; the flush carries the fill out in the surface's pixels before they
    // are compared.
    SDL_RenderFlush(r);
    ASSERT_TRUE(cw::sdl::BlendFill(ours, cw::sdl::FillPixels(c.rect), c.clip, c.color));
    int x = -1, y = -1;
    EXPECT_TRUE(SamePixels(theirs, ours, x, y)) << "first difference at " << x << "," << y;
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(theirs);
    SDL_FreeSurface(ours);
  }
  SDL_Quit();
}

TEST(BlendFill, LeavesAFormatItDoesNotKnowToSdl) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 16, SDL_PIXELFORMAT_RGB565);
  ASSERT_NE(s, nullptr);
  // RGB565 has two bytes a pixel; the test checks the refusal by the return value alone.
  EXPECT_FALSE(cw::sdl::BlendFill(s, {0, 0, 8, 8}, {0, 0, 8, 8}, {0, 0, 0, 128}));
  SDL_FreeSurface(s);
}

}  // namespace
