#pragma once

#include "platform/core/event.h"
#include "platform/ui/selectable.h"

namespace Platform {

/// A clickable widget. onClick fires on a left-button release over the button after a press on
/// it, while it is active and interactable; a drag that a parent (a scroll view) takes over
/// cancels the click. A submit key while it is the EventSystem's selected object fires it too.
/// While held it is drawn slightly smaller, with its content.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Event<> onClick;
    /// Drawn scale while held; the change takes pressScaleSeconds of real time.
    float pressedScale = 0.94f;
    float pressScaleSeconds = 0.08f;

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit() override;
    float VisualScale() const override { return visualScale; }

protected:
    void Update() override;

private:
    float visualScale = 1.0f;
};

}  // namespace Platform
