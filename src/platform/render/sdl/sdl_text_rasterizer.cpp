/*
 * Turns styled UTF-8 text into textures with SDL_ttf, and measures it by the same layout.
 * Rasterize first looks in a least-recently-used cache; on a miss LayOut breaks the text into
 * lines and sizes them, Draw paints those lines, and the texture is remembered. Each line is split
 * into runs by face, so one line can mix the main and the fallback font. Fonts are opened on first
 * use and shared by layout and drawing, which must clamp size and outline alike for the picture to
 * match its measured size.
 */
#include "platform/render/sdl/sdl_text_rasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <iterator>

#include "platform/core/log.h"
#include "platform/render/image_ops.h"
#include "platform/render/sdl/sdl_surface_image.h"

namespace Platform {
namespace {

constexpr const char* kLogCategory = "render";
// Outlines are drawn in this colour; the tint darkens it further, never lightens it.
constexpr uint8_t kOutlineRed = 24;
constexpr uint8_t kOutlineGreen = 10;
// RenderLine produces white letters; BlendOver puts these three values in place of the white for
// the outline layer.
constexpr uint8_t kOutlineBlue = 34;
// Used for measuring when no face could be opened at all: Noto Sans' average advance and
// line spacing, as fractions of the pixel size.
constexpr float kFallbackAdvance = 0.55f;
constexpr float kFallbackLineSkip = 1.36f;

// Face names in the file names of each family, lightest to heaviest.
constexpr std::array<const char*, 5> kInterFaces = {"Thin", "Regular", "Medium", "Bold", "Black"};
// Both tables are indexed by the FontWeight value, so their order must follow the enum. Noto's
// Light fills the slot that Thin has in Inter.
constexpr std::array<const char*, 5> kNotoFaces = {"Light", "Regular", "Medium", "Bold", "Black"};

// Nearest weights first; Debian's fonts-noto-core ships only Regular and Bold of Noto Sans.
std::vector<FontWeight> FallbackOrder(FontWeight weight) {
    using W = FontWeight;
    // Each list names all five weights with the asked one first, so a family with at least one
    // face always yields a file. With only Regular and Bold present, Thin and Medium get Regular,
    // and Black gets Bold.
    switch (weight) {
        case W::Thin:
            return {W::Thin, W::Regular, W::Medium, W::Bold, W::Black};
        case W::Regular:
            return {W::Regular, W::Medium, W::Thin, W::Bold, W::Black};
        case W::Medium:
            return {W::Medium, W::Regular, W::Bold, W::Thin, W::Black};
        case W::Bold:
            return {W::Bold, W::Black, W::Medium, W::Regular, W::Thin};
        case W::Black:
            return {W::Black, W::Bold, W::Medium, W::Regular, W::Thin};
    }
    // Reached only by a value outside the five cases above.
    return {W::Regular};
}

using FaceFiles = std::array<std::string, 5>;

// An empty entry in the result marks a missing face; NearestFaces relies on that to skip it.
FaceFiles FindFaces(const std::string& directory, const std::string& prefix,
                    const std::string& extension, const std::array<const char*, 5>& faces) {
    FaceFiles present;
    for (size_t weight = 0; weight < faces.size(); ++weight) {
        std::string path = directory + "/" + prefix + faces[weight] + extension;
        std::error_code error;
        // The overload with an error code does not throw, so a missing or unreadable directory
        // simply counts as having no faces.
        if (std::filesystem::is_regular_file(path, error)) present[weight] = path;
    }
    return present;
}

bool HasAny(const FaceFiles& files) {
    return std::any_of(files.begin(), files.end(), [](const std::string& f) { return !f.empty(); });
}

// Each weight gets its own face or the nearest one present; `family` names it in the log line
// about a stand-in, and an empty `family` keeps quiet.
FaceFiles NearestFaces(const FaceFiles& present, const std::array<const char*, 5>& faces,
                       const std::string& family) {
    // If `present` is empty throughout, so is the result, which later reads as "no such font".
    FaceFiles chosen;
    for (int weight = 0; weight < 5; ++weight) {
        auto asked = static_cast<FontWeight>(weight);
        for (FontWeight candidate : FallbackOrder(asked)) {
            if (present[static_cast<int>(candidate)].empty()) continue;
            chosen[weight] = present[static_cast<int>(candidate)];
            if (candidate != asked && !family.empty()) {
                LOG_INFO(kLogCategory, "no " + family + " " + faces[weight] + " face; using " +
                                           faces[static_cast<int>(candidate)]);
            }
            break;
        }
    }
    return chosen;
}

// The code point at `offset` and its length in bytes; a broken sequence counts as one byte.
char32_t DecodeAt(std::string_view utf8, size_t offset, size_t& length) {
    // `offset` must lie inside `utf8`, since the lead byte is read before any bounds check.
    auto byte = [&](size_t i) { return static_cast<uint8_t>(utf8[i]); };
    uint8_t lead = byte(offset);
    size_t count = lead < 0x80           ? 1
                   : (lead >> 5) == 0x6  ? 2
                   : (lead >> 4) == 0xE  ? 3
                   : (lead >> 3) == 0x1E ? 4
                                         : 0;
    // A stray continuation byte, an impossible lead byte or a sequence cut off by the end of the
    // text all land here. Reporting one byte lets the caller step on and find the next good
    // letter: in E2 82 41, E2 and 82 each count as broken and then 'A' is read normally.
    if (count == 0 || offset + count > utf8.size()) {
        length = 1;
        return 0xFFFD;
    }
    // A single byte must skip the mask: 0x7F >> 1 is 0x3F, which would turn 'A' (0x41) into 0x01.
    char32_t codepoint = count == 1 ? lead : lead & (0x7F >> count);
    for (size_t i = 1; i < count; ++i) {
        if ((byte(offset + i) & 0xC0) != 0x80) {
            length = 1;
            return 0xFFFD;
        }
        codepoint = (codepoint << 6) | (byte(offset + i) & 0x3F);
    }
    length = count;
    return codepoint;
}

// Turns a rendered text into a soft white silhouette, `blur` pixels wider on every side: three
// box blurs of the alpha, close enough to a Gaussian for a shadow.
PixelImage Soften(const PixelImage& sharp, int blur) {
    PixelImage soft = MakeImage(sharp.width + 2 * blur, sharp.height + 2 * blur);
    std::vector<float> alpha(static_cast<size_t>(soft.width) * soft.height, 0.0f);
    for (int y = 0; y < sharp.height; ++y) {
        for (int x = 0; x < sharp.width; ++x) {
            // Only the alpha byte is taken, shifted by `blur` so that the margin is equal on all
            // sides. Floats keep the six passes from adding up rounding errors.
            alpha[static_cast<size_t>(y + blur) * soft.width + x + blur] =
                sharp.rgba[(static_cast<size_t>(y) * sharp.width + x) * 4 + 3];
        }
    }
    // Three rounds spread the alpha by three times the radius. With `blur` 8 the radius is 2 and
    // the reach 6 pixels, which stays inside the 8-pixel margin.
    int radius = std::max(1, blur / 3);
    std::vector<float> scratch(alpha.size());
    // One pass blurs along a single axis, given by the step. A horizontal and a vertical pass
    // together make a square box blur at far fewer samples than reading the whole square for each
    // pixel.
    auto pass = [&](int stepX, int stepY) {
        for (int y = 0; y < soft.height; ++y) {
            for (int x = 0; x < soft.width; ++x) {
                float sum = 0.0f;
                for (int k = -radius; k <= radius; ++k) {
                    int sx = x + k * stepX;
                    int sy = y + k * stepY;
                    if (sx < 0 || sy < 0 || sx >= soft.width || sy >= soft.height) continue;
                    sum += alpha[static_cast<size_t>(sy) * soft.width + sx];
                }
                // The divisor is the full window even at the border, so samples outside the
                // picture count as transparent.
                scratch[static_cast<size_t>(y) * soft.width + x] = sum / (2 * radius + 1);
            }
        }
        // The result goes to a second buffer and is swapped in afterwards, because writing in
        // place would feed blurred values into the neighbours' sums.
        alpha.swap(scratch);
    };
    for (int round = 0; round < 3; ++round) {
        pass(1, 0);
        pass(0, 1);
    }
    for (size_t i = 0; i < alpha.size(); ++i) {
        uint8_t* pixel = &soft.rgba[i * 4];
        pixel[0] = pixel[1] = pixel[2] = 255;
        pixel[3] = static_cast<uint8_t>(std::lround(std::clamp(alpha[i], 0.0f, 255.0f)));
    }
    return soft;
}

// Into `key`, whose buffer is kept between calls: every drawn text looks itself up here on
// every frame.
void StyleKey(std::string_view utf8, const TextStyle& style, std::string& key) {
    key.assign(utf8);
    // The zero byte separates the text from the numbers, so a text ending in digits is not
    // confused with a style field.
    key.push_back('\0');
    // Whatever changes the picture has to be listed here; a style field left out would make two
    // different looks share one cached texture.
    const int fields[] = {
        static_cast<int>(style.weight), style.pixelSize, style.wrapWidth, style.outlinePixels,
        static_cast<int>(style.align),  style.blurPixels};
    for (int field : fields) {
        // Sixteen characters hold any 32-bit int, whose longest form is 11 with the sign, so the
        // conversion cannot run out of room.
        char digits[16];
        auto end = std::to_chars(std::begin(digits), std::end(digits), field).ptr;
        key.append(digits, end);
        key.push_back(',');
    }
}

// Takes a std::string because SDL_ttf needs a terminated text. A failed measurement counts as zero
// width.
int RunWidth(TTF_Font* font, const std::string& text) {
    if (text.empty()) return 0;
    int width = 0;
    int height = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) return 0;
    return width;
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx).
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
        // A code point ends where the next one starts, so the wanted offset is that of the start
        // byte after it. For "aéb" and 2 code points the answer is 3, as é takes two bytes; asking
        // for more than there are gives the text's size.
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
    // Parts of the layer outside the canvas are clipped, so callers may pass negative positions.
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
            // Skipping transparent pixels also keeps the division by `outAlpha` below away from
            // zero.
            if (sourceAlpha <= 0.0f) continue;
            float targetAlpha = target[3] / 255.0f;
            float outAlpha = sourceAlpha + targetAlpha * (1.0f - sourceAlpha);
            const uint8_t* color = flatColor != nullptr ? flatColor : source;
            for (int channel = 0; channel < 3; ++channel) {
                // Each colour is weighted by its alpha and the sum divided by the resulting alpha,
                // which keeps the colour straight. White with alpha 128 over opaque black gives
                // 128; over a transparent pixel it stays 255.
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
    // ImageFromSurface accepts null and returns an empty picture, so a failed render needs no
    // branch of its own. It does not take the surface over, which is why it is freed here.
    PixelImage image = ImageFromSurface(surface);
    if (surface != nullptr) SDL_FreeSurface(surface);
    return image;
}

}  // namespace

