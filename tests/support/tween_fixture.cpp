#include "support/tween_fixture.h"

namespace Testing {

void TweenTest::SetUp() {
    EngineTest::SetUp();
    tweens = std::make_unique<Platform::TweenSystem>();
}

void TweenTest::TearDown() {
    // Tweens are engine objects: they go before the engine's leak check.
    tweens.reset();
    EngineTest::TearDown();
}

void TweenTest::Tick(float seconds, int passes) {
    for (int i = 0; i < passes; ++i) tweens->Update(seconds, seconds);
}

void TweenObjectTest::SetUp() {
    TweenTest::SetUp();
    object = std::make_unique<Platform::GameObject>("Tweened");
}

void TweenObjectTest::TearDown() {
    object.reset();
    TweenTest::TearDown();
}

}  // namespace Testing
