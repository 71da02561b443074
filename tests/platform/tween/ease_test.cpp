#include "platform/tween/ease.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace Platform {
namespace {

constexpr float kTolerance = 2e-6f;

struct EaseCase {
    Ease ease;
    const char* name;
    // f(0), f(0.25), f(0.5), f(0.75), f(1), worked out from the equations in double precision.
    std::array<float, 5> expected;
};

const EaseCase kEaseCases[] = {
    {Ease::Linear, "Linear", {0.0f, 0.2500000f, 0.5000000f, 0.7500000f, 1.0f}},
    {Ease::InSine, "InSine", {0.0f, 0.0761205f, 0.2928932f, 0.6173166f, 1.0f}},
    {Ease::OutSine, "OutSine", {0.0f, 0.3826834f, 0.7071068f, 0.9238795f, 1.0f}},
    {Ease::InOutSine, "InOutSine", {0.0f, 0.1464466f, 0.5000000f, 0.8535534f, 1.0f}},
    {Ease::InQuad, "InQuad", {0.0f, 0.0625000f, 0.2500000f, 0.5625000f, 1.0f}},
    {Ease::OutQuad, "OutQuad", {0.0f, 0.4375000f, 0.7500000f, 0.9375000f, 1.0f}},
    {Ease::InOutQuad, "InOutQuad", {0.0f, 0.1250000f, 0.5000000f, 0.8750000f, 1.0f}},
    {Ease::InCubic, "InCubic", {0.0f, 0.0156250f, 0.1250000f, 0.4218750f, 1.0f}},
    {Ease::OutCubic, "OutCubic", {0.0f, 0.5781250f, 0.8750000f, 0.9843750f, 1.0f}},
    {Ease::InOutCubic, "InOutCubic", {0.0f, 0.0625000f, 0.5000000f, 0.9375000f, 1.0f}},
    {Ease::InQuart, "InQuart", {0.0f, 0.0039062f, 0.0625000f, 0.3164062f, 1.0f}},
    {Ease::OutQuart, "OutQuart", {0.0f, 0.6835938f, 0.9375000f, 0.9960938f, 1.0f}},
    {Ease::InOutQuart, "InOutQuart", {0.0f, 0.0312500f, 0.5000000f, 0.9687500f, 1.0f}},
    {Ease::InQuint, "InQuint", {0.0f, 0.0009766f, 0.0312500f, 0.2373047f, 1.0f}},
    {Ease::OutQuint, "OutQuint", {0.0f, 0.7626953f, 0.9687500f, 0.9990234f, 1.0f}},
    {Ease::InOutQuint, "InOutQuint", {0.0f, 0.0156250f, 0.5000000f, 0.9843750f, 1.0f}},
    {Ease::InExpo, "InExpo", {0.0f, 0.0055243f, 0.0312500f, 0.1767767f, 1.0f}},
    {Ease::OutExpo, "OutExpo", {0.0f, 0.8232233f, 0.9687500f, 0.9944757f, 1.0f}},
    {Ease::InOutExpo, "InOutExpo", {0.0f, 0.0156250f, 0.5000000f, 0.9843750f, 1.0f}},
    {Ease::InCirc, "InCirc", {0.0f, 0.0317542f, 0.1339746f, 0.3385622f, 1.0f}},
    {Ease::OutCirc, "OutCirc", {0.0f, 0.6614378f, 0.8660254f, 0.9682458f, 1.0f}},
    {Ease::InOutCirc, "InOutCirc", {0.0f, 0.0669873f, 0.5000000f, 0.9330127f, 1.0f}},
    {Ease::InElastic, "InElastic", {0.0f, -0.0055243f, -0.0528837f, -0.1223789f, 1.0f}},
    {Ease::OutElastic, "OutElastic", {0.0f, 0.7008444f, 0.9783663f, 1.0055243f, 1.0f}},
    {Ease::InOutElastic, "InOutElastic", {0.0f, 0.0257967f, 0.5000000f, 1.0018578f, 1.0f}},
    {Ease::InBack, "InBack", {0.0f, -0.0641366f, -0.0876975f, 0.1825903f, 1.0f}},
    {Ease::OutBack, "OutBack", {0.0f, 0.8174097f, 1.0876975f, 1.0641366f, 1.0f}},
    {Ease::InOutBack, "InOutBack", {0.0f, -0.0996818f, 0.5000000f, 1.0996818f, 1.0f}},
    {Ease::InBounce, "InBounce", {0.0f, 0.0273438f, 0.2343750f, 0.5273438f, 1.0f}},
    {Ease::OutBounce, "OutBounce", {0.0f, 0.4726562f, 0.7656250f, 0.9726562f, 1.0f}},
    {Ease::InOutBounce, "InOutBounce", {0.0f, 0.1171875f, 0.5000000f, 0.8828125f, 1.0f}},
};

class EaseTableTest : public testing::TestWithParam<EaseCase> {};

TEST_P(EaseTableTest, MatchesTheEquationAtQuarterPoints) {
    const EaseCase& c = GetParam();
    const float fractions[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(EvaluateEase(c.ease, fractions[i], 1.0f), c.expected[i], kTolerance)
            << c.name << " at t = " << fractions[i];
    }
}

TEST_P(EaseTableTest, DependsOnlyOnTheFractionOfTheDuration) {
    const EaseCase& c = GetParam();
    const float fractions[] = {0.25f, 0.5f, 0.75f};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(EvaluateEase(c.ease, fractions[i] * 2.5f, 2.5f), c.expected[i + 1], 1e-5f)
            << c.name << " over 2.5 s at t = " << fractions[i];
    }
}

