#include "support/game_app_fixture.h"

#include <chrono>
#include <thread>

#include "platform/core/time.h"
#include "platform/core/tracked_object.h"
#include "platform/input/scripted/scripted_input_source.h"
#include "platform/render/camera.h"
#include "platform/store/preference_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "support/files.h"

namespace Testing {

namespace {

constexpr const char* kStateChangePrefix = "State change from ";

}  // namespace

void GameAppTest::SetUp() {
    liveObjectsBefore = Platform::TrackedObject::LiveCount();
    stateSinkId = Platform::Log::AddSink([this](const Platform::LogRecord& record) {
        if (!record.message.starts_with(kStateChangePrefix)) return;
        stateChanges.push_back(
            {record.message, Platform::Time::GameTime(), Platform::Time::FrameCount()});
    });
    if (isBootedInSetUp) BootApp();
}

void GameAppTest::TearDown() {
    Platform::Log::RemoveSink(stateSinkId);
    ShutdownApp();
    EXPECT_EQ(Platform::TrackedObject::LiveCount(), liveObjectsBefore)
        << "engine objects outlived the app's shutdown";
}

void GameAppTest::WriteStoredInts() const {
    if (setup.storedInts.empty()) return;
    // The store file is what the game finds at boot, so the values come from "a previous run".
    std::unique_ptr<Platform::PreferenceStore> store =
        Platform::PreferenceStore::Open(dataDir.Path());
    for (const auto& [key, value] : setup.storedInts) store->SetInt(key, value);
}

void GameAppTest::BootApp() {
    WriteStoredInts();
    App::GameAppOptions options;
    options.dataDir = dataDir.Path();
    options.seed = setup.seed;
    options.isAutoplay = setup.isAutoplay;
    options.firstScene = setup.firstScene;
    options.remoteConfigFile = setup.remoteConfigFile;
    if (!setup.configJson.empty()) {
        options.configFile = dataDir.File("config.json");
        WriteFile(options.configFile, setup.configJson);
    }
    driver = Platform::HeadlessDriver(setup.frameSeconds);
    stateChanges.clear();
    app = std::make_unique<App::GameApp>(options);
    ASSERT_TRUE(app->Boot());
}

void GameAppTest::BootWith(GameAppSetup nextSetup) {
    ShutdownApp();
    setup = std::move(nextSetup);
    BootApp();
}

void GameAppTest::ShutdownApp() {
    bot.reset();
    if (app) app->Shutdown();
    app.reset();
}

void GameAppTest::FeedBotEvents() {
    Platform::ScriptedInputSource* pointer = Pointer();
    if (!bot || pointer == nullptr) return;
    // The bot decides at the start of the frame it acts in, as the input system asks a source;
    // the scripted source hands over on the next frame what it is given between frames.
    std::vector<Platform::InputEvent> events;
    bot->TakeEvents(events);
    for (const Platform::InputEvent& event : events) {
        switch (event.type) {
            case Platform::InputEventType::PointerDown:
                pointer->Press(event.position);
                break;
            case Platform::InputEventType::PointerMove:
                pointer->MoveTo(event.position);
                break;
            case Platform::InputEventType::PointerUp:
                pointer->Release(event.position);
                break;
            case Platform::InputEventType::KeyDown:
                pointer->PressKey(event.key);
                break;
            case Platform::InputEventType::Text:
                pointer->Type(event.text);
                break;
            case Platform::InputEventType::Scroll:
                pointer->Scroll(event.scrollDelta);
                break;
        }
    }
}

void GameAppTest::StepFrames(int64_t frames) {
    for (int64_t i = 0; i < frames; ++i) {
        FeedBotEvents();
        driver.StepFrame();
    }
}

bool GameAppTest::RunRealTimeUntil(const std::function<bool()>& isDone, int64_t maxFrames) {
    return RunUntil(
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return isDone();
        },
        maxFrames);
}

bool GameAppTest::RunUntil(const std::function<bool()>& isDone, int64_t maxFrames) {
    for (int64_t i = 0; i < maxFrames; ++i) {
        if (isDone()) return true;
        StepFrames(1);
    }
    return isDone();
}

void GameAppTest::RunGameSeconds(double seconds, int64_t maxFrames) {
    const double end = Platform::Time::GameTime() + seconds;
    // Float frame times add up with a little error; without slack a whole second can run one
    // frame long.
    constexpr double kEndToleranceSeconds = 1e-5;
    RunUntil([end] { return Platform::Time::GameTime() + kEndToleranceSeconds >= end; }, maxFrames);
}

void GameAppTest::HandOverToBot() {
    ASSERT_NE(Pointer(), nullptr) << "the bot takes over the scripted pointer of a boot without it";
    bot = std::make_unique<App::BotInputSource>();
}

void GameAppTest::TakeBackFromBot() {
    bot.reset();
}

Platform::ScriptedInputSource* GameAppTest::Pointer() const {
    return app && app->GetPresentation() != nullptr ? app->GetPresentation()->ScriptedInput()
                                                    : nullptr;
}

Platform::Vector2 GameAppTest::ScreenPointOf(Platform::Vector3 world) {
    Platform::Camera* camera = Platform::Camera::Main();
    if (camera == nullptr) return {};
    const Platform::Vector3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

Platform::Vector2 GameAppTest::ScreenCentreOf(const Platform::RectTransform& rect) {
    Platform::Vector3 corners[4];
    rect.GetWorldCorners(corners);
    const Platform::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    Platform::Vector2 screen;
    if (const Platform::Canvas* canvas = rect.GetCanvas())
        canvas->WorldToScreenPoint(centre, screen);
    return screen;
}

std::vector<std::string> GameAppTest::ProblemLines() const {
    std::vector<std::string> lines;
    for (const Platform::LogRecord& record : log.Records()) {
        if (record.level >= Platform::LogLevel::Warning) {
            lines.push_back(record.category + ": " + record.message);
        }
    }
    return lines;
}

std::vector<std::string> GameAppTest::StateLines() const {
    return log.MessagesStartingWith(kStateChangePrefix);
}

}  // namespace Testing
