#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/core/random.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween_path.h"
#include "platform/tween/tween_system.h"
#include "support/tween_fixture.h"

namespace Platform {
namespace {

constexpr float kNear = 1e-5f;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const std::string& where) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << where;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << where;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << where;
}

struct CountCase {
    int vibrato;
    float duration;
    int segments;
};

TEST(PathSegmentCountTest, IsTruncatedVibratoTimesDurationInFloatAtLeastTwo) {
    const CountCase cases[] = {
        {10, 0.3f, 3},  {10, 0.5f, 5},    {10, 0.7f, 7},  // 6.99999988 in double would give 6
        {10, 1.0f, 10}, {10, 0.25f, 2},   {5, 0.4f, 2},  {20, 0.2f, 4},
        {10, 0.1f, 2},  {20, 10.0f, 200}, {0, 1.0f, 2},
    };
    for (const CountCase& c : cases) {
        EXPECT_EQ(PathSegmentCount(c.vibrato, c.duration), c.segments)
            << "vibrato " << c.vibrato << ", " << c.duration << " s";
    }
}

struct PunchCase {
    float duration;
    int vibrato;
    float elasticity;
    std::vector<float> durations;
    std::vector<float> multiples;  // offsets as multiples of the punch
};

TEST(PunchPathTest, MatchesTheWorkedShapes) {
    const PunchCase cases[] = {
        {0.3f, 10, 1.0f, {0.05f, 0.10f, 0.15f}, {1.0f, -2.0f / 3.0f, 0.0f}},
        {0.5f,
         10,
         1.0f,
         {1 / 30.0f, 2 / 30.0f, 3 / 30.0f, 4 / 30.0f, 5 / 30.0f},
         {1.0f, -0.8f, 0.6f, -0.4f, 0.0f}},
        {0.7f,
         10,
         1.0f,
         {0.025f, 0.05f, 0.075f, 0.10f, 0.125f, 0.15f, 0.175f},
         {1.0f, -6 / 7.0f, 5 / 7.0f, -4 / 7.0f, 3 / 7.0f, -2 / 7.0f, 0.0f}},
        {1.0f,
         10,
         1.0f,
         {1 / 55.f, 2 / 55.f, 3 / 55.f, 4 / 55.f, 5 / 55.f, 6 / 55.f, 7 / 55.f, 8 / 55.f, 9 / 55.f,
          10 / 55.f},
         {1.0f, -0.9f, 0.8f, -0.7f, 0.6f, -0.5f, 0.4f, -0.3f, 0.2f, 0.0f}},
        // Out and back only: no opposite swing whatever the elasticity.
        {0.25f, 10, 1.0f, {0.25f / 3, 0.5f / 3}, {1.0f, 0.0f}},
        // The camera punch: half-strength rebounds.
        {0.2f, 20, 0.5f, {0.02f, 0.04f, 0.06f, 0.08f}, {1.0f, -0.375f, 0.5f, 0.0f}},
        // Elasticity is clamped to 0..1.
        {0.3f, 10, 4.0f, {0.05f, 0.10f, 0.15f}, {1.0f, -2.0f / 3.0f, 0.0f}},
        {0.5f, 10, -1.0f, {1 / 30.f, 2 / 30.f, 3 / 30.f, 4 / 30.f, 5 / 30.f}, {1, 0, 0.6f, 0, 0}},
    };
    const Vector3 punch{2.0f, -1.0f, 0.5f};
    for (const PunchCase& c : cases) {
        std::string label =
            std::to_string(c.duration) + " s, elasticity " + std::to_string(c.elasticity);
        TweenPath path = MakePunchPath(punch, c.duration, c.vibrato, c.elasticity);
        ASSERT_EQ(path.offsets.size(), c.multiples.size()) << label;
        ASSERT_EQ(path.durations.size(), c.durations.size()) << label;
        float sum = 0.0f;
        for (size_t i = 0; i < c.multiples.size(); ++i) {
            EXPECT_NEAR(path.durations[i], c.durations[i], kNear) << label << " segment " << i;
            ExpectNear(path.offsets[i], punch * c.multiples[i], kNear,
                       label + " point " + std::to_string(i));
            sum += path.durations[i];
        }
        EXPECT_NEAR(sum, c.duration, kNear) << label;
        EXPECT_EQ(path.offsets.back(), Vector3::Zero()) << label;
    }
}

