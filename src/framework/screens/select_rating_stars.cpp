/*
 * Lets the player pick a rating by pressing, dragging or clicking on a row of star images. All
 * three pointer events pass their position to SelectStarAt, which looks for a star under it and
 * hands its index to SetRating. That redraws the row and passes the rating to the rating popup.
 */
#include "framework/screens/select_rating_stars.h"

#include <string_view>

#include "framework/screens/rate_us_popup.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_event_data.h"

namespace Ondel {
namespace {

bool IsStarElement(const Platform::GameObject& element) {
    return element.Name().find(SelectRatingStars::kStarNameMarker) != std::string::npos;
}

// Walks up the parents from the object to the root and compares by address, so equal names do not
// match.
bool IsSelfOrAncestor(const Platform::GameObject& candidate, const Platform::GameObject& object) {
    for (const Platform::Transform* at = &object.transform(); at != nullptr; at = at->Parent()) {
        if (&at->gameObject() == &candidate) return true;
    }
    return false;
}

}  // namespace

void SelectRatingStars::OnPointerDown(Platform::PointerEventData& eventData) {
    SelectStarAt(eventData.position);
}

void SelectRatingStars::OnDrag(Platform::PointerEventData& eventData) {
    SelectStarAt(eventData.position);
}

void SelectRatingStars::OnPointerClick(Platform::PointerEventData& eventData) {
    SelectStarAt(eventData.position);
}

void SelectRatingStars::SelectStarAt(Platform::Vector2 screenPosition) {
    // The topmost hit may be a label or a frame over the star; the first star element below
    // it is the one meant.
    for (const Platform::RaycastResult& hit : Platform::EventSystem::RaycastAll(screenPosition)) {
        if (hit.gameObject == nullptr || !IsStarElement(*hit.gameObject)) continue;
        const int index = StarIndexOf(*hit.gameObject);
        // A star element that belongs to none of allStars is passed over, and the hits below it
        // are still tried. If nothing fits, the rating stays as it was.
        if (index < 0) continue;
        SetRating(index);
        return;
    }
}

void SelectRatingStars::SetRating(int index) {
    const int count = static_cast<int>(allStars.size());
    if (index < 0 || index >= count) return;
    // Index 2 gives images 0 to 2 the rateStar sprite and the later ones emptyStar, and starsInt
    // becomes 3. An empty slot is skipped in the drawing but still counts in the rating.
    for (int at = 0; at < count; ++at) {
        if (Platform::Image* star = allStars[at].Get())
            star->sprite = at <= index ? rateStar : emptyStar;
    }
    starsInt = index + 1;
    if (RateUsPopup* popup = reviewAppScreen.Get()) {
        popup->currentRating = static_cast<float>(starsInt) * kStarsPerImage;
    }
}

// The element may be the star image's own object or a parent holding it. For a parent of several
// stars the first one in allStars wins.
int SelectRatingStars::StarIndexOf(const Platform::GameObject& element) const {
    for (size_t index = 0; index < allStars.size(); ++index) {
        const Platform::Image* star = allStars[index].Get();
        if (star != nullptr && IsSelfOrAncestor(element, star->gameObject())) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

}  // namespace Ondel
