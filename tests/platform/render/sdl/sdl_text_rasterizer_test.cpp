#include "platform/render/sdl/sdl_text_rasterizer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/headless/headless_render_device.h"
#include "platform/render/sdl/sdl_render_device.h"
#include "support/log_capture.h"
#include "support/render_pixels.h"
#include "support/temp_dir.h"

namespace Platform {
namespace {

using Testing::PixelAt;
using Testing::Rgba;

constexpr const char* kInterDirectory = "/usr/share/fonts/opentype/inter";
constexpr const char* kCyrillicPlay = "\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0\xD1\x82\xD1\x8C";  // Играть
constexpr const char* kLongSentence = "The quick brown fox jumps over the lazy dog again";

TextStyle Style(int pixelSize, int wrapWidth = 0, int outline = 0,
                FontWeight weight = FontWeight::Regular, TextAlign align = TextAlign::Left,
                int blur = 0) {
    TextStyle style;
    style.blurPixels = blur;
    style.weight = weight;
    style.pixelSize = pixelSize;
    style.wrapWidth = wrapWidth;
    style.outlinePixels = outline;
    style.align = align;
    return style;
}

class SdlTextRasterizerTest : public testing::Test {
protected:
    void SetUp() override {
        device = SdlRenderDevice::CreateOffscreen(400, 200);
        ASSERT_NE(device, nullptr);
        text = std::make_unique<SdlTextRasterizer>(*device);
        ASSERT_TRUE(text->FontFileFor(FontWeight::Regular).ends_with("Inter-Regular.otf"))
            << "fonts-inter is installed by scripts/setup";
        ASSERT_FALSE(text->FallbackFontFileFor(FontWeight::Regular).empty())
            << "fonts-noto-core is installed by scripts/setup";
    }

    // Pixels of `utf8` drawn white on black, at most 400 x 200.
    PixelImage Inked(std::string_view utf8, const TextStyle& style) {
        std::shared_ptr<Texture> texture = text->Rasterize(utf8, style);
        EXPECT_NE(texture, nullptr) << utf8;
        if (texture == nullptr) return {};
        return Drawn(*texture, Color::Black());
    }

    // The texture drawn at its own size on `background`, tinted white.
    PixelImage Drawn(const Texture& texture, Color background) {
        device->BeginFrame(background);
        device->DrawTexture(
            texture,
            {0, 0, static_cast<float>(texture.Width()), static_cast<float>(texture.Height())},
            Color::White());
        device->EndFrame();
        return device->ReadPixels();
    }

