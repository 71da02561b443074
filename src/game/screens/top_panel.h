#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/vector.h"

namespace Platform {
class Button;
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace Platform

namespace Brolt {

class CurrencyUI;
class IState;
class Player;

/// The bar across the top of the game scene, over the menu and over play: on the home screen
/// the picture, the balances and settings; in play the level, the score, the progress and
/// pause. Rearranged whenever the game state changes.
class TopPanel : public Platform::Behaviour {
public:
    static constexpr float cupUIOoriginalPosX = -110.0f;

    Platform::Handle<Platform::GameObject> profile;
    Platform::Handle<Platform::GameObject> topLeft;
    Platform::Handle<Platform::GameObject> coins;
    Platform::Handle<Platform::GameObject> cups;
    Platform::Handle<Platform::GameObject> gems;
    Platform::Handle<Platform::GameObject> hearts;
    Platform::Handle<Platform::GameObject> settings;
    Platform::Handle<Platform::GameObject> pause;
    Platform::Handle<Platform::Image> profilePic;
    Platform::Handle<Platform::Text> coinText;
    Platform::Handle<Platform::Text> gemText;
    Platform::Handle<Platform::Text> heartText;
    Platform::Handle<Platform::Text> cupText;
    Platform::Handle<Platform::Text> levelText;
    Platform::Handle<Platform::Text> scoreText;
    Platform::Handle<Platform::Slider> levelProgress;
    Platform::Handle<Platform::RectTransform> cupRectTrans;
    Platform::Handle<Platform::Button> profileBtn;
    Platform::Handle<Platform::Button> coinPurchaseBtn;
    Platform::Handle<Platform::Button> gemPurchaseBtn;
    Platform::Handle<Platform::Button> heartPurchaseBtn;
    Platform::Handle<Platform::Button> settingsBtn;
    Platform::Handle<Platform::Button> pauseBtn;
    /// Local positions of the coin, gem and heart groups, captured at start.
    Platform::Vector3 currencyPos1;
    Platform::Vector3 currencyPos2;
    Platform::Vector3 currencyPos3;
    Platform::RoutineId showCupUICor;

    TopPanel();

    /// Shows, hides and places the groups for the current game state.
    void UpdateUI();
    void HandleCupCollected();
    void OnClickProfileBtn();
    /// Coins are not sold here.
    void OnClickCoinPurchaseBtn();
    /// Main menu only: the shop tab.
    void OnClickDiamondPurchaseBtn();
    /// Main menu only: the shop tab.
    void OnClickHeartPurchaseBtn();
    void OnClickSettingsBtn();
    void OnClickPauseBtn();

protected:
    void Start() override;
    /// The texts, the picture and the progress, from the stored values and the running level.
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Routine ShowCupUI();
    void OnStateChanged(IState* state);
    void SubscribeToPlayer();
    void SetListeners(bool isAdding);
    void OpenShopFromBar(const char* source);

    Platform::Handle<Player> subscribedPlayer;
};

}  // namespace Brolt
