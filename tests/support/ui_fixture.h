#pragma once

#include <deque>
#include <memory>
#include <string>

#include "platform/core/vector.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted/scripted_input_source.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_render_pass.h"
#include "support/engine_fixture.h"
#include "support/ui_recording_device.h"

namespace Platform {
class Canvas;
class GameObject;
class Image;
class RectTransform;
class RenderSystem;
class Scene;
class TweenSystem;
}  // namespace Platform

namespace Testing {

/// The engine with the scripted input source, a tween system and a render system on a
/// recording 1080 x 1920 device with fake text and emoji, the UI pass added. Screen matches the
/// device, so an overlay canvas without a scaler has one unit per pixel, its centre at
/// (540, 960).
class UITest : public EngineTest {
public:
    static constexpr int kScreenWidth = 1080;
    static constexpr int kScreenHeight = 1920;

    UITest();
    ~UITest() override;

    /// An overlay canvas root (a RectTransform and a Canvas) in `scene`.
    static Platform::Canvas& AddOverlayCanvas(Platform::Scene& scene, const std::string& name,
                                              int sortingOrder = 0);
    /// A child rect anchored at its parent's centre, its pivot at `center`.
    static Platform::RectTransform& AddRect(Platform::GameObject& parent, const std::string& name,
                                            Platform::Vector2 center, Platform::Vector2 size);
    /// The same with an Image.
    static Platform::Image& AddImageRect(Platform::GameObject& parent, const std::string& name,
                                         Platform::Vector2 center, Platform::Vector2 size);
    /// The screen point at the centre of `object`'s rect, where a tap on it lands.
    static Platform::Vector2 CenterOf(Platform::GameObject& object);
    /// Screen point of a canvas point given from the centre of an overlay canvas without scaler.
    static Platform::Vector2 ScreenAt(Platform::Vector2 fromCenter) {
        return {kScreenWidth * 0.5f + fromCenter.x, kScreenHeight * 0.5f + fromCenter.y};
    }

protected:
    void SetUp() override;
    void TearDown() override;

    /// Feeds `eventSystem` from `frames` (one per frame, the last one repeated) instead of Input.
    void DrivePointerByFrames(Platform::EventSystem& eventSystem);
    void QueueFrame(const Platform::PointerFrame& frame) { frames.push_back(frame); }
    static Platform::PointerFrame Down(Platform::Vector2 at, int button = 0);
    static Platform::PointerFrame Held(Platform::Vector2 at, int button = 0);
    static Platform::PointerFrame Up(Platform::Vector2 at, int button = 0);
    static Platform::PointerFrame Idle(Platform::Vector2 at);

    UiRecordingDevice& Device() { return *recordingDevice; }
    UiFakeTextRasterizer& TextRasterizer() { return *fakeText; }

    Platform::ScriptedInputSource input;
    Platform::UIRenderPass uiPass;

private:
    std::unique_ptr<Platform::InputSystem> inputSystem;
    std::unique_ptr<Platform::TweenSystem> tweens;
    std::unique_ptr<Platform::RenderSystem> render;
    UiRecordingDevice* recordingDevice = nullptr;
    UiFakeTextRasterizer* fakeText = nullptr;
    std::deque<Platform::PointerFrame> frames;
    Platform::PointerFrame lastFrame;
};

}  // namespace Testing
