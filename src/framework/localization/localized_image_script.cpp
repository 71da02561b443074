/*
 * Shows the sprite that matches the current language, once on creation and again whenever the game
 * bus announces a switch by language name.
 */
#include "framework/localization/localized_image_script.h"

#include "framework/base/game_bus.h"
#include "framework/localization/localization_handler.h"

namespace Norvik::Localization {

void LocalizedImageScript::Awake() {
    Ondel::GameBus::OnLanguageChanged.Remove(this, &LocalizedImageScript::OnLanguageChanged);
    Ondel::GameBus::OnLanguageChanged.Add(this, &LocalizedImageScript::OnLanguageChanged);
    if (!img) img = gameObject().GetComponent<Platform::Image>();
    Apply(LocalizationHandler::GetLanguageType());
}

void LocalizedImageScript::OnDestroy() {
    Ondel::GameBus::OnLanguageChanged.Remove(this, &LocalizedImageScript::OnLanguageChanged);
}

void LocalizedImageScript::OnLanguageChanged(const std::string& languageName) {
    LanguageType language = LanguageType::English;
    // An unknown name leaves the image as it is instead of falling back to English.
    if (LanguageFromName(languageName, language)) Apply(language);
}

void LocalizedImageScript::Apply(LanguageType language) {
    Platform::Image* image = img.Get();
    if (image == nullptr) return;
    // The first entry for the language wins. With no entry the image keeps the sprite it already
    // shows, which may be the previous language's.
    for (const LocalizedSprite& entry : data) {
        if (entry.language == language) {
            image->sprite = entry.sprite;
            return;
        }
    }
}

}  // namespace Norvik::Localization
