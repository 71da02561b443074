#include "platform/core/vector.h"

#include <gtest/gtest.h>

namespace Platform {
namespace {

constexpr float kTolerance = 1e-4f;

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

TEST(QuaternionTest, QuarterTurnsMoveTheAxesTheRightWay) {
    ExpectNear(Quaternion::Euler(0, 0, 90).Rotate({1, 0, 0}), {0, 1, 0});
    ExpectNear(Quaternion::Euler(90, 0, 0).Rotate({0, 1, 0}), {0, 0, 1});
    ExpectNear(Quaternion::Euler(0, 90, 0).Rotate({0, 0, 1}), {1, 0, 0});
    ExpectNear(Quaternion::AngleAxis(180, {0, 1, 0}).Rotate({1, 0, 0}), {-1, 0, 0});
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
    Quaternion combined = Quaternion::Euler(90, 90, 90);
    Quaternion stepwise =
        Quaternion::Euler(0, 90, 0) * Quaternion::Euler(90, 0, 0) * Quaternion::Euler(0, 0, 90);
    ExpectNear(combined.Rotate({1, 2, 3}), stepwise.Rotate({1, 2, 3}));
}

TEST(QuaternionTest, EulerAnglesRoundTrip) {
    const Vector3 angles[] = {{0, 0, 0},    {10, 20, 30},  {0, 0, 359}, {80, 0, 0},
                              {300, 10, 5}, {45, 270, 90}, {0, 180, 0}, {5, 359.5f, 1}};
    for (Vector3 degrees : angles) {
        Vector3 back = Quaternion::Euler(degrees.x, degrees.y, degrees.z).EulerAngles();
        Quaternion again = Quaternion::Euler(back.x, back.y, back.z);
        // The angles may come back in another but equal form; the rotation must be the same.
        ExpectNear(again.Rotate({1, 2, 3}),
                   Quaternion::Euler(degrees.x, degrees.y, degrees.z).Rotate({1, 2, 3}));
        for (float value : {back.x, back.y, back.z}) {
            EXPECT_GE(value, 0.0f);
            EXPECT_LT(value, 360.0f);
        }
    }
}

TEST(QuaternionTest, InverseUndoesTheRotation) {
    Quaternion rotation = Quaternion::Euler(15, 25, 35);
    ExpectNear((rotation.Inverse() * rotation).Rotate({1, 2, 3}), {1, 2, 3});
}

TEST(VectorTest, MoveTowardsNeverOvershoots) {
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 5.0f), Vector3(1, 0, 0));
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 2.5f), {2.5f, 0, 0});
    EXPECT_EQ(Vector3::MoveTowards({3, 3, 0}, {3, 3, 0}, 0.0f), Vector3(3, 3, 0));
}

TEST(VectorTest, NormalizingATinyVectorGivesZero) {
    EXPECT_EQ(Vector3(0, 0, 0).Normalized(), Vector3::Zero());
    EXPECT_EQ(Vector2(0, 0).Normalized(), Vector2());
    EXPECT_NEAR(Vector3(3, 4, 0).Normalized().Magnitude(), 1.0f, kTolerance);
}

}  // namespace
}  // namespace Platform
