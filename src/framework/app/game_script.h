#pragma once

#include <string>

#include "framework/base/singleton_mono.h"

namespace Ondel {

/// Turns the engine's scene, focus and pause changes into the framework's bus events. Each
/// scene carries its own, so the events keep flowing after the splash scene is gone; it never
/// becomes the stored instance and does not survive scene loads.
class GameScript : public SingletonMono<GameScript> {
protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnSceneLoaded(const std::string& sceneName);
    void OnSceneUnloaded(const std::string& sceneName);
    void OnApplicationFocus(bool focus);
    void OnApplicationPause(bool paused);
};

}  // namespace Ondel
