#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/headless_driver.h"
#include "platform/core/scene_manager.h"
#include "support/log_capture.h"

namespace Platform {
class Engine;
class Scene;
}  // namespace Platform

namespace Testing {

/// Boots the engine, loads small scenes and steps frames of a fixed 0.01 s. At the end it shuts
/// the engine down and fails the test if engine objects outlived the shutdown or if a warning or
/// error line was written that the test did not take with TakeProblems().
class EngineTest : public testing::Test {
protected:
    static constexpr float kFrameSeconds = 0.01f;
    static constexpr const char* kTestSceneName = "Test";

    void SetUp() override;
    void TearDown() override;

    Platform::Engine& TheEngine();
    /// Registers `builder` as the test scene and runs the frame that loads it.
    Platform::Scene& LoadTestScene(const Platform::SceneBuilder& builder = {});
    void Step(int64_t frames = 1) { driver.RunFrames(frames); }
    /// Warning and error messages written since the last call. Taking them marks them expected.
    std::vector<std::string> TakeProblems();
    /// The recorded events that contain `fragment`, in order.
    std::vector<std::string> EventsWith(const std::string& fragment) const;

    LogCapture log;
    Platform::HeadlessDriver driver{kFrameSeconds};
    /// What Probe behaviours record.
    std::vector<std::string> events;

private:
    int liveObjectsBefore = 0;
};

/// A behaviour that records every hook it gets as "label.Hook" and then runs the action set for
/// that hook, if any. Actions let a test act from inside a hook.
class Probe : public Platform::Behaviour {
public:
    using Action = std::function<void(Probe&)>;
    static constexpr unsigned kAllPhases =
        Platform::kFixedUpdate | Platform::kUpdate | Platform::kLateUpdate;

    Probe(std::vector<std::string>& eventLog, std::string probeLabel, unsigned phases = kAllPhases);

    const std::string& Label() const { return label; }

    Action onAwake;
    Action onEnable;
    Action onStart;
    Action onFixedUpdate;
    Action onUpdate;
    Action onLateUpdate;
    Action onDisable;
    Action onDestroy;

protected:
    void Awake() override { Record("Awake", onAwake); }
    void OnEnable() override { Record("OnEnable", onEnable); }
    void Start() override { Record("Start", onStart); }
    void FixedUpdate() override { Record("FixedUpdate", onFixedUpdate); }
    void Update() override { Record("Update", onUpdate); }
    void LateUpdate() override { Record("LateUpdate", onLateUpdate); }
    void OnDisable() override { Record("OnDisable", onDisable); }
    void OnDestroy() override { Record("OnDestroy", onDestroy); }

private:
    void Record(const char* hook, const Action& action);

    std::vector<std::string>& log;
    std::string label;
};

}  // namespace Testing