SdlTextRasterizer::SdlTextRasterizer(RenderDevice& renderDevice,
                                     SdlTextRasterizerOptions rasterizerOptions)
    : device(renderDevice), options(std::move(rasterizerOptions)) {
    if (TTF_Init() == 0) {
        // Remembered so that the destructor calls TTF_Quit only for a start that succeeded, and
        // FontFor opens nothing without one.
        isTtfStarted = true;
    } else {
        LOG_ERROR(kLogCategory, std::string("SDL_ttf did not start: ") + TTF_GetError());
    }
    FaceFiles inter = FindFaces(options.fontDirectory, "Inter-", ".otf", kInterFaces);
    FaceFiles noto = FindFaces(options.fallbackFontDirectory, "NotoSans-", ".ttf", kNotoFaces);
    if (HasAny(inter)) {
        fontFiles = NearestFaces(inter, kInterFaces, "Inter");
        fallbackFiles = NearestFaces(noto, kNotoFaces, "");
    } else if (HasAny(noto)) {
        LOG_WARNING(kLogCategory,
                    "no Inter face in " + options.fontDirectory + "; texts use Noto Sans");
        // `fallbackFiles` stays empty here, as Noto Sans is already the main face.
        fontFiles = NearestFaces(noto, kNotoFaces, "Noto Sans");
    }
}

