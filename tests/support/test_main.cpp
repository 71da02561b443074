#include <gtest/gtest.h>

#include "platform/core/log.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Tests assert on lines through sinks; stderr noise only hides failures.
    Platform::Log::SetStderrEnabled(false);
    return RUN_ALL_TESTS();
}
