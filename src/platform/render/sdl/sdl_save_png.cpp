/*
 * Writes an RGBA picture to a PNG file by wrapping its pixels in a temporary SDL surface, and
 * reports a failure both in the log and as a false result.
 */
#include <SDL.h>
#include <SDL_image.h>

#include "platform/core/log.h"
#include "platform/render/render_device.h"

namespace Platform {

bool SavePng(const PixelImage& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0 || image.rgba == nullptr) {
        LOG_ERROR("render", "no picture to save as " + path);
        return false;
    }
    // The surface borrows the pixels; PixelImage rows are tightly packed RGBA bytes.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        image.rgba.get(), image.width, image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        LOG_ERROR("render",
                  std::string("cannot wrap the picture for ") + path + ": " + SDL_GetError());
        return false;
    }
    bool isSaved = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!isSaved) LOG_ERROR("render", "cannot write " + path + ": " + IMG_GetError());
    // The surface was made over existing memory, so freeing it leaves the pixels alone; they stay
    // with `image`.
    SDL_FreeSurface(surface);
    return isSaved;
}

}  // namespace Platform
