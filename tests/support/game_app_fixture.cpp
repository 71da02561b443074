#include "support/game_app_fixture.h"

#include "platform/core/tracked_object.h"

namespace Testing {

void GameAppTest::SetUp() {
    liveObjectsBefore = Platform::TrackedObject::LiveCount();
    BootApp();
}

void GameAppTest::TearDown() {
    ShutdownApp();
    EXPECT_EQ(Platform::TrackedObject::LiveCount(), liveObjectsBefore)
        << "engine objects outlived the app's shutdown";
}

void GameAppTest::BootApp() {
    App::GameAppOptions options;
    options.dataDir = dataDir.Path();
    options.seed = 1;
    app = std::make_unique<App::GameApp>(options);
    ASSERT_TRUE(app->Boot());
}

void GameAppTest::ShutdownApp() {
    if (app) app->Shutdown();
    app.reset();
}

}  // namespace Testing
