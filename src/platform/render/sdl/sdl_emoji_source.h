#pragma once

#include <string>

#include "platform/render/emoji_source.h"

struct _TTF_Font;

namespace Platform {

/// Colour emoji from Noto Color Emoji through SDL_ttf. The font only has a 109 px bitmap
/// strike, so it is opened at that size; the atlas scales the pictures down.
class SdlEmojiSource final : public EmojiSource {
public:
    static constexpr const char* kDefaultFontPath =
        "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    static constexpr int kStrikeSize = 109;

    /// Never fails: a font that cannot be opened leaves the source unavailable.
    explicit SdlEmojiSource(std::string fontFilePath = kDefaultFontPath);
    ~SdlEmojiSource() override;
    SdlEmojiSource(const SdlEmojiSource&) = delete;
    SdlEmojiSource& operator=(const SdlEmojiSource&) = delete;

    bool IsAvailable() const override { return font != nullptr; }
    std::string Description() const override;
    PixelImage Render(std::string_view utf8) override;

private:
    std::string fontPath;
    std::string openError;
    _TTF_Font* font = nullptr;
    bool isTtfStarted = false;
};

}  // namespace Platform
