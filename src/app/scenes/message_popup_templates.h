#pragma once

#include "framework/base/template_container.h"

namespace App {

/// The rating prompt: its message, a row of five stars made of ten half-star images that the
/// pointer picks, and Submit.
Ondel::PopupTemplate<Ondel::RateUsPopup> RateUsPopupTemplate();
/// The update prompt: its message (the popup picks which) and Update.
Ondel::PopupTemplate<Ondel::NewUpdate> NewUpdatePopupTemplate();
/// The quit prompt: its question and Quit.
Ondel::PopupTemplate<Ondel::QuitGamePopup> QuitGamePopupTemplate();
/// The support contact: its message and the support address from the configuration.
Ondel::PopupTemplate<Ondel::SupportPopup> SupportPopupTemplate();
/// The no-connection notice: a picture and its message.
Ondel::PopupTemplate<Ondel::NoInternetPopup> NoInternetPopupTemplate();

}  // namespace App
