/*
 * Fakes for the render back end that keep data instead of making pixels. Each draw method of the
 * device packs its arguments into a UiDrawCall and passes it to Record, which adds the current
 * clip and appends it to the frame being built; EndFrame publishes that frame for tests to query.
 * Text and emoji fakes give predictable sizes, and the labels on fake textures let a recorded draw
 * be traced back to the text it shows.
 */
#include "support/ui_recording_device.h"

namespace Testing {
namespace {

constexpr float kGlyphWidthPerPixel = 0.5f;
constexpr float kLineHeightPerPixel = 1.25f;
constexpr int kFakeEmojiSide = 32;

size_t CodepointsIn(std::string_view utf8) {
    size_t count = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so the two bytes C3 A9
    // count as one code point.
    for (char byte : utf8) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

}  // namespace

// Dropping the clips too keeps an unbalanced PushClip from cutting the next frame. `lastFrame`
// stays readable until EndFrame replaces it.
void UiRecordingDevice::BeginFrame(Platform::Color) {
    frame.clear();
    clips.clear();
}

void UiRecordingDevice::EndFrame() {
    lastFrame = frame;
}

void UiRecordingDevice::Record(UiDrawCall call) {
    if (!clips.empty()) {
        // Nested clips only narrow: (0, 0, 100, 100) and then (50, 50, 100, 100) leave (50, 50,
        // 50, 50). With no clip pushed, `call.clip` stays empty, which differs from an empty rect.
        Platform::ScreenRect clip = clips.front();
        for (const Platform::ScreenRect& pushed : clips) clip = clip.Intersection(pushed);
        call.clip = clip;
    }
    frame.push_back(std::move(call));
}

void UiRecordingDevice::FillRect(const Platform::ScreenRect& rect, Platform::Color color) {
    Record({UiDrawKind::FillRect, rect, color, 0.0f, 0.0f, "rect", {}});
}

void UiRecordingDevice::FillRoundedRect(const Platform::ScreenRect& rect, float cornerRadius,
                                        Platform::Color color) {
    Record({UiDrawKind::FillRoundedRect, rect, color, cornerRadius, 0.0f, "rounded", {}});
}

void UiRecordingDevice::FillCircle(Platform::Vector2 center, float radius, Platform::Color color) {
    // Stored as the bounding square: centre (100, 100) with radius 20 becomes (80, 80, 40, 40).
    Record({UiDrawKind::FillCircle,
            {center.x - radius, center.y - radius, radius * 2.0f, radius * 2.0f},
            color,
            radius,
            0.0f,
            "circle",
            {}});
}

// Only the top colour is recorded, so tests cannot check the bottom one through the call.
void UiRecordingDevice::FillVerticalGradient(const Platform::ScreenRect& rect, Platform::Color top,
                                             Platform::Color) {
    Record({UiDrawKind::Gradient, rect, top, 0.0f, 0.0f, "gradient", {}});
}

void UiRecordingDevice::DrawTexture(const Platform::Texture& texture,
                                    const Platform::ScreenRect& destination, Platform::Color tint,
                                    float degrees, const std::optional<Platform::ScreenRect>&) {
    // The pointer form of dynamic_cast gives null for any other texture class, which is then
    // labelled "foreign". The source rect is not recorded.
    auto* fake = dynamic_cast<const UiFakeTexture*>(&texture);
    Record({UiDrawKind::Texture,
            destination,
            tint,
            0.0f,
            degrees,
            fake != nullptr ? fake->Label() : "foreign",
            {}});
}

void UiRecordingDevice::PushClip(const Platform::ScreenRect& rect) {
    clips.push_back(rect);
}

void UiRecordingDevice::PopClip() {
    // pop_back on an empty vector is undefined behaviour, so a surplus PopClip does nothing.
    if (!clips.empty()) clips.pop_back();
}

std::shared_ptr<Platform::Texture> UiRecordingDevice::CreateTexture(
    const Platform::PixelImage& image) {
    return std::make_shared<UiFakeTexture>(image.width, image.height, "image");
}

// Searches the last finished frame, in draw order; calls made since BeginFrame appear only after
// EndFrame.
std::vector<UiDrawCall> UiRecordingDevice::CallsLabelled(const std::string& label) const {
    std::vector<UiDrawCall> found;
    for (const UiDrawCall& call : lastFrame) {
        if (call.label == label) found.push_back(call);
    }
    return found;
}

std::shared_ptr<Platform::Texture> UiFakeTextRasterizer::Rasterize(
    std::string_view utf8, const Platform::TextStyle& style) {
    // Empty text yields no texture and leaves no entry in `rasterized`.
    if (utf8.empty()) return nullptr;
    rasterized.emplace_back(std::string(utf8), style);
    Platform::Vector2 size = Measure(utf8, style);
    // The casts drop fractions: three code points at pixel size 15 without outline measure 22.5 x
    // 18.75 and give a 22 x 18 texture.
    return std::make_shared<UiFakeTexture>(static_cast<int>(size.x), static_cast<int>(size.y),
                                           "text:" + std::string(utf8));
}

// The outline counts on both sides: "abc" at pixel size 20 with outline 2 is 3 * 20 * 0.5 + 4 = 34
// wide and 20 * 1.25 + 4 = 29 high.
Platform::Vector2 UiFakeTextRasterizer::Measure(std::string_view utf8,
                                                const Platform::TextStyle& style) {
    float pixels = static_cast<float>(style.pixelSize);
    float outline = 2.0f * static_cast<float>(style.outlinePixels);
    return {static_cast<float>(CodepointsIn(utf8)) * pixels * kGlyphWidthPerPixel + outline,
            pixels * kLineHeightPerPixel + outline};
}

Platform::PixelImage UiFakeEmojiSource::Render(std::string_view) {
    Platform::PixelImage image;
    image.width = kFakeEmojiSide;
    image.height = kFakeEmojiSide;
    size_t bytes = static_cast<size_t>(kFakeEmojiSide) * kFakeEmojiSide * 4;
    image.rgba = std::make_unique<uint8_t[]>(bytes);
    // Four bytes per pixel, in RGBA order and fully opaque; the text asked for makes no
    // difference.
    for (size_t i = 0; i < bytes; i += 4) {
        image.rgba[i] = 250;
        image.rgba[i + 1] = 200;
        image.rgba[i + 2] = 40;
        image.rgba[i + 3] = 255;
    }
    return image;
}

}  // namespace Testing
