#include "game/entities/border_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "support/engine_fixture.h"

namespace Brolt {
namespace {

using Platform::Vector3;

class BorderManagerTest : public Testing::EngineTest {
protected:
    void TearDown() override {
        Testing::EngineTest::TearDown();
        Platform::Screen::Reset();
    }

    /// The scene's field: an optional camera at (0, 0, -90) with a 60° view, and two walls
    /// parked at the origin.
    void LoadField(bool withCamera) {
        LoadTestScene([this, withCamera](Platform::Scene& scene) {
            if (withCamera) {
                Platform::GameObject& eye = scene.CreateGameObject("Main Camera");
                eye.transform().SetPosition({0.0f, 0.0f, -90.0f});
                eye.AddComponent<Platform::Camera>().fieldOfView = 60.0f;
            }
            left = &scene.CreateGameObject("Left");
            right = &scene.CreateGameObject("Right");
            auto& manager = scene.CreateGameObject("BorderManager").AddComponent<BorderManager>();
            manager.leftWall = left;
            manager.rightWall = right;
        });
    }

    Platform::GameObject* left = nullptr;
    Platform::GameObject* right = nullptr;
};

struct ScreenRow {
    const char* name;
    int width;
    int height;
};

class BorderWallPlacementTest : public BorderManagerTest,
                                public testing::WithParamInterface<ScreenRow> {};

TEST_P(BorderWallPlacementTest, WallsGoToTheScreenEdgesAtHalfHeightInTheBallsPlane) {
    const ScreenRow row = GetParam();
    Platform::Screen::SetSize(row.width, row.height);
    LoadField(true);
    // At 90 units a 60° view is 2 * 90 * tan(30°) high; the width follows the screen's aspect.
    const float halfHeight = 90.0f * std::tan(std::numbers::pi_v<float> / 6.0f);
    const float halfWidth = halfHeight * static_cast<float>(row.width) / row.height;
    // The integer half of the height: an odd height sits half a pixel below the middle.
    const float middleY =
        (static_cast<float>(row.height / 2) / row.height * 2.0f - 1.0f) * halfHeight;
    const Vector3 leftAt = left->transform().Position();
    const Vector3 rightAt = right->transform().Position();
    EXPECT_NEAR(leftAt.x, -halfWidth, 1e-3f);
    EXPECT_NEAR(rightAt.x, halfWidth, 1e-3f);
    EXPECT_NEAR(leftAt.y, middleY, 1e-4f);
    EXPECT_NEAR(rightAt.y, middleY, 1e-4f);
    EXPECT_NEAR(leftAt.z, 0.0f, 1e-4f);
    EXPECT_NEAR(rightAt.z, 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Screens, BorderWallPlacementTest,
                         testing::Values(ScreenRow{"Portrait540x960", 540, 960},
                                         ScreenRow{"Wide1280x720", 1280, 720},
                                         ScreenRow{"OddHeight600x801", 600, 801}),
                         [](const testing::TestParamInfo<ScreenRow>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

TEST_F(BorderManagerTest, WallsFollowAResizedWindow) {
    Platform::Screen::SetSize(540, 960);
    LoadField(true);
    const float narrowRight = right->transform().Position().x;
    Platform::Screen::SetSize(960, 960);
    Step();
    EXPECT_NEAR(right->transform().Position().x, narrowRight * 960.0f / 540.0f, 1e-3f);
    EXPECT_NEAR(left->transform().Position().x, -right->transform().Position().x, 1e-3f);
}

TEST_F(BorderManagerTest, WithoutACameraTheWallsStayAndTheFaultIsLogged) {
    LoadField(false);
    Step(3);
    EXPECT_EQ(left->transform().Position(), Vector3::Zero());
    EXPECT_EQ(right->transform().Position(), Vector3::Zero());
    EXPECT_EQ(TakeProblems().size(), 1u);
}

}  // namespace
}  // namespace Brolt
