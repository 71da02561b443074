#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

namespace Brolt {

class SplashState;
class MainMenuState;
class GameplayState;
class GameOverState;

/// The four states, set in the scene.
class GameStates : public Platform::Behaviour {
public:
    Platform::Handle<SplashState> splashState;
    Platform::Handle<MainMenuState> mainMenuState;
    Platform::Handle<GameplayState> gameplayState;
    Platform::Handle<GameOverState> gameOverState;
};

}  // namespace Brolt
