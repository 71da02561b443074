#include "platform/render/sdl/sdl_text_rasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/render/image_ops.h"
#include "platform/render/sdl/sdl_surface_image.h"

namespace Platform {
namespace {

constexpr const char* kLogCategory = "render";
// Outlines are drawn in this colour; the tint darkens it further, never lightens it.
constexpr uint8_t kOutlineRed = 24;
constexpr uint8_t kOutlineGreen = 10;
constexpr uint8_t kOutlineBlue = 34;
// Used for measuring when no face could be opened at all: Noto Sans' average advance and
// line spacing, as fractions of the pixel size.
constexpr float kFallbackAdvance = 0.55f;
constexpr float kFallbackLineSkip = 1.36f;

const char* FaceName(FontWeight weight) {
    switch (weight) {
        case FontWeight::Light:
            return "Light";
        case FontWeight::Regular:
            return "Regular";
        case FontWeight::Medium:
            return "Medium";
        case FontWeight::Bold:
            return "Bold";
        case FontWeight::Black:
            return "Black";
    }
    return "Regular";
}

// Nearest weights first; Debian's fonts-noto-core ships only Regular and Bold of Noto Sans.
std::vector<FontWeight> FallbackOrder(FontWeight weight) {
    using W = FontWeight;
    switch (weight) {
        case W::Light:
            return {W::Light, W::Regular, W::Medium, W::Bold, W::Black};
        case W::Regular:
            return {W::Regular, W::Medium, W::Light, W::Bold, W::Black};
        case W::Medium:
            return {W::Medium, W::Regular, W::Bold, W::Light, W::Black};
        case W::Bold:
            return {W::Bold, W::Black, W::Medium, W::Regular, W::Light};
        case W::Black:
            return {W::Black, W::Bold, W::Medium, W::Regular, W::Light};
    }
    return {W::Regular};
}

std::string StyleKey(std::string_view utf8, const TextStyle& style) {
    std::string key(utf8);
    key.push_back('\0');
    key += std::to_string(static_cast<int>(style.weight)) + ',' + std::to_string(style.pixelSize) +
           ',' + std::to_string(style.wrapWidth) + ',' + std::to_string(style.outlinePixels) + ',' +
           std::to_string(static_cast<int>(style.align));
    return key;
}

int TextWidth(TTF_Font* font, const std::string& text) {
    if (text.empty()) return 0;
    int width = 0;
    int height = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) return 0;
    return width;
}

size_t CodepointCount(std::string_view utf8) {
    return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(), [](char byte) {
        return (static_cast<uint8_t>(byte) & 0xC0) != 0x80;
    }));
}

// Byte offset just past the first `codepoints` code points of `utf8`.
size_t ByteOffsetOfCodepoints(std::string_view utf8, int codepoints) {
    size_t offset = 0;
    int seen = 0;
    while (offset < utf8.size()) {
        if ((static_cast<uint8_t>(utf8[offset]) & 0xC0) != 0x80) {
            if (seen == codepoints) return offset;
            ++seen;
        }
        ++offset;
    }
    return offset;
}

std::string_view TrimTrailingSpaces(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Straight-alpha "over" of `layer` at (left, top) onto `canvas`; with `flatColor` the layer's
// colour is replaced by it and only its alpha is used.
void BlendOver(PixelImage& canvas, const PixelImage& layer, int left, int top,
               const uint8_t* flatColor) {
    for (int y = 0; y < layer.height; ++y) {
        int canvasY = top + y;
        if (canvasY < 0 || canvasY >= canvas.height) continue;
        for (int x = 0; x < layer.width; ++x) {
            int canvasX = left + x;
            if (canvasX < 0 || canvasX >= canvas.width) continue;
            const uint8_t* source = &layer.rgba[(static_cast<size_t>(y) * layer.width + x) * 4];
            uint8_t* target =
                &canvas.rgba[(static_cast<size_t>(canvasY) * canvas.width + canvasX) * 4];
            float sourceAlpha = source[3] / 255.0f;
            if (sourceAlpha <= 0.0f) continue;
            float targetAlpha = target[3] / 255.0f;
            float outAlpha = sourceAlpha + targetAlpha * (1.0f - sourceAlpha);
            const uint8_t* color = flatColor != nullptr ? flatColor : source;
            for (int channel = 0; channel < 3; ++channel) {
                float mixed = (color[channel] * sourceAlpha +
                               target[channel] * targetAlpha * (1.0f - sourceAlpha)) /
                              outAlpha;
                target[channel] =
                    static_cast<uint8_t>(std::lround(std::clamp(mixed, 0.0f, 255.0f)));
            }
            target[3] = static_cast<uint8_t>(std::lround(outAlpha * 255.0f));
        }
    }
}

PixelImage RenderLine(TTF_Font* font, const std::string& text) {
    if (text.empty()) return {};
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), {255, 255, 255, 255});
    PixelImage image = ImageFromSurface(surface);
    if (surface != nullptr) SDL_FreeSurface(surface);
    return image;
}

}  // namespace

