#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/vector.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted/scripted_input_source.h"
#include "support/engine_fixture.h"

namespace Testing {

/// What Input reported to one reader in one frame.
struct InputSnapshot {
    int64_t frame = 0;
    std::string hook;
    bool isHeld = false;
    bool isDown = false;
    bool isUp = false;
    Platform::Vector2 position;
    Platform::Vector2 scroll;
    bool isBackDown = false;
    std::string text;
};

/// The engine with a scripted input source and the input system in its frame loop, and a
/// probe that records what Input says in every Update (and, when asked, in FixedUpdate and
/// LateUpdate).
class InputTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Adds the input system to the booted engine and loads the test scene with the recorder.
    void StartLoop(bool recordAllHooks = false);
    /// Snapshots taken in `hook` ("Update" unless told), in frame order.
    std::vector<InputSnapshot> Taken(const std::string& hook = "Update") const;
    /// The Update snapshot of the latest frame.
    const InputSnapshot& Latest() const;

    Platform::ScriptedInputSource source;
    std::unique_ptr<Platform::InputSystem> system;
    std::vector<InputSnapshot> snapshots;
};

}  // namespace Testing
