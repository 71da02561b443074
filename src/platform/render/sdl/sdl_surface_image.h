#pragma once

#include "platform/render/render_device.h"

struct SDL_Surface;

namespace Platform {

/// Copies an SDL surface of any format into straight RGBA bytes; empty on failure.
PixelImage ImageFromSurface(SDL_Surface* surface);

/// The first code point of `utf8`, or 0 when it does not start with a valid one.
char32_t FirstCodepoint(std::string_view utf8);

}  // namespace Platform
