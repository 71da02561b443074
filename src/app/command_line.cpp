/*
 * Turns the argument words into a CommandLine, or into an error text for the caller to show. A
 * reader walks the words once; ParseCommandLine picks out a leading sub-command and hands each
 * other word to ParseOption, which pulls any value it needs from the same reader. Rules that
 * involve several options are checked after the last word, so the order of options does not matter
 * to them. The data directory is filled in last, from the environment, when no option named one.
 */
#include "app/command_line.h"

#include <charconv>
#include <cstdlib>

namespace App {
namespace {

// The whole text has to be the number: "12x" stops before the end and fails, as do an empty text,
// a leading space or plus sign, and a value too large for the type. Negative numbers parse for
// signed types, so callers check the range themselves. The result does not depend on the locale.
template <class Number>
bool ParseNumber(const std::string& text, Number& value) {
    const char* end = text.data() + text.size();
    auto [pointer, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && pointer == end;
}

// A cursor over the argument words, shared by ParseCommandLine and ParseOption so that a value
// taken by one is not seen again by the other. It keeps a reference, so the vector must outlive
// it.
class ArgumentReader {
public:
    explicit ArgumentReader(const std::vector<std::string>& arguments) : args(arguments) {}
    bool HasMore() const { return index < args.size(); }
    // Has no bounds check: call it only after HasMore() returned true.
    const std::string& Next() { return args[index++]; }
    // Takes the next word whatever it looks like. That way `--frames -5` reaches the number check
    // and gets its message about the range, instead of "-5" being read as an option.
    bool TakeValue(const std::string& option, std::string& value, std::string& error) {
        if (!HasMore()) {
            error = option + " needs a value";
            return false;
        }
        value = Next();
        return true;
    }
    // An empty name would quietly mean "the default" or "none" further on.
    bool TakePath(const std::string& option, std::string& path, std::string& error) {
        if (!TakeValue(option, path, error)) return false;
        if (path.empty()) {
            error = option + " needs a name, not an empty one";
            return false;
        }
        return true;
    }

private:
    const std::vector<std::string>& args;
    size_t index = 0;
};

// Large enough for any desktop, small enough that an offscreen frame stays a sane allocation.
constexpr int64_t kMinWindowSide = 16;
// At four bytes a pixel, 8192 x 8192 comes to 256 MiB. The --window error text in ParseOption
// spells out both limits, so change them together.
constexpr int64_t kMaxWindowSide = 8192;

// Splits at the first 'x': "1280x720" gives "1280" and "720". "1x2x3" fails because "2x3" is no
// number, and "x720" because its first half is empty. Width and height are written only when both
// sides pass, so a failure leaves them as they were.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    size_t cross = text.find('x');
    if (cross == std::string::npos) return false;
    int64_t parsedWidth = 0;
    int64_t parsedHeight = 0;
    if (!ParseNumber(text.substr(0, cross), parsedWidth) ||
        !ParseNumber(text.substr(cross + 1), parsedHeight)) {
        return false;
    }
    for (int64_t side : {parsedWidth, parsedHeight}) {
        if (side < kMinWindowSide || side > kMaxWindowSide) return false;
    }
    // The range check above makes the narrowing from int64_t lossless.
    width = static_cast<int>(parsedWidth);
    height = static_cast<int>(parsedHeight);
    return true;
}

// Handles one option whose name the caller has already taken from the reader. On false, `error`
// holds the text for the user and `line` keeps what earlier options set. A repeated option with a
// value overwrites the earlier one.
bool ParseOption(const std::string& option, ArgumentReader& reader, CommandLine& line,
                 std::string& error) {
    std::string value;
    if (option == "--headless") {
        // Only replaces the default mode, whereas --screenshot assigns its own outright. With both
        // options given the mode is therefore Screenshot in either order.
        if (line.mode == RunMode::Window) line.mode = RunMode::Headless;
    } else if (option == "--offline") {
        line.isOffline = true;
    } else if (option == "--cheats") {
        line.isCheats = true;
    } else if (option == "--fps") {
        line.isFpsReported = true;
    } else if (option == "--help" || option == "-h") {
        // Parsing goes on afterwards, so a bad option later in the line is still reported as an
        // error.
        line.mode = RunMode::Help;
    } else if (option == "--data-dir") {
        if (!reader.TakePath(option, line.dataDir, error)) return false;
    } else if (option == "--config") {
        if (!reader.TakePath(option, line.configFile, error)) return false;
    } else if (option == "--remote-config") {
        if (!reader.TakePath(option, line.remoteConfigFile, error)) return false;
    } else if (option == "--lang") {
        // Unlike the paths, an empty language is accepted; it equals the field's default, as if
        // the option had not been given.
        if (!reader.TakeValue(option, line.language, error)) return false;
    } else if (option == "--screenshot") {
        if (!reader.TakePath(option, line.screenshotFile, error)) return false;
        line.mode = RunMode::Screenshot;
    } else if (option == "--demo") {
        if (!reader.TakeValue(option, line.demo, error)) return false;
        // The names stand here, in the message below and in UsageText; a new demo needs all three.
        if (line.demo != "ui" && line.demo != "popups" && line.demo != "ads" &&
            line.demo != "store") {
            error = "unknown demo '" + line.demo + "' (there are: ui, popups, ads, store)";
            return false;
        }
    } else if (option == "--frames") {
        if (!reader.TakeValue(option, value, error)) return false;
        int64_t frames = 0;
        if (!ParseNumber(value, frames) || frames < 0) {
            error = "--frames needs a whole number of at least 0, not '" + value + "'";
            return false;
        }
        // Zero is accepted and still counts as given, because the optional then holds a value. The
        // later checks test for presence, not for a number above zero.
        line.frames = frames;
    } else if (option == "--seconds") {
        if (!reader.TakeValue(option, value, error)) return false;
        double seconds = 0.0;
        // Fractions are allowed here, so "2.5" is two and a half seconds.
        if (!ParseNumber(value, seconds) || seconds < 0.0) {
            error = "--seconds needs a number of at least 0, not '" + value + "'";
            return false;
        }
        line.seconds = seconds;
    } else if (option == "--window") {
        if (!reader.TakeValue(option, value, error)) return false;
        if (!ParseWindowSize(value, line.windowWidth, line.windowHeight)) {
            error = "--window needs WIDTHxHEIGHT in pixels, each 16 to 8192, not '" + value + "'";
            return false;
        }
    } else if (option == "--autoplay") {
        line.isAutoplay = true;
    } else if (option == "--trace") {
        if (!reader.TakePath(option, line.traceFile, error)) return false;
    } else if (option == "--trace-every") {
        if (!reader.TakeValue(option, value, error)) return false;
        int64_t every = 0;
        if (!ParseNumber(value, every) || every < 1) {
            error = "--trace-every needs a whole number of at least 1, not '" + value + "'";
            return false;
        }
        line.traceEvery = every;
    } else if (option == "--seed") {
        if (!reader.TakeValue(option, value, error)) return false;
        // Being unsigned, it makes ParseNumber refuse a minus sign, and the full 64-bit range is
        // available. Seed 0 stays distinct from no seed, since the field is an optional.
        uint64_t seed = 0;
        if (!ParseNumber(value, seed)) {
            error = "--seed needs a whole number, not '" + value + "'";
            return false;
        }
        line.seed = seed;
    } else {
        // Stray words end up here too, including a sub-command that is not the first word:
        // `--offline sim` reports 'sim' as unknown.
        error = "unknown option '" + option + "'";
        return false;
    }
    return true;
}

}  // namespace

// An empty variable counts as unset. XDG_DATA_HOME=/data gives "/data/brolt"; without it,
// HOME=/home/me gives "/home/me/.local/share/brolt"; without either, the path is relative to the
// working directory. Only the text is built here, no directory is created.
std::string DefaultDataDir() {
    const char* xdgDataHome = std::getenv("XDG_DATA_HOME");
    if (xdgDataHome != nullptr && xdgDataHome[0] != '\0') {
        return std::string(xdgDataHome) + "/brolt";
    }
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr && home[0] != '\0' ? home : ".") + "/.local/share/brolt";
}

