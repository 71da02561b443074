#pragma once

#include "framework/base/mono_parent.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/tween/tween_handle.h"

namespace Platform {
class Image;
class RectTransform;
}  // namespace Platform

namespace Ondel {

/// The base of every framework popup: one show/hide animation on real time, so popups move
/// while play is paused, and a deactivation 1 s of real time after a close.
class PopupBaseClass : public MonoParent {
public:
    /// Full-screen dimming behind the panel; optional.
    Platform::Handle<Platform::Image> imgBG;
    /// The panel that scales in and out; optional.
    Platform::Handle<Platform::RectTransform> content;
    /// Built on the first show and replayed forward and backward after.
    Platform::SequenceHandle popupSeq;

    /// Activates the object, which plays the show animation.
    void ShowPopup();
    /// Plays the hide animation and deactivates the object 1 s of real time later. The
    /// deactivation is not cancelled by a show within that second.
    void ClosePopup();
    void PlayShowPopupAnimation();
    void PlayHidePopupAnimation();

protected:
    void Awake() override;
    /// The activation hook: every time the object becomes active it plays the show animation
    /// and comes to the front. Subclasses that override it call this first.
    void OnEnable() override;

private:
    void BuildPopupSequence();
    Platform::Routine HideDataDelay();
};

}  // namespace Ondel
