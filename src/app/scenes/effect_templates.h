#pragma once

namespace Platform {
class GameObject;
}

namespace App {

/// The effect holder template (Locator::fxMainTemplate): an FXMain with every effect the game
/// asks for, each on its own child object, switched off.
void BuildFxMain(Platform::GameObject& root);

}  // namespace App
