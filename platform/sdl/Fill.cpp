#include "platform/sdl/Fill.h"

#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace cw::sdl {

namespace {
// x / 255 rounded down, exact for x up to 255 * 255, in both 16-bit halves of a word at once.
inline uint32_t Div255Pairs(uint32_t x) { return ((x + ((x >> 8) & 0x00FF00FFu) + 0x00010001u) >> 8) & 0x00FF00FFu; }
}  // namespace

SDL_Rect FillPixels(const SDL_FRect& r) {
  return {static_cast<int>(r.x), static_cast<int>(r.y), SDL_max(static_cast<int>(r.w), 1), SDL_max(static_cast<int>(r.h), 1)};
}

bool BlendFill(SDL_Surface* s, const SDL_Rect& r, const SDL_Rect& clip, SDL_Color c) {
  if (!s || !s->format || s->format->BytesPerPixel != 4) return false;
  const SDL_PixelFormat& f = *s->format;
  const uint32_t channels[4] = {f.Rmask, f.Gmask, f.Bmask, f.Amask};
  uint32_t used = 0;
  for (uint32_t m : channels) {
    if (m == 0) continue;
    // each channel one whole byte of the pixel
    if (m != 0xFFu && m != 0xFF00u && m != 0xFF0000u && m != 0xFF000000u) return false;
    used |= m;
  }
  if (f.Rmask == 0 || f.Gmask == 0 || f.Bmask == 0) return false;
  SDL_Rect area{}, bounds{0, 0, s->w, s->h};
  if (!SDL_IntersectRect(&r, &clip, &area) || !SDL_IntersectRect(&area, &bounds, &area)) return true;

  // As SDL does: the colour premultiplied by its alpha, then each channel x * (255 - a) / 255 + c.
  // A byte no channel uses ends up zero; the alpha channel, when there is one, takes a the same way.
  const uint32_t a = c.a, keep = 255 - a;
  auto at = [&](uint32_t mask, uint32_t v) { return v << (mask == 0xFFu ? 0 : mask == 0xFF00u ? 8 : mask == 0xFF0000u ? 16 : 24); };
  uint32_t add = at(f.Rmask, c.r * a / 255) | at(f.Gmask, c.g * a / 255) | at(f.Bmask, c.b * a / 255);
  if (f.Amask) add |= at(f.Amask, a);
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
#if defined(__SSE2__)
  // four pixels at a time, each channel a 16-bit lane: x * keep, then the same exact / 255
  const __m128i zero = _mm_setzero_si128(), k = _mm_set1_epi16(static_cast<short>(keep)), one = _mm_set1_epi16(1);
  const __m128i usedV = _mm_set1_epi32(static_cast<int>(used)), addV = _mm_set1_epi32(static_cast<int>(add));
  auto div255 = [&](__m128i t) { return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, one), _mm_srli_epi16(t, 8)), 8); };
#endif
  for (int y = area.y; y < area.y + area.h; ++y) {
    auto* p = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch) + area.x;
    int x = 0;
#if defined(__SSE2__)
    for (; x + 4 <= area.w; x += 4) {
      __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + x));
      __m128i lo = div255(_mm_mullo_epi16(_mm_unpacklo_epi8(v, zero), k));
      __m128i hi = div255(_mm_mullo_epi16(_mm_unpackhi_epi8(v, zero), k));
      v = _mm_add_epi8(_mm_and_si128(_mm_packus_epi16(lo, hi), usedV), addV);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p + x), v);
    }
#endif
    for (; x < area.w; ++x) {
      const uint32_t v = p[x];
      const uint32_t low = Div255Pairs((v & 0x00FF00FFu) * keep);
      const uint32_t high = Div255Pairs(((v >> 8) & 0x00FF00FFu) * keep);
      p[x] = ((low | (high << 8)) & used) + add;
    }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return true;
}

}  // namespace cw::sdl
