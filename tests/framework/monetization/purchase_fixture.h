#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/base/common_message_popup.h"
#include "framework/base/popup_test_kit.h"
#include "framework/monetization/iap_manager.h"
#include "platform/services/sandbox/sandbox_attribution_service.h"
#include "platform/services/sandbox/sandbox_social_service.h"
#include "platform/services/sandbox/sandbox_store_service.h"
#include "support/fake_device_services.h"
#include "support/ui_fixture.h"

namespace Testing {

/// The purchase stack in a test scene: the sandbox store selling the built-in catalogue at its
/// display prices, recording attribution and social services, the UI controller with a
/// message popup, the purchase manager and its listener, and a recorder in place of the
/// game's gem and heart balances. Each test starts from a fresh run.
class PurchaseTest : public UITest {
protected:
    struct Granted {
        int gems = 0;
        int hearts = 0;
    };

    void SetUp() override;
    void TearDown() override;

    /// Builds the scene; `storeOptions` changes the sandbox store's options before it opens.
    void Open(Platform::SandboxStoreOutcome outcome = Platform::SandboxStoreOutcome::Success);
    Ondel::IAPManager& Manager() { return *Ondel::IAPManager::Instance(); }
    const Ondel::ProductInfo& Product(const std::string& id);
    /// The active message popups' records, oldest first.
    std::vector<Ondel::CommonMessage> Messages();
    /// Expected warnings are taken out of the log so the teardown does not fail on them.
    std::vector<std::string> TakeWarnings() { return TakeProblems(); }

    MemoryPrefs prefs;
    FakeDeviceServices device;
    Platform::SandboxStoreOptions storeOptions;
    std::unique_ptr<Platform::SandboxStoreService> store;
    Platform::SandboxAttributionService attribution;
    Platform::SandboxSocialService social;
    Granted granted;
    int noAdsRaised = 0;
};

}  // namespace Testing