    std::unique_ptr<SdlRenderDevice> device;
    std::unique_ptr<SdlTextRasterizer> text;
};

TEST_F(SdlTextRasterizerTest, MeasuresLatinAndCyrillicWithoutRendering) {
    Vector2 latin = text->Measure("Play", Style(32));
    Vector2 cyrillic = text->Measure(kCyrillicPlay, Style(32));
    EXPECT_GT(latin.x, 32.0f);
    EXPECT_GT(latin.y, 32.0f);
    EXPECT_GT(cyrillic.x, latin.x) << "six wide letters against four";
    EXPECT_EQ(cyrillic.y, latin.y);
    EXPECT_EQ(text->CachedCount(), 0u) << "measuring renders nothing";
    Vector2 bigger = text->Measure("Play", Style(64));
    EXPECT_NEAR(bigger.x, latin.x * 2.0f, latin.x * 0.1f);
    EXPECT_EQ(text->Measure("", Style(32)), (Vector2{0, 0}));
}

TEST_F(SdlTextRasterizerTest, MeasureIsTheSizeOfTheRenderedPicture) {
    struct Case {
        const char* utf8;
        TextStyle style;
    };
    const Case cases[] = {
        {"Play", Style(32)},
        {"Two\nlines", Style(24)},
        {"Ends with a break\n", Style(20)},
        {kLongSentence, Style(28, 200)},
        {kLongSentence, Style(28, 200, 3, FontWeight::Bold, TextAlign::Center)},
        {"\xD0\xA1\xD1\x8A\xD0\xB5\xD1\x88\xD1\x8C \xD0\xB6\xD0\xB5 \xD0\xB5\xD1\x89\xD1\x91 "
         "\xD1\x8D\xD1\x82\xD0\xB8\xD1\x85 \xD0\xBC\xD1\x8F\xD0\xB3\xD0\xBA\xD0\xB8\xD1\x85",
         Style(30, 180)},
        {"$125", Style(40, 0, 2, FontWeight::Black)},
        {"Supercalifragilistic", Style(30, 90)},
        {"Gr\xC3\xBC\xC3\x9F" "e \xD4\x80 5", Style(30)},  // Grüße Ԁ 5: a letter from Noto Sans
        {"Soft shadow", Style(30, 0, 0, FontWeight::Bold, TextAlign::Left, 4)},
        {"Two soft\nlines", Style(26, 0, 2, FontWeight::Thin, TextAlign::Center, 3)},
    };
    for (const Case& c : cases) {
        std::shared_ptr<Texture> texture = text->Rasterize(c.utf8, c.style);
        ASSERT_NE(texture, nullptr) << c.utf8;
        Vector2 measured = text->Measure(c.utf8, c.style);
        EXPECT_EQ(measured.x, static_cast<float>(texture->Width())) << c.utf8;
        EXPECT_EQ(measured.y, static_cast<float>(texture->Height())) << c.utf8;
    }
}

TEST_F(SdlTextRasterizerTest, WrapsAtWordsWithinTheWrapWidth) {
    Vector2 oneLine = text->Measure(kLongSentence, Style(28));
    Vector2 wrapped = text->Measure(kLongSentence, Style(28, 200));
    float lineHeight = text->Measure("Play", Style(28)).y;
    EXPECT_GT(oneLine.x, 200.0f);
    EXPECT_LE(wrapped.x, 200.0f);
    EXPECT_GE(wrapped.y, lineHeight * 3.0f) << "a 600 px line in 200 px needs three lines or more";
    // A word wider than the wrap width is cut rather than overflowing.
    Vector2 cut = text->Measure("Supercalifragilistic", Style(30, 90));
    EXPECT_LE(cut.x, 90.0f);
    EXPECT_GT(cut.y, lineHeight);
    // Explicit breaks count without wrapping.
    Vector2 threeLines = text->Measure("a\nb\nc", Style(28));
    EXPECT_GT(threeLines.y, lineHeight * 2.5f);
}

TEST_F(SdlTextRasterizerTest, EachWeightHasItsOwnInterFace) {
    struct Case {
        FontWeight weight;
        const char* file;
    };
    const Case cases[] = {
        {FontWeight::Thin, "Inter-Thin.otf"},     {FontWeight::Regular, "Inter-Regular.otf"},
        {FontWeight::Medium, "Inter-Medium.otf"}, {FontWeight::Bold, "Inter-Bold.otf"},
        {FontWeight::Black, "Inter-Black.otf"},
    };
    int previousInk = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(text->FontFileFor(c.weight), std::string(kInterDirectory) + "/" + c.file);
        // Heavier faces put down more ink for the same word.
        PixelImage drawn = Inked("Weight", Style(40, 0, 0, c.weight));
        int ink = Testing::CountPixelsUnlike(drawn, {0, 0, 400, 200}, {0, 0, 0, 255}, 128);
        EXPECT_GT(ink, previousInk) << c.file;
        previousInk = ink;
    }
    EXPECT_EQ(FontWeight::Light, FontWeight::Thin) << "the older name stays usable";
}

TEST_F(SdlTextRasterizerTest, TheSevenLanguagesLettersAllHaveGlyphs) {
    // Each accented letter beside its bare letter: a face that lacked it would draw its
    // missing-glyph box, the same for all of them, or the bare letter.
    struct Case {
        const char* letter;
        const char* bare;
    };
    const Case cases[] = {
        {"\xC3\x9F", "s"},          {"\xC3\xA4", "a"}, {"\xC3\xB6", "o"}, {"\xC3\xBC", "u"},
        {"\xC3\xA9", "e"},          {"\xC3\xA8", "e"}, {"\xC3\xAA", "e"}, {"\xC3\xA7", "c"},
        {"\xC3\xA0", "a"},          {"\xC3\xB9", "u"}, {"\xC3\xB1", "n"}, {"\xC3\xA1", "a"},
        {"\xC3\xAD", "\xC4\xB1"}, {"\xC3\xB3", "o"}, {"\xC3\xBA", "u"}, {"\xC3\xA3", "a"},
        {"\xC3\xB5", "o"},          {"\xD1\x91", "\xD0\xB5"},  // ё е
        {"\xD0\x81", "\xD0\x95"},                           // Ё Е
    };
    const char* kNoGlyph = "\xEE\x80\x80";  // a private-use code point no face has
    for (FontWeight weight : {FontWeight::Thin, FontWeight::Regular, FontWeight::Black}) {
        PixelImage missing = Inked(kNoGlyph, Style(48, 0, 0, weight));
        for (const Case& c : cases) {
            PixelImage letter = Inked(c.letter, Style(48, 0, 0, weight));
            PixelImage bare = Inked(c.bare, Style(48, 0, 0, weight));
            ScreenRect area{0, 0, 100, 100};
            int letterInk = Testing::CountPixelsUnlike(letter, area, {0, 0, 0, 255}, 100);
            int bareInk = Testing::CountPixelsUnlike(bare, area, {0, 0, 0, 255}, 100);
            EXPECT_GT(letterInk, bareInk) << c.letter << " has its accent";
            EXPECT_NE(letterInk, Testing::CountPixelsUnlike(missing, area, {0, 0, 0, 255}, 100))
                << c.letter << " is not the missing-glyph box";
        }
    }
    Vector2 russian = text->Measure(
        "\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9", Style(40));
    EXPECT_GT(russian.x, text->Measure("Pycc", Style(40)).x) << "Русский";
}

TEST_F(SdlTextRasterizerTest, LettersInterLacksComeFromNotoSans) {
    // Inter has no Komi De (U+0500); Noto Sans has.
    const char* kKomiDe = "\xD4\x80";
    SdlTextRasterizerOptions interOnly;
    interOnly.fallbackFontDirectory = "/nonexistent";
    SdlTextRasterizer alone(*device, interOnly);
    ASSERT_TRUE(alone.FallbackFontFileFor(FontWeight::Regular).empty());
    auto ink = [&](SdlTextRasterizer& rasterizer, const char* utf8) {
        std::shared_ptr<Texture> texture = rasterizer.Rasterize(utf8, Style(48));
        EXPECT_NE(texture, nullptr);
        if (texture == nullptr) return PixelImage{};
        return Drawn(*texture, Color::Black());
    };
    PixelImage withNoto = ink(*text, kKomiDe);
    PixelImage withoutNoto = ink(alone, kKomiDe);
    ScreenRect area{0, 0, 100, 100};
    EXPECT_NE(Testing::CountPixelsUnlike(withNoto, area, {0, 0, 0, 255}, 100),
              Testing::CountPixelsUnlike(withoutNoto, area, {0, 0, 0, 255}, 100));
    // Letters Inter has are Inter's either way.
    EXPECT_EQ(Testing::CountPixelsUnlike(ink(*text, "R"), area, {0, 0, 0, 255}, 100),
              Testing::CountPixelsUnlike(ink(alone, "R"), area, {0, 0, 0, 255}, 100));
    // A mixed line keeps one baseline and the width of its parts.
    Vector2 mixed = text->Measure("R\xD4\x80R", Style(48));
    float parts = text->Measure("RR", Style(48)).x + text->Measure(kKomiDe, Style(48)).x;
    EXPECT_NEAR(mixed.x, parts, 3.0f);
    EXPECT_EQ(mixed.y, text->Measure("RR", Style(48)).y);
}

TEST_F(SdlTextRasterizerTest, BlurMakesASoftWiderSilhouette) {
    const TextStyle sharpStyle = Style(40, 0, 0, FontWeight::Bold);
    const TextStyle softStyle = Style(40, 0, 0, FontWeight::Bold, TextAlign::Left, 5);
    std::shared_ptr<Texture> sharp = text->Rasterize("Soft", sharpStyle);
    std::shared_ptr<Texture> soft = text->Rasterize("Soft", softStyle);
    ASSERT_NE(sharp, nullptr);
    ASSERT_NE(soft, nullptr);
    EXPECT_EQ(soft->Width(), sharp->Width() + 10);
    EXPECT_EQ(soft->Height(), sharp->Height() + 10);
    auto count = [](const PixelImage& image, int low, int high) {
        return Testing::CountPixelsWhere(image, {0, 0, 400, 200}, [&](const Rgba& p) {
            return p.r >= low && p.r <= high && p.r == p.g && p.g == p.b;
        });
    };
    PixelImage sharpDrawn = Drawn(*sharp, Color::Black());
    PixelImage softDrawn = Drawn(*soft, Color::Black());
    EXPECT_GT(count(softDrawn, 10, 245), 2 * count(sharpDrawn, 10, 245)) << "mostly half-tones";
    EXPECT_GT(count(softDrawn, 10, 255), count(sharpDrawn, 10, 255)) << "spreads out";
    EXPECT_GT(count(softDrawn, 120, 255), 0) << "still visible";
}

TEST_F(SdlTextRasterizerTest, GlyphsAreWhiteWithStraightAlphaEdges) {
    std::shared_ptr<Texture> texture = text->Rasterize("Crisp", Style(40));
    ASSERT_NE(texture, nullptr);
    PixelImage drawn = Drawn(*texture, Color::FromBytes(128, 128, 128));
    int white = 0;
    int darker = 0;
    for (int y = 0; y < texture->Height(); ++y) {
        for (int x = 0; x < texture->Width(); ++x) {
            Rgba p = PixelAt(drawn, x, y);
            if (p.r >= 250 && p.g >= 250 && p.b >= 250) ++white;
            if (p.r < 126) ++darker;
        }
    }
    EXPECT_GT(white, 100);
    EXPECT_EQ(darker, 0) << "white over grey never darkens: no premultiplied fringes";
}

TEST_F(SdlTextRasterizerTest, OutlineIsDarkAroundWhiteGlyphsAndWidensThePicture) {
    Vector2 plain = text->Measure("88", Style(48, 0, 0, FontWeight::Bold));
    std::shared_ptr<Texture> outlined = text->Rasterize("88", Style(48, 0, 3, FontWeight::Bold));
    ASSERT_NE(outlined, nullptr);
    EXPECT_EQ(outlined->Width(), static_cast<int>(plain.x) + 6);
    EXPECT_EQ(outlined->Height(), static_cast<int>(plain.y) + 6);
    PixelImage drawn = Drawn(*outlined, Color::FromBytes(68, 181, 250));
    int dark = 0;
    int white = 0;
    for (int y = 0; y < outlined->Height(); ++y) {
        for (int x = 0; x < outlined->Width(); ++x) {
            Rgba p = PixelAt(drawn, x, y);
            if (p.r < 50 && p.g < 50 && p.b < 60) ++dark;
            if (p.r > 245 && p.g > 245 && p.b > 245) ++white;
        }
    }
    EXPECT_GT(dark, 150);
    EXPECT_GT(white, 150);
}

TEST_F(SdlTextRasterizerTest, RenderedTextsAreCachedByTextAndStyle) {
    std::shared_ptr<Texture> first = text->Rasterize("Level 12", Style(32));
    EXPECT_EQ(text->Rasterize("Level 12", Style(32)), first);
    EXPECT_NE(text->Rasterize("Level 12", Style(32, 0, 0, FontWeight::Bold)), first);
    EXPECT_NE(text->Rasterize("Level 13", Style(32)), first);
    EXPECT_EQ(text->CachedCount(), 3u);
    EXPECT_EQ(text->Rasterize("", Style(32)), nullptr);
}

TEST(SdlTextRasterizerCacheTest, EvictsTheLeastRecentlyUsedPastTheLimits) {
    HeadlessRenderDevice device;
    SdlTextRasterizerOptions options;
    options.cacheEntryLimit = 2;
    SdlTextRasterizer text(device, options);
    std::shared_ptr<Texture> a = text.Rasterize("A", Style(20));
    std::shared_ptr<Texture> b = text.Rasterize("B", Style(20));
    EXPECT_EQ(text.Rasterize("A", Style(20)), a) << "touching A makes B the oldest";
    text.Rasterize("C", Style(20));
    EXPECT_EQ(text.CachedCount(), 2u);
    EXPECT_EQ(text.Rasterize("A", Style(20)), a);
    EXPECT_NE(text.Rasterize("B", Style(20)), b) << "B was evicted and is made again";

    SdlTextRasterizerOptions small;
    small.cacheByteLimit = 1;  // every entry is over it: only the newest stays
    SdlTextRasterizer tight(device, small);
    tight.Rasterize("one", Style(20));
    std::shared_ptr<Texture> two = tight.Rasterize("two", Style(20));
    EXPECT_EQ(tight.CachedCount(), 1u);
    EXPECT_EQ(tight.CachedBytes(), two->ByteSize());
}

TEST(SdlTextRasterizerHeadlessTest, HeadlessPicturesHaveTheMeasuredSize) {
    HeadlessRenderDevice device;
    SdlTextRasterizer text(device);
    std::shared_ptr<Texture> texture = text.Rasterize(kLongSentence, Style(24, 150, 2));
    ASSERT_NE(texture, nullptr);
    Vector2 measured = text.Measure(kLongSentence, Style(24, 150, 2));
    EXPECT_EQ(texture->Width(), static_cast<int>(measured.x));
    EXPECT_EQ(texture->Height(), static_cast<int>(measured.y));
}

TEST(SdlTextRasterizerFontsTest, MissingWeightsFallBackToTheNearestFace) {
    Testing::TempDir fonts;
    std::filesystem::create_symlink(std::string(kInterDirectory) + "/Inter-Regular.otf",
                                    fonts.File("Inter-Regular.otf"));
    HeadlessRenderDevice device;
    Testing::LogCapture log("render");
    SdlTextRasterizerOptions options;
    options.fontDirectory = fonts.Path();
    SdlTextRasterizer text(device, options);
    for (FontWeight weight : {FontWeight::Thin, FontWeight::Regular, FontWeight::Medium,
                              FontWeight::Bold, FontWeight::Black}) {
        EXPECT_EQ(text.FontFileFor(weight), fonts.File("Inter-Regular.otf"));
    }
    EXPECT_TRUE(log.HasLineContaining(LogLevel::Info, "no Inter Black face; using Regular"));
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 0) << "a stand-in face is not a fault";
    EXPECT_NE(text.Rasterize("Bold?", Style(20, 0, 0, FontWeight::Bold)), nullptr);
}

