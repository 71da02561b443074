#include "platform/ui/layout_rebuilder.h"

#include <vector>

#include "platform/core/game_object.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/horizontal_or_vertical_layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_behaviour.h"

namespace Platform {
namespace {

struct LayoutNode {
    HorizontalOrVerticalLayoutGroup* group = nullptr;
    ContentSizeFitter* fitter = nullptr;
};

void CollectPreorder(GameObject& object, std::vector<LayoutNode>& nodes) {
    if (!object.ActiveSelf()) return;
    UIParts parts = UIParts::Of(object);
    if (parts.layoutGroup != nullptr || parts.fitter != nullptr) {
        nodes.push_back({parts.layoutGroup, parts.fitter});
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) CollectPreorder(object.Child(i), nodes);
}

void Rebuild(GameObject& root) {
    if (!root.ActiveInHierarchy()) return;
    std::vector<LayoutNode> nodes;
    CollectPreorder(root, nodes);
    if (nodes.empty()) return;
    for (int axis = 0; axis < 2; ++axis) {
        // Reverse preorder visits every node after all of its descendants.
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
            if (it->group != nullptr) it->group->CalculateLayoutInput(axis);
        }
        for (LayoutNode& node : nodes) {
            if (node.fitter != nullptr) node.fitter->SetLayout(axis);
            if (node.group != nullptr) node.group->SetLayout(axis);
        }
    }
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& layoutRoot) {
    Rebuild(layoutRoot.gameObject());
    layoutRoot.SyncSubtree();
}

void LayoutRebuilder::RebuildLayoutsBelow(GameObject& root) {
    Rebuild(root);
}

}  // namespace Platform
