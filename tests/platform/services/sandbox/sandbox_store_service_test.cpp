/*
 * Checks the sandbox store through what it tells its listener: initialisation, purchases,
 * refusals, restores and the player's choice in the purchase dialog. Most tests call Launch, which
 * builds a store on the fixture's preferences and initialises it, then start a purchase and step a
 * frame to receive the answer. The listener turns its callbacks into strings, so a test compares
 * whole sequences. Because the preferences outlive each store, a second Launch within a test acts
 * as a later start of the game and sees what was bought before.
 */
#include "platform/services/sandbox/sandbox_store_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/store/preference_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/temp_dir.h"
#include "support/ui_fixture.h"

namespace {

using Platform::GameObject;
using Platform::SandboxStoreOutcome;
using Platform::SandboxStoreService;
using Platform::StoreProduct;
using Platform::StoreProductType;
using Platform::StorePurchaseFailureReason;
using Platform::Vector2;

// A consumable with a price, which can be bought again and again.
constexpr const char* kGems = "com.ondel.android.brolt2.gems_pack_1";
// A non-consumable with a price: owned after one purchase, refused from then on and given back by
// a restore.
constexpr const char* kNoAds = "com.ondel.android.brolt2.remove_ads";
// Asked for at initialisation but left out of the prices, so the store does not know it as a
// product for sale.
constexpr const char* kUnsold = "com.ondel.android.brolt2.gems_pack_9";

// Everything the store told its listener, in order.
class RecordingListener final : public Platform::StoreListener {
public:
    void OnInitialized() override { calls.push_back("initialized"); }
    void OnInitializeFailed(Platform::StoreInitializationFailureReason reason) override {
        calls.push_back(std::string("init failed ") + ToString(reason));
    }
    void ProcessPurchase(const StoreProduct& product) override {
        calls.push_back("purchase " + product.id);
        // Keeps a copy of the product, receipt included, so a test can read it after the callback
        // has returned.
        processed.push_back(product);
    }
    void OnPurchaseFailed(const StoreProduct& product, StorePurchaseFailureReason reason) override {
        calls.push_back("failed " + product.id + " " + ToString(reason));
    }

    std::vector<std::string> calls;
    std::vector<StoreProduct> processed;
};

// Checks the object itself first, then its children in order, and stops at the first match; null
// tells the caller that no such part exists.
GameObject* FindInTree(GameObject& object, const std::string& name) {
    if (object.Name() == name) return &object;
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        if (GameObject* found = FindInTree(object.Child(i), name)) return found;
    }
    return nullptr;
}

// A scene with its own event system fed by a scripted pointer and, under the dialog, a
// full-screen button that counts the taps reaching it; the store on a preference file.
class SandboxStoreServiceTest : public Testing::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // Opened once per test, not once per launch, which is what lets purchases carry over from
        // one Launch to the next.
        preferences = Platform::PreferenceStore::Open(dir.Path());
        LoadTestScene([this](Platform::Scene& scene) {
            events = &scene.CreateGameObject("EventSystem").AddComponent<Platform::EventSystem>();
            GameObject& canvas = AddOverlayCanvas(scene, "Game", 100).gameObject();
            Platform::Image& image = AddImageRect(canvas, "Behind", {}, {1080.0f, 1920.0f});
            image.gameObject().AddComponent<Platform::Button>().onClick.Add(
                [this] { ++tapsBehind; });
        });
        DrivePointerByFrames(*events);
    }

    // The store goes before the preferences because its options hold a plain pointer to them.
    void TearDown() override {
        service.reset();
        UITest::TearDown();
        preferences.reset();
    }

    // A fresh launch: a new store on the same preference file, initialised.
    void Launch(SandboxStoreOutcome outcome, const std::string& currency = "USD") {
        // Ends the old store before the listener it reports to is overwritten below.
        service.reset();
        Platform::SandboxStoreOptions options;
        options.outcome = outcome;
        options.currencyCode = currency;
        // The price sheet. The third product is missing on purpose, to give the tests one that is
        // requested but not sold.
        options.prices = {{kGems, 4.99}, {kNoAds, 3.99}};
        options.store = preferences.get();
        service = std::make_unique<SandboxStoreService>(std::move(options));
        // Assigning a new value empties both lists while the listener keeps its address, which is
        // what Initialize is given.
        listener = RecordingListener{};
        service->Initialize({{kGems, StoreProductType::Consumable},
                             {kNoAds, StoreProductType::NonConsumable},
                             {kUnsold, StoreProductType::Consumable}},
                            &listener);
        Step();
        ASSERT_EQ(listener.calls, std::vector<std::string>{"initialized"});
        // Drops "initialized", so that a test's expected list holds just the answers to its own
        // calls.
        listener.calls.clear();
    }

    // Finds a part of the open dialog by name and taps its middle through the event system, as a
    // player would. If the dialog or the part is missing it fails and returns before any tap is
    // queued.
    void TapOnDialog(const std::string& name) {
        GameObject* dialog = service->Dialog();
        ASSERT_NE(dialog, nullptr) << "no dialog is showing";
        GameObject* part = FindInTree(*dialog, name);
        ASSERT_NE(part, nullptr) << name;
        Platform::Vector3 corners[4];
        part->GetComponent<Platform::RectTransform>()->GetWorldCorners(corners);
        // Averages two diagonally opposite corners to get the middle.
        const Vector2 at{(corners[0].x + corners[2].x) * 0.5f,
                         (corners[0].y + corners[2].y) * 0.5f};
        QueueFrame(Down(at));
        QueueFrame(Up(at));
        Step(3);
    }

    // Declared before the preferences, so the directory is destroyed after them.
    Testing::TempDir dir;
    std::unique_ptr<Platform::PreferenceStore> preferences;
    std::unique_ptr<SandboxStoreService> service;
    RecordingListener listener;
    Platform::EventSystem* events = nullptr;
    int tapsBehind = 0;
};

