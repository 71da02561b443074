/*
 * Checks which object the pointer hits and how presses, hovering and clicks are passed on from
 * there. The table of hit cases builds two overlapping images, lets a case change the scene, and
 * asks for the frontmost raycast result at the screen centre. The remaining tests feed simulated
 * input and step frames, because the event system acts on input as frames run. They then read a
 * click counter or a log of enter and exit events. Points are given as offsets from the screen
 * centre.
 */
#include "platform/ui/event_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "support/ui_fixture.h"
#include "support/ui_pointer_recorder.h"

namespace {

using Platform::CanvasGroup;
using Platform::GameObject;
using Platform::Image;
using Platform::Scene;
using Platform::Vector2;
using Testing::UITest;

// Two images, "Under" and then "Over", on the same spot of one canvas unless a case says
// otherwise; `adjust` changes the scene before it loads.
struct HitCase {
    const char* name;
    // May be empty, in which case the two images are tested as they were built.
    std::function<void(Scene&, Image& under, Image& over)> adjust;
    const char* expectedTop;  // null: nothing is hit
};

class HitOrderTest : public UITest, public testing::WithParamInterface<HitCase> {};

TEST_P(HitOrderTest, TopmostHitFollowsTheRules) {
    const HitCase& c = GetParam();
    LoadTestScene([&c](Scene& scene) {
        GameObject& canvas = AddOverlayCanvas(scene, "Canvas").gameObject();
        Image& under = AddImageRect(canvas, "Under", {}, {200.0f, 200.0f});
        Image& over = AddImageRect(canvas, "Over", {}, {100.0f, 100.0f});
        // Runs while the scene is still being built, so the changes are in place before the
        // raycast.
        if (c.adjust) c.adjust(scene, under, over);
    });
    // The screen centre lies inside both images as built, so the order of hits decides and not
    // their extent.
    std::vector<Platform::RaycastResult> hits = Platform::EventSystem::RaycastAll(ScreenAt({}));
    if (c.expectedTop == nullptr) {
        EXPECT_TRUE(hits.empty());
        return;
    }
    // Must stop the test on an empty list, because front() on an empty vector is undefined.
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject->Name(), c.expectedTop);
}

// Wraps `image` in a new parent with a CanvasGroup set by `set`.
void InGroup(Image& image, const std::function<void(CanvasGroup&)>& set) {
    // The holder takes the image's place under the same parent, so only the group is new to the
    // hit test.
    GameObject& holder = image.gameObject().Parent()->CreateChild("Group");
    // Added before the image moves in, so the image's parent already has a rectangle to be laid
    // out against.
    holder.AddComponent<Platform::RectTransform>();
    image.gameObject().SetParent(&holder);
    set(holder.AddComponent<CanvasGroup>());
}

// The groups show that only blocksRaycasts lets the pointer through: a group that is not
// interactable or has zero alpha still stops it. An ignoring group on the image itself shields it
// from the holder's setting. For the mask, the image is shifted by -300 inside a mask shifted by
// +300, so it is still under the pointer but outside the mask's rectangle, and "Under" is hit
// instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, HitOrderTest,
    testing::Values(
        HitCase{"LaterSiblingWins", {}, "Over"},
        HitCase{"ChildOverItsParent",
                [](Scene&, Image& under, Image& over) {
                    over.gameObject().SetParent(&under.gameObject());
                },
                "Over"},
        HitCase{"HigherSortingOrderCanvasWinsWhateverTheHierarchy",
                [](Scene& scene, Image& under, Image&) {
                    GameObject& top = UITest::AddOverlayCanvas(scene, "Top", 3).gameObject();
                    under.gameObject().SetParent(&top);
                },
                "Under"},
        HitCase{"RaycastTargetOffIsSkipped",
                [](Scene&, Image&, Image& over) { over.raycastTarget = false; }, "Under"},
        HitCase{"BlocksRaycastsOffLetsThePointerThrough",
                [](Scene&, Image&, Image& over) {
                    InGroup(over, [](CanvasGroup& group) { group.blocksRaycasts = false; });
                },
                "Under"},
        HitCase{"NotInteractableStillBlocks",
                [](Scene&, Image&, Image& over) {
                    InGroup(over, [](CanvasGroup& group) { group.interactable = false; });
                },
                "Over"},
        HitCase{"InvisibleGroupStillBlocks",
                [](Scene&, Image&, Image& over) {
                    InGroup(over, [](CanvasGroup& group) { group.alpha = 0.0f; });
                },
                "Over"},
        HitCase{"IgnoringParentGroupsBlocksAgain",
                [](Scene&, Image&, Image& over) {
                    InGroup(over, [](CanvasGroup& group) { group.blocksRaycasts = false; });
                    auto& own = over.gameObject().AddComponent<CanvasGroup>();
                    own.ignoreParentGroups = true;
                },
                "Over"},
        HitCase{"InactiveAndDisabledAreSkipped",
                [](Scene&, Image& under, Image& over) {
                    over.gameObject().SetActive(false);
                    under.SetEnabled(false);
                },
                nullptr},
        HitCase{"OutsideAMaskIsNotHit",
                [](Scene&, Image&, Image& over) {
                    GameObject& mask = over.gameObject().Parent()->CreateChild("Mask");
                    Platform::RectTransform& rect = mask.AddComponent<Platform::RectTransform>();
                    rect.SetAnchoredPosition({300.0f, 0.0f});
                    mask.AddComponent<Platform::RectMask2D>();
                    over.gameObject().SetParent(&mask);
                    over.rectTransform().SetAnchoredPosition({-300.0f, 0.0f});
                },
                "Under"}),
    [](const testing::TestParamInfo<HitCase>& param) { return std::string(param.param.name); });

