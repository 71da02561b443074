/*
 * Follows a purchase from the request through the sandbox store to the grant, the popups and the
 * revenue reports, including the ways it can fail or arrive twice. Tests adjust the store options,
 * remote catalogue or services first, because Open brings up the manager and the store from them;
 * after that they buy, restore or call the manager directly and step frames until the answer is
 * in. The fixture adds up granted gems and hearts and counts no-ads events, so a double grant
 * shows as a wrong total. A central rule is that a consumable is granted once per transaction,
 * while a restore brings back the removal of ads but no consumables.
 */
#include "framework/monetization/iap_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/monetization/purchase_fixture.h"
#include "framework/services/currency/currency_manager.h"
#include "framework/services/prefs.h"
#include "framework/services/profile/game_user_profile.h"
#include "framework/services/remote_config/iap_catalogue.h"
#include "framework/services/remote_config/rc_real_values.h"
#include "support/log_capture.h"

namespace {

using Ondel::IAPManager;
using Ondel::ProductInfo;
using Platform::SandboxStoreOutcome;

constexpr const char* kGems1 = "com.ondel.android.brolt2.gems_pack_1";
constexpr const char* kNoAds = "com.ondel.android.brolt2.remove_ads";
constexpr const char* kHearts = "com.ondel.android.brolt2.hearts_pack_1";

class IAPManagerTest : public Testing::PurchaseTest {
protected:
    // Buys through the manager, as a store button does, and lets the store answer.
    void Buy(const std::string& id) {
        Manager().PurchaseProduct(Product(id));
        Step(3);
    }

    std::vector<std::string> Reasons() const { return reasons; }

    // Failures go unrecorded until this is called, so a test that compares reasons calls it before
    // the first purchase.
    void ListenForFailures() {
        IAPManager::OnPurchaseFailedEvent.Add(
            [this](const std::string& reason) { reasons.push_back(reason); });
    }

