#pragma once

#include "framework/screens/answered_popup.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace Platform {
class Button;
}

namespace Ondel {

class SelectRatingStars;

/// The rating prompt. Submit marks the player as having rated (the prompt never opens again),
/// records an accept and opens the app's store page 0.2 s of real time later, whatever the
/// rating; close records a close. Both buttons are debounced.
class RateUsPopup : public AnsweredPopup {
public:
    Platform::Handle<Platform::Button> btnSubmitReview;
    /// Set in the scene; Submit does not look at it.
    float minRatingToSubmitReview = 4.5f;
    /// Set by the star selector, in stars.
    float currentRating = 0.0f;
    Platform::Handle<SelectRatingStars> ratingStars;

    void OnClickSubmit();

protected:
    void SetListeners() override;
    void RemoveListeners() override;

private:
    Platform::Routine OpenStorePageAfterDelay();
};

}  // namespace Ondel
