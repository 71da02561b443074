#include "app/scenes/popup_templates.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/base/closable_popup.h"
#include "framework/base/coin_collect_animation.h"
#include "framework/base/common_message_popup.h"
#include "framework/base/popup_base_class.h"
#include "framework/base/ui_controller.h"
#include "framework/localization/language_select_popup.h"
#include "framework/monetization/ad_not_available.h"
#include "framework/monetization/common_purchase_success_popup.h"
#include "framework/monetization/daily_rewards_popup.h"
#include "framework/screens/account_deleted.h"
#include "framework/screens/settings_screen.h"
#include "framework/services/currency/currency_display.h"
#include "framework/services/prefs.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/store/player_prefs.h"
#include "platform/store/preference_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/fake_device_services.h"
#include "support/ui_fixture.h"

namespace App {
namespace {

using Ondel::UIController;

struct ShowCase {
    const char* name;
    const char* title;
    std::function<void(UIController&)> show;
};

const std::vector<ShowCase>& ShowCases() {
    static const std::vector<ShowCase> cases = {
        {"AdNotAvailable", "Please wait", [](UIController& c) { c.ShowLookingForVideoPopup(); }},
        {"LanguageSelectPopup", "Language",
         [](UIController& c) { c.ShowLanguageSelectionPopup(); }},
        {"SettingsScreen", "Settings", [](UIController& c) { c.ShowSettingsPopup(); }},
        {"ShopPopup", "Shop", [](UIController& c) { c.ShowShopPopup(); }},
        {"CommonMessagePopup", "Hello", [](UIController& c) { c.ShowInfoPopup("Hello", "Text"); }},
        {"CommonPurchaseSuccessPopup", "Thanks",
         [](UIController& c) {
             Ondel::CommonMessage message;
             message.title = "Thanks";
             c.ShowPurchaseSuccessPopup(false, message);
         }},
        {"DailyRewardsPopup", "Daily Rewards", [](UIController& c) { c.ShowDailyRewardPopup(); }},
        {"RateUsPopup", "Rate Us", [](UIController& c) { c.ShowRateUsPopup(); }},
        {"NewUpdate", "New Update", [](UIController& c) { c.ShowUpdatePopup(); }},
        {"VideoNotFoundPopup", "Video Not Found", [](UIController& c) { c.NoVideoFoundPopup(); }},
        {"SupportPopup", "Support", [](UIController& c) { c.ShowSupportPopup(); }},
        {"NoInternetPopup", "No Internet", [](UIController& c) { c.ShowNoInternetPopup(); }},
        {"QuitGamePopup", "Quit Game", [](UIController& c) { c.QuitGamePopup(); }},
        {"AccountDeleted", "Account Deleted", [](UIController& c) { c.ShowAccountDeletedPopup(); }},
    };
    return cases;
}

class PopupTemplatesTest : public Testing::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        store = Platform::PreferenceStore::OpenInMemory();
        Platform::PlayerPrefs::Install(store.get());
        LoadTestScene(BuildUIFramework);
        controller = UIController::Instance();
        ASSERT_NE(controller, nullptr);
        Platform::Time::SetTimeScale(0.0f);  // popups move on real time
    }
    void TearDown() override {
        UITest::TearDown();
        Platform::PlayerPrefs::Install(nullptr);
    }

    Ondel::PopupBaseClass* Find(const std::string& name) {
        Platform::Scene& scene = *TheEngine().Scenes().ActiveScene();
        Platform::GameObject* root = scene.FindRoot(name);
        return root == nullptr ? nullptr : root->GetComponent<Ondel::PopupBaseClass>();
    }

    std::unique_ptr<Platform::PreferenceStore> store;
    Testing::FakeDeviceServices device;
    UIController* controller = nullptr;
};

