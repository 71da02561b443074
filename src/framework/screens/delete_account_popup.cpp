/*
 * Deletes the account in two asynchronous steps: the player's cloud node, then the cloud user. An
 * accepted agree tap sets cloudProgressDeleteStatus to pending and starts ProgressRoutine, which
 * waits until OnNodeRemoved writes the answer there. On success it starts AuthenticationRoutine,
 * which waits in the same way on the shared cloudAuthDeleteStatus. A failed wait leads to
 * ShowFailurePopup, success of both to ShowSuccessPopup. The rest prepares each show: listeners,
 * an unticked box, the agree colour and the texts.
 */
#include "framework/screens/delete_account_popup.h"

#include <array>

#include "framework/app/input_manager.h"
#include "framework/app/loader_script.h"
#include "framework/base/common_game_bus.h"
#include "framework/base/common_utils.h"
#include "framework/base/ui_controller.h"
#include "framework/localization/localization_handler.h"
#include "framework/services/analytics/event_handler.h"
#include "framework/services/cloud/cloud_auth_helper.h"
#include "framework/services/cloud/storage_manager.h"
#include "framework/services/prefs.h"
#include "framework/services/profile/game_user_profile.h"
#include "framework/services/social/social_handler.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/services/cloud_database_service.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace Ondel {
namespace {

using Norvik::Localization::LocalizationHandler;

constexpr const char* kLoaderKey = "loading_splash";
constexpr const char* kRedOpen = "<color=#CC0001>";
constexpr const char* kRedClose = "</color>";
constexpr std::string_view kRedFrom = "{3}";
constexpr std::string_view kRedTo = "{8}";
constexpr std::string_view kAfterRed = "{9}";

// Turns each "{0}" to "{9}" into one newline, so "a{0}b{1}c" becomes three lines. The search
// resumes just past the newline it wrote, and other braces stay as they are.
std::string WithLineBreaks(std::string text) {
    for (char digit = '0'; digit <= '9'; ++digit) {
        std::string placeholder(1, '{');
        placeholder += digit;
        placeholder += '}';
        for (size_t at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, at + 1)) {
            text.replace(at, placeholder.size(), 1, '\n');
        }
    }
    return text;
}

// Without a signed-in cloud user or an open database the removal never answers; the popup
// would wait behind the loader for good.
bool CanRemoveNode(const StorageManager* storage) {
    if (storage == nullptr || !CloudAuthHelper::IsLoggedIn()) return false;
    // The storage manager's own database is preferred; the current service is asked only when it
    // has none.
    const Platform::CloudDatabaseService& database =
        storage->database != nullptr ? *storage->database
                                     : Platform::CloudDatabaseService::Current();
    return database.IsOpen();
}

}  // namespace

// For "A{3}B{8}{9}D" the markers are found at 1, 5 and 8. The head is "A{3}", the red part "B{8}"
// and the tail "{9}D"; WithLineBreaks then replaces the markers. The tail starts at "{9}", so
// anything between "{8}" and "{9}" is not copied.
std::string DeleteAccountPopup::MarkUpWarning(const std::string& warning) {
    const size_t redFrom = warning.find(kRedFrom);
    const size_t redTo = warning.find(kRedTo);
    const size_t afterRed = warning.find(kAfterRed);
    // The markers must all be present, in this order and without overlap. This keeps the unsigned
    // length of the red part below from wrapping round.
    if (redFrom == std::string::npos || redTo == std::string::npos ||
        afterRed == std::string::npos || redTo < redFrom + kRedFrom.size() ||
        afterRed < redTo + kRedTo.size()) {
        // Left with its placeholders the player would read "{0}".
        return WithLineBreaks(warning);
    }
    const size_t middleStart = redFrom + kRedFrom.size();
    std::string marked = warning.substr(0, middleStart);
    marked += kRedOpen;
    marked += warning.substr(middleStart, redTo + kRedTo.size() - middleStart);
    marked += kRedClose;
    marked += warning.substr(afterRed);
    return WithLineBreaks(std::move(marked));
}

void DeleteAccountPopup::Start() {
    // Kept as a member, the id is still at hand after the cloud user is gone, when the local
    // profile and the prefs are reset by it.
    userId = CloudAuthHelper::UserId();
}

void DeleteAccountPopup::OnEnable() {
    PopupBaseClass::OnEnable();
    // The success path leaves the flag set, so each show clears it for a new run.
    isInProcess = false;
    RemoveListeners();
    SetListeners();
    // The listener is already attached here; a notifying change would run OnToggleChanged and pass
    // the reset off as a tap.
    if (Platform::Toggle* box = toggle.Get()) box->SetIsOnWithoutNotify(false);
    StartCoroutine(ColourAgreeAfterDelay());
    StartCoroutine(FillTextsAfterDelay());
}

