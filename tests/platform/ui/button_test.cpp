#include "platform/ui/button.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/ui_fixture.h"

namespace {

using Platform::Button;
using Platform::GameObject;
using Platform::PointerFrame;
using Platform::Scene;
using Platform::Vector2;

const Vector2 kOnA{440.0f, 960.0f};
const Vector2 kOnB{640.0f, 960.0f};
const Vector2 kOnNothing{540.0f, 1500.0f};

// Buttons A (left) and B (right) side by side, clicks counted per button, the pointer driven
// frame by frame.
class ButtonTest : public Testing::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        LoadTestScene([this](Scene& scene) {
            events = &scene.CreateGameObject("EventSystem").AddComponent<Platform::EventSystem>();
            GameObject& canvas = AddOverlayCanvas(scene, "Canvas").gameObject();
            a = &AddButton(canvas, "A", {-100.0f, 0.0f});
            b = &AddButton(canvas, "B", {100.0f, 0.0f});
        });
        DrivePointerByFrames(*events);
    }

    Button& AddButton(GameObject& canvas, const std::string& name, Vector2 at) {
        Platform::Image& image = AddImageRect(canvas, name, at, {180.0f, 100.0f});
        auto& button = image.gameObject().AddComponent<Button>();
        button.onClick.Add([this, name] { clicks.push_back(name); });
        auto& label = AddRect(image.gameObject(), "Label", {}, {150.0f, 50.0f})
                          .gameObject()
                          .AddComponent<Platform::Text>();
        label.text = name;
        return button;
    }

    void Play(std::initializer_list<PointerFrame> script) {
        for (const PointerFrame& frame : script) QueueFrame(frame);
        Step(static_cast<int64_t>(script.size()) + 1);
    }

    Platform::EventSystem* events = nullptr;
    Button* a = nullptr;
    Button* b = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(ButtonTest, PressAndReleaseOnTheSameButtonClicksOnce) {
    Play({Down(kOnA), Held(kOnA), Up(kOnA)});
    EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));
}

TEST_F(ButtonTest, PressAndReleaseInOneFrameClicks) {
    PointerFrame tap = Down(kOnB);
    tap.wentUp[0] = true;
    tap.isHeld[0] = false;
    Play({tap});
    EXPECT_EQ(clicks, (std::vector<std::string>{"B"}));
}

TEST_F(ButtonTest, ReleaseOnAnotherButtonClicksNeither) {
    Play({Down(kOnA), Held(kOnB), Up(kOnB)});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ButtonTest, PressOutsideThenReleaseOnAButtonDoesNotClick) {
    Play({Down(kOnNothing), Held(kOnA), Up(kOnA)});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ButtonTest, LeavingAndComingBackBeforeTheReleaseStillClicks) {
    // No drag handler above the button, so moving away does not cancel it.
    Play({Down(kOnA), Held(kOnNothing), Held(kOnA), Up(kOnA)});
    EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));
}

TEST_F(ButtonTest, OnlyTheLeftButtonClicks) {
    Play({Down(kOnA, 1), Held(kOnA, 1), Up(kOnA, 1), Down(kOnA, 2), Up(kOnA, 2)});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ButtonTest, PressOnTheLabelClicksTheButtonBelowIt) {
    Platform::Text* label = a->gameObject().Child(0).GetComponent<Platform::Text>();
    ASSERT_TRUE(label->raycastTarget);
    Play({Down(kOnA), Up(kOnA)});
    EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));
}

TEST_F(ButtonTest, NotInteractableButtonDoesNotClick) {
    a->SetInteractable(false);
    Play({Down(kOnA), Up(kOnA)});
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(a->CurrentSelectionState(), Platform::SelectionState::Disabled);

    a->SetInteractable(true);
    auto& group = a->gameObject().AddComponent<Platform::CanvasGroup>();
    group.interactable = false;
    Play({Down(kOnA), Up(kOnA)});
    EXPECT_TRUE(clicks.empty()) << "a group that is not interactable disables the button";
    group.interactable = true;
    Play({Down(kOnA), Up(kOnA)});
    EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));
}

