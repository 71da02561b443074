#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/base/mono_parent.h"
#include "framework/base/popup_base_class.h"
#include "framework/localization/localize_data.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/render/color.h"
#include "platform/render/sprite.h"

namespace Platform {
class Button;
class Image;
class Text;
class Transform;
}  // namespace Platform

namespace Norvik::Localization {
class LocalizedTextScript;
}

namespace Ondel {

/// One language of the list, labelled in its own language.
struct LanguageUIData {
    Norvik::Localization::LanguageType languageType = Norvik::Localization::LanguageType::English;
    std::string label;
    Norvik::Localization::FontType fontAsset = Norvik::Localization::FontType::Regular;
    Norvik::Localization::FontMaterialType fontMaterial =
        Norvik::Localization::FontMaterialType::Normal;
    Platform::Sprite spFlag;
};

/// One row of the language list.
class LanguageButtonUI : public MonoParent {
public:
    Platform::Handle<Platform::Text> txtLabel;
    Platform::Handle<Platform::Image> btnImage;
    /// Optional.
    Platform::Handle<Platform::Image> imgFlag;
    Platform::Handle<Platform::GameObject> selectedIcon;
    /// The row's button; its click selects the row.
    Platform::Handle<Platform::Button> button;
    Platform::Sprite selectedSprite;
    Platform::Sprite notSelectedSprite;
    Platform::Color selectedBtnColor = Platform::Color::White();
    Platform::Color nonSelectedBtnColor = Platform::Color::White();
    std::function<void(Norvik::Localization::LanguageType)> onSelectCallback;
    LanguageUIData languageData;

    void Setup(const LanguageUIData& data,
               std::function<void(Norvik::Localization::LanguageType)> callback);
    void OnSelectClicked();
    void SetState(bool isSelected);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void SetListeners() override;
    void RemoveListeners() override;
};

/// The language choice: the rows preview nothing, but the popup's own labels show the language
/// being considered; confirming another language switches the game to it behind the loader.
class LanguageSelectPopup : public PopupBaseClass {
public:
    static constexpr float kBuildRowsDelaySeconds = 0.02f;
    static constexpr float kLoaderSeconds = 1.0f;

    std::vector<LanguageUIData> languages;
    std::vector<Platform::Handle<LanguageButtonUI>> languageButtons;
    /// Its first child is the first row; more rows are built from `languageRowTemplate`, which
    /// built that first one, because the engine cannot copy an object.
    Platform::Handle<Platform::GameObject> languageListParent;
    Platform::Template languageRowTemplate;
    Norvik::Localization::LanguageType selectedLanguage =
        Norvik::Localization::LanguageType::English;
    std::vector<Platform::Handle<Norvik::Localization::LocalizedTextScript>> txtElements;
    Platform::Handle<Platform::Button> buttonConfirm;
    Platform::Handle<Platform::Button> buttonClose;
    /// Sends the confirm's events for the language name; the app hands it the game's
    /// catalogue, which knows the player's level.
    std::function<void(const std::string&)> sendLanguageSelected;

    void OnLanguageSelected(Norvik::Localization::LanguageType language);
    void OnClickConfirm();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void SetListeners() override;
    void RemoveListeners() override;

private:
    Platform::Routine BuildRowsAfterShow();
    void BuildRows();
    void MarkSelection();
    void OnClickClose();
    void OnClickRow(Norvik::Localization::LanguageType language);
};

}  // namespace Ondel
