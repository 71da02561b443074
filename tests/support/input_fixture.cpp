#include "support/input_fixture.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"

namespace Testing {

void InputTest::SetUp() {
    EngineTest::SetUp();
    system = std::make_unique<Platform::InputSystem>(source);
}

void InputTest::TearDown() {
    if (Platform::Engine::IsBooted()) TheEngine().RemoveSystem(*system);
    system.reset();
    EngineTest::TearDown();
}

void InputTest::StartLoop(bool recordAllHooks) {
    TheEngine().AddSystem(*system);
    LoadTestScene([this, recordAllHooks](Platform::Scene& scene) {
        unsigned phases = recordAllHooks ? Probe::kAllPhases : Platform::kUpdate;
        Probe& probe =
            scene.CreateGameObject("Recorder").AddComponent<Probe>(events, "recorder", phases);
        auto record = [this](const char* hook) {
            return [this, hook](Probe&) {
                InputSnapshot snapshot;
                snapshot.frame = Platform::Time::FrameCount();
                snapshot.hook = hook;
                snapshot.isHeld = Platform::Input::GetMouseButton(0);
                snapshot.isDown = Platform::Input::GetMouseButtonDown(0);
                snapshot.isUp = Platform::Input::GetMouseButtonUp(0);
                snapshot.position = Platform::Input::MousePosition().XY();
                snapshot.scroll = Platform::Input::MouseScrollDelta();
                snapshot.isBackDown = Platform::Input::GetKeyDown(Platform::KeyCode::Escape);
                snapshot.text = Platform::Input::InputString();
                snapshots.push_back(snapshot);
            };
        };
        probe.onFixedUpdate = record("FixedUpdate");
        probe.onUpdate = record("Update");
        probe.onLateUpdate = record("LateUpdate");
    });
}

std::vector<InputSnapshot> InputTest::Taken(const std::string& hook) const {
    std::vector<InputSnapshot> taken;
    for (const InputSnapshot& snapshot : snapshots) {
        if (snapshot.hook == hook) taken.push_back(snapshot);
    }
    return taken;
}

const InputSnapshot& InputTest::Latest() const {
    for (auto it = snapshots.rbegin(); it != snapshots.rend(); ++it) {
        if (it->hook == "Update") return *it;
    }
    static const InputSnapshot none;
    ADD_FAILURE() << "no Update snapshot yet";
    return none;
}

}  // namespace Testing
