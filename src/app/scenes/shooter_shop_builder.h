#pragma once

namespace Platform {
class GameObject;
}

namespace Brolt {
class EmojiShooterShop;
class ShooterUnlock;
}  // namespace Brolt

namespace App {

/// The shooter collection panel under `parent`: a title and the seven cards.
Brolt::EmojiShooterShop& BuildShooterCollection(Platform::GameObject& parent, const char* name);

/// The banner that announces a new shooter, over the home screen.
Brolt::ShooterUnlock& BuildShooterUnlockBanner(Platform::GameObject& parent, const char* name);

}  // namespace App
