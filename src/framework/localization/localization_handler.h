#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/base/singleton_mono.h"
#include "framework/localization/localization_collection.h"
#include "platform/core/routine.h"

namespace Norvik::Localization {

/// The application's access to the word tables. When created it picks the language: the
/// run's override, else the stored choice, else the device's language (and stores it). Every
/// switch stores the language and raises GameBus::OnLanguageChanged. Main thread only.
class LocalizationHandler : public Ondel::SingletonMono<LocalizationHandler> {
public:
    /// Filled from the built-in tables when the handler is created, unless a test filled it.
    std::unique_ptr<LocalizationCollection> collection = std::make_unique<LocalizationCollection>();

    LocalizationCollection& Collection() { return *collection; }

    /// The current language's text; while no handler exists, the built-in English text.
    static std::string GetLocalizedString(std::string_view key);
    static LanguageType GetLanguageType();
    static std::string GetTranslationForLanguage(std::string_view key, LanguageType language);
    /// Stores the choice, then switches; labels are refreshed before it returns.
    static void ChangeLanguage(LanguageType language);
    /// Stores the choice at once and switches after `delay` s of game time.
    void ChangeLanguageWithDelay(LanguageType language, float delay);
    /// The collection in use, or null while no handler exists.
    static LocalizationCollection* CurrentCollection();

    /// The language of a system or command-line code: a two-letter code ("de", "pt_BR") or a
    /// language name ("German"); nothing for any other text.
    static std::optional<LanguageType> LanguageOfCode(std::string_view code);
    /// The start-up choice of a device language: the six other languages as themselves,
    /// anything else English.
    static LanguageType LanguageOfSystem(std::string_view systemLanguage);
    /// A language for this run only (`--lang`): applied when the handler is created, never
    /// stored. "" clears it. Returns false, keeping no override, for a code that is no language.
    static bool SetRunLanguage(std::string_view code);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static void OnLanguageChanged();
    /// The handler's collection, else the built-in tables in English.
    static LocalizationCollection& CollectionInUse();
    Platform::Routine SwitchAfter(LanguageType language, float delay);
};

}  // namespace Norvik::Localization
