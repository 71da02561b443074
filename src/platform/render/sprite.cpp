#include "platform/render/sprite.h"

#include "platform/render/emoji_atlas.h"

namespace Platform {

Sprite Sprite::Emoji(char32_t codepoint, std::string spriteName) {
    return Emoji(Utf8FromCodepoint(codepoint), std::move(spriteName));
}

Sprite Sprite::Emoji(std::string_view utf8, std::string spriteName) {
    Sprite sprite;
    sprite.kind = SpriteKind::Emoji;
    sprite.emoji = std::string(utf8);
    sprite.name = std::move(spriteName);
    return sprite;
}

Sprite Sprite::Circle(std::string spriteName) {
    Sprite sprite;
    sprite.kind = SpriteKind::Circle;
    sprite.name = std::move(spriteName);
    return sprite;
}

Sprite Sprite::RoundedRect(float cornerFraction, std::string spriteName) {
    Sprite sprite;
    sprite.kind = SpriteKind::RoundedRect;
    sprite.cornerFraction = cornerFraction;
    sprite.name = std::move(spriteName);
    return sprite;
}

Sprite Sprite::Capsule(std::string spriteName) {
    Sprite sprite;
    sprite.kind = SpriteKind::Capsule;
    sprite.name = std::move(spriteName);
    return sprite;
}

}  // namespace Platform
