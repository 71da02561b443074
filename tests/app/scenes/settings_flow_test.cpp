#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/base/ui_controller.h"
#include "framework/screens/settings_screen.h"
#include "framework/services/prefs.h"
#include "game/core/audio_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "support/game_app_fixture.h"

namespace {

using Brolt::AudioManager;

constexpr int kTapGapFrames = 30;

// Whether every sound of `group` is muted (`expected` true) or none is.
void ExpectGroupMuted(const std::vector<Brolt::Sound>& group, bool expected, const char* what) {
    ASSERT_FALSE(group.empty()) << what;
    for (const Brolt::Sound& sound : group) {
        ASSERT_TRUE(sound.source) << sound.name;
        EXPECT_EQ(sound.source->IsMuted(), expected) << what << ": " << sound.name;
    }
}

// The game's settings screen switches the game's own audio manager as well as the framework's.
class SettingsFlowTest : public Testing::GameAppTest {
protected:
    Ondel::SettingsScreen& OpenSettings() {
        Ondel::UIController::Instance()->ShowSettingsPopup();
        Platform::GameObject* root =
            Platform::Engine::Current().Scenes().ActiveScene()->FindRoot("SettingsScreen");
        EXPECT_NE(root, nullptr);
        StepFrames(kTapGapFrames);
        return *root->GetComponent<Ondel::SettingsScreen>();
    }
    void Tap(const Platform::Handle<Platform::Button>& button) {
        button->onClick.Invoke();
        StepFrames(kTapGapFrames);
    }
};

TEST_F(SettingsFlowTest, TheMusicAndSoundSwitchesMuteAndUnmuteTheGamesGroupsAndReportTheLevel) {
    StepFrames(50);
    AudioManager* audio = AudioManager::instance.Get();
    ASSERT_NE(audio, nullptr);
    Ondel::SettingsScreen& settings = OpenSettings();
    analytics.Clear();

    Tap(settings.musicToggleButton);
    EXPECT_FALSE(Ondel::Prefs::IsMusicEnabled());
    ExpectGroupMuted(audio->bgMusics, true, "music off");
    ExpectGroupMuted(audio->buttonClickSounds, false, "music off leaves the sounds");
    Tap(settings.soundToggleButton);
    ExpectGroupMuted(audio->buttonClickSounds, true, "sound off");
    Tap(settings.musicToggleButton);
    ExpectGroupMuted(audio->bgMusics, false, "music on");
    ExpectGroupMuted(audio->playerSounds, true, "music on leaves the sounds off");
    Tap(settings.soundToggleButton);
    ExpectGroupMuted(audio->enemySounds, false, "sound on");

    const std::vector<std::string> sent = {
        "music_turned_off level_num=0", "sfx_turned_off level_num=0", "music_turned_on level_num=0",
        "sfx_turned_on level_num=0"};
    std::vector<std::string> inOrder;
    for (const auto& event : analytics.Events()) {
        if (event.name.starts_with("music_") || event.name.starts_with("sfx_")) {
            inOrder.push_back(event.Line());
        }
    }
    EXPECT_EQ(inOrder, sent);
}

}  // namespace
