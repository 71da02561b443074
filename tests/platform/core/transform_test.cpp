#include "platform/core/transform.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "support/engine_fixture.h"

namespace Platform {
namespace {

constexpr float kTolerance = 1e-4f;

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

// Two quaternions are the same rotation when they move the axes alike (q and -q included).
void ExpectSameRotation(Quaternion actual, Quaternion expected, const char* what) {
    for (Vector3 axis : {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)}) {
        ExpectNear(actual.Rotate(axis), expected.Rotate(axis), what);
    }
}

struct Pose {
    Vector3 position;
    Vector3 eulerDegrees;
    Vector3 scale;
};

class TransformTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LoadTestScene([this](Scene& scene) {
            parent = &scene.CreateGameObject("Parent");
            child = &parent->CreateChild("Child");
            other = &scene.CreateGameObject("Other");
        });
    }

    static void Place(Transform& transform, const Pose& pose) {
        transform.SetLocalPosition(pose.position);
        transform.SetLocalEulerAngles(pose.eulerDegrees);
        transform.SetLocalScale(pose.scale);
    }

    GameObject* parent = nullptr;
    GameObject* child = nullptr;
    GameObject* other = nullptr;
};

TEST_F(TransformTest, ChildWorldValuesComposeTheParentsPositionRotationAndScale) {
    Place(parent->transform(), {{10, 0, 0}, {0, 0, 90}, {2, 2, 2}});
    child->transform().SetLocalPosition({1, 0, 0});
    child->transform().SetLocalEulerAngles({0, 0, 45});
    child->transform().SetLocalScale({3, 1, 1});

    ExpectNear(child->transform().Position(), {10, 2, 0}, "position");
    ExpectNear(child->transform().EulerAngles(), {0, 0, 135}, "rotation");
    ExpectNear(child->transform().LossyScale(), {6, 2, 2}, "scale");
}

const Pose kParentPoses[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{10, -5, 0}, {0, 0, 90}, {2, 2, 2}},
    {{1, 2, 3}, {30, 45, 60}, {0.5f, 0.5f, 0.5f}},
    {{-4, 0, 7}, {0, 180, 0}, {1, 2, 3}},
    {{0, 30, 0}, {10, 0, 0}, {1.5f, 1.5f, 1.5f}},
};

TEST_F(TransformTest, WorldAndLocalValuesRoundTripUnderAPosedParent) {
    for (const Pose& pose : kParentPoses) {
        Place(parent->transform(), pose);
        Transform& transform = child->transform();
        Vector3 world{3, -2, 5};
        Quaternion worldRotation = Quaternion::Euler(20, 40, 60);

        transform.SetPosition(world);
        transform.SetRotation(worldRotation);
        ExpectNear(transform.Position(), world, "position");
        ExpectSameRotation(transform.Rotation(), worldRotation, "rotation");

        Vector3 local{0.5f, 1, -2};
        ExpectNear(
            parent->transform().InverseTransformPoint(parent->transform().TransformPoint(local)),
            local, "point");
        transform.SetLocalPosition(local);
        ExpectNear(transform.Position(), parent->transform().TransformPoint(local),
                   "local to world");
    }
}

TEST_F(TransformTest, GrandchildFollowsEveryAncestor) {
    Place(parent->transform(), {{0, 10, 0}, {0, 0, 90}, {1, 1, 1}});
    Place(child->transform(), {{5, 0, 0}, {0, 0, 90}, {2, 2, 2}});
    GameObject& grandchild = child->CreateChild("Grandchild");
    grandchild.transform().SetLocalPosition({1, 0, 0});

    // The child sits at (0, 15); its x axis points down after two quarter turns.
    ExpectNear(grandchild.transform().Position(), {-2, 15, 0}, "position");
    grandchild.transform().SetPosition({0, 0, 0});
    ExpectNear(grandchild.transform().Position(), {0, 0, 0}, "set back");
}

TEST_F(TransformTest, SetParentWithWorldPositionStaysKeepsTheWorldPose) {
    for (const Pose& pose : kParentPoses) {
        if (pose.scale.x != pose.scale.y) continue;  // non-uniform scale under rotation skews
        Place(other->transform(), {{7, 7, 0}, {0, 0, 30}, {1, 1, 1}});
        other->transform().SetParent(nullptr);
        Place(parent->transform(), pose);
        Vector3 position = other->transform().Position();
        Quaternion rotation = other->transform().Rotation();
        Vector3 scale = other->transform().LossyScale();

        other->transform().SetParent(&parent->transform(), true);

        EXPECT_EQ(other->Parent(), parent);
        ExpectNear(other->transform().Position(), position, "position");
        ExpectSameRotation(other->transform().Rotation(), rotation, "rotation");
        ExpectNear(other->transform().LossyScale(), scale, "scale");
        other->transform().SetParent(nullptr, true);
        ExpectNear(other->transform().Position(), position, "back to a root");
        ExpectNear(other->transform().LocalPosition(), position, "root local is world");
    }
}

TEST_F(TransformTest, SetParentWithoutWorldPositionStaysKeepsTheLocalValues) {
    Place(parent->transform(), {{10, 0, 0}, {0, 0, 90}, {2, 2, 2}});
    other->transform().SetLocalPosition({1, 0, 0});

    other->transform().SetParent(&parent->transform(), false);

    ExpectNear(other->transform().LocalPosition(), {1, 0, 0}, "local");
    ExpectNear(other->transform().Position(), {10, 2, 0}, "world");
    EXPECT_EQ(parent->transform().ChildCount(), 2u);
    EXPECT_EQ(&parent->transform().GetChild(1), &other->transform());
    EXPECT_EQ(other->transform().Parent(), &parent->transform());
}

TEST_F(TransformTest, ZeroScaledParentDoesNotPoisonTheChild) {
    parent->transform().SetLocalScale({0, 1, 1});
    child->transform().SetPosition({4, 2, 0});

    Vector3 local = child->transform().LocalPosition();
    EXPECT_TRUE(std::isfinite(local.x) && std::isfinite(local.y) && std::isfinite(local.z));
    EXPECT_NEAR(local.y, 2.0f, kTolerance);
}

TEST_F(TransformTest, EveryOwnChangeBumpsTheChangeVersion) {
    Transform& transform = child->transform();
    unsigned version = transform.ChangeVersion();
    transform.SetLocalPosition({1, 0, 0});
    transform.SetRotation(Quaternion::Euler(0, 0, 10));
    transform.SetLocalScale({2, 2, 2});
    transform.Translate({1, 1, 0});

    EXPECT_EQ(transform.ChangeVersion(), version + 4);
}

}  // namespace
}  // namespace Platform
