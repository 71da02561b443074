#pragma once

namespace Platform {
class GameObject;
}

namespace Brolt {
class ShopPanel;
}

namespace App {

/// The shop tab under `parent`, hidden: the gem cards in two rows of three (the free card
/// first), the remove-ads card, then the three heart cards.
Brolt::ShopPanel& BuildShopPanel(Platform::GameObject& parent, const char* name);

}  // namespace App
