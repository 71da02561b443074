#pragma once

#include "framework/base/template_container.h"

namespace Platform {
class Scene;
}

namespace App {

/// The framework shop: a tall panel with its title, close button and one row per product
/// (picture, amount, offer line, price), the remove-ads row last.
Ondel::PopupTemplate<Ondel::ShopPopup> ShopPopupTemplate();

/// The purchase manager and the purchase listener, singletons that survive scene changes.
void BuildStoreFramework(Platform::Scene& scene);

}  // namespace App
