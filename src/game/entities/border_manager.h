#pragma once

#include "platform/core/behaviour.h"

namespace Platform {
class GameObject;
}

namespace Brolt {

/// Puts the side walls on the screen's edges when the scene starts, and again whenever the
/// window changes size (the desktop window can be resized; a phone screen cannot).
class BorderManager : public Platform::Behaviour {
public:
    Platform::GameObject* leftWall = nullptr;
    Platform::GameObject* rightWall = nullptr;

    BorderManager();

protected:
    void Start() override;
    /// Only acts on a frame whose screen size differs from the last placement's.
    void Update() override;

private:
    void PlaceWalls();

    int placedWidth = 0;
    int placedHeight = 0;
};

}  // namespace Brolt
