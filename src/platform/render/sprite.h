#pragma once

#include <string>
#include <string_view>

namespace Platform {

enum class SpriteKind { None, Emoji, Circle, RoundedRect, Capsule };

/// A picture without downloaded art: a colour emoji or a generated white shape (tinted when
/// drawn). `name` is free for lookups by name (an avatar list, a coin tier).
struct Sprite {
    SpriteKind kind = SpriteKind::None;
    /// UTF-8 emoji sequence, for SpriteKind::Emoji.
    std::string emoji;
    /// Corner radius as a fraction of the shorter side (0..0.5), for SpriteKind::RoundedRect.
    float cornerFraction = 0.0f;
    std::string name;

    bool operator==(const Sprite&) const = default;
    bool IsEmpty() const { return kind == SpriteKind::None; }

    static Sprite Emoji(char32_t codepoint, std::string spriteName = {});
    static Sprite Emoji(std::string_view utf8, std::string spriteName = {});
    static Sprite Circle(std::string spriteName = {});
    static Sprite RoundedRect(float cornerFraction, std::string spriteName = {});
    static Sprite Capsule(std::string spriteName = {});
};

}  // namespace Platform
