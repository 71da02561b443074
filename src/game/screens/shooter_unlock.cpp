/*
 * Announces a newly available shooter with a timed banner. Each enable hides the banner and
 * compares the stored level with the configured unlock levels; a match whose shown flag is still 0
 * fills in the content and starts the coroutine. The flag is written before the animation, and the
 * coroutine then fades the banner in, holds it, hides it and finally asks the bottom panel for its
 * notification icon.
 */
#include "game/screens/shooter_unlock.h"

#include "game/config/remote_config_manager.h"
#include "framework/localization/localization_handler.h"
#include "game/core/locator.h"
#include "game/core/main_menu_screen_handler.h"
#include "game/core/player_pref_manager.h"
#include "game/screens/bottom_panel.h"
#include "game/screens/screen_texts.h"
#include "platform/core/game_object.h"
#include "platform/tween/ease.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"

namespace Brolt {
namespace {

constexpr float kLeadInSeconds = 0.5f;
constexpr float kFadeSeconds = 0.5f;
// Counted from the start of the fade, like the fade itself: the content begins to grow 0.1 s after
// the 0.5 s fade has ended and is done at 0.9 s.
constexpr float kContentDelaySeconds = 0.6f;
constexpr float kContentScaleSeconds = 0.3f;
constexpr float kShownSeconds = 3.0f;

}  // namespace

void ShooterUnlock::OnEnable() {
    if (Platform::CanvasGroup* group = canvasGroup.Get()) {
        // Clears whatever an earlier banner left behind, since one interrupted halfway would not
        // have reached its own hiding step.
        group->alpha = 0.0f;
        group->gameObject().SetActive(false);
    }
    CheckForShooterUnlock();
}

void ShooterUnlock::CheckForShooterUnlock() {
    const EmojiShop config = RemoteConfigManager::EmojiShop();
    // The row order decides ties: if shooter2 and shooter3 are both set to level 10, the row of
    // shooter2 is taken. The sprites are held by reference to this object's members, which outlive
    // the loop.
    const struct {
        int unlockLevel;
        const std::string& shownKey;
        const Platform::Sprite& sprite;
        const char* nameKey;
        const char* descriptionKey;
    } shooters[] = {
        {config.shooter2_unlockValue, PlayerPrefManager::SHOOTER2_UNLOCK_SHOWN, shooter2,
         SHOOTER2NAME_KEY, SHOOTER2DESCRIPTION_KEY},
        {config.shooter3_unlockValue, PlayerPrefManager::SHOOTER3_UNLOCK_SHOWN, shooter3,
         SHOOTER3NAME_KEY, SHOOTER3DESCRIPTION_KEY},
        {config.shooter4_unlockValue, PlayerPrefManager::SHOOTER4_UNLOCK_SHOWN, shooter4,
         SHOOTER4NAME_KEY, SHOOTER4DESCRIPTION_KEY},
        {config.shooter5_unlockValue, PlayerPrefManager::SHOOTER5_UNLOCK_SHOWN, shooter5,
         SHOOTER5NAME_KEY, SHOOTER5DESCRIPTION_KEY},
    };
    const int level = PlayerPrefManager::GetInt(PlayerPrefManager::CURRENT_LEVEL);
    for (const auto& shooter : shooters) {
        // Needs an exact match, not a level reached or passed: an unlock level of 5 is skipped on
        // level 4 and on level 6.
        if (shooter.unlockLevel != level) continue;
        // Only the first match counts, shown or not: one banner per level at most.
        if (PlayerPrefManager::GetInt(shooter.shownKey) == 0) {
            ShowShooterUnlockScreen(shooter.shownKey, shooter.sprite,
                                    Norvik::Localization::LocalizationHandler::GetLocalizedString(shooter.nameKey),
                                    Norvik::Localization::LocalizationHandler::GetLocalizedString(shooter.descriptionKey));
        }
        return;
    }
}

void ShooterUnlock::ShowShooterUnlockScreen(const std::string& playerpref,
                                            const Platform::Sprite& sprite,
                                            const std::string& shooterName,
                                            const std::string& shooterDescription) {
    // Marked before the animation starts, so a banner cut short by leaving the screen does not
    // come back on the next enable.
    PlayerPrefManager::SetInt(playerpref, 1);
    if (Platform::Image* image = shooterImg.Get()) image->sprite = sprite;
    if (Platform::Text* text = shooterNameText.Get()) text->text = shooterName;
    if (Platform::Text* text = shooterDescriptionText.Get()) text->text = shooterDescription;
    StartCoroutine(ShowAndHidePanel());
}

Platform::Routine ShooterUnlock::ShowAndHidePanel() {
    // The handles are tested again after the waits, because the objects behind them may be gone by
    // the time the coroutine resumes.
    Platform::Handle<Platform::CanvasGroup> group = canvasGroup;
    Platform::Handle<Platform::RectTransform> content = parentObj;
    if (group) {
        group->alpha = 0.0f;
        group->gameObject().SetActive(true);
    }
    // The default vector serves as zero scale, so the content is invisible until its delayed tween
    // starts.
    if (content) content->transform().SetLocalScale(Platform::Vector3());
    co_await Platform::WaitForSeconds{kLeadInSeconds};

    // The tweens run alongside the coroutine, which does not wait for them to finish; only the
    // timed waits set the pace.
    if (group) Platform::DOFade(*group, 1.0f, kFadeSeconds).SetEase(Platform::Ease::OutBack);
    if (content) {
        Platform::DOScale(content->transform(), 1.0f, kContentScaleSeconds)
            .SetDelay(kContentDelaySeconds)
            .SetEase(Platform::Ease::OutBack);
    }
    // Starts together with the fade in, so the 3 s include the 0.9 s of entrance and leave about
    // 2.1 s at rest. The whole run takes 0.5 + 3 + 0.5 = 4 s.
    co_await Platform::WaitForSeconds{kShownSeconds};

    if (group) Platform::DOFade(*group, 0.0f, kFadeSeconds).SetEase(Platform::Ease::OutBack);
    // Gives the fade out its full length before the object is switched off.
    co_await Platform::WaitForSeconds{kFadeSeconds};

    if (group) group->gameObject().SetActive(false);
    // Looked up only now, after the waits, so no pointer to the menu is held while the coroutine
    // sleeps. Without a menu or a panel the banner still ends normally, just without the icon.
    MainMenuScreenHandler* menu = Locator::mainMenuScreenHandler.Get();
    if (BottomPanel* bar = menu != nullptr ? menu->bottomPanel.Get() : nullptr) {
        bar->ShowNotificIcon("emoji_shooter_shop");
    }
}

}  // namespace Brolt
