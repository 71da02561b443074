#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/core/game_states.h"
#include "game/core/gameplay_state.h"
#include "game/core/locator.h"
#include "game/core/main_menu_screen_handler.h"
#include "game/core/main_menu_state.h"
#include "game/core/player_pref_manager.h"
#include "game/core/state_manager.h"
#include "game/entities/player.h"
#include "game/entities/shooting_behaviours.h"
#include "game/entities/weapon.h"
#include "game/screens/bottom_panel.h"
#include "game/screens/bud_tab_button.h"
#include "game/screens/emoji_shooter_shop.h"
#include "game/screens/home_panel.h"
#include "game/screens/shooter_card.h"
#include "game/screens/shooter_unlock.h"
#include "platform/core/game_object.h"
#include "platform/input/scripted/scripted_input_source.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/files.h"
#include "support/game_app_fixture.h"

namespace {

using Brolt::EmojiShooterShop;
using Brolt::Locator;
using Brolt::PlayerPrefManager;
using Brolt::ShooterCard;
using Brolt::StateManager;
using State = Brolt::ShooterCardStates;
using Tab = Brolt::BottomPanel::Tab;

constexpr int64_t kMenuFrameLimit = 400;
// The banner: 0.5 s lead-in, 0.5 s fade, 3 s shown, 0.5 s fade out.
constexpr double kBannerSeconds = 4.6;

class ShooterCollectionFlowTest : public Testing::GameAppTest {
protected:
    ShooterCollectionFlowTest() { isBootedInSetUp = false; }

    void BootOnHome(int level, std::vector<std::pair<std::string, int>> moreInts = {},
                    const std::string& remoteConfig = "") {
        if (!remoteConfig.empty()) {
            setup.remoteConfigFile = dataDir.File("remote.json");
            Testing::WriteFile(setup.remoteConfigFile, remoteConfig);
        }
        setup.storedInts = {{PlayerPrefManager::STORY_SHOWN, 1},
                            {PlayerPrefManager::TUTORIAL_SHOWN, 1},
                            {PlayerPrefManager::CURRENT_LEVEL, level}};
        for (auto& stored : moreInts) setup.storedInts.push_back(std::move(stored));
        ShutdownApp();
        BootApp();
        ASSERT_TRUE(RunUntil([] { return StateManager::IsOnMainMenu(); }, kMenuFrameLimit));
        StepFrames(5);
    }

    static Brolt::BottomPanel& Bar() { return *Locator::mainMenuScreenHandler->GetBottomPanel(); }
    static EmojiShooterShop& Collection() { return *Bar().upgradePanel; }
    static Brolt::ShooterUnlock& Banner() {
        return *Locator::mainMenuScreenHandler->gameObject()
                    .GetComponentInChildren<Brolt::ShooterUnlock>(true);
    }
    static bool IsBannerShown() {
        const Brolt::ShooterUnlock& banner = Banner();
        return banner.canvasGroup && banner.canvasGroup->gameObject().ActiveInHierarchy();
    }
    static State StateOf(const Platform::Handle<ShooterCard>& card) {
        return card->currentCardState;
    }

