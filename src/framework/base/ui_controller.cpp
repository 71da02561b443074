#include "framework/base/ui_controller.h"

#include <vector>

#include "framework/base/coin_collect_animation.h"
#include "framework/base/logs_manager.h"
#include "framework/localization/language_select_popup.h"
#include "framework/localization/localization_handler.h"
#include "framework/monetization/ad_not_available.h"
#include "framework/monetization/common_purchase_success_popup.h"
#include "framework/monetization/daily_rewards_popup.h"
#include "framework/monetization/shop_popup.h"
#include "framework/monetization/video_not_found_popup.h"
#include "framework/screens/account_deleted.h"
#include "framework/screens/new_update.h"
#include "framework/screens/no_internet_popup.h"
#include "framework/screens/quit_game_popup.h"
#include "framework/screens/rate_us_popup.h"
#include "framework/screens/settings_screen.h"
#include "framework/screens/support_popup.h"
#include "framework/services/prefs.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/render/screen.h"

namespace Ondel {
namespace {

constexpr int kTargetFramesPerSecond = 60;
constexpr float kCoinFlightSeconds = 0.235f;
constexpr float kPurchaseFlightSeconds = 0.2f;

CoinCollectAnimation* FindActiveIn(const Platform::Scene* scene) {
    if (scene == nullptr) return nullptr;
    for (size_t index = 0; index < scene->RootCount(); ++index) {
        if (auto* found = scene->Root(index).GetComponentInChildren<CoinCollectAnimation>()) {
            return found;
        }
    }
    return nullptr;
}

CoinCollectAnimation* FindActiveCoinAnimation() {
    if (!Platform::Engine::IsBooted()) return nullptr;
    Platform::SceneManager& scenes = Platform::Engine::Current().Scenes();
    if (CoinCollectAnimation* found = FindActiveIn(scenes.ActiveScene())) return found;
    return FindActiveIn(&scenes.PersistentScene());
}

}  // namespace

void UIController::Awake() {
    SingletonMono<UIController>::Awake();
    Platform::Time::SetTargetFrameRate(kTargetFramesPerSecond);
}

// Every show makes a fresh copy and a close only hides it; the game scene lives for the whole
// run, so without this each prompt shown would stay in it for good. A copy still showing (or
// still playing its hide) is left alone.
template <class T>
void UIController::DestroyClosedCopies(const char* objectName) {
    Platform::Scene* scene = Platform::Engine::Current().Scenes().ActiveScene();
    if (scene == nullptr) return;
    std::vector<Platform::GameObject*> closed;
    for (size_t index = 0; index < scene->RootCount(); ++index) {
        Platform::GameObject& root = scene->Root(index);
        if (!root.ActiveSelf() && root.Name() == objectName && root.GetComponent<T>() != nullptr) {
            closed.push_back(&root);
        }
    }
    for (Platform::GameObject* root : closed) Platform::Destroy(*root);
}

template <class T>
T* UIController::Open(const PopupTemplate<T>& popupTemplate, const char* objectName) {
    // A missing template is a content error of the scene.
    if (!popupTemplate) return nullptr;
    DestroyClosedCopies<T>(objectName);
    T& popup = Platform::Instantiate<T>(popupTemplate.build, nullptr, objectName);
    return &popup;
}

void UIController::ShowSettingsPopup() {
    if (auto* popup = Open(templatesContainer.settingsScreen, "SettingsScreen")) popup->ShowPopup();
}

void UIController::ShowShopPopup() {
    if (auto* popup = Open(templatesContainer.shopPopup, "ShopPopup")) popup->ShowPopup();
}

void UIController::ShowNoInternetPopup() {
    if (auto* popup = Open(templatesContainer.noInternetPopup, "NoInternetPopup")) {
        popup->ShowPopup();
    }
}

void UIController::ShowLanguageSelectionPopup() {
    if (auto* popup = Open(templatesContainer.languageSelectionPopup, "LanguageSelectPopup")) {
        popup->ShowPopup();
    }
}

void UIController::ShowDailyRewardPopup() {
    if (auto* popup = Open(templatesContainer.dailyRewardPopup, "DailyRewardsPopup")) {
        popup->ShowPopup();
    }
}

void UIController::ShowRateUsPopup() {
    if (Prefs::IsRateUsRated()) return;
    if (auto* popup = Open(templatesContainer.rateUsPopup, "RateUsPopup")) popup->ShowPopup();
}

void UIController::ShowUpdatePopup() {
    if (auto* popup = Open(templatesContainer.newUpdatePopup, "NewUpdate")) popup->ShowPopup();
}

void UIController::ShowSupportPopup() {
    if (auto* popup = Open(templatesContainer.supportPopup, "SupportPopup")) popup->ShowPopup();
}

void UIController::NoVideoFoundPopup() {
    if (auto* popup = Open(templatesContainer.videoNotFoundPopup, "VideoNotFoundPopup")) {
        popup->ShowPopup();
    }
}

void UIController::QuitGamePopup() {
    if (auto* popup = Open(templatesContainer.quitGamePopup, "QuitGamePopup")) popup->ShowPopup();
}

void UIController::ShowAccountDeletedPopup() {
    if (auto* popup = Open(templatesContainer.accountDeleted, "AccountDeleted")) {
        popup->ShowPopup();
    }
}

CommonMessagePopup* UIController::ShowInfoPopup(CommonMessage message,
                                                std::function<void()> /*callback*/) {
    CommonMessagePopup* popup = Open(templatesContainer.commonMessage, "CommonMessagePopup");
    if (popup != nullptr) popup->Show(std::move(message));
    return popup;
}

CommonMessagePopup* UIController::ShowInfoPopup(const std::string& title,
                                                const std::string& message,
                                                std::function<void()> callback) {
    CommonMessage record;
    record.title = title;
    record.message = message;
    record.messageType = MessageType::Info;
    return ShowInfoPopup(std::move(record), std::move(callback));
}

CommonMessagePopup* UIController::ShowConfirmationPopup(CommonMessage message) {
    message.messageType = MessageType::Confirmation;
    CommonMessagePopup* popup = Open(templatesContainer.commonMessage, "CommonMessagePopup");
    if (popup != nullptr) popup->Show(std::move(message));
    return popup;
}

CommonPurchaseSuccessPopup* UIController::ShowPurchaseSuccessPopup(
    bool isCoins, CommonMessage message, std::function<void()> /*callback*/) {
    CommonPurchaseSuccessPopup* popup =
        Open(templatesContainer.commonPurchaseSuccessPopup, "CommonPurchaseSuccessPopup");
    if (popup == nullptr) return nullptr;
    popup->Show(std::move(message));
    if (isCoins) popup->PlayGemsBalanceUpdateAnimation(kPurchaseFlightSeconds);
    return popup;
}

AdNotAvailable* UIController::ShowLookingForVideoPopup() {
    AdNotAvailable* popup = Open(templatesContainer.adNotAvailablePopup, "AdNotAvailable");
    if (popup == nullptr) return nullptr;
    CommonMessage message;
    message.title = Norvik::Localization::LocalizationHandler::GetLocalizedString("please_wait");
    message.message =
        Norvik::Localization::LocalizationHandler::GetLocalizedString("fetching_video");
    message.messageType = MessageType::Info;
    popup->Show(std::move(message));
    return popup;
}

void UIController::PlayCoinCollectAnimation(Platform::Vector3 position) {
    PlayCoinCollectAnimation(position, kCoinFlightSeconds);
}

void UIController::PlayCoinCollectAnimation(Platform::Vector3 position, float delay) {
    LogsManager::LogInLine({ClassMethodName(), "start", position.x, position.y, position.z});
    CoinCollectAnimation* animation = FindActiveCoinAnimation();
    if (animation == nullptr) {
        animation = Open(templatesContainer.collectRewardAnimationObj, "CoinCollectAnimation");
    }
    if (animation == nullptr) return;
    rewardAnim = animation;
    animation->gameObject().SetActive(true);
    animation->SetScale(Platform::Vector3());
    animation->PlayGemsBalanceUpdateAnimation(position, position, delay);
}

void UIController::PlayCoinCollectAnimation() {
    const Platform::Vector3 center{static_cast<float>(Platform::Screen::Width() / 2),
                                   static_cast<float>(Platform::Screen::Height() / 2), 1.0f};
    PlayCoinCollectAnimation(center);
}

}  // namespace Ondel
