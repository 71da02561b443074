#pragma once

#include "framework/base/titled_message_popup.h"
#include "platform/core/routine.h"

namespace Ondel {

/// The wait for a rewarded video: the message, a countdown in game seconds from
/// RCRealValues::RewardedVideoWaitingTime and a confirm button that closes it. Going offline
/// swaps it for the no-internet popup; when the count runs out or a video is ready it gives
/// way to a "Retry" question.
class AdNotAvailable : public TitledMessagePopup {
public:
    Platform::Handle<Platform::Text> txtCountdown;
    Platform::Handle<Platform::Button> buttonConfirm;
    Platform::Handle<Platform::Button> buttonYes;
    Platform::Handle<Platform::Button> buttonNo;

    /// Shows the message and the countdown and (re)starts the countdown.
    void Show(CommonMessage commonMessage);

protected:
    void SetListeners() override;
    void RemoveListeners() override;

private:
    Platform::Routine CountdownRoutine();
    void SetCountdownText(int secondsLeft);
    void OnClickConfirm();

    Platform::RoutineId countdown;
};

}  // namespace Ondel
