/*
 * Boots the engine with input, tweens and a render system whose device, text and emoji are fakes,
 * so UI tests can check what was drawn without a display. SetUp hands the fakes over to the render
 * system and keeps plain pointers to them for the accessors; TearDown undoes the set-up before the
 * base fixture shuts down. The static helpers build canvases and rects. Pointer input can also be
 * scripted: a test queues frames, and the event system pulls them one by one through
 * `pointerSource`.
 */
#include "support/ui_fixture.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/emoji_atlas.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace Testing {

UITest::UITest() = default;

UITest::~UITest() = default;

void UITest::SetUp() {
    EngineTest::SetUp();
    Platform::Screen::Reset();
    inputSystem = std::make_unique<Platform::InputSystem>(input);
    TheEngine().AddSystem(*inputSystem);
    tweens = std::make_unique<Platform::TweenSystem>();
    auto recording = std::make_unique<UiRecordingDevice>(kScreenWidth, kScreenHeight);
    auto rasterizer = std::make_unique<UiFakeTextRasterizer>();
    // Taken before the moves below empty the unique_ptrs. The render system then owns both
    // objects, so these pointers are good only while `render` lives.
    recordingDevice = recording.get();
    fakeText = rasterizer.get();
    auto emoji =
        std::make_unique<Platform::EmojiAtlas>(*recording, std::make_unique<UiFakeEmojiSource>());
    // The atlas already refers to the device; moving the unique_ptr transfers ownership but leaves
    // the device at the same address.
    render = std::make_unique<Platform::RenderSystem>(std::move(recording), std::move(rasterizer),
                                                      std::move(emoji));
    TheEngine().AddSystem(*render);
    render->AddPass(uiPass, Platform::UIRenderPass::kOrder);
}

void UITest::TearDown() {
    // The null checks here and below let TearDown run after a SetUp that stopped part way.
    if (render) render->RemovePass(uiPass);
    if (Platform::Engine::IsBooted() && inputSystem) TheEngine().RemoveSystem(*inputSystem);
    // Everything made on the engine goes before EngineTest::TearDown, which checks for leaks.
    tweens.reset();
    render.reset();
    inputSystem.reset();
    Platform::Screen::Reset();
    EngineTest::TearDown();
}

Platform::Canvas& UITest::AddOverlayCanvas(Platform::Scene& scene, const std::string& name,
                                           int sortingOrder) {
    Platform::GameObject& root = scene.CreateGameObject(name);
    root.AddComponent<Platform::RectTransform>();
    auto& canvas = root.AddComponent<Platform::Canvas>();
    canvas.sortingOrder = sortingOrder;
    return canvas;
}

Platform::RectTransform& UITest::AddRect(Platform::GameObject& parent, const std::string& name,
                                         Platform::Vector2 center, Platform::Vector2 size) {
    Platform::RectTransform& rect = Platform::AddUIChild(parent, name);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(center);
    return rect;
}

Platform::Vector2 UITest::CenterOf(Platform::GameObject& object) {
    Platform::Vector3 corners[4];
    object.GetComponent<Platform::RectTransform>()->GetWorldCorners(corners);
    // The midpoint of two opposite corners: (490, 910) and (590, 1010) give (540, 960). It holds
    // for a rotated rect too.
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

Platform::Image& UITest::AddImageRect(Platform::GameObject& parent, const std::string& name,
                                      Platform::Vector2 center, Platform::Vector2 size) {
    return AddRect(parent, name, center, size).gameObject().AddComponent<Platform::Image>();
}

void UITest::DrivePointerByFrames(Platform::EventSystem& eventSystem) {
    // The lambda captures the fixture and consumes its queue, so each call takes one frame, and
    // `eventSystem` must not call it once the fixture is gone.
    eventSystem.pointerSource = [this] {
        if (!frames.empty()) {
            lastFrame = frames.front();
            frames.pop_front();
            return lastFrame;
        }
        // Past the script the pointer stays where it was, still held if it was.
        Platform::PointerFrame still = lastFrame;
        // Press and release are one-frame edges; repeating them would press or release again on
        // every later frame. After a last Down, `isHeld` stays true while `wentDown` turns false.
        for (int button = 0; button < 3; ++button) {
            still.wentDown[button] = false;
            still.wentUp[button] = false;
        }
        return still;
    };
}

// A press is both held and newly down in its frame. `button` indexes the per-button arrays
// unchecked, here and in Held and Up.
Platform::PointerFrame UITest::Down(Platform::Vector2 at, int button) {
    Platform::PointerFrame frame;
    frame.position = at;
    frame.isHeld[button] = true;
    frame.wentDown[button] = true;
    return frame;
}

Platform::PointerFrame UITest::Held(Platform::Vector2 at, int button) {
    Platform::PointerFrame frame;
    frame.position = at;
    frame.isHeld[button] = true;
    return frame;
}

Platform::PointerFrame UITest::Up(Platform::Vector2 at, int button) {
    Platform::PointerFrame frame;
    frame.position = at;
    frame.wentUp[button] = true;
    return frame;
}

Platform::PointerFrame UITest::Idle(Platform::Vector2 at) {
    Platform::PointerFrame frame;
    frame.position = at;
    return frame;
}

}  // namespace Testing
