/*
 * Shows the week of login rewards and pays out today's. Enabling the popup locks Continue, asks
 * for a banner and starts a delayed layout, which scrolls the list, reads the amounts and hands
 * the cards their days through SetReward. The card whose day equals the current one then runs its
 * own timed grant, adding the coins and recording the collection through DailyRewardManager. Popup
 * and cards keep the ids of their waiting routines so that a newer call can stop an older one.
 * SetList has to fill the cards before the layout reaches them, since the grant starts from a
 * card.
 */
#include "framework/monetization/daily_rewards_popup.h"

#include <algorithm>
#include <optional>
#include <string>

#include "framework/app/game_scene_manager.h"
#include "framework/app/input_manager.h"
#include "framework/base/json_record.h"
#include "framework/base/logs_manager.h"
#include "framework/base/ui_controller.h"
#include "framework/localization/localization_handler.h"
#include "framework/localization/localized_text_script.h"
#include "framework/monetization/ad_manager.h"
#include "framework/monetization/daily_reward_manager.h"
#include "framework/services/currency/currency_manager.h"
#include "framework/services/currency/top_bar.h"
#include "framework/services/remote_config/rc_default_values.h"
#include "framework/services/remote_config/rc_keys.h"
#include "framework/services/remote_config/rc_real_values.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

