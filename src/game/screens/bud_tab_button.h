#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

namespace Platform {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace Platform

namespace Brolt {

/// One tab of the home screen's bottom bar: its rect and icon (which the bar tweens), the
/// selected background, the label, the notification dot and the lock overlay.
class BUDTabButton : public Platform::Behaviour {
public:
    Platform::Handle<Platform::RectTransform> rectTrans;
    Platform::Handle<Platform::RectTransform> iconRectTrans;
    Platform::Handle<Platform::Image> bgSelected;
    Platform::Handle<Platform::Text> labelText;
    Platform::Handle<Platform::Button> btn;
    Platform::Handle<Platform::GameObject> notificObject;
    Platform::Handle<Platform::GameObject> lockObject;
    /// True while the tab is locked.
    bool lockLevel = true;

    Platform::RectTransform* RectTrans() const { return rectTrans.Get(); }
    Platform::RectTransform* IconRectTrans() const { return iconRectTrans.Get(); }
    Platform::Text* LabelText() const { return labelText.Get(); }
    Platform::Button* Btn() const { return btn.Get(); }
    Platform::GameObject* NotificObject() const { return notificObject.Get(); }
    Platform::GameObject* LockObject() const { return lockObject.Get(); }

    /// The lock overlay shows while locked.
    void UnlockButton(bool unlock);
    /// Selecting hides the notification dot; the selected background follows the flag.
    void SelectButton(bool isSelected);
    void ShowNotificIcon(bool isShown);
};

}  // namespace Brolt
