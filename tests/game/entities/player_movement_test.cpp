#include "game/entities/player_movement.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "support/player_fixture.h"

namespace Brolt {
namespace {

using Platform::Vector3;

class PlayerMovementTest : public Testing::PlayerTest {
protected:
    // The shooter's row: its reset position seen from the camera.
    void SetUp() override {
        PlayerTest::SetUp();
        shooter =
            &scene->CreateGameObject("Shooter").AddComponent<Testing::Probe>(events, "shooter");
        shooter->transform().SetPosition(kRow);
        cameraDistance = camera->WorldToScreenPoint(kRow);
    }

    /// The world point under screen x on the shooter's row.
    Vector3 RowPointUnder(float screenX) const {
        return camera->ScreenToWorldPoint({screenX, cameraDistance.y, cameraDistance.z});
    }

    static constexpr Vector3 kRow{0.0f, -31.0f, -5.0f};
    Testing::Probe* shooter = nullptr;
    Vector3 cameraDistance;
    PlayerMovement movement;
};

struct MoveCase {
    const char* name;
    Vector3 start;
    float interpolant;
    /// Expected share of the way from start to the target.
    float share;
};

// The target keeps the shooter's own row and depth whatever the pointer's y; an interpolant
// outside 0..1 is clamped, so a long frame never throws the shooter past the finger.
const MoveCase kMoves[] = {
    {"half way", {0.0f, -31.0f, -5.0f}, 0.5f, 0.5f},
    {"small step", {-10.0f, -31.0f, -5.0f}, 0.2f, 0.2f},
    {"over one lands on the target", {5.0f, -31.0f, -5.0f}, 3.0f, 1.0f},
    {"negative stays", {5.0f, -31.0f, -5.0f}, -1.0f, 0.0f},
    {"off its row comes back on all axes", {0.0f, -20.0f, 4.0f}, 0.25f, 0.25f},
};

TEST_F(PlayerMovementTest, MovesTheGivenShareTowardsThePointOnItsRowUnderThePointer) {
    const float pointerX = 400.0f;
    source.Press({pointerX, 900.0f});  // far above the row: only x counts
    Step();
    const Vector3 target = RowPointUnder(pointerX);
    ASSERT_GT(target.x, 5.0f);
    for (const MoveCase& move : kMoves) {
        SCOPED_TRACE(move.name);
        shooter->transform().SetPosition(move.start);
        movement.Move(*shooter, *camera, cameraDistance, move.interpolant);
        Vector3 expected = move.start + (target - move.start) * move.share;
        Vector3 position = shooter->transform().Position();
        EXPECT_NEAR(position.x, expected.x, 1e-3f);
        EXPECT_NEAR(position.y, expected.y, 1e-3f);
        EXPECT_NEAR(position.z, expected.z, 1e-3f);
    }
}

TEST_F(PlayerMovementTest, TargetIsOnTheShootersRowAndDepth) {
    source.Press({100.0f, 10.0f});
    Step();
    movement.Move(*shooter, *camera, cameraDistance, 1.0f);
    Vector3 position = shooter->transform().Position();
    EXPECT_NEAR(position.y, kRow.y, 1e-3f);
    EXPECT_NEAR(position.z, kRow.z, 1e-3f);
    EXPECT_LT(position.x, -5.0f);  // left of centre, like the pointer
}

}  // namespace
}  // namespace Brolt
