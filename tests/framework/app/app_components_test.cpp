#include <gtest/gtest.h>

#include "framework/app/audio_controller.h"
#include "framework/app/background_music.h"
#include "framework/app/canvas_scale_handler.h"
#include "framework/app/game_script.h"
#include "framework/app/loader_script.h"
#include "framework/base/common_game_bus.h"
#include "framework/base/popup_test_kit.h"
#include "framework/base/ui_feedback.h"
#include "framework/services/prefs.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "support/audio_fixture.h"
#include "support/engine_fixture.h"

namespace {

using Ondel::AudioController;
using Ondel::LoaderScript;

TEST(CanvasScaleHandlerTest, TallScreensBalanceBothSidesSquarerOnesMatchTheHeight) {
    struct Case {
        int width, height;
        float match;
    };
    const Case cases[] = {{1080, 1920, 0.5f}, {1920, 1080, 0.5f}, {768, 1024, 1.0f},
                          {1000, 1740, 1.0f}, {1000, 1750, 0.5f}, {1080, 2400, 0.5f}};
    for (const Case& c : cases) {
        EXPECT_EQ(Ondel::CanvasScaleHandler::MatchFor(c.width, c.height), c.match)
            << c.width << " x " << c.height;
    }
}

class LoaderScriptTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LoadTestScene([this](Platform::Scene& scene) {
            scene.CreateGameObject("Popup").AddComponent<Platform::Canvas>().sortingOrder = 7;
            Platform::GameObject& holder = scene.CreateGameObject("Loader");
            auto& script = holder.AddComponent<LoaderScript>();
            Platform::GameObject& panel = holder.CreateChild("Content");
            canvas = &panel.AddComponent<Platform::Canvas>();
            script.content = panel;
            script._text = panel.CreateChild("Text").AddComponent<Platform::Text>();
            panel.SetActive(false);
        });
        loader = LoaderScript::Instance();
        ASSERT_NE(loader, nullptr);
        Ondel::Prefs::SetCurrentCanvasOrder(8);
    }

    bool PanelShows() const { return loader->content->ActiveInHierarchy(); }
    bool LabelShows() const { return loader->_text->gameObject().ActiveInHierarchy(); }

    Testing::MemoryPrefs prefs;
    LoaderScript* loader = nullptr;
    Platform::Canvas* canvas = nullptr;
};

TEST_F(LoaderScriptTest, EachShowCoversWhatWasOpenAndSetsItsLabel) {
    loader->ShowLoader();
    EXPECT_TRUE(PanelShows());
    EXPECT_FALSE(LabelShows());
    EXPECT_EQ(canvas->sortingOrder, 8) << "above the popup of order 7";

    loader->ShowLoaderWithMessage("Restoring");
    EXPECT_TRUE(LabelShows());
    EXPECT_EQ(loader->_text->text, "Restoring");
    EXPECT_EQ(canvas->sortingOrder, 9);

    loader->ShowLoaderWithKey("loading_splash");
    EXPECT_EQ(loader->_text->text, "Loading...");
    loader->ShowLoaderWithKey("check_progress_loading");
    EXPECT_EQ(loader->_text->text, "Checking your progress...");
    loader->ShowLoaderWithKey("no_such_key");
    EXPECT_EQ(loader->_text->text, "no_such_key") << "an unknown key shows as itself";

    loader->HideLoader();
    EXPECT_FALSE(PanelShows());
}

// Any framework component's HideLoader reaches the panel.
class HidingComponent : public Ondel::MonoParent {
public:
    void Hide() { HideLoader(); }
};

TEST_F(LoaderScriptTest, AComponentsHideLoaderHidesThePanel) {
    auto& component =
        loader->gameObject().CreateChild("Screen").AddComponent<HidingComponent>();
    loader->ShowLoaderWithKey("loading_video");
    ASSERT_TRUE(PanelShows());
    component.Hide();
    EXPECT_FALSE(PanelShows());
}

class AudioControllerTest : public Testing::AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        LoadSpeaker();
        controller = &speakerObject->AddComponent<AudioController>();
        low = &speakerObject->CreateChild("Low").AddComponent<Platform::AudioSource>();
        controller->audioSource = speaker;
        controller->lowSoundSource = low;
        controller->btnPressSound = Testing::MakeToneClip("button_press", 0.2);
        clip = Testing::MakeToneClip("add_coins", 0.2);
        Step();
    }

    Testing::MemoryPrefs prefs;
    AudioController* controller = nullptr;
    Platform::AudioSource* low = nullptr;
    std::shared_ptr<const Platform::AudioClip> clip;
};

