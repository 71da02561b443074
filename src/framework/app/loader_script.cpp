#include "framework/app/loader_script.h"

#include <array>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace Ondel {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kEnglishTexts{{
    {"loading_splash", "Loading..."},
    {"check_progress_loading", "Checking your progress..."},
    {"loading_video", "Loading video..."},
}};

}  // namespace

std::string LoaderScript::TextOfKey(std::string_view key) {
    for (const auto& [known, text] : kEnglishTexts) {
        if (known == key) return std::string(text);
    }
    return std::string(key);
}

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
    Show(true, TextOfKey(key));
}

void LoaderScript::HideLoader() {
    if (Platform::GameObject* panel = content.Get()) panel->SetActive(false);
}

void LoaderScript::HideIfPresent() {
    if (LoaderScript* loader = Instance()) loader->HideLoader();
}

}  // namespace Ondel
