#pragma once

#include "framework/base/template_container.h"
#include "framework/localization/language_select_popup.h"

namespace App {

/// The language choice: the title, a list of the seven languages each named in itself, the
/// confirm button and the close button. The title and the confirm read the language picked.
Ondel::PopupTemplate<Ondel::LanguageSelectPopup> LanguagePopupTemplate();

}  // namespace App
