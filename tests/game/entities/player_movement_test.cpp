#include "game/entities/player_movement.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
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

struct EdgeCase {
    const char* name;
    int screenWidth;
    int screenHeight;
    float shooterScale;
};

// Portrait, a wide desktop window and a narrow one; a bigger shooter needs a wider inset.
const EdgeCase kEdges[] = {
    {"portrait", 540, 960, 1.0f},
    {"landscape", 1600, 900, 1.0f},
    {"narrow", 300, 960, 1.0f},
    {"scaled up shooter", 540, 960, 1.5f},
};

// Fingers on, beyond and just inside each edge, followed over many frames: the whole picture
// stays in view (the shooter used to stop half off-screen).
TEST_F(PlayerMovementTest, KeepsTheWholePictureInsideTheViewAtBothEdges) {
    auto& picture =
        shooter->gameObject().CreateChild("Hand").AddComponent<Platform::SpriteRenderer>();
    picture.size = {8.0f, 8.0f};
    struct ScreenGuard {
        ~ScreenGuard() { Platform::Screen::Reset(); }
    } screenGuard;
    for (const EdgeCase& edge : kEdges) {
        SCOPED_TRACE(edge.name);
        Platform::Screen::SetSize(edge.screenWidth, edge.screenHeight);
        shooter->transform().SetLocalScale(Vector3::One() * edge.shooterScale);
        shooter->transform().SetPosition(kRow);
        cameraDistance = camera->WorldToScreenPoint(kRow);
        const float width = static_cast<float>(edge.screenWidth);
        const float left = RowPointUnder(0.0f).x;
        const float right = RowPointUnder(width).x;
        const float half = 4.0f * edge.shooterScale;
        ASSERT_GT(right - left, 2.0f * half);
        for (float pointerX : {-200.0f, 0.0f, 1.0f, width - 1.0f, width, width + 500.0f}) {
            source.Press({pointerX, 100.0f});
            Step();
            for (int frame = 0; frame < 30; ++frame) {
                movement.Move(*shooter, *camera, cameraDistance, 0.5f);
                float x = shooter->transform().Position().x;
                ASSERT_GE(x, left + half - 1e-3f) << "pointer " << pointerX;
                ASSERT_LE(x, right - half + 1e-3f) << "pointer " << pointerX;
            }
        }
        // Against an edge the shooter rests right at the inset, not short of it.
        EXPECT_NEAR(shooter->transform().Position().x, right - half, 1e-2f);
    }
}

TEST_F(PlayerMovementTest, InsideTheRangeTheFingerIsFollowedExactly) {
    shooter->gameObject().CreateChild("Hand").AddComponent<Platform::SpriteRenderer>().size = {
        8.0f, 8.0f};
    source.Press({kScreenCenterX + 60.0f, 100.0f});
    Step();
    movement.Move(*shooter, *camera, cameraDistance, 1.0f);
    EXPECT_NEAR(shooter->transform().Position().x, RowPointUnder(kScreenCenterX + 60.0f).x, 1e-3f);
}

}  // namespace
}  // namespace Brolt
