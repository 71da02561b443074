#pragma once

#include "framework/base/popup_base_class.h"
#include "platform/core/handle.h"

namespace Platform {
class Button;
}

namespace Ondel {

/// A popup whose only control is its close button: the press feedback, then ClosePopup.
class ClosablePopup : public PopupBaseClass {
public:
    Platform::Handle<Platform::Button> buttonClose;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void SetListeners() override;
    void RemoveListeners() override;

private:
    void OnClickClose();
};

}  // namespace Ondel