    std::vector<std::string> reasons;
};

TEST_F(IAPManagerTest, RegistersTheWholeCatalogueAndReportsTheStoresPricesAndCurrency) {
    // The currency has to be chosen before Open, which starts the store from these options.
    storeOptions.currencyCode = "EUR";
    Open();
    EXPECT_TRUE(Manager().IsStoreReady());
    const std::vector<ProductInfo> catalogue = Ondel::IapCatalogue::BuiltInProducts();
    ASSERT_EQ(Manager().iapManager.productInfos, catalogue);
    EXPECT_EQ(Manager().GetProductPrice(kGems1), "4,99 \u20ac");
    EXPECT_EQ(Manager().GetProductCurrency(kGems1), "EUR");
    // An unknown product gives an empty price, but its currency falls back to USD even though this
    // store deals in euros.
    EXPECT_EQ(Manager().GetProductPrice("com.ondel.android.brolt2.unknown"), "");
    EXPECT_EQ(Manager().GetProductCurrency("com.ondel.android.brolt2.unknown"), "USD");
    // Id 6 is the hearts pack, which is also its position in the catalogue counted from 0. The
    // catalogue ends there, so 7 finds nothing.
    ASSERT_NE(Manager().GetProductInfoById(6), nullptr);
    EXPECT_EQ(Manager().GetProductInfoById(6)->productId, kHearts);
    EXPECT_EQ(Manager().GetProductInfoById(7), nullptr);
    EXPECT_EQ(IAPManager::RemoveAdsKey(), kNoAds);
}

// The catalogue as the shop sells it: gem packs in the order of the shop's store cards, the
// no-ads product, and the hearts pack of the revive screen.
TEST_F(IAPManagerTest, EachCatalogueProductGrantsExactlyItsRewardOnce) {
    struct Case {
        const char* id;
        int gems;
        int hearts;
        bool removesAds;
    };
    // The order of the rows is part of the check: each row is compared with the product at the
    // same index.
    const std::vector<Case> cases = {
        {"com.ondel.android.brolt2.gems_pack_1", 220, 0, false},
        {"com.ondel.android.brolt2.gems_pack_2", 480, 0, false},
        {"com.ondel.android.brolt2.gems_pack_3", 1200, 0, false},
        {"com.ondel.android.brolt2.gems_pack_4", 2100, 0, false},
        {"com.ondel.android.brolt2.gems_pack_5", 5500, 0, false},
        {kNoAds, 0, 0, true},
        {kHearts, 0, 10, false},
    };
    Open();
    ASSERT_EQ(Manager().iapManager.productInfos.size(), cases.size());
    for (size_t index = 0; index < cases.size(); ++index) {
        const Case& sample = cases[index];
        SCOPED_TRACE(sample.id);
        EXPECT_EQ(Manager().iapManager.productInfos[index].productId, sample.id)
            << "the shop matches products to its buttons by position";
        // The totals keep growing through the loop, so what one product gave is measured as the
        // difference from these values.
        const Testing::PurchaseTest::Granted before = granted;
        const int walletBefore = Ondel::GameUserProfile::Coins();
        const int noAdsBefore = noAdsRaised;

        Buy(sample.id);
        EXPECT_EQ(granted.gems - before.gems, sample.gems);
        EXPECT_EQ(granted.hearts - before.hearts, sample.hearts);
        EXPECT_EQ(Ondel::GameUserProfile::Coins(), walletBefore) << "a pack gives no coins";
        // The no-ads product has index 5. Ads are therefore removed from that round on, and stay
        // so while the hearts pack at index 6 is bought.
        EXPECT_EQ(Ondel::GameUserProfile::IsAdsRemoved(), index >= 5);
        EXPECT_EQ(noAdsRaised - noAdsBefore, sample.removesAds ? 1 : 0);

        // The store hands the same transaction over again: nothing more.
        const Platform::StoreProduct* delivered = store->FindProduct(sample.id);
        ASSERT_NE(delivered, nullptr);
        // Handing over the product as the store last delivered it repeats the same transaction,
        // unlike a second call to Buy, which makes a new one.
        Manager().ProcessPurchase(*delivered);
        Step(3);
        // The warnings are taken in every round, so a refused repeat of one pack is not counted
        // again with the next. A repeated consumable leaves one warning; the no-ads product leaves
        // none, since owning it is a state and not an amount.
        const std::vector<std::string> warnings = TakeWarnings();
        if (sample.removesAds) {
            EXPECT_TRUE(warnings.empty()) << "owning it again changes nothing";
        } else {
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_NE(warnings[0].find("was granted before"), std::string::npos) << warnings[0];
        }
        EXPECT_EQ(granted.gems - before.gems, sample.gems);
        EXPECT_EQ(granted.hearts - before.hearts, sample.hearts);
        EXPECT_EQ(Ondel::GameUserProfile::Coins(), walletBefore);
        EXPECT_EQ(noAdsRaised - noAdsBefore, sample.removesAds ? 1 : 0);
    }
    const std::vector<Ondel::CommonMessage> shown = Messages();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front().title, "Thank You!");
}

// Two purchases of 220 make 440. The guard against double grants must go by the transaction, for
// going by the product id would block the second purchase.
TEST_F(IAPManagerTest, TheSameConsumableBoughtTwiceIsTwoPurchases) {
    Open();
    Buy(kGems1);
    Buy(kGems1);
    EXPECT_EQ(granted.gems, 440);
}

// The restore still reports success although it adds nothing: the totals stay at the 220 gems and
// 10 hearts of the two purchases.
TEST_F(IAPManagerTest, ARestoreGrantsNoConsumableAgainAndShowsTheRestorePopup) {
    Open();
    Buy(kGems1);
    Buy(kHearts);
    std::vector<bool> results;
    IAPManager::OnRestoreCompletedEvent.Add([&results](bool result) { results.push_back(result); });
    Manager().RestoreAllProducts();
    Step(3);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(granted.gems, 220);
    EXPECT_EQ(granted.hearts, 10);
    EXPECT_EQ(Messages().back().title, "Restore Purchases");
}

TEST_F(IAPManagerTest, ARestoreOfTheRemoveAdsProductRemovesAds) {
    // Bought at an earlier install: the store remembers it, the profile does not.
    Platform::PlayerPrefs::SetString(Platform::SandboxStoreService::kOwnedKey,
                                     std::string(kNoAds) + "\n");
    // The store's record of owned products is written before this call, so the store comes up
    // already owning the product.
    Open();
    // Opening the store does not remove ads by itself. This shows that the change seen below comes
    // from the restore.
    ASSERT_FALSE(Ondel::GameUserProfile::IsAdsRemoved());
    Manager().RestoreAllProducts();
    Step(3);
    EXPECT_TRUE(Ondel::GameUserProfile::IsAdsRemoved());
    EXPECT_EQ(noAdsRaised, 1);
    EXPECT_FALSE(Ondel::Prefs::IsAdsRemovedPopupShown())
        << "the one-time notice belongs to a purchase made in this run";
    EXPECT_EQ(granted.gems, 0);
}

