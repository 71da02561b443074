#include "support/engine_fixture.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/tracked_object.h"

namespace Testing {

void EngineTest::SetUp() {
    liveObjectsBefore = Platform::TrackedObject::LiveCount();
    Platform::Engine::Boot();
}

void EngineTest::TearDown() {
    if (Platform::Engine::IsBooted()) Platform::Engine::Shutdown();
    EXPECT_EQ(Platform::TrackedObject::LiveCount(), liveObjectsBefore)
        << "engine objects outlived the engine's shutdown";
    for (const std::string& problem : TakeProblems()) {
        ADD_FAILURE() << "unexpected log line: " << problem;
    }
}

Platform::Engine& EngineTest::TheEngine() {
    return Platform::Engine::Current();
}

Platform::Scene& EngineTest::LoadTestScene(const Platform::SceneBuilder& builder) {
    Platform::SceneManager& scenes = TheEngine().Scenes();
    scenes.RegisterScene(
        kTestSceneName, builder ? builder : [](Platform::Scene&) {});
    scenes.LoadScene(kTestSceneName);
    Step();
    return *scenes.ActiveScene();
}

std::vector<std::string> EngineTest::TakeProblems() {
    std::vector<std::string> problems;
    for (const Platform::LogRecord& record : log.Records()) {
        if (record.level >= Platform::LogLevel::Warning) problems.push_back(record.message);
    }
    log.Clear();
    return problems;
}

std::vector<std::string> EngineTest::EventsWith(const std::string& fragment) const {
    std::vector<std::string> found;
    for (const std::string& event : events) {
        if (event.find(fragment) != std::string::npos) found.push_back(event);
    }
    return found;
}

Probe::Probe(std::vector<std::string>& eventLog, std::string probeLabel, unsigned phases)
    : log(eventLog), label(std::move(probeLabel)) {
    ReceiveUpdates(phases);
}

void Probe::Record(const char* hook, const Action& action) {
    log.push_back(label + "." + hook);
    if (action) action(*this);
}

}  // namespace Testing
