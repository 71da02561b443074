/*
 * Decides whether the update prompt may be dismissed, and takes the player to the store. Each time
 * the popup is enabled, the running version is read as one decimal number and compared with the
 * remote forceUpdateVersion; the result picks both the close button's visibility and the message.
 * An accepted update tap records the answer, starts the delayed opening of the store page and then
 * closes the popup.
 */
#include "framework/screens/new_update.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <system_error>

#include "framework/app/input_manager.h"
#include "framework/base/common_utils.h"
#include "framework/base/constants.h"
#include "framework/base/game_extension.h"
#include "framework/localization/localization_handler.h"
#include "framework/localization/localized_text_script.h"
#include "framework/screens/answered_popup.h"
#include "framework/services/prefs.h"
#include "framework/services/remote_config/rc_keys.h"
#include "platform/core/game_object.h"
#include "platform/services/remote_config_service.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace Ondel {
namespace {

// Has to stay shorter than the popup's closing, because the deactivation at its end would stop the
// waiting routine.
constexpr float kStorePageDelaySeconds = 0.2f;

// A decimal with a point whatever the process locale, read by the main menu's rules (which the
// framework cannot reach): blanks around it and a leading plus are allowed, nothing else.
std::optional<float> ReadVersionNumber(const std::string& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    // Empty or blank text ends here, before the first character is read.
    if (begin == end) return std::nullopt;
    const char* first = text.data() + begin;
    const char* last = text.data() + end;
    // std::from_chars does not take a leading plus, so it is skipped by hand: " +1.25 " gives
    // 1.25.
    if (*first == '+') ++first;
    float version = 0.0f;
    const auto [stop, error] = std::from_chars(first, last, version, std::chars_format::fixed);
    // The whole text must be used up: "0.1.0" stops at its second point and "1e5" at the "e", so
    // both are refused. The finite check is needed because std::from_chars also reads "inf" and
    // "nan".
    if (error != std::errc() || stop != last || !std::isfinite(version)) return std::nullopt;
    return version;
}

}  // namespace

UpdatePopup NewUpdate::RemoteVersions() {
    return GameExtension::ToObject<UpdatePopup>(
        Platform::RemoteConfigService::Current().GetValue(RCKeys::UpdatePopup));
}

bool NewUpdate::CanBeClosed() {
    const std::optional<float> version = ReadVersionNumber(CommonUtils::GetAppVersion());
    if (!version.has_value()) return true;
    // With a forced version of 1.5, 1.5 can be closed and 1.25 cannot. The comparison is between
    // decimals, so "1.10" counts as 1.1.
    return *version >= RemoteVersions().forceUpdateVersion;
}

void NewUpdate::OnEnable() {
    // Worked out once, so that the button and the message cannot disagree.
    const bool canBeClosed = CanBeClosed();
    if (Platform::Button* close = buttonClose.Get()) close->gameObject().SetActive(canBeClosed);
    if (Platform::Text* label = txtMessage.Get()) {
        const char* key = canBeClosed ? kMessageKey : kForcedMessageKey;
        // Through the label's localizer when it has one, so a language change follows.
        auto* localized =
            label->gameObject().GetComponent<Norvik::Localization::LocalizedTextScript>();
        if (localized != nullptr) {
            localized->UpdateTextWithId(key);
        } else {
            label->text = Norvik::Localization::LocalizationHandler::GetLocalizedString(key);
        }
    }
    // Called last, so the base class starts showing the popup with its button and text already
    // decided.
    AnsweredPopup::OnEnable();
}

void NewUpdate::SetListeners() {
    AnsweredPopup::SetListeners();
    if (Platform::Button* button = btnUpdate.Get())
        button->onClick.Add(this, &NewUpdate::OnClickUpdate);
}

void NewUpdate::RemoveListeners() {
    AnsweredPopup::RemoveListeners();
    if (Platform::Button* button = btnUpdate.Get())
        button->onClick.Remove(this, &NewUpdate::OnClickUpdate);
}

void NewUpdate::OnClickUpdate() {
    if (!InputManager::AcceptTap()) return;
    Prefs::SetIsRateUsRated(true);
    AnswerHistory::Append(AnswerHistory::Accepted);
    // Started before ClosePopup, while the popup is still active to run it.
    StartCoroutine(OpenStorePageAfterDelay());
    ClosePopup();
}

Platform::Routine NewUpdate::OpenStorePageAfterDelay() {
    // Real time, as the popup animates: see RateUsPopup.
    co_await Platform::WaitForSecondsRealtime{kStorePageDelaySeconds};
    CommonUtils::OpenURL(Constants::WebUrl().CurrentAppURLOnCurrentStore);
}

}  // namespace Ondel