// The restore hands the no-ads product over once more, yet events, validations and social
// purchases stay at one entry apiece. Reporting it again would count the same revenue twice.
TEST_F(IAPManagerTest, ARestoreInTheRunOfThePurchaseReportsNoSecondRevenue) {
    Open();
    Buy(kNoAds);
    ASSERT_EQ(attribution.Events().size(), 1u);
    ASSERT_EQ(social.Purchases().size(), 1u);
    Manager().RestoreAllProducts();
    Step(3);
    EXPECT_EQ(attribution.Events().size(), 1u);
    EXPECT_EQ(attribution.Validations().size(), 1u);
    EXPECT_EQ(social.Purchases().size(), 1u);
    EXPECT_TRUE(Ondel::GameUserProfile::IsAdsRemoved());
    EXPECT_EQ(noAdsRaised, 1);
}

// The stored flag marks the notice as shown, and the purchase leaves a single popup, the one that
// carries the notice.
TEST_F(IAPManagerTest, BuyingTheRemoveAdsProductShowsTheNoticeOnce) {
    Open();
    Buy(kNoAds);
    EXPECT_TRUE(Ondel::Prefs::IsAdsRemovedPopupShown());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].message, "Ads have been removed. Enjoy the game!");
}

TEST_F(IAPManagerTest, ACancelledOrFailedPurchaseGrantsNothingAndShowsTheFailure) {
    Open(SandboxStoreOutcome::Cancel);
    ListenForFailures();
    for (SandboxStoreOutcome outcome :
         {SandboxStoreOutcome::Cancel, SandboxStoreOutcome::Failure}) {
        SCOPED_TRACE(outcome == SandboxStoreOutcome::Cancel ? "cancel" : "failure");
        // The outcome is changed on the running store, so both kinds of failure are tried without
        // opening it again.
        store->SetOutcome(outcome);
        Buy(kGems1);
        Buy(kNoAds);
        EXPECT_EQ(granted.gems, 0);
        EXPECT_EQ(Ondel::GameUserProfile::Coins(), 0);
        EXPECT_FALSE(Ondel::GameUserProfile::IsAdsRemoved());
        EXPECT_EQ(noAdsRaised, 0);
        const std::string reason =
            outcome == SandboxStoreOutcome::Cancel ? "UserCancelled" : "PaymentDeclined";
        // Two reasons are expected because each round tries two products, a consumable and the
        // no-ads one.
        EXPECT_EQ(Reasons(), (std::vector<std::string>{reason, reason}));
        const std::vector<Ondel::CommonMessage> shown = Messages();
        ASSERT_GE(shown.size(), 2u);
        // Messages keeps the popups of the earlier round too, so just the last two belong to the
        // purchases made in this one.
        for (size_t index = shown.size() - 2; index < shown.size(); ++index) {
            EXPECT_EQ(shown[index].title, "Oops!");
            EXPECT_EQ(shown[index].message,
                      "The purchase could not be completed. Nothing was charged.");
        }
        // The recorded reasons are emptied so that the next round again ends with exactly two.
        reasons.clear();
    }
}

TEST_F(IAPManagerTest, TheSandboxPathsGrantAndFailAsTheStoreDoes) {
    Open();
    ListenForFailures();
    // The sandbox calls act at once: their results are read without stepping a frame, unlike a
    // purchase made through Buy.
    Manager().OnSandboxPurchaseSuccess(Product(kHearts));
    EXPECT_EQ(granted.hearts, 10);
    Manager().OnSandboxPurchaseFailure();
    EXPECT_EQ(Reasons(), std::vector<std::string>{"Sandbox Purchase Failure"});
    EXPECT_EQ(Messages().back().title, "Oops!");
    // The total is read again after the failure, which must neither add hearts nor take back those
    // already given.
    EXPECT_EQ(granted.hearts, 10);
}

TEST_F(IAPManagerTest, WithoutAReadyStoreOrAKnownProductTheStoreIsNotAsked) {
    // A store without prices sells nothing and never becomes ready, so the purchase is answered
    // with a popup and no request is made.
    storeOptions.prices.clear();
    Open();
    EXPECT_FALSE(Manager().IsStoreReady());
    Buy(kGems1);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].title, "IAP Failed");
    EXPECT_EQ(Messages()[0].message, "IAP not initialized or got some error.");
}