using PunchTest = Testing::TweenObjectTest;

TEST_F(PunchTest, ScalePunchPeaksOnThePunchAndEndsExactlyOnTheStart) {
    const Vector3 start{1.0f, 2.0f, 1.0f};
    transform().SetLocalScale(start);
    // 0.3 s at vibrato 10: segments of 0.05, 0.10 and 0.15 s.
    DOPunchScale(transform(), {0.5f, 0.5f, 0.5f}, 0.3f).SetEase(Ease::Linear);
    Tick(0.025f);
    ExpectNear(transform().LocalScale(), start + Vector3{0.375f, 0.375f, 0.375f}, kNear,
               "half of the first jolt, OutQuad whatever SetEase says");
    Tick(0.025f);
    ExpectNear(transform().LocalScale(), start + Vector3{0.5f, 0.5f, 0.5f}, kNear, "peak");
    Tick(0.1f);
    ExpectNear(transform().LocalScale(), start - Vector3{1, 1, 1} * (0.5f * 2.0f / 3.0f), kNear,
               "rebound");
    Tick(0.15f);
    EXPECT_EQ(transform().LocalScale(), start);
}

TEST_F(PunchTest, TwoSegmentPunchNeverSwingsPastTheStart) {
    // The speech box punch: 0.4 s at vibrato 5 has two segments.
    transform().SetLocalScale(Vector3::One());
    auto punch = DOPunchScale(transform(), {0.5f, 0.5f, 0.5f}, 0.4f, 5, 1.0f);
    float highest = 0.0f;
    for (int i = 0; i < 40; ++i) {
        Tick(0.01f);
        EXPECT_GE(transform().LocalScale().x, 1.0f);
        highest = std::max(highest, transform().LocalScale().x);
    }
    EXPECT_NEAR(highest, 1.5f, 1e-3f);
    EXPECT_EQ(transform().LocalScale(), Vector3::One());
    EXPECT_FALSE(punch.IsActive());
}

TEST_F(PunchTest, CompletingAPunchLandsOnItsStartSoTheNextOneKeepsTheRestValue) {
    transform().SetLocalPosition({0.0f, 5.0f, 0.0f});
    auto first = DOPunchPosition(transform(), {1.0f, -1.0f, 0.0f}, 0.2f, 20, 0.5f);
    Tick(0.03f);
    ASSERT_NE(transform().LocalPosition(), (Vector3{0.0f, 5.0f, 0.0f}));
    first.Complete();
    EXPECT_EQ(transform().LocalPosition(), (Vector3{0.0f, 5.0f, 0.0f}));
    DOPunchPosition(transform(), {1.0f, -1.0f, 0.0f}, 0.2f, 20, 0.5f);
    Tick(0.01f, 20);
    EXPECT_EQ(transform().LocalPosition(), (Vector3{0.0f, 5.0f, 0.0f}));
}

TEST_F(PunchTest, PunchPositionWorksInLocalSpace) {
    GameObject& child = object->CreateChild("Child");
    transform().SetPosition({10.0f, 0.0f, 0.0f});
    DOPunchPosition(child.transform(), {2.0f, 0.0f, 0.0f}, 0.3f);
    Tick(0.05f);
    ExpectNear(child.transform().LocalPosition(), {2.0f, 0.0f, 0.0f}, kNear, "local peak");
    ExpectNear(child.transform().Position(), {12.0f, 0.0f, 0.0f}, kNear, "world peak");
}

TEST_F(PunchTest, RotationPunchAddsToTheLocalAnglesAndReturns) {
    transform().SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
    DOPunchRotation(transform(), {0.0f, 0.0f, 10.0f}, 1.0f);
    Tick(1.0f / 55.0f);
    EXPECT_NEAR(transform().LocalEulerAngles().z, 40.0f, 1e-3f);
    Tick(1.0f);
    EXPECT_NEAR(transform().LocalEulerAngles().z, 30.0f, 1e-4f);
}

