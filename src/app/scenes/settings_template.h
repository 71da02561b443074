#pragma once

#include "framework/base/template_container.h"
#include "framework/screens/settings_screen.h"

namespace App {

/// The settings popup: the title and close button; the four switches and the language, support,
/// privacy and terms buttons in two columns; the sign-in switch; restore and delete (signed in
/// only); the version label and, with cheats on, the debug button. Its switches reach the
/// game's audio manager and its events the game's catalogue.
Ondel::PopupTemplate<Ondel::SettingsScreen> SettingsScreenTemplate();

}  // namespace App
