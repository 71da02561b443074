/*
 * Runs the profile popup from its opening scale to its delayed switch-off. Start hands the sprites
 * to the avatar buttons and marks the stored one; later presses arrive through the static event,
 * which moves the mark. The large picture is not told about a press: Update reads the stored name
 * and follows it. Closing stores the player's name first and only then starts the shrinking
 * coroutine.
 */
#include "game/screens/profile_popup.h"

#include <string>

#include "game/core/audio_manager.h"
#include "framework/localization/localization_handler.h"
#include "game/core/game_events.h"
#include "game/core/player_pref_manager.h"
#include "game/screens/profile_pic_button.h"
#include "platform/core/game_object.h"
#include "platform/core/run_state.h"
#include "platform/tween/ease.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween_handle.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"

namespace Brolt {
namespace {

constexpr float kOpenSeconds = 0.3f;
constexpr float kCloseSeconds = 0.1f;
// Equal to kCloseSeconds, so the object stays active for the length of the shrink; a shorter wait
// would cut the animation off.
constexpr float kCloseWaitSeconds = 0.1f;

}  // namespace

Platform::Event<ProfilePicButton*> ProfilePopup::profilePicIconSelected;
// The event is static and outlives any single popup, so this entry gives the run state a callback
// that drops its listeners.
const Platform::RunState::Entry profilePicIconSelectedRunState(
    "ProfilePopup::profilePicIconSelected", [] { ProfilePopup::profilePicIconSelected.Clear(); });

ProfilePopup::ProfilePopup() {
    ReceiveUpdates(Platform::kUpdate);
}

void ProfilePopup::Start() {
    // Pairs buttons and sprites by index and stops at the shorter list: with 8 buttons and 6
    // sprites, the last two buttons keep the picture they had.
    for (size_t index = 0; index < profPicButtons.size() && index < profPicSprites.size();
         ++index) {
        ProfilePicButton* button = profPicButtons[index].Get();
        if (button != nullptr && button->profilePicImage) {
            button->profilePicImage->sprite = profPicSprites[index];
        }
    }
    // Has to follow the loop above, because the lookup compares the names of the sprites just
    // given to the buttons.
    profilePicSelectedButton = GetSelectedProfilePicButtonByName();
    if (ProfilePicButton* selected = profilePicSelectedButton.Get()) {
        selected->EnableSelectedSprite(true);
    }
}

void ProfilePopup::OnEnable() {
    if (popupRect) {
        Platform::Transform& rect = popupRect->transform();
        // Closing leaves the scale at or near zero, but the first opening does not, so the start
        // value is set here each time.
        rect.SetLocalScale({0.0f, 0.0f, 0.0f});
        Platform::DOScale(rect, 1.0f, kOpenSeconds).SetEase(Platform::Ease::OutBack);
    }
    if (playerNameINputField) {
        playerNameINputField->SetText(PlayerPrefManager::GetString(PlayerPrefManager::PLAYER_NAME));
    }
    profilePicIconSelected.Remove(this, &ProfilePopup::HandleProfilePicClicked);
    profilePicIconSelected.Add(this, &ProfilePopup::HandleProfilePicClicked);
    if (closeButton) {
        closeButton->onClick.Remove(this, &ProfilePopup::OnClickCloseButton);
        closeButton->onClick.Add(this, &ProfilePopup::OnClickCloseButton);
    }
    // Fired on every enable, whatever caused the popup to open.
    GameEvents::Profile::TriggerEvent_ProfileButtonClicked();
}

void ProfilePopup::OnDisable() {
    profilePicIconSelected.Remove(this, &ProfilePopup::HandleProfilePicClicked);
    if (closeButton) closeButton->onClick.Remove(this, &ProfilePopup::OnClickCloseButton);
}

// Looks the sprite up every frame, so an avatar press shows here without HandleProfilePicClicked
// having to touch the picture.
void ProfilePopup::Update() {
    if (profilePic) {
        profilePic->sprite =
            GetSpriteByName(PlayerPrefManager::GetString(PlayerPrefManager::PLAYER_PIC));
    }
}

Platform::Sprite ProfilePopup::GetSpriteByName(const std::string& name) const {
    for (const Platform::Sprite& sprite : profPicSprites) {
        if (sprite.name == name) return sprite;
    }
    return profPicSprites.empty() ? Platform::Sprite{} : profPicSprites.front();
}

ProfilePicButton* ProfilePopup::GetSelectedProfilePicButtonByName() const {
    const std::string stored = PlayerPrefManager::GetString(PlayerPrefManager::PLAYER_PIC);
    // With nothing stored this agrees with GetSpriteByName, which also falls back to the first
    // avatar, so the mark and the large picture match.
    if (stored.empty()) return profPicButtons.empty() ? nullptr : profPicButtons.front().Get();
    for (const Platform::Handle<ProfilePicButton>& handle : profPicButtons) {
        ProfilePicButton* button = handle.Get();
        if (button != nullptr && button->profilePicImage &&
            button->profilePicImage->sprite.name == stored) {
            return button;
        }
    }
    return nullptr;
}

void ProfilePopup::HandleProfilePicClicked(ProfilePicButton* button) {
    // The old mark goes off before the new one goes on. Pressing the avatar that is already
    // selected therefore ends with its mark shown; the reverse order would hide it.
    if (ProfilePicButton* previous = profilePicSelectedButton.Get()) {
        previous->EnableSelectedSprite(false);
    }
    profilePicSelectedButton = button;
    if (button != nullptr) button->EnableSelectedSprite(true);
    GameEvents::Profile::TriggerEvent_ProfileAvatarChanged();
}

void ProfilePopup::OnClickCloseButton() {
    if (AudioManager* audio = AudioManager::instance.Get()) {
        audio->Play(AudioManager::SoundType::ButtonClickSounds, audio->btnClick);
    }
    std::string name = playerNameINputField ? playerNameINputField->GetText() : std::string();
    // Only an entirely empty text is replaced, and the default is stored in the current language's
    // wording, not as a key.
    if (name.empty()) name = Norvik::Localization::LocalizationHandler::GetLocalizedString(DEFAULT_NAME_KEY);
    PlayerPrefManager::SetString(PlayerPrefManager::PLAYER_NAME, name);
    // Follows the store, so listeners that read PLAYER_NAME get the new name.
    GameEvents::Profile::TriggerEvent_ProfileNameChanged();
    StartCoroutine(ClosePopupCor());
}

Platform::Routine ProfilePopup::ClosePopupCor() {
    if (popupRect) Platform::DOScale(popupRect->transform(), 0.0f, kCloseSeconds);
    co_await Platform::WaitForSeconds(kCloseWaitSeconds);
    gameObject().SetActive(false);
}

}  // namespace Brolt
