/*
 * Pauses a level while its popup is shown and leads back to play or to the main menu. Enabling the
 * popup stops time and sets the shared NormalPlayer flag; both buttons go through Unpause, which
 * undoes the two together and hides the popup.
 */
#include "game/screens/pause_popup.h"

#include "game/core/audio_manager.h"
#include "game/core/game_states.h"
#include "game/core/gameplay_screen_handler.h"
#include "game/core/locator.h"
#include "game/core/main_menu_state.h"
#include "game/core/state_manager.h"
#include "game/core/time_handler.h"
#include "game/entities/normal_player.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"

namespace Brolt {
namespace {

void PlayButtonSound() {
    if (AudioManager* audio = AudioManager::instance.Get()) {
        audio->Play(AudioManager::SoundType::ButtonClickSounds, audio->btnClick);
    }
}

}  // namespace

void PausePopup::OnEnable() {
    OnClickPauseButton();
    if (homeBtn) {
        homeBtn->onClick.Remove(this, &PausePopup::OnClickHomeButton);
        homeBtn->onClick.Add(this, &PausePopup::OnClickHomeButton);
    }
    if (resumeBtn) {
        resumeBtn->onClick.Remove(this, &PausePopup::OnClickResumeButton);
        resumeBtn->onClick.Add(this, &PausePopup::OnClickResumeButton);
    }
}

// Only detaches the buttons. Time and the player flag are restored by Unpause, not by hiding the
// object.
void PausePopup::OnDisable() {
    if (homeBtn) homeBtn->onClick.Remove(this, &PausePopup::OnClickHomeButton);
    if (resumeBtn) resumeBtn->onClick.Remove(this, &PausePopup::OnClickResumeButton);
}

void PausePopup::OnClickPauseButton() {
    gameObject().SetActive(true);
    TimeHandler::PauseTime();
    NormalPlayer::isPlayerPaused = true;
}

void PausePopup::OnClickResumeButton() {
    PlayButtonSound();
    Unpause();
}

// The pause is lifted first, so the level is ended and the state changed with time already reset.
// The level is ended and reset before the menu state takes over, and the kill count is zeroed
// separately after the reset.
void PausePopup::OnClickHomeButton() {
    PlayButtonSound();
    Unpause();
    if (GameplayScreenHandler* level = Locator::gameplayScreenHandler.Get()) {
        level->EndLevel();
        level->ResetLevel();
        level->cumulativeLevelKills = 0;
    }
    if (GameStates* states = Locator::gameStates.Get()) {
        StateManager::ChangeState(states->mainMenuState.Get());
    }
}

void PausePopup::Unpause() {
    gameObject().SetActive(false);
    TimeHandler::ResetTime();
    NormalPlayer::isPlayerPaused = false;
}

}  // namespace Brolt
