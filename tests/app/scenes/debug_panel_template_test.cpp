#include "app/scenes/debug_panel_template.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/scenes/popup_templates.h"
#include "framework/app/input_manager.h"
#include "framework/localization/localization_handler.h"
#include "framework/monetization/ad_helper.h"
#include "framework/monetization/ad_manager.h"
#include "framework/screens/consent_settings_popup.h"
#include "framework/screens/debug_script_production.h"
#include "framework/services/currency/top_bar.h"
#include "framework/services/prefs.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/run_state.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/services/ad_network_service.h"
#include "platform/services/sandbox/sandbox_ad_network_service.h"
#include "platform/store/player_prefs.h"
#include "platform/store/preference_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/fake_device_services.h"
#include "support/ui_fixture.h"

namespace App {
namespace {

using Ondel::DebugScriptProduction;
using Platform::GameObject;
using Platform::Vector2;

constexpr int kShownFrames = 50;

class CountedBanner : public Ondel::AdHelper {
public:
    explicit CountedBanner(int& hiddenCount) : hidden(hiddenCount) {}
    void InitializeAdNetwork() override {}
    void ShowBanner() override {}
    void HideBanner() override { ++hidden; }
    bool IsInterstitialAvailable() override { return false; }
    void ShowInterstitial() override {}
    bool IsRewardedAvailable() override { return false; }
    void ShowRewarded() override {}

private:
    int& hidden;
};

// The panel as the settings screen opens it, over the framework's UI, with the sandbox ad
// network and a banner that counts its hides; the pointer driven frame by frame.
class DebugPanelTemplateTest : public Testing::UITest {
protected:
    void SetUp() override {
        Platform::RunState::ResetAll();
        UITest::SetUp();
        store = Platform::PreferenceStore::OpenInMemory();
        Platform::PlayerPrefs::Install(store.get());
        Platform::AdNetworkService::Install(&ads);
        LoadTestScene([this](Platform::Scene& scene) {
            events = &scene.CreateGameObject("EventSystem").AddComponent<Platform::EventSystem>();
            scene.CreateGameObject("InputManager").AddComponent<Ondel::InputManager>();
            scene.CreateGameObject("Localization")
                .AddComponent<Norvik::Localization::LocalizationHandler>();
            auto& manager = scene.CreateGameObject("AdManager").AddComponent<Ondel::AdManager>();
            manager.adsManager = std::make_unique<CountedBanner>(bannerHides);
            BuildUIFramework(scene);
        });
        DrivePointerByFrames(*events);
        panel = &Platform::Instantiate<DebugScriptProduction>(DebugPanelTemplate().build, nullptr,
                                                              "DebugScriptProduction");
        panel->ShowPopup();
        Step(kShownFrames);
    }
    void TearDown() override {
        UITest::TearDown();
        Platform::AdNetworkService::Install(nullptr);
        Platform::PlayerPrefs::Install(nullptr);
        Platform::RunState::ResetAll();
    }

    std::vector<GameObject*> Rows() const {
        std::vector<GameObject*> rows;
        const Platform::Transform& holder = panel->itemHolder->transform();
        for (size_t index = 0; index < holder.ChildCount(); ++index) {
            rows.push_back(&holder.GetChild(index).gameObject());
        }
        return rows;
    }

    void Tap(GameObject& object) {
        const Vector2 at = CenterOf(object);
        QueueFrame(Down(at));
        QueueFrame(Up(at));
        Step(30);  // and past the debounce
    }

    size_t RootCount() { return TheEngine().Scenes().ActiveScene()->RootCount(); }

    std::unique_ptr<Platform::PreferenceStore> store;
    Testing::FakeDeviceServices device;
    Platform::SandboxAdNetworkService ads;
    Platform::EventSystem* events = nullptr;
    DebugScriptProduction* panel = nullptr;
    int bannerHides = 0;
};

TEST_F(DebugPanelTemplateTest, ItListsItsThreeRowsUnderTheTopBarWithOnlySettings) {
    const std::vector<GameObject*> rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    const std::vector<std::string> names = {DebugScriptProduction::kAdInspectorName,
                                            "Show ATT if not determined",
                                            "Call Notification Authorization"};
    for (size_t index = 0; index < rows.size(); ++index) {
        EXPECT_EQ(rows[index]->GetComponentInChildren<Platform::Text>()->text, names[index]);
        EXPECT_NE(rows[index]->GetComponent<Platform::Button>(), nullptr);
    }
    EXPECT_EQ(panel->buttonNames, names);
    EXPECT_EQ(panel->callbacks.size(), 3u);

    Ondel::TopBar* bar = panel->topbar.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->settingsButton->gameObject().ActiveSelf());
    EXPECT_FALSE(bar->plusButton->gameObject().ActiveSelf());
    EXPECT_FALSE(bar->achievementBtn->gameObject().ActiveSelf());
}

TEST_F(DebugPanelTemplateTest, TheFirstRowOpensTheAdInspector) {
    ASSERT_EQ(ads.ShownInspector(), nullptr);
    Tap(*Rows()[0]);
    EXPECT_NE(ads.ShownInspector(), nullptr);
}

TEST_F(DebugPanelTemplateTest, TheAttRowOpensTheTrackingPrePromptInFront) {
    Tap(*Rows()[1]);
    GameObject* prompt = TheEngine().Scenes().ActiveScene()->FindRoot("PreATTPopup");
    ASSERT_NE(prompt, nullptr);
    ASSERT_NE(prompt->GetComponent<Ondel::PreATTPopup>(), nullptr);
    EXPECT_TRUE(prompt->ActiveSelf());
    EXPECT_GT(prompt->GetComponent<Platform::Canvas>()->sortingOrder,
              panel->gameObject().GetComponent<Platform::Canvas>()->sortingOrder);
    EXPECT_FALSE(Ondel::Prefs::IsATTDetermined()) << "only the prompt's Next settles it";

    Tap(prompt->GetComponent<Ondel::PreATTPopup>()->btnNext->gameObject());
    EXPECT_TRUE(Ondel::Prefs::IsATTDetermined());
}

TEST_F(DebugPanelTemplateTest, TheNotificationRowDoesNothing) {
    const size_t roots = RootCount();
    Tap(*Rows()[2]);
    EXPECT_EQ(RootCount(), roots);
    EXPECT_EQ(ads.ShownInspector(), nullptr);
    EXPECT_TRUE(panel->gameObject().ActiveSelf());
}

TEST_F(DebugPanelTemplateTest, ContinueClosesThePanelAndHidingItHidesTheBanner) {
    ASSERT_TRUE(panel->btnContinue);
    Tap(panel->btnContinue->gameObject());
    EXPECT_EQ(bannerHides, 0) << "still playing its hide";
    Step(80);
    EXPECT_FALSE(panel->gameObject().ActiveSelf());
    EXPECT_EQ(bannerHides, 1);
}

}  // namespace
}  // namespace App
