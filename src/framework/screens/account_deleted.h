#pragma once

#include "framework/base/popup_base_class.h"
#include "platform/core/handle.h"

namespace Platform {
class Button;
}

namespace Ondel {

/// Says that the account was deleted. Its close wipes the whole preference store and starts
/// the application again at the splash scene, as a new guest.
class AccountDeleted : public PopupBaseClass {
public:
    static constexpr float kRestartDelaySeconds = 1.0f;

    Platform::Handle<Platform::Button> btnClose;

    /// The debounce and feedback, the loader, a game-services sign-in, the close and the wipe;
    /// 1 s of real time later the loader goes and the splash scene loads.
    void OnClickClose();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void SetListeners() override;
    void RemoveListeners() override;
};

}  // namespace Ondel
