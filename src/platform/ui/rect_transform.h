#pragma once

#include <string>

#include "platform/core/handle.h"
#include "platform/core/vector.h"
#include "platform/ui/rect.h"
#include "platform/ui/ui_behaviour.h"

namespace Platform {

class Canvas;
class GameObject;

enum class RectAxis { Horizontal = 0, Vertical = 1 };
enum class RectEdge { Left, Right, Top, Bottom };

/// The layout of a UI element inside its parent's rect. Anchors and pivot are normalised (0..1);
/// anchoredPosition is where the pivot sits relative to the anchor reference point, sizeDelta
/// the size beyond the distance between the anchors. Rotation, scale and the z of the position
/// are the object's Transform; its local x and y follow the anchored layout. Moving the Transform
/// directly (a world-position tween, SetParent keeping the world pose) is taken into
/// anchoredPosition at the next read. Without a parent RectTransform (a canvas root) the
/// Transform's local x and y are the anchored position.
class RectTransform final : public UIBehaviour {
public:
    RectTransform() : UIBehaviour(kRectTransformRole) {}

    /// The RectTransform of `object`, or null; cheaper than GetComponent.
    static RectTransform* Of(const GameObject& object);

    Vector2 AnchorMin() const { return anchorMin; }
    void SetAnchorMin(Vector2 value);
    Vector2 AnchorMax() const { return anchorMax; }
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 Pivot() const { return pivot; }
    void SetPivot(Vector2 value);

    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    void SetAnchoredPositionX(float x);
    void SetAnchoredPositionY(float y);
    Vector2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vector2 size);
    /// Lower-left and upper-right corners relative to the anchors.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 offset);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 offset);

    /// The rectangle in this object's own space, relative to the pivot.
    Rect GetRect() const;
    /// Lower-left, upper-left, upper-right, lower-right.
    void GetLocalCorners(Vector3 corners[4]) const;
    void GetWorldCorners(Vector3 corners[4]) const;
    /// Resizes along one axis keeping the anchors (sizeDelta absorbs the difference).
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    /// Anchors to one edge of the parent and places the rect `inset` away from it.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    /// The parent object's RectTransform, or null.
    RectTransform* ParentRectTransform() const;
    /// The nearest Canvas on this object or above it.
    Canvas* GetCanvas() const;
    /// The point of this rect's plane under a screen point (bottom-left pixels), in local
    /// units; false when the plane is not hit (edge-on, behind the camera, no canvas).
    bool ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    /// Brings the Transforms of this subtree in line with the anchored layout now. The UI runs
    /// this each frame; call it after changing a parent's size when world positions are needed
    /// before then.
    void SyncSubtree();

    /// GetRect for a given parent rect (null: none), for walks down the tree that already
    /// know it.
    Rect RectWithin(const Rect* parentRect) const;

private:
    Vector2 AnchorReference(const Rect& parentRect) const;
    /// Takes a direct move of the Transform into anchoredPosition.
    void AdoptTransform(const Rect* parentRect) const;
    void WriteTransform(const Rect* parentRect) const;
    /// Adopts a direct Transform move, applies `change` to anchoredPosition, writes it back.
    template <class Change>
    void ChangeAnchoredPosition(Change change);
    /// Adopt, then write: the Transform agrees with the layout for this parent rect.
    void Sync(const Rect* parentRect) const;
    void SyncWithin(const Rect* parentRect) const;
    static void SyncChildrenOf(const GameObject& object, const Rect* rect);
    void SyncUpward() const;
    /// The parent's rect, or null (kept in `storage`).
    const Rect* ParentRect(Rect& storage) const;

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100.0f, 100.0f};
    // Synced lazily from const reads, hence mutable.
    mutable Vector2 anchoredPosition;
    mutable Vector2 writtenLocal;
    mutable bool hasWritten = false;
    // The parent's RectTransform as last found, re-checked against the object's parent.
    mutable const GameObject* cachedParentObject = nullptr;
    mutable Handle<RectTransform> cachedParentRect;
};

/// A new active child of `parent` with a RectTransform, the usual way to start a UI element.
RectTransform& AddUIChild(GameObject& parent, std::string name);

/// The object's RectTransform, added when missing.
RectTransform& EnsureRectTransform(GameObject& object);

}  // namespace Platform
