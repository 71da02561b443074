#pragma once

#include <string>
#include <string_view>

namespace Platform {

class PreferenceStore;

/// The game-wide face of the preference store, as the engine's static PlayerPrefs. Boot opens a
/// store and installs it; shutdown installs null before the store is destroyed, so that the next
/// boot in the same process starts clean. With nothing installed, reads give the default and
/// writes are dropped (a programmer mistake: asserts in debug, one warning line in release).
/// Main thread only.
class PlayerPrefs {
public:
    /// Not owned. Null uninstalls. Installing over another store is a mistake (asserts).
    static void Install(PreferenceStore* store);
    static bool IsInstalled();
    /// The installed store, or null.
    static PreferenceStore* InstalledStore();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// Every set is on disk when it returns, unless the file was locked or full: then this saves
    /// what was kept back (PreferenceStore::Save).
    static void Save();
};

}  // namespace Platform
