#include "framework/localization/localized_text_script.h"

#include "framework/localization/localization_handler.h"

namespace Norvik::Localization {

namespace {

constexpr size_t kMaxFormatValues = 11;
constexpr std::string_view kFirstPlaceholder = "{0}";

void ApplyFont(Platform::Text& label, FontType fontType, FontMaterialType materialType,
               LanguageType language) {
    LocalizationCollection* collection = LocalizationHandler::CurrentCollection();
    if (collection == nullptr) {
        label.fontWeight = FontWeightOf(fontType);
        label.shadow = materialType == FontMaterialType::DropShadow;
        return;
    }
    label.fontWeight = collection->GetFontFile(fontType, language);
    label.shadow = collection->GetFontMaterial(fontType, materialType, language).hasDropShadow;
}

}  // namespace

std::string WithoutFirstPlaceholder(std::string text) {
    for (size_t at = text.find(kFirstPlaceholder); at != std::string::npos;
         at = text.find(kFirstPlaceholder, at)) {
        text.erase(at, kFirstPlaceholder.size());
    }
    return text;
}

std::string LocalizedTextScript::GetFormattedString(std::string_view text,
                                                    const std::vector<std::string>& values) {
    if (values.empty() || values.size() > kMaxFormatValues) return "";
    std::string result;
    for (size_t index = 0; index < text.size(); ++index) {
        if (text[index] == '{') {
            size_t close = text.find('}', index);
            std::string_view inside = close == std::string_view::npos
                                          ? std::string_view()
                                          : text.substr(index + 1, close - index - 1);
            if (!inside.empty() && inside.size() <= 2 &&
                inside.find_first_not_of("0123456789") == std::string_view::npos) {
                size_t valueIndex = std::stoul(std::string(inside));
                if (valueIndex < values.size()) {
                    result += values[valueIndex];
                    index = close;
                    continue;
                }
            }
        }
        result += text[index];
    }
    return result;
}

void LocalizedTextScript::Awake() {
    if (!_text) _text = gameObject().GetComponent<Platform::Text>();
    RefreshText();
}

void LocalizedTextScript::OnEnable() {
    RefreshText();
    LocalizationCollection::OnLanguageChanged.Remove(this, &LocalizedTextScript::RefreshText);
    LocalizationCollection::OnLanguageChanged.Add(this, &LocalizedTextScript::RefreshText);
}

void LocalizedTextScript::OnDisable() {
    LocalizationCollection::OnLanguageChanged.Remove(this, &LocalizedTextScript::RefreshText);
}

void LocalizedTextScript::UpdateTextWithId(std::string_view key) {
    wordData.id = key;
    values.clear();
    RefreshText();
}

void LocalizedTextScript::UpdateText(std::string_view key,
                                     const std::vector<std::string>& newValues) {
    wordData.id = key;
    values = newValues;
    RefreshText();
}

void LocalizedTextScript::RefreshText() {
    // A label given no key yet keeps what its builder wrote.
    if (wordData.id.empty()) return;
    wordData.translatedWord = LocalizationHandler::GetLocalizedString(wordData.id);
    if (Platform::Text* label = _text.Get()) {
        ApplyFont(*label, fontType, materialType, LocalizationHandler::GetLanguageType());
    }
    Show(wordData.translatedWord);
}

void LocalizedTextScript::UpdatePreviewText(LanguageType language) {
    if (wordData.id.empty()) return;
    if (Platform::Text* label = _text.Get()) ApplyFont(*label, fontType, materialType, language);
    Show(LocalizationHandler::GetTranslationForLanguage(wordData.id, language));
}

void LocalizedTextScript::UpdatePreviewFontAsset(LanguageType language) {
    if (Platform::Text* label = _text.Get()) ApplyFont(*label, fontType, materialType, language);
}

void LocalizedTextScript::Show(const std::string& text) {
    Platform::Text* label = _text.Get();
    if (label == nullptr) return;
    label->text = values.empty() ? WithoutFirstPlaceholder(text) : GetFormattedString(text, values);
}

LocalizedTextScript& LocalizeLabel(Platform::Text& label, std::string_view key, FontType fontType,
                                   FontMaterialType materialType) {
    LocalizedTextScript* script = label.gameObject().GetComponent<LocalizedTextScript>();
    if (script == nullptr) script = &label.gameObject().AddComponent<LocalizedTextScript>();
    script->_text = label;
    script->fontType = fontType;
    script->materialType = materialType;
    script->UpdateTextWithId(key);
    return *script;
}

}  // namespace Norvik::Localization
