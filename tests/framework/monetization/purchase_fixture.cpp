/*
 * Sets up and tears down a purchase test's world, and gives the test ways to read what came of a
 * purchase. SetUp resets the run and fills the store options, the test may then change them, and
 * Open builds the store from them and loads the scene. Grants and no-ads events land in the
 * fixture's counters through callbacks, while shown messages are read from the live scene.
 */
#include "framework/monetization/purchase_fixture.h"

#include <cstdlib>

#include "framework/base/common_game_bus.h"
#include "framework/base/ui_controller.h"
#include "framework/base/ui_feedback.h"
#include "framework/monetization/ondel_iap_listener.h"
#include "framework/services/remote_config/iap_catalogue.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/run_state.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Testing {
namespace {

// Serves as the template the UI controller makes its message popup from. The base popup has to be
// built first, because the texts and the confirm button are hung under its content object.
void BuildMessagePopup(Platform::GameObject& root) {
    BuildTestPopup<Ondel::CommonMessagePopup>(root);
    auto& popup = *root.GetComponent<Ondel::CommonMessagePopup>();
    Platform::GameObject& content = popup.content->gameObject();
    auto text = [&content](const char* name) {
        return &Platform::AddUIChild(content, name).gameObject().AddComponent<Platform::Text>();
    };
    popup.txtTitle = text("txtTitle");
    popup.txtMessage = text("txtMessage");
    popup.txtConfirm = text("txtConfirm");
    Platform::GameObject& confirm = Platform::AddUIChild(content, "buttonConfirm").gameObject();
    confirm.AddComponent<Platform::Image>();
    popup.buttonConfirm = &confirm.AddComponent<Platform::Button>();
}

}  // namespace

void PurchaseTest::SetUp() {
    Platform::RunState::ResetAll();
    UITest::SetUp();
    storeOptions.currencyCode = "USD";
    // The price's first character is skipped as the currency sign before parsing, so each
    // catalogue price must start with exactly one such character.
    for (const Ondel::ProductInfo& product : Ondel::IapCatalogue::BuiltInProducts()) {
        // "$4.99" on the catalogue is 4.99 on the store's console.
        storeOptions.prices.push_back(
            {product.productId, std::strtod(product.price.c_str() + 1, nullptr)});
    }
    storeOptions.store = Platform::PlayerPrefs::InstalledStore();
    Platform::AttributionService::Install(&attribution);
    Platform::SocialService::Install(&social);
}

// The store copies nothing from later edits a test might expect to matter, so options are changed
// between SetUp and this call. The service and the reward callback are installed before the scene
// loads, so the manager and listener find them when they are created.
void PurchaseTest::Open(Platform::SandboxStoreOutcome outcome) {
    storeOptions.outcome = outcome;
    store = std::make_unique<Platform::SandboxStoreService>(storeOptions);
    Platform::StoreService::Install(store.get());
    // Amounts are added up rather than overwritten, so a reward granted twice shows: two grants of
    // 50 gems read as 100.
    Ondel::OndelIAPListener::InstallGameRewards([this](int gems, int hearts) {
        granted.gems += gems;
        granted.hearts += hearts;
    });
    LoadTestScene([](Platform::Scene& scene) {
        auto& controller =
            scene.CreateGameObject("UIController").AddComponent<Ondel::UIController>();
        controller.templatesContainer.commonMessage = {BuildMessagePopup};
        scene.CreateGameObject("UIFeedback").AddComponent<Ondel::UIFeedback>();
        scene.CreateGameObject("IAPManager").AddComponent<Ondel::IAPManager>();
        scene.CreateGameObject("OndelIAPListener").AddComponent<Ondel::OndelIAPListener>();
    });
    Ondel::CommonGameBus::OnNoAdsPurchased.Add([this] { ++noAdsRaised; });
    Step();
}

// The base teardown runs while the services are still installed. The store is then uninstalled
// before it is destroyed, so the global pointer is never left on a freed object.
void PurchaseTest::TearDown() {
    UITest::TearDown();
    Platform::StoreService::Install(nullptr);
    store.reset();
    Platform::AttributionService::Install(nullptr);
    Platform::SocialService::Install(nullptr);
    Platform::RunState::ResetAll();
}

const Ondel::ProductInfo& PurchaseTest::Product(const std::string& id) {
    const Ondel::ProductInfo* product = Manager().GetProductInfoByName(id);
    if (product == nullptr) {
        ADD_FAILURE() << id << " is not in the catalogue";
        // The failure above does not stop the test, so a reference must still be returned; a
        // static empty product outlives the call.
        static const Ondel::ProductInfo none;
        return none;
    }
    return *product;
}

std::vector<Ondel::CommonMessage> PurchaseTest::Messages() {
    std::vector<Ondel::CommonMessage> shown;
    Platform::Scene& scene = *TheEngine().Scenes().ActiveScene();
    // Only root objects are searched, and in root order, so a popup parented under another object
    // would not be listed.
    for (size_t index = 0; index < scene.RootCount(); ++index) {
        auto* popup = scene.Root(index).GetComponent<Ondel::CommonMessagePopup>();
        if (popup != nullptr && popup->gameObject().ActiveSelf()) shown.push_back(popup->message);
    }
    return shown;
}

}  // namespace Testing
