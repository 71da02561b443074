/*
 * Checks the SDL mixer backend on SDL's dummy driver, where voices run in real time. The fixture
 * opens one backend before each test and closes it afterwards, which matters because a second
 * cannot open meanwhile. RunUntil and RunFor take the place of a frame loop by sleeping and
 * calling Update in turn. Since real time is not exact, the tests wait for an event with a
 * timeout, or let several clip lengths pass, instead of counting frames.
 */
#include "platform/audio/sdl/sdl_mixer_audio_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "support/audio_fixture.h"
#include "support/log_capture.h"

namespace {

using Platform::SdlMixerAudioBackend;
using Platform::VoiceSettings;

constexpr double kPollSeconds = 0.005;
// Reached only when the awaited event fails to come, so a generous limit costs a passing test
// nothing.
constexpr double kTimeoutSeconds = 3.0;

// The dummy driver needs no sound card and still consumes audio at the real rate.
class SdlMixerAudioBackendTest : public testing::Test {
protected:
    void SetUp() override {
        // Must be set before Open, because SDL picks its driver when audio is started.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        backend = SdlMixerAudioBackend::Open();
        ASSERT_NE(backend, nullptr) << "the dummy audio driver did not open";
    }

    // Closes the device so that the next test can open it, and does so while log is still
    // capturing.
    void TearDown() override { backend.reset(); }

    /// Updates as a frame loop would until `isDone` or the timeout; true if it happened.
    bool RunUntil(const std::function<bool()>& isDone) {
        for (double waited = 0.0; waited < kTimeoutSeconds; waited += kPollSeconds) {
            if (isDone()) return true;
            SDL_Delay(static_cast<Uint32>(kPollSeconds * 1000));
            backend->Update(kPollSeconds);
        }
        // Asks once more, because the last Update may have brought the event about.
        return isDone();
    }

    void RunFor(double seconds) {
        for (double waited = 0.0; waited < seconds; waited += kPollSeconds) {
            SDL_Delay(static_cast<Uint32>(kPollSeconds * 1000));
            backend->Update(kPollSeconds);
        }
    }

