#pragma once
// A plain colour blended over part of a 32-bit surface: the same pixels, to the bit, as SDL's
// software renderer's blended fill (SDL_RenderFillRect in SDL_BLENDMODE_BLEND), several times
// faster. The dimmed cover behind a panel and a shadow's middle are such fills, a whole screen
// each; SDL blends them a channel at a time.
#include <SDL.h>

namespace cw::sdl {

// Blends `c` (its alpha the coverage) over `r` clipped to `clip` and the surface. False, with
// nothing drawn, when the surface's format is not 32 bits with 8-bit channels.
bool BlendFill(SDL_Surface* s, const SDL_Rect& r, const SDL_Rect& clip, SDL_Color c);

// The pixels SDL's software renderer fills for a rectangle given in floats (corner and size
// truncated, at least one pixel each way).
SDL_Rect FillPixels(const SDL_FRect& r);

}  // namespace cw::sdl
