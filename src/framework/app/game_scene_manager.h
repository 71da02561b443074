#pragma once

#include <memory>
#include <string>

namespace Platform {
class AsyncOperation;
}

namespace Ondel {

/// The application's scenes, loaded in single mode: the new one replaces the current one and
/// only the scene-surviving singletons stay.
class GameSceneManager {
public:
    struct SceneName {
        static constexpr const char* SplashScreen = "SplashScreen";
        static constexpr const char* HomeScreen = "GameScene";
    };

    static void LoadScene(const std::string& name);
    static std::shared_ptr<Platform::AsyncOperation> LoadAsyncScene(const std::string& name);
    static void LoadSplashScreen();
    static void LoadHomeScreen(bool isAsync);
};

}  // namespace Ondel
