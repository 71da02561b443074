/*
 * Applies the current language's font weight and shadow to a label, once on creation and again on
 * every language change, without touching its text.
 */
#include "framework/localization/localized_font_asset.h"

#include "framework/localization/localization_handler.h"

namespace Norvik::Localization {

void LocalizedFontAsset::Awake() {
    if (!_txtLabel) _txtLabel = gameObject().GetComponent<Platform::Text>();
    ApplyFont();
    // Removing first keeps a single subscription if Awake runs again.
    LocalizationCollection::OnLanguageChanged.Remove(this, &LocalizedFontAsset::ApplyFont);
    LocalizationCollection::OnLanguageChanged.Add(this, &LocalizedFontAsset::ApplyFont);
}

void LocalizedFontAsset::OnDestroy() {
    LocalizationCollection::OnLanguageChanged.Remove(this, &LocalizedFontAsset::ApplyFont);
}

void LocalizedFontAsset::ApplyFont() {
    Platform::Text* label = _txtLabel.Get();
    if (label == nullptr) return;
    LocalizationCollection* collection = LocalizationHandler::CurrentCollection();
    // Without a handler the label keeps its own look; the handler's start-up switch raises the
    // event and applies the font then.
    if (collection == nullptr) return;
    label->fontWeight = collection->GetFontFile(fontType);
    label->shadow = collection->GetFontMaterial(fontType, materialType).hasDropShadow;
}

}  // namespace Norvik::Localization
