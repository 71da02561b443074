#pragma once

namespace Platform {
class GameObject;
}

namespace Brolt {
class VFXSpawner;
}

namespace App {

/// The effect holder template (Locator::fxMainTemplate): an FXMain with every effect the game
/// asks for, each on its own child object, switched off.
void BuildFxMain(Platform::GameObject& root);

/// How the effect pool fits these effects' texts into the view: margins, stacking gap, the
/// font's character width and the praise words' largest size.
void SetUpEffectTextPlacement(Brolt::VFXSpawner& spawner);

}  // namespace App