    Testing::LogCapture log{"audio"};
    std::unique_ptr<SdlMixerAudioBackend> backend;
};

TEST_F(SdlMixerAudioBackendTest, PlaysAClipAndReportsItFinished) {
    Platform::VoiceId voice = backend->Start(Testing::MakeToneClip("tone", 0.1), {});
    // An id of 0 means that no voice was started, so there would be nothing to wait for.
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(backend->IsAlive(voice));

    EXPECT_TRUE(RunUntil([&] { return !backend->IsAlive(voice); }));
    EXPECT_EQ(backend->AliveVoiceCount(), 0);
}

TEST_F(SdlMixerAudioBackendTest, MonoAndStereoClipsBothPlay) {
    for (int channels : {1, 2}) {
        Platform::VoiceId voice = backend->Start(Testing::MakeToneClip("tone", 0.05, channels), {});
        EXPECT_NE(voice, 0u) << channels;
        EXPECT_TRUE(RunUntil([&] { return !backend->IsAlive(voice); })) << channels;
    }
}

TEST_F(SdlMixerAudioBackendTest, ALoopKeepsPlayingUntilStopped) {
    VoiceSettings loop;
    loop.isLooping = true;
    Platform::VoiceId voice = backend->Start(Testing::MakeToneClip("tone", 0.03), loop);
    // More than six rounds of the 0.03 s clip; a voice that played once would be long gone.
    RunFor(0.2);
    EXPECT_TRUE(backend->IsAlive(voice));

    backend->Stop(voice);
    EXPECT_FALSE(backend->IsAlive(voice));
}

TEST_F(SdlMixerAudioBackendTest, ALoopStartedPartWayGoesOnLoopingTheWholeClip) {
    VoiceSettings loop;
    loop.isLooping = true;
    // Leaves 0.01 s of the first round; after that the loop must go back to the clip's beginning
    // and not to this point.
    loop.startSeconds = 0.02;
    Platform::VoiceId voice = backend->Start(Testing::MakeToneClip("tone", 0.03), loop);
    RunFor(0.2);
    EXPECT_TRUE(backend->IsAlive(voice));
    // The position stays within the clip and does not add up over the rounds.
    EXPECT_LT(backend->Position(voice), 0.03);
}

TEST_F(SdlMixerAudioBackendTest, APausedVoiceHoldsUntilResumed) {
    Platform::VoiceId voice = backend->Start(Testing::MakeToneClip("tone", 0.1), {});
    backend->Pause(voice);
    // Three times the clip's length, so a voice that was not held would have finished.
    RunFor(0.3);
    EXPECT_TRUE(backend->IsAlive(voice));
    EXPECT_TRUE(backend->IsPaused(voice));

    backend->Resume(voice);
    EXPECT_TRUE(RunUntil([&] { return !backend->IsAlive(voice); }));
}

TEST_F(SdlMixerAudioBackendTest, SeekingPastTheEndOfAOneTimeClipEndsIt) {
    Platform::VoiceId voice = backend->Start(Testing::MakeToneClip("tone", 0.5), {});
    // Exactly the clip's length, which already counts as past the end; the voice is gone without
    // an Update.
    backend->Seek(voice, 0.5);
    EXPECT_FALSE(backend->IsAlive(voice));
}

TEST_F(SdlMixerAudioBackendTest, ChannelsAreAddedWhenEveryChannelIsBusy) {
    auto clip = Testing::MakeToneClip("tone", 0.05);
    VoiceSettings loop;
    loop.isLooping = true;
    loop.volume = 0.1f;
    std::vector<Platform::VoiceId> voices;
    // Loops do not end by themselves, so all 40 voices need a channel at the same time.
    for (int i = 0; i < 40; ++i) voices.push_back(backend->Start(clip, loop));

    EXPECT_GE(backend->ChannelCount(), 40);
    EXPECT_EQ(backend->AliveVoiceCount(), 40);
    for (Platform::VoiceId voice : voices) EXPECT_NE(voice, 0u);
}

TEST_F(SdlMixerAudioBackendTest, FinishedChannelsAreReused) {
    auto clip = Testing::MakeToneClip("tone", 0.02);
    for (int round = 0; round < 3; ++round) {
        std::vector<Platform::VoiceId> voices;
        for (int i = 0; i < 16; ++i) voices.push_back(backend->Start(clip, {}));
        // Each round waits until its 16 voices are over, so the next finds their channels free.
        // After 48 starts there are still 16 channels.
        EXPECT_TRUE(RunUntil([&] { return backend->AliveVoiceCount() == 0; }));
    }
    EXPECT_EQ(backend->ChannelCount(), 16);
}

TEST_F(SdlMixerAudioBackendTest, VolumeIsAppliedToAPlayingVoice) {
    VoiceSettings loop;
    loop.isLooping = true;
    loop.volume = 0.7f;
    Platform::VoiceId voice = backend->Start(Testing::MakeToneClip("tone", 0.05), loop);
    EXPECT_FLOAT_EQ(backend->Volume(voice), 0.7f);

    backend->SetVolume(voice, 0.0f);
    EXPECT_FLOAT_EQ(backend->Volume(voice), 0.0f);
    EXPECT_TRUE(backend->IsAlive(voice)) << "silent, still playing";
}

TEST_F(SdlMixerAudioBackendTest, OnlyOneDeviceIsOpenAtATime) {
    // The fixture's own backend holds the device at this point.
    EXPECT_EQ(SdlMixerAudioBackend::Open(), nullptr);
    EXPECT_TRUE(log.HasLineContaining(Platform::LogLevel::Warning, "open already"));
}

// Does not use the fixture, whose open backend would make Open fail for a different reason.
TEST(SdlMixerAudioBackendOpenTest, AMissingDriverGivesNullAndAWarning) {
    Testing::LogCapture log("audio");
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    EXPECT_EQ(SdlMixerAudioBackend::Open(), nullptr);
    // The environment outlasts this test, so the working driver is put back for later ones in the
    // same process.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(log.CountAtLeast(Platform::LogLevel::Warning), 1);
}

}  // namespace