SdlTextRasterizer::~SdlTextRasterizer() {
    // Textures first: they belong to the device, the fonts to SDL_ttf.
    cacheIndex.clear();
    cacheOrder.clear();
    for (auto& [key, font] : fonts) {
        // Null entries are remembered failures to open a file. Fonts have to be closed before
        // TTF_Quit below shuts the library down.
        if (font != nullptr) TTF_CloseFont(font);
    }
    fonts.clear();
    if (isTtfStarted) TTF_Quit();
}

std::string SdlTextRasterizer::FontFileFor(FontWeight weight) const {
    return fontFiles[static_cast<int>(weight)];
}

std::string SdlTextRasterizer::FallbackFontFileFor(FontWeight weight) const {
    return fallbackFiles[static_cast<int>(weight)];
}

// The returned font stays owned by `fonts` until the destructor, so callers must not close it. It
// is null when there is no file for the weight or opening it failed.
TTF_Font* SdlTextRasterizer::FontFor(FontWeight weight, int pixelSize, int outline,
                                     bool isFallback) {
    // The outline is part of the key because it is a setting of the opened font itself; with one
    // shared font, plain and outlined text would change each other's widths.
    auto key = std::make_tuple(static_cast<int>(weight), pixelSize, outline, isFallback);
    auto found = fonts.find(key);
    if (found != fonts.end()) return found->second;
    const std::string& path = (isFallback ? fallbackFiles : fontFiles)[static_cast<int>(weight)];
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
    LOG_ERROR(kLogCategory, "no Inter face in " + options.fontDirectory +
                                " nor Noto Sans face in " + options.fallbackFontDirectory +
                                "; texts are not drawn");
}

