#include "platform/ui/canvas_group.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace Platform {
namespace {

// Groups from `object` up, in order, with a stop after the first that ignores its parents when
// `stopAtIgnore` is set. Disabled groups are skipped.
template <class Visit>
void ForEachGroupUp(const GameObject& object, bool stopAtIgnore, Visit&& visit) {
    for (const GameObject* node = &object; node != nullptr; node = node->Parent()) {
        for (size_t i = 0; i < node->ComponentCount(); ++i) {
            const UIBehaviour* ui = UIBehaviour::From(node->ComponentAt(i));
            if (ui == nullptr || (ui->Roles() & UIBehaviour::kCanvasGroupRole) == 0) continue;
            auto* group = static_cast<const CanvasGroup*>(ui);
            if (!group->Enabled()) continue;
            if (!visit(*group)) return;
            if (stopAtIgnore && group->ignoreParentGroups) return;
        }
    }
}

}  // namespace

float CanvasGroup::AlphaAt(const GameObject& object) {
    float product = 1.0f;
    ForEachGroupUp(object, false, [&product](const CanvasGroup& group) {
        product *= std::clamp(group.alpha, 0.0f, 1.0f);
        return true;
    });
    return product;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allows = true;
    ForEachGroupUp(object, true, [&allows](const CanvasGroup& group) {
        allows = group.interactable;
        return allows;
    });
    return allows;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool allows = true;
    ForEachGroupUp(object, true, [&allows](const CanvasGroup& group) {
        allows = group.blocksRaycasts;
        return allows;
    });
    return allows;
}

}  // namespace Platform