TEST_F(PunchTest, PunchesAndShakesNeedAPositiveDuration) {
    EXPECT_FALSE(DOPunchScale(transform(), {1, 1, 1}, 0.0f).IsActive());
    EXPECT_FALSE(DOPunchPosition(transform(), {1, 1, 1}, -1.0f).IsActive());
    EXPECT_FALSE(DOShakePosition(transform(), 0.0f).IsActive());
    EXPECT_EQ(TakeProblems().size(), 3u);
    EXPECT_EQ(TweenSystem::TotalActiveTweens(), 0);
}

TEST_F(PunchTest, PunchIgnoresFromAndRelative) {
    transform().SetLocalScale(Vector3::One());
    DOPunchScale(transform(), {1, 1, 1}, 0.3f).From().SetRelative();
    EXPECT_EQ(transform().LocalScale(), Vector3::One());
    Tick(0.05f);
    ExpectNear(transform().LocalScale(), {2, 2, 2}, kNear, "peak");
}

TEST(ShakePathTest, MagnitudeFallsLinearlyWithFadeOutAndStaysWithout) {
    Random::InitState(7);
    for (bool fadeOut : {true, false}) {
        TweenPath path = MakeShakePath(0.5f, {2.0f, 2.0f, 2.0f}, false, false, 10, 90.0f, fadeOut,
                                       ShakeRandomnessMode::Full);
        const float expected[] = {2.0f, 1.6f, 1.2f, 0.8f};
        ASSERT_EQ(path.offsets.size(), 5u);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(path.offsets[i].Magnitude(), fadeOut ? expected[i] : 2.0f, kNear)
                << "point " << i << (fadeOut ? " fading" : " steady");
            EXPECT_NEAR(path.durations[i], fadeOut ? 0.5f * (i + 1) / 15.0f : 0.1f, kNear);
        }
        EXPECT_EQ(path.offsets.back(), Vector3::Zero());
    }
}

TEST(ShakePathTest, WithoutRandomnessEachPointIsOppositeThePreviousOne) {
    Random::InitState(3);
    TweenPath path =
        MakeShakePath(0.5f, {20, 20, 20}, false, true, 10, 0.0f, true, ShakeRandomnessMode::Full);
    for (size_t i = 1; i + 1 < path.offsets.size(); ++i) {
        Vector3 previous = path.offsets[i - 1];
        float ratio = path.offsets[i].Magnitude() / previous.Magnitude();
        ExpectNear(path.offsets[i], -previous * ratio, 1e-3f, "point " + std::to_string(i));
        EXPECT_EQ(path.offsets[i].z, 0.0f) << "a 2D shake stays in its plane";
    }
}

TEST(ShakePathTest, HarmonicJitterTurnsOneWayOnly) {
    Random::InitState(11);
    TweenPath path = MakeShakePath(2.0f, {1, 1, 1}, false, true, 10, 60.0f, false,
                                   ShakeRandomnessMode::Harmonic);
    for (size_t i = 1; i + 1 < path.offsets.size(); ++i) {
        float before = std::atan2(path.offsets[i - 1].y, path.offsets[i - 1].x);
        float after = std::atan2(path.offsets[i].y, path.offsets[i].x);
        float turn =
            std::remainder((after - before) * 180.0f / std::numbers::pi_v<float> - 180.0f, 360.0f);
        EXPECT_GE(turn, -1e-3f) << "point " << i;
        EXPECT_LE(turn, 60.0f + 1e-3f) << "point " << i;
    }
}

TEST(ShakePathTest, FloatStrengthIn3DAlsoMovesDepth) {
    Random::InitState(5);
    TweenPath path =
        MakeShakePath(1.0f, {1, 1, 1}, false, false, 10, 90.0f, true, ShakeRandomnessMode::Full);
    bool movesDepth = false;
    for (const Vector3& offset : path.offsets) movesDepth |= std::fabs(offset.z) > 1e-3f;
    EXPECT_TRUE(movesDepth);
}

