#pragma once

#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/ui/selectable.h"

namespace Platform {

class Graphic;

/// A check box: a click flips isOn and raises onValueChanged; `graphic` (the check mark) is
/// shown while on, fading over 0.1 s of real time.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Handle<Graphic> graphic;
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn; }
    /// Raises onValueChanged when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void ShowGraphic(bool isInstant);

    bool isOn = false;
    float shownAlpha = 0.0f;
};

}  // namespace Platform
