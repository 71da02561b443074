/*
 * Checks what a store button shows for a product and what a press on it sets off, for the general
 * button and for the one that removes ads. The fixture opens a sandbox store that accepts
 * purchases, builds both buttons by hand and steps a frame before the tests run. SetData fills the
 * texts, a press goes through the button's click event, and the store's answer needs a few more
 * frames before the grants can be read. The remove-ads button also follows two bus events, one for
 * the purchase and one for a synced profile, and swaps its price group for a tag.
 */
#include "framework/monetization/iap_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/app/input_manager.h"
#include "framework/base/common_game_bus.h"
#include "framework/monetization/purchase_fixture.h"
#include "framework/monetization/remove_ads_button.h"
#include "framework/services/profile/game_user_profile.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {

using Ondel::IAPButton;
using Ondel::ProductInfo;
using Ondel::RemoveAdsButton;

constexpr const char* kGems1 = "com.ondel.android.brolt2.gems_pack_1";
constexpr const char* kNoAds = "com.ondel.android.brolt2.remove_ads";
constexpr const char* kHearts = "com.ondel.android.brolt2.hearts_pack_1";

// A store button as the templates build one: the button, its texts, the price in a group.
template <class T>
T& BuildButton(Platform::Scene& scene, const std::string& name) {
    Platform::GameObject& root = scene.CreateGameObject(name);
    root.AddComponent<Platform::RectTransform>();
    root.AddComponent<Platform::Button>();
    T& button = root.AddComponent<T>();
    auto text = [](Platform::GameObject& parent, const char* child) {
        return &Platform::AddUIChild(parent, child).gameObject().AddComponent<Platform::Text>();
    };
    button.txtTitle = text(root, "txtTitle");
    button.txtDescription = text(root, "txtDescription");
    // The price text sits one level deeper than the other texts so that the whole group can be
    // hidden. IsPriceGroupShown depends on this, as it looks at the parent of the price text.
    Platform::GameObject& priceGroup = Platform::AddUIChild(root, "priceGroup").gameObject();
    button.txtPrice = text(priceGroup, "txtPrice");
    return button;
}

class IAPButtonTest : public Testing::PurchaseTest {
protected:
    void SetUp() override {
        PurchaseTest::SetUp();
        Open(Platform::SandboxStoreOutcome::Success);
        Platform::Scene& scene = *TheEngine().Scenes().ActiveScene();
        scene.CreateGameObject("InputManager").AddComponent<Ondel::InputManager>();
        button = &BuildButton<IAPButton>(scene, "IAPButton");
        removeAds = &BuildButton<RemoveAdsButton>(scene, "RemoveAdsButton");
        // The general button has no such tag, so it is added here and not in BuildButton.
        Platform::GameObject& tag =
            Platform::AddUIChild(removeAds->gameObject(), "tagAdsRemoved").gameObject();
        removeAds->tagAdsRemoved = tag;
        Step();
    }

    // BuildButton never sets thisButton. The component has to find the platform button on its own
    // object before a press can work.
    void Press(IAPButton& pressed) { pressed.thisButton->onClick.Invoke(); }

    bool IsPriceGroupShown() const {
        return removeAds->txtPrice->gameObject().Parent()->ActiveSelf();
    }
    bool IsTagShown() const { return removeAds->tagAdsRemoved->ActiveSelf(); }

    IAPButton* button = nullptr;
    RemoveAdsButton* removeAds = nullptr;
};

TEST_F(IAPButtonTest, ShowsTheStorePriceOverTheCataloguePriceAndTheTitleFromItsReward) {
    ProductInfo gems = Product(kGems1);
    gems.price = "$9.99";  // the store's price wins
    button->SetData(gems);
    EXPECT_EQ(button->txtPrice->text, "$4.99");
    // The title is the gem amount of the reward, not a product name.
    EXPECT_EQ(button->txtTitle->text, "220");
    EXPECT_FALSE(button->txtDescription->gameObject().ActiveSelf()) << "no offer line";
}

TEST_F(IAPButtonTest, AHeartsPackIsTitledByItsHearts) {
    button->SetData(Product(kHearts));
    EXPECT_EQ(button->txtTitle->text, "10");
}

