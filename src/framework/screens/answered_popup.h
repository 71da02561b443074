#pragma once

#include "framework/base/closable_popup.h"

namespace Ondel {

/// The answers the rating and message prompts keep in Prefs::RateUsValidation: '0' for a close,
/// '1' for an accept. Nothing reads the history for a decision.
struct AnswerHistory {
    static constexpr char Closed = '0';
    static constexpr char Accepted = '1';

    /// Appends `answer` to the stored history.
    static void Append(char answer);
};

/// A prompt whose close button (debounced, with the press feedback) records a close in the
/// answer history before closing. Subclasses that add buttons extend the listener hooks.
class AnsweredPopup : public ClosablePopup {
public:
    void OnClickClose();

protected:
    void SetListeners() override;
    void RemoveListeners() override;
};

}  // namespace Ondel