TEST_P(EaseTableTest, EndsExactlyOnZeroAndOne) {
    // A tween writes its exact end value when the ease gives exactly 1.
    const EaseCase& c = GetParam();
    EXPECT_EQ(EvaluateEase(c.ease, 0.0f, 0.3f), 0.0f) << c.name;
    EXPECT_EQ(EvaluateEase(c.ease, 0.3f, 0.3f), 1.0f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(AllEases, EaseTableTest, testing::ValuesIn(kEaseCases),
                         [](const testing::TestParamInfo<EaseCase>& param) {
                             return std::string(param.param.name);
                         });

struct Extreme {
    float at;
    float value;
};

Extreme FindExtreme(Ease ease, float amplitude, float period, bool maximum) {
    Extreme best{0.0f, EvaluateEase(ease, 0.0f, 1.0f, amplitude, period)};
    constexpr int kSamples = 20000;
    for (int i = 1; i <= kSamples; ++i) {
        float t = static_cast<float>(i) / kSamples;
        float value = EvaluateEase(ease, t, 1.0f, amplitude, period);
        if (maximum ? value > best.value : value < best.value) best = {t, value};
    }
    return best;
}

TEST(EaseTest, BackOvershootsByTenPercent) {
    Extreme outBack = FindExtreme(Ease::OutBack, kDefaultOvershoot, 0.0f, true);
    EXPECT_NEAR(outBack.value, 1.100f, 1e-3f);
    EXPECT_NEAR(outBack.at, 0.58f, 0.01f);
    Extreme inBack = FindExtreme(Ease::InBack, kDefaultOvershoot, 0.0f, false);
    EXPECT_NEAR(inBack.value, -0.100f, 1e-3f);
    EXPECT_NEAR(inBack.at, 0.42f, 0.01f);
}

TEST(EaseTest, OutElasticWithTheDefaultAmplitudePeaksNearOnePointEightSeven) {
    Extreme peak = FindExtreme(Ease::OutElastic, kDefaultOvershoot, 0.0f, true);
    EXPECT_NEAR(peak.value, 1.867f, 2e-3f);
    EXPECT_NEAR(peak.at, 0.09f, 0.005f);
}

TEST(EaseTest, OutElasticWithAmplitudeOnePeaksLower) {
    Extreme peak = FindExtreme(Ease::OutElastic, 1.0f, 0.0f, true);
    EXPECT_NEAR(peak.value, 1.373f, 2e-3f);
    EXPECT_NEAR(peak.at, 0.135f, 0.005f);
}

TEST(EaseTest, ElasticPeriodIsGivenInSeconds) {
    // 0.6 s over a 2 s tween is 0.3 of it: the automatic period.
    for (float elapsed : {0.1f, 0.35f, 0.8f, 1.5f}) {
        EXPECT_FLOAT_EQ(EvaluateEase(Ease::OutElastic, elapsed, 2.0f, kDefaultOvershoot, 0.6f),
                        EvaluateEase(Ease::OutElastic, elapsed, 2.0f));
    }
    EXPECT_NE(EvaluateEase(Ease::OutElastic, 0.35f, 2.0f, kDefaultOvershoot, 0.3f),
              EvaluateEase(Ease::OutElastic, 0.35f, 2.0f));
}

TEST(EaseTest, ElasticAmplitudeBelowOneCountsAsOne) {
    for (float t : {0.1f, 0.4f, 0.7f}) {
        EXPECT_FLOAT_EQ(EvaluateEase(Ease::OutElastic, t, 1.0f, 0.2f),
                        EvaluateEase(Ease::OutElastic, t, 1.0f, 1.0f));
    }
}

TEST(EaseTest, BackWithoutOvershootIsCubic) {
    for (float t : {0.2f, 0.5f, 0.9f}) {
        EXPECT_NEAR(EvaluateEase(Ease::InBack, t, 1.0f, 0.0f), EvaluateEase(Ease::InCubic, t, 1.0f),
                    1e-6f);
        EXPECT_NEAR(EvaluateEase(Ease::OutBack, t, 1.0f, 0.0f),
                    EvaluateEase(Ease::OutCubic, t, 1.0f), 1e-6f);
    }
}

TEST(EaseTest, BounceIgnoresOvershoot) {
    EXPECT_EQ(EvaluateEase(Ease::OutBounce, 0.6f, 1.0f, 5.0f, 0.2f),
              EvaluateEase(Ease::OutBounce, 0.6f, 1.0f));
}

TEST(EaseTest, UnknownEaseFallsBackToTheDefault) {
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
    EXPECT_EQ(EvaluateEase(static_cast<Ease>(999), 0.25f, 1.0f), 0.4375f);
}

}  // namespace
}  // namespace Platform