// Launches once per currency and checks how one price, 4.99, is written in each.
TEST_F(SandboxStoreServiceTest, KnowsTheListedProductsWithTheirPriceTextsAndCurrency) {
    struct Case {
        const char* currency;
        const char* gemsText;
    };
    for (const Case& sample :
         {Case{"USD", "$4.99"}, Case{"EUR", "4,99 \u20ac"}, Case{"GBP", "\u00a34.99"},
          Case{"JPY", "\u00a55"}, Case{"CHF", "CHF 4.99"}}) {
        SCOPED_TRACE(sample.currency);
        Launch(SandboxStoreOutcome::Success, sample.currency);
        const StoreProduct* gems = service->FindProduct(kGems);
        ASSERT_NE(gems, nullptr);
        EXPECT_TRUE(gems->availableToPurchase);
        EXPECT_EQ(gems->localizedPriceString, sample.gemsText);
        // The numeric price stays unrounded, even for the yen, whose text says 5.
        EXPECT_DOUBLE_EQ(gems->localizedPrice, 4.99);
        EXPECT_EQ(gems->isoCurrencyCode, sample.currency);
        EXPECT_EQ(service->FindProduct(kUnsold), nullptr) << "not on the price sheet";
    }
}

TEST_F(SandboxStoreServiceTest, SellingNoneOfTheProductsFailsTheInitialisation) {
    // Built directly, since Launch sets prices and insists on a successful start. With no price
    // sheet, the one requested product cannot be sold.
    service = std::make_unique<SandboxStoreService>(Platform::SandboxStoreOptions{});
    service->Initialize({{kGems, StoreProductType::Consumable}}, &listener);
    EXPECT_TRUE(listener.calls.empty()) << "answers come from the frame loop";
    Step();
    EXPECT_EQ(listener.calls, std::vector<std::string>{"init failed NoProductsAvailable"});
    EXPECT_EQ(service->FindProduct(kGems), nullptr);
}

// Unpacks the receipt layer by layer: the outer object holds Payload as text, and that in turn
// holds the purchase under "json", again as text. Each layer therefore needs its own parse.
TEST_F(SandboxStoreServiceTest, ASuccessWritesAReceiptInTheStoresLayout) {
    Launch(SandboxStoreOutcome::Success);
    service->InitiatePurchase(kGems);
    Step();
    ASSERT_EQ(listener.calls, std::vector<std::string>{std::string("purchase ") + kGems});
    const nlohmann::json receipt = nlohmann::json::parse(listener.processed[0].receipt);
    EXPECT_EQ(receipt["Store"], "SandboxStore");
    ASSERT_TRUE(receipt["TransactionID"].is_string());
    ASSERT_TRUE(receipt["Payload"].is_string())
        << "the payload is JSON text, as the store writes it";
    const nlohmann::json payload = nlohmann::json::parse(receipt["Payload"].get<std::string>());
    ASSERT_TRUE(payload["json"].is_string());
    EXPECT_FALSE(payload["signature"].get<std::string>().empty());
    const nlohmann::json purchase = nlohmann::json::parse(payload["json"].get<std::string>());
    EXPECT_EQ(purchase["productId"], kGems);
    // The order id deep inside and the outer transaction id have to name the same purchase.
    EXPECT_EQ(purchase["orderId"], receipt["TransactionID"]);

    // Same store and same listener, so the second receipt lands at index 1 beside the first.
    service->InitiatePurchase(kGems);
    Step();
    ASSERT_EQ(listener.processed.size(), 2u);
    EXPECT_NE(nlohmann::json::parse(listener.processed[1].receipt)["TransactionID"],
              receipt["TransactionID"])
        << "every purchase of a consumable is its own transaction";
}

