/*
 * Checks the backend that keeps voices, positions and volumes without making sound. Its time moves
 * by the seconds handed to Update, so the tests never have to wait.
 */
#include "platform/audio/silent/silent_audio_backend.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_clip.h"
#include "support/audio_fixture.h"

namespace {

using Platform::SilentAudioBackend;
using Platform::VoiceSettings;

TEST(SilentAudioBackendTest, AnEmptyOrMissingClipStartsNoVoice) {
    SilentAudioBackend backend;
    // An id of 0 stands for no voice.
    EXPECT_EQ(backend.Start(nullptr, {}), 0u);
    EXPECT_EQ(backend.Start(Platform::AudioClip::Create("empty", 1, {}), {}), 0u);
    EXPECT_EQ(backend.AliveVoiceCount(), 0);
}

TEST(SilentAudioBackendTest, VoiceIdsAreNeverReusedSoAStaleIdCannotTouchANewVoice) {
    SilentAudioBackend backend;
    auto clip = Testing::MakeToneClip("tone", 0.1);
    Platform::VoiceId first = backend.Start(clip, {});
    backend.Stop(first);
    Platform::VoiceId second = backend.Start(clip, {});

    EXPECT_NE(first, second);
    // The first voice is over, so calls with its id must do nothing, even though a newer voice
    // plays the same clip.
    backend.Stop(first);
    backend.Pause(first);
    EXPECT_TRUE(backend.IsAlive(second));
    EXPECT_FALSE(backend.IsPaused(second));
}

TEST(SilentAudioBackendTest, StartAndSeekAreClampedToTheClip) {
    SilentAudioBackend backend;
    auto clip = Testing::MakeToneClip("tone", 0.1);
    VoiceSettings settings;
    // Out-of-range settings are pulled in, not refused: -1 s becomes 0 and a volume of 2 becomes
    // 1.
    settings.startSeconds = -1.0;
    settings.volume = 2.0f;
    Platform::VoiceId voice = backend.Start(clip, settings);
    EXPECT_EQ(backend.Position(voice), 0.0);
    EXPECT_EQ(backend.Volume(voice), 1.0f);

    backend.Seek(voice, 9.0);
    EXPECT_DOUBLE_EQ(backend.Position(voice), 0.1);
    // Even an Update of no time ends a voice that stands at its clip's end.
    backend.Update(0.0);
    EXPECT_FALSE(backend.IsAlive(voice)) << "a clip seeked to its end is over";
}

TEST(SilentAudioBackendTest, StereoClipsLastTheirLengthInFramesNotSamples) {
    SilentAudioBackend backend;
    auto stereo = Testing::MakeToneClip("stereo", 0.1, 2);
    ASSERT_DOUBLE_EQ(stereo->Length(), 0.1);
    Platform::VoiceId voice = backend.Start(stereo, {});
    // Two channels double the samples but not the time, so the voice lives at 0.09 s and ends at
    // 0.1 s.
    backend.Update(0.09);
    EXPECT_TRUE(backend.IsAlive(voice));
    backend.Update(0.01);
    EXPECT_FALSE(backend.IsAlive(voice));
}

}  // namespace
