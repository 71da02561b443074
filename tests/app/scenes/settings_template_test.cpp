#include "app/scenes/settings_template.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/scenes/account_templates.h"
#include "app/scenes/popup_templates.h"
#include "framework/base/ui_controller.h"
#include "framework/localization/localization_handler.h"
#include "framework/screens/debug_script_production.h"
#include "framework/screens/delete_account_button.h"
#include "framework/services/prefs.h"
#include "game/screens/cheat_console.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/run_state.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/sdl/sdl_render_device.h"
#include "platform/render/sdl/sdl_text_rasterizer.h"
#include "platform/store/player_prefs.h"
#include "platform/store/preference_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/english_prefs.h"
#include "support/fake_device_services.h"
#include "support/ui_fixture.h"

namespace App {
namespace {

using Norvik::Localization::LanguageType;
using Norvik::Localization::LocalizationHandler;
using Ondel::SettingsScreen;

constexpr int kShowFrames = 60;
constexpr LanguageType kLanguages[] = {
    LanguageType::English, LanguageType::Russian, LanguageType::Portuguese, LanguageType::German,
    LanguageType::Italian, LanguageType::Spanish, LanguageType::French};

struct WorldBox {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
};

WorldBox BoxOf(const Platform::RectTransform& rect) {
    Platform::Vector3 corners[4];
    rect.GetWorldCorners(corners);
    return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}

bool Inside(const WorldBox& inner, const WorldBox& outer) {
    constexpr float kSlack = 0.5f;
    return inner.left >= outer.left - kSlack && inner.right <= outer.right + kSlack &&
           inner.bottom >= outer.bottom - kSlack && inner.top <= outer.top + kSlack;
}

// The settings and account templates as the game builds them, measured with the real fonts.
class SettingsTemplateTest : public Testing::UITest {
protected:
    void SetUp() override {
        Platform::RunState::ResetAll();
        UITest::SetUp();
        store = Testing::InstallPrefsInEnglish();
        LoadTestScene([](Platform::Scene& scene) {
            scene.CreateGameObject("Localization")
                .AddComponent<Norvik::Localization::LocalizationHandler>();
            BuildUIFramework(scene);
        });
        Platform::Time::SetTimeScale(0.0f);  // opened from the paused game
        fontDevice = Platform::SdlRenderDevice::CreateOffscreen(64, 64);
        ASSERT_NE(fontDevice, nullptr);
        fonts = std::make_unique<Platform::SdlTextRasterizer>(*fontDevice);
    }
    void TearDown() override {
        UITest::TearDown();
        Platform::PlayerPrefs::Install(nullptr);
        Brolt::CheatConsole::isAvailable = false;
    }

    SettingsScreen& OpenSettings() {
        Ondel::UIController::Instance()->ShowSettingsPopup();
        Platform::GameObject* root = TheEngine().Scenes().ActiveScene()->FindRoot("SettingsScreen");
        EXPECT_NE(root, nullptr);
        Step(kShowFrames);
        return *root->GetComponent<SettingsScreen>();
    }

    // Every label shown under `popup` fits its rect without cutting a word, and every rect of
    // the panel lies inside the panel, which lies on the 1080 x 1920 screen.
    void ExpectEverythingFits(Ondel::PopupBaseClass& popup, const std::string& where) {
        SCOPED_TRACE(where);
        const WorldBox screen{0.0f, 0.0f, static_cast<float>(kScreenWidth),
                              static_cast<float>(kScreenHeight)};
        const WorldBox panel = BoxOf(*popup.content);
        EXPECT_TRUE(Inside(panel, screen));
        for (Platform::Text* label : popup.gameObject().GetComponentsInChildren<Platform::Text>()) {
            if (!label->gameObject().ActiveInHierarchy() || label->text.empty()) continue;
            SCOPED_TRACE(label->gameObject().Name() + ": " + label->text + " at " +
                         std::to_string(label->fontSize));
            auto* rect = label->gameObject().GetComponent<Platform::RectTransform>();
            ASSERT_NE(rect, nullptr);
            const Platform::Rect area = rect->GetRect();
            // At the window's default size (half the reference) and at the reference itself:
            // small pixel sizes round the letters differently. Half first: the drawn frames
            // laid the text out with the fake letters at the reference size.
            for (float pixelsPerUnit : {0.5f, 1.0f}) {
                const Platform::Text::Fit fit =
                    label->MeasureFit(*fonts, {area.width, area.height}, pixelsPerUnit);
                EXPECT_TRUE(fit.fits)
                    << "at " << pixelsPerUnit << " it needs " << fit.widestLine << " x "
                    << fit.height << " in " << area.width << " x " << area.height;
                EXPECT_FALSE(fit.isWordCut);
            }
            if (label->gameObject().Parent() != &popup.gameObject()) {
                EXPECT_TRUE(Inside(BoxOf(*rect), panel));
            }
        }
    }

