/*
 * Drives the bar at the top of the screen: currencies, profile, level progress, settings and
 * pause. Which groups are visible, and where the currencies sit, depends on the current game state
 * and is worked out again in UpdateUI at each state change. The numbers are polled from the stored
 * player values every frame, so other code only has to write the store. Collecting a cup slides a
 * counter in for a few seconds, and the add buttons lead to the shop.
 */
#include "game/screens/top_panel.h"

#include <string>

#include "framework/base/common_utils.h"
#include "framework/base/ui_controller.h"
#include "game/core/audio_manager.h"
#include "game/core/game_events.h"
#include "game/core/game_over_state.h"
#include "game/core/game_states.h"
#include "game/core/gameplay_screen_handler.h"
#include "game/core/gameplay_state.h"
#include "game/core/locator.h"
#include "game/core/main_menu_screen_handler.h"
#include "game/core/main_menu_state.h"
#include "game/core/player_pref_manager.h"
#include "game/core/state_manager.h"
#include "game/entities/currency_ui.h"
#include "game/entities/player.h"
#include "game/screens/bottom_panel.h"
#include "game/screens/pause_popup.h"
#include "game/screens/popups.h"
#include "game/screens/profile_popup.h"
#include "game/screens/screen_texts.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"

namespace Brolt {
namespace {

constexpr float kCupShownX = 110.0f;
constexpr float kCupSlideSeconds = 1.0f;
constexpr float kCupShownSeconds = 3.0f;

enum class BarState { Hidden, MainMenu, Gameplay, GameOver };

// Tells the states apart by comparing the current state's address with those held by GameStates.
// An unset handle gives null and cannot match, because current has been checked; any state not
// listed here hides the bar.
BarState CurrentBarState() {
    GameStates* states = Locator::gameStates.Get();
    IState* current = StateManager::CurrentState();
    if (states == nullptr || current == nullptr) return BarState::Hidden;
    if (current == static_cast<IState*>(states->mainMenuState.Get())) return BarState::MainMenu;
    if (current == static_cast<IState*>(states->gameplayState.Get())) return BarState::Gameplay;
    if (current == static_cast<IState*>(states->gameOverState.Get())) return BarState::GameOver;
    return BarState::Hidden;
}

void PlayButtonSound() {
    if (AudioManager* audio = AudioManager::instance.Get()) {
        audio->Play(AudioManager::SoundType::ButtonClickSounds, audio->btnClick);
    }
}

void Show(const Platform::Handle<Platform::GameObject>& group, bool isShown) {
    if (Platform::GameObject* object = group.Get()) object->SetActive(isShown);
}

// A missing group or one without a RectTransform yields the zero position, so callers need no
// check of their own.
Platform::Vector3 AnchoredOf(const Platform::Handle<Platform::GameObject>& group) {
    const Platform::GameObject* object = group.Get();
    const Platform::RectTransform* rect =
        object != nullptr ? Platform::RectTransform::Of(*object) : nullptr;
    if (rect == nullptr) return {};
    const Platform::Vector2 at = rect->AnchoredPosition();
    return {at.x, at.y, 0.0f};
}

void PlaceAt(const Platform::Handle<Platform::GameObject>& group, Platform::Vector3 position) {
    Platform::GameObject* object = group.Get();
    Platform::RectTransform* rect =
        object != nullptr ? Platform::RectTransform::Of(*object) : nullptr;
    if (rect != nullptr) rect->SetAnchoredPosition({position.x, position.y});
}

// The add button belongs to the group's CurrencyUI component; a group without one is left alone.
void ShowAddButton(const Platform::Handle<Platform::GameObject>& group, bool isShown) {
    Platform::GameObject* object = group.Get();
    CurrencyUI* display = object != nullptr ? object->GetComponent<CurrencyUI>() : nullptr;
    if (display == nullptr) return;
    if (isShown) {
        display->EnableAddCurrencyButton();
    } else {
        display->DisableAddCurrencyButton();
    }
}

void SetFormatted(const Platform::Handle<Platform::Text>& text, const std::string& key) {
    if (Platform::Text* label = text.Get()) {
        label->text =
            Ondel::CommonUtils::FormatLargeValue(std::to_string(PlayerPrefManager::GetInt(key)));
    }
}

}  // namespace

TopPanel::TopPanel() {
    ReceiveUpdates(Platform::kUpdate);
}

void TopPanel::Start() {
    // The laid-out places are recorded before UpdateUI runs, because UpdateUI may move coins and
    // gems and the home layout could then not be restored.
    currencyPos1 = AnchoredOf(coins);
    currencyPos2 = AnchoredOf(gems);
    currencyPos3 = AnchoredOf(hearts);
    SubscribeToPlayer();
    UpdateUI();
}

void TopPanel::OnEnable() {
    if (Platform::RectTransform* cup = cupRectTrans.Get()) {
        // Returns the counter to its resting place, so a slide cut short by disabling does not
        // leave it part way in.
        cup->SetAnchoredPositionX(cupUIOoriginalPosX);
    }
    SubscribeToPlayer();
    StateManager::onStateChanged.Remove(this, &TopPanel::OnStateChanged);
    StateManager::onStateChanged.Add(this, &TopPanel::OnStateChanged);
    SetListeners(true);
}

void TopPanel::OnDisable() {
    // Unsubscribes from the player that was actually subscribed to, which need not be the one the
    // locator holds by now.
    if (Player* player = subscribedPlayer.Get()) {
        player->CupCollected.Remove(this, &TopPanel::HandleCupCollected);
    }
    // Without the reset, SubscribeToPlayer would take this player as already subscribed on the
    // next enable and cups would go unheard.
    subscribedPlayer.Reset();
    StateManager::onStateChanged.Remove(this, &TopPanel::OnStateChanged);
    SetListeners(false);
}

// The scene's player may be registered after the bar is enabled; Start tries again.
void TopPanel::SubscribeToPlayer() {
    Player* player = Locator::player.Get();
    // Makes repeated calls harmless: OnEnable and Start both come here, and the second does
    // nothing if the first succeeded.
    if (player == nullptr || subscribedPlayer == player) return;
    player->CupCollected.Remove(this, &TopPanel::HandleCupCollected);
    player->CupCollected.Add(this, &TopPanel::HandleCupCollected);
    subscribedPlayer = player;
}

void TopPanel::SetListeners(bool isAdding) {
    // One helper serves both directions. It removes the handler in either case and adds it only
    // when asked, so the button list is written once and a handler is not doubled.
    const auto bind = [this, isAdding](const Platform::Handle<Platform::Button>& button,
                                       void (TopPanel::*handler)()) {
        Platform::Button* target = button.Get();
        if (target == nullptr) return;
        target->onClick.Remove(this, handler);
        if (isAdding) target->onClick.Add(this, handler);
    };
    bind(coinPurchaseBtn, &TopPanel::OnClickCoinPurchaseBtn);
    bind(gemPurchaseBtn, &TopPanel::OnClickDiamondPurchaseBtn);
    bind(heartPurchaseBtn, &TopPanel::OnClickHeartPurchaseBtn);
    bind(settingsBtn, &TopPanel::OnClickSettingsBtn);
    bind(profileBtn, &TopPanel::OnClickProfileBtn);
    bind(pauseBtn, &TopPanel::OnClickPauseBtn);
}

void TopPanel::OnStateChanged(IState*) {
    UpdateUI();
}

void TopPanel::UpdateUI() {
    const BarState state = CurrentBarState();
    // Game over counts as home for the layout, but not for the add buttons at the end, which need
    // the main menu itself.
    const bool isHome = state == BarState::MainMenu || state == BarState::GameOver;
    const bool isPlay = state == BarState::Gameplay;
    Show(profile, isHome);
    Show(topLeft, isPlay);
    Show(coins, isHome || isPlay);
    Show(cups, isPlay);
    Show(gems, isHome || isPlay);
    Show(hearts, isHome);
    Show(settings, isHome);
    Show(pause, isPlay);
    if (isHome) {
        PlaceAt(coins, currencyPos1);
        PlaceAt(gems, currencyPos2);
        PlaceAt(hearts, currencyPos3);
    } else if (isPlay) {
        // Hearts are hidden during play, so coins move into the gems' place and gems into the
        // hearts' place, leaving the home slot of the coins free. When the bar is hidden the
        // positions stay as they were.
        PlaceAt(coins, currencyPos2);
        PlaceAt(gems, currencyPos3);
    }
    // The shop behind the add buttons is only reachable from the home screen.
    ShowAddButton(gems, state == BarState::MainMenu);
    ShowAddButton(hearts, state == BarState::MainMenu);
}

// Every label is rewritten each frame from the store, so a purchase or reward shows on the next
// frame without an event. A missing widget is skipped and the others still update.
void TopPanel::Update() {
    Popups* popups = Locator::popups.Get();
    const ProfilePopup* profilePopup = popups != nullptr ? popups->profilePopup.Get() : nullptr;
    Platform::Image* picture = profilePic.Get();
    if (profilePopup != nullptr && picture != nullptr) {
        picture->sprite = profilePopup->GetSpriteByName(
            PlayerPrefManager::GetString(PlayerPrefManager::PLAYER_PIC));
    }
    SetFormatted(coinText, PlayerPrefManager::PLAYER_COINS);
    SetFormatted(gemText, PlayerPrefManager::PLAYER_GEMS);
    SetFormatted(heartText, PlayerPrefManager::PLAYER_HEARTS);
    SetFormatted(cupText, PlayerPrefManager::PLAYER_CUPS);
    if (Platform::Text* label = levelText.Get()) {
        label->text = std::to_string(PlayerPrefManager::GetInt(PlayerPrefManager::CURRENT_LEVEL));
    }
    // Score and progress come from the running level; without a gameplay handler both keep their
    // last values.
    if (const GameplayScreenHandler* level = Locator::gameplayScreenHandler.Get()) {
        if (Platform::Text* label = scoreText.Get()) {
            label->text = Ondel::CommonUtils::FormatLargeValue(std::to_string(level->levelKills));
        }
        if (Platform::Slider* slider = levelProgress.Get()) {
            // Set without notifying, so that drawing the progress does not count as a change of
            // the slider by the player.
            slider->SetValueWithoutNotify(level->levelProgress);
        }
    }
}

void TopPanel::HandleCupCollected() {
    // A second cup restarts the display instead of running two at once: collected 2 seconds after
    // the first, it keeps the counter out until 5 seconds instead of 3.
    if (!showCupUICor.IsNull()) StopCoroutine(showCupUICor);
    showCupUICor = StartCoroutine(ShowCupUI());
}

Platform::Routine TopPanel::ShowCupUI() {
    Platform::Handle<Platform::RectTransform> cup = cupRectTrans;
    if (!cup) co_return;
    // Stops a slide still under way, such as the one back to rest, which would otherwise pull
    // against the new one.
    Platform::DOKill(*cup);
    Platform::DOAnchorPosX(*cup, kCupShownX, kCupSlideSeconds);
    // The wait starts together with the slide, so the counter arrives after 1 second, rests for 2,
    // and is back in place 4 seconds after the cup.
    co_await Platform::WaitForSeconds{kCupShownSeconds};
    // Checked again because the cup may have been destroyed during the wait.
    if (cup) Platform::DOAnchorPosX(*cup, cupUIOoriginalPosX, kCupSlideSeconds);
}

void TopPanel::OnClickProfileBtn() {
    PlayButtonSound();
    Popups* popups = Locator::popups.Get();
    if (ProfilePopup* popup = popups != nullptr ? popups->profilePopup.Get() : nullptr) {
        popup->gameObject().SetActive(true);
    }
}

void TopPanel::OnClickCoinPurchaseBtn() {}

void TopPanel::OpenShopFromBar(const char* source) {
    // The shop tab belongs to the main menu, so a press in any other state is dropped. The open
    // event is raised only after the bottom bar was found and told to switch; source records which
    // currency's button was pressed.
    if (!StateManager::IsOnMainMenu()) return;
    MainMenuScreenHandler* menu = Locator::mainMenuScreenHandler.Get();
    BottomPanel* bar = menu != nullptr ? menu->bottomPanel.Get() : nullptr;
    if (bar == nullptr) return;
    bar->OnClick_ShopBtn();
    GameEvents::GameShop::TriggerEvent_GameShopOpen(source);
}

void TopPanel::OnClickDiamondPurchaseBtn() {
    OpenShopFromBar("gems_hud");
}

void TopPanel::OnClickHeartPurchaseBtn() {
    OpenShopFromBar("hearts_hud");
}

void TopPanel::OnClickSettingsBtn() {
    PlayButtonSound();
    if (Ondel::UIController* controller = Ondel::UIController::Instance()) {
        controller->ShowSettingsPopup();
    }
}

void TopPanel::OnClickPauseBtn() {
    // The click sounds even if the popup cannot be found, as with the profile button.
    PlayButtonSound();
    Popups* popups = Locator::popups.Get();
    if (PausePopup* popup = popups != nullptr ? popups->pausePopup.Get() : nullptr) {
        popup->gameObject().SetActive(true);
    }
}

}  // namespace Brolt
