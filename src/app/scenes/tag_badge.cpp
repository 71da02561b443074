#include "app/scenes/tag_badge.h"

#include <algorithm>

#include "platform/render/sprite_renderer.h"
#include "platform/render/world_text.h"

namespace App {
namespace {

int CountCharacters(std::string_view utf8) {
    // UTF-8 continuation bytes are 10xxxxxx.
    return static_cast<int>(std::count_if(utf8.begin(), utf8.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0u) != 0x80u;
    }));
}

}  // namespace

TagBadge::TagBadge() {
    ReceiveUpdates(Platform::kLateUpdate);
}

Platform::Vector2 TagBadge::SizeFor(std::string_view text, float lineHeight) const {
    float height = heightInLines * lineHeight;
    float width =
        (glyphWidth * static_cast<float>(CountCharacters(text)) + sidePadding) * lineHeight;
    return {std::max(width, height), height};
}

void TagBadge::LateUpdate() {
    Platform::SpriteRenderer* pill = badge.Get();
    if (pill == nullptr) return;
    const Platform::WorldText* text = label.Get();
    bool isShown = text != nullptr && text->Enabled() && text->isVisible && !text->text.empty();
    pill->isVisible = isShown;
    if (isShown) pill->size = SizeFor(text->text, text->lineHeight);
}

}  // namespace App
