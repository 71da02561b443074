#include "app/scenes/top_bar_builder.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/scenes/popup_templates.h"
#include "app/scenes/ui_kit.h"
#include "framework/monetization/shop_popup.h"
#include "framework/screens/no_internet_popup.h"
#include "framework/screens/settings_screen.h"
#include "framework/services/currency/currency_display.h"
#include "framework/services/currency/top_bar.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/store/player_prefs.h"
#include "platform/store/preference_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "support/fake_device_services.h"
#include "support/ui_fixture.h"

namespace {

using Ondel::TopBar;
using Platform::GameObject;

class TopBarTest : public Testing::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        store = Platform::PreferenceStore::OpenInMemory();
        Platform::PlayerPrefs::Install(store.get());
        LoadTestScene([this](Platform::Scene& scene) {
            App::BuildUIFramework(scene);
            Platform::GameObject& canvas = AddOverlayCanvas(scene, "Menu").gameObject();
            bar = &App::BuildTopBar(canvas);
        });
        requestToken = TopBar::achievementsRequested.Add([this] { ++achievementRequests; });
    }
    void TearDown() override {
        TopBar::achievementsRequested.Remove(requestToken);
        UITest::TearDown();
        Platform::PlayerPrefs::Install(nullptr);
    }

    template <class T>
    T* FindPopup() {
        Platform::Scene& scene = *TheEngine().Scenes().ActiveScene();
        for (size_t index = 0; index < scene.RootCount(); ++index) {
            if (T* found = scene.Root(index).GetComponent<T>()) return found;
        }
        return nullptr;
    }
    static bool IsShown(const Platform::Handle<Platform::Button>& button) {
        return button->gameObject().ActiveSelf();
    }

    std::unique_ptr<Platform::PreferenceStore> store;
    Testing::FakeDeviceServices device;
    TopBar* bar = nullptr;
    int achievementRequests = 0;
    Platform::Event<>::Token requestToken = 0;
};

// Which buttons show is the screen's choice (the home screen's script hides the plus).
TEST_F(TopBarTest, TheBarHasItsBalanceAndEveryButton) {
    ASSERT_TRUE(bar->plusButton && bar->settingsButton && bar->achievementBtn);
    EXPECT_TRUE(IsShown(bar->plusButton));
    EXPECT_TRUE(IsShown(bar->settingsButton));
    EXPECT_TRUE(IsShown(bar->achievementBtn));
    auto* display = bar->gameObject().GetComponentInChildren<Ondel::CurrencyDisplay>();
    ASSERT_NE(display, nullptr);
    EXPECT_NE(display->coinImg, nullptr);
    EXPECT_TRUE(display->txtGemsBalance);
    ASSERT_TRUE(bar->imgAchivement);
    EXPECT_EQ(bar->imgAchivement->sprite.name, "GameServices");
}

TEST_F(TopBarTest, DisplayButtonsSwitchesEachButton) {
    struct Case {
        bool plus, settings, achievements;
    };
    for (const Case& c : {Case{true, false, true}, Case{false, true, false},
                          Case{true, true, true}, Case{false, false, false}}) {
        bar->DisplayButtons(c.plus, c.settings, c.achievements);
        EXPECT_EQ(IsShown(bar->plusButton), c.plus);
        EXPECT_EQ(IsShown(bar->settingsButton), c.settings);
        EXPECT_EQ(IsShown(bar->achievementBtn), c.achievements);
    }
    bar->ShowPlusButton();
    EXPECT_TRUE(IsShown(bar->plusButton));
    bar->HidePlusButton();
    EXPECT_FALSE(IsShown(bar->plusButton));
}

TEST_F(TopBarTest, TheButtonsOpenTheShopAndTheSettings) {
    bar->ShowPlusButton();
    bar->plusButton->onClick.Invoke();
    EXPECT_NE(FindPopup<Ondel::ShopPopup>(), nullptr);
    bar->settingsButton->onClick.Invoke();
    EXPECT_NE(FindPopup<Ondel::SettingsScreen>(), nullptr);
}

TEST_F(TopBarTest, AchievementsNeedTheNetwork) {
    device.isReachable = false;
    bar->achievementBtn->onClick.Invoke();
    EXPECT_EQ(achievementRequests, 0);
    EXPECT_NE(FindPopup<Ondel::NoInternetPopup>(), nullptr);
    device.isReachable = true;
    bar->achievementBtn->onClick.Invoke();
    EXPECT_EQ(achievementRequests, 1);
}

// The coins fly on an overlay canvas in screen pixels; on the menu's camera canvas the coin's
// world point is in world units, and the coins flew off to the world's origin.
TEST_F(TopBarTest, OnACameraCanvasTheCoinsTargetTheCoinsPointOnTheScreen) {
    Platform::Scene& scene = *TheEngine().Scenes().ActiveScene();
    auto& camera = scene.CreateGameObject("Camera").AddComponent<Platform::Camera>();
    GameObject& menu = scene.CreateGameObject("CameraMenu");
    App::AddCameraCanvas(menu, camera, 0);
    App::BuildTopBar(menu);
    Step(110);  // both displays have started and recorded their coin; this one was last
    const Platform::Vector3 target = Ondel::CurrencyDisplay::PositionedCoin();
    // The coin sits at the bar's left end, at the top of the 1080 x 1920 screen.
    EXPECT_GT(target.x, 0.0f);
    EXPECT_LT(target.x, 300.0f);
    EXPECT_GT(target.y, 1700.0f);
    EXPECT_LT(target.y, 1920.0f);
}

}  // namespace