// Neighbouring letters of the same face share a run. If only the fallback has X, "abXc" becomes
// "ab", "X" and "c". An empty text gives no runs.
std::vector<SdlTextRasterizer::Run> SdlTextRasterizer::SplitRuns(std::string_view text,
                                                                 FontWeight weight, int pixelSize) {
    std::vector<Run> runs;
    TTF_Font* main = FontFor(weight, pixelSize, 0);
    TTF_Font* fallback = fallbackFiles[static_cast<int>(weight)].empty()
                             ? nullptr
                             : FontFor(weight, pixelSize, 0, true);
    size_t offset = 0;
    while (offset < text.size()) {
        size_t length = 1;
        char32_t codepoint = DecodeAt(text, offset, length);
        // A letter neither face has stays in the main face, which draws its missing-glyph box.
        bool isFallback = fallback != nullptr && main != nullptr &&
                          TTF_GlyphIsProvided32(main, codepoint) == 0 &&
                          TTF_GlyphIsProvided32(fallback, codepoint) != 0;
        // The original bytes are appended rather than the decoded value, so a broken sequence
        // reaches SDL_ttf unchanged.
        if (runs.empty() || runs.back().isFallback != isFallback) runs.push_back({"", isFallback});
        runs.back().text.append(text.substr(offset, length));
        offset += length;
    }
    return runs;
}

int SdlTextRasterizer::TextWidth(std::string_view text, FontWeight weight, int pixelSize) {
    int width = 0;
    for (const Run& run : SplitRuns(text, weight, pixelSize)) {
        // A run is marked as fallback only when both faces are open, so once LayOut has checked
        // the main face, no null font is measured here.
        width += RunWidth(FontFor(weight, pixelSize, 0, run.isFallback), run.text);
    }
    return width;
}