// Check `error` before using `commandLine`: on failure the latter holds whatever was parsed up to
// that point, and its data directory may still be empty.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    CommandLine& line = result.commandLine;
    ArgumentReader reader(args);
    bool isFirst = true;
    while (reader.HasMore()) {
        const std::string& argument = reader.Next();
        // A sub-command counts only as the very first word. The words after it are copied
        // unchecked, so a --seed given to sim lands in subcommandArgs and not in `line.seed`.
        if (isFirst && (argument == "sim" || argument == "cloud-dev-server")) {
            // The simulator and the dev server read their own options.
            line.mode = argument == "sim" ? RunMode::Sim : RunMode::CloudDevServer;
            while (reader.HasMore()) line.subcommandArgs.push_back(reader.Next());
            break;
        }
        if (isFirst && argument == "prefs") {
            line.mode = RunMode::Prefs;
            // Sub-command words stay in order; common options may sit among them.
            while (reader.HasMore()) {
                const std::string& word = reader.Next();
                bool isCommonOption = word == "--data-dir" || word == "--config" ||
                                      word == "--remote-config" || word == "--offline" ||
                                      word == "--lang";
                // For `prefs --data-dir /tmp/p get KEY` this sets dataDir to "/tmp/p" and leaves
                // "get" and "KEY" in subcommandArgs. Other words, even those starting with dashes,
                // are passed on without an error here.
                if (isCommonOption) {
                    if (!ParseOption(word, reader, line, result.error)) return result;
                } else {
                    line.subcommandArgs.push_back(word);
                }
            }
            break;
        }
        isFirst = false;
        if (!ParseOption(argument, reader, line, result.error)) return result;
    }
    // From here on the rules compare options with each other. Sub-command lines pass them all,
    // since none of the fields tested are set on those paths.
    if (line.mode == RunMode::Screenshot && !line.frames) {
        result.error = "--screenshot needs --frames N";
        return result;
    }
    // Also refuses a trace when --headless and --screenshot are combined, as the mode is then
    // Screenshot.
    if (!line.traceFile.empty() && line.mode != RunMode::Headless) {
        result.error = "--trace needs --headless";
        return result;
    }
    // The default of 1 cannot be told from an explicit `--trace-every 1`, so that passes without
    // --trace, while `--trace-every 5` does not.
    if (line.traceEvery != 1 && line.traceFile.empty()) {
        result.error = "--trace-every needs --trace FILE";
        return result;
    }
    // Fixed-step runs have no frame rate of their own to report.
    if (line.isFpsReported && line.mode != RunMode::Window) {
        result.error = "--fps needs a window (not --headless or --screenshot)";
        return result;
    }
    // Tests presence, so `--frames 0 --seconds 5` is refused as well.
    if (line.frames && line.seconds) {
        result.error = "--frames and --seconds cannot be used together";
        return result;
    }
    // Headless frames run as fast as the CPU allows and nothing ends the game on its own: an
    // open-ended run would spin a core for ever.
    if (line.mode == RunMode::Headless && !line.frames && !line.seconds) {
        result.error = "--headless needs --frames N or --seconds S (how much of the game to run)";
        return result;
    }
    // Empty can only mean that the option was absent, because TakePath refuses an empty name.
    if (line.dataDir.empty()) line.dataDir = DefaultDataDir();
    return result;
}

