/*
 * Checks how a perspective camera maps world points to screen points and back, and which camera
 * Camera::Main() picks. The fixture builds a scene with one camera at z = -90; the tests then
 * change the screen size, the pose or the enabled state and compare the results with worked
 * numbers. A screen point holds pixels in x and y and the depth in front of the camera in z. The
 * screen size is shared static state, so it is reset before the scene is built and again after the
 * engine is torn down.
 */
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/render/screen.h"
#include "support/engine_fixture.h"

namespace Platform {
namespace {

// The game's camera: 90 units in front of the plane of play, 60 degrees vertical view.
constexpr Vector3 kGameCameraPosition{0.0f, 0.0f, -90.0f};
// Depth is counted from the camera along its view, so 0 - (-90) = 90 reaches the plane z = 0.
constexpr float kPlaneDepth = 90.0f;

class CameraTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A size set by another test must not leak in: several expectations below count on the
        // default of 540 x 960 and never set it.
        Screen::Reset();
        LoadTestScene([this](Scene& scene) {
            GameObject& object = scene.CreateGameObject("Main Camera");
            object.transform().SetPosition(kGameCameraPosition);
            camera = &object.AddComponent<Camera>();
        });
    }
    void TearDown() override {
        EngineTest::TearDown();
        Screen::Reset();
    }

    // Borrowed: the component belongs to its game object and must not be used once that object is
    // destroyed.
    Camera* camera = nullptr;
};

// Compares axis by axis, so a failure tells which one is off, and the label tells which case of a
// loop it was.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const std::string& label) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << label;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << label;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << label;
}

TEST_F(CameraTest, GameCameraShowsAbout104UnitsOfThePlaneOfPlay) {
    // 2 * 90 * tan(30 degrees) = 103.923, so the edges lie 51.96 above and below the view axis.
    EXPECT_NEAR(camera->ViewHeightAtDepth(kPlaneDepth), 103.923f, 0.01f);
    Vector3 bottom = camera->ScreenToWorldPoint({270.0f, 0.0f, kPlaneDepth});
    Vector3 top = camera->ScreenToWorldPoint({270.0f, 960.0f, kPlaneDepth});
    EXPECT_NEAR(bottom.y, -51.96f, 0.01f);
    EXPECT_NEAR(top.y, 51.96f, 0.01f);
    EXPECT_NEAR(bottom.z, 0.0f, 1e-4f) << "depth 90 from z = -90 is the plane z = 0";
}

TEST_F(CameraTest, SideEdgesOfThePlaneFollowTheAspectRatio) {
    struct Case {
        int width;
        int height;
        float halfWidth;  // world x of the right edge at depth 90
    };
    // Half height at depth 90 is 90 * tan(30 degrees) = 51.9615; the half width is that
    // times the aspect ratio.
    const Case cases[] = {
        {540, 960, 29.2284f},    // the window, 9:16
        {1080, 1920, 29.2284f},  // same shape, more pixels
        {1080, 2400, 23.3827f},  // a tall phone, 9:20
        {768, 1024, 38.9711f},   // a tablet, 3:4
        {1920, 1080, 92.3760f},  // landscape
    };
    // The same camera serves every case, so it has to follow the current screen size. The vertical
    // view stays fixed and only the aspect ratio moves the sides: 1080 / 2400 = 0.45, and 51.9615
    // * 0.45 = 23.3827.
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        std::string label = std::to_string(c.width) + " x " + std::to_string(c.height);
        // The walls are placed at the integer half of the screen height, as the game does.
        float wallRow = static_cast<float>(c.height / 2);
        Vector3 left = camera->ScreenToWorldPoint({0.0f, wallRow, kPlaneDepth});
        Vector3 right =
            camera->ScreenToWorldPoint({static_cast<float>(c.width), wallRow, kPlaneDepth});
        EXPECT_NEAR(left.x, -c.halfWidth, 0.001f) << label;
        EXPECT_NEAR(right.x, c.halfWidth, 0.001f) << label;
        EXPECT_NEAR(left.z, 0.0f, 1e-4f) << label;
        // The way back: a world point on the right edge must land at x = width. This tolerance is
        // in pixels, and at 1080 x 2400 one world unit covers about 23 of them, so small rounding
        // in halfWidth grows.
        EXPECT_NEAR(camera->WorldToScreenPoint({c.halfWidth, 0.0f, 0.0f}).x,
                    static_cast<float>(c.width), 0.05f)
            << label;
    }
}

