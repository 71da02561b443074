/*
 * Copies SDL surfaces into tightly packed RGBA pictures and reads the leading code point of a
 * UTF-8 text.
 */
#include "platform/render/sdl/sdl_surface_image.h"

#include <SDL.h>

#include <cstring>
#include <string_view>

namespace Platform {

PixelImage ImageFromSurface(SDL_Surface* surface) {
    if (surface == nullptr || surface->w <= 0 || surface->h <= 0) return {};
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (converted == nullptr) return {};
    PixelImage image;
    image.width = converted->w;
    image.height = converted->h;
    size_t rowBytes = static_cast<size_t>(image.width) * 4;
    image.rgba = std::make_unique<uint8_t[]>(rowBytes * image.height);
    SDL_LockSurface(converted);
    const auto* pixels = static_cast<const uint8_t*>(converted->pixels);
    for (int y = 0; y < image.height; ++y) {
        // Rows go one by one because the surface's pitch can exceed width * 4; one block copy
        // would then shift every later row.
        std::memcpy(&image.rgba[y * rowBytes], pixels + static_cast<size_t>(y) * converted->pitch,
                    rowBytes);
    }
    SDL_UnlockSurface(converted);
    // Only the converted copy is freed here; `surface` stays the caller's to free.
    SDL_FreeSurface(converted);
    return image;
}

char32_t FirstCodepoint(std::string_view utf8) {
    if (utf8.empty()) return 0;
    auto byte = [&](size_t index) { return static_cast<uint8_t>(utf8[index]); };
    uint8_t lead = byte(0);
    size_t length = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xE  ? 3
                    : (lead >> 3) == 0x1E ? 4
                                          : 0;
    if (length == 0 || utf8.size() < length) return 0;
    if (length == 1) return lead;
    // The mask keeps the lead byte's payload bits. For E2 82 AC the length is 3 and the mask 0x0F,
    // so the value grows from 0x2 to 0x82 to 0x20AC.
    char32_t codepoint = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        codepoint = (codepoint << 6) | (byte(i) & 0x3F);
    }
    return codepoint;
}

}  // namespace Platform