    std::unique_ptr<Platform::PreferenceStore> store;
    Testing::FakeDeviceServices device;
    std::unique_ptr<Platform::SdlRenderDevice> fontDevice;
    std::unique_ptr<Platform::SdlTextRasterizer> fonts;
};

TEST_F(SettingsTemplateTest, EveryTextFitsItsPlaceInAllSevenLanguagesSignedInAndOut) {
    for (LanguageType language : kLanguages) {
        const std::string name(Norvik::Localization::LanguageName(language));
        LocalizationHandler::ChangeLanguage(language);
        SettingsScreen& settings = OpenSettings();
        // The longest the version label gets: the revealed id on a second line.
        settings.txtVersion->text = "v9.8.7 (42)\nVxR2c9Lk0aQe7TnWm3ZpY5sB1uH4";
        ExpectEverythingFits(settings, name + " signed out");
        settings.OnCloudLoginOutEventCallback(true);
        Step();
        ExpectEverythingFits(settings, name + " signed in");

        auto& deletion = Platform::Instantiate<Ondel::DeleteAccountPopup>(
            DeleteAccountPopupTemplate().build, nullptr, "DeleteAccountPopup");
        deletion.userId = "VxR2c9Lk0aQe7TnWm3ZpY5sB1uH4";
        Step(kShowFrames);
        EXPECT_NE(deletion.txtWarning->text.find("<color=#CC0001>"), std::string::npos);
        ExpectEverythingFits(deletion, name + " deletion");

        Ondel::UIController::Instance()->ShowAccountDeletedPopup();
        Platform::GameObject* deleted =
            TheEngine().Scenes().ActiveScene()->FindRoot("AccountDeleted");
        ASSERT_NE(deleted, nullptr);
        Step(kShowFrames);
        ExpectEverythingFits(*deleted->GetComponent<Ondel::AccountDeleted>(), name + " deleted");

        Platform::Destroy(settings.gameObject());
        Platform::Destroy(deletion.gameObject());
        Platform::Destroy(*deleted);
        Step();
    }
}

TEST_F(SettingsTemplateTest, TheSwitchesShowADifferentPictureOnAndOffAndTheLabelsReadTheirKeys) {
    SettingsScreen& settings = OpenSettings();
    EXPECT_NE(settings.spSoundOn, settings.spSoundOff);
    EXPECT_NE(settings.spMusicOn, settings.spMusicOff);
    EXPECT_NE(settings.spVibrationOn, settings.spVibrationOff);
    EXPECT_NE(settings.spNotificationOn, settings.spNotificationOff);
    EXPECT_EQ(settings.soundToggleImg->sprite, settings.spSoundOn) << "a fresh install is on";
    auto label = [](const Platform::Handle<Platform::Button>& button) {
        return button->gameObject().FindChild("Label")->GetComponent<Platform::Text>()->text;
    };
    EXPECT_EQ(label(settings.soundToggleButton), "Sound");
    EXPECT_EQ(label(settings.termNServicesButton), "Terms of Service");
    EXPECT_EQ(label(settings.restoreButton), "Restore Purchases");
    EXPECT_TRUE(settings.deleteAccButton->popupTemplate) << "the deletion hangs on its button";
    EXPECT_EQ(settings.txtVersion->text, "v9.8.7 (42)");
    EXPECT_FALSE(settings.txtVersion->richText);
}

TEST_F(SettingsTemplateTest, TheDebugButtonShowsOnlyInARunWithCheats) {
    SettingsScreen& plain = OpenSettings();
    EXPECT_FALSE(plain.btnDebug->gameObject().ActiveSelf());
    Platform::Destroy(plain.gameObject());
    Step();
    Brolt::CheatConsole::isAvailable = true;
    SettingsScreen& developer = OpenSettings();
    EXPECT_TRUE(developer.btnDebug->gameObject().ActiveInHierarchy());

    developer.btnDebug->onClick.Invoke();
    Step(kShowFrames);
    Platform::Scene& scene = *Platform::Engine::Current().Scenes().ActiveScene();
    const Ondel::DebugScriptProduction* panel = nullptr;
    for (size_t index = 0; index < scene.RootCount() && panel == nullptr; ++index) {
        panel = scene.Root(index).GetComponent<Ondel::DebugScriptProduction>();
    }
    ASSERT_NE(panel, nullptr) << "the debug button opens the debug panel";
    EXPECT_TRUE(panel->gameObject().ActiveSelf());
}

}  // namespace
}  // namespace App
