/*
 * Creates the basic pieces of the sandbox windows, each as a child object under a given parent. A
 * button is built from the other two helpers: a placed rect with a rounded image, and a label
 * stretched over it. The references returned belong to the object tree.
 */
#include "platform/services/sandbox/sandbox_widgets.h"

#include "platform/core/game_object.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace Platform::SandboxWidgets {
namespace {

constexpr float kButtonLabelSize = 46.0f;

}  // namespace

RectTransform& PlaceCentered(GameObject& parent, const std::string& name, Vector2 center,
                             Vector2 size) {
    RectTransform& rect = AddUIChild(parent, name);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(center);
    return rect;
}

// Adds the text to the rect's own object. It is no raycast target, so a tap on a button's label
// reaches the button and is not caught by the text.
Text& AddLabel(RectTransform& rect, const std::string& content, FontWeight weight, float size,
               Color color, TextAnchor alignment) {
    auto& text = rect.gameObject().AddComponent<Text>();
    text.text = content;
    text.fontWeight = weight;
    text.fontSize = size;
    text.color = color;
    text.alignment = alignment;
    text.raycastTarget = false;
    return text;
}

Button& AddButton(GameObject& parent, const std::string& name, Vector2 center, Vector2 size,
                  const std::string& label, Color fill, Color ink, float cornerFraction) {
    RectTransform& rect = PlaceCentered(parent, name, center, size);
    auto& image = rect.gameObject().AddComponent<Image>();
    image.color = fill;
    image.sprite = Sprite::RoundedRect(cornerFraction);
    // The label has its own child object, stretched to the button's full size, so it stays centred
    // at any button size.
    RectTransform& labelRect = AddUIChild(rect.gameObject(), "Label");
    labelRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    labelRect.SetSizeDelta({});
    AddLabel(labelRect, label, FontWeight::Bold, kButtonLabelSize, ink);
    return rect.gameObject().AddComponent<Button>();
}

}  // namespace Platform::SandboxWidgets
