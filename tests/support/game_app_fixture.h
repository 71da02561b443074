#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/game_app.h"
#include "platform/core/headless_driver.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace Testing {

/// Boots the whole game headless on an empty data dir in a temporary folder, and checks at the
/// end that the shutdown left no engine object behind.
class GameAppTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Boots (again) on the same data dir.
    void BootApp();
    void ShutdownApp();
    void StepFrames(int64_t frames) { driver.RunFrames(frames); }

    TempDir dataDir;
    LogCapture log;
    Platform::HeadlessDriver driver{0.01f};
    std::unique_ptr<App::GameApp> app;
    int liveObjectsBefore = 0;
};

}  // namespace Testing
