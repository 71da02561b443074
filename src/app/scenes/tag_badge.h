#pragma once

#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/vector.h"

namespace Platform {
class SpriteRenderer;
class WorldText;
}  // namespace Platform

namespace App {

/// A dark pill behind a number tag, sized each frame to the tag's text, so the number reads on
/// any face and at any ball size. It sits on a child of the text's object and scales with it.
class TagBadge final : public Platform::Behaviour {
public:
    TagBadge();

    Platform::Handle<Platform::WorldText> label;
    Platform::Handle<Platform::SpriteRenderer> badge;
    /// Width of one character and the padding around the text, in line heights; the badge is
    /// never narrower than it is tall (a circle for one digit).
    float glyphWidth = 0.62f;
    float sidePadding = 0.45f;
    float heightInLines = 1.2f;

    /// The badge size, in the text's units, for `text` drawn at `lineHeight`.
    Platform::Vector2 SizeFor(std::string_view text, float lineHeight) const;

protected:
    /// After the tag's Update has written the number for this frame.
    void LateUpdate() override;
};

}  // namespace App
