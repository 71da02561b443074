#include "framework/app/game_scene_manager.h"

#include "platform/core/engine.h"
#include "platform/core/scene_manager.h"

namespace Ondel {

void GameSceneManager::LoadScene(const std::string& name) {
    Platform::Engine::Current().Scenes().LoadScene(name);
}

std::shared_ptr<Platform::AsyncOperation> GameSceneManager::LoadAsyncScene(
    const std::string& name) {
    return Platform::Engine::Current().Scenes().LoadSceneAsync(name);
}

void GameSceneManager::LoadSplashScreen() {
    LoadScene(SceneName::SplashScreen);
}

void GameSceneManager::LoadHomeScreen(bool isAsync) {
    if (isAsync) {
        LoadAsyncScene(SceneName::HomeScreen);
    } else {
        LoadScene(SceneName::HomeScreen);
    }
}

}  // namespace Ondel