void DeleteAccountPopup::OnDisable() {
    RemoveListeners();
}

void DeleteAccountPopup::SetListeners() {
    if (Platform::Button* close = btnClose.Get()) {
        close->onClick.Add(this, &DeleteAccountPopup::OnClickClose);
    }
    if (Platform::Button* agree = btnIAgree.Get()) {
        agree->onClick.Add(this, &DeleteAccountPopup::OnClickedIAgreeButton);
    }
    if (Platform::Toggle* box = toggle.Get()) {
        box->onValueChanged.Add(this, &DeleteAccountPopup::OnToggleChanged);
    }
}

void DeleteAccountPopup::RemoveListeners() {
    if (Platform::Button* close = btnClose.Get()) {
        close->onClick.Remove(this, &DeleteAccountPopup::OnClickClose);
    }
    if (Platform::Button* agree = btnIAgree.Get()) {
        agree->onClick.Remove(this, &DeleteAccountPopup::OnClickedIAgreeButton);
    }
    if (Platform::Toggle* box = toggle.Get()) {
        box->onValueChanged.Remove(this, &DeleteAccountPopup::OnToggleChanged);
    }
}

// The box is read when the wait ends, so a tick made within the 0.1 s gets the checked colour.
Platform::Routine DeleteAccountPopup::ColourAgreeAfterDelay() {
    co_await Platform::WaitForSecondsRealtime{kColourAgreeDelaySeconds};
    SetAgreeButtonColour();
}

Platform::Routine DeleteAccountPopup::FillTextsAfterDelay() {
    co_await Platform::WaitForSecondsRealtime{kFillTextsDelaySeconds};
    SetWarningText();
}

void DeleteAccountPopup::SetWarningText() {
    if (Platform::Text* idLabel = txtUserId.Get()) {
        // The word tables are written in each language's own case; sentence-casing them would
        // lower German nouns and every sentence after a line break, and raise words after commas.
        std::string label = LocalizationHandler::GetLocalizedString("user_id");
        label += ':';
        label += userId;
        idLabel->text = label;
    }
    if (Platform::Text* warning = txtWarning.Get()) {
        warning->text =
            MarkUpWarning(LocalizationHandler::GetLocalizedString("warning_of_delete_acc_pre"));
    }
}

void DeleteAccountPopup::SetAgreeButtonColour() {
    Platform::Button* agree = btnIAgree.Get();
    if (agree == nullptr) return;
    Platform::Image* image = agree->gameObject().GetComponent<Platform::Image>();
    if (image == nullptr) return;
    const Platform::Toggle* box = toggle.Get();
    // A missing box counts as unticked, in line with the agree handler, which refuses to start
    // without one.
    image->color = box != nullptr && box->IsOn() ? kAgreeCheckedColour : kAgreeUncheckedColour;
}

void DeleteAccountPopup::OnToggleChanged(bool) {
    // The colour follows the box even when the debounce swallows the tap's other work.
    InputManager::AcceptTap();
    SetAgreeButtonColour();
}

void DeleteAccountPopup::OnClickClose() {
    if (!InputManager::AcceptTap()) return;
    ClosePopup();
}

void DeleteAccountPopup::OnClickedIAgreeButton() {
    if (!InputManager::AcceptTap()) return;
    if (!IsInternetOn(true)) return;
    const Platform::Toggle* box = toggle.Get();
    if (box == nullptr || !box->IsOn() || isInProcess) return;
    isInProcess = true;
    // Asked once more after the flag is set. Offline now, the flag is taken back so that a later
    // tap can start the deletion.
    if (!IsInternetOn(false)) {
        isInProcess = false;
        return;
    }
    if (LoaderScript* loader = LoaderScript::Instance()) loader->ShowLoaderWithKey(kLoaderKey);
    // Must be pending before ProgressRoutine starts: the result left by an earlier run would end
    // its wait at once.
    cloudProgressDeleteStatus = kStatusPending;
    StartCoroutine(ProgressRoutine());
    StorageManager* storage = StorageManager::Instance();
    if (!CanRemoveNode(storage)) {
        LOG_WARNING("cloud", "the account cannot be deleted: no cloud user or no database");
        // Goes through the same path as a refused removal: the failure event is sent, and the
        // failed status makes ProgressRoutine hide the loader and show the message.
        OnNodeRemoved(false);
        return;
    }
    // The answer may come after this popup is gone.
    storage->RemoveUserData([popup = Platform::Handle<DeleteAccountPopup>(*this)](bool isRemoved) {
        if (DeleteAccountPopup* live = popup.Get()) live->OnNodeRemoved(isRemoved);
    });
}