    void Tap(Platform::GameObject& object) {
        Pointer()->Tap(ScreenCentreOf(*Platform::RectTransform::Of(object)));
        StepFrames(3);
    }
    void OpenCollection() {
        Tap(Bar().TabButton(Tab::Upgrade)->gameObject());
        StepFrames(40);
        ASSERT_TRUE(Collection().gameObject().ActiveInHierarchy());
    }
    static int Stored(const std::string& key) { return PlayerPrefManager::GetInt(key); }
};

TEST_F(ShooterCollectionFlowTest, AFreshPlayerHasTheSingleShotEquippedAndEveryOtherCardLocked) {
    BootOnHome(1);
    EXPECT_EQ(Stored(PlayerPrefManager::SHOOTER_STATE_SINGLE), static_cast<int>(State::Eqiupped));
    EXPECT_EQ(EmojiShooterShop::equippedShooterCard, Collection().singleShotCard.Get());
    for (const auto* card : {&Collection().dualShotCard, &Collection().tripleShotCard,
                             &Collection().spreadShotCard, &Collection().multiShotCard,
                             &Collection().multiSpreadShotCard, &Collection().fiveShotCard}) {
        EXPECT_EQ(StateOf(*card), State::Locked) << (*card)->shooterName;
        EXPECT_TRUE((*card)->lockIndicator->ActiveSelf());
    }
    EXPECT_EQ(Collection().dualShotCard->unlockLevelText->text, "LV. 5");
    EXPECT_EQ(Collection().fiveShotCard->priceText->text, "3000");
    EXPECT_FALSE(IsBannerShown());
}

TEST_F(ShooterCollectionFlowTest, TheBannerAnnouncesAShooterOnlyOnItsExactLevelAndOnlyOnce) {
    struct Case {
        int level;
        /// Empty: no banner.
        const char* name;
        const char* description;
        const std::string* shownKey;
    };
    // One data dir for all: a skipped level first, while nothing was announced yet.
    const Case cases[] = {
        {6, "", "", &PlayerPrefManager::SHOOTER2_UNLOCK_SHOWN},
        {5, "Duo", "Two shots side by side", &PlayerPrefManager::SHOOTER2_UNLOCK_SHOWN},
        {20, "Trio", "Three shots in a row", &PlayerPrefManager::SHOOTER3_UNLOCK_SHOWN},
        {35, "Quad", "Four shots at once", &PlayerPrefManager::SHOOTER4_UNLOCK_SHOWN},
        // The multi-spread shot's fixed 50 is not announced; the five shot's is.
        {50, "High Five", "Five shots fanned wide", &PlayerPrefManager::SHOOTER5_UNLOCK_SHOWN},
    };
    for (const Case& shooter : cases) {
        SCOPED_TRACE(shooter.level);
        BootOnHome(shooter.level);
        const bool isAnnounced = std::string(shooter.name).size() > 0;
        RunGameSeconds(1.5);
        EXPECT_EQ(IsBannerShown(), isAnnounced);
        EXPECT_EQ(Stored(*shooter.shownKey), isAnnounced ? 1 : 0);
        if (!isAnnounced) continue;
        EXPECT_EQ(Banner().shooterNameText->text, shooter.name);
        EXPECT_EQ(Banner().shooterDescriptionText->text, shooter.description);
        EXPECT_FALSE(Bar().upgradeTab->NotificObject()->ActiveSelf());
        RunGameSeconds(kBannerSeconds - 1.5);
        EXPECT_FALSE(IsBannerShown());
        EXPECT_TRUE(Bar().upgradeTab->NotificObject()->ActiveSelf())
            << "the collection tab points at the new shooter";

        // The next visit to the home screen on the same level shows nothing.
        StateManager::ChangeState(Locator::gameStates->gameplayState.Get());
        StateManager::ChangeState(Locator::gameStates->mainMenuState.Get());
        RunGameSeconds(1.5);
        EXPECT_FALSE(IsBannerShown());
    }
}

TEST_F(ShooterCollectionFlowTest, CardsBecomePurchasableFromTheirLevelEvenWhenItWasSkipped) {
    BootOnHome(49);
    EXPECT_EQ(StateOf(Collection().multiShotCard), State::Purchasable);
    EXPECT_EQ(StateOf(Collection().fiveShotCard), State::Locked);
    BootOnHome(50);
    for (const auto* card : {&Collection().dualShotCard, &Collection().tripleShotCard,
                             &Collection().spreadShotCard, &Collection().multiShotCard,
                             &Collection().multiSpreadShotCard, &Collection().fiveShotCard}) {
        EXPECT_EQ(StateOf(*card), State::Purchasable) << (*card)->shooterName;
        EXPECT_TRUE((*card)->purchaseBtn->gameObject().ActiveSelf());
        EXPECT_TRUE((*card)->glowingEffect->ActiveSelf());
    }
}

TEST_F(ShooterCollectionFlowTest, ExactGemsBuyAndEquipAShooterAndTheNextLevelFiresItsPattern) {
    BootOnHome(5, {{PlayerPrefManager::PLAYER_GEMS, 500}});
    OpenCollection();
    ShooterCard& dual = *Collection().dualShotCard;
    ASSERT_EQ(StateOf(Collection().dualShotCard), State::Purchasable);
    log.Clear();
    analytics.Clear();
    Tap(dual.purchaseBtn->gameObject());

    EXPECT_EQ(Stored(PlayerPrefManager::PLAYER_GEMS), 0);
    EXPECT_EQ(dual.currentCardState, State::Eqiupped);
    EXPECT_TRUE(dual.equippedImg->ActiveSelf());
    EXPECT_EQ(StateOf(Collection().singleShotCard), State::ReadyToEquip);
    EXPECT_EQ(Stored(PlayerPrefManager::SHOOTER_STATE_DUAL), static_cast<int>(State::Eqiupped));
    EXPECT_EQ(Stored(PlayerPrefManager::SHOOTER_STATE_SINGLE),
              static_cast<int>(State::ReadyToEquip));
    EXPECT_EQ(Stored(PlayerPrefManager::PLAYER_SHOOTER), 1);
    EXPECT_EQ(Locator::player->GetSpriteRenderer()->sprite, dual.shooterSprite);
    // The stored shooter's type name, equipped before the purchase is reported.
    EXPECT_EQ(analytics.Lines("shooter_"),
              (std::vector<std::string>{"shooter_equipped level_num=5 shooter_name=DualShot",
                                        "shooter_bought level_num=5 shooter_name=DualShot"}));

    // The next level starts with the pattern of the equipped shooter.
    Tap(Bar().TabButton(Tab::Home)->gameObject());
    StepFrames(40);
    Tap(Bar().GetHomePanel()->playBtn->gameObject());
    ASSERT_TRUE(RunUntil([] { return StateManager::IsInGameplay(); }, 100));
    EXPECT_NE(dynamic_cast<Brolt::DualShot*>(Locator::player->weapon->shootingBehaviour.get()),
              nullptr);
}

TEST_F(ShooterCollectionFlowTest, AnOwnedShooterIsEquippedAgainAndTheOldOneWaitsToBeEquipped) {
    BootOnHome(20,
               {{PlayerPrefManager::SHOOTER_STATE_SINGLE, static_cast<int>(State::ReadyToEquip)},
                {PlayerPrefManager::SHOOTER_STATE_DUAL, static_cast<int>(State::Eqiupped)},
                {PlayerPrefManager::PLAYER_SHOOTER, 1}});
    OpenCollection();
    Tap(Collection().singleShotCard->equipBtn->gameObject());
    EXPECT_EQ(StateOf(Collection().singleShotCard), State::Eqiupped);
    EXPECT_EQ(StateOf(Collection().dualShotCard), State::ReadyToEquip);
    EXPECT_EQ(Stored(PlayerPrefManager::PLAYER_SHOOTER), 0);
    Tap(Collection().dualShotCard->equipBtn->gameObject());
    EXPECT_EQ(StateOf(Collection().dualShotCard), State::Eqiupped);
    EXPECT_EQ(StateOf(Collection().singleShotCard), State::ReadyToEquip);
    EXPECT_EQ(Stored(PlayerPrefManager::PLAYER_SHOOTER), 1);
}

TEST_F(ShooterCollectionFlowTest, TooFewGemsOpenTheShopAndBuyNothing) {
    BootOnHome(5, {{PlayerPrefManager::PLAYER_GEMS, 499}});
    OpenCollection();
    log.Clear();
    analytics.Clear();
    Tap(Collection().dualShotCard->purchaseBtn->gameObject());
    StepFrames(30);
    EXPECT_EQ(Stored(PlayerPrefManager::PLAYER_GEMS), 499);
    EXPECT_EQ(StateOf(Collection().dualShotCard), State::Purchasable);
    EXPECT_EQ(Stored(PlayerPrefManager::PLAYER_SHOOTER), 0);
    EXPECT_TRUE(Bar().Panel(Tab::Shop)->ActiveSelf());
    // Reported all the same, with the shooter still equipped.
    EXPECT_EQ(analytics.Lines("shooter_"),
              std::vector<std::string>{"shooter_bought level_num=5 shooter_name=SingleShot"});
}

}  // namespace