// Adds at least one line per call, an empty one for an empty paragraph, so blank lines keep their
// place. A wrap width of zero or less turns wrapping off.
void SdlTextRasterizer::BreakParagraph(std::string_view paragraph, const TextStyle& style,
                                       int pixelSize, std::vector<std::string>& lines) {
    int wrapWidth = style.wrapWidth;
    auto widthOf = [&](std::string_view text) { return TextWidth(text, style.weight, pixelSize); };
    size_t start = 0;
    while (true) {
        std::string_view rest = paragraph.substr(start);
        if (wrapWidth <= 0 || widthOf(TrimTrailingSpaces(rest)) <= wrapWidth) {
            lines.emplace_back(TrimTrailingSpaces(rest));
            return;
        }
        // The longest run of whole words that fits.
        size_t end = 0;
        for (size_t space = rest.find(' '); space != std::string_view::npos;
             space = rest.find(' ', space + 1)) {
            std::string_view candidate = TrimTrailingSpaces(rest.substr(0, space));
            // Leading spaces yield an empty candidate, which is no place to break.
            if (candidate.empty()) continue;
            if (widthOf(candidate) > wrapWidth) break;
            // `end` holds the last space before which the text still fits. If "aaa bbb" fits but
            // "aaa bbb ccc" does not, it ends at 7, the line is "aaa bbb", and the next pass
            // starts at "ccc".
            end = space;
        }
        if (end == 0) {
            // One word wider than the wrap width: cut it where it stops fitting, but always
            // take at least one character so that the loop ends.
            std::string_view word = rest.substr(0, std::min(rest.find(' '), rest.size()));
            int fitting = 0;
            for (int count = 1; count <= static_cast<int>(CodepointCount(word)); ++count) {
                // The cut is measured in whole code points, so a multi-byte letter is never split.
                if (widthOf(word.substr(0, ByteOffsetOfCodepoints(word, count))) > wrapWidth) break;
                fitting = count;
            }
            end = ByteOffsetOfCodepoints(word, std::max(fitting, 1));
        }
        lines.emplace_back(TrimTrailingSpaces(rest.substr(0, end)));
        start += end;
        while (start < paragraph.size() && paragraph[start] == ' ') ++start;
        // Taken when the cut used up the paragraph, as with a last letter wider than the wrap
        // width; another pass would add an empty line.
        if (start >= paragraph.size()) return;
    }
}

// Returns false, with `layout` untouched, when the main face or its needed outlined version cannot
// be opened.
bool SdlTextRasterizer::LayOut(std::string_view utf8, const TextStyle& style, Layout& layout) {
    int pixelSize = std::clamp(style.pixelSize, 1, kLargestPixelSize);
    // Draw repeats these two clamps; change them together, or the drawn lines no longer match the
    // sizes worked out here.
    int outline = std::clamp(style.outlinePixels, 0, pixelSize);
    TTF_Font* font = FontFor(style.weight, pixelSize, 0);
    TTF_Font* outlined = outline > 0 ? FontFor(style.weight, pixelSize, outline) : nullptr;
    if (font == nullptr || (outline > 0 && outlined == nullptr)) return false;
    std::vector<std::string> texts;
    size_t start = 0;
    // The comparison includes the end of the text, so "a\n" gives two lines, the second one empty.
    // Without a final line break `start` lands past the end and the loop stops.
    while (start <= utf8.size()) {
        size_t end = utf8.find('\n', start);
        if (end == std::string_view::npos) end = utf8.size();
        std::string_view paragraph = utf8.substr(start, end - start);
        // Drops the carriage return of a Windows line ending, which would otherwise be measured
        // and drawn as a letter.
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        BreakParagraph(paragraph, style, pixelSize, texts);
        start = end + 1;
    }
    layout.lineSkip = TTF_FontLineSkip(font);
    layout.lines.clear();
    layout.width = 0;
    for (std::string& text : texts) {
        int width = 0;
        int outlinedWidth = 0;
        for (const Run& run : SplitRuns(text, style.weight, pixelSize)) {
            width += RunWidth(FontFor(style.weight, pixelSize, 0, run.isFallback), run.text);
            if (outline > 0) {
                TTF_Font* runOutlined = FontFor(style.weight, pixelSize, outline, run.isFallback);
                if (runOutlined != nullptr)
                    outlinedWidth += RunWidth(runOutlined, run.text) - 2 * outline;
            }
        }
        if (outline > 0 && !text.empty())
            width = std::max(width + 2 * outline, outlinedWidth + 2 * outline);
        // Empty lines keep width 0 even with an outline, so a text of nothing but spaces or line
        // breaks ends up 0 wide.
        layout.width = std::max(layout.width, width);
        layout.lines.push_back({std::move(text), width});
    }
    int lineHeight = TTF_FontHeight(font) + 2 * outline;
    // The last line counts with its full height, the others with the line skip: three lines with
    // skip 20 and line height 28 make 2 * 20 + 28 = 68. `lines` holds at least one entry here, so
    // the subtraction cannot wrap around.
    layout.height = static_cast<int>(layout.lines.size() - 1) * layout.lineSkip + lineHeight;
    return true;
}