// Records and reports the answer but shows nothing itself; ProgressRoutine sees the status change
// and carries on from there.
void DeleteAccountPopup::OnNodeRemoved(bool isRemoved) {
    if (!isRemoved) {
        isInProcess = false;
        cloudProgressDeleteStatus = kStatusFailed;
        SendFailed("");
        return;
    }
    cloudProgressDeleteStatus = kStatusOk;
    // The local data goes as soon as the node is gone, before the cloud user's deletion has been
    // answered. AuthenticationRoutine repeats the call once that succeeds.
    GameUserProfile::DeleteAllData(userId);
    CommonGameBus::OnStorageDataSynced.Invoke();
    if (sendDeleteDataSuccess) {
        sendDeleteDataSuccess();
    } else {
        EventHandler::LogEvent("delete_data_success");
    }
}

void DeleteAccountPopup::SendFailed(const std::string& reason) {
    if (sendDeleteDataFailed) {
        sendDeleteDataFailed(reason);
    } else {
        EventHandler::LogEvent("delete_data_failed", std::vector<EventParameter>{{"", reason}});
    }
}

// Joins the two steps: the cloud user is touched only after the node's removal has succeeded,
// since a failed removal ends the run here.
Platform::Routine DeleteAccountPopup::ProgressRoutine() {
    Platform::WaitWhile removing{[this] { return cloudProgressDeleteStatus == kStatusPending; }};
    co_await removing;
    if (cloudProgressDeleteStatus != kStatusOk) {
        isInProcess = false;
        ShowFailurePopup();
        co_return;
    }
    // Each run gets a new status, so a late answer to an earlier request writes into its own old
    // one and cannot end this wait. It has to be in place before AuthenticationRoutine starts,
    // which copies the pointer.
    cloudAuthDeleteStatus = std::make_shared<std::atomic<int>>(kStatusPending);
    StartCoroutine(AuthenticationRoutine());
    CloudAuthHelper* auth = CloudAuthHelper::Instance();
    // Checked again, as the sign-in may have ended while the node was being removed.
    if (auth == nullptr || !CloudAuthHelper::IsLoggedIn()) {
        // Nobody to delete: the helper would never answer.
        cloudAuthDeleteStatus->store(kStatusFailed);
        co_return;
    }
    // The callback holds the status alone and never the popup; the profile reset and all UI work
    // are left to AuthenticationRoutine.
    auth->DeleteUserAccount([status = cloudAuthDeleteStatus](bool isDeleted) {
        status->store(isDeleted ? kStatusOk : kStatusFailed);
    });
}

Platform::Routine DeleteAccountPopup::AuthenticationRoutine() {
    // The local copy ties this wait to the run that started it, even if the member is later given
    // a new status.
    const std::shared_ptr<std::atomic<int>> status = cloudAuthDeleteStatus;
    // Named, not a temporary of the co_await: GCC 12 destroys such a temporary twice, and this
    // one owns a share of the status.
    Platform::WaitWhile pending{[status] { return status->load() == kStatusPending; }};
    co_await pending;
    if (status->load() != kStatusOk) {
        isInProcess = false;
        ShowFailurePopup();
        co_return;
    }
    GameUserProfile::DeleteAllData(userId);
    ShowSuccessPopup();
}

// The loader is hidden first so that it does not cover the message. Without a UI controller the
// popup still goes away, only without the message.
void DeleteAccountPopup::ShowFailurePopup() {
    HideLoader();
    if (UIController* controller = UIController::Instance()) {
        controller->ShowInfoPopup(
            LocalizationHandler::GetLocalizedString("txtOops"),
            LocalizationHandler::GetLocalizedString("acc_delete_failed_message"));
    }
    // Deactivating the object also ends its routines, so both callers clear isInProcess before
    // coming here.
    gameObject().SetActive(false);
}

void DeleteAccountPopup::ShowSuccessPopup() {
    HideLoader();
    // With the current time stored, the last interstitial counts as shown just now.
    Prefs::SetAdsLastDisplayedInterstitial(CommonUtils::CurrentTimeInMilli());
    Prefs::SetShowRestoredPopupOnHomeScreen(false);
    Prefs::SetIsAllAcivementStatusFetched(false);
    // The profile is stored by user id, so without an id there is no entry to blank.
    if (!userId.empty()) Prefs::SetPlayerProfile(userId, "");
    // The account is already deleted at this point. A failed sign-out is only logged, so that the
    // event, the confirmation and the closing below still happen.
    try {
        if (SocialHandler* social = SocialHandler::Instance()) social->SignOut();
    } catch (const std::exception& error) {
        LOG_WARNING("social",
                    std::string("signing out after the deletion failed: ") + error.what());
    }
    CommonGameBus::OnUserDeletedEvent.Invoke();
    if (UIController* controller = UIController::Instance()) controller->ShowAccountDeletedPopup();
    ClosePopup();
}

}  // namespace Ondel
