#pragma once

#include "platform/core/behaviour.h"

namespace Platform {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class GameObject;
class Graphic;
class HorizontalOrVerticalLayoutGroup;
class RectMask2D;
class RectTransform;
class Selectable;

/// Base of the UI components, as the engine's UIBehaviour. Each one says what part it plays and
/// is known by address, so that the UI walks (over every element several times a frame) sort an
/// object's components without a dynamic_cast for each kind.
class UIBehaviour : public Behaviour {
public:
    ~UIBehaviour() override;

    enum Role : unsigned {
        kNoRole = 0,
        kRectTransformRole = 1u << 0,
        kCanvasRole = 1u << 1,
        kCanvasGroupRole = 1u << 2,
        kGraphicRole = 1u << 3,
        kSelectableRole = 1u << 4,
        kRectMaskRole = 1u << 5,
        kLayoutGroupRole = 1u << 6,
        kLayoutFitterRole = 1u << 7,
        kLayoutElementRole = 1u << 8,
    };

    unsigned Roles() const { return roles; }
    /// `component` as a UI component, or null when it is not one.
    static UIBehaviour* From(const Behaviour& component);
    /// The first enabled component of `object` with `role`, or null.
    static UIBehaviour* FindEnabled(const GameObject& object, Role role);

protected:
    explicit UIBehaviour(unsigned uiRoles = kNoRole);

private:
    unsigned roles;
};

/// The UI parts of one object: the first of each kind (graphics and selectables only when
/// active and enabled; groups, masks and layout parts when enabled).
struct UIParts {
    RectTransform* rectTransform = nullptr;
    Canvas* canvas = nullptr;
    /// More than one group on an object is allowed; the walks then look again.
    CanvasGroup* canvasGroup = nullptr;
    bool hasSeveralGroups = false;
    Graphic* graphic = nullptr;
    Selectable* selectable = nullptr;
    RectMask2D* rectMask = nullptr;
    HorizontalOrVerticalLayoutGroup* layoutGroup = nullptr;
    ContentSizeFitter* fitter = nullptr;

    static UIParts Of(const GameObject& object);
};

}  // namespace Platform
