#include "framework/base/common_game_bus.h"

#include "platform/core/run_state.h"

namespace Ondel {

Platform::Event<bool> CommonGameBus::OnFocusChanged;
Platform::Event<> CommonGameBus::OnBackground;
Platform::Event<> CommonGameBus::OnForeground;
Platform::Event<bool> CommonGameBus::OnNotificationStatusChangedEvent;
Platform::Event<bool> CommonGameBus::OnBGMusicStatusChangedEvent;
Platform::Event<bool> CommonGameBus::OnSoundStatusChangedEvent;
Platform::Event<bool> CommonGameBus::OnVibrationStatusChangedEvent;
Platform::Event<> CommonGameBus::OnNoAdsPurchased;
Platform::Event<> CommonGameBus::OnShopScreenShown;
Platform::Event<> CommonGameBus::OnCheckDependencySuccess;
Platform::Event<> CommonGameBus::OnStorageDataSynced;
Platform::Event<> CommonGameBus::OnCurrencyRefreedEvent;
Platform::Event<const std::string&> CommonGameBus::OnSceneLoadedEvent;
Platform::Event<const std::string&> CommonGameBus::OnSceneUnLoadedEvent;
Platform::Event<> CommonGameBus::OnUserDeletedEvent;
const Platform::RunState::Entry commonGameBusRunState("CommonGameBus", [] {
    CommonGameBus::OnFocusChanged.Clear();
    CommonGameBus::OnBackground.Clear();
    CommonGameBus::OnForeground.Clear();
    CommonGameBus::OnNotificationStatusChangedEvent.Clear();
    CommonGameBus::OnBGMusicStatusChangedEvent.Clear();
    CommonGameBus::OnSoundStatusChangedEvent.Clear();
    CommonGameBus::OnVibrationStatusChangedEvent.Clear();
    CommonGameBus::OnNoAdsPurchased.Clear();
    CommonGameBus::OnShopScreenShown.Clear();
    CommonGameBus::OnCheckDependencySuccess.Clear();
    CommonGameBus::OnStorageDataSynced.Clear();
    CommonGameBus::OnCurrencyRefreedEvent.Clear();
    CommonGameBus::OnSceneLoadedEvent.Clear();
    CommonGameBus::OnSceneUnLoadedEvent.Clear();
    CommonGameBus::OnUserDeletedEvent.Clear();
});

}  // namespace Ondel
