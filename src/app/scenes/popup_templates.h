#pragma once

#include "framework/base/template_container.h"
#include "framework/screens/consent_settings_popup.h"

namespace Platform {
class Scene;
}

namespace App {

/// The framework popups' templates: an overlay canvas that dims the screen and a dark purple
/// panel with the title and a close button (message popups add their text and buttons).
Ondel::TemplateContainer BuildPopupTemplates();

/// The first-start consent popup, whose pre-prompt it carries.
Ondel::PopupTemplate<Ondel::ConsentSettingsPopup> ConsentPopupTemplate();
/// The tracking pre-prompt: its message and Next, no close.
Ondel::PopupTemplate<Ondel::PreATTPopup> PreAttPopupTemplate();

/// The framework singletons of the UI: the UI controller with its templates, the press
/// feedback and the black overlay. Built before the game scene's bootstrap, so that the
/// bootstrap's frame rate is the one that holds.
void BuildUIFramework(Platform::Scene& scene);

}  // namespace App
