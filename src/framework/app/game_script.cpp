#include "framework/app/game_script.h"

#include "framework/base/common_game_bus.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/scene_manager.h"

namespace Ondel {

// Replaces the singleton's hook without calling it.
void GameScript::Awake() {
    Platform::SceneManager& scenes = Platform::Engine::Current().Scenes();
    scenes.sceneLoaded.Add(this, &GameScript::OnSceneLoaded);
    scenes.sceneUnloaded.Add(this, &GameScript::OnSceneUnloaded);
    Platform::Application::FocusChanged().Add(this, &GameScript::OnApplicationFocus);
    Platform::Application::PauseChanged().Add(this, &GameScript::OnApplicationPause);
}

void GameScript::OnDestroy() {
    Platform::SceneManager& scenes = Platform::Engine::Current().Scenes();
    scenes.sceneLoaded.RemoveAll(this);
    scenes.sceneUnloaded.RemoveAll(this);
    Platform::Application::FocusChanged().RemoveAll(this);
    Platform::Application::PauseChanged().RemoveAll(this);
}

void GameScript::OnSceneLoaded(const std::string& sceneName) {
    CommonGameBus::OnSceneLoadedEvent.Invoke(sceneName);
    GetUpdatedCanvasOrderValue();
}

void GameScript::OnSceneUnloaded(const std::string& sceneName) {
    CommonGameBus::OnSceneUnLoadedEvent.Invoke(sceneName);
}

void GameScript::OnApplicationFocus(bool focus) {
    CommonGameBus::OnFocusChanged.Invoke(focus);
}

void GameScript::OnApplicationPause(bool paused) {
    if (paused) {
        CommonGameBus::OnBackground.Invoke();
    } else {
        CommonGameBus::OnForeground.Invoke();
    }
}

}  // namespace Ondel