// The pointers refer to objects owned by the scene and are null until LoadButtonScene has run, so
// each test calls that first.
class EventSystemTest : public UITest {
protected:
    // A button in the middle of the screen that counts its clicks.
    void LoadButtonScene() {
        LoadTestScene([this](Scene& scene) {
            eventSystem =
                &scene.CreateGameObject("EventSystem").AddComponent<Platform::EventSystem>();
            GameObject& canvas = AddOverlayCanvas(scene, "Canvas").gameObject();
            Image& image = AddImageRect(canvas, "Button", {}, {200.0f, 100.0f});
            button = &image.gameObject().AddComponent<Platform::Button>();
            button->onClick.Add([this] { ++clicks; });
        });
    }

    void Tap(Vector2 at) {
        input.Press(at);
        // Press and release need a frame between them, so that the press is handled before the
        // finger or button goes up.
        Step();
        input.Release(at);
        Step(2);
    }

    Platform::EventSystem* eventSystem = nullptr;
    Platform::Button* button = nullptr;
    int clicks = 0;
};

TEST_F(EventSystemTest, SwitchedOffItHandlesNoInput) {
    LoadButtonScene();
    Tap(ScreenAt({}));
    // Shows first that a tap does click, so the unchanged counter further down means something.
    ASSERT_EQ(clicks, 1);

    eventSystem->SetEnabled(false);
    Tap(ScreenAt({}));
    // The pointer is still at the button's centre, but a disabled event system reports nothing
    // under it.
    EXPECT_FALSE(eventSystem->IsPointerOverUI());
    eventSystem->SetEnabled(true);
    // The component is enabled again here, so this tap is stopped by the inactive object alone.
    eventSystem->gameObject().SetActive(false);
    Tap(ScreenAt({}));
    EXPECT_EQ(clicks, 1);

    eventSystem->gameObject().SetActive(true);
    Tap(ScreenAt({}));
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, SwitchingOffDuringAPressReleasesItWithoutAClick) {
    LoadButtonScene();
    input.Press(ScreenAt({}));
    Step(3);
    ASSERT_TRUE(button->IsPressed());

    eventSystem->SetEnabled(false);
    // No frame is stepped before this check: disabling releases the button at once.
    EXPECT_FALSE(button->IsPressed());
    // The real release happens while the system is off. Switching it back on must not make up for
    // it with a late click.
    input.Release(ScreenAt({}));
    Step(2);
    eventSystem->SetEnabled(true);
    Step(2);
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, PointerOverUiFollowsThePointer) {
    LoadButtonScene();
    // The button is 100 high and centred, so it reaches 50 above the centre: 40 is over it and 60
    // is not.
    input.MoveTo(ScreenAt({0.0f, 40.0f}));
    Step();
    EXPECT_TRUE(eventSystem->IsPointerOverUI());
    input.MoveTo(ScreenAt({0.0f, 60.0f}));
    Step();
    EXPECT_FALSE(eventSystem->IsPointerOverUI());
}

