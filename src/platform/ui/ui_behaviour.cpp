/*
 * Sorts an object's components by kind without dynamic_cast. The constructor marks a component as
 * UI and stores its role bits; From reads the mark, and FindEnabled and UIParts::Of read the
 * roles, by which Of picks its static_cast. The bits must therefore tell the truth: a component
 * given a role without deriving from that role's class would be cast to the wrong type.
 */
#include "platform/ui/ui_behaviour.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/graphic.h"
#include "platform/ui/horizontal_or_vertical_layout_group.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace Platform {

UIBehaviour::UIBehaviour(unsigned uiRoles) : roles(uiRoles) { MarkAsUIComponent(true); }

UIBehaviour::~UIBehaviour() { MarkAsUIComponent(false); }

UIBehaviour* UIBehaviour::From(const Behaviour& component) {
    if (!component.IsUIComponent()) return nullptr;
    return static_cast<UIBehaviour*>(const_cast<Behaviour*>(&component));
}

UIBehaviour* UIBehaviour::FindEnabled(const GameObject& object, Role role) {
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        UIBehaviour* ui = From(object.ComponentAt(i));
        if (ui != nullptr && (ui->Roles() & role) != 0 && ui->Enabled()) return ui;
    }
    return nullptr;
}

UIParts UIParts::Of(const GameObject& object) {
    UIParts parts;
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        UIBehaviour* ui = UIBehaviour::From(object.ComponentAt(i));
        if (ui == nullptr) continue;
        unsigned roles = ui->Roles();
        // Separate tests rather than a chain of else, so that a component with several roles fills
        // several slots.
        if ((roles & UIBehaviour::kRectTransformRole) && parts.rectTransform == nullptr) {
            parts.rectTransform = static_cast<RectTransform*>(ui);
        }
        if ((roles & UIBehaviour::kCanvasRole) && parts.canvas == nullptr) {
            parts.canvas = static_cast<Canvas*>(ui);
        }
        if ((roles & UIBehaviour::kCanvasGroupRole) && ui->Enabled()) {
            // Tested before the slot is filled; the other way round the first group would count
            // itself as a second.
            if (parts.canvasGroup != nullptr) parts.hasSeveralGroups = true;
            if (parts.canvasGroup == nullptr) parts.canvasGroup = static_cast<CanvasGroup*>(ui);
        }
        // A disabled graphic does not take the slot, so when a disabled one comes before an
        // enabled one, the later is chosen.
        if ((roles & UIBehaviour::kGraphicRole) && parts.graphic == nullptr &&
            ui->IsActiveAndEnabled()) {
            parts.graphic = static_cast<Graphic*>(ui);
        }
        if ((roles & UIBehaviour::kSelectableRole) && parts.selectable == nullptr &&
            ui->IsActiveAndEnabled()) {
            parts.selectable = static_cast<Selectable*>(ui);
        }
        if ((roles & UIBehaviour::kRectMaskRole) && parts.rectMask == nullptr && ui->Enabled()) {
            parts.rectMask = static_cast<RectMask2D*>(ui);
        }
        if ((roles & UIBehaviour::kLayoutGroupRole) && parts.layoutGroup == nullptr &&
            ui->Enabled()) {
            parts.layoutGroup = static_cast<HorizontalOrVerticalLayoutGroup*>(ui);
        }
        if ((roles & UIBehaviour::kLayoutFitterRole) && parts.fitter == nullptr && ui->Enabled()) {
            parts.fitter = static_cast<ContentSizeFitter*>(ui);
        }
    }
    return parts;
}

}  // namespace Platform