namespace Ondel {
namespace {

// Added to the three layout waits, this puts the grant about 0.075 + 0.075 + 0.175 + 1 = 1.325 s
// after the popup is enabled, ahead of the 2 s Continue lock. Changes to these delays have to keep
// that order, so that the popup is not closed before the grant.
constexpr float kRewardDelaySeconds = 1.0f;
constexpr float kPastDayAlpha = 0.8f;
constexpr float kContinueLockSeconds = 2.0f;
constexpr float kLayoutFirstWait = 0.075f;
constexpr float kLayoutSecondWait = 0.075f;
constexpr float kLayoutAfterScrollWait = 0.175f;
constexpr int kFirstBottomScrolledDay = 5;

void Show(const Platform::Handle<Platform::Image>& image, bool isShown) {
    if (Platform::Image* found = image.Get()) found->gameObject().SetActive(isShown);
}

// Gives nullopt for text that cannot be read as a list of integers, for fewer than seven entries
// and for a negative amount. A longer list passes uncut, so callers must bound their own index.
std::optional<std::vector<int>> ReadAmounts(const std::string& json) {
    std::optional<std::vector<int>> amounts = JsonRecord::TryReadText<std::vector<int>>(json);
    if (!amounts || amounts->size() < static_cast<size_t>(DailyRewardsPopup::kShownDays)) {
        return std::nullopt;
    }
    const bool hasNegative =
        std::any_of(amounts->begin(), amounts->end(), [](int amount) { return amount < 0; });
    if (hasNegative) return std::nullopt;
    return amounts;
}

bool IsInGameplayScene() {
    const Platform::Scene* scene = Platform::Engine::Current().Scenes().ActiveScene();
    return scene != nullptr && scene->Name() == GameSceneManager::SceneName::HomeScreen;
}

}  // namespace

void DailyRewardPanel::SetReward(int day, int currentRewardDay, int reward) {
    if (Platform::Text* label = txtDay.Get()) {
        label->text = Norvik::Localization::LocalizedTextScript::GetFormattedString(
            Norvik::Localization::LocalizationHandler::GetLocalizedString("daily_day"),
            {std::to_string(day)});
    }
    if (Platform::Text* label = txtReward.Get()) label->text = std::to_string(reward);
    rewardAmount = reward;

    // With current day 3, days 1 to 3 get the checkmark and border, days 1 and 2 also drop to
    // alpha 0.8, and day 3 stays at full alpha because its grant is only starting.
    const bool isCollected = day <= currentRewardDay;
    Show(imgCheckmark, isCollected);
    Show(imgCollectedBorder, isCollected);
    auto* group = gameObject().GetComponent<Platform::CanvasGroup>();
    if (group == nullptr) group = &gameObject().AddComponent<Platform::CanvasGroup>();
    group->alpha = day < currentRewardDay ? kPastDayAlpha : 1.0f;

    // A second layout within the one-second wait drops the first countdown, so the day is paid
    // once. Clearing the id matters for cards that are not today's, which start no new routine.
    StopCoroutine(pendingReward);
    pendingReward = {};
    if (day == currentRewardDay) pendingReward = StartCoroutine(ProcessRewardsAfterDelay());
}

bool DailyRewardPanel::IsRewardPending() const {
    return IsRoutineRunning(pendingReward);
}

Platform::Routine DailyRewardPanel::ProcessRewardsAfterDelay() {
    co_await Platform::WaitForSeconds{kRewardDelaySeconds};
    // Cleared before the grant runs, so IsRewardPending already answers false to anything the
    // grant calls, although this routine has not ended yet.
    pendingReward = {};
    AnimateAndProcessRewards();
}

void DailyRewardPanel::AnimateAndProcessRewards() {
    if (UIController* controller = UIController::Instance()) {
        const Platform::Vector3 from = GemsRewardPlacement
                                           ? GemsRewardPlacement->transform().Position()
                                           : transform().Position();
        controller->PlayCoinCollectAnimation(from);
    }
    // The coins do not depend on the animation: without a UIController the flight is skipped and
    // the amount is still added and recorded.
    CurrencyManager::AddCoins(rewardAmount);
    DailyRewardManager::SaveCollectRewardInfo();
    LogsManager::LogInLine({ClassMethodName(), DailyRewardManager::currentRewardDay, rewardAmount});
}

void DailyRewardsPopup::Awake() {
    PopupBaseClass::Awake();
    if (AdManager* ads = AdManager::Instance()) {
        ads->OnBannerLoadedEvent.Add(this, &DailyRewardsPopup::OnBannerLoaded);
        // Remembers which manager holds the subscription, so OnDestroy unsubscribes from that same
        // one and does nothing if the handle no longer resolves.
        bannerSource = ads;
    }
}

void DailyRewardsPopup::OnDestroy() {
    if (AdManager* ads = bannerSource.Get()) ads->OnBannerLoadedEvent.RemoveAll(this);
}

void DailyRewardsPopup::Start() {
    SetList();
    if (TopBar* bar = topbar.Get()) bar->DisplayButtons(false, true, false);
    if (Platform::Button* button = btnContinue.Get()) {
        button->onClick.Add(this, &DailyRewardsPopup::OnClickedContinueButton);
    }
}

void DailyRewardsPopup::OnEnable() {
    PopupBaseClass::OnEnable();
    if (Platform::Button* button = btnContinue.Get()) button->SetInteractable(false);
    // Without this, hiding and showing the popup within 2 s would let the earlier countdown unlock
    // Continue too soon for the new show.
    StopCoroutine(pendingContinue);
    pendingContinue = StartCoroutine(EnableContinueAfterDelay());
    if (AdManager* ads = AdManager::Instance()) ads->TryShowBanner();
    // The layout reads allDayRewards only after its waits, so on a first show the list may still
    // be filled by Start after this call.
    PrepareDailyRewardScreen(DailyRewardManager::currentRewardDay);
}

void DailyRewardsPopup::OnDisable() {
    // The banner is left alone while HomeScreen is the active scene; in other scenes it goes away
    // with the popup.
    if (IsInGameplayScene()) return;
    if (AdManager* ads = AdManager::Instance()) ads->HideBanner();
}

void DailyRewardsPopup::SetList() {
    // Cleared first so that a repeated call rebuilds the list instead of doubling it. Children
    // without a DailyRewardPanel are skipped, so a card's position counts panels, not children.
    allDayRewards.clear();
    Platform::GameObject* holder = itemHolder.Get();
    if (holder == nullptr) return;
    const Platform::Transform& parent = holder->transform();
    for (size_t index = 0; index < parent.ChildCount(); ++index) {
        if (auto* panel = parent.GetChild(index).gameObject().GetComponent<DailyRewardPanel>()) {
            allDayRewards.emplace_back(panel);
        }
    }
}

void DailyRewardsPopup::PrepareDailyRewardScreen(int currentRewardDay) {
    StopCoroutine(pendingLayout);
    pendingLayout = StartCoroutine(LayOutRewards(currentRewardDay));
}

Platform::Routine DailyRewardsPopup::LayOutRewards(int currentRewardDay) {
    co_await Platform::WaitForSeconds{kLayoutFirstWait};
    co_await Platform::WaitForSeconds{kLayoutSecondWait};
    if (Platform::ScrollRect* scroll = scrollRect.Get()) {
        // Days 1 to 4 scroll to 1, the top of the list, and days 5 to 7 to 0, the bottom, to bring
        // today's card into view.
        scroll->SetVerticalNormalizedPosition(currentRewardDay < kFirstBottomScrolledDay ? 1.0f
                                                                                         : 0.0f);
    }
    co_await Platform::WaitForSeconds{kLayoutAfterScrollWait};
    // Integer division finds the start of the week that holds the day: days 1 to 7 give base 0 and
    // cards 1 to 7, while day 8 would give (7 / 7) * 7 = 7 and cards 8 to 14.
    const int base = ((currentRewardDay - 1) / kShownDays) * kShownDays;
    const std::vector<int> amounts = RewardAmounts();
    // The shorter list sets the limit: seven cards with ten amounts fill seven cards, and cards
    // beyond the amounts stay untouched.
    const size_t shown = std::min(allDayRewards.size(), amounts.size());
    for (size_t index = 0; index < shown; ++index) {
        if (DailyRewardPanel* panel = allDayRewards[index].Get()) {
            panel->SetReward(base + static_cast<int>(index) + 1, currentRewardDay, amounts[index]);
        }
    }
}

std::vector<int> DailyRewardsPopup::RewardAmounts() {
    const std::string remote = RCRealValues::DailyRewards();
    if (std::optional<std::vector<int>> amounts = ReadAmounts(remote)) return *amounts;
    LogsManager::LogError(
        {"DailyRewardsPopup RewardAmounts() unusable list, built-in amounts used:", remote});
    // The built-in list must pass the same checks as the remote one, because value() throws on an
    // empty optional.
    return ReadAmounts(RCDefaultValues::GetDefaultValue(RCKeys::DailyRewards)).value();
}

Platform::Routine DailyRewardsPopup::EnableContinueAfterDelay() {
    co_await Platform::WaitForSeconds{kContinueLockSeconds};
    pendingContinue = {};
    EnableContinueButton();
}

void DailyRewardsPopup::EnableContinueButton() {
    if (Platform::Button* button = btnContinue.Get()) button->SetInteractable(true);
}

void DailyRewardsPopup::OnClickedContinueButton() {
    if (!InputManager::AcceptTap()) return;
    ClosePopup();
}

void DailyRewardsPopup::OnBannerLoaded() {
    // Kept even while the popup is hidden. Only the attempt to show is skipped then, and OnEnable
    // makes its own attempt on the next show.
    isBannerDisplayed = true;
    if (!IsActiveInHeirarchy()) return;
    if (AdManager* ads = AdManager::Instance()) ads->TryShowBanner();
}

}  // namespace Ondel