SdlTextRasterizer::SdlTextRasterizer(RenderDevice& renderDevice,
                                     SdlTextRasterizerOptions rasterizerOptions)
    : device(renderDevice), options(std::move(rasterizerOptions)) {
    if (TTF_Init() == 0) {
        isTtfStarted = true;
    } else {
        LOG_ERROR(kLogCategory, std::string("SDL_ttf did not start: ") + TTF_GetError());
    }
    std::array<std::string, 5> present;
    for (int weight = 0; weight < 5; ++weight) {
        std::string path = options.fontDirectory + "/NotoSans-" +
                           FaceName(static_cast<FontWeight>(weight)) + ".ttf";
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error)) present[weight] = path;
    }
    for (int weight = 0; weight < 5; ++weight) {
        auto asked = static_cast<FontWeight>(weight);
        for (FontWeight candidate : FallbackOrder(asked)) {
            if (present[static_cast<int>(candidate)].empty()) continue;
            fontFiles[weight] = present[static_cast<int>(candidate)];
            if (candidate != asked) {
                LOG_INFO(kLogCategory, std::string("no Noto Sans ") + FaceName(asked) +
                                           " face; using " + FaceName(candidate));
            }
            break;
        }
    }
}

SdlTextRasterizer::~SdlTextRasterizer() {
    // Textures first: they belong to the device, the fonts to SDL_ttf.
    cacheIndex.clear();
    cacheOrder.clear();
    for (auto& [key, font] : fonts) {
        if (font != nullptr) TTF_CloseFont(font);
    }
    fonts.clear();
    if (isTtfStarted) TTF_Quit();
}

std::string SdlTextRasterizer::FontFileFor(FontWeight weight) const {
    return fontFiles[static_cast<int>(weight)];
}

TTF_Font* SdlTextRasterizer::FontFor(FontWeight weight, int pixelSize, int outline) {
    auto key = std::make_tuple(static_cast<int>(weight), pixelSize, outline);
    auto found = fonts.find(key);
    if (found != fonts.end()) return found->second;
    const std::string& path = fontFiles[static_cast<int>(weight)];
    TTF_Font* font = nullptr;
    if (isTtfStarted && !path.empty()) {
        font = TTF_OpenFont(path.c_str(), pixelSize);
        if (font == nullptr) {
            LOG_ERROR(kLogCategory, "cannot open " + path + ": " + TTF_GetError());
        } else if (outline > 0) {
            TTF_SetFontOutline(font, outline);
        }
    }
    // A failed open is remembered too, so that it is reported once and not retried each frame.
    fonts.emplace(key, font);
    return font;
}

void SdlTextRasterizer::ReportNoFontOnce() {
    if (isNoFontReported) return;
    isNoFontReported = true;
    LOG_ERROR(kLogCategory,
              "no Noto Sans face found in " + options.fontDirectory + "; texts are not drawn");
}

void SdlTextRasterizer::BreakParagraph(TTF_Font* font, std::string_view paragraph, int wrapWidth,
                                       std::vector<std::string>& lines) {
    size_t start = 0;
    while (true) {
        std::string_view rest = paragraph.substr(start);
        if (wrapWidth <= 0 || TextWidth(font, std::string(TrimTrailingSpaces(rest))) <= wrapWidth) {
            lines.emplace_back(TrimTrailingSpaces(rest));
            return;
        }
        // The longest run of whole words that fits.
        size_t end = 0;
        for (size_t space = rest.find(' '); space != std::string_view::npos;
             space = rest.find(' ', space + 1)) {
            std::string_view candidate = TrimTrailingSpaces(rest.substr(0, space));
            if (candidate.empty()) continue;
            if (TextWidth(font, std::string(candidate)) > wrapWidth) break;
            end = space;
        }
        if (end == 0) {
            // One word wider than the wrap width: cut it where it stops fitting, but always
            // take at least one character so that the loop ends.
            std::string word(rest.substr(0, std::min(rest.find(' '), rest.size())));
            int extent = 0;
            int fitting = 0;
            TTF_MeasureUTF8(font, word.c_str(), wrapWidth, &extent, &fitting);
            end = ByteOffsetOfCodepoints(word, std::max(fitting, 1));
        }
        lines.emplace_back(TrimTrailingSpaces(rest.substr(0, end)));
        start += end;
        while (start < paragraph.size() && paragraph[start] == ' ') ++start;
        if (start >= paragraph.size()) return;
    }
}