TEST_F(EventSystemTest, OnlyTheFirstEventSystemIsCurrentAndASecondOneWarns) {
    LoadButtonScene();
    Platform::EventSystem& second = TheEngine()
                                        .Scenes()
                                        .ActiveScene()
                                        ->CreateGameObject("Second")
                                        .AddComponent<Platform::EventSystem>();
    // Adding the second event system is expected to report a problem. Taking the list here checks
    // that there is exactly one.
    EXPECT_EQ(TakeProblems().size(), 1u);
    EXPECT_EQ(Platform::EventSystem::Current(), eventSystem);
    // Both systems exist during this tap; if each handled it, the count would be 2.
    Tap(ScreenAt({}));
    EXPECT_EQ(clicks, 1) << "the idle one must not click again";
    eventSystem->SetEnabled(false);
    // The second one takes over as soon as the first is disabled, with no frame in between.
    EXPECT_EQ(Platform::EventSystem::Current(), &second);
}

TEST_F(EventSystemTest, EnterAndExitFollowTheHierarchyUnderThePointer) {
    // The recorders write into this vector, so it has to exist before the scene is loaded.
    std::vector<std::string> eventLog;
    LoadTestScene([&eventLog](Scene& scene) {
        scene.CreateGameObject("EventSystem").AddComponent<Platform::EventSystem>();
        GameObject& canvas = AddOverlayCanvas(scene, "Canvas").gameObject();
        Image& panel = AddImageRect(canvas, "Panel", {}, {400.0f, 400.0f});
        panel.gameObject().AddComponent<Testing::UiPointerRecorder>(eventLog, "panel");
        Image& item = AddImageRect(panel.gameObject(), "Item", {100.0f, 0.0f}, {100.0f, 100.0f});
        item.gameObject().AddComponent<Testing::UiPointerRecorder>(eventLog, "item");
    });
    // The panel spans -200 to 200 and its child item 50 to 150. The path goes from the panel alone
    // to the item, back, and then off both.
    input.MoveTo(ScreenAt({-100.0f, 0.0f}));
    Step();
    input.MoveTo(ScreenAt({100.0f, 0.0f}));
    Step();
    input.MoveTo(ScreenAt({-100.0f, 0.0f}));
    Step();
    input.MoveTo(ScreenAt({-300.0f, 0.0f}));
    Step();
    // Moving onto the item does not exit the panel, because the item is its child. Moving back
    // gives item.exit without a second panel.enter.
    EXPECT_EQ(eventLog,
              (std::vector<std::string>{"panel.enter", "item.enter", "item.exit", "panel.exit"}));
}

// A finger hovers only while it touches: lifting it leaves what it was on, and a touch screen
// with no finger has nothing under it, wherever the last touch was. A mouse stays over it.
TEST_F(EventSystemTest, ATouchHoversOnlyWhileTheFingerIsDown) {
    for (bool isTouch : {false, true}) {
        SCOPED_TRACE(isTouch ? "touch" : "mouse");
        std::vector<std::string> eventLog;
        LoadTestScene([&eventLog](Scene& scene) {
            scene.CreateGameObject("EventSystem").AddComponent<Platform::EventSystem>();
            GameObject& canvas = AddOverlayCanvas(scene, "Canvas").gameObject();
            Image& panel = AddImageRect(canvas, "Panel", {}, {400.0f, 400.0f});
            panel.gameObject().AddComponent<Testing::UiPointerRecorder>(eventLog, "panel");
        });
        input.isTouch = isTouch;
        input.Press(ScreenAt({}));
        // The press is held for two frames, so a touch has time to enter the panel before it is
        // lifted.
        Step(2);
        input.Release(ScreenAt({}));
        Step(4);
        const auto count = [&eventLog](const std::string& name) {
            return std::count(eventLog.begin(), eventLog.end(), name);
        };
        EXPECT_EQ(count("panel.enter"), 1);
        // The pointer is never moved off the panel, so an exit can come only from lifting the
        // finger.
        EXPECT_EQ(count("panel.exit"), isTouch ? 1 : 0);
        input.Release();
        // Replaces the scene while this pass's eventLog still exists, since the recorder in the
        // old scene writes into it.
        LoadTestScene([](Scene&) {});
    }
}

}  // namespace
