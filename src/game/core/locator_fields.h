#pragma once

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/handle.h"

namespace Platform {
class Collider;
}

namespace Brolt {

class Player;
class GameStates;
class SplashScreenHandler;
class MainMenuScreenHandler;
class GameplayScreenHandler;
class GameOverScreenHandler;
class AmmoSpawner;
class EnemySpawner;
class CurrencySpawner;
class VFXSpawner;
class CoreUpgrades;
class PowerUps;
class LevelDataTes;
class Popups;
class AdNetworkManager;
class InterstitialAdTimer;
class ShopGemRewardAdTimer;

template <class T>
using SceneRef = Platform::Handle<T>;
using Borders = std::vector<Platform::Handle<Platform::Collider>>;

// The references of the game scene's services, listed once, in declaration order. `Main` holds
// them as fields that the scene builder sets; `Locator` mirrors each as a static field.
#define BROLT_MAIN_FIELDS(FIELD)                                     \
    FIELD(SceneRef<Player>, player)                                  \
    FIELD(SceneRef<GameStates>, gameStates)                          \
    FIELD(SceneRef<SplashScreenHandler>, splashScreenHandler)        \
    FIELD(SceneRef<MainMenuScreenHandler>, mainMenuScreenHandler)    \
    FIELD(SceneRef<GameplayScreenHandler>, gameplayScreenHandler)    \
    FIELD(SceneRef<GameOverScreenHandler>, gameOverScreenHandler)    \
    FIELD(SceneRef<AmmoSpawner>, ammoSpawner)                        \
    FIELD(SceneRef<EnemySpawner>, enemySpawner)                      \
    FIELD(SceneRef<CurrencySpawner>, currencySpawner)                \
    FIELD(SceneRef<VFXSpawner>, vfxSpawner)                          \
    FIELD(SceneRef<CoreUpgrades>, coreUpgrades)                      \
    FIELD(SceneRef<PowerUps>, powerUps)                              \
    FIELD(Platform::Template, ammoTemplate)                          \
    FIELD(Platform::Template, enemyTemplate)                         \
    FIELD(Platform::Template, enemyBossTemplate)                     \
    FIELD(Platform::Template, currencyTemplate)                      \
    FIELD(Platform::Template, generalPopupTemplate)                  \
    FIELD(Platform::Template, fxMainTemplate)                        \
    FIELD(Platform::Template, bossEntryTemplate)                     \
    FIELD(Platform::Template, bossRewardsTemplate)                   \
    FIELD(SceneRef<LevelDataTes>, levelDataTes)                      \
    FIELD(SceneRef<Popups>, popups)                                  \
    FIELD(SceneRef<AdNetworkManager>, adNetworkManager)              \
    FIELD(SceneRef<InterstitialAdTimer>, interstitialAdTimer)        \
    FIELD(SceneRef<ShopGemRewardAdTimer>, shopGemRewardAdTimer)      \
    FIELD(Borders, borders)

}  // namespace Brolt
