#include "platform/store/player_prefs.h"

#include <cassert>

#include "platform/core/log.h"
#include "platform/store/preference_store.h"

namespace Platform {
namespace {

// Not run state: the boot that installs a store removes it at shutdown.
PreferenceStore* installedStore = nullptr;
// Not run state: Install clears it.
// One warning per stretch without a store: a loop of dropped writes should not flood the log.
bool hasWarnedAboutDroppedWrite = false;

// Returns the store to write to, or null after reporting the dropped write. `key` is only for
// the warning; null for a change without a single key.
PreferenceStore* WritableStore(const char* operation, const std::string_view* key) {
    if (installedStore != nullptr) return installedStore;
    assert(false && "No preference store installed: call PlayerPrefs::Install at boot");
    if (!hasWarnedAboutDroppedWrite) {
        std::string call = std::string("PlayerPrefs::") + operation;
        call += key != nullptr ? "(\"" + std::string(*key) + "\")" : "()";
        LOG_WARNING("prefs", "no preference store installed; dropped " + call +
                                 " and will drop any write that follows");
        hasWarnedAboutDroppedWrite = true;
    }
    return nullptr;
}

}  // namespace

void PlayerPrefs::Install(PreferenceStore* store) {
    assert((store == nullptr || installedStore == nullptr || store == installedStore) &&
           "Another preference store is installed: call PlayerPrefs::Install(nullptr) at shutdown");
    installedStore = store;
    hasWarnedAboutDroppedWrite = false;
}

bool PlayerPrefs::IsInstalled() {
    return installedStore != nullptr;
}

PreferenceStore* PlayerPrefs::InstalledStore() {
    return installedStore;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return installedStore != nullptr ? installedStore->GetInt(key, defaultValue) : defaultValue;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    if (PreferenceStore* store = WritableStore("SetInt", &key)) store->SetInt(key, value);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return installedStore != nullptr ? installedStore->GetString(key, defaultValue)
                                     : std::string(defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    if (PreferenceStore* store = WritableStore("SetString", &key)) store->SetString(key, value);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return installedStore != nullptr && installedStore->HasKey(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    if (PreferenceStore* store = WritableStore("DeleteKey", &key)) store->DeleteKey(key);
}

void PlayerPrefs::DeleteAll() {
    if (PreferenceStore* store = WritableStore("DeleteAll", nullptr)) store->DeleteAll();
}

void PlayerPrefs::Save() {
    if (installedStore != nullptr) installedStore->Save();
}

}  // namespace Platform
