#pragma once

#include <functional>
#include <string>

#include "framework/base/common_message_popup.h"
#include "framework/base/singleton_mono.h"
#include "framework/base/template_container.h"
#include "platform/core/handle.h"
#include "platform/core/vector.h"

namespace Ondel {

class AdNotAvailable;
class CoinCollectAnimation;
class CommonPurchaseSuccessPopup;

/// Opens the framework's popups, each a fresh copy of its template (never pooled). When it is
/// created it sets the target frame rate to 60; the game scene's bootstrap raises it after.
class UIController : public SingletonMono<UIController> {
public:
    TemplateContainer templatesContainer;
    /// The coin animation used last.
    Platform::Handle<CoinCollectAnimation> rewardAnim;

    void ShowSettingsPopup();
    void ShowShopPopup();
    void ShowNoInternetPopup();
    void ShowLanguageSelectionPopup();
    void ShowDailyRewardPopup();
    /// Nothing once the player has rated.
    void ShowRateUsPopup();
    void ShowUpdatePopup();
    void ShowSupportPopup();
    void NoVideoFoundPopup();
    void QuitGamePopup();
    void ShowAccountDeletedPopup();
    /// The callback is not used: the record carries its own.
    CommonMessagePopup* ShowInfoPopup(CommonMessage message, std::function<void()> callback = {});
    /// An Info record of `title` and `message`; the callback is not used.
    CommonMessagePopup* ShowInfoPopup(const std::string& title, const std::string& message,
                                      std::function<void()> callback = {});
    /// Shows the record as a question.
    CommonMessagePopup* ShowConfirmationPopup(CommonMessage message);
    /// With `isCoins` the reward icons fly to the balance 0.2 s later. The callback is not used.
    CommonPurchaseSuccessPopup* ShowPurchaseSuccessPopup(bool isCoins, CommonMessage message,
                                                         std::function<void()> callback = {});
    AdNotAvailable* ShowLookingForVideoPopup();
    /// Reuses an active coin animation, else opens one, and flies it from `position`.
    void PlayCoinCollectAnimation(Platform::Vector3 position);
    /// The same after `delay` seconds of game time.
    void PlayCoinCollectAnimation(Platform::Vector3 position, float delay);
    /// The same from the screen's centre in pixels.
    void PlayCoinCollectAnimation();
    void HideAdWaitingPopup() {}
    void ShowRestoredProgressPopup() {}

protected:
    void Awake() override;

private:
    template <class T>
    void DestroyClosedCopies(const char* objectName);
    template <class T>
    T* Open(const PopupTemplate<T>& popupTemplate, const char* objectName);
};

}  // namespace Ondel
