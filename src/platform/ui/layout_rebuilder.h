#pragma once

namespace Platform {

class GameObject;
class RectTransform;

/// Runs the layout groups and size fitters of a subtree: per axis (horizontal first), sizes
/// are gathered from the leaves up, then fitters size their rects and groups place their
/// children from the top down.
class LayoutRebuilder {
public:
    /// Lays out the subtree under `layoutRoot` at once, so positions read right after (to scroll
    /// to a row) are final.
    static void ForceRebuildLayoutImmediate(RectTransform& layoutRoot);
    static void RebuildLayoutsBelow(GameObject& root);
};

}  // namespace Platform