Vector2 SdlTextRasterizer::Measure(std::string_view utf8, const TextStyle& style) {
    if (utf8.empty() || style.pixelSize <= 0) return {0.0f, 0.0f};
    Layout layout;
    // Matches the margin that Soften adds, `blurPixels` on each side.
    float padding = 2.0f * static_cast<float>(std::max(style.blurPixels, 0));
    if (!LayOut(utf8, style, layout)) {
        ReportNoFontOnce();
        float size = static_cast<float>(style.pixelSize);
        // Without a font the size is an estimate, so that a layout still gets room for the text: 5
        // code points at 10 pixels give 28 by 14 before padding.
        return {std::ceil(CodepointCount(utf8) * size * kFallbackAdvance) + padding,
                std::ceil(size * kFallbackLineSkip) + padding};
    }
    return {static_cast<float>(layout.width) + padding,
            static_cast<float>(layout.height) + padding};
}

// Relies on LayOut having succeeded for the same style, since the main face is used without a null
// check.
PixelImage SdlTextRasterizer::DrawLine(const std::string& text, const TextStyle& style,
                                       int pixelSize, int outline) {
    TTF_Font* main = FontFor(style.weight, pixelSize, 0);
    std::vector<Run> runs = SplitRuns(text, style.weight, pixelSize);
    // One run without an outline is exactly what SDL_ttf renders.
    if (runs.size() == 1 && outline == 0) return RenderLine(main, text);
    int width = 0;
    for (const Run& run : runs) {
        width += RunWidth(FontFor(style.weight, pixelSize, 0, run.isFallback), run.text);
    }
    PixelImage canvas = MakeImage(width + 2 * outline, TTF_FontHeight(main) + 2 * outline);
    const uint8_t outlineColor[3] = {kOutlineRed, kOutlineGreen, kOutlineBlue};
    int x = 0;
    for (const Run& run : runs) {
        TTF_Font* font = FontFor(style.weight, pixelSize, 0, run.isFallback);
        if (font == nullptr) continue;
        // Baselines line up whatever the faces' ascents.
        int top = TTF_FontAscent(main) - TTF_FontAscent(font);
        if (outline > 0) {
            TTF_Font* outlined = FontFor(style.weight, pixelSize, outline, run.isFallback);
            if (outlined != nullptr)
                BlendOver(canvas, RenderLine(outlined, run.text), x, top, outlineColor);
        }
        // The outline layer goes first and the letters on top. The outlined picture already
        // includes its border, so it starts at `x`, while the plain one is moved in by `outline`
        // on both axes.
        BlendOver(canvas, RenderLine(font, run.text), x + outline, top + outline, nullptr);
        // Advances by the plain width, so the outline borders of neighbouring runs overlap instead
        // of leaving a gap.
        x += RunWidth(font, run.text);
    }
    return canvas;
}