TEST(ShakePathTest, VectorStrengthKeepsAZeroAxisStillAndPointsOnTheMagnitude) {
    Random::InitState(9);
    const Vector3 strength{3.0f, 0.0f, 4.0f};
    TweenPath path =
        MakeShakePath(1.0f, strength, true, false, 10, 90.0f, true, ShakeRandomnessMode::Full);
    ASSERT_EQ(path.offsets.size(), 10u);
    for (size_t i = 0; i + 1 < path.offsets.size(); ++i) {
        EXPECT_EQ(path.offsets[i].y, 0.0f) << "point " << i;
        EXPECT_NEAR(path.offsets[i].Magnitude(), 5.0f * (10.0f - i) / 10.0f, 1e-4f)
            << "point " << i;
    }
}

class ShakeTest : public Testing::TweenObjectTest {
protected:
    /// Local positions every 0.01 s of a shake made right after seeding with `seed`.
    std::vector<Vector3> Run(uint64_t seed, bool fadeOut) {
        Random::InitState(seed);
        transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
        DOShakePosition(transform(), 0.5f, 10.0f, 20, 90.0f, false, fadeOut);
        std::vector<Vector3> seen;
        for (int i = 0; i < 50; ++i) {
            Tick(0.01f);
            seen.push_back(transform().LocalPosition());
        }
        return seen;
    }
};

TEST_F(ShakeTest, EndsExactlyOnTheStartWithOrWithoutFadeOut) {
    for (bool fadeOut : {true, false}) {
        std::vector<Vector3> seen = Run(42, fadeOut);
        EXPECT_EQ(seen.back(), (Vector3{1.0f, 2.0f, 3.0f})) << (fadeOut ? "fading" : "steady");
        EXPECT_NE(seen[10], seen.back()) << "it did shake";
        EXPECT_EQ(TweenSystem::TotalActiveTweens(), 0);
    }
}

TEST_F(ShakeTest, SameSeedGivesTheSameShake) {
    std::vector<Vector3> first = Run(1234, true);
    std::vector<Vector3> again = Run(1234, true);
    std::vector<Vector3> other = Run(99, true);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
}

TEST_F(ShakeTest, MovesInStraightLinesIgnoringTheEase) {
    // 0.5 s at vibrato 10 with fade-out: the first segment lasts 1/30 s.
    Random::InitState(8);
    TweenPath expected =
        MakeShakePath(0.5f, {4, 4, 4}, false, false, 10, 90.0f, true, ShakeRandomnessMode::Full);
    Random::InitState(8);
    transform().SetLocalPosition(Vector3::Zero());
    DOShakePosition(transform(), 0.5f, 4.0f).SetEase(Ease::InExpo);
    Tick(1.0f / 60.0f);
    ExpectNear(transform().LocalPosition(), expected.offsets[0] * 0.5f, 1e-4f, "half way out");
}

TEST_F(ShakeTest, SnappingRoundsTheWrittenPosition) {
    Random::InitState(4);
    transform().SetLocalPosition(Vector3::Zero());
    DOShakePosition(transform(), 1.0f, 10.0f, 10, 90.0f, true);
    for (int i = 0; i < 30; ++i) {
        Tick(0.01f);
        Vector3 p = transform().LocalPosition();
        EXPECT_EQ(p.x, std::nearbyint(p.x));
        EXPECT_EQ(p.y, std::nearbyint(p.y));
        EXPECT_EQ(p.z, std::nearbyint(p.z));
    }
}

TEST_F(ShakeTest, LongStoryShakeCompletedEarlyReturnsToTheStart) {
    Random::InitState(6);
    transform().SetLocalPosition({5.0f, 5.0f, 0.0f});
    auto shake = DOShakePosition(transform(), 10.0f, 10.0f, 20, 90.0f, false, true);
    Tick(0.01f, 300);
    shake.Complete();
    EXPECT_EQ(transform().LocalPosition(), (Vector3{5.0f, 5.0f, 0.0f}));
    EXPECT_FALSE(shake.IsActive());
}

}  // namespace
}  // namespace Platform
