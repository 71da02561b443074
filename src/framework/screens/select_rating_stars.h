#pragma once

#include <vector>

#include "framework/base/mono_parent.h"
#include "platform/core/handle.h"
#include "platform/core/vector.h"
#include "platform/render/sprite.h"
#include "platform/ui/event_handlers.h"

namespace Platform {
class GameObject;
class Image;
}  // namespace Platform

namespace Ondel {

class RateUsPopup;

/// The rating's row of half-star images. A press, a drag or a click picks the "img-star" element
/// under the pointer (through the event system's ray cast): every image up to and including it
/// shows `rateStar`, every one after it `emptyStar`, and the popup's rating becomes half a star
/// per image. No debounce, so a drag follows the finger.
class SelectRatingStars : public MonoParent,
                          public Platform::IPointerDownHandler,
                          public Platform::IDragHandler,
                          public Platform::IPointerClickHandler {
public:
    /// The marker in the names of the elements the pointer picks.
    static constexpr const char* kStarNameMarker = "img-star";
    /// Each image is half a star.
    static constexpr float kStarsPerImage = 0.5f;

    Platform::Handle<RateUsPopup> reviewAppScreen;
    Platform::Sprite rateStar;
    Platform::Sprite emptyStar;
    /// In order, left to right.
    std::vector<Platform::Handle<Platform::Image>> allStars;
    /// How many images are filled.
    int starsInt = 0;

    void OnPointerDown(Platform::PointerEventData& eventData) override;
    void OnDrag(Platform::PointerEventData& eventData) override;
    void OnPointerClick(Platform::PointerEventData& eventData) override;

    /// Picks the star under `screenPosition`; nothing changes where there is none.
    void SelectStarAt(Platform::Vector2 screenPosition);
    /// Fills the images 0 to `index`, empties the rest and rates (index + 1) half stars.
    void SetRating(int index);
    /// The place in allStars of the image that `element` is or holds; -1 when none.
    int StarIndexOf(const Platform::GameObject& element) const;
};

}  // namespace Ondel
