/*
 * Checks how a source plays, pauses, seeks, loops and stops, both by its own answers and by the
 * voices left in the fixture's backend. LoadSpeaker puts a source into a scene, with an optional
 * function that sets it up before it starts; the tests then call the source and step fixed frames,
 * so times can be checked to the frame. Play keeps a single voice for the source's clip, while
 * each PlayOneShot adds another, so the voice count tells a restart from a layered sound.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "support/audio_fixture.h"

namespace {

using Platform::AudioSource;
using Testing::MakeToneClip;

// The fixture steps 0.01 s frames, so a 0.1 s clip lasts ten frames.
constexpr int kClipFrames = 10;

class AudioSourceTest : public Testing::AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        clip = MakeToneClip("tone", 0.1);
    }

    std::shared_ptr<const Platform::AudioClip> clip;
};

TEST_F(AudioSourceTest, PlayingEndsAfterTheClipLengthOfRealTime) {
    LoadSpeaker([&](AudioSource& source) { source.SetClip(clip); });
    // Paused game time must not hold the sound.
    Platform::Time::SetTimeScale(0.0f);

    speaker->Play();
    EXPECT_TRUE(speaker->IsPlaying());
    // Nine frames make 0.09 s of the 0.1 s clip, so the sound must last until the tenth.
    Step(kClipFrames - 1);
    EXPECT_TRUE(speaker->IsPlaying());
    EXPECT_NEAR(speaker->PlaybackTime(), 0.09, 1e-6);
    Step();
    EXPECT_FALSE(speaker->IsPlaying());
    EXPECT_EQ(backend.AliveVoiceCount(), 0);
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndGoesRound) {
    LoadSpeaker([&](AudioSource& source) {
        source.SetClip(clip);
        source.SetLoop(true);
    });
    speaker->Play();
    // 34 frames are 0.34 s: three full rounds and 0.04 s into the fourth.
    Step(kClipFrames * 3 + 4);

    EXPECT_TRUE(speaker->IsPlaying());
    EXPECT_NEAR(speaker->PlaybackTime(), 0.04, 1e-6);
}

TEST_F(AudioSourceTest, PlayRestartsFromTheStart) {
    LoadSpeaker([&](AudioSource& source) { source.SetClip(clip); });
    speaker->Play();
    Step(6);

    speaker->Play();
    EXPECT_EQ(speaker->PlaybackTime(), 0.0);
    EXPECT_EQ(backend.AliveVoiceCount(), 1) << "the first play was replaced, not layered";
    // A play that went on from 0.06 s would have ended within these nine frames; a true restart
    // lasts all ten.
    Step(kClipFrames - 1);
    EXPECT_TRUE(speaker->IsPlaying());
    Step();
    EXPECT_FALSE(speaker->IsPlaying());
}

TEST_F(AudioSourceTest, StopEndsPlayAndTheNextPlayStartsFromTheBeginning) {
    LoadSpeaker([&](AudioSource& source) { source.SetClip(clip); });
    speaker->Play();
    Step(4);

    // Unlike Pause, Stop forgets the place: the 0.04 s played so far are dropped.
    speaker->Stop();
    EXPECT_FALSE(speaker->IsPlaying());
    EXPECT_EQ(speaker->PlaybackTime(), 0.0);
    speaker->Play();
    EXPECT_EQ(speaker->PlaybackTime(), 0.0);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceUntilUnPause) {
    LoadSpeaker([&](AudioSource& source) { source.SetClip(clip); });
    speaker->Play();
    Step(3);

    speaker->Pause();
    EXPECT_FALSE(speaker->IsPlaying());
    // Five clip lengths pass, yet the place stays at the 0.03 s reached before the pause.
    Step(kClipFrames * 5);
    EXPECT_NEAR(speaker->PlaybackTime(), 0.03, 1e-6);

    speaker->UnPause();
    EXPECT_TRUE(speaker->IsPlaying());
    // Six more frames after the first three reach 0.09 s, one frame before the end.
    Step(kClipFrames - 3 - 1);
    EXPECT_TRUE(speaker->IsPlaying());
    Step();
    EXPECT_FALSE(speaker->IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndThePlayedClip) {
    auto shot = MakeToneClip("shot", 0.05);
    LoadSpeaker([&](AudioSource& source) {
        source.SetClip(clip);
        // The loop keeps the clip's own voice alive throughout, so any drop in the count comes
        // from the one-shots.
        source.SetLoop(true);
    });
    speaker->Play();
    speaker->PlayOneShot(shot);
    Step(2);
    speaker->PlayOneShot(shot);
    EXPECT_EQ(backend.AliveVoiceCount(), 3);

    speaker->Play();
    EXPECT_EQ(backend.AliveVoiceCount(), 3) << "Play restarts the clip and leaves one-shots alone";
    // The second shot began two frames after the first. Five more frames give the first 0.07 s and
    // the second 0.05 s, so both are over.
    Step(5);
    EXPECT_EQ(backend.AliveVoiceCount(), 1) << "both one-shots ended on their own length";
    EXPECT_TRUE(speaker->IsPlaying());

    speaker->PlayOneShot(shot);
    speaker->Stop();
    EXPECT_EQ(backend.AliveVoiceCount(), 0) << "Stop ends one-shots too";
}

TEST_F(AudioSourceTest, AOneShotAloneCountsAsPlayingUntilItEnds) {
    // No clip is set on the source, so IsPlaying can only be answering for the one-shot.
    LoadSpeaker();
    speaker->PlayOneShot(MakeToneClip("shot", 0.05));
    EXPECT_TRUE(speaker->IsPlaying());
    Step(5);
    EXPECT_FALSE(speaker->IsPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsOneShots) {
    LoadSpeaker();
    speaker->PlayOneShot(MakeToneClip("shot", 0.05));
    speaker->Pause();
    // Started during the pause, this shot is held as well: it gets a voice, but its time does not
    // run. 20 frames are four times its length.
    speaker->PlayOneShot(MakeToneClip("late", 0.05));
    Step(20);
    EXPECT_EQ(backend.AliveVoiceCount(), 2);

    speaker->UnPause();
    // Five frames are the full 0.05 s of both shots, so neither lost any of its time to the pause.
    Step(5);
    EXPECT_EQ(backend.AliveVoiceCount(), 0);
}

TEST_F(AudioSourceTest, MutedSourceStillPlaysSilentlyAndVolumeChangesApplyLive) {
    LoadSpeaker([&](AudioSource& source) {
        source.SetClip(clip);
        source.SetLoop(true);
        source.SetVolume(0.7f);
        source.SetMute(true);
    });
    speaker->Play();
    speaker->PlayOneShot(MakeToneClip("shot", 0.05), 0.5f);

    EXPECT_TRUE(speaker->IsPlaying());
    // Reads the volumes from the backend, because they carry the mute and the one-shot's own
    // scale. The clip's voice comes first, then the shot's.
    auto volumes = [&] {
        std::vector<float> found;
        for (const auto& voice : backend.Voices()) found.push_back(voice.volume);
        return found;
    };
    EXPECT_EQ(volumes(), (std::vector<float>{0.0f, 0.0f}));

    speaker->SetMute(false);
    // The shot keeps its scale of 0.5 and follows the source: 0.7 gives 0.35, and later 0.4 gives
    // 0.2.
    EXPECT_EQ(volumes(), (std::vector<float>{0.7f, 0.35f}));
    speaker->SetVolume(0.4f);
    EXPECT_EQ(volumes(), (std::vector<float>{0.4f, 0.2f}));
    // Volume is held to at most 1.
    speaker->SetVolume(3.0f);
    EXPECT_EQ(speaker->Volume(), 1.0f);
}

TEST_F(AudioSourceTest, SwitchingTheObjectOffStopsIt) {
    LoadSpeaker([&](AudioSource& source) {
        source.SetClip(clip);
        source.SetLoop(true);
    });
    speaker->Play();
    speaker->PlayOneShot(clip);

    // Both the loop and the one-shot end at once, without a frame in between.
    speakerObject->SetActive(false);
    EXPECT_FALSE(speaker->IsPlaying());
    EXPECT_EQ(backend.AliveVoiceCount(), 0);

    speakerObject->SetActive(true);
    EXPECT_FALSE(speaker->IsPlaying()) << "no play on awake: it stays stopped";
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenTheSourceStartsAndWhenItIsEnabledAgain) {
    LoadSpeaker([&](AudioSource& source) {
        source.SetClip(clip);
        source.SetLoop(true);
        source.SetPlayOnAwake(true);
    });
    // No call to Play was made; the flag set before the source started is what began the loop.
    EXPECT_TRUE(speaker->IsPlaying());

    speaker->SetEnabled(false);
    EXPECT_FALSE(speaker->IsPlaying());
    speaker->SetEnabled(true);
    EXPECT_TRUE(speaker->IsPlaying());
    // One voice shows that the play begun by enabling was not layered over the earlier one.
    EXPECT_EQ(backend.AliveVoiceCount(), 1);
}

TEST_F(AudioSourceTest, PlayOnAwakeUsesTheClipSetRightAfterAddComponent) {
    LoadSpeaker();
    Platform::GameObject& added = speakerObject->CreateChild("Added");
    auto& late = added.AddComponent<AudioSource>();
    late.SetPlayOnAwake(true);
    late.SetClip(clip);
    // The flag and the clip are set after AddComponent has returned, so the automatic play has to
    // wait for this frame to find them.
    Step();

    EXPECT_TRUE(late.IsPlaying());
}

TEST_F(AudioSourceTest, PlayingASwitchedOffSourceIsRefusedWithAWarning) {
    LoadSpeaker([&](AudioSource& source) { source.SetClip(clip); });
    speakerObject->SetActive(false);

    speaker->Play();
    speaker->PlayOneShot(clip);

    EXPECT_FALSE(speaker->IsPlaying());
    EXPECT_EQ(backend.AliveVoiceCount(), 0);
    // One problem for each refused call, Play and PlayOneShot.
    EXPECT_EQ(TakeProblems().size(), 2u);
}

TEST_F(AudioSourceTest, PlaybackTimeSeeksWhilePlayingAndSetsTheStartWhileStopped) {
    LoadSpeaker([&](AudioSource& source) { source.SetClip(clip); });
    // While stopped, the time is kept as the starting place of the next Play.
    speaker->SetPlaybackTime(0.06);
    EXPECT_DOUBLE_EQ(speaker->PlaybackTime(), 0.06);
    speaker->Play();
    Step(3);
    EXPECT_TRUE(speaker->IsPlaying());
    Step();
    EXPECT_FALSE(speaker->IsPlaying()) << "started 0.06 s in, 0.04 s were left";

    speaker->Play();
    EXPECT_EQ(speaker->PlaybackTime(), 0.0) << "a set start is used once";
    Step(5);
    // Rewinding at 0.05 s gives the voice ten frames again. Without it the clip would have ended
    // during the nine stepped next.
    speaker->SetPlaybackTime(0.0);
    EXPECT_EQ(speaker->PlaybackTime(), 0.0);
    Step(kClipFrames - 1);
    EXPECT_TRUE(speaker->IsPlaying()) << "rewound while playing, so a whole clip again";

    speaker->SetPlaybackTime(5.0);
    EXPECT_DOUBLE_EQ(speaker->PlaybackTime(), 0.1) << "clamped to the clip";
}

TEST_F(AudioSourceTest, ANewClipStopsTheOldOne) {
    LoadSpeaker([&](AudioSource& source) {
        source.SetClip(clip);
        source.SetLoop(true);
    });
    speaker->Play();

    // Setting a clip ends the loop but starts nothing; the new clip waits for Play.
    speaker->SetClip(MakeToneClip("other", 0.2));
    EXPECT_FALSE(speaker->IsPlaying());
    speaker->Play();
    EXPECT_EQ(backend.Voices().at(0).clipName, "other");
}

TEST_F(AudioSourceTest, DestroyingTheSourceStopsItsVoices) {
    LoadSpeaker([&](AudioSource& source) {
        source.SetClip(clip);
        source.SetLoop(true);
    });
    speaker->Play();

    // The looping voice would never end by itself, so the source has to stop it when destroyed.
    Platform::Destroy(*speakerObject);
    EXPECT_EQ(backend.AliveVoiceCount(), 0);
}

TEST_F(AudioSourceTest, WithoutAnAudioSystemNothingPlays) {
    LoadSpeaker([&](AudioSource& source) { source.SetClip(clip); });
    // Taken out of the engine before it is deleted, so the engine is not left holding a dead
    // system. The source stays and must cope without one.
    TheEngine().RemoveSystem(*system);
    system.reset();

    speaker->Play();
    speaker->PlayOneShot(clip);
    EXPECT_FALSE(speaker->IsPlaying());
    EXPECT_EQ(backend.AliveVoiceCount(), 0);
}

}  // namespace
