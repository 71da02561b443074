/*
 * Checks a cache that turns an emoji and a pixel size into a texture, and falls back to coloured
 * placeholders when the font or the emoji is lacking. The fixture's tests work on an offscreen SDL
 * device; to judge a picture they draw its texture alone on black and read the pixels back. The
 * log is checked along with the textures, because a lack must be reported once and a normal run
 * must stay silent. Two tests without the fixture cover the headless device and the encoder that
 * turns a code point into UTF-8.
 */
#include "platform/render/emoji_atlas.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/headless/headless_render_device.h"
#include "platform/render/sdl/sdl_emoji_source.h"
#include "platform/render/sdl/sdl_render_device.h"
#include "support/log_capture.h"
#include "support/render_pixels.h"

namespace Platform {
namespace {

using Testing::PixelAt;
using Testing::Rgba;

constexpr char32_t kSmilingDevil = 0x1F608;
// The second code point is the variation selector that asks for the emoji form; in UTF-8 each of
// the two takes three bytes.
constexpr const char* kSnowflakeEmoji = "\xE2\x9D\x84\xEF\xB8\x8F";  // U+2744 U+FE0F

class EmojiAtlasTest : public testing::Test {
protected:
    void SetUp() override {
        device = SdlRenderDevice::CreateOffscreen(128, 128);
        // A fatal failure in SetUp() keeps the test body from running, so the tests and helpers
        // may use the device without checking it.
        ASSERT_NE(device, nullptr);
    }

    // The source moves into the atlas, which owns it from then on. A path without a font file is
    // allowed and leads to placeholders.
    std::unique_ptr<EmojiAtlas> MakeAtlas(std::string fontPath = SdlEmojiSource::kDefaultFontPath) {
        return std::make_unique<EmojiAtlas>(*device, std::make_unique<SdlEmojiSource>(fontPath));
    }

    // The texture drawn alone on black, 1:1.
    PixelImage Drawn(const Texture& texture) {
        // The texture lands in the top left corner, so image and texture coordinates agree. Where
        // it is transparent the opaque black stays, which is why the tests compare empty spots
        // with {0, 0, 0, 255}. The target is 128 x 128, so the texture must not be larger.
        device->BeginFrame(Color::Black());
        device->DrawTexture(
            texture,
            {0, 0, static_cast<float>(texture.Width()), static_cast<float>(texture.Height())},
            Color::White());
        device->EndFrame();
        return device->ReadPixels();
    }

    // Pixels whose channels differ widely: colour, not grey.
    static int ColourfulPixels(const PixelImage& image, int side) {
        // Looks only at the top left square, whose side must not exceed the image. A grey has
        // nearly equal channels and is left out, while a purple such as {150, 60, 200} has a
        // spread of 140 and counts.
        int count = 0;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                Rgba p = PixelAt(image, x, y);
                int high = std::max({p.r, p.g, p.b});
                int low = std::min({p.r, p.g, p.b});
                if (high - low > 80) ++count;
            }
        }
        return count;
    }

    // Atlases built on this device are locals of the tests, so they are gone before it is.
    std::unique_ptr<SdlRenderDevice> device;
    // Starts to listen when the fixture is constructed, before SetUp(), so a message from creating
    // the device would count too.
    Testing::LogCapture log{"render"};
};

