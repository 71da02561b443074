#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Ondel {

/// The framework's settings and small state. Persistent values live in Platform::PlayerPrefs:
/// getters read with their default, setters write at once. Booleans are stored as ints and read
/// true only when the int is 1. The run fields live for one boot of the app and are not stored.
/// No other framework class touches these keys. Main thread only.
class Prefs {
public:
    /// A fixed test user id that stands in for the signed-in user inside the editor.
    static constexpr std::string_view EditorCloudUserId = "editor_user_id";
    /// The consent popup writes 1 here directly when it is created; nothing reads it.
    static constexpr std::string_view ConsentRequiredKey = "ConsentRequired";

    /// Puts every run field back to its initial value. Boot calls it first.
    static void ResetRunFields();

    /// Default true.
    static bool IsVibrationEnabled();
    static void SetIsVibrationEnabled(bool isEnabled);
    /// Default true.
    static bool IsSoundEnabled();
    static void SetIsSoundEnabled(bool isEnabled);
    /// Default true.
    static bool IsMusicEnabled();
    static void SetIsMusicEnabled(bool isEnabled);
    /// Default true.
    static bool IsNotificationEnabled();
    static void SetIsNotificationEnabled(bool isEnabled);

    static bool IsConsentVerified();
    static void SetIsConsentVerified(bool isVerified);
    static bool IsConsentAllowed();
    static void SetIsConsentAllowed(bool isAllowed);
    /// True once the tracking-permission question has been settled.
    static bool IsATTDetermined();
    static void SetIsATTDetermined(bool isDetermined);
    /// While true, the rating popup is never shown again.
    static bool IsRateUsRated();
    static void SetIsRateUsRated(bool isRated);
    /// History of popup answers, "0" per close and "1" per accept. Default "".
    static std::string RateUsValidation();
    static void SetRateUsValidation(std::string_view history);
    static bool IsFTU();
    static void SetIsFTU(bool isFirstTimeUser);
    static bool IsStorageRestorePopupShown();
    static void SetIsStorageRestorePopupShown(bool isShown);
    static bool IsAdsRemovedPopupShown();
    static void SetIsAdsRemovedPopupShown(bool isShown);
    static bool IsAllAcivementStatusFetched();
    static void SetIsAllAcivementStatusFetched(bool isFetched);

    /// Profile JSON of a player who is not signed in. Default "". Both profile getters read an
    /// int that a hand edit left under the key as its decimal text, so the profile layer keeps
    /// it as a text it cannot read instead of writing over it.
    static std::string GuestProfile();
    static void SetGuestProfile(std::string_view json);
    /// Profile JSON of the signed-in user with that cloud user id, under "k_" + id. Default "".
    static std::string GetPlayerProfile(std::string_view userId);
    static void SetPlayerProfile(std::string_view userId, std::string_view json);
    /// Keeps `text`, a stored profile that could not be read, before the profile is written
    /// over: under the profile's key + ".broken", or ".broken-2", ".broken-3", ... when that
    /// holds another text already. A text kept before is not kept twice. Returns the key.
    static std::string KeepBrokenGuestProfile(std::string_view text);
    static std::string KeepBrokenPlayerProfile(std::string_view userId, std::string_view text);

    /// -1 never set, 1 removed by the remove-ads product, 0 set by any other product.
    static int AdsRemovedBy();
    static void SetAdsRemovedBy(int source);
    /// Default -1, which reads false.
    static bool HasLanguageSelected();
    static void SetHasLanguageSelected(bool isSelected);
    /// The name of the current LanguageType value. Default "English". A typed pair arrives
    /// with localization; this one keeps the stored format.
    static std::string GameLanguage();
    static void SetGameLanguage(std::string_view languageName);

    /// Run field: UTC ms when an interstitial was last shown or deemed shown. Initial 0.
    static int64_t AdsLastDisplayedInterstitial();
    static void SetAdsLastDisplayedInterstitial(int64_t utcMillis);
    /// Run field: the next drawing order handed to a popup or overlay. Initial 0.
    static int CurrentCanvasOrder();
    static void SetCurrentCanvasOrder(int order);
    /// Run field: announce a restored profile on the home screen. Initial false.
    static bool ShowRestoredPopupOnHomeScreen();
    static void SetShowRestoredPopupOnHomeScreen(bool isShown);
    /// Run field: the ad-mediation application key. Starts as a placeholder; boot sets the key
    /// from configuration (keys never live in code).
    static std::string MediationAppKey();
    static void SetMediationAppKey(std::string_view appKey);
};

}  // namespace Ondel
