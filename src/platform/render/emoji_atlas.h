#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/render/emoji_source.h"
#include "platform/render/render_device.h"

namespace Platform {

/// Colour emoji as square textures, each (emoji, pixel size) rasterised once and kept. Without
/// a font (or for an emoji the font lacks) it hands out a generated coloured circle so that the
/// game still shows something; that is logged once. On a device that does not draw, textures
/// only carry their size and no font work is done.
class EmojiAtlas {
public:
    /// Pictures larger than this only enlarge the font's own bitmaps; ask the device to scale.
    static constexpr int kLargestUsefulSize = 128;

    /// `source` may be null: placeholders only.
    EmojiAtlas(RenderDevice& renderDevice, std::unique_ptr<EmojiSource> emojiSource);
    ~EmojiAtlas();
    EmojiAtlas(const EmojiAtlas&) = delete;
    EmojiAtlas& operator=(const EmojiAtlas&) = delete;

    /// A `pixelSize` x `pixelSize` texture of the emoji; null only for a non-positive size.
    std::shared_ptr<Texture> Get(char32_t codepoint, int pixelSize);
    /// The same for a sequence (with a variation selector, a skin tone, joined emoji).
    std::shared_ptr<Texture> Get(std::string_view utf8, int pixelSize);

    /// Bytes held by the cached textures.
    size_t MemoryBytes() const { return memoryBytes; }
    size_t CachedCount() const { return textures.size(); }
    /// True when a font was opened.
    bool HasFont() const;
    /// Drops every cached texture (textures still held elsewhere stay valid).
    void Clear();

private:
    PixelImage RenderEmoji(std::string_view utf8, int pixelSize);

    RenderDevice& device;
    std::unique_ptr<EmojiSource> source;
    std::unordered_map<std::string, std::shared_ptr<Texture>> textures;
    std::unordered_set<std::string> reportedMissing;
    size_t memoryBytes = 0;
    bool isFontProblemReported = false;
};

/// The UTF-8 bytes of one code point (U+FFFD for values that are not code points).
std::string Utf8FromCodepoint(char32_t codepoint);

}  // namespace Platform