TEST_F(ButtonTest, SubmitKeyPressesTheSelectedButtonOnce) {
    const struct {
        Platform::KeyCode key;
        bool isSubmit;
    } keys[] = {
        {Platform::KeyCode::Return, true},
        {Platform::KeyCode::Space, true},
        {Platform::KeyCode::Escape, false},
        {Platform::KeyCode::Backspace, false},
    };
    events->SetSelectedGameObject(&b->gameObject());
    for (const auto& entry : keys) {
        clicks.clear();
        input.PressKey(entry.key);
        Step(2);
        EXPECT_EQ(clicks,
                  entry.isSubmit ? std::vector<std::string>{"B"} : std::vector<std::string>{})
            << "key " << static_cast<int>(entry.key);
    }
}

TEST_F(ButtonTest, PressingAButtonSelectsItForTheKeyboardAndAPressElsewhereDeselects) {
    Play({Down(kOnA), Up(kOnA)});
    ASSERT_EQ(events->CurrentSelectedGameObject(), &a->gameObject());
    input.PressKey(Platform::KeyCode::Return);
    Step();
    EXPECT_EQ(clicks, (std::vector<std::string>{"A", "A"}));

    Play({Down(kOnNothing), Up(kOnNothing)});
    EXPECT_EQ(events->CurrentSelectedGameObject(), nullptr);
    input.PressKey(Platform::KeyCode::Return);
    Step();
    EXPECT_EQ(clicks, (std::vector<std::string>{"A", "A"})) << "nothing selected, nothing pressed";
}

TEST_F(ButtonTest, SubmitSkipsASelectedButtonThatCannotBePressed) {
    const struct {
        const char* name;
        std::function<void(bool)> setBlocked;
    } cases[] = {
        {"not interactable", [this](bool isBlocked) { a->SetInteractable(!isBlocked); }},
        {"in a group that is not interactable",
         [this](bool isBlocked) {
             auto* group = a->gameObject().GetComponent<Platform::CanvasGroup>();
             if (group == nullptr) group = &a->gameObject().AddComponent<Platform::CanvasGroup>();
             group->interactable = !isBlocked;
         }},
        {"disabled", [this](bool isBlocked) { a->SetEnabled(!isBlocked); }},
        {"switched off", [this](bool isBlocked) { a->gameObject().SetActive(!isBlocked); }},
        {"event system off", [this](bool isBlocked) { events->SetEnabled(!isBlocked); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events->SetSelectedGameObject(&a->gameObject());
        c.setBlocked(true);
        input.PressKey(Platform::KeyCode::Return);
        Step();
        EXPECT_TRUE(clicks.empty());

        c.setBlocked(false);
        events->SetSelectedGameObject(&a->gameObject());
        input.PressKey(Platform::KeyCode::Return);
        Step();
        EXPECT_EQ(clicks, (std::vector<std::string>{"A"})) << "pressed again once it can be";
        clicks.clear();
    }
}

TEST_F(ButtonTest, PressedStateTintsTheTargetGraphicOverRealTime) {
    Platform::Graphic* graphic = a->targetGraphic.Get();
    ASSERT_NE(graphic, nullptr);
    QueueFrame(Down(kOnA));
    Step(15);
    EXPECT_EQ(a->CurrentSelectionState(), Platform::SelectionState::Pressed);
    EXPECT_EQ(graphic->TintColor(), a->colors.pressedColor);
    EXPECT_EQ(graphic->color, Platform::Color::White()) << "the colour itself is left alone";
    QueueFrame(Up(kOnA));
    QueueFrame(Idle(kOnNothing));
    Step(15);
    // As in the engine, the clicked button stays selected until something else is pressed.
    EXPECT_EQ(graphic->TintColor(), a->colors.selectedColor);
    Play({Down(kOnNothing), Up(kOnNothing)});
    Step(15);
    EXPECT_EQ(graphic->TintColor(), a->colors.normalColor);
}

}  // namespace
