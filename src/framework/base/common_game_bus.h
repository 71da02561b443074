#pragma once

#include <string>

#include "platform/core/event.h"

namespace Ondel {

/// The framework's notifications. Subscribers add and remove themselves; raisers invoke. Every
/// event loses its subscribers at boot.
class CommonGameBus {
public:
    /// The application gained (true) or lost focus.
    static Platform::Event<bool> OnFocusChanged;
    /// The application was paused.
    static Platform::Event<> OnBackground;
    /// The application resumed.
    static Platform::Event<> OnForeground;
    /// Settings toggles, with the new value.
    static Platform::Event<bool> OnNotificationStatusChangedEvent;
    static Platform::Event<bool> OnBGMusicStatusChangedEvent;
    static Platform::Event<bool> OnSoundStatusChangedEvent;
    static Platform::Event<bool> OnVibrationStatusChangedEvent;
    /// The remove-ads product was bought.
    static Platform::Event<> OnNoAdsPurchased;
    static Platform::Event<> OnShopScreenShown;
    /// The first cloud-SDK dependency check that succeeded.
    static Platform::Event<> OnCheckDependencySuccess;
    /// The profile was fetched or restored (or the account deleted).
    static Platform::Event<> OnStorageDataSynced;
    static Platform::Event<> OnCurrencyRefreedEvent;
    /// A scene has loaded / unloaded, with its name.
    static Platform::Event<const std::string&> OnSceneLoadedEvent;
    static Platform::Event<const std::string&> OnSceneUnLoadedEvent;
    static Platform::Event<> OnUserDeletedEvent;

protected:
    CommonGameBus() = default;
};

}  // namespace Ondel
