/*
 * Records how a prompt was closed: an accepted press on the close button appends one character to
 * the stored history, then the popup closes.
 */
#include "framework/screens/answered_popup.h"

#include <string>

#include "framework/app/input_manager.h"
#include "framework/services/prefs.h"
#include "platform/ui/button.h"

namespace Ondel {

void AnswerHistory::Append(char answer) {
    // Reads the whole string and writes it back one character longer: "01" and '0' become "010".
    std::string history = Prefs::RateUsValidation();
    history.push_back(answer);
    Prefs::SetRateUsValidation(history);
}

void AnsweredPopup::SetListeners() {
    if (Platform::Button* close = buttonClose.Get()) {
        close->onClick.Add(this, &AnsweredPopup::OnClickClose);
    }
}

void AnsweredPopup::RemoveListeners() {
    if (Platform::Button* close = buttonClose.Get()) {
        close->onClick.Remove(this, &AnsweredPopup::OnClickClose);
    }
}

void AnsweredPopup::OnClickClose() {
    // A refused tap returns before the append, so a double press adds one entry at most when the
    // second tap is refused.
    if (!InputManager::AcceptTap()) return;
    AnswerHistory::Append(AnswerHistory::Closed);
    ClosePopup();
}

}  // namespace Ondel