TEST_F(EmojiAtlasTest, EachEmojiAndSizeIsRasterisedOnce) {
    auto atlas = MakeAtlas();
    // Without the font the atlas would hand out placeholders, and the checks below would say
    // nothing about rasterising.
    ASSERT_TRUE(atlas->HasFont()) << "fonts-noto-color-emoji is installed by scripts/setup";
    std::shared_ptr<Texture> first = atlas->Get(kSmilingDevil, 64);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Width(), 64);
    EXPECT_EQ(first->Height(), 64);
    size_t afterFirst = atlas->MemoryBytes();
    EXPECT_EQ(afterFirst, 64u * 64u * 4u);

    // Comparing shared pointers tests identity, so a second texture with equal pixels would fail.
    EXPECT_EQ(atlas->Get(kSmilingDevil, 64), first) << "the cached texture, not a new one";
    EXPECT_EQ(atlas->MemoryBytes(), afterFirst);
    EXPECT_EQ(atlas->Get(Utf8FromCodepoint(kSmilingDevil), 64), first)
        << "a code point and its UTF-8 are the same key";

    // The size is part of the key, so this is a second entry: 16384 + 4096 = 20480 bytes.
    std::shared_ptr<Texture> smaller = atlas->Get(kSmilingDevil, 32);
    EXPECT_NE(smaller, first);
    EXPECT_EQ(atlas->MemoryBytes(), afterFirst + 32u * 32u * 4u);
    EXPECT_EQ(atlas->CachedCount(), 2u);

    // Clear drops the atlas's own references, and MemoryBytes() counts what is cached, not what
    // callers still hold.
    atlas->Clear();
    EXPECT_EQ(atlas->MemoryBytes(), 0u);
    EXPECT_EQ(first->Width(), 64) << "handed-out textures stay valid";
    EXPECT_TRUE(log.Records().empty());
}

TEST_F(EmojiAtlasTest, EmojiAreDrawnInColourAndFillTheirSquare) {
    auto atlas = MakeAtlas();
    PixelImage devil = Drawn(*atlas->Get(kSmilingDevil, 96));
    EXPECT_GT(ColourfulPixels(devil, 96), 96 * 96 / 3) << "the purple devil, not a grey glyph";
    // Cropped to its visible part and centred: the middle is covered, the picture reaches
    // close to the square's edges.
    EXPECT_EQ(PixelAt(devil, 48, 60).a, 255);
    // Counts the columns that the picture covers along row 60. More than 80 of 96 leaves at most
    // 15 empty.
    int coveredColumns = 0;
    for (int x = 0; x < 96; ++x) {
        if (PixelAt(devil, x, 60) != Rgba{0, 0, 0, 255}) ++coveredColumns;
    }
    EXPECT_GT(coveredColumns, 80);
}

TEST_F(EmojiAtlasTest, SequencesWithAVariationSelectorAreTheirOwnEntries) {
    auto atlas = MakeAtlas();
    // The whole string is the key here and a single code point below, so the selector must not be
    // stripped on the way to the cache.
    std::shared_ptr<Texture> sequence = atlas->Get(kSnowflakeEmoji, 48);
    std::shared_ptr<Texture> bare = atlas->Get(0x2744, 48);
    EXPECT_NE(sequence, bare);
    EXPECT_EQ(atlas->CachedCount(), 2u);
    EXPECT_GT(ColourfulPixels(Drawn(*sequence), 48), 100) << "the blue snowflake";
    EXPECT_TRUE(log.Records().empty()) << "the font has this sequence";
}

TEST_F(EmojiAtlasTest, MissingFontGivesColouredCirclesAndOneLogLine) {
    auto atlas = MakeAtlas("/nonexistent/NotoColorEmoji.ttf");
    EXPECT_FALSE(atlas->HasFont());
    std::shared_ptr<Texture> placeholder = atlas->Get(kSmilingDevil, 40);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->Width(), 40);
    // Another emoji and another size need placeholders as well, yet the count below stays at one:
    // a missing font is reported once, not for each request.
    atlas->Get(0x1F600, 40);
    atlas->Get(kSmilingDevil, 20);
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("/nonexistent/NotoColorEmoji.ttf"));

    PixelImage drawn = Drawn(*placeholder);
    Rgba centre = PixelAt(drawn, 20, 20);
    EXPECT_GT(std::max({centre.r, centre.g, centre.b}), 150) << "a bright disc";
    // The centre of a 40 x 40 square is some 26 pixels from here, more than the largest radius of
    // 20 that fits.
    EXPECT_EQ(PixelAt(drawn, 1, 1), (Rgba{0, 0, 0, 255})) << "round: the corner is empty";
    EXPECT_EQ(atlas->Get(kSmilingDevil, 40), placeholder) << "placeholders are cached too";
}

