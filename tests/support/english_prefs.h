#pragma once

#include <memory>

namespace Platform {
class PreferenceStore;
}

namespace Testing {

/// An in-memory preference store, installed, whose player has chosen English: the word tables
/// then give the English texts the tests compare against. Keep it for the test's length.
std::unique_ptr<Platform::PreferenceStore> InstallPrefsInEnglish();

}  // namespace Testing
