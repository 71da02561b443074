#pragma once

#include <string>

#include "platform/core/vector.h"
#include "platform/render/color.h"
#include "platform/ui/text.h"

namespace Platform {

class Button;
class GameObject;
class RectTransform;

/// The few widgets the sandbox providers' own windows are made of (the consent form, the
/// purchase sheet, the test adverts). They stand apart from the game's UI kit, as an SDK's
/// windows do.
namespace SandboxWidgets {

/// A child rect of `size` whose centre sits `center` from the parent's centre.
RectTransform& PlaceCentered(GameObject& parent, const std::string& name, Vector2 center,
                             Vector2 size);
/// Text the pointer passes through.
Text& AddLabel(RectTransform& rect, const std::string& content, FontWeight weight, float size,
               Color color, TextAnchor alignment = TextAnchor::MiddleCenter);
/// A rounded button with a bold centred label.
Button& AddButton(GameObject& parent, const std::string& name, Vector2 center, Vector2 size,
                  const std::string& label, Color fill, Color ink, float cornerFraction);

}  // namespace SandboxWidgets
}  // namespace Platform
