#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace App {

enum class RunMode { Window, Headless, Screenshot, Prefs, Sim, CloudDevServer, Help };

/// Everything the command line can say. Parsing never exits; errors come back as text.
struct CommandLine {
    RunMode mode = RunMode::Window;
    std::string dataDir;  // resolved: the option, else $XDG_DATA_HOME/brolt, else ~/.local/share/brolt
    std::string configFile;
    std::string remoteConfigFile;
    std::string language;
    std::string screenshotFile;
    std::string demo;  // a showcase scene instead of the game: "ui", "popups" or "store"
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    std::optional<uint64_t> seed;
    std::string traceFile;  // --headless only
    int64_t traceEvery = 1;
    bool isOffline = false;
    bool isAutoplay = false;
    bool isCheats = false;       // the home panel shows the cheat console's button
    bool isFpsReported = false;  // --fps: a window logs its frame rate and frame work times
    /// --window WxH: the window's or the offscreen frame's size in pixels; 0 keeps 540 x 960.
    int windowWidth = 0;
    int windowHeight = 0;
    std::vector<std::string> subcommandArgs;  // after "prefs", "sim" or "cloud-dev-server"
};

struct ParseResult {
    CommandLine commandLine;
    std::string error;  // empty when the line was understood
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string DefaultDataDir();
std::string UsageText();

}  // namespace App
