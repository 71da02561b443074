#include "game/entities/play_field.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "support/engine_fixture.h"

namespace Brolt {
namespace {

constexpr float kDegreesToRadians = 3.14159265f / 180.0f;

// The portrait field: 540 x 960 pixels, a 60° camera at z = -90 looking at z = 0.
class PlayFieldTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Platform::Screen::SetSize(540, 960);
        LoadTestScene([this](Platform::Scene& scene) {
            Platform::GameObject& object = scene.CreateGameObject("Main Camera");
            object.transform().SetPosition({0.0f, 0.0f, -90.0f});
            camera = &object.AddComponent<Platform::Camera>();
        });
    }

    void TearDown() override {
        Platform::Screen::Reset();
        EngineTest::TearDown();
    }

    /// Half the width the camera sees at z = 0, from its depth, field of view and aspect.
    float ExpectedHalfWidth() const {
        const float depth = -camera->transform().Position().z;
        const float aspect =
            static_cast<float>(Platform::Screen::Width()) / Platform::Screen::Height();
        return depth * std::tan(camera->fieldOfView * 0.5f * kDegreesToRadians) * aspect;
    }

    Platform::Camera* camera = nullptr;
};

TEST_F(PlayFieldTest, EdgesAreTheViewsSidesAtTheBallsPlane) {
    const std::optional<ViewEdges> edges = PlayField::FindViewEdges();
    ASSERT_TRUE(edges.has_value());
    EXPECT_NEAR(edges->right, ExpectedHalfWidth(), 1e-3f);
    EXPECT_NEAR(edges->left, -ExpectedHalfWidth(), 1e-3f);
}

TEST_F(PlayFieldTest, EdgesFollowTheCameraAndTheScreenAsTheyAreNow) {
    camera->transform().SetPosition({10.0f, 0.0f, -45.0f});
    Platform::Screen::SetSize(480, 960);
    const std::optional<ViewEdges> edges = PlayField::FindViewEdges();
    ASSERT_TRUE(edges.has_value());
    EXPECT_NEAR(edges->right, 10.0f + ExpectedHalfWidth(), 1e-3f);
    EXPECT_NEAR(edges->left, 10.0f - ExpectedHalfWidth(), 1e-3f);
}

TEST_F(PlayFieldTest, NoMainCameraGivesNoEdges) {
    camera->gameObject().SetActive(false);
    EXPECT_FALSE(PlayField::FindViewEdges().has_value());
}

}  // namespace
}  // namespace Brolt
