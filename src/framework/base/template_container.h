#pragma once

#include "platform/core/game_object.h"

namespace Ondel {

class AccountDeleted;
class AdNotAvailable;
class CoinCollectAnimation;
class CommonMessagePopup;
class CommonPurchaseSuccessPopup;
class DailyRewardsPopup;
class LanguageSelectPopup;
class NewUpdate;
class NoInternetPopup;
class QuitGamePopup;
class RateUsPopup;
class SettingsScreen;
class ShopPopup;
class SupportPopup;
class VideoNotFoundPopup;

/// A template whose root carries the popup component T.
template <class T>
struct PopupTemplate {
    Platform::Template build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

/// One template per framework popup, set in the scene.
struct TemplateContainer {
    PopupTemplate<AdNotAvailable> adNotAvailablePopup;
    PopupTemplate<LanguageSelectPopup> languageSelectionPopup;
    PopupTemplate<SettingsScreen> settingsScreen;
    PopupTemplate<ShopPopup> shopPopup;
    PopupTemplate<CommonMessagePopup> commonMessage;
    PopupTemplate<CommonPurchaseSuccessPopup> commonPurchaseSuccessPopup;
    PopupTemplate<CoinCollectAnimation> collectRewardAnimationObj;
    PopupTemplate<DailyRewardsPopup> dailyRewardPopup;
    PopupTemplate<RateUsPopup> rateUsPopup;
    PopupTemplate<NewUpdate> newUpdatePopup;
    PopupTemplate<VideoNotFoundPopup> videoNotFoundPopup;
    PopupTemplate<SupportPopup> supportPopup;
    PopupTemplate<NoInternetPopup> noInternetPopup;
    PopupTemplate<QuitGamePopup> quitGamePopup;
    PopupTemplate<AccountDeleted> accountDeleted;
};

}  // namespace Ondel
