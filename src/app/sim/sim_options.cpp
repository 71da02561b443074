/*
 * Turns the words after "sim" into a SimOptions and judges the remote config file that the options
 * may name. ParseSimArguments takes the words as option and value, hands each value to a strict
 * check and stops at the first mistake, with a message in the result's error.
 * RemoteConfigFileError is a separate step that reads the file, since parsing only stores its
 * name.
 */
#include "app/sim/sim_options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/file_text.h"

namespace App {

namespace {

// The error text for --runs spells this limit out, so change both together.
constexpr int kMaxRuns = 1000000;

// from_chars skips no blanks and takes no plus sign, and the end check refuses leftovers such as
// "12x". That case still writes 12 to value, so callers must not use value after a false.
template <class T>
bool ParseWhole(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    auto [pointer, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && pointer == end && !text.empty();
}

// "5" gives levels 5 to 5 and "3-7" gives 3 to 7. A leading minus counts as the dash, so "-3"
// fails on its empty left half, while "3--7" reads -7 and fails the order check.
bool ParseLevels(const std::string& text, SimOptions& options) {
    const size_t dash = text.find('-');
    if (dash == std::string::npos) {
        if (!ParseWhole(text, options.firstLevel)) return false;
        options.lastLevel = options.firstLevel;
    } else if (!ParseWhole(text.substr(0, dash), options.firstLevel) ||
               !ParseWhole(text.substr(dash + 1), options.lastLevel)) {
        return false;
    }
    return options.firstLevel >= 1 && options.lastLevel >= options.firstLevel;
}

bool ParseUpgrades(const std::string& text, SimOptions& options) {
    int* levels[] = {&options.fireRateUpgrade, &options.damageUpgrade, &options.incomeUpgrade};
    size_t begin = 0;
    for (int i = 0; i < 3; ++i) {
        const size_t comma = text.find(',', begin);
        const bool isLast = i == 2;
        // A comma must follow the first two numbers and none may follow the third: "1,2" fails at
        // i = 1 and "1,2,3,4" at i = 2.
        if (isLast != (comma == std::string::npos)) return false;
        const std::string part = text.substr(begin, isLast ? std::string::npos : comma - begin);
        if (!ParseWhole(part, *levels[i]) || *levels[i] < 0) return false;
        begin = comma + 1;
    }
    return true;
}

}  // namespace

SimParseResult ParseSimArguments(const std::vector<std::string>& args) {
    SimParseResult result;
    SimOptions& options = result.options;
    bool hasLevels = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (option == "--buy-upgrades") {
            options.isBuyingUpgrades = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            result.error = option.rfind("--", 0) == 0 ? option + " needs a value"
                                                      : "unexpected word '" + option + "'";
            return result;
        }
        // The next word is the value whatever it looks like, and ++i keeps the loop from reading
        // it as an option. A repeated option overwrites the earlier value.
        const std::string& value = args[++i];
        if (option == "--levels") {
            if (!ParseLevels(value, options)) {
                result.error = "--levels needs A-B with 1 <= A <= B, not '" + value + "'";
                return result;
            }
            hasLevels = true;
        } else if (option == "--runs") {
            if (!ParseWhole(value, options.runs) || options.runs < 1 || options.runs > kMaxRuns) {
                result.error = "--runs needs a whole number from 1 to 1000000, not '" + value + "'";
                return result;
            }
        } else if (option == "--seed") {
            if (!ParseWhole(value, options.seed)) {
                result.error = "--seed needs a whole number, not '" + value + "'";
                return result;
            }
        } else if (option == "--upgrades") {
            if (!ParseUpgrades(value, options)) {
                result.error = "--upgrades needs F,D,I (three whole numbers of at least 0), not '" +
                               value + "'";
                return result;
            }
        } else if (option == "--remote-config") {
            if (value.empty()) {
                result.error = "--remote-config needs a file name, not an empty one";
                return result;
            }
            options.remoteConfigFile = value;
        } else {
            result.error = "unknown sim option '" + option + "'";
            return result;
        }
    }
    if (!hasLevels) result.error = "sim needs --levels A-B";
    return result;
}

std::string RemoteConfigFileError(const std::string& path) {
    if (path.empty()) return "";
    const Platform::FileText file = Platform::ReadFileText(path);
    if (!file.IsRead()) return "cannot read the remote config file '" + path + "': " + file.error;
    // Checked without building the document: a deeply nested file must not cost a deep stack.
    const auto first = std::find_if_not(file.text.begin(), file.text.end(),
                                        [](unsigned char c) { return std::isspace(c) != 0; });
    // accept passes any valid JSON, arrays and plain numbers too, so the first character that is
    // not a blank must also be a brace. The end test comes first because a blank file has nothing
    // to dereference.
    if (first == file.text.end() || *first != '{' || !nlohmann::json::accept(file.text)) {
        return "the remote config file '" + path +
               "' is not a JSON object; a balance run on the built-in values would mislead";
    }
    return "";
}

}  // namespace App
