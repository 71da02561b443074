#pragma once

namespace Platform {

/// A subsystem that the frame loop drives at fixed points (physics, input, tweens, rendering).
/// Hooks run in the order the systems were added.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// After scene loads and before any fixed step.
    virtual void OnFrameStart() {}
    /// Inside each fixed step, after FixedUpdate: step the simulation, then dispatch contacts.
    virtual void OnFixedStep() {}
    /// After the fixed steps, before Update.
    virtual void OnBeforeUpdate() {}
    /// After the routine pass, before LateUpdate.
    virtual void OnBeforeLateUpdate() {}
    /// After LateUpdate and the deferred destroys.
    virtual void OnRender() {}
};

}  // namespace Platform
