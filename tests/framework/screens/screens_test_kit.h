/*
 * Puts together the scene that the screen tests run in and reads back what it shows.
 * BuildScreensFramework fills a scene with the shared objects and hands the controller a set of
 * templates, which are plain builder functions such as BuildInfoPopup. Once that scene is active,
 * ShownPopups and LoaderShows look through it from the test body, so they belong after the scene
 * load.
 */
#pragma once

#include <string>
#include <vector>

#include "framework/app/input_manager.h"
#include "framework/app/loader_script.h"
#include "framework/base/common_message_popup.h"
#include "framework/base/popup_test_kit.h"
#include "framework/base/ui_controller.h"
#include "framework/base/ui_feedback.h"
#include "framework/localization/language_select_popup.h"
#include "framework/screens/no_internet_popup.h"
#include "framework/screens/support_popup.h"
#include "framework/services/cloud/cloud_auth_helper.h"
#include "framework/services/cloud/storage_manager.h"
#include "framework/services/social/social_handler.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Testing {

/// The info popup with its two labels, as the controller's message template.
inline void BuildInfoPopup(Platform::GameObject& root) {
    // Has to come first: the next lines dereference the popup component and its content panel
    // without a check.
    BuildTestPopup<Ondel::CommonMessagePopup>(root);
    auto& popup = *root.GetComponent<Ondel::CommonMessagePopup>();
    Platform::GameObject& content = popup.content->gameObject();
    popup.txtTitle =
        Platform::AddUIChild(content, "txtTitle").gameObject().AddComponent<Platform::Text>();
    popup.txtMessage =
        Platform::AddUIChild(content, "txtMessage").gameObject().AddComponent<Platform::Text>();
}

/// A button on a new child `name` of `parent`.
inline Platform::Button& AddTestButton(Platform::GameObject& parent, const char* name) {
    return Platform::AddUIChild(parent, name).gameObject().AddComponent<Platform::Button>();
}

/// The framework pieces the settings and deletion screens talk to: the touch switch, the press
/// feedback, the popups of the controller, the loader and both sign-in layers with the storage.
inline void BuildScreensFramework(Platform::Scene& scene, Ondel::TemplateContainer templates) {
    scene.CreateGameObject("EventSystem").AddComponent<Platform::EventSystem>();
    scene.CreateGameObject("InputManager").AddComponent<Ondel::InputManager>();
    scene.CreateGameObject("UIFeedback").AddComponent<Ondel::UIFeedback>();
    // These four assignments replace whatever the caller put in the same fields. The other fields
    // pass through as given, which is how a test supplies its own screen, for example
    // settingsScreen.
    templates.commonMessage = {BuildInfoPopup};
    templates.noInternetPopup = {BuildTestPopup<Ondel::NoInternetPopup>};
    templates.supportPopup = {BuildTestPopup<Ondel::SupportPopup>};
    templates.languageSelectionPopup = {BuildTestPopup<Ondel::LanguageSelectPopup>};
    scene.CreateGameObject("UIController").AddComponent<Ondel::UIController>().templatesContainer =
        std::move(templates);
    Platform::GameObject& loaderObject = scene.CreateGameObject("Loader");
    auto& loader = loaderObject.AddComponent<Ondel::LoaderScript>();
    Platform::GameObject& panel = loaderObject.CreateChild("content");
    loader.content = panel;
    loader._text = panel.CreateChild("Text").AddComponent<Platform::Text>();
    // The panel starts inactive, so LoaderShows answers false until something activates it.
    panel.SetActive(false);
    scene.CreateGameObject("StorageManager").AddComponent<Ondel::StorageManager>();
    scene.CreateGameObject("CloudAuthHelper").AddComponent<Ondel::CloudAuthHelper>();
    scene.CreateGameObject("SocialHandler").AddComponent<Ondel::SocialHandler>();
}

/// The active roots carrying T, oldest first.
template <class T>
std::vector<T*> ShownPopups() {
    std::vector<T*> found;
    Platform::Scene& scene = *Platform::Engine::Current().Scenes().ActiveScene();
    // Looks at scene roots and not at their children, so a popup nested under another object is
    // not found. The result keeps the root order.
    for (size_t index = 0; index < scene.RootCount(); ++index) {
        T* popup = scene.Root(index).GetComponent<T>();
        // Hidden popups stay in the scene as inactive roots and are skipped here.
        if (popup != nullptr && popup->gameObject().ActiveSelf()) found.push_back(popup);
    }
    return found;
}

// A scene without a loader counts as not showing one, so the call also works before the loader
// exists.
inline bool LoaderShows() {
    Ondel::LoaderScript* loader = Ondel::LoaderScript::Instance();
    return loader != nullptr && loader->content->ActiveSelf();
}

}  // namespace Testing
