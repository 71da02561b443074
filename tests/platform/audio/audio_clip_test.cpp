/*
 * Checks clips whose samples are made by a function on first use, next to a clip built at once. A
 * deferred clip is told its channels and frame count up front, so its length is known before the
 * maker runs. The first call to Samples runs the maker, and its result is fitted to the told
 * length.
 */
#include "platform/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

using Platform::AudioClip;

TEST(DeferredAudioClipTest, TellsItsLengthWithoutMakingTheSamplesAndMakesThemOnce) {
    std::atomic<int> makes{0};
    // 44100 frames of 2 channels take 88200 samples, and last 1 s.
    auto clip = AudioClip::CreateDeferred("beep", 2, 44100, [&makes] {
        ++makes;
        return std::vector<int16_t>(88200, 7);
    });
    EXPECT_EQ(clip->FrameCount(), 44100);
    EXPECT_DOUBLE_EQ(clip->Length(), 1.0);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_FALSE(clip->IsReady());
    EXPECT_EQ(makes, 0);

    // Several threads asking at once wait for one making, and all see the same samples.
    std::vector<std::thread> askers;
    // Each thread writes its own slot and is joined before the slots are read, so no lock is
    // needed.
    std::vector<const std::vector<int16_t>*> seen(4, nullptr);
    for (size_t i = 0; i < seen.size(); ++i) {
        askers.emplace_back([&clip, &seen, i] { seen[i] = &clip->Samples(); });
    }
    for (std::thread& asker : askers) asker.join();
    EXPECT_EQ(makes, 1);
    EXPECT_TRUE(clip->IsReady());
    for (const auto* samples : seen) EXPECT_EQ(samples, &clip->Samples());
    EXPECT_EQ(clip->Samples().size(), 88200u);
    EXPECT_EQ(makes, 1);
}

TEST(DeferredAudioClipTest, WhatTheMakerReturnsIsFittedToTheToldLength) {
    struct Case {
        const char* what;
        size_t made;
    };
    const Case cases[] = {
        {"too short: padded with silence", 3}, {"too long: cut", 9}, {"nothing: all silence", 0}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        auto clip = AudioClip::CreateDeferred(
            "fit", 1, 5, [&test] { return std::vector<int16_t>(test.made, 100); });
        // With one channel, 5 frames are 5 samples: 3 made give 100, 100, 100, 0, 0, while 9 made
        // give five times 100.
        std::vector<int16_t> expected(5, 0);
        for (size_t i = 0; i < std::min<size_t>(test.made, 5); ++i) expected[i] = 100;
        EXPECT_EQ(clip->Samples(), expected);
        EXPECT_EQ(clip->FrameCount(), 5);
    }
}

TEST(DeferredAudioClipTest, AClipMadeAtOnceIsReady) {
    auto clip = AudioClip::Create("now", 1, {1, 2, 3});
    EXPECT_TRUE(clip->IsReady());
    EXPECT_EQ(clip->FrameCount(), 3);
    EXPECT_EQ(clip->Samples(), (std::vector<int16_t>{1, 2, 3}));
}

}  // namespace