namespace {

TEST_F(ShooterCollectionFlowTest, TheRemoteRecordMovesTheTabTheLevelsAndThePrices) {
    BootOnHome(3, {{PlayerPrefManager::PLAYER_GEMS, 40}},
               R"({"emoji_shop": {"buttonUnlockLevel": 3, "shooter2_unlockValue": 3,
                                  "shooter2_gemPrice": 40}})");
    EXPECT_FALSE(Bar().TabButton(Tab::Upgrade)->lockLevel);
    EXPECT_EQ(StateOf(Collection().dualShotCard), State::Purchasable);
    EXPECT_EQ(Collection().dualShotCard->priceText->text, "40");
    RunGameSeconds(1.5);
    EXPECT_TRUE(IsBannerShown());
    EXPECT_EQ(Banner().shooterNameText->text, "Duo");
    RunGameSeconds(kBannerSeconds);
    OpenCollection();
    Tap(Collection().dualShotCard->purchaseBtn->gameObject());
    EXPECT_EQ(Stored(PlayerPrefManager::PLAYER_GEMS), 0);
    EXPECT_EQ(StateOf(Collection().dualShotCard), State::Eqiupped);
}

TEST_F(ShooterCollectionFlowTest, EveryVisitToTheHomeScreenStartsOnTheHomeTab) {
    BootOnHome(5);
    RunGameSeconds(kBannerSeconds);
    OpenCollection();
    StateManager::ChangeState(Locator::gameStates->gameplayState.Get());
    StateManager::ChangeState(Locator::gameStates->mainMenuState.Get());
    StepFrames(40);
    EXPECT_TRUE(Bar().GetHomePanel()->gameObject().ActiveSelf());
    EXPECT_FALSE(Collection().gameObject().ActiveSelf());
    EXPECT_EQ(Bar().selectedScreen, "home_select");
    EXPECT_TRUE(Bar().homeTab->bgSelected->gameObject().ActiveSelf());
}

}  // namespace
