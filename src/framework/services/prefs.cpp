#include "framework/services/prefs.h"

#include "platform/core/run_state.h"
#include "platform/store/player_prefs.h"
#include "platform/store/preference_store.h"

namespace Ondel {
namespace {

using Platform::PlayerPrefs;

// The stored format: these strings are on players' devices and must not change.
constexpr std::string_view kVibrationKey = "k_IsVibrationEnabled";
constexpr std::string_view kSoundKey = "k_IsSoundEnabled";
constexpr std::string_view kMusicKey = "k_IsMusicEnabled";
constexpr std::string_view kNotificationKey = "k_IsNotificationEnabled";
constexpr std::string_view kConsentVerifiedKey = "consentVerified";
constexpr std::string_view kConsentAllowedKey = "consentAllowed";
constexpr std::string_view kATTDeterminedKey = "k_IsATTDetermined";
constexpr std::string_view kRateUsRatedKey = "k_IsRateUsRated";
constexpr std::string_view kRateUsValidationKey = "k_RateUsValidation";
constexpr std::string_view kFTUKey = "k_IsFTU";
constexpr std::string_view kStorageRestorePopupShownKey = "k_IsStorageRestorePopupShown";
constexpr std::string_view kAdsRemovedPopupShownKey = "k_IsAdsRemovedPopupShow";
constexpr std::string_view kAllAcivementStatusFetchedKey = "k_IsAllAcivementStatusFetched";
constexpr std::string_view kGuestProfileKey = "k_GuestProfile";
constexpr std::string_view kPlayerProfileKeyPrefix = "k_";
constexpr std::string_view kAdsRemovedByKey = "kk_IsAdsRemoved";
constexpr std::string_view kLanguageSelectedKey = "kk_HasLanguageSelected";
constexpr std::string_view kGameLanguageKey = "kk_GameLanguage";

// Appended to a profile key for the text it held when that text could not be read.
constexpr std::string_view kBrokenSuffix = ".broken";

constexpr int kAdsRemovedByNeverSet = -1;
constexpr int kLanguageSelectedNeverSet = -1;
constexpr std::string_view kDefaultGameLanguage = "English";
// Shaped like a real key (9 hex digits) so the ad layer accepts it; it names no account.
constexpr std::string_view kMediationAppKeyPlaceholder = "000000000";

struct RunFields {
    int64_t adsLastDisplayedInterstitial = 0;
    int currentCanvasOrder = 0;
    bool showRestoredPopupOnHomeScreen = false;
    std::string mediationAppKey{kMediationAppKeyPlaceholder};
};

RunFields& Run() {
    static RunFields fields;
    return fields;
}
const Platform::RunState::Entry prefsRunState("Prefs", &Prefs::ResetRunFields);

// Any stored int but 1 is false, so -1 "never set" defaults read false too.
bool ReadFlag(std::string_view key, int defaultValue) {
    return PlayerPrefs::GetInt(key, defaultValue) == 1;
}

void WriteFlag(std::string_view key, bool value) {
    PlayerPrefs::SetInt(key, value ? 1 : 0);
}

std::string PlayerProfileKey(std::string_view userId) {
    std::string key(kPlayerProfileKeyPrefix);
    key += userId;
    return key;
}

// A profile key holding an int (a hand edit through `brolt prefs set`) would read "" and be
// written over by the next save; as text it is kept like any other unreadable profile.
std::string ProfileText(std::string_view key) {
    const Platform::PreferenceStore* store = PlayerPrefs::InstalledStore();
    if (store != nullptr && store->KindOf(key) == Platform::PreferenceKind::Int) {
        return std::to_string(PlayerPrefs::GetInt(key));
    }
    return PlayerPrefs::GetString(key);
}

std::string KeepBrokenText(std::string_view profileKey, std::string_view text) {
    const std::string firstKey = std::string(profileKey).append(kBrokenSuffix);
    std::string key = firstKey;
    for (int copy = 2; PlayerPrefs::HasKey(key); ++copy) {
        if (PlayerPrefs::GetString(key) == text) return key;
        key = firstKey + "-" + std::to_string(copy);
    }
    PlayerPrefs::SetString(key, text);
    return key;
}

}  // namespace

void Prefs::ResetRunFields() {
    Run() = RunFields{};
}

bool Prefs::IsVibrationEnabled() {
    return ReadFlag(kVibrationKey, 1);
}
void Prefs::SetIsVibrationEnabled(bool isEnabled) {
    WriteFlag(kVibrationKey, isEnabled);
}
bool Prefs::IsSoundEnabled() {
    return ReadFlag(kSoundKey, 1);
}
void Prefs::SetIsSoundEnabled(bool isEnabled) {
    WriteFlag(kSoundKey, isEnabled);
}
bool Prefs::IsMusicEnabled() {
    return ReadFlag(kMusicKey, 1);
}
void Prefs::SetIsMusicEnabled(bool isEnabled) {
    WriteFlag(kMusicKey, isEnabled);
}
bool Prefs::IsNotificationEnabled() {
    return ReadFlag(kNotificationKey, 1);
}
void Prefs::SetIsNotificationEnabled(bool isEnabled) {
    WriteFlag(kNotificationKey, isEnabled);
}

bool Prefs::IsConsentVerified() {
    return ReadFlag(kConsentVerifiedKey, 0);
}
void Prefs::SetIsConsentVerified(bool isVerified) {
    WriteFlag(kConsentVerifiedKey, isVerified);
}
bool Prefs::IsConsentAllowed() {
    return ReadFlag(kConsentAllowedKey, 0);
}
void Prefs::SetIsConsentAllowed(bool isAllowed) {
    WriteFlag(kConsentAllowedKey, isAllowed);
}
bool Prefs::IsATTDetermined() {
    return ReadFlag(kATTDeterminedKey, 0);
}
void Prefs::SetIsATTDetermined(bool isDetermined) {
    WriteFlag(kATTDeterminedKey, isDetermined);
}
bool Prefs::IsRateUsRated() {
    return ReadFlag(kRateUsRatedKey, 0);
}
void Prefs::SetIsRateUsRated(bool isRated) {
    WriteFlag(kRateUsRatedKey, isRated);
}

std::string Prefs::RateUsValidation() {
    return PlayerPrefs::GetString(kRateUsValidationKey);
}
void Prefs::SetRateUsValidation(std::string_view history) {
    PlayerPrefs::SetString(kRateUsValidationKey, history);
}

bool Prefs::IsFTU() {
    return ReadFlag(kFTUKey, 0);
}
void Prefs::SetIsFTU(bool isFirstTimeUser) {
    WriteFlag(kFTUKey, isFirstTimeUser);
}
bool Prefs::IsStorageRestorePopupShown() {
    return ReadFlag(kStorageRestorePopupShownKey, 0);
}
void Prefs::SetIsStorageRestorePopupShown(bool isShown) {
    WriteFlag(kStorageRestorePopupShownKey, isShown);
}
bool Prefs::IsAdsRemovedPopupShown() {
    return ReadFlag(kAdsRemovedPopupShownKey, 0);
}
void Prefs::SetIsAdsRemovedPopupShown(bool isShown) {
    WriteFlag(kAdsRemovedPopupShownKey, isShown);
}
bool Prefs::IsAllAcivementStatusFetched() {
    return ReadFlag(kAllAcivementStatusFetchedKey, 0);
}
void Prefs::SetIsAllAcivementStatusFetched(bool isFetched) {
    WriteFlag(kAllAcivementStatusFetchedKey, isFetched);
}

std::string Prefs::GuestProfile() {
    return ProfileText(kGuestProfileKey);
}
void Prefs::SetGuestProfile(std::string_view json) {
    PlayerPrefs::SetString(kGuestProfileKey, json);
}
std::string Prefs::GetPlayerProfile(std::string_view userId) {
    return ProfileText(PlayerProfileKey(userId));
}
void Prefs::SetPlayerProfile(std::string_view userId, std::string_view json) {
    PlayerPrefs::SetString(PlayerProfileKey(userId), json);
}
std::string Prefs::KeepBrokenGuestProfile(std::string_view text) {
    return KeepBrokenText(kGuestProfileKey, text);
}
std::string Prefs::KeepBrokenPlayerProfile(std::string_view userId, std::string_view text) {
    return KeepBrokenText(PlayerProfileKey(userId), text);
}

int Prefs::AdsRemovedBy() {
    return PlayerPrefs::GetInt(kAdsRemovedByKey, kAdsRemovedByNeverSet);
}
void Prefs::SetAdsRemovedBy(int source) {
    PlayerPrefs::SetInt(kAdsRemovedByKey, source);
}
bool Prefs::HasLanguageSelected() {
    return ReadFlag(kLanguageSelectedKey, kLanguageSelectedNeverSet);
}
void Prefs::SetHasLanguageSelected(bool isSelected) {
    WriteFlag(kLanguageSelectedKey, isSelected);
}
std::string Prefs::GameLanguage() {
    return PlayerPrefs::GetString(kGameLanguageKey, kDefaultGameLanguage);
}
void Prefs::SetGameLanguage(std::string_view languageName) {
    PlayerPrefs::SetString(kGameLanguageKey, languageName);
}

int64_t Prefs::AdsLastDisplayedInterstitial() {
    return Run().adsLastDisplayedInterstitial;
}
void Prefs::SetAdsLastDisplayedInterstitial(int64_t utcMillis) {
    Run().adsLastDisplayedInterstitial = utcMillis;
}
int Prefs::CurrentCanvasOrder() {
    return Run().currentCanvasOrder;
}
void Prefs::SetCurrentCanvasOrder(int order) {
    Run().currentCanvasOrder = order;
}
bool Prefs::ShowRestoredPopupOnHomeScreen() {
    return Run().showRestoredPopupOnHomeScreen;
}
void Prefs::SetShowRestoredPopupOnHomeScreen(bool isShown) {
    Run().showRestoredPopupOnHomeScreen = isShown;
}
std::string Prefs::MediationAppKey() {
    return Run().mediationAppKey;
}
void Prefs::SetMediationAppKey(std::string_view appKey) {
    Run().mediationAppKey = appKey;
}

}  // namespace Ondel