TEST_F(IAPManagerTest, AProductTheStoreDoesNotSellIsNotFound) {
    // Dropping one price leaves the others in place. The store can still become ready, and the
    // purchase fails on the missing product, with a popup that differs from the one in the test
    // above.
    storeOptions.prices.erase(storeOptions.prices.begin());
    Open();
    Buy(kGems1);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].title, "Product Not Found");
    EXPECT_EQ(Messages()[0].message, std::string("Product \n") + kGems1 + "\nis not found");
    EXPECT_EQ(granted.gems, 0);
}

TEST_F(IAPManagerTest, AGarbageCatalogueGivesAnEmptyStoreAndSaysSo) {
    // The text breaks off inside the list and must be set before Open, which is when the catalogue
    // is read.
    Ondel::RCRealValues::SetIapProducts("[{\"productId\": 12, oops");
    Open();
    EXPECT_TRUE(Manager().iapManager.productInfos.empty());
    EXPECT_FALSE(Manager().IsStoreReady());
    EXPECT_EQ(Manager().GetProductInfoByName(kGems1), nullptr);
    // The order matters: the first warning tells that the text could not be read, the second that
    // the catalogue is empty as a result.
    const std::vector<std::string> warnings = TakeWarnings();
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("does not read as a product list"), std::string::npos);
    EXPECT_NE(warnings[1].find("the product catalogue is empty"), std::string::npos);
}

TEST_F(IAPManagerTest, APurchaseReachesAttributionAndTheSocialSdkWithoutLoggingSecrets) {
    // Set before Open and used twice below: attribution must receive this key, and the log must
    // not contain it.
    IAPManager::googleAPIKey = "MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEAtestkey";
    Open();
    Buy(kGems1);
    ASSERT_EQ(attribution.Validations().size(), 1u);
    const auto& validation = attribution.Validations()[0];
    EXPECT_EQ(validation.publicKey, IAPManager::googleAPIKey);
    // Attribution gets the bare number and the currency code as separate values, without the
    // currency sign that the button shows.
    EXPECT_EQ(validation.price, "4.99");
    EXPECT_EQ(validation.currency, "USD");
    EXPECT_NE(validation.purchaseData.find(kGems1), std::string::npos);
    EXPECT_FALSE(validation.signature.empty());

    ASSERT_EQ(attribution.Events().size(), 1u);
    EXPECT_EQ(attribution.Events()[0].name, "af_purchase");
    // The content type is the part of the product id after its last dot, here "gems_pack_1", while
    // the content id keeps the full name.
    const Platform::ServiceParameters expected = {{"af_currency", "USD"},
                                                  {"af_revenue", "4.99"},
                                                  {"af_quantity", "1"},
                                                  {"af_content_id", kGems1},
                                                  {"af_content_type", "gems_pack_1"}};
    EXPECT_EQ(attribution.Events()[0].parameters, expected);

    ASSERT_EQ(social.Purchases().size(), 1u);
    // The social service takes the amount as a float, so it is compared with a tolerance and not
    // as text.
    EXPECT_FLOAT_EQ(social.Purchases()[0].amount, 4.99f);
    EXPECT_EQ(social.Purchases()[0].currency, "USD");
    EXPECT_EQ(social.Purchases()[0].parameters,
              (Platform::ServiceParameters{{"purchase_pack_id", kGems1}}));

    // Finding the event name first proves that the capture holds the log of this purchase. Without
    // that, the missing secrets below would prove nothing.
    EXPECT_TRUE(log.Contains("af_purchase"));
    for (const std::string& secret :
         {IAPManager::googleAPIKey, validation.signature, validation.purchaseData}) {
        EXPECT_FALSE(log.Contains(secret)) << "logged: " << secret;
    }
}

TEST_F(IAPManagerTest, ASocialSdkThatIsNotInitialisedHearsNothing) {
    // The false argument makes a service that is not initialised. It is installed before Open, in
    // time for the purchase, which must still grant its 220 gems although the report is skipped.
    Platform::SandboxSocialService offline(false);
    Platform::SocialService::Install(&offline);
    Open();
    Buy(kGems1);
    EXPECT_TRUE(offline.Purchases().empty());
    EXPECT_EQ(granted.gems, 220);
}

}  // namespace
