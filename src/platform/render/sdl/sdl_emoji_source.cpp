#include "platform/render/sdl/sdl_emoji_source.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/render/sdl/sdl_surface_image.h"

namespace Platform {
namespace {

// SDL_ttf 2.20 hands colour glyphs over with premultiplied colour although the rest of its
// output is straight alpha; drawn as they are, their edges come out dark. A premultiplied
// picture never has a channel above its alpha, a straight one with coloured soft edges almost
// always does, so this stays right once SDL_ttf changes its mind.
void UnpremultiplyIfPremultiplied(PixelImage& image) {
    size_t count = static_cast<size_t>(image.width) * image.height;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* pixel = &image.rgba[i * 4];
        if (pixel[0] > pixel[3] || pixel[1] > pixel[3] || pixel[2] > pixel[3]) return;
    }
    for (size_t i = 0; i < count; ++i) {
        uint8_t* pixel = &image.rgba[i * 4];
        int alpha = pixel[3];
        if (alpha == 0 || alpha == 255) continue;
        for (int channel = 0; channel < 3; ++channel) {
            pixel[channel] = static_cast<uint8_t>((pixel[channel] * 255 + alpha / 2) / alpha);
        }
    }
}

}  // namespace

SdlEmojiSource::SdlEmojiSource(std::string fontFilePath) : fontPath(std::move(fontFilePath)) {
    // TTF_Init counts its callers, so every owner of fonts starts and stops it on its own.
    if (TTF_Init() != 0) {
        openError = TTF_GetError();
        return;
    }
    isTtfStarted = true;
    font = TTF_OpenFont(fontPath.c_str(), kStrikeSize);
    if (font == nullptr) openError = TTF_GetError();
}

SdlEmojiSource::~SdlEmojiSource() {
    if (font != nullptr) TTF_CloseFont(font);
    if (isTtfStarted) TTF_Quit();
}

std::string SdlEmojiSource::Description() const {
    return openError.empty() ? fontPath : fontPath + ": " + openError;
}

PixelImage SdlEmojiSource::Render(std::string_view utf8) {
    if (font == nullptr || utf8.empty()) return {};
    char32_t first = FirstCodepoint(utf8);
    if (first == 0 || !TTF_GlyphIsProvided32(font, first)) return {};
    std::string text(utf8);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), {255, 255, 255, 255});
    PixelImage image = ImageFromSurface(surface);
    if (surface != nullptr) SDL_FreeSurface(surface);
    if (image.rgba != nullptr) UnpremultiplyIfPremultiplied(image);
    return image;
}

}  // namespace Platform
