#pragma once

#include "framework/base/singleton_mono.h"
#include "platform/core/handle.h"

namespace Platform {
class Image;
}

namespace Ondel {

/// A full-screen black image drawn above everything while it is shown.
class TopMostBlackOverlay : public SingletonMono<TopMostBlackOverlay> {
public:
    Platform::Handle<Platform::Image> _image;

    /// Switches the image on and brings it to the front.
    void ShowOverlay();
    void HideOverlay();
};

}  // namespace Ondel
