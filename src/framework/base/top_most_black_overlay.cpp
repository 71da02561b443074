#include "framework/base/top_most_black_overlay.h"

#include "platform/core/game_object.h"
#include "platform/ui/image.h"

namespace Ondel {

void TopMostBlackOverlay::ShowOverlay() {
    if (Platform::Image* image = _image.Get()) image->gameObject().SetActive(true);
    UpdateCanvasOrder();
}

void TopMostBlackOverlay::HideOverlay() {
    if (Platform::Image* image = _image.Get()) image->gameObject().SetActive(false);
}

}  // namespace Ondel
