#include "support/english_prefs.h"

#include "framework/services/prefs.h"
#include "platform/store/player_prefs.h"
#include "platform/store/preference_store.h"

namespace Testing {

std::unique_ptr<Platform::PreferenceStore> InstallPrefsInEnglish() {
    std::unique_ptr<Platform::PreferenceStore> store = Platform::PreferenceStore::OpenInMemory();
    Platform::PlayerPrefs::Install(store.get());
    Ondel::Prefs::SetHasLanguageSelected(true);
    Ondel::Prefs::SetGameLanguage("English");
    return store;
}

}  // namespace Testing