TEST_F(CameraTest, WorldToScreenAndBackAreInverseForAnyPose) {
    struct Pose {
        Vector3 position;
        Vector3 eulerDegrees;
    };
    // The poses go from no rotation, through roll alone, to a turn about all three axes, where a
    // wrong order of rotations would break the round trip.
    const Pose poses[] = {
        {kGameCameraPosition, {0, 0, 0}},
        {{3.0f, -7.0f, -50.0f}, {0, 0, 15}},
        {{10.0f, 20.0f, -30.0f}, {10, -20, 5}},
    };
    const Vector3 points[] = {
        {0, 0, 0}, {20, -30, 0}, {-25, 48, 0}, {5, 5, 40}, {-1, 2, -60},
    };
    for (const Pose& pose : poses) {
        camera->transform().SetPosition(pose.position);
        camera->transform().SetEulerAngles(pose.eulerDegrees);
        for (Vector3 world : points) {
            Vector3 screen = camera->WorldToScreenPoint(world);
            // A point that is not beyond the near plane has no usable projection. (-1, 2, -60)
            // lies behind the second pose at z = -50 and is skipped there.
            if (screen.z <= camera->nearClipPlane) continue;  // behind this pose
            ExpectNear(camera->ScreenToWorldPoint(screen), world, 1e-3f, "world round trip");
        }
        // The same round trip begun from the screen: two opposite corners and a fractional pixel,
        // each at its own depth, which must come back in z.
        const Vector3 screens[] = {{0, 0, 90}, {540, 960, 10}, {123.5f, 777.25f, 42}};
        for (Vector3 screen : screens) {
            ExpectNear(camera->WorldToScreenPoint(camera->ScreenToWorldPoint(screen)), screen,
                       1e-2f, "screen round trip");
        }
    }
}

TEST_F(CameraTest, ScreenOriginIsBottomLeftAndZIsDepthInFront) {
    Vector3 centre = camera->WorldToScreenPoint({0, 0, 0});
    ExpectNear(centre, {270, 480, 90}, 1e-3f, "the plane's origin is at the screen centre");
    Vector3 high = camera->WorldToScreenPoint({0, 30, 0});
    EXPECT_GT(high.y, centre.y) << "world up is screen up";
    // Half the depth doubles the offset from the centre column: x = 10 lies about 92 pixels to the
    // right at depth 90 and about 185 at depth 45.
    Vector3 nearer = camera->WorldToScreenPoint({10, 0, -45});
    Vector3 farther = camera->WorldToScreenPoint({10, 0, 0});
    EXPECT_NEAR(nearer.z, 45.0f, 1e-4f);
    EXPECT_GT(nearer.x - 270.0f, farther.x - 270.0f) << "perspective: nearer looks larger";
    // Turning the camera about its view axis turns the picture the other way.
    camera->transform().SetEulerAngles({0, 0, 90});
    Vector3 turned = camera->WorldToScreenPoint({0, 30, 0});
    // The point that stood straight above the centre now lies straight to its right, level with
    // the centre.
    EXPECT_NEAR(turned.y, 480.0f, 1e-2f);
    EXPECT_GT(turned.x, 270.0f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledMainCameraOnAnActiveObject) {
    EXPECT_EQ(Camera::Main(), camera);
    GameObject& otherObject = TheEngine().Scenes().ActiveScene()->CreateGameObject("Other");
    // A new camera counts as a main camera by default: this one takes over below without its flag
    // being set.
    Camera& other = otherObject.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), camera) << "the earlier enabled camera stays main";

    // Main follows the order in which cameras were enabled, so switching one off and on costs it
    // its place: camera, other becomes other alone, then other, camera.
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &other);
    camera->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), &other) << "re-enabling puts it after the other one";

    other.isMain = false;
    EXPECT_EQ(Camera::Main(), camera) << "a camera not tagged main is never Main";
    // The other camera is enabled but no longer main, so with this object inactive no candidate is
    // left and the result is null.
    camera->gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    camera->gameObject().SetActive(true);
    // Main must drop the camera between this call and the next step, and the check after Step()
    // shows that it does not come back. The camera pointer is not followed again from here on.
    Destroy(camera->gameObject());
    EXPECT_EQ(Camera::Main(), nullptr) << "a destroyed camera leaves at once";
    Step();
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
}  // namespace Platform
