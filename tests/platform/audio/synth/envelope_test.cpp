/*
 * Checks the level an envelope gives at a moment for a given gate time, and the total time it
 * sounds. The expected numbers show a straight attack and squared curves for decay and release.
 */
#include "platform/audio/synth/envelope.h"

#include <gtest/gtest.h>

namespace {

using Platform::Synth::Envelope;

TEST(EnvelopeTest, LevelFollowsAttackDecaySustainAndRelease) {
    Envelope envelope;
    envelope.attackSeconds = 0.1;
    envelope.decaySeconds = 0.2;
    envelope.sustainLevel = 0.5f;
    envelope.releaseSeconds = 0.4;
    const double gate = 1.0;
    const struct {
        double seconds;
        float level;
    } cases[] = {
        {-0.1, 0.0f}, {0.0, 0.0f}, {0.05, 0.5f},  {0.1, 1.0f}, {0.2, 0.625f},
        {0.3, 0.5f},  {0.9, 0.5f}, {1.2, 0.125f}, {1.4, 0.0f}, {5.0, 0.0f},
    };
    for (const auto& entry : cases) {
        // Halfway through the decay, at 0.2 s, the level is 0.5 + 0.5 * 0.5² = 0.625, not the
        // linear 0.75.
        EXPECT_NEAR(envelope.LevelAt(entry.seconds, gate), entry.level, 1e-5) << entry.seconds;
    }
    EXPECT_DOUBLE_EQ(envelope.SoundingSeconds(gate), 1.4);
}

TEST(EnvelopeTest, ANoteReleasedDuringItsAttackFadesFromWhereItGot) {
    Envelope envelope;
    envelope.attackSeconds = 0.1;
    envelope.releaseSeconds = 0.1;
    EXPECT_NEAR(envelope.LevelAt(0.05, 0.05), 0.5f, 1e-5);
    // The release starts from 0.5 and is half over, so 0.5 * 0.5² = 0.125.
    EXPECT_NEAR(envelope.LevelAt(0.10, 0.05), 0.125f, 1e-5);
}

TEST(EnvelopeTest, ZeroLengthStagesAreSkipped) {
    Envelope envelope;
    envelope.attackSeconds = 0.0;
    envelope.decaySeconds = 0.0;
    envelope.sustainLevel = 0.8f;
    envelope.releaseSeconds = 0.0;
    EXPECT_FLOAT_EQ(envelope.LevelAt(0.0, 0.1), 0.8f);
    EXPECT_FLOAT_EQ(envelope.LevelAt(0.1, 0.1), 0.0f);
}

}  // namespace
