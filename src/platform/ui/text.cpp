#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/render/render_device.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_draw_context.h"
#include "platform/ui/ui_geometry.h"
#include "platform/ui/utf8_text.h"

namespace Platform {
namespace {

// Used when the rasterizer cannot tell a height (no font).
constexpr float kFallbackLineHeightFactor = 1.36f;
constexpr const char* kLineHeightProbe = "Ag";
constexpr float kCaretWidthPixels = 2.0f;

float WidthOf(TextRasterizer& rasterizer, std::string_view text, const TextStyle& style) {
    return text.empty() ? 0.0f : rasterizer.Measure(text, style).x;
}

// Breaks one paragraph (no '\n') into lines, appending them.
void BreakParagraph(const std::string& utf8, size_t begin, size_t end, TextRasterizer& rasterizer,
                    const TextStyle& style, float wrapWidth, std::vector<Text::Line>& lines) {
    std::string_view all(utf8);
    auto widthOf = [&](size_t from, size_t to) {
        return WidthOf(rasterizer, all.substr(from, to - from), style);
    };
    if (wrapWidth <= 0.0f) {
        lines.push_back({begin, end - begin, widthOf(begin, end)});
        return;
    }
    size_t lineBegin = begin;
    size_t lineEnd = begin;
    float lineWidth = 0.0f;
    size_t wordBegin = begin;
    while (wordBegin <= end) {
        size_t wordEnd = all.find(' ', wordBegin);
        if (wordEnd == std::string_view::npos || wordEnd > end) wordEnd = end;
        float candidate = widthOf(lineBegin, wordEnd);
        if (candidate <= wrapWidth) {
            lineEnd = wordEnd;
            lineWidth = candidate;
        } else if (lineEnd > lineBegin) {
            // The word moves to a new line; the space before it is dropped.
            lines.push_back({lineBegin, lineEnd - lineBegin, lineWidth});
            lineBegin = wordBegin;
            lineEnd = wordBegin;
            lineWidth = 0.0f;
            continue;
        } else {
            // A word wider than the rect on its own: break it between letters.
            size_t cut = lineBegin;
            float cutWidth = 0.0f;
            while (cut < wordEnd) {
                size_t next = cut + Utf8Text::SequenceLength(all, cut);
                float width = widthOf(lineBegin, next);
                if (width > wrapWidth && cut > lineBegin) break;
                cut = next;
                cutWidth = width;
            }
            if (cut >= wordEnd) {
                lineEnd = wordEnd;
                lineWidth = cutWidth;
            } else {
                lines.push_back({lineBegin, cut - lineBegin, cutWidth});
                lineBegin = cut;
                lineEnd = cut;
                lineWidth = 0.0f;
                wordBegin = cut;
                continue;
            }
        }
        if (wordEnd >= end) break;
        wordBegin = wordEnd + 1;
    }
    lines.push_back({lineBegin, lineEnd - lineBegin, lineWidth});
}

}  // namespace

std::vector<Text::Line> Text::BreakLines(const std::string& utf8, TextRasterizer& rasterizer,
                                         const TextStyle& style, float wrapWidth) {
    std::vector<Line> lines;
    size_t begin = 0;
    while (true) {
        size_t end = utf8.find('\n', begin);
        if (end == std::string::npos) end = utf8.size();
        BreakParagraph(utf8, begin, end, rasterizer, style, wrapWidth, lines);
        if (end >= utf8.size()) break;
        begin = end + 1;
    }
    return lines;
}

void Text::SetCaret(int index, Color caretColor) {
    caretIndex = index;
    caretTint = caretColor;
}

const Text::Layout& Text::LayoutFor(TextRasterizer& rasterizer, const TextStyle& style,
                                    float wrapWidth) const {
    if (layout.isValid && layout.text == text && layout.style == style &&
        layout.wrapWidth == wrapWidth) {
        return layout;
    }
    layout.text = text;
    layout.style = style;
    layout.wrapWidth = wrapWidth;
    layout.lines = BreakLines(text, rasterizer, style, wrapWidth);
    float probeHeight = rasterizer.Measure(kLineHeightProbe, style).y;
    layout.lineHeight = probeHeight > 0.0f
                            ? probeHeight
                            : static_cast<float>(style.pixelSize) * kFallbackLineHeightFactor;
    layout.isValid = true;
    return layout;
}

void Text::Draw(UIDrawContext& context, const UIGeometry& geometry) const {
    if (context.system == nullptr) return;
    TextRasterizer& rasterizer = context.system->Text();
    Color tint = FinalColor(geometry);
    bool showsCaret = caretIndex >= 0;
    if (tint.a <= 0.0f && !showsCaret) return;
    float pixelsPerUnit = geometry.PixelsPerUnit();
    float exactPixels = fontSize * pixelsPerUnit;
    if (exactPixels < 1.0f) return;
    int pixelSize = RenderSystem::TextPixelSizeStep(exactPixels);
    float scale = exactPixels / static_cast<float>(pixelSize);

    TextStyle style;
    style.weight = fontWeight;
    style.pixelSize = pixelSize;
    if (outline) {
        style.outlinePixels =
            std::max(1, static_cast<int>(std::lround(outlineWidth * pixelsPerUnit / scale)));
    }
    ScreenRect box = geometry.Box();
    float wrapWidth = wrapping ? box.width / scale : 0.0f;
    const Layout& laidOut = LayoutFor(rasterizer, style, wrapWidth);

    float lineHeight = laidOut.lineHeight * lineSpacing * scale;
    size_t lineCount = std::max<size_t>(laidOut.lines.size(), 1);
    float top = box.y + (box.height - lineHeight * static_cast<float>(lineCount)) *
                            VerticalFractionFromTop(alignment);
    float degrees = geometry.Degrees();
    Vector2 shadowShift{shadowOffset.x * pixelsPerUnit, -shadowOffset.y * pixelsPerUnit};
    auto lineLeft = [&](float lineWidth) {
        return box.x + (box.width - lineWidth) * HorizontalFraction(alignment);
    };

    for (size_t i = 0; i < laidOut.lines.size() && tint.a > 0.0f; ++i) {
        const Line& line = laidOut.lines[i];
        if (line.length == 0) continue;
        std::string_view content = std::string_view(text).substr(line.begin, line.length);
        std::shared_ptr<Texture> picture = rasterizer.Rasterize(content, style);
        if (!picture) continue;
        float width = static_cast<float>(picture->Width()) * scale;
        float height = static_cast<float>(picture->Height()) * scale;
        float lineWidth = line.width * scale;
        Vector2 center =
            geometry.RotateAboutCenter({lineLeft(lineWidth) + lineWidth * 0.5f,
                                        top + (static_cast<float>(i) + 0.5f) * lineHeight});
        ScreenRect destination{center.x - width * 0.5f, center.y - height * 0.5f, width, height};
        if (shadow) {
            ScreenRect shadowed = destination;
            shadowed.x += shadowShift.x;
            shadowed.y += shadowShift.y;
            Color shade = shadowColor;
            shade.a *= tint.a;
            context.device.DrawTexture(*picture, shadowed, shade, degrees);
        }
        context.device.DrawTexture(*picture, destination, tint, degrees);
    }

    if (!showsCaret) return;
    size_t caretOffset = Utf8Text::OffsetOfIndex(text, static_cast<size_t>(caretIndex));
    size_t lineIndex = 0;
    for (size_t i = 0; i < laidOut.lines.size(); ++i) {
        if (laidOut.lines[i].begin <= caretOffset) lineIndex = i;
    }
    float x = lineLeft(0.0f);
    if (!laidOut.lines.empty()) {
        const Line& line = laidOut.lines[lineIndex];
        size_t prefixLength = std::min(caretOffset - line.begin, line.length);
        x = lineLeft(line.width * scale) +
            WidthOf(rasterizer, std::string_view(text).substr(line.begin, prefixLength), style) *
                scale;
    }
    Color caret = caretTint;
    caret.a *= geometry.groupAlpha;
    float y = top + static_cast<float>(lineIndex) * lineHeight;
    context.device.FillRect({x, y + lineHeight * 0.1f, kCaretWidthPixels, lineHeight * 0.8f},
                            caret);
}

}  // namespace Platform