TEST_F(IAPButtonTest, WithoutAStorePriceTheCataloguesAndThenTheBlankDefaultShow) {
    struct Case {
        const char* cataloguePrice;
        const char* shown;
    };
    for (const Case& sample : {Case{"$7.49", "$7.49"}, Case{"", "$ 0.99"}}) {
        SCOPED_TRACE(sample.shown);
        Platform::Scene& scene = *TheEngine().Scenes().ActiveScene();
        // A new button for each sample keeps a price left over from the previous one from passing
        // as the result.
        IAPButton& fresh = BuildButton<IAPButton>(scene, std::string("Fresh") + sample.shown);
        ProductInfo unsold;
        // The store has no price for this id, which makes the button fall back to the catalogue
        // price and, when that is empty, to its built-in default.
        unsold.productId = "com.ondel.android.brolt2.gems_pack_9";
        unsold.price = sample.cataloguePrice;
        unsold.rewards.coins = 50;
        fresh.SetData(unsold);
        EXPECT_EQ(fresh.txtPrice->text, sample.shown);
    }
}

TEST_F(IAPButtonTest, AnOfferLineShowsItsKeyFilledWithItsValue) {
    ProductInfo offer = Product(kGems1);
    // The value replaces the {0} in the key, so "20%" gives "20% more gems".
    offer.strikeKey = "{0} more gems";
    offer.strikeValue = "20%";
    button->SetData(offer);
    EXPECT_TRUE(button->txtDescription->gameObject().ActiveSelf());
    EXPECT_EQ(button->txtDescription->text, "20% more gems");
}

// At 100 frames a second the second press comes 0.1 s after the first and is swallowed. The third
// comes 0.33 s after the second and 0.43 s after the first, so it passes the quarter second
// whichever of the two it is measured from.
TEST_F(IAPButtonTest, TwoPressesWithinAQuarterSecondStartOnePurchase) {
    button->SetData(Product(kGems1));
    Press(*button);
    Step(10);  // 0.1 s
    Press(*button);
    Step(3);
    EXPECT_EQ(granted.gems, 220);
    Step(30);
    Press(*button);
    Step(3);
    EXPECT_EQ(granted.gems, 440) << "a press after the debounce buys again";
}

TEST_F(IAPButtonTest, OfflineAPressOpensTheNoInternetPopupAndBuysNothing) {
    device.isReachable = false;
    button->SetData(Product(kGems1));
    Press(*button);
    Step(3);
    EXPECT_EQ(granted.gems, 0);
    EXPECT_TRUE(Messages().empty()) << "no purchase popup either";
}

// Calling the handler directly shows the tag while the profile still says that ads are not
// removed. The sync event makes the button read the profile again, and the profile wins.
TEST_F(IAPButtonTest, ASyncedProfileWithAdsNotRemovedShowsThePriceAgain) {
    removeAds->SetData(Product(kNoAds));
    removeAds->OnNoAdsPurchased();
    ASSERT_TRUE(IsTagShown());
    Ondel::CommonGameBus::OnStorageDataSynced.Invoke();
    EXPECT_TRUE(IsPriceGroupShown());
    EXPECT_FALSE(IsTagShown());
}

TEST_F(IAPButtonTest, RemoveAdsAlreadyOwnedIsNotBoughtAgain) {
    // The profile is changed without going through the store, so noAdsRaised would rise only if
    // the press led to a purchase.
    Ondel::GameUserProfile::SetRemoveAds(true, kNoAds);
    removeAds->SetData(Product(kNoAds));
    EXPECT_EQ(removeAds->txtTitle->text, "Remove Ads");
    Press(*removeAds);
    Step(3);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].title, "IAP");
    EXPECT_EQ(Messages()[0].message, "Ads are already removed.");
    EXPECT_EQ(noAdsRaised, 0) << "the store was not reached";
}

// The press goes to the store, the grant marks the profile, and the button then changes its look
// without another SetData call.
TEST_F(IAPButtonTest, TheRemoveAdsButtonTradesItsPriceForTheTagOnceAdsAreRemoved) {
    removeAds->SetData(Product(kNoAds));
    EXPECT_TRUE(IsPriceGroupShown());
    EXPECT_FALSE(IsTagShown());

    Press(*removeAds);
    Step(3);
    EXPECT_TRUE(Ondel::GameUserProfile::IsAdsRemoved());
    EXPECT_FALSE(IsPriceGroupShown());
    EXPECT_TRUE(IsTagShown());

    // The same event as in the earlier sync test, with the opposite outcome: this time the profile
    // itself records the removal, so the tag stays.
    Ondel::CommonGameBus::OnStorageDataSynced.Invoke();
    EXPECT_FALSE(IsPriceGroupShown()) << "the profile still says removed";
    EXPECT_TRUE(IsTagShown());
}

}  // namespace
