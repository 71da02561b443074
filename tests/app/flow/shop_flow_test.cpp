/*
 * Runs the booted game through its shop with scripted taps and checks what a press leaves behind:
 * stored gems and hearts, analytics lines, card texts and popups. The fixture installs a clock
 * that tests advance by hand, while the sandbox store and advert services settle how a purchase or
 * advert ends. A test calls BootOnHome first, because that is where the player's stored values are
 * put in place before the game starts, and then opens the shop and taps. The free gem tests follow
 * two stored values, the count of used claims and the countdown's start, through claims, restarts,
 * foreground returns and clock changes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/app/loader_script.h"
#include "framework/base/common_game_bus.h"
#include "framework/base/common_message_popup.h"
#include "framework/monetization/iap_button.h"
#include "framework/monetization/remove_ads_button.h"
#include "framework/services/profile/game_user_profile.h"
#include "game/core/locator.h"
#include "game/core/main_menu_screen_handler.h"
#include "game/core/player_pref_manager.h"
#include "game/core/state_manager.h"
#include "game/screens/bottom_panel.h"
#include "game/screens/bud_tab_button.h"
#include "game/screens/shop_card_gem.h"
#include "game/screens/shop_card_heart.h"
#include "game/screens/shop_card_no_ads.h"
#include "game/screens/shop_gem_reward_ad_timer.h"
#include "game/screens/shop_panel.h"
#include "game/screens/top_panel.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/input/scripted/scripted_input_source.h"
#include "platform/services/sandbox/sandbox_ad_network_service.h"
#include "platform/services/sandbox/sandbox_store_service.h"
#include "platform/store/player_prefs.h"
#include "platform/store/preference_store.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/game_app_fixture.h"

namespace {

using Brolt::Locator;
using Brolt::PlayerPrefManager;
using Brolt::ShopGemRewardAdTimer;
using Tab = Brolt::BottomPanel::Tab;

// Counted in frames, not seconds. It bounds the wait for the menu, so a boot that gets stuck fails
// its assertion instead of looping on.
constexpr int64_t kMenuFrameLimit = 400;
// 2027-01-15 12:00 UTC.
constexpr int64_t kNowMillis = 1799928000000;
// Clock steps are in milliseconds, while the timer's own fields, such as _totalTime, are compared
// in seconds.
constexpr int64_t kHourMillis = 3600 * 1000;
// Two hours, the time that gives one claim back. The value is exact as a float, so it can be
// compared with EXPECT_EQ.
constexpr float kRefillSeconds = 7200.0f;

Platform::GameObject* FindNamed(Platform::GameObject& object, const std::string& name) {
    if (object.Name() == name) return &object;
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        if (Platform::GameObject* found = FindNamed(object.Child(i), name)) return found;
    }
    return nullptr;
}

// Looks at root objects of the active scene alone. No scene, no such root and an inactive root all
// give false, so a popup that was never created reads the same as a hidden one.
bool IsRootShown(const char* name) {
    const Platform::Scene* scene = Platform::Engine::Current().Scenes().ActiveScene();
    const Platform::GameObject* root = scene != nullptr ? scene->FindRoot(name) : nullptr;
    return root != nullptr && root->ActiveInHierarchy();
}

// An empty handle counts as hidden, and testing it first keeps it from being dereferenced.
bool IsShown(const Platform::Handle<Platform::GameObject>& object) {
    return object && object->ActiveInHierarchy();
}

// The service is looked up on every call, so the result is right after a restart too. The cast is
// to a reference, so any other service in place throws std::bad_cast rather than giving null.
Platform::SandboxAdNetworkService& SandboxAds() {
    return dynamic_cast<Platform::SandboxAdNetworkService&>(Platform::AdNetworkService::Current());
}

Platform::SandboxStoreService& SandboxStore() {
    return dynamic_cast<Platform::SandboxStoreService&>(Platform::StoreService::Current());
}

// Goes through the timer's own conversion and writes the result as decimal text, the form kept
// under START_TIME_KEY. The same helper therefore serves both to plant a start before boot and to
// check the one the game saved.
std::string StoredStartTicks(int64_t utcMillis) {
    return std::to_string(ShopGemRewardAdTimer::UtcMillisToTicks(utcMillis));
}

// The whole game headless on the home screen, its shop read on a clock the test moves.
class ShopFlowTest : public Testing::GameAppTest {
protected:
    // Booting is left to the tests, since the stored values and the config have to be set before
    // the game starts.
    ShopFlowTest() { isBootedInSetUp = false; }

    void SetUp() override {
        // Installed ahead of the base set-up, so that nothing started there reads another clock.
        Platform::Clock::Install(&clock);
        GameAppTest::SetUp();
    }
    void TearDown() override {
        // The reverse of SetUp: the game goes first while the clock is still installed, then the
        // clock is taken out before this fixture, which owns it, is destroyed.
        GameAppTest::TearDown();
        Platform::Clock::Install(nullptr);
    }

    /// A returning player on the home screen, with `moreInts` and, when given, a stored
    /// countdown start, as an earlier run left them.
    void BootOnHome(std::vector<std::pair<std::string, int>> moreInts = {},
                    const std::string& configJson = "", const std::string& startTime = "") {
        // Assigned, not appended, so a second boot in the same test does not inherit the previous
        // case's extra values. Level 7 is the level_num=7 that the expected analytics lines carry.
        setup.storedInts = {{PlayerPrefManager::STORY_SHOWN, 1},
                            {PlayerPrefManager::TUTORIAL_SHOWN, 1},
                            {PlayerPrefManager::CURRENT_LEVEL, 7}};
        for (auto& stored : moreInts) setup.storedInts.push_back(std::move(stored));
        setup.configJson = configJson;
        // Tests that loop over cases call this repeatedly, so the previous run is closed before
        // its data is changed.
        ShutdownApp();
        if (!startTime.empty()) {
            // The start is a string and cannot go through storedInts, so it is written straight
            // into the store. This has to fall between ShutdownApp and BootApp: the earlier run
            // can no longer overwrite it, and the new one finds it when it starts.
            std::unique_ptr<Platform::PreferenceStore> store =
                Platform::PreferenceStore::Open(dataDir.Path());
            store->SetString(ShopGemRewardAdTimer::START_TIME_KEY, startTime);
            store->Save();
        }
        BootApp();
        ASSERT_TRUE(RunUntil([] { return Brolt::StateManager::IsOnMainMenu(); }, kMenuFrameLimit));
        StepFrames(5);
        // Drops what the boot itself logged, so later checks see only the events of the test's own
        // actions.
        log.Clear();
        analytics.Clear();
    }

    /// Restarts the game on the same data: a closed game opened again.
    void Restart() {
        // The setup is not rebuilt here, so configJson stays as the last BootOnHome left it, and
        // the clock keeps its time. Objects of the old run are gone afterwards; fetch them again
        // through the accessors below.
        ShutdownApp();
        // What the store holds now is the previous run's; nothing is written over it.
        setup.storedInts.clear();
        BootApp();
        ASSERT_TRUE(RunUntil([] { return Brolt::StateManager::IsOnMainMenu(); }, kMenuFrameLimit));
        StepFrames(5);
    }

    // These accessors walk from the Locator each time instead of caching, which is what makes them
    // usable after a restart. They dereference without a check, so the game must be on the home
    // screen first.
    static Brolt::BottomPanel& Bar() { return *Locator::mainMenuScreenHandler->GetBottomPanel(); }
    static Brolt::ShopPanel& Shop() { return *Bar().shopPanel->GetComponent<Brolt::ShopPanel>(); }
    // Gem card 0 is the one paid for with an advert; the cards sold through the store start at
    // index 1.
    static Brolt::ShopCardGem& FreeGems() { return *Shop().shopCardGems[0]; }
    static ShopGemRewardAdTimer& Timer() { return *Locator::shopGemRewardAdTimer; }

    void OpenShop() {
        Tap(Bar().TabButton(Tab::Shop)->gameObject());
        ASSERT_TRUE(Bar().shopPanel->ActiveInHierarchy());
    }

    // Sends a real pointer tap to the middle of the object's rectangle, so whatever covers the
    // card would catch it, as it would for a player. A failed ASSERT ends only this helper, and
    // the calling test runs on.
    void Tap(Platform::GameObject& object) {
        const auto* rect = Platform::RectTransform::Of(object);
        ASSERT_NE(rect, nullptr) << object.Name();
        // Past the store buttons' debounce.
        StepFrames(30);
        Pointer()->Tap(ScreenCentreOf(*rect));
        StepFrames(3);
    }

    /// Taps the free gem card and closes the advert it shows.
    void WatchFreeGemsAdvert() {
        RunGameSeconds(1.0);
        Tap(FreeGems().gameObject());
        ASSERT_NE(SandboxAds().ShownFullScreenAd(), nullptr);
        // The advert cannot be closed as soon as it shows, so the wait runs until the sandbox
        // allows it, for at most 3000 frames. Closing early would not stand for a watched advert.
        ASSERT_TRUE(RunUntil([] { return SandboxAds().CanCloseFullScreenAd(); }, 3000));
        SandboxAds().CloseFullScreenAd();
        StepFrames(3);
    }

    /// Buys through the card's press, then closes the store's message, as the player would.
    void BuyWith(Platform::GameObject& card) {
        Tap(card);
        StepFrames(5);
        Platform::Scene* scene = Platform::Engine::Current().Scenes().ActiveScene();
        // The store's message is a root of the scene, not a child of the card, so all roots are
        // searched. Popups already inactive are left alone.
        for (size_t index = 0; index < scene->RootCount(); ++index) {
            auto* popup = scene->Root(index).GetComponent<Ondel::CommonMessagePopup>();
            if (popup != nullptr && popup->gameObject().ActiveSelf()) popup->ClosePopup();
        }
        // A closed popup keeps catching taps until it goes, a second of real time later.
        StepFrames(120);
    }

    std::vector<std::string> ShopEvents() const {
        std::vector<std::string> events;
        for (const std::string& line : analytics.Lines()) {
            // The fragment fits both gem_pack_clicked and hearts_pack_clicked but not the
            // purchase_ events, so the result holds the card presses alone, in the order they were
            // logged.
            if (line.find("pack_clicked") != std::string::npos) events.push_back(line);
        }
        return events;
    }

    static int Stored(const std::string& key) { return PlayerPrefManager::GetInt(key); }

    // Declared as a member so that each test begins again at kNowMillis, whatever an earlier test
    // did to its clock.
    Platform::ManualClock clock{kNowMillis};
};

}  // namespace

namespace {

// ----- Store cards ---------------------------------------------------------------------

struct StoreCardCase {
    const char* name;
    bool isHeart;
    // Position in the shop's gem or heart card array, as isHeart selects. Heart cards 0 and 1 are
    // paid with an advert and with gems, so the store's heart pack sits at 2.
    int index;
    const char* productId;
    int gems;
    int hearts;
};

const StoreCardCase kStoreCards[] = {
    {"Gems220", false, 1, "com.ondel.android.brolt2.gems_pack_1", 220, 0},
    {"Gems480", false, 2, "com.ondel.android.brolt2.gems_pack_2", 480, 0},
    {"Gems1200", false, 3, "com.ondel.android.brolt2.gems_pack_3", 1200, 0},
    {"Gems2100", false, 4, "com.ondel.android.brolt2.gems_pack_4", 2100, 0},
    {"Gems5500", false, 5, "com.ondel.android.brolt2.gems_pack_5", 5500, 0},
    {"Hearts10", true, 2, "com.ondel.android.brolt2.hearts_pack_1", 0, 10},
};

Platform::GameObject& CardObject(Brolt::ShopPanel& shop, const StoreCardCase& card) {
    return card.isHeart ? shop.shopCardHearts[card.index]->gameObject()
                        : shop.shopCardGems[card.index]->gameObject();
}

const Ondel::IAPButton* StoreButtonOf(Brolt::ShopPanel& shop, const StoreCardCase& card) {
    return card.isHeart ? shop.shopCardHearts[card.index]->storeButton.Get()
                        : shop.shopCardGems[card.index]->storeButton.Get();
}

// All six cards are bought in one run, so balances add up and are compared with the value read
// just before each purchase. The second card, for example, starts at 220 gems and must end at 220
// + 480 = 700. A grant made twice would show as 1180.
TEST_F(ShopFlowTest, EachStoreCardHoldsItsCatalogueProductAndBuysItOnceOnSuccess) {
    BootOnHome();
    OpenShop();
    for (const StoreCardCase& card : kStoreCards) {
        SCOPED_TRACE(card.name);
        const Ondel::IAPButton* button = StoreButtonOf(Shop(), card);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->thisProduct.productId, card.productId) << "catalogue order";
        SandboxStore().SetOutcome(Platform::SandboxStoreOutcome::Success);
        const int gemsBefore = Stored(PlayerPrefManager::PLAYER_GEMS);
        const int heartsBefore = Stored(PlayerPrefManager::PLAYER_HEARTS);
        // Cleared for each card, so the comparisons below demand exactly one click and one success
        // event for this purchase.
        log.Clear();
        analytics.Clear();
        BuyWith(CardObject(Shop(), card));
        EXPECT_EQ(Stored(PlayerPrefManager::PLAYER_GEMS), gemsBefore + card.gems)
            << "granted once, by the purchase listener alone";
        EXPECT_EQ(Stored(PlayerPrefManager::PLAYER_HEARTS), heartsBefore + card.hearts);
        const std::string event = card.isHeart ? "hearts_pack_clicked level_num=7 heart_pack_id="
                                               : "gem_pack_clicked level_num=7 gem_pack_id=";
        EXPECT_EQ(ShopEvents(), std::vector<std::string>{event + card.productId});
        EXPECT_EQ(analytics.Lines("purchase_"),
                  std::vector<std::string>{
                      "purchase_success sign_in_state=guest user_type= level_num=7 "
                      "purchase_pack_id=" +
                      std::string(card.productId)});
    }
}

// Runs both bad outcomes over the six cards without rebooting. Nothing may be granted in any of
// the twelve rounds, so the balances can be compared with plain 0 instead of a value read before
// the press.
TEST_F(ShopFlowTest, ACancelledOrFailedStorePurchaseGrantsNothing) {
    const Platform::SandboxStoreOutcome outcomes[] = {Platform::SandboxStoreOutcome::Cancel,
                                                      Platform::SandboxStoreOutcome::Failure};
    BootOnHome();
    OpenShop();
    for (const Platform::SandboxStoreOutcome outcome : outcomes) {
        for (const StoreCardCase& card : kStoreCards) {
            SCOPED_TRACE(std::string(card.name) +
                         (outcome == Platform::SandboxStoreOutcome::Cancel ? " cancel" : " fail"));
            SandboxStore().SetOutcome(outcome);
            log.Clear();
            analytics.Clear();
            BuyWith(CardObject(Shop(), card));
            EXPECT_EQ(ShopEvents().size(), 1u) << "the press reached the card";
            EXPECT_TRUE(analytics.Named("purchase_success").empty());
            const auto failed = analytics.Named("purchase_failed");
            // Fatal, because the lines below index into the first event and its fourth parameter.
            ASSERT_EQ(failed.size(), 1u);
            ASSERT_EQ(failed[0].params.size(), 4u);
            // rfind with position 0 can match only at the very start, which makes this a prefix
            // test. The prefix ends in a bare \"=\" because the fourth parameter has an empty
            // name; its value, the reason, is left open and only has to be non-empty.
            EXPECT_EQ(failed[0].Line().rfind(
                          "purchase_failed sign_in_state=guest user_type= level_num=7 =", 0),
                      0u)
                << failed[0].Line();
            EXPECT_FALSE(failed[0].params[3].second.empty()) << "the reason, under an empty name";
            EXPECT_EQ(Stored(PlayerPrefManager::PLAYER_GEMS), 0);
            EXPECT_EQ(Stored(PlayerPrefManager::PLAYER_HEARTS), 0);
        }
    }
}

TEST_F(ShopFlowTest, TheNoAdsCardRemovesAdsOnceBoughtAndIsGoneFromThenOn) {
    BootOnHome();
    OpenShop();
    Brolt::ShopCardNoAds& card = *Shop().shopCardNoAds;
    ASSERT_TRUE(card.gameObject().ActiveInHierarchy());
    EXPECT_EQ(card.priceText->text, "$3.99");
    EXPECT_EQ(Shop().btnRemoveAds->thisProduct.productId, "com.ondel.android.brolt2.remove_ads");

    // The cancelled purchase comes first, while the offer still exists; once bought, the card is
    // gone and could not be tapped again.
    SandboxStore().SetOutcome(Platform::SandboxStoreOutcome::Cancel);
    BuyWith(card.gameObject());
    EXPECT_FALSE(Ondel::GameUserProfile::IsAdsRemoved());
    EXPECT_TRUE(card.gameObject().ActiveInHierarchy()) << "a cancelled purchase keeps the offer";

    SandboxStore().SetOutcome(Platform::SandboxStoreOutcome::Success);
    // Without this the click of the cancelled attempt would still be in the list and the
    // single-line comparison below would fail.
    log.Clear();
    analytics.Clear();
    BuyWith(card.gameObject());
    EXPECT_TRUE(Ondel::GameUserProfile::IsAdsRemoved());
    // ActiveSelf reads the card's own switch. ActiveInHierarchy would also be false if merely the
    // panel around it were closed.
    EXPECT_FALSE(card.gameObject().ActiveSelf());
    EXPECT_EQ(analytics.Lines("remove_ad"),
              std::vector<std::string>{
                  "remove_ad_puchase_clicked sign_in_state=guest user_type= level_num=7"});

    // From here the card reference above belongs to the closed run, so the card is looked up again
    // through Shop().
    Restart();
    OpenShop();
    EXPECT_FALSE(Shop().shopCardNoAds->gameObject().ActiveSelf()) << "still gone after a restart";
}

TEST_F(ShopFlowTest, TheNoAdsCardIsHiddenWhileTheGamesOwnFlagIsSet) {
    // No purchase takes place in this run: the stored flag alone has to hide the card.
    BootOnHome({{PlayerPrefManager::NO_ADS_PURCHASED, 1}});
    OpenShop();
    EXPECT_FALSE(Shop().shopCardNoAds->gameObject().ActiveSelf());
}

// ----- Heart cards -----------------------------------------------------------------------

TEST_F(ShopFlowTest, HeartsForGemsNeedTheWholePrice) {
    struct Case {
        int gems;
        int gemsAfter;
        int heartsAfter;
    };
    // Exactly the price buys; one gem short buys nothing.
    const Case cases[] = {{50, 0, 1}, {49, 49, 0}, {120, 70, 1}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.gems);
        // Hearts are stored as 0 explicitly, because the case before may have left one in the same
        // data directory. The price is 50: 120 gems leave 70 and one heart, while 49 gems leave
        // both counts as they were.
        BootOnHome(
            {{PlayerPrefManager::PLAYER_GEMS, test.gems}, {PlayerPrefManager::PLAYER_HEARTS, 0}});
        OpenShop();
        Brolt::ShopCardHeart& card = *Shop().shopCardHearts[1];
        EXPECT_EQ(card.quantityText->text, "x1");
        EXPECT_EQ(card.priceText->text, "50");
        Tap(card.gameObject());
        EXPECT_EQ(Stored(PlayerPrefManager::PLAYER_GEMS), test.gemsAfter);
        EXPECT_EQ(Stored(PlayerPrefManager::PLAYER_HEARTS), test.heartsAfter);
        EXPECT_TRUE(Bar().shopPanel->ActiveInHierarchy()) << "a short purchase stays in the shop";
        // The press is logged even when the gems fall short, and it carries gem_purchase where the
        // store cards carry a product id.
        EXPECT_EQ(ShopEvents(), std::vector<std::string>{
                                    "hearts_pack_clicked level_num=7 heart_pack_id=gem_purchase"});
    }
}

TEST_F(ShopFlowTest, TheHeartAdvertPaysEachTimeItCloses) {
    BootOnHome();
    OpenShop();
    Brolt::ShopCardHeart& card = *Shop().shopCardHearts[0];
    EXPECT_EQ(card.priceText->text, "FREE");
    // Three rounds go past the two claims the free gem card allows, which shows that hearts have
    // no such limit. In round two the count must still be 1 while the advert is up and become 2
    // only after it closes.
    for (int watched = 1; watched <= 3; ++watched) {
        SCOPED_TRACE(watched);
        RunGameSeconds(1.0);
        Tap(card.gameObject());
        EXPECT_EQ(Stored(PlayerPrefManager::PLAYER_HEARTS), watched - 1) << "paid on close";
        ASSERT_NE(SandboxAds().ShownFullScreenAd(), nullptr);
        ASSERT_TRUE(RunUntil([] { return SandboxAds().CanCloseFullScreenAd(); }, 3000));
        SandboxAds().CloseFullScreenAd();
        StepFrames(3);
        EXPECT_EQ(Stored(PlayerPrefManager::PLAYER_HEARTS), watched) << "not rationed";
        EXPECT_FALSE(Ondel::LoaderScript::Instance()->content->ActiveSelf());
    }
}

// ----- Adverts unavailable ----------------------------------------------------------------

TEST_F(ShopFlowTest, WithNoAdvertReadyTheAdvertCardsShowNoVideoAndGrantNothing) {
    // An AdFill of 0 keeps adverts from being ready while the network itself is up, so the cards
    // must answer with the no-video popup, not the no-internet one.
    BootOnHome({}, R"({"AdFill": 0})");
    OpenShop();
    RunGameSeconds(1.0);
    Platform::GameObject* cards[] = {&FreeGems().gameObject(),
                                     &Shop().shopCardHearts[0]->gameObject()};
    for (Platform::GameObject* card : cards) {
        SCOPED_TRACE(card->Name());
        Tap(*card);
        EXPECT_EQ(SandboxAds().ShownFullScreenAd(), nullptr);
        EXPECT_TRUE(IsRootShown("VideoNotFoundPopup"));
        EXPECT_FALSE(Ondel::LoaderScript::Instance()->content->ActiveSelf());
        StepFrames(200);
    }
    EXPECT_EQ(Stored(PlayerPrefManager::PLAYER_GEMS), 0);
    EXPECT_EQ(Stored(PlayerPrefManager::PLAYER_HEARTS), 0);
    EXPECT_EQ(Stored(PlayerPrefManager::SHOP_GEM_RV_CONSUMED), 0) << "no claim used";
    // The countdown belongs to a claim, not to a press, so a press that shows no advert must not
    // leave a start time behind.
    EXPECT_FALSE(Platform::PlayerPrefs::HasKey(ShopGemRewardAdTimer::START_TIME_KEY));
}

TEST_F(ShopFlowTest, WithoutNetworkTheAdvertCardsShowNoInternetAndFireNothing) {
    BootOnHome({}, R"({"Offline": true})");
    OpenShop();
    Tap(FreeGems().gameObject());
    EXPECT_TRUE(IsRootShown("NoInternetPopup"));
    EXPECT_EQ(SandboxAds().ShownFullScreenAd(), nullptr);
    // An offline press leaves no click event at all, unlike a heart press with too few gems, which
    // is still logged.
    EXPECT_TRUE(ShopEvents().empty());
    EXPECT_EQ(Stored(PlayerPrefManager::SHOP_GEM_RV_CONSUMED), 0);
}

// ----- Free gems and their refill --------------------------------------------------------

TEST_F(ShopFlowTest, TwoFreeGemAdvertsUseTheRationAndStartATwoHourCountdown) {
    // Nothing about the ration is stored beforehand, so the card starts with both claims. The
    // label counts claims left, 2/2, 1/2 and 0/2, while SHOP_GEM_RV_CONSUMED counts them the other
    // way, up to 2.
    BootOnHome();
    OpenShop();
    EXPECT_EQ(FreeGems().quantityText->text, "50");
    EXPECT_EQ(FreeGems().rewardCardPriceText->text, "FREE 2/2");
    EXPECT_FALSE(IsShown(FreeGems().countDownTimer));

    WatchFreeGemsAdvert();
    EXPECT_EQ(Stored(PlayerPrefManager::PLAYER_GEMS), 50);
    EXPECT_EQ(FreeGems().rewardCardPriceText->text, "FREE 1/2");
    // The first claim already starts the countdown, although another claim is left; the disabled
    // look waits until both are used.
    EXPECT_TRUE(IsShown(FreeGems().countDownTimer));
    EXPECT_FALSE(IsShown(FreeGems().bgDisabled)) << "one claim is left";
    // An exact match is possible because the test has not advanced its clock since boot.
    EXPECT_EQ(Platform::PlayerPrefs::GetString(ShopGemRewardAdTimer::START_TIME_KEY),
              StoredStartTicks(kNowMillis));

    WatchFreeGemsAdvert();
    EXPECT_EQ(Stored(PlayerPrefManager::PLAYER_GEMS), 100);
    EXPECT_EQ(Stored(PlayerPrefManager::SHOP_GEM_RV_CONSUMED), 2);
    EXPECT_EQ(FreeGems().rewardCardPriceText->text, "FREE 0/2");
    EXPECT_TRUE(IsShown(FreeGems().bgDisabled));
    EXPECT_TRUE(IsShown(FreeGems().claimedTextObj));
    EXPECT_EQ(Timer()._totalTime, kRefillSeconds);
    // Only hours and minutes are compared, so the few seconds that pass during the adverts do not
    // matter.
    EXPECT_EQ(FreeGems().countDownTimerText->text.substr(0, 5), "01:59")
        << "the first claim's countdown carries on: " << FreeGems().countDownTimerText->text;

    // A third press shows no advert.
    RunGameSeconds(1.0);
    Tap(FreeGems().gameObject());
    EXPECT_EQ(SandboxAds().ShownFullScreenAd(), nullptr);
    EXPECT_EQ(Stored(PlayerPrefManager::PLAYER_GEMS), 100);
}

TEST_F(ShopFlowTest, TheCountdownKeepsRunningWhileTheGameIsClosed) {
    BootOnHome();
    OpenShop();
    WatchFreeGemsAdvert();
    WatchFreeGemsAdvert();
    ASSERT_EQ(Stored(PlayerPrefManager::SHOP_GEM_RV_CONSUMED), 2);

    // Five hours hold two whole two-hour intervals, so both claims come back in one step. The hour
    // left over starts nothing, because a full ration has nothing to count down to.
    clock.Advance(5 * kHourMillis);
    Restart();
    EXPECT_EQ(Stored(PlayerPrefManager::SHOP_GEM_RV_CONSUMED), 0) << "two refills at once";
    // A refill gives back the right to claim, not gems: the 100 are those of the two adverts
    // watched before.
    EXPECT_EQ(Stored(PlayerPrefManager::PLAYER_GEMS), 100);
    OpenShop();
    EXPECT_EQ(FreeGems().rewardCardPriceText->text, "FREE 2/2");
    EXPECT_FALSE(IsShown(FreeGems().countDownTimer));
    EXPECT_FALSE(IsShown(FreeGems().bgDisabled));
}

TEST_F(ShopFlowTest, AStoredStartRefillsByWholeIntervalsAndNeverBeyondTheLimit) {
    struct Case {
        const char* name;
        int consumed;
        int64_t awayMillis;
        int consumedAfter;
        // The countdown left, "" when none runs.
        const char* countdownPrefix;
    };
    // Each whole two hours away gives one claim back and the remainder stays on the countdown.
    // Three hours with 2 used give one back, leaving 1 used and one hour to run, shown as 00:59.
    // Thirty hours hold fifteen intervals, yet the used count stops at 0, so the card never offers
    // more than 2/2.
    const Case cases[] = {
        {"HalfAnInterval", 1, 1 * kHourMillis, 1, "00:59"},
        {"OneAndAHalf", 2, 3 * kHourMillis, 1, "00:59"},
        {"FiveHours", 2, 5 * kHourMillis, 0, ""},
        {"ADayAway", 2, 30 * kHourMillis, 0, ""},
        {"ADayAwayOneUsed", 1, 30 * kHourMillis, 0, ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        BootOnHome({{PlayerPrefManager::SHOP_GEM_RV_CONSUMED, test.consumed}}, "",
                   StoredStartTicks(kNowMillis - test.awayMillis));
        // Read before the shop is opened: the refill has to happen during the start of the game,
        // not when the panel is shown.
        EXPECT_EQ(Stored(PlayerPrefManager::SHOP_GEM_RV_CONSUMED), test.consumedAfter);
        OpenShop();
        const int left = 2 - test.consumedAfter;
        EXPECT_EQ(FreeGems().rewardCardPriceText->text, "FREE " + std::to_string(left) + "/2");
        // The countdown is visible exactly while at least one claim is used, so it also runs
        // beside a card that can still be pressed.
        EXPECT_EQ(IsShown(FreeGems().countDownTimer), test.consumedAfter > 0);
        if (test.consumedAfter > 0) {
            EXPECT_EQ(FreeGems().countDownTimerText->text.substr(0, 5), test.countdownPrefix)
                << FreeGems().countDownTimerText->text;
        }
    }
}

TEST_F(ShopFlowTest, ACountdownFinishedInTheBackgroundRefillsOnReturnToTheForeground) {
    BootOnHome();
    OpenShop();
    WatchFreeGemsAdvert();
    ASSERT_EQ(Stored(PlayerPrefManager::SHOP_GEM_RV_CONSUMED), 1);

    // One minute past the full interval, so the refill is due without resting on the exact
    // boundary.
    clock.Advance(2 * kHourMillis + 60 * 1000);
    // Moving the clock does not tell the game anything; the test raises the foreground event
    // itself, and the timer then catches up with the time that passed.
    Ondel::CommonGameBus::OnForeground.Invoke();
    StepFrames(2);
    EXPECT_EQ(Stored(PlayerPrefManager::SHOP_GEM_RV_CONSUMED), 0);
    // With the last used claim returned the start is deleted, not kept, so the next claim begins a
    // countdown of its own.
    EXPECT_FALSE(Platform::PlayerPrefs::HasKey(ShopGemRewardAdTimer::START_TIME_KEY));
    EXPECT_EQ(FreeGems().rewardCardPriceText->text, "FREE 2/2");
}

TEST_F(ShopFlowTest, AClockSetBackOrAStartAheadGivesNoGemsAndNoNegativeCountdown) {
    struct Case {
        const char* name;
        std::string startTime;
    };
    // Taken literally, a start three hours ahead would mean -10800 s elapsed and five hours left
    // on a two-hour countdown. Such a start, like text that is no number, is replaced by the
    // present time instead, with both claims still used.
    const Case cases[] = {
        {"StartThreeHoursAhead", StoredStartTicks(kNowMillis + 3 * kHourMillis)},
        {"StartAYearAhead", StoredStartTicks(kNowMillis + 365 * 24 * kHourMillis)},
        {"Unreadable", "not a time"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        BootOnHome({{PlayerPrefManager::SHOP_GEM_RV_CONSUMED, 2}}, "", test.startTime);
        OpenShop();
        EXPECT_EQ(Stored(PlayerPrefManager::SHOP_GEM_RV_CONSUMED), 2);
        EXPECT_EQ(Stored(PlayerPrefManager::PLAYER_GEMS), 0);
        EXPECT_GE(Timer().elapsedTime, 0.0f);
        EXPECT_EQ(FreeGems().countDownTimerText->text.substr(0, 5), "01:59")
            << "a fresh countdown from now: " << FreeGems().countDownTimerText->text;
        EXPECT_EQ(Platform::PlayerPrefs::GetString(ShopGemRewardAdTimer::START_TIME_KEY),
                  StoredStartTicks(kNowMillis))
            << "the start is now";
    }
}

TEST_F(ShopFlowTest, AClockTurnedBackWhileTheGameWasAwayRestartsTheCountdown) {
    BootOnHome();
    OpenShop();
    WatchFreeGemsAdvert();
    // The saved start now lies five hours ahead of the clock. On return the timer must take the
    // new, earlier time as its start and leave the used claim as it is.
    clock.Advance(-5 * kHourMillis);
    Ondel::CommonGameBus::OnForeground.Invoke();
    StepFrames(2);
    EXPECT_EQ(Stored(PlayerPrefManager::SHOP_GEM_RV_CONSUMED), 1);
    EXPECT_GE(Timer().elapsedTime, 0.0f);
    // The upper bound leaves room for the frames stepped since the restart of the countdown.
    EXPECT_LE(Timer().elapsedTime, 1.0f);
    EXPECT_EQ(FreeGems().countDownTimerText->text.substr(0, 5), "01:59");

    // Turned forward again, the countdown runs from the restart, not from the first claim.
    clock.Advance(kHourMillis);
    // One hour after the restarted countdown, half the interval is gone and 00:59 shows. Measured
    // from the first claim, the start would still be four hours in the future.
    Ondel::CommonGameBus::OnForeground.Invoke();
    StepFrames(2);
    EXPECT_EQ(Stored(PlayerPrefManager::SHOP_GEM_RV_CONSUMED), 1);
    EXPECT_EQ(FreeGems().countDownTimerText->text.substr(0, 5), "00:59");
}

// ----- The ways into the shop ------------------------------------------------------------

TEST_F(ShopFlowTest, TheTopPanelsGemAndHeartButtonsOpenTheShop) {
    BootOnHome();
    const Platform::Scene* scene = Platform::Engine::Current().Scenes().ActiveScene();
    auto& top = *scene->FindRoot("TopPanel")->GetComponent<Brolt::TopPanel>();
    Platform::Button* buttons[] = {top.gemPurchaseBtn.Get(), top.heartPurchaseBtn.Get()};
    for (Platform::Button* button : buttons) {
        ASSERT_NE(button, nullptr);
        // Goes back to the home tab before each button; otherwise the second one would find the
        // shop already open from the first and prove nothing.
        Tap(Bar().TabButton(Tab::Home)->gameObject());
        ASSERT_FALSE(Bar().shopPanel->ActiveInHierarchy());
        Tap(button->gameObject());
        EXPECT_TRUE(Bar().shopPanel->ActiveInHierarchy());
        EXPECT_TRUE(FreeGems().gameObject().ActiveInHierarchy()) << "the real shop, with cards";
    }
}

}  // namespace
