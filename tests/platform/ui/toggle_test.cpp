/*
 * Drives a Toggle through taps and through its setters, and checks its value, its change callback
 * and the alpha of its mark. The fixture builds a canvas with a box image that carries the Toggle
 * and a child image used as its graphic, and it records each reported value in order.
 */
#include "platform/ui/toggle.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/ui_fixture.h"

namespace {

class ToggleTest : public Testing::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        LoadTestScene([this](Platform::Scene& scene) {
            scene.CreateGameObject("EventSystem").AddComponent<Platform::EventSystem>();
            Platform::Image& box = AddImageRect(AddOverlayCanvas(scene, "Canvas").gameObject(),
                                                "Toggle", {}, {80.0f, 80.0f});
            toggle = &box.gameObject().AddComponent<Platform::Toggle>();
            mark = &AddImageRect(box.gameObject(), "Mark", {}, {40.0f, 40.0f});
            toggle->graphic = mark;
            toggle->onValueChanged.Add([this](bool isOn) { values.push_back(isOn); });
        });
    }

    // Both pointers refer to components owned by the loaded scene, so they are usable only while
    // that scene is.
    Platform::Toggle* toggle = nullptr;
    Platform::Image* mark = nullptr;
    std::vector<bool> values;
};

TEST_F(ToggleTest, ClickFlipsTheValueAndShowsTheMarkWhileOn) {
    EXPECT_FLOAT_EQ(mark->TintColor().a, 0.0f);
    input.Tap(ScreenAt({}));
    // The frames in between let the tap be handled and the mark's alpha settle at 0 or 1 before it
    // is read.
    Step(20);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_FLOAT_EQ(mark->TintColor().a, 1.0f);
    input.Tap(ScreenAt({}));
    Step(20);
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FLOAT_EQ(mark->TintColor().a, 0.0f);
    EXPECT_EQ(values, (std::vector<bool>{true, false}));
}

TEST_F(ToggleTest, SettingWithoutNotifyRaisesNothing) {
    toggle->SetIsOnWithoutNotify(true);
    // The value is already true here, so even the notifying setter stays silent: only a change
    // raises the callback.
    toggle->SetIsOn(true);
    EXPECT_TRUE(values.empty());
    toggle->SetIsOn(false);
    EXPECT_EQ(values, (std::vector<bool>{false}));
}

}  // namespace
