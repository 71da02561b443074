#include "platform/ui/safe_area.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "support/ui_fixture.h"

namespace {

using Platform::Vector2;

class SafeAreaTest : public Testing::UITest {};

TEST_F(SafeAreaTest, AnchorsFollowTheScreensSafeAreaWhenItChanges) {
    Platform::RectTransform* panel = nullptr;
    LoadTestScene([&panel](Platform::Scene& scene) {
        panel = &AddRect(AddOverlayCanvas(scene, "Canvas").gameObject(), "Panel", {}, {0.0f, 0.0f});
        panel->gameObject().AddComponent<Platform::SafeArea>();
    });
    EXPECT_EQ(panel->AnchorMin(), (Vector2{0.0f, 0.0f}));
    EXPECT_EQ(panel->AnchorMax(), (Vector2{1.0f, 1.0f}));

    // A notch on top and a bar at the bottom.
    Platform::Screen::SetSafeArea({0.0f, 96.0f, 1080.0f, 1728.0f});
    Step();
    EXPECT_EQ(panel->AnchorMin(), (Vector2{0.0f, 0.05f}));
    EXPECT_EQ(panel->AnchorMax(), (Vector2{1.0f, 0.95f}));
    EXPECT_FLOAT_EQ(panel->GetRect().height, 1728.0f);
}

}  // namespace
