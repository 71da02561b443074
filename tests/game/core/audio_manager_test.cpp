#include "game/core/audio_manager.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/services/prefs.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/silent/silent_audio_backend.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/store/player_prefs.h"
#include "platform/store/preference_store.h"
#include "support/audio_fixture.h"
#include "support/engine_fixture.h"

namespace Brolt {
namespace {

using SoundType = AudioManager::SoundType;

class AudioManagerTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        Testing::EngineTest::SetUp();
        store = Platform::PreferenceStore::OpenInMemory();
        Platform::PlayerPrefs::Install(store.get());
        audio = std::make_unique<Platform::AudioSystem>(backend);
        TheEngine().AddSystem(*audio);
    }
    void TearDown() override {
        Testing::EngineTest::TearDown();
        audio.reset();
        Platform::PlayerPrefs::Install(nullptr);
    }

    static Sound Make(const char* name, double seconds, bool loop) {
        Sound sound;
        sound.name = name;
        sound.clip = Testing::MakeToneClip(name, seconds);
        sound.loop = loop;
        return sound;
    }

    AudioManager& LoadManager() {
        AudioManager* manager = nullptr;
        LoadTestScene([&manager](Platform::Scene& scene) {
            manager = &scene.CreateGameObject("AudioManager").AddComponent<AudioManager>();
            manager->bgMusics = {Make("main_bg", 4.0, true), Make("boss_bg", 4.0, true)};
            manager->buttonClickSounds = {Make("btn_click", 0.1, false)};
            manager->playerSounds = {Make("hand_shooting", 0.05, false)};
            manager->enemySounds = {Make("emoji_bounce", 0.1, false)};
            manager->otherSounds = {Make("level_win", 1.0, false)};
        });
        Step();
        return *manager;
    }

    static Platform::AudioSource& Source(std::vector<Sound>& group, size_t index) {
        return *group.at(index).source;
    }

    Platform::SilentAudioBackend backend;
    std::unique_ptr<Platform::AudioSystem> audio;
    std::unique_ptr<Platform::PreferenceStore> store;
};

TEST_F(AudioManagerTest, CreationMakesOnePlayerPerSoundAndLogs) {
    AudioManager& manager = LoadManager();
    EXPECT_TRUE(log.Contains("Audio Manager Initialized"));
    EXPECT_EQ(AudioManager::instance.Get(), &manager);
    EXPECT_EQ(manager.allSounds.size(), 5u);
    EXPECT_TRUE(Source(manager.bgMusics, 0).IsLooping());
    EXPECT_FALSE(Source(manager.buttonClickSounds, 0).IsLooping());
}

TEST_F(AudioManagerTest, PlaySetsTheVolumeAndPlayMusicDoesNotRestart) {
    AudioManager& manager = LoadManager();
    manager.PlayMusic(SoundType::BgMusics, "main_bg");
    Step(30);
    double played = Source(manager.bgMusics, 0).PlaybackTime();
    EXPECT_GT(played, 0.0);
    EXPECT_FLOAT_EQ(Source(manager.bgMusics, 0).Volume(), 0.7f);
    manager.PlayMusic(SoundType::BgMusics, "main_bg");
    EXPECT_GE(Source(manager.bgMusics, 0).PlaybackTime(), played);
    manager.Play(SoundType::BgMusics, "main_bg");
    EXPECT_LT(Source(manager.bgMusics, 0).PlaybackTime(), played);
}

TEST_F(AudioManagerTest, StopMusicZeroStopsAtOnceAndPlayMusicStartsAgain) {
    AudioManager& manager = LoadManager();
    manager.PlayMusic(SoundType::BgMusics, "main_bg");
    Step(5);
    manager.StopMusic(0.0f);
    EXPECT_FALSE(Source(manager.bgMusics, 0).IsPlaying());
    manager.PlayMusic(SoundType::BgMusics, "main_bg");
    EXPECT_TRUE(Source(manager.bgMusics, 0).IsPlaying());
    EXPECT_FLOAT_EQ(Source(manager.bgMusics, 0).Volume(), 0.7f);
}

