#pragma once

#include "platform/render/color.h"
#include "platform/ui/ui_behaviour.h"

namespace Platform {

class RectTransform;
struct UIDrawContext;
struct UIGeometry;

/// A visible UI element. It draws in hierarchy order within its canvas (later is on top) and,
/// with raycastTarget, catches the pointer over its rect.
class Graphic : public UIBehaviour {
public:
    Graphic() : UIBehaviour(kGraphicRole) {}

    Color color = Color::White();
    bool raycastTarget = true;

    /// A second tint multiplied in at draw time, owned by transitions (a button's pressed
    /// colour, a toggle's check mark), so that they never overwrite `color`.
    Color TintColor() const { return tintColor; }
    void SetTintColor(Color tint) { tintColor = tint; }

    /// The element's rect; added with the graphic when missing.
    RectTransform& rectTransform() const;

    /// Draws into `geometry`; runs inside the UI render pass, so it must not create or destroy
    /// objects.
    virtual void Draw(UIDrawContext& context, const UIGeometry& geometry) const = 0;

protected:
    void Awake() override;
    /// color x tint x group alpha.
    Color FinalColor(const UIGeometry& geometry) const;

private:
    Color tintColor = Color::White();
};

}  // namespace Platform