TEST_F(EmojiAtlasTest, WithoutAnySourceItDrawsPlaceholders) {
    // A null source is allowed and is handled like a missing font: a placeholder and one warning.
    EmojiAtlas atlas(*device, nullptr);
    std::shared_ptr<Texture> texture = atlas.Get(kSmilingDevil, 16);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 16);
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 1);
}

TEST_F(EmojiAtlasTest, EmojiTheFontLacksGetAPlaceholderReportedOncePerEmoji) {
    auto atlas = MakeAtlas();
    // U+E000 opens Unicode's private use area, which has no assigned characters, so an emoji font
    // is not expected to cover it.
    constexpr char32_t kPrivateUse = 0xE000;
    std::shared_ptr<Texture> texture = atlas->Get(kPrivateUse, 32);
    ASSERT_NE(texture, nullptr);
    // The second size needs a new texture but no new report, since the warning belongs to the
    // emoji.
    atlas->Get(kPrivateUse, 64);
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 1);
    EXPECT_GT(Testing::CountPixelsUnlike(Drawn(*texture), {0, 0, 32, 32}, {0, 0, 0, 255}), 200);
}

TEST_F(EmojiAtlasTest, NonPositiveSizesGiveNothing) {
    auto atlas = MakeAtlas();
    // A size of zero or less gives null, not a placeholder, and leaves no entry behind, so callers
    // have to be ready for a null texture.
    EXPECT_EQ(atlas->Get(kSmilingDevil, 0), nullptr);
    EXPECT_EQ(atlas->Get(kSmilingDevil, -5), nullptr);
    EXPECT_EQ(atlas->CachedCount(), 0u);
}

TEST(EmojiAtlasHeadlessTest, HeadlessTexturesCarryOnlyTheirSize) {
    HeadlessRenderDevice headless;
    // A missing font stays silent here: nothing is rasterised on a device that does not draw.
    Testing::LogCapture log("render");
    EmojiAtlas atlas(headless, std::make_unique<SdlEmojiSource>("/nonexistent.ttf"));
    std::shared_ptr<Texture> texture = atlas.Get(kSmilingDevil, 48);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 48);
    EXPECT_EQ(atlas.Get(kSmilingDevil, 48), texture);
    // The bytes are worked out from the size, 48 * 48 * 4 = 9216, even though nothing was
    // rasterised.
    EXPECT_EQ(atlas.MemoryBytes(), 48u * 48u * 4u);
    EXPECT_TRUE(log.Records().empty());
}

TEST(Utf8FromCodepointTest, EncodesEveryLengthAndReplacesNonCodepoints) {
    // The cases take one, two, three and four bytes; the longest form begins above 0xFFFF.
    EXPECT_EQ(Utf8FromCodepoint(U'A'), "A");
    // 0x416 is 10000 010110 in binary: 0xC0 | 0x10 gives 0xD0, and 0x80 | 0x16 gives 0x96.
    EXPECT_EQ(Utf8FromCodepoint(0x416), "\xD0\x96");  // Cyrillic Zhe
    EXPECT_EQ(Utf8FromCodepoint(0x2744), "\xE2\x9D\x84");
    EXPECT_EQ(Utf8FromCodepoint(0x1F608), "\xF0\x9F\x98\x88");
    // A lone surrogate and a value above 0x10FFFF cannot be written in UTF-8, so both turn into
    // U+FFFD, the replacement character.
    EXPECT_EQ(Utf8FromCodepoint(0xD800), "\xEF\xBF\xBD");
    EXPECT_EQ(Utf8FromCodepoint(0x110000), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace Platform