TEST_F(AudioManagerTest, StopMusicFadesOnGameTimeThenRestoresTheVolume) {
    AudioManager& manager = LoadManager();
    manager.PlayMusic(SoundType::BgMusics, "main_bg");
    manager.StopMusic(0.5f);
    Step(25);  // 0.25 s of 0.5
    float halfway = Source(manager.bgMusics, 0).Volume();
    EXPECT_GT(halfway, 0.2f);
    EXPECT_LT(halfway, 0.5f);
    EXPECT_TRUE(Source(manager.bgMusics, 0).IsPlaying());
    Step(30);
    EXPECT_FALSE(Source(manager.bgMusics, 0).IsPlaying());
    EXPECT_FLOAT_EQ(Source(manager.bgMusics, 0).Volume(), 0.7f);
}

TEST_F(AudioManagerTest, SwitchesMuteTheirOwnGroupsOnly) {
    AudioManager& manager = LoadManager();
    manager.SoundOnOff("turnoff");
    EXPECT_TRUE(Source(manager.buttonClickSounds, 0).IsMuted());
    EXPECT_TRUE(Source(manager.playerSounds, 0).IsMuted());
    EXPECT_TRUE(Source(manager.enemySounds, 0).IsMuted());
    EXPECT_TRUE(Source(manager.otherSounds, 0).IsMuted());
    EXPECT_FALSE(Source(manager.bgMusics, 0).IsMuted());
    // A muted sound still starts and plays silently.
    manager.Play(SoundType::ButtonClickSounds, "btn_click");
    EXPECT_TRUE(Source(manager.buttonClickSounds, 0).IsPlaying());

    manager.MusicOnOff("turnoff");
    EXPECT_TRUE(Source(manager.bgMusics, 0).IsMuted());
    manager.SoundOnOff("turnon");
    EXPECT_FALSE(Source(manager.buttonClickSounds, 0).IsMuted());
    EXPECT_TRUE(Source(manager.bgMusics, 1).IsMuted());
}

TEST_F(AudioManagerTest, MusicBackOnRestartsFromTheBeginningAtFullVolume) {
    AudioManager& manager = LoadManager();
    manager.PlayMusic(SoundType::BgMusics, "main_bg");
    Step(50);
    manager.MusicOnOff("turnoff");
    Source(manager.bgMusics, 0).SetVolume(0.2f);
    manager.MusicOnOff("turnon");
    EXPECT_FALSE(Source(manager.bgMusics, 0).IsMuted());
    EXPECT_FLOAT_EQ(Source(manager.bgMusics, 0).Volume(), 0.7f);
    EXPECT_LT(Source(manager.bgMusics, 0).PlaybackTime(), 0.05);
}

TEST_F(AudioManagerTest, StoredSwitchesApplyAtCreation) {
    Ondel::Prefs::SetIsMusicEnabled(false);
    Ondel::Prefs::SetIsSoundEnabled(false);
    AudioManager& manager = LoadManager();
    EXPECT_TRUE(Source(manager.bgMusics, 0).IsMuted());
    EXPECT_TRUE(Source(manager.enemySounds, 0).IsMuted());
}

TEST_F(AudioManagerTest, UnknownNamePlaysNothingAndWarnsOnce) {
    AudioManager& manager = LoadManager();
    manager.Play(SoundType::PlayerSounds, "no_such_sound");
    manager.Play(SoundType::PlayerSounds, "no_such_sound");
    EXPECT_EQ(TakeProblems().size(), 1u);
}

TEST_F(AudioManagerTest, ASecondManagerDestroysItself) {
    AudioManager& first = LoadManager();
    Platform::GameObject* second = nullptr;
    second = &Platform::Instantiate(
        [](Platform::GameObject& root) { root.AddComponent<AudioManager>(); }, nullptr,
        "AudioManager2");
    Platform::Handle<Platform::GameObject> secondHandle(second);
    Step();
    EXPECT_FALSE(secondHandle);
    EXPECT_EQ(AudioManager::instance.Get(), &first);
}

}  // namespace
}  // namespace Brolt
