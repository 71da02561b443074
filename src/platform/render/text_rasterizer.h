#pragma once

#include <memory>
#include <string_view>

#include "platform/core/vector.h"
#include "platform/render/render_device.h"

namespace Platform {

/// The five faces of the UI font (Inter), lightest to heaviest.
enum class FontWeight {
    Thin = 0,
    Regular = 1,
    Medium = 2,
    Bold = 3,
    Black = 4,
    Light = Thin,  // the older name of the lightest face
};

/// Where the shorter lines of a text of several lines sit inside its picture.
enum class TextAlign { Left = 0, Center = 1, Right = 2 };

/// How a run of text is shaped: face, pixel size, wrap width (0: one line per '\n'), outline,
/// line alignment, and blur (a soft picture for shadows, padded by the blur on every side).
struct TextStyle {
    FontWeight weight = FontWeight::Regular;
    int pixelSize = 32;
    int wrapWidth = 0;
    int outlinePixels = 0;
    TextAlign align = TextAlign::Left;
    int blurPixels = 0;

    constexpr bool operator==(const TextStyle&) const = default;
};

/// Turns UTF-8 text (Latin, with its accents, and Cyrillic) into textures: white glyphs (colour comes from the
/// tint), a dark outline when asked. Results are cached by text and style.
class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;
    /// Null for empty text or when no font could be loaded (logged once).
    virtual std::shared_ptr<Texture> Rasterize(std::string_view utf8, const TextStyle& style) = 0;
    /// Size in pixels the text would take, without drawing it.
    virtual Vector2 Measure(std::string_view utf8, const TextStyle& style) = 0;
};

}  // namespace Platform
