#pragma once

#include <memory>

#include "platform/core/game_object.h"
#include "platform/tween/tween_system.h"
#include "support/engine_fixture.h"

namespace Testing {

/// An EngineTest with a TweenSystem on the booted engine. Tick() runs update passes of the
/// tweens alone with an exact step (no frame loop); Step() runs whole frames as usual.
class TweenTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// `passes` update passes of `seconds` each, on both clocks.
    void Tick(float seconds, int passes = 1);

    std::unique_ptr<Platform::TweenSystem> tweens;
};

/// A TweenTest with one GameObject outside any scene to tween, made after the engine boots and
/// freed before its leak check.
class TweenObjectTest : public TweenTest {
protected:
    void SetUp() override;
    void TearDown() override;

    Platform::Transform& transform() { return object->transform(); }

    std::unique_ptr<Platform::GameObject> object;
};

}  // namespace Testing