TEST_F(PopupTemplatesTest, EveryPopupOfTheContainerOpensWithItsTitleAndClosesByItsButton) {
    // The coin animation is no panel to close; its own cases follow.
    ASSERT_EQ(ShowCases().size(), 14u) << "one case per popup template of the container";
    for (const ShowCase& c : ShowCases()) {
        SCOPED_TRACE(c.name);
        c.show(*controller);
        Ondel::PopupBaseClass* popup = Find(c.name);
        ASSERT_NE(popup, nullptr);
        Step(50);
        ASSERT_TRUE(popup->content);
        ASSERT_TRUE(popup->imgBG);
        EXPECT_FLOAT_EQ(popup->content->transform().LocalScale().x, 1.0f);
        EXPECT_FLOAT_EQ(popup->imgBG->color.a, 0.8f);
        EXPECT_TRUE(popup->gameObject().GetComponent<Platform::Canvas>() != nullptr);

        auto* title = popup->content->gameObject().FindChild("txtTitle");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->GetComponent<Platform::Text>()->text, c.title);

        // The message popup closes by its confirm button, the daily rewards by Continue, every
        // other one by its close button.
        Platform::Button* closing = nullptr;
        if (auto* message = dynamic_cast<Ondel::CommonMessagePopup*>(popup)) {
            closing = message->buttonConfirm.Get();
            EXPECT_FALSE(message->buttonClose->gameObject().ActiveSelf());
        } else if (auto* closable = dynamic_cast<Ondel::ClosablePopup*>(popup)) {
            closing = closable->buttonClose.Get();
        } else if (auto* language = dynamic_cast<Ondel::LanguageSelectPopup*>(popup)) {
            closing = language->buttonClose.Get();
        } else if (auto* daily = dynamic_cast<Ondel::DailyRewardsPopup*>(popup)) {
            closing = daily->btnContinue.Get();
        } else if (auto* settings = dynamic_cast<Ondel::SettingsScreen*>(popup)) {
            closing = settings->closeButton.Get();
        } else if (auto* deleted = dynamic_cast<Ondel::AccountDeleted*>(popup)) {
            // Its button restarts the game; the account deletion tests press it.
            ASSERT_TRUE(deleted->btnClose);
            EXPECT_TRUE(deleted->btnClose->gameObject().ActiveInHierarchy());
            Platform::Destroy(popup->gameObject());
            continue;
        }
        ASSERT_NE(closing, nullptr);
        ASSERT_TRUE(closing->gameObject().ActiveInHierarchy());
        closing->onClick.Invoke();
        Step(45);
        EXPECT_FLOAT_EQ(popup->content->transform().LocalScale().x, 0.0f);
        EXPECT_TRUE(popup->gameObject().ActiveSelf());
        Step(60);
        EXPECT_FALSE(popup->gameObject().ActiveSelf()) << "deactivated 1 s after the close";
        Platform::Destroy(popup->gameObject());
        Step();
    }
}

TEST_F(PopupTemplatesTest, TheVideoWaitAndThePurchaseShowTheirMessage) {
    Ondel::AdNotAvailable* waiting = controller->ShowLookingForVideoPopup();
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->txtMessage->text, "We are fetching video");
    Ondel::CommonMessage bought;
    bought.title = "Purchase Successful";
    bought.message = "500 coins";
    Ondel::CommonPurchaseSuccessPopup* purchase =
        controller->ShowPurchaseSuccessPopup(true, bought);
    ASSERT_NE(purchase, nullptr);
    // A common message: filled 0.02 s after it is shown, with its confirm button.
    Step(3);
    EXPECT_EQ(purchase->txtTitle->text, "Purchase Successful");
    EXPECT_EQ(purchase->txtMessage->text, "500 coins");
    ASSERT_TRUE(purchase->buttonConfirm);
    EXPECT_TRUE(purchase->buttonConfirm->gameObject().ActiveSelf());
}

TEST_F(PopupTemplatesTest, TheCoinAnimationIsReusedWhileOneIsActive) {
    controller->PlayCoinCollectAnimation({10.0f, 20.0f, 0.0f});
    Ondel::CoinCollectAnimation* first = controller->rewardAnim.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->fromPosition, Platform::Vector3(10.0f, 20.0f, 0.0f));
    controller->PlayCoinCollectAnimation();
    EXPECT_EQ(controller->rewardAnim.Get(), first);
    EXPECT_EQ(first->fromPosition, Platform::Vector3(static_cast<float>(kScreenWidth / 2),
                                                      static_cast<float>(kScreenHeight / 2), 1.0f))
        << "the parameterless one starts at the screen's centre in pixels";
}

