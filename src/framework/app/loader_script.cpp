#include "framework/app/loader_script.h"

#include "framework/localization/localization_handler.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace Ondel {

void LoaderScript::Show(bool withLabel, const std::string& label) {
    Platform::GameObject* panel = content.Get();
    if (panel == nullptr) return;
    panel->SetActive(true);
    // The panel's canvas takes the counter, so it covers the popups opened before it.
    UpdateCanvasOrder();
    if (Platform::Text* text = _text.Get()) {
        text->gameObject().SetActive(withLabel);
        if (withLabel) text->text = label;
    }
}

void LoaderScript::ShowLoader() {
    Show(false, {});
}

void LoaderScript::ShowLoaderWithMessage(const std::string& message) {
    Show(true, message);
}

void LoaderScript::ShowLoaderWithKey(std::string_view key) {
    Show(true, Norvik::Localization::LocalizationHandler::GetLocalizedString(key));
}

void LoaderScript::HideLoader() {
    if (Platform::GameObject* panel = content.Get()) panel->SetActive(false);
}

void LoaderScript::HideIfPresent() {
    if (LoaderScript* loader = Instance()) loader->HideLoader();
}

}  // namespace Ondel