PixelImage SdlTextRasterizer::Draw(const Layout& layout, const TextStyle& style) {
    int pixelSize = std::clamp(style.pixelSize, 1, kLargestPixelSize);
    int outline = std::clamp(style.outlinePixels, 0, pixelSize);
    PixelImage sharp;
    if (layout.lines.size() == 1) {
        sharp = DrawLine(layout.lines[0].text, style, pixelSize, outline);
        // The picture must have exactly the size LayOut reported, because Measure promises it. An
        // outlined line can be wider in the layout than the plain widths DrawLine adds up, so a
        // differing picture is copied onto a canvas of the right size.
        if (sharp.width != layout.width || sharp.height != layout.height) {
            PixelImage exact = MakeImage(layout.width, layout.height);
            BlendOver(exact, sharp, 0, 0, nullptr);
            sharp = std::move(exact);
        }
    } else {
        sharp = MakeImage(layout.width, layout.height);
        for (size_t i = 0; i < layout.lines.size(); ++i) {
            const Line& line = layout.lines[i];
            // An empty line draws nothing but still takes up its line skip through the index.
            if (line.text.empty()) continue;
            int left = 0;
            // In a layout 100 wide, a line of 60 starts at 20 when centred and at 40 when
            // right-aligned.
            if (style.align == TextAlign::Center) left = (layout.width - line.width) / 2;
            if (style.align == TextAlign::Right) left = layout.width - line.width;
            int top = static_cast<int>(i) * layout.lineSkip;
            // Blending rather than copying matters where outlined lines are taller than the line
            // skip and overlap the one above.
            BlendOver(sharp, DrawLine(line.text, style, pixelSize, outline), left, top, nullptr);
        }
    }
    // Soften keeps only the alpha, so the outline's colour is lost and letters and outline merge
    // into one shape.
    if (style.blurPixels > 0) return Soften(sharp, style.blurPixels);
    return sharp;
}

std::shared_ptr<Texture> SdlTextRasterizer::Rasterize(std::string_view utf8,
                                                      const TextStyle& style) {
    if (utf8.empty() || style.pixelSize <= 0) return nullptr;
    StyleKey(utf8, style, keyScratch);
    // The lookup comes before any layout, so a text already cached costs no measuring.
    if (std::shared_ptr<Texture> cached = FindCached(keyScratch)) return cached;
    // The cache needs a key of its own; copying leaves the scratch buffer in place for the next
    // call.
    std::string key = keyScratch;
    Layout layout;
    if (!LayOut(utf8, style, layout)) {
        ReportNoFontOnce();
        return nullptr;
    }
    // Happens for texts made only of spaces or line breaks; they get no texture and no cache
    // entry.
    if (layout.width <= 0 || layout.height <= 0) return nullptr;
    std::shared_ptr<Texture> texture;
    if (device.IsDrawing()) {
        texture = device.CreateTexture(Draw(layout, style));
    } else {
        // Has a size but no pixels, as nothing will be drawn. The blur margin is added by hand
        // because Soften does not run on this path.
        PixelImage sizeOnly;
        sizeOnly.width = layout.width + 2 * std::max(style.blurPixels, 0);
        sizeOnly.height = layout.height + 2 * std::max(style.blurPixels, 0);
        texture = device.CreateTexture(sizeOnly);
    }
    Remember(std::move(key), texture);
    return texture;
}

std::shared_ptr<Texture> SdlTextRasterizer::FindCached(const std::string& key) {
    auto found = cacheIndex.find(key);
    if (found == cacheIndex.end()) return nullptr;
    // Moves the entry to the front as the most recently used. Splicing relinks the list node
    // without copying it, so the iterator stored in the index stays valid.
    cacheOrder.splice(cacheOrder.begin(), cacheOrder, found->second);
    return found->second->texture;
}

void SdlTextRasterizer::Remember(std::string key, std::shared_ptr<Texture> texture) {
    // Read before the texture is moved away below, and stored in the entry so that eviction
    // subtracts exactly what was added.
    size_t bytes = texture->ByteSize();
    cacheOrder.push_front({key, std::move(texture), bytes});
    // FindCached must have missed this key first: emplace would keep an existing index entry and
    // leave the new list entry unreachable.
    cacheIndex.emplace(std::move(key), cacheOrder.begin());
    cacheBytes += bytes;
    // The newest entry always stays, even when it alone is over the byte limit.
    while (cacheOrder.size() > 1 &&
           (cacheOrder.size() > options.cacheEntryLimit || cacheBytes > options.cacheByteLimit)) {
        CacheEntry& oldest = cacheOrder.back();
        cacheBytes -= oldest.bytes;
        // The key belongs to the list entry, so the index has to be cleared before the entry is
        // removed. Dropping it gives up only the cache's share of the texture; other holders keep
        // theirs.
        cacheIndex.erase(oldest.key);
        cacheOrder.pop_back();
    }
}

}  // namespace Platform