// Covers both sources of a failed purchase: the configured outcome and the store's own refusal.
TEST_F(SandboxStoreServiceTest, ConfiguredOutcomesAndRefusalsAnswerWithTheirReasons) {
    struct Case {
        SandboxStoreOutcome outcome;
        const char* productId;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {SandboxStoreOutcome::Failure, kGems, std::string("failed ") + kGems + " PaymentDeclined"},
        {SandboxStoreOutcome::Cancel, kGems, std::string("failed ") + kGems + " UserCancelled"},
        {SandboxStoreOutcome::Success, kUnsold,
         std::string("failed ") + kUnsold + " ProductUnavailable"},
    };
    for (const Case& sample : cases) {
        SCOPED_TRACE(sample.expected);
        Launch(sample.outcome);
        service->InitiatePurchase(sample.productId);
        Step();
        EXPECT_EQ(listener.calls, std::vector<std::string>{sample.expected});
        // A failure reaches OnPurchaseFailed alone; ProcessPurchase must not run, or the game
        // would hand out the goods.
        EXPECT_TRUE(listener.processed.empty());
    }
}

// Initialises with an empty product list, so there is nothing to sell, then tries to buy.
TEST_F(SandboxStoreServiceTest, BeforeInitialisationAPurchaseIsUnavailable) {
    service = std::make_unique<SandboxStoreService>(Platform::SandboxStoreOptions{});
    service->Initialize({}, &listener);
    Step();
    // Discards the answer to Initialize; what matters here is the reply to the purchase.
    listener.calls.clear();
    service->InitiatePurchase(kGems);
    Step();
    EXPECT_EQ(listener.calls,
              std::vector<std::string>{std::string("failed ") + kGems + " PurchasingUnavailable"});
}

// Runs the Ask outcome once per button. The product is a consumable, so the purchase in the first
// round does not get in the way of the next two, which use the same preferences.
TEST_F(SandboxStoreServiceTest, TheDialogAnswersWithTheButtonThePlayerTaps) {
    struct Case {
        const char* button;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"BuyButton", std::string("purchase ") + kGems},
        {"CancelButton", std::string("failed ") + kGems + " UserCancelled"},
        {"FailButton", std::string("failed ") + kGems + " PaymentDeclined"},
    };
    for (const Case& sample : cases) {
        SCOPED_TRACE(sample.button);
        Launch(SandboxStoreOutcome::Ask);
        // The fixture lives through the whole loop, so the count is set back for each round.
        tapsBehind = 0;
        service->InitiatePurchase(kGems);
        // The dialog is up as soon as the call returns, without a frame in between.
        ASSERT_TRUE(service->IsDialogShowing());
        Step(5);
        EXPECT_TRUE(listener.calls.empty()) << "the dialog waits for the player";
        // A tap on the backdrop must neither close the dialog nor pass through it to the game.
        TapOnDialog("Backdrop");
        EXPECT_TRUE(service->IsDialogShowing()) << "the backdrop is no answer";
        TapOnDialog(sample.button);
        EXPECT_EQ(listener.calls, std::vector<std::string>{sample.expected});
        EXPECT_EQ(tapsBehind, 0) << "the dialog keeps taps from the game";
        Step();
        EXPECT_FALSE(service->IsDialogShowing());
    }
}

// One purchase can wait at a time. The refusal names the second product and leaves the first one's
// dialog open.
TEST_F(SandboxStoreServiceTest, ASecondPurchaseWhileOneWaitsIsRefusedAndTheFirstStillAnswers) {
    Launch(SandboxStoreOutcome::Ask);
    service->InitiatePurchase(kGems);
    service->InitiatePurchase(kNoAds);
    Step();
    EXPECT_EQ(listener.calls, std::vector<std::string>{std::string("failed ") + kNoAds +
                                                       " ExistingPurchasePending"});
    // The first purchase is still alive after the refusal and gets its own answer.
    TapOnDialog("BuyButton");
    EXPECT_EQ(listener.calls.back(), std::string("purchase ") + kGems);
}

TEST_F(SandboxStoreServiceTest, OwnedNonConsumablesAreRestoredAtALaterLaunchAndNotSoldTwice) {
    Launch(SandboxStoreOutcome::Success);
    service->InitiatePurchase(kNoAds);
    // Lets the first purchase finish before the next begins; otherwise the second would be refused
    // as pending.
    Step();
    service->InitiatePurchase(kGems);
    Step();
    ASSERT_EQ(listener.processed.size(), 2u);

    // A new store on the same preferences, which is how it knows that the non-consumable is
    // already owned.
    Launch(SandboxStoreOutcome::Success);
    service->InitiatePurchase(kNoAds);
    Step();
    EXPECT_EQ(listener.calls,
              std::vector<std::string>{std::string("failed ") + kNoAds + " DuplicateTransaction"});
    // Clears the refusal, so the list below shows what the restore alone delivers.
    listener.calls.clear();

    std::vector<bool> results;
    // Restored products arrive through ProcessPurchase like new ones, while this callback reports
    // once whether the restore succeeded.
    service->RestoreTransactions([&results](bool result) { results.push_back(result); });
    Step();
    EXPECT_EQ(listener.calls, std::vector<std::string>{std::string("purchase ") + kNoAds})
        << "the consumable is not restored";
    EXPECT_EQ(results, std::vector<bool>{true});
}

}  // namespace
