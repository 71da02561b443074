#pragma once

#include "framework/base/template_container.h"

namespace Ondel {
class DebugScriptProduction;
}

namespace App {

/// The developer's panel: the top bar over the dimmed screen, and a panel with its title, a
/// scrolling list that the panel fills with its rows, and Continue. It carries the tracking
/// pre-prompt that one of its rows opens.
Ondel::PopupTemplate<Ondel::DebugScriptProduction> DebugPanelTemplate();

}  // namespace App