std::string UsageText() {
    // A raw string: line breaks and indentation are printed just as they stand, and quotes need no
    // escaping. A closing parenthesis directly followed by a double quote would end the text
    // early. Limits, defaults and option names are repeated by hand, so keep them in step with the
    // parser.
    return R"(Brolt: a portrait arcade shooter.

Usage:
  brolt [options]                                  the game in a window (needs a display;
                                                   without one it says so and exits 1)
  brolt --autoplay                                 the bot plays, in a window
  brolt --fps                                      a window that logs, every 5 s, its frames
                                                   per second and the p50 / p99 time of a
                                                   frame's work (without the wait for the
                                                   next frame)
  brolt sim --levels A-B [--runs K] [--seed S] [--upgrades F,D,I] [--remote-config FILE]
         [--buy-upgrades]                          the bot plays levels headless; one JSON
                                                   line per level played, then a summary;
                                                   warnings and errors go to stderr;
                                                   --buy-upgrades spends the coins earned on
                                                   the cheapest core upgrade between levels
  brolt --headless (--frames N | --seconds S) [--seed S] [--autoplay]
         [--trace FILE.jsonl [--trace-every N]]  no window, no audio, as fast as the CPU
                                                   allows, for N frames or S seconds of play;
                                                   a trace has one JSON line per traced frame:
                                                   the balls, shooter, pick-ups, progress, state
  brolt --screenshot FILE.png --frames N           render offscreen, save frame N, exit
         [--window WxH]                            at W x H pixels (also sizes the window)
  brolt --demo ui                                  the UI toolkit showcase (also with
                                                   --headless or --screenshot)
  brolt --demo popups                              every framework popup in turn, 3.1 s
                                                   each (also with --headless or
                                                   --screenshot)
  brolt --demo ads                                 the sandbox banner, interstitial and
                                                   rewarded advert in turn (--config sets
                                                   fill, latency and failures)
  brolt --demo store                               the shop; 1.5 s later its first pack is
                                                   bought through the sandbox store
  brolt prefs dump|get KEY|set KEY VALUE|clear     inspect and edit the preference store
  brolt cloud-dev-server --port N --data FILE      the cloud services on 127.0.0.1:N for
                                                   playing by hand (sign-in, database,
                                                   remote configuration, analytics), kept
                                                   in FILE; Ctrl-C stops it

Frames: --headless, --screenshot and sim step the game 0.01 s a frame (its own 100 frames a
second), so frame N is the same moment in a trace and in a screenshot: 0.01 * N s of play.
A window runs in real time, at most as often as the display refreshes.

Common options:
  --data-dir DIR         where the preference store and the log live
                         (default $XDG_DATA_HOME/brolt, else ~/.local/share/brolt)
  --config FILE          service configuration (JSON)
  --remote-config FILE   values the remote-configuration service returns (JSON object)
  --offline              behave as if there were no network
  --cheats               the home panel shows the developer's cheat console button
                         (currencies, level, health mode, forced power-ups, ad inspector)
  --lang CODE            game language for this run, not stored (de, pt_BR, German ...)
  --help                 this text

A bad argument, an empty name for a file or directory, or a --config or --remote-config file
that cannot be read (missing, a directory, over 4 MB) exits with 2. A file that is not valid
JSON is warned about and the built-in values are used; sim refuses such a remote config file
(exit 2), since a balance run on the built-in values would mislead.
)";
}

}  // namespace App