bool SdlTextRasterizer::LayOut(std::string_view utf8, const TextStyle& style, Layout& layout) {
    int pixelSize = std::clamp(style.pixelSize, 1, kLargestPixelSize);
    int outline = std::clamp(style.outlinePixels, 0, pixelSize);
    TTF_Font* font = FontFor(style.weight, pixelSize, 0);
    TTF_Font* outlined = outline > 0 ? FontFor(style.weight, pixelSize, outline) : nullptr;
    if (font == nullptr || (outline > 0 && outlined == nullptr)) return false;
    std::vector<std::string> texts;
    size_t start = 0;
    while (start <= utf8.size()) {
        size_t end = utf8.find('\n', start);
        if (end == std::string_view::npos) end = utf8.size();
        std::string_view paragraph = utf8.substr(start, end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        BreakParagraph(font, paragraph, style.wrapWidth, texts);
        start = end + 1;
    }
    layout.lineSkip = TTF_FontLineSkip(font);
    layout.lines.clear();
    layout.width = 0;
    for (std::string& text : texts) {
        int width = TextWidth(font, text);
        if (outline > 0 && !text.empty())
            width = std::max(width + 2 * outline, TextWidth(outlined, text));
        layout.width = std::max(layout.width, width);
        layout.lines.push_back({std::move(text), width});
    }
    int lineHeight = TTF_FontHeight(font) + 2 * outline;
    layout.height = static_cast<int>(layout.lines.size() - 1) * layout.lineSkip + lineHeight;
    return true;
}

Vector2 SdlTextRasterizer::Measure(std::string_view utf8, const TextStyle& style) {
    if (utf8.empty() || style.pixelSize <= 0) return {0.0f, 0.0f};
    Layout layout;
    if (!LayOut(utf8, style, layout)) {
        ReportNoFontOnce();
        float size = static_cast<float>(style.pixelSize);
        return {std::ceil(CodepointCount(utf8) * size * kFallbackAdvance),
                std::ceil(size * kFallbackLineSkip)};
    }
    return {static_cast<float>(layout.width), static_cast<float>(layout.height)};
}

PixelImage SdlTextRasterizer::Draw(const Layout& layout, const TextStyle& style) {
    int pixelSize = std::clamp(style.pixelSize, 1, kLargestPixelSize);
    int outline = std::clamp(style.outlinePixels, 0, pixelSize);
    TTF_Font* font = FontFor(style.weight, pixelSize, 0);
    TTF_Font* outlined = outline > 0 ? FontFor(style.weight, pixelSize, outline) : nullptr;
    // One line without an outline is exactly what SDL_ttf renders.
    if (layout.lines.size() == 1 && outline == 0) return RenderLine(font, layout.lines[0].text);
    PixelImage canvas = MakeImage(layout.width, layout.height);
    const uint8_t outlineColor[3] = {kOutlineRed, kOutlineGreen, kOutlineBlue};
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const Line& line = layout.lines[i];
        if (line.text.empty()) continue;
        int left = 0;
        if (style.align == TextAlign::Center) left = (layout.width - line.width) / 2;
        if (style.align == TextAlign::Right) left = layout.width - line.width;
        int top = static_cast<int>(i) * layout.lineSkip;
        if (outlined != nullptr) {
            BlendOver(canvas, RenderLine(outlined, line.text), left, top, outlineColor);
        }
        BlendOver(canvas, RenderLine(font, line.text), left + outline, top + outline, nullptr);
    }
    return canvas;
}

std::shared_ptr<Texture> SdlTextRasterizer::Rasterize(std::string_view utf8,
                                                      const TextStyle& style) {
    if (utf8.empty() || style.pixelSize <= 0) return nullptr;
    std::string key = StyleKey(utf8, style);
    if (std::shared_ptr<Texture> cached = FindCached(key)) return cached;
    Layout layout;
    if (!LayOut(utf8, style, layout)) {
        ReportNoFontOnce();
        return nullptr;
    }
    if (layout.width <= 0 || layout.height <= 0) return nullptr;
    std::shared_ptr<Texture> texture;
    if (device.IsDrawing()) {
        texture = device.CreateTexture(Draw(layout, style));
    } else {
        PixelImage sizeOnly;
        sizeOnly.width = layout.width;
        sizeOnly.height = layout.height;
        texture = device.CreateTexture(sizeOnly);
    }
    Remember(std::move(key), texture);
    return texture;
}

std::shared_ptr<Texture> SdlTextRasterizer::FindCached(const std::string& key) {
    auto found = cacheIndex.find(key);
    if (found == cacheIndex.end()) return nullptr;
    cacheOrder.splice(cacheOrder.begin(), cacheOrder, found->second);
    return found->second->texture;
}

void SdlTextRasterizer::Remember(std::string key, std::shared_ptr<Texture> texture) {
    size_t bytes = texture->ByteSize();
    cacheOrder.push_front({key, std::move(texture), bytes});
    cacheIndex.emplace(std::move(key), cacheOrder.begin());
    cacheBytes += bytes;
    // The newest entry always stays, even when it alone is over the byte limit.
    while (cacheOrder.size() > 1 &&
           (cacheOrder.size() > options.cacheEntryLimit || cacheBytes > options.cacheByteLimit)) {
        CacheEntry& oldest = cacheOrder.back();
        cacheBytes -= oldest.bytes;
        cacheIndex.erase(oldest.key);
        cacheOrder.pop_back();
    }
}

}  // namespace Platform
