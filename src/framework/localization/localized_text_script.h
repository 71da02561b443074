#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/base/mono_parent.h"
#include "framework/localization/localize_data.h"
#include "platform/core/handle.h"
#include "platform/ui/text.h"

namespace Norvik::Localization {

/// Keeps the label on its object in the current language. It refreshes when it becomes active
/// and on every language change while active, so a hidden label catches up when shown.
class LocalizedTextScript : public Ondel::MonoParent {
public:
    /// The label; found on the object when created. The platform draws one kind of text, so
    /// the rich slots of other engines are this one.
    Platform::Handle<Platform::Text> _text;
    /// `id` is the key; `translatedWord` caches its text.
    Translation wordData;
    FontType fontType = FontType::Regular;
    FontMaterialType materialType = FontMaterialType::Normal;

    /// Uses a new key (dropping earlier values) and refreshes.
    void UpdateTextWithId(std::string_view key);
    /// Uses a new key; the text, filled with `values` when there are any, is shown and kept
    /// filled across language changes.
    void UpdateText(std::string_view key, const std::vector<std::string>& values);
    /// `text` with "{0}" ... replaced by 1 to 11 values; any other count gives "".
    static std::string GetFormattedString(std::string_view text,
                                          const std::vector<std::string>& values);
    /// Shows another language's text with its font and material, without switching.
    void UpdatePreviewText(LanguageType language);
    /// Shows another language's font and material only.
    void UpdatePreviewFontAsset(LanguageType language);
    /// Re-reads the current language's text, font and material.
    void RefreshText();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(const std::string& text);
    std::vector<std::string> values;
};

/// Puts `key` on `label` in the current language and keeps it there: adds (or reuses) the
/// label's LocalizedTextScript. For scene builders.
LocalizedTextScript& LocalizeLabel(Platform::Text& label, std::string_view key,
                                   FontType fontType = FontType::Regular,
                                   FontMaterialType materialType = FontMaterialType::Normal);

/// The text with every "{0}" removed, as a label without values shows it.
std::string WithoutFirstPlaceholder(std::string text);

}  // namespace Norvik::Localization