TEST_F(AudioControllerTest, SoundsPlayOnTheirChannelOnlyWhileSoundIsOn) {
    ASSERT_EQ(AudioController::Instance(), controller);
    Ondel::Prefs::SetIsSoundEnabled(false);
    controller->PlayButtonClickSound();
    controller->PlayClip(clip);
    controller->PlayClipLow(clip);
    EXPECT_FALSE(speaker->IsPlaying());
    EXPECT_FALSE(low->IsPlaying());

    Ondel::Prefs::SetIsSoundEnabled(true);
    controller->PlayClipLow(clip);
    EXPECT_TRUE(low->IsPlaying());
    EXPECT_FALSE(speaker->IsPlaying());
    EXPECT_FLOAT_EQ(low->Volume(), 0.1f);
    controller->PlayClipLow(clip, 0.4f);
    EXPECT_FLOAT_EQ(low->Volume(), 0.4f);
    controller->PlayButtonClickSound();
    EXPECT_TRUE(speaker->IsPlaying());
}

TEST_F(AudioControllerTest, AButtonPressPlaysTheClickThroughTheController) {
    auto& feedback = speakerObject->AddComponent<Ondel::UIFeedback>();
    Ondel::Prefs::SetIsSoundEnabled(true);
    feedback.PlayButtonPressEffect();
    EXPECT_TRUE(speaker->IsPlaying());
}

TEST_F(AudioControllerTest, TheClickNeedsItsClip) {
    Ondel::Prefs::SetIsSoundEnabled(true);
    controller->btnPressSound = nullptr;
    controller->PlayButtonClickSound();
    EXPECT_FALSE(speaker->IsPlaying());
}

class BackgroundMusicTest : public Testing::AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        Ondel::Prefs::SetIsMusicEnabled(true);
        LoadSpeaker();
        music = &speakerObject->AddComponent<Ondel::BackgroundMusic>();
        music->BGMusicMain = Testing::MakeToneClip("main", 5.0);
    }

    Testing::MemoryPrefs prefs;
    Ondel::BackgroundMusic* music = nullptr;
};

TEST_F(BackgroundMusicTest, StartsHalfASecondInLoopedAndFollowsPauseAndTheSetting) {
    ASSERT_EQ(music->CurrentAudioSource.Get(), speaker) << "the channel on its own object";
    Step(40);
    EXPECT_FALSE(speaker->IsPlaying());
    Step(15);
    ASSERT_TRUE(speaker->IsPlaying());
    EXPECT_TRUE(speaker->IsLooping());

    Ondel::CommonGameBus::OnBackground.Invoke();
    EXPECT_FALSE(speaker->IsPlaying());
    Ondel::CommonGameBus::OnForeground.Invoke();
    EXPECT_TRUE(speaker->IsPlaying());

    Ondel::CommonGameBus::OnBGMusicStatusChangedEvent.Invoke(false);
    EXPECT_FALSE(speaker->IsPlaying());
    Ondel::Prefs::SetIsMusicEnabled(false);
    Ondel::CommonGameBus::OnForeground.Invoke();
    EXPECT_FALSE(speaker->IsPlaying()) << "music off stays off on return";
    Ondel::Prefs::SetIsMusicEnabled(true);
    Ondel::CommonGameBus::OnBGMusicStatusChangedEvent.Invoke(true);
    EXPECT_TRUE(speaker->IsPlaying());
}

TEST_F(BackgroundMusicTest, MusicOffAtStartPlaysNothing) {
    Ondel::Prefs::SetIsMusicEnabled(false);
    Step(60);
    EXPECT_FALSE(speaker->IsPlaying());
}

class GameScriptTest : public Testing::EngineTest {
protected:
    Testing::MemoryPrefs prefs;
};

TEST_F(GameScriptTest, SceneFocusAndPauseChangesReachTheBusAndTheOrderIsReBased) {
    std::vector<std::string> seen;
    Ondel::CommonGameBus::OnSceneLoadedEvent.Add(
        [&](const std::string& name) { seen.push_back("loaded " + name); });
    Ondel::CommonGameBus::OnSceneUnLoadedEvent.Add(
        [&](const std::string& name) { seen.push_back("unloaded " + name); });
    Ondel::CommonGameBus::OnFocusChanged.Add(
        [&](bool focus) { seen.push_back(focus ? "focus" : "no focus"); });
    Ondel::CommonGameBus::OnBackground.Add([&] { seen.push_back("background"); });
    Ondel::CommonGameBus::OnForeground.Add([&] { seen.push_back("foreground"); });
    Ondel::Prefs::SetCurrentCanvasOrder(40);

    LoadTestScene([](Platform::Scene& scene) {
        scene.CreateGameObject("GameScript").AddComponent<Ondel::GameScript>();
        scene.CreateGameObject("Canvas").AddComponent<Platform::Canvas>().sortingOrder = 12;
    });
    EXPECT_EQ(Ondel::GameScript::Instance(), nullptr) << "never the stored instance";
    EXPECT_EQ(Ondel::Prefs::CurrentCanvasOrder(), 12);
    Platform::Application::SetFocused(false);
    Platform::Application::SetPaused(true);
    Platform::Application::SetPaused(false);
    Platform::Application::SetFocused(true);

    const std::vector<std::string> expected = {"loaded Test", "no focus", "background",
                                               "foreground", "focus"};
    EXPECT_EQ(seen, expected);
}

}  // namespace
