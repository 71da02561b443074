#pragma once

#include <array>
#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/render/text_rasterizer.h"

struct _TTF_Font;

namespace Platform {

struct SdlTextRasterizerOptions {
    /// Where Inter-<Weight>.otf files, the UI font, are looked for.
    std::string fontDirectory = "/usr/share/fonts/opentype/inter";
    /// Where NotoSans-<Weight>.ttf files are looked for: the font when Inter is missing, and
    /// for single letters that Inter lacks.
    std::string fallbackFontDirectory = "/usr/share/fonts/truetype/noto";
    /// Rendered texts kept; the least recently used go first.
    size_t cacheEntryLimit = 512;
    size_t cacheByteLimit = 32u * 1024u * 1024u;
};

/// Inter through SDL_ttf, Noto Sans for the letters Inter lacks (chosen letter by letter) and in
/// its place when no Inter face is installed (one warning). A weight whose file is missing uses
/// the nearest weight that is there (logged once). Fonts are opened once per face, size and
/// outline; rendered texts are cached by text and style. On a device that does not draw,
/// Rasterize only measures.
class SdlTextRasterizer final : public TextRasterizer {
public:
    /// Text sizes are clamped to this many pixels.
    static constexpr int kLargestPixelSize = 512;

    explicit SdlTextRasterizer(RenderDevice& renderDevice, SdlTextRasterizerOptions options = {});
    ~SdlTextRasterizer() override;
    SdlTextRasterizer(const SdlTextRasterizer&) = delete;
    SdlTextRasterizer& operator=(const SdlTextRasterizer&) = delete;

    std::shared_ptr<Texture> Rasterize(std::string_view utf8, const TextStyle& style) override;
    /// The size of the picture Rasterize makes, outline included.
    Vector2 Measure(std::string_view utf8, const TextStyle& style) override;

    /// The file used for `weight`; empty when no face could be found.
    std::string FontFileFor(FontWeight weight) const;
    /// The file that letters missing from FontFileFor(weight) come from; empty when none.
    std::string FallbackFontFileFor(FontWeight weight) const;
    size_t CachedCount() const { return cacheOrder.size(); }
    size_t CachedBytes() const { return cacheBytes; }

private:
    // A stretch of a line drawn with one face: the main one or the fallback.
    struct Run {
        std::string text;
        bool isFallback = false;
    };
    struct Line {
        std::string text;
        int width = 0;  // outline included
    };
    struct Layout {
        std::vector<Line> lines;
        int width = 0;
        int height = 0;
        int lineSkip = 0;
    };
    struct CacheEntry {
        std::string key;
        std::shared_ptr<Texture> texture;
        size_t bytes = 0;
    };

    _TTF_Font* FontFor(FontWeight weight, int pixelSize, int outline, bool isFallback = false);
    std::vector<Run> SplitRuns(std::string_view text, FontWeight weight, int pixelSize);
    // Advance width of `text` in the main face at `pixelSize`, fallback letters included.
    int TextWidth(std::string_view text, FontWeight weight, int pixelSize);
    bool LayOut(std::string_view utf8, const TextStyle& style, Layout& layout);
    void BreakParagraph(std::string_view paragraph, const TextStyle& style, int pixelSize,
                        std::vector<std::string>& lines);
    PixelImage DrawLine(const std::string& text, const TextStyle& style, int pixelSize,
                        int outline);
    PixelImage Draw(const Layout& layout, const TextStyle& style);
    std::shared_ptr<Texture> FindCached(const std::string& key);
    void Remember(std::string key, std::shared_ptr<Texture> texture);
    void ReportNoFontOnce();

    RenderDevice& device;
    SdlTextRasterizerOptions options;
    std::array<std::string, 5> fontFiles;
    std::array<std::string, 5> fallbackFiles;
    std::map<std::tuple<int, int, int, bool>, _TTF_Font*> fonts;
    std::list<CacheEntry> cacheOrder;  // most recently used first
    std::unordered_map<std::string, std::list<CacheEntry>::iterator> cacheIndex;
    size_t cacheBytes = 0;
    std::string keyScratch;
    bool isTtfStarted = false;
    bool isNoFontReported = false;
};

}  // namespace Platform
