#include "framework/localization/language_select_popup.h"

#include <utility>

#include "framework/app/input_manager.h"
#include "framework/app/loader_script.h"
#include "framework/localization/localization_handler.h"
#include "framework/localization/localized_text_script.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace Ondel {

using Norvik::Localization::LanguageType;
using Norvik::Localization::LocalizationHandler;

namespace {

constexpr const char* kLoaderKey = "loading_splash";

// Runs on the loader: the popup is off before the second is up.
Platform::Routine HideLoaderAfter(float seconds) {
    co_await Platform::WaitForSecondsRealtime{seconds};
    LoaderScript::HideIfPresent();
}

}  // namespace

void LanguageButtonUI::Setup(const LanguageUIData& data,
                             std::function<void(LanguageType)> callback) {
    languageData = data;
    onSelectCallback = std::move(callback);
    if (Platform::Text* label = txtLabel.Get()) {
        label->text = data.label;
        label->fontWeight = Norvik::Localization::FontWeightOf(data.fontAsset);
    }
    if (Platform::Image* flag = imgFlag.Get()) flag->sprite = data.spFlag;
}

void LanguageButtonUI::OnSelectClicked() {
    if (onSelectCallback) onSelectCallback(languageData.languageType);
}

void LanguageButtonUI::SetState(bool isSelected) {
    if (Platform::GameObject* icon = selectedIcon.Get()) icon->SetActive(isSelected);
    if (Platform::Image* image = btnImage.Get()) {
        image->color = isSelected ? selectedBtnColor : nonSelectedBtnColor;
        image->sprite = isSelected ? selectedSprite : notSelectedSprite;
    }
}

void LanguageButtonUI::OnEnable() {
    RemoveListeners();
    SetListeners();
}

void LanguageButtonUI::OnDisable() {
    RemoveListeners();
}

void LanguageButtonUI::SetListeners() {
    if (Platform::Button* row = button.Get()) {
        row->onClick.Add(this, &LanguageButtonUI::OnSelectClicked);
    }
}

void LanguageButtonUI::RemoveListeners() {
    if (Platform::Button* row = button.Get()) {
        row->onClick.Remove(this, &LanguageButtonUI::OnSelectClicked);
    }
}

void LanguageSelectPopup::OnEnable() {
    PopupBaseClass::OnEnable();
    RemoveListeners();
    SetListeners();
    // Real time, as the show animation: the game may be paused under the settings.
    StartCoroutine(BuildRowsAfterShow());
}

void LanguageSelectPopup::OnDisable() {
    RemoveListeners();
}

void LanguageSelectPopup::SetListeners() {
    if (Platform::Button* confirm = buttonConfirm.Get()) {
        confirm->onClick.Add(this, &LanguageSelectPopup::OnClickConfirm);
    }
    if (Platform::Button* close = buttonClose.Get()) {
        close->onClick.Add(this, &LanguageSelectPopup::OnClickClose);
    }
}

void LanguageSelectPopup::RemoveListeners() {
    if (Platform::Button* confirm = buttonConfirm.Get()) {
        confirm->onClick.Remove(this, &LanguageSelectPopup::OnClickConfirm);
    }
    if (Platform::Button* close = buttonClose.Get()) {
        close->onClick.Remove(this, &LanguageSelectPopup::OnClickClose);
    }
}

Platform::Routine LanguageSelectPopup::BuildRowsAfterShow() {
    co_await Platform::WaitForSecondsRealtime{kBuildRowsDelaySeconds};
    selectedLanguage = LocalizationHandler::GetLanguageType();
    BuildRows();
    MarkSelection();
}

void LanguageSelectPopup::BuildRows() {
    Platform::GameObject* parent = languageListParent.Get();
    if (parent == nullptr) return;
    Platform::Transform& list = parent->transform();
    if (languageButtons.empty() && list.ChildCount() > 0) {
        if (auto* first = list.GetChild(0).gameObject().GetComponent<LanguageButtonUI>()) {
            languageButtons.emplace_back(*first);
        }
    }
    for (size_t index = 0; index < languages.size(); ++index) {
        if (index >= list.ChildCount()) {
            if (!languageRowTemplate) break;
            Platform::Instantiate(languageRowTemplate, parent, "Language" + std::to_string(index));
        }
        if (index >= languageButtons.size()) {
            auto* row = list.GetChild(index).gameObject().GetComponent<LanguageButtonUI>();
            if (row == nullptr) break;
            languageButtons.emplace_back(*row);
        }
        if (LanguageButtonUI* row = languageButtons[index].Get()) {
            row->Setup(languages[index], [this](LanguageType language) { OnClickRow(language); });
        }
    }
}

void LanguageSelectPopup::MarkSelection() {
    for (const auto& handle : languageButtons) {
        if (LanguageButtonUI* row = handle.Get()) {
            row->SetState(row->languageData.languageType == selectedLanguage);
        }
    }
    for (const auto& handle : txtElements) {
        if (Norvik::Localization::LocalizedTextScript* label = handle.Get()) {
            label->UpdatePreviewText(selectedLanguage);
        }
    }
}

void LanguageSelectPopup::OnClickRow(LanguageType language) {
    if (!InputManager::AcceptTap()) return;
    OnLanguageSelected(language);
}

void LanguageSelectPopup::OnLanguageSelected(LanguageType language) {
    selectedLanguage = language;
    MarkSelection();
}

void LanguageSelectPopup::OnClickClose() {
    if (!InputManager::AcceptTap()) return;
    ClosePopup();
}

void LanguageSelectPopup::OnClickConfirm() {
    if (!InputManager::AcceptTap()) return;
    if (selectedLanguage == LocalizationHandler::GetLanguageType()) {
        ClosePopup();
        return;
    }
    LocalizationHandler::ChangeLanguage(selectedLanguage);
    if (sendLanguageSelected) {
        sendLanguageSelected(std::string(Norvik::Localization::LanguageName(selectedLanguage)));
    }
    if (LoaderScript* loader = LoaderScript::Instance()) {
        loader->ShowLoaderWithKey(kLoaderKey);
        loader->StartCoroutine(HideLoaderAfter(kLoaderSeconds));
    }
    gameObject().SetActive(false);
}

}  // namespace Ondel
