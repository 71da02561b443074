#include "platform/render/emoji_atlas.h"

#include <array>

#include "platform/core/log.h"
#include "platform/render/image_ops.h"

namespace Platform {
namespace {

constexpr const char* kLogCategory = "render";
constexpr char32_t kReplacementCharacter = 0xFFFD;
constexpr char32_t kLargestCodepoint = 0x10FFFF;

// Placeholder colours: bright enough to read as "a ball" on the dark field.
constexpr std::array<Color, 6> kPlaceholderColors = {
    Color::FromBytes(255, 204, 77),  Color::FromBytes(255, 120, 90),
    Color::FromBytes(151, 123, 239), Color::FromBytes(68, 181, 250),
    Color::FromBytes(120, 220, 140), Color::FromBytes(255, 150, 200)};

std::string CacheKey(std::string_view utf8, int pixelSize) {
    std::string key(utf8);
    key.push_back('\0');
    key += std::to_string(pixelSize);
    return key;
}

// The same emoji always gets the same placeholder colour (FNV-1a of its bytes).
Color PlaceholderColor(std::string_view utf8) {
    uint32_t hash = 2166136261u;
    for (char byte : utf8) {
        hash ^= static_cast<uint8_t>(byte);
        hash *= 16777619u;
    }
    return kPlaceholderColors[hash % kPlaceholderColors.size()];
}

PixelImage MakePlaceholder(std::string_view utf8, int pixelSize) {
    PixelImage circle = RasterizeShape(ShapeKind::Circle, pixelSize, pixelSize);
    Color color = PlaceholderColor(utf8);
    size_t count = static_cast<size_t>(pixelSize) * pixelSize;
    for (size_t i = 0; i < count; ++i) {
        circle.rgba[i * 4 + 0] = static_cast<uint8_t>(color.r * 255.0f);
        circle.rgba[i * 4 + 1] = static_cast<uint8_t>(color.g * 255.0f);
        circle.rgba[i * 4 + 2] = static_cast<uint8_t>(color.b * 255.0f);
    }
    return circle;
}

}  // namespace

std::string Utf8FromCodepoint(char32_t codepoint) {
    if (codepoint > kLargestCodepoint || (codepoint >= 0xD800 && codepoint <= 0xDFFF)) {
        codepoint = kReplacementCharacter;
    }
    std::string bytes;
    if (codepoint < 0x80) {
        bytes.push_back(static_cast<char>(codepoint));
    } else if (codepoint < 0x800) {
        bytes.push_back(static_cast<char>(0xC0 | (codepoint >> 6)));
        bytes.push_back(static_cast<char>(0x80 | (codepoint & 0x3F)));
    } else if (codepoint < 0x10000) {
        bytes.push_back(static_cast<char>(0xE0 | (codepoint >> 12)));
        bytes.push_back(static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F)));
        bytes.push_back(static_cast<char>(0x80 | (codepoint & 0x3F)));
    } else {
        bytes.push_back(static_cast<char>(0xF0 | (codepoint >> 18)));
        bytes.push_back(static_cast<char>(0x80 | ((codepoint >> 12) & 0x3F)));
        bytes.push_back(static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F)));
        bytes.push_back(static_cast<char>(0x80 | (codepoint & 0x3F)));
    }
    return bytes;
}

EmojiAtlas::EmojiAtlas(RenderDevice& renderDevice, std::unique_ptr<EmojiSource> emojiSource)
    : device(renderDevice), source(std::move(emojiSource)) {}

EmojiAtlas::~EmojiAtlas() = default;

bool EmojiAtlas::HasFont() const {
    return source != nullptr && source->IsAvailable();
}

std::shared_ptr<Texture> EmojiAtlas::Get(char32_t codepoint, int pixelSize) {
    return Get(Utf8FromCodepoint(codepoint), pixelSize);
}

std::shared_ptr<Texture> EmojiAtlas::Get(std::string_view utf8, int pixelSize) {
    if (pixelSize <= 0) return nullptr;
    std::string key = CacheKey(utf8, pixelSize);
    auto found = textures.find(key);
    if (found != textures.end()) return found->second;
    std::shared_ptr<Texture> texture;
    if (device.IsDrawing()) {
        texture = device.CreateTexture(RenderEmoji(utf8, pixelSize));
    } else {
        PixelImage sizeOnly;
        sizeOnly.width = pixelSize;
        sizeOnly.height = pixelSize;
        texture = device.CreateTexture(sizeOnly);
    }
    memoryBytes += texture->ByteSize();
    textures.emplace(std::move(key), texture);
    return texture;
}

PixelImage EmojiAtlas::RenderEmoji(std::string_view utf8, int pixelSize) {
    if (!HasFont()) {
        if (!isFontProblemReported) {
            isFontProblemReported = true;
            std::string font = source != nullptr ? source->Description() : "no emoji font";
            LOG_WARNING(kLogCategory,
                        "colour emoji font unavailable (" + font + "); drawing placeholders");
        }
        return MakePlaceholder(utf8, pixelSize);
    }
    PixelImage full = source->Render(utf8);
    if (full.width <= 0 || full.height <= 0) {
        if (reportedMissing.insert(std::string(utf8)).second) {
            LOG_WARNING(kLogCategory, "the emoji font has no picture for \"" + std::string(utf8) +
                                          "\"; drawing a placeholder");
        }
        return MakePlaceholder(utf8, pixelSize);
    }
    return FitIntoSquare(full, pixelSize);
}

void EmojiAtlas::Clear() {
    textures.clear();
    memoryBytes = 0;
}

}  // namespace Platform