TEST_F(PopupTemplatesTest, TheCoinsFlyToTheBalanceLabelAndEndHidden) {
    Platform::Time::SetTimeScale(1.0f);  // the flight runs on game time
    Platform::Scene& scene = *TheEngine().Scenes().ActiveScene();
    Platform::GameObject& coin = scene.CreateGameObject("coinImg");
    coin.transform().SetPosition({900.0f, 1800.0f, 0.0f});
    scene.CreateGameObject("CurrencyDisplay").AddComponent<Ondel::CurrencyDisplay>().coinImg =
        &coin.transform();
    Step(110);  // the display records its coin 1 s after it starts

    controller->PlayCoinCollectAnimation({540.0f, 960.0f, 0.0f});
    Ondel::CoinCollectAnimation* animation = controller->rewardAnim.Get();
    ASSERT_NE(animation, nullptr);
    ASSERT_NE(animation->coinsContainer, nullptr);
    ASSERT_EQ(animation->allElements.size(), 10u);
    EXPECT_EQ(animation->elementMovePosition, Platform::Vector3(900.0f, 1800.0f, 0.0f));
    Step(30);  // past the 0.235 s delay: the first coin is on its way
    Platform::Transform* first = animation->allElements.front();
    const Platform::Vector3 midFlight = first->Position();
    EXPECT_GT(midFlight.x, 540.0f);
    EXPECT_LT(midFlight.x, 900.0f);
    EXPECT_FLOAT_EQ(first->LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(animation->allElements.back()->LocalScale().x, 0.0f) << "not launched yet";

    Step(120);  // every coin launched and landed
    for (Platform::Transform* icon : animation->allElements) {
        EXPECT_EQ(icon->Position(), Platform::Vector3(900.0f, 1800.0f, 0.0f));
    }
    // A light haptic after each launch and one as each coin lands.
    EXPECT_EQ(device.haptics.size(), 20u);
    EXPECT_FLOAT_EQ(animation->coinsContainer->LocalScale().x, 1.0f);
    Step(80);
    EXPECT_FLOAT_EQ(animation->coinsContainer->LocalScale().x, 0.0f) << "hidden 1.15 s after";
    EXPECT_TRUE(animation->gameObject().ActiveSelf()) << "the animation object stays";
}

class PopupPointerTest : public Testing::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        store = Platform::PreferenceStore::OpenInMemory();
        Platform::PlayerPrefs::Install(store.get());
        LoadTestScene([this](Platform::Scene& scene) {
            events = &scene.CreateGameObject("EventSystem").AddComponent<Platform::EventSystem>();
            BuildUIFramework(scene);
        });
        DrivePointerByFrames(*events);
    }
    void TearDown() override {
        UITest::TearDown();
        Platform::PlayerPrefs::Install(nullptr);
    }

    std::unique_ptr<Platform::PreferenceStore> store;
    Testing::FakeDeviceServices device;
    Platform::EventSystem* events = nullptr;
};

TEST_F(PopupPointerTest, ATapOnTheCloseButtonClosesThePopup) {
    UIController::Instance()->ShowSettingsPopup();
    Platform::GameObject* root = TheEngine().Scenes().ActiveScene()->FindRoot("SettingsScreen");
    ASSERT_NE(root, nullptr);
    Step(50);
    // The close button's centre: the panel (920 x 870 signed out) is centred, the button (110)
    // sits 34 in from its top-right corner; the 1080 x 1920 screen has one canvas unit per pixel.
    const Platform::Vector2 onClose =
        ScreenAt({920.0f / 2 - 34.0f - 55.0f, 870.0f / 2 - 34.0f - 55.0f});
    const Platform::Vector2 onPanel = ScreenAt({0.0f, 0.0f});
    for (const Platform::PointerFrame& frame : {Down(onPanel), Up(onPanel)}) QueueFrame(frame);
    Step(120);
    EXPECT_TRUE(root->ActiveSelf()) << "a tap on the panel does nothing";
    for (const Platform::PointerFrame& frame : {Down(onClose), Up(onClose)}) QueueFrame(frame);
    Step(120);
    EXPECT_FALSE(root->ActiveSelf());
}

TEST_F(PopupTemplatesTest, ACoinPurchasePopupFliesTheRewardToTheBalanceAFifthOfASecondLater) {
    Platform::Time::SetTimeScale(1.0f);  // the flight's delay is game time
    Ondel::CommonMessage bought;
    bought.title = "Success!";
    controller->ShowPurchaseSuccessPopup(false, bought);
    Step(30);
    EXPECT_EQ(controller->rewardAnim.Get(), nullptr) << "no coins without isCoins";

    controller->ShowPurchaseSuccessPopup(true, bought);
    Ondel::CoinCollectAnimation* animation = controller->rewardAnim.Get();
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->fromPosition,
              Platform::Vector3(static_cast<float>(kScreenWidth / 2),
                                static_cast<float>(kScreenHeight / 2), 1.0f))
        << "from the screen's centre";
    ASSERT_FALSE(animation->allElements.empty());
    Step(18);  // 0.18 s
    EXPECT_FLOAT_EQ(animation->allElements.front()->LocalScale().x, 0.0f) << "still waiting";
    Step(5);  // past 0.2 s and the 0.01 s settle
    EXPECT_FLOAT_EQ(animation->allElements.front()->LocalScale().x, 1.0f) << "the first is away";
}

}  // namespace
}  // namespace App
