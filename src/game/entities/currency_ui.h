#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

namespace Platform {
class Image;
}

namespace Brolt {

/// A balance display of the top panel, with the add button that leads to the shop.
class CurrencyUI : public Platform::Behaviour {
public:
    Platform::Handle<Platform::Image> addButtonImg;

    void EnableAddCurrencyButton();
    /// The top panel hides it in play, where the shop cannot be reached.
    void DisableAddCurrencyButton();
};

}  // namespace Brolt
