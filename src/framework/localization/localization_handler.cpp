/*
 * Connects the word tables to the running game: it chooses the start-up language, stores choices
 * in the preferences and passes each switch on to the game bus. The live handler publishes its
 * collection in a shared state, which the static lookups read, with built-in tables standing in
 * while there is none. A switch runs through the collection, whose event calls back here to store
 * and forward it, so the subscription has to exist before the first switch. A run override takes
 * the same path with storing suspended.
 */
#include "framework/localization/localization_handler.h"

#include <cctype>

#include "framework/base/game_bus.h"
#include "framework/base/logs_manager.h"
#include "framework/localization/word_tables.h"
#include "framework/services/analytics/event_handler.h"
#include "framework/services/prefs.h"
#include "platform/core/run_state.h"
#include "platform/core/time.h"
#include "platform/services/device_services.h"

namespace Norvik::Localization {

namespace {

constexpr const char* kAutoSelectedEvent = "auto_selected_language";
constexpr const char* kLanguageNameParameter = "language_name";

struct HandlerRunState {
    LocalizationCollection* collection = nullptr;
    // What a text asked for before any handler exists (a tool, a test of one screen) reads:
    // the built-in tables in English.
    std::unique_ptr<LocalizationCollection> builtIn;
    // Zero means not subscribed; Awake and OnDestroy rely on that.
    Platform::Event<>::Token subscription = 0;
    std::optional<LanguageType> runLanguage;
    // While the run's override is applied, the switch is not stored.
    bool isStoringSuspended = false;
};
HandlerRunState state;
const Platform::RunState::Entry handlerRunState("LocalizationHandler", [] { state = {}; });

void StoreLanguage(LanguageType language) {
    Ondel::Prefs::SetHasLanguageSelected(true);
    Ondel::Prefs::SetGameLanguage(LanguageName(language));
}

}  // namespace

void LocalizationHandler::Awake() {
    SingletonMono::Awake();
    // A second handler stops here, before it can replace the live one's collection or
    // subscription.
    if (Instance() != this) return;
    if (collection->languageCollections.empty()) WordTables::Load(*collection);
    state.collection = collection.get();
    // Drops a subscription left by an earlier handler; otherwise one switch would be stored and
    // forwarded twice.
    if (state.subscription != 0)
        LocalizationCollection::OnLanguageChanged.Remove(state.subscription);
    state.subscription = LocalizationCollection::OnLanguageChanged.Add([] { OnLanguageChanged(); });

    if (state.runLanguage) {
        // The callback runs inside ChangeLanguage, so the flag needs to cover just this call.
        // Later switches by the player are stored as usual, even in a run with an override.
        state.isStoringSuspended = true;
        collection->ChangeLanguage(*state.runLanguage);
        state.isStoringSuspended = false;
        return;
    }
    if (Ondel::Prefs::HasLanguageSelected()) {
        // LanguageFromName leaves its output untouched on failure, so an unknown name keeps
        // English. The switch below then stores English over it, and the error does not recur at
        // the next start.
        LanguageType stored = LanguageType::English;
        if (!LanguageFromName(Ondel::Prefs::GameLanguage(), stored)) {
            Ondel::LogsManager::LogError("The stored language \"" + Ondel::Prefs::GameLanguage() +
                                         "\" is unknown; English is used");
        }
        collection->ChangeLanguage(stored);
        return;
    }
    LanguageType chosen = LanguageOfSystem(Platform::DeviceServices::Current().SystemLanguage());
    // This switch also marks a language as selected, so later starts take the stored branch above
    // and the automatic choice is reported only once per stored preference.
    collection->ChangeLanguage(chosen);
    // One directly and one the way the game's catalogue sends it: the dashboards count both.
    std::string name(LanguageName(chosen));
    Ondel::EventHandler::LogEvent(kAutoSelectedEvent, kLanguageNameParameter, name);
    Ondel::EventHandler::LogEvent(kAutoSelectedEvent, kLanguageNameParameter, name);
}

void LocalizationHandler::OnDestroy() {
    // A handler whose collection is not the published one, such as a duplicate stopped in Awake,
    // must not unsubscribe the live handler.
    if (state.collection != collection.get()) return;
    LocalizationCollection::OnLanguageChanged.Remove(state.subscription);
    state.subscription = 0;
    state.collection = nullptr;
}

void LocalizationHandler::OnLanguageChanged() {
    if (state.collection == nullptr) return;
    LanguageType language = state.collection->languageType;
    if (!state.isStoringSuspended) StoreLanguage(language);
    // Runs after storing, so bus subscribers find the preference already updated, except under the
    // run override. The language travels as its name, which receivers convert back with
    // LanguageFromName.
    Ondel::GameBus::OnLanguageChanged.Invoke(std::string(LanguageName(language)));
}

LocalizationCollection* LocalizationHandler::CurrentCollection() {
    return state.collection;
}

std::string LocalizationHandler::GetLocalizedString(std::string_view key) {
    return CollectionInUse().TranslateThis(key);
}

LanguageType LocalizationHandler::GetLanguageType() {
    return state.collection != nullptr ? state.collection->languageType : LanguageType::English;
}

std::string LocalizationHandler::GetTranslationForLanguage(std::string_view key,
                                                           LanguageType language) {
    return CollectionInUse().TranslateThis(key, language);
}

LocalizationCollection& LocalizationHandler::CollectionInUse() {
    if (state.collection != nullptr) return *state.collection;
    // Loaded on first use and kept. Once a handler publishes its collection, the check above
    // bypasses these tables.
    if (!state.builtIn) {
        state.builtIn = std::make_unique<LocalizationCollection>();
        WordTables::Load(*state.builtIn);
        state.builtIn->languageType = LanguageType::English;
    }
    return *state.builtIn;
}

void LocalizationHandler::ChangeLanguage(LanguageType language) {
    // Storing here covers the case without a handler, where no event follows; the next handler
    // then picks the choice up in Awake.
    StoreLanguage(language);
    if (state.collection != nullptr) state.collection->ChangeLanguage(language);
}

void LocalizationHandler::ChangeLanguageWithDelay(LanguageType language, float delay) {
    // Stored before the wait, so quitting during the delay still keeps the choice. Until the delay
    // ends, GetLanguageType and the texts stay in the old language.
    StoreLanguage(language);
    StartCoroutine(SwitchAfter(language, delay));
}

Platform::Routine LocalizationHandler::SwitchAfter(LanguageType language, float delay) {
    co_await Platform::WaitForSeconds(delay);
    collection->ChangeLanguage(language);
}

std::optional<LanguageType> LocalizationHandler::LanguageOfCode(std::string_view code) {
    LanguageType named{};
    if (LanguageFromName(code, named)) return named;
    std::string language;
    // Keeps the part before the first separator, in lower case: "pt_BR" becomes "pt" and gives
    // Portuguese. Without a separator the whole text is kept, so "german" matches no code, while
    // "German" was already accepted as a name above.
    for (char letter : code.substr(0, code.find_first_of("_-.@"))) {
        // std::tolower is undefined for negative values, which a plain char can hold for non-ASCII
        // bytes, hence the cast.
        language += static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    }
    static constexpr std::pair<std::string_view, LanguageType> kCodes[] = {
        {"en", LanguageType::English},    {"ru", LanguageType::Russian},
        {"pt", LanguageType::Portuguese}, {"de", LanguageType::German},
        {"it", LanguageType::Italian},    {"es", LanguageType::Spanish},
        {"fr", LanguageType::French}};
    for (const auto& [letters, type] : kCodes) {
        if (language == letters) return type;
    }
    return std::nullopt;
}

LanguageType LocalizationHandler::LanguageOfSystem(std::string_view systemLanguage) {
    return LanguageOfCode(systemLanguage).value_or(LanguageType::English);
}

bool LocalizationHandler::SetRunLanguage(std::string_view code) {
    // The old override goes first, so a bad code leaves none behind. Awake is the only reader; a
    // call after it does not change the running language.
    state.runLanguage.reset();
    if (code.empty()) return true;
    state.runLanguage = LanguageOfCode(code);
    if (!state.runLanguage) {
        Ondel::LogsManager::LogError("--lang " + std::string(code) +
                                     " is no language of the game; the usual choice applies");
    }
    return state.runLanguage.has_value();
}

}  // namespace Norvik::Localization
