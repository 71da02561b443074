#pragma once

#include <string>

namespace Platform {

class Button;
class GameObject;

/// The three answers of a built purchase dialog.
struct PurchaseDialogButtons {
    Button* buy = nullptr;
    Button* cancel = nullptr;
    Button* fail = nullptr;
};

/// Builds the sandbox purchase dialog on `root` (fresh, without a RectTransform): an overlay
/// canvas above every game canvas, a dimmed backdrop that keeps taps from what is behind, and
/// a sheet with the product, its price and the buttons "Buy", "Cancel" and "Fail".
PurchaseDialogButtons BuildPurchaseDialog(GameObject& root, const std::string& productId,
                                          const std::string& priceText);

}  // namespace Platform
