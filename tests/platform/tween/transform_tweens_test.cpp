/*
 * Checks the shortcuts that tween a Transform's position, scale and rotation, and the calls that
 * kill or complete tweens by transform. The tests start tweens on the fixture's object or on its
 * children, usually advance them with Tick, and read the result back from the transform. Giving
 * the parent an offset or a rotation is what separates world from local behaviour. Several tweens
 * may write to one transform at once: on different axes they combine, and on the same axis the one
 * made last is what shows.
 */
#include "platform/tween/transform_tweens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/core/game_object.h"
#include "platform/tween/tween_system.h"
#include "support/tween_fixture.h"

namespace Platform {
namespace {

// Compares each component with a tolerance, as going through a parent brings rounding; the text
// names the failing check.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& where,
                float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << where;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << where;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << where;
}

using TransformTweensTest = Testing::TweenObjectTest;

TEST_F(TransformTweensTest, MoveIsWorldAndLocalMoveIsLocal) {
    // The offset of the parent makes the two moves differ: the world move ends at x = 1, while the
    // local one ends at 100 + 1 = 101.
    transform().SetPosition({100.0f, 0.0f, 0.0f});
    Transform& world = object->CreateChild("World").transform();
    Transform& local = object->CreateChild("Local").transform();
    DOMove(world, {1.0f, 2.0f, 3.0f}, 0.5f);
    DOLocalMove(local, {1.0f, 2.0f, 3.0f}, 0.5f);
    Tick(0.5f);
    ExpectNear(world.Position(), {1.0f, 2.0f, 3.0f}, "world");
    ExpectNear(local.LocalPosition(), {1.0f, 2.0f, 3.0f}, "local");
    ExpectNear(local.Position(), {101.0f, 2.0f, 3.0f}, "local, seen in the world");
}

TEST_F(TransformTweensTest, SingleAxisMovesCombine) {
    transform().SetPosition({0.0f, 0.0f, 7.0f});
    DOMoveX(transform(), 4.0f, 1.0f).SetEase(Ease::Linear);
    DOMoveY(transform(), 8.0f, 1.0f).SetEase(Ease::Linear);
    Tick(0.5f);
    // Each move writes only its own axis, so halfway x is 2, y is 4 and z still has its 7.
    EXPECT_EQ(transform().Position(), (Vector3{2.0f, 4.0f, 7.0f}));
    DOLocalMoveZ(transform(), 9.0f, 0.5f);
    Tick(0.5f);
    EXPECT_EQ(transform().Position(), (Vector3{4.0f, 8.0f, 9.0f}));
}

TEST_F(TransformTweensTest, RelativeRiseOfTheCoinText) {
    transform().SetPosition({3.0f, 1.0f, 0.0f});
    // Relative means the end is added to the start: 1 + 10 = 11.
    DOMoveY(transform(), 10.0f, 1.0f).SetRelative();
    Tick(1.0f);
    EXPECT_EQ(transform().Position(), (Vector3{3.0f, 11.0f, 0.0f}));
}

TEST_F(TransformTweensTest, ImmediateScreenMoveWithZeroDuration) {
    transform().SetPosition({0.0f, 30.0f, 0.0f});
    // With no duration the first Tick lands on the end, whatever the ease.
    DOMoveY(transform(), 1.0f, 0.0f).SetEase(Ease::OutBounce);
    Tick(0.01f);
    EXPECT_EQ(transform().Position().y, 1.0f);
}

TEST_F(TransformTweensTest, BossDropOvershootsItsHoverLine) {
    transform().SetPosition({0.0f, 55.0f, 0.0f});
    DOMoveY(transform(), 25.0f, 0.3f).SetEase(Ease::OutBack);
    // OutBack goes past the end by about a tenth of the distance, 3 units below 25. The minimum is
    // sampled every 0.01 s, so the tolerance has to cover a lowest point that falls between two
    // samples.
    float lowest = 55.0f;
    for (int i = 0; i < 30; ++i) {
        Tick(0.01f);
        lowest = std::min(lowest, transform().Position().y);
    }
    EXPECT_NEAR(lowest, 22.0f, 0.05f) << "about 10 % of the 30 unit drop past the end";
    EXPECT_EQ(transform().Position().y, 25.0f);
}

TEST_F(TransformTweensTest, UniformScaleSetsEveryAxisAndAxisScaleOnlyItsOwn) {
    transform().SetLocalScale({1.0f, 2.0f, 3.0f});
    DOScale(transform(), 0.0f, 0.2f);
    Tick(0.2f);
    EXPECT_EQ(transform().LocalScale(), Vector3::Zero());

    // The scale is zero after the first part, so it is set again; z must then keep its 3 while x
    // and y are tweened.
    transform().SetLocalScale({1.0f, 2.0f, 3.0f});
    DOScaleX(transform(), 5.0f, 0.2f);
    DOScaleY(transform(), 6.0f, 0.2f);
    Tick(0.2f);
    EXPECT_EQ(transform().LocalScale(), (Vector3{5.0f, 6.0f, 3.0f}));
}

struct RotateCase {
    const char* name;
    float endZ;
    RotateMode mode;
    float halfWayZ;  // Euler z in [0, 360) after half of a linear tween from 0
    // The end angle as read back, wrapped into one turn: -90 reads as 270 and 450 as 90.
    float endShownZ;
};

TEST_F(TransformTweensTest, RotationTakesTheShortWayInFastMode) {
    // From 0, Fast turns 270 into a turn of -90, which is -45 halfway and reads as 315. It reduces
    // 450 to 90, so halfway is 45. FastBeyond360 keeps the full 270 and passes through 135.
    const RotateCase cases[] = {
        {"full turn is no turn", 360.0f, RotateMode::Fast, 0.0f, 0.0f},
        {"270 goes back 90", 270.0f, RotateMode::Fast, 315.0f, 270.0f},
        {"negative end keeps its sign", -90.0f, RotateMode::Fast, 315.0f, 270.0f},
        {"above 360 wraps", 450.0f, RotateMode::Fast, 45.0f, 90.0f},
        {"beyond 360 allows the long way", 270.0f, RotateMode::FastBeyond360, 135.0f, 270.0f},
    };
    for (const RotateCase& c : cases) {
        // The expected angles assume a start at 0, but the previous case leaves its end rotation
        // behind.
        transform().SetRotation(Quaternion::Identity());
        DORotate(transform(), {0.0f, 0.0f, c.endZ}, 1.0f, c.mode).SetEase(Ease::Linear);
        Tick(0.5f);
        EXPECT_NEAR(transform().EulerAngles().z, c.halfWayZ, 1e-3f) << c.name;
        Tick(0.5f);
        float shown = transform().EulerAngles().z;
        // Compares the distance to the nearest full turn, so that 359.9999 counts as 0. The
        // direction of the turn is settled by the halfway check.
        EXPECT_NEAR(std::min(shown, 360.0f - shown), std::min(c.endShownZ, 360.0f - c.endShownZ),
                    1e-3f)
            << c.name;
    }
}

TEST_F(TransformTweensTest, LocalRotateIsRelativeToTheParent) {
    // The parent's 90 degrees show only in the child's world angle: 90 + 30 = 120.
    transform().SetRotation(Quaternion::Euler(0.0f, 0.0f, 90.0f));
    Transform& child = object->CreateChild("Child").transform();
    DOLocalRotate(child, {0.0f, 0.0f, 30.0f}, 0.5f);
    Tick(0.5f);
    EXPECT_NEAR(child.LocalEulerAngles().z, 30.0f, 1e-3f);
    EXPECT_NEAR(child.EulerAngles().z, 120.0f, 1e-3f);
}

TEST_F(TransformTweensTest, SnappedMoveWritesWholeNumbers) {
    // Halfway the unrounded values are 2.5 and -2.5; rounding ties away from zero would give 3 and
    // -3.
    DOMove(transform(), {5.0f, -5.0f, 0.0f}, 1.0f, true).SetEase(Ease::Linear);
    Tick(0.5f);
    EXPECT_EQ(transform().Position(), (Vector3{2.0f, -2.0f, 0.0f})) << "ties go to even";
}

TEST_F(TransformTweensTest, KillByTransformReachesOnlyThatTransformsTweens) {
    Transform& other = object->CreateChild("Other").transform();
    float free = 0.0f;
    auto own = DOMoveX(transform(), 10.0f, 1.0f);
    auto ownScale = DOScale(transform(), 2.0f, 1.0f);
    auto others = DOMoveX(other, 10.0f, 1.0f);
    auto untargeted = TweenSystem::To([&] { return free; }, [&](float v) { free = v; }, 1.0f, 1.0f);
    Tick(0.25f);

    // Tweens are matched by their own target. The child's tween survives although the child hangs
    // below this transform, and the plain value tween has no target to match.
    EXPECT_EQ(DOKill(transform()), 2);
    EXPECT_FALSE(own.IsActive());
    EXPECT_FALSE(ownScale.IsActive());
    EXPECT_TRUE(others.IsActive());
    EXPECT_TRUE(untargeted.IsActive());
    EXPECT_EQ(DOKill(transform()), 0);
}

TEST_F(TransformTweensTest, KillByTransformWithCompleteLeavesEndValues) {
    DOMoveX(transform(), 10.0f, 1.0f);
    DOScale(transform(), 2.0f, 1.0f);
    Tick(0.25f);
    // With true, each tween is taken to its end value before it is killed.
    EXPECT_EQ(DOKill(transform(), true), 2);
    EXPECT_EQ(transform().Position().x, 10.0f);
    EXPECT_EQ(transform().LocalScale(), (Vector3{2.0f, 2.0f, 2.0f}));
}

TEST_F(TransformTweensTest, CompleteByTransformCountsTheCompletedTweens) {
    // Auto-kill is off so that the tween is still there for the second DOComplete, which must not
    // count it again.
    auto kept = DOMoveX(transform(), 10.0f, 1.0f).SetAutoKill(false);
    DOMoveY(transform(), 5.0f, 1.0f).SetLoops(-1);
    EXPECT_EQ(DOComplete(transform()), 1) << "endless loops cannot complete";
    EXPECT_TRUE(kept.IsComplete());
    EXPECT_EQ(DOComplete(transform()), 0) << "already complete";
}

TEST_F(TransformTweensTest, NewestTweenOnAPropertyWinsUntilItEnds) {
    // Tweens update in the order they were made, so at 0.25 s the older writes 2.5 and the newer
    // then starts from there. It has 12.5 units to go and is half done: 2.5 - 6.25 = -3.75. After
    // it ends at 0.5 s, the older one's 7.5 at 0.75 s is no longer overwritten.
    DOMoveX(transform(), 10.0f, 1.0f).SetEase(Ease::Linear);
    DOMoveX(transform(), -10.0f, 0.5f).SetEase(Ease::Linear);
    Tick(0.25f);
    // The newer one starts from what the older one wrote earlier in the same pass (2.5).
    EXPECT_FLOAT_EQ(transform().Position().x, 2.5f - 12.5f * 0.5f);
    Tick(0.25f);
    EXPECT_EQ(transform().Position().x, -10.0f);
    Tick(0.25f);
    EXPECT_FLOAT_EQ(transform().Position().x, 7.5f) << "the older tween shows again";
}

}  // namespace
}  // namespace Platform
