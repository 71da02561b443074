#pragma once

#include "platform/ui/ui_behaviour.h"

namespace Platform {

class GameObject;

/// Fades and gates a subtree. Alpha multiplies into every element below, nested groups
/// together (a group that ignores its parents still takes their alpha). interactable = false
/// stops selectables below from reacting but they still catch the pointer; blocksRaycasts =
/// false lets the pointer through to what lies behind. ignoreParentGroups stops the parents'
/// interactable and blocksRaycasts from reaching below. A disabled group has no effect.
class CanvasGroup : public UIBehaviour {
public:
    CanvasGroup() : UIBehaviour(kCanvasGroupRole) {}

    /// Values outside 0..1 (an overshooting ease) are clamped when applied.
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    /// Product of the groups from `object` up, clamped to 0..1.
    static float AlphaAt(const GameObject& object);
    /// False when a group from `object` up (stopping after one that ignores its parents)
    /// is not interactable.
    static bool AllowsInteraction(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);
};

}  // namespace Platform
