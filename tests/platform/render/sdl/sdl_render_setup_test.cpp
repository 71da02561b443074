#include "platform/render/sdl/sdl_render_setup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace Platform {
namespace {

TEST(SdlRendererChoiceTest, ANamedDriverWinsAndNoDeviceMeansSoftware) {
    struct Case {
        const char* driver;
        bool hasGraphicsDevice;
        SdlRendererKind expected;
    };
    const Case cases[] = {
        {"", true, SdlRendererKind::Accelerated},
        {"", false, SdlRendererKind::Software},  // Xvfb on a machine without a graphics card
        {"software", true, SdlRendererKind::Software},
        {"Software", true, SdlRendererKind::Software},
        {"software", false, SdlRendererKind::Software},
        // The user asked for a driver by name: SDL tries it even where only Mesa's software
        // OpenGL would run it.
        {"opengl", false, SdlRendererKind::Accelerated},
        {"opengles2", true, SdlRendererKind::Accelerated},
        {"softwarex", true, SdlRendererKind::Accelerated},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string("driver '") + test.driver + "', device " +
                     (test.hasGraphicsDevice ? "yes" : "no"));
        SdlRendererEnvironment environment;
        environment.renderDriver = test.driver;
        environment.hasGraphicsDevice = test.hasGraphicsDevice;
        EXPECT_EQ(ChooseSdlRenderer(environment), test.expected);
    }
}

#if defined(__linux__)
TEST(SdlRendererChoiceTest, AGraphicsDeviceIsADrmNodeOrNvidiasControlDevice) {
    struct Case {
        const char* name;
        std::vector<std::string> files;  // under the device dir; a trailing '/' makes a dir
        bool expected;
    };
    const Case cases[] = {
        {"no dri dir", {}, false},
        {"an empty dri dir", {"dri/"}, false},
        {"only by-path links", {"dri/", "dri/by-path/"}, false},
        {"a card", {"dri/", "dri/card0"}, true},
        {"a render node", {"dri/", "dri/renderD128"}, true},
        {"nvidia", {"nvidiactl"}, true},
        {"unrelated devices", {"null", "tty0", "fb0"}, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Testing::TempDir dev;
        for (const std::string& file : test.files) {
            if (file.back() == '/') {
                std::filesystem::create_directories(dev.File(file));
            } else {
                std::ofstream(dev.File(file)).put('\n');
            }
        }
        EXPECT_EQ(HasGraphicsDevice(dev.Path()), test.expected);
    }
}
#endif

}  // namespace
}  // namespace Platform
