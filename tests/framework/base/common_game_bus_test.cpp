#include "framework/base/common_game_bus.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "framework/base/game_bus.h"
#include "platform/core/run_state.h"

namespace {

using Ondel::CommonGameBus;
using Ondel::GameBus;

// Each notification with a way to subscribe to it and to count its subscribers.
struct Notification {
    const char* name;
    std::function<void()> subscribe;
    std::function<int()> count;
};

template <class... Args>
Notification Of(const char* name, Platform::Event<Args...>& event) {
    return {name, [&event] { event.Add([](Args...) {}); },
            [&event] { return event.SubscriberCount(); }};
}

std::vector<Notification> EveryNotification() {
    return {Of("OnFocusChanged", CommonGameBus::OnFocusChanged),
            Of("OnBackground", CommonGameBus::OnBackground),
            Of("OnForeground", CommonGameBus::OnForeground),
            Of("OnNotificationStatusChangedEvent", CommonGameBus::OnNotificationStatusChangedEvent),
            Of("OnBGMusicStatusChangedEvent", CommonGameBus::OnBGMusicStatusChangedEvent),
            Of("OnSoundStatusChangedEvent", CommonGameBus::OnSoundStatusChangedEvent),
            Of("OnVibrationStatusChangedEvent", CommonGameBus::OnVibrationStatusChangedEvent),
            Of("OnNoAdsPurchased", CommonGameBus::OnNoAdsPurchased),
            Of("OnShopScreenShown", CommonGameBus::OnShopScreenShown),
            Of("OnCheckDependencySuccess", CommonGameBus::OnCheckDependencySuccess),
            Of("OnStorageDataSynced", CommonGameBus::OnStorageDataSynced),
            Of("OnCurrencyRefreedEvent", CommonGameBus::OnCurrencyRefreedEvent),
            Of("OnSceneLoadedEvent", CommonGameBus::OnSceneLoadedEvent),
            Of("OnSceneUnLoadedEvent", CommonGameBus::OnSceneUnLoadedEvent),
            Of("OnUserDeletedEvent", CommonGameBus::OnUserDeletedEvent),
            Of("OnLanguageChanged", GameBus::OnLanguageChanged)};
}

TEST(CommonGameBusTest, ABootDropsEverySubscriberOfTheLastOne) {
    for (const Notification& notification : EveryNotification()) notification.subscribe();
    for (const Notification& notification : EveryNotification()) {
        ASSERT_EQ(notification.count(), 1) << notification.name;
    }
    Platform::RunState::ResetAll();
    for (const Notification& notification : EveryNotification()) {
        EXPECT_EQ(notification.count(), 0) << notification.name;
    }
}

}  // namespace
