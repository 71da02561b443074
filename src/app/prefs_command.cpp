#include "app/prefs_command.h"

#include <charconv>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <system_error>

#include "platform/store/data_dir_lock.h"
#include "platform/store/preference_store.h"

namespace App {
namespace {

using Platform::DataDirLock;
using Platform::PreferenceAccess;
using Platform::PreferenceKind;
using Platform::PreferenceStore;

constexpr const char* kUsage =
    "usage: brolt prefs dump | get KEY | set KEY VALUE | clear\n"
    "  dump           print every key and value as one JSON object\n"
    "  get KEY        print the value stored under KEY\n"
    "  set KEY VALUE  store VALUE under KEY; a key keeps the kind it holds, and a new key\n"
    "                 holds an int when VALUE is a plain decimal integer, else a string\n"
    "  clear          delete every key\n";

// Only the canonical spelling counts, so the text reads back exactly as it was typed:
// "007", "+1", "-0" and " 1" stay strings.
std::optional<int> ParsePlainInt(const std::string& text) {
    size_t digitsStart = !text.empty() && text[0] == '-' ? 1 : 0;
    if (text.size() == digitsStart) return std::nullopt;
    if (text[digitsStart] == '0' && text.size() != 1) return std::nullopt;
    int value = 0;
    const char* end = text.data() + text.size();
    auto [pointer, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || pointer != end) return std::nullopt;
    return value;
}

int Dump(const PreferenceStore& store, std::ostream& out) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& entry : store.Entries()) {
        if (entry.value.kind == PreferenceKind::Int) {
            object[entry.key] = entry.value.intValue;
        } else {
            object[entry.key] = entry.value.stringValue;
        }
    }
    // Values come from anywhere (this very command sets raw bytes): bad UTF-8 must not throw.
    out << object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    return 0;
}

int Get(const PreferenceStore& store, const std::string& key, std::ostream& out,
        std::ostream& err) {
    std::optional<PreferenceKind> kind = store.KindOf(key);
    if (!kind) {
        err << "brolt prefs: no value is stored under \"" << key << "\"\n";
        return 1;
    }
    if (*kind == PreferenceKind::Int) {
        out << store.GetInt(key) << '\n';
    } else {
        out << store.GetString(key) << '\n';
    }
    return 0;
}

int Set(PreferenceStore& store, const std::string& key, const std::string& value,
        std::ostream& err) {
    std::optional<PreferenceKind> kind = store.KindOf(key);
    std::optional<int> number = ParsePlainInt(value);
    // Turning an int key into a string (or the reverse) would make the game read its default:
    // a typo in "set playerCoin" must not wipe the balance, and "0101" must stay text.
    if (kind == PreferenceKind::Int && !number) {
        err << "brolt prefs: \"" << key << "\" holds an int; \"" << value
            << "\" is not a decimal integer from -2147483648 to 2147483647\n";
        return 1;
    }
    bool isInt = kind ? *kind == PreferenceKind::Int : number.has_value();
    bool isSaved = isInt ? store.SetInt(key, *number) : store.SetString(key, value);
    // A change that did not get through at once is kept; one more wait may see it through.
    if (!isSaved && !store.Save()) {
        err << "brolt prefs: could not save \"" << key << "\" to " << store.FilePath() << '\n';
        return 1;
    }
    return 0;
}

int Clear(PreferenceStore& store, std::ostream& err) {
    if (!store.DeleteAll() && !store.Save()) {
        err << "brolt prefs: could not clear " << store.FilePath() << '\n';
        return 1;
    }
    return 0;
}

int Usage(std::ostream& err, const std::string& problem) {
    err << "brolt prefs: " << problem << '\n' << kUsage;
    return 2;
}

}  // namespace

int RunPrefsCommand(const std::vector<std::string>& args, const std::string& dataDir,
                    std::ostream& out, std::ostream& err) {
    if (args.empty()) return Usage(err, "missing sub-command");
    const std::string& command = args[0];
    size_t expectedCount = 0;
    if (command == "help" || command == "--help" || command == "-h") {
        out << kUsage;
        return 0;
    } else if (command == "dump" || command == "clear") {
        expectedCount = 1;
    } else if (command == "get") {
        expectedCount = 2;
    } else if (command == "set") {
        expectedCount = 3;
    } else {
        return Usage(err, "unknown sub-command \"" + command + "\"");
    }
    if (args.size() < expectedCount) return Usage(err, command + ": missing argument");
    if (args.size() > expectedCount) return Usage(err, command + ": too many arguments");

    if (command == "dump" || command == "get") {
        // A look at the store changes nothing, whatever state it is in, and runs beside the game.
        std::unique_ptr<PreferenceStore> store =
            PreferenceStore::Open(dataDir, {.access = PreferenceAccess::ReadOnly});
        if (!store->Problem().empty()) {
            err << "brolt prefs: " << store->Problem() << '\n';
            return 1;
        }
        if (command == "dump") return Dump(*store, out);
        return Get(*store, args[1], out, err);
    }

    // The game keeps the values in memory and writes them back as it plays: an edit under it
    // would be overwritten, or would overwrite its progress.
    std::error_code ignored;
    std::filesystem::create_directories(dataDir, ignored);
    std::unique_ptr<DataDirLock> lock = DataDirLock::Acquire(dataDir);
    if (lock->Result() == DataDirLock::Outcome::HeldByAnother) {
        err << "brolt prefs: brolt is running with the data dir " << dataDir;
        if (lock->OwnerProcessId() != 0) err << " (process " << lock->OwnerProcessId() << ")";
        err << "; quit the game before changing its preferences\n";
        return 1;
    }
    std::unique_ptr<PreferenceStore> store = PreferenceStore::Open(dataDir);
    if (!store->SetAsidePath().empty()) {
        err << "brolt prefs: " << store->FilePath() << " was unreadable; moved it to "
            << store->SetAsidePath() << " and started with empty preferences\n";
    }
    if (!store->IsPersistent()) {
        err << "brolt prefs: cannot change the preferences: " << store->Problem() << '\n';
        return 1;
    }
    if (command == "set") return Set(*store, args[1], args[2], err);
    return Clear(*store, err);
}

}  // namespace App