TEST(SdlTextRasterizerFontsTest, WithoutInterNotoSansStandsInWithOneWarning) {
    Testing::TempDir noInter;
    HeadlessRenderDevice device;
    Testing::LogCapture log("render");
    SdlTextRasterizerOptions options;
    options.fontDirectory = noInter.Path();
    SdlTextRasterizer text(device, options);
    EXPECT_TRUE(text.FontFileFor(FontWeight::Regular).ends_with("NotoSans-Regular.ttf"));
    EXPECT_TRUE(text.FontFileFor(FontWeight::Black).ends_with("NotoSans-Bold.ttf"));
    for (FontWeight weight : {FontWeight::Thin, FontWeight::Regular, FontWeight::Black}) {
        EXPECT_NE(text.Rasterize("Hall\xC3\xB6 \xD0\x81\xD0\xBB\xD0\xBA\xD0\xB0",
                                 Style(24, 0, 0, weight)),
                  nullptr);
    }
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 1);
    EXPECT_TRUE(log.HasLineContaining(LogLevel::Warning, "texts use Noto Sans"));
    EXPECT_EQ(log.CountAtLeast(LogLevel::Error), 0);
}

TEST(SdlTextRasterizerFontsTest, NoFontsAtAllDrawsNothingButStillMeasures) {
    Testing::TempDir empty;
    HeadlessRenderDevice device;
    Testing::LogCapture log("render");
    SdlTextRasterizerOptions options;
    options.fontDirectory = empty.Path();
    options.fallbackFontDirectory = empty.Path();
    SdlTextRasterizer text(device, options);
    EXPECT_EQ(text.Rasterize("Play", Style(32)), nullptr);
    EXPECT_EQ(text.Rasterize("Again", Style(32)), nullptr);
    Vector2 estimate = text.Measure("Play", Style(32));
    EXPECT_GT(estimate.x, 0.0f) << "layouts still get a size";
    EXPECT_GT(estimate.y, 0.0f);
    EXPECT_EQ(log.CountAtLeast(LogLevel::Error), 1) << "reported once";
}

}  // namespace
}  // namespace Platform
