#include "framework/services/profile/game_user_profile.h"

#include <charconv>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

#include "framework/base/common_utils.h"
#include "framework/base/game_extension.h"
#include "framework/base/json_record.h"
#include "framework/base/saturating_math.h"
#include "framework/services/prefs.h"
#include "framework/services/remote_config/iap_catalogue.h"
#include "platform/core/log.h"
#include "platform/core/run_state.h"
#include "platform/store/player_prefs.h"

namespace Ondel {
namespace {

using Json = nlohmann::json;

constexpr int kModeTutorialCongratulated = 2;
constexpr int kRemovedByRemoveAdsProduct = 1;
constexpr int kRemovedByOtherProduct = 0;

struct ProfileHooks {
    ProfileSignIn* signIn = nullptr;
    ProfileStorageSync* storageSync = nullptr;
};

ProfileHooks& Hooks() {
    static ProfileHooks hooks;
    return hooks;
}
const Platform::RunState::Entry profileHooksRunState("GameUserProfile hooks",
                                                     [] { Hooks() = ProfileHooks{}; });

template <class I>
std::optional<I> ParseWholeText(std::string_view text) {
    I number{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

/// A cloud value as an integer: a JSON integer in range, or text of one; anything else is 0.
template <class I>
I ParseCloudInteger(const Json& value) {
    if (value.is_string()) {
        return ParseWholeText<I>(value.get_ref<const std::string&>()).value_or(I{0});
    }
    if (value.is_number_integer() || value.is_number_float()) {
        try {
            I number{};
            JsonRecord::Read(value, number);
            return number;
        } catch (const JsonRecord::WrongType&) {
        }
    }
    return I{0};
}

std::string CloudText(const Json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

/// The cloud node as a map; anything but a JSON object reads as an empty one.
Json ParseCloudObject(std::string_view json) {
    Json parsed = Json::parse(json.begin(), json.end(), nullptr, false);
    return parsed.is_object() ? parsed : Json::object();
}

/// "<day>-<ms>" from a cloud "dr" that holds a "-": each part that is not a number counts 0,
/// and a negative time gives "".
std::string MergedDailyReward(const std::string& text) {
    const std::size_t dash = text.find('-');
    const std::string_view dayText = std::string_view(text).substr(0, dash);
    std::string_view millisText = std::string_view(text).substr(dash + 1);
    millisText = millisText.substr(0, millisText.find('-'));
    const int day = ParseWholeText<int>(dayText).value_or(0);
    const int64_t millis = ParseWholeText<int64_t>(millisText).value_or(0);
    if (millis < 0) return "";
    return std::to_string(day) + "-" + std::to_string(millis);
}

}  // namespace

UserProfile GameUserProfile::uData;
bool GameUserProfile::isGuest = true;
std::unique_ptr<GameUserProfile> GameUserProfile::_instance;
const Platform::RunState::Entry gameUserProfileRunState("GameUserProfile", &GameUserProfile::Reset);

GameUserProfile& GameUserProfile::Instance() {
    if (_instance == nullptr) {
        _instance.reset(new GameUserProfile());
        Load();
    }
    return *_instance;
}

void GameUserProfile::Load() {
    uData = ReadStored(isGuest, CurrentUserId());
    if (!isGuest) return;
    Economy& economy = uData.e;
    if (economy.pc > 0) {
        economy.c = SaturatingMath::Add(economy.c, economy.pc);
        economy.pc = 0;
    }
    if (uData.m.w > 0) uData.m.w = kModeTutorialCongratulated;
    SaveJson();
}

UserProfile GameUserProfile::ReadStored(bool isGuestProfile, std::string_view userId) {
    const std::string text =
        isGuestProfile ? Prefs::GuestProfile() : Prefs::GetPlayerProfile(userId);
    if (text.empty()) return UserProfile{};
    std::optional<UserProfile> stored = JsonRecord::TryReadText<UserProfile>(text);
    if (stored.has_value()) return std::move(*stored);
    // The record starts anew, as a text that does not read gives defaults; the text itself is
    // kept before the next save writes over it. The profile holds no secrets, but the log gets
    // only its size and where it went.
    const std::string keptKey = isGuestProfile ? Prefs::KeepBrokenGuestProfile(text)
                                               : Prefs::KeepBrokenPlayerProfile(userId, text);
    LOG_WARNING("profile", "the stored profile (" + std::to_string(text.size()) +
                               " bytes) does not read as a profile; starting a new one, the "
                               "text is kept under " +
                               keptKey);
    return UserProfile{};
}

bool GameUserProfile::IsLoggedIn() {
    const ProfileSignIn* signIn = Hooks().signIn;
    return signIn != nullptr && signIn->IsLoggedIn();
}

std::string GameUserProfile::CurrentUserId() {
    const ProfileSignIn* signIn = Hooks().signIn;
    return signIn != nullptr ? signIn->UserId() : std::string();
}

ProfileStorageSync* GameUserProfile::SignedInStorageSync() {
    return IsLoggedIn() ? Hooks().storageSync : nullptr;
}

int GameUserProfile::Coins() {
    Instance();
    return uData.e.c;
}

void GameUserProfile::SetCoins(int coins) {
    Instance();
    uData.e.c = coins;
    SaveJson();
    if (ProfileStorageSync* storageSync = SignedInStorageSync()) {
        storageSync->WriteCoins(coins, uData.a.c);
    }
}

int GameUserProfile::InvestedCoin() {
    Instance();
    return uData.a.c;
}

void GameUserProfile::SetInvestedCoin(int investedCoin) {
    Instance();
    uData.a.c = investedCoin;
    SaveJson();
}

std::string GameUserProfile::DailyRewardData() {
    Instance();
    return uData.dr;
}

void GameUserProfile::SetDailyRewardData(std::string_view value) {
    Instance();
    if (value.empty()) return;
    uData.dr = value;
    SaveJson();
    if (ProfileStorageSync* storageSync = SignedInStorageSync()) {
        storageSync->WriteDailyRewards(uData.dr);
    }
}

int GameUserProfile::AddPendingCoins() {
    Instance();
    return uData.e.pc;
}

void GameUserProfile::SetAddPendingCoins(int pendingCoins) {
    Instance();
    uData.e.pc = pendingCoins;
    SaveJson();
}

bool GameUserProfile::IsAdsRemoved() {
    return Prefs::AdsRemovedBy() == kRemovedByRemoveAdsProduct;
}

void GameUserProfile::SetRemoveAds(bool state, std::string_view productKey) {
    if (!state) return;
    Instance();
    // An empty key names no product, even while the catalogue has no remove-ads entry.
    const std::string removeAdsKey = IapCatalogue::RemoveAdsKey();
    const bool isRemoveAdsProduct = !productKey.empty() && productKey == removeAdsKey;
    uData.e.ra = isRemoveAdsProduct ? kRemovedByRemoveAdsProduct : kRemovedByOtherProduct;
    Prefs::SetAdsRemovedBy(uData.e.ra);
    SaveJson();
    if (ProfileStorageSync* storageSync = SignedInStorageSync()) {
        storageSync->WriteRemoveAds(std::string(productKey));
    }
}

std::string GameUserProfile::GetJsonData() {
    Instance();
    return GameExtension::ToJson(uData);
}

void GameUserProfile::SaveJson() {
    const std::string json = GameExtension::ToJson(uData);
    if (isGuest) {
        Prefs::SetGuestProfile(json);
    } else {
        // After a cloud sign-out the id is "", and saves go to "k_" alone, as they always have.
        Prefs::SetPlayerProfile(CurrentUserId(), json);
    }
}

void GameUserProfile::SyncDataAfterLogin(std::string_view json) {
    Instance();
    isGuest = false;
    Prefs::SetAdsLastDisplayedInterstitial(CommonUtils::CurrentTimeInMilli());
    uData = ReadStored(false, CurrentUserId());
    const Json cloud = ParseCloudObject(json);

    if (auto achivements = cloud.find("a"); achivements != cloud.end()) {
        if (achivements->is_object()) {
            for (auto [name, field] :
                 {std::pair{"c", &AchivementsData::c}, std::pair{"sb", &AchivementsData::sb},
                  std::pair{"lb", &AchivementsData::lb}}) {
                if (auto value = achivements->find(name); value != achivements->end()) {
                    uData.a.*field = ParseCloudInteger<int32_t>(*value);
                }
            }
        }
        SaveJson();
    }

    bool hadPendingCoins = false;
    if (auto economy = cloud.find("e"); economy != cloud.end()) {
        if (economy->is_object()) {
            const auto coins = economy->find("c");
            if (coins != economy->end()) uData.e.c = ParseCloudInteger<int32_t>(*coins);
            if (auto pending = economy->find("pc"); pending != economy->end()) {
                hadPendingCoins = true;
                uData.e.c = SaturatingMath::Add(uData.e.c, ParseCloudInteger<int32_t>(*pending));
            }
            // The game's key is the balance and the profile its copy, so the key takes the
            // merged total, pending coins included; the game would otherwise show fewer coins
            // than the wallet and the cloud until its next write.
            if (coins != economy->end() || hadPendingCoins) {
                Platform::PlayerPrefs::SetInt(GameCoinKey, uData.e.c);
            }
            if (auto removeAds = economy->find("ra"); removeAds != economy->end()) {
                uData.e.ra = ParseCloudInteger<int32_t>(*removeAds);
            }
        }
        SaveJson();
    }

    if (auto dailyReward = cloud.find("dr"); dailyReward != cloud.end()) {
        const std::string text = CloudText(*dailyReward);
        if (text.find('-') != std::string::npos) {
            uData.dr = MergedDailyReward(text);
            SaveJson();
        }
    }

    if (hadPendingCoins) {
        if (ProfileStorageSync* storageSync = SignedInStorageSync()) {
            storageSync->WriteCoins(uData.e.c, -1);
            storageSync->ResetPendingCoins();
        }
    }
    SaveJson();
}

void GameUserProfile::DeleteAllData(std::string_view cloudUserId) {
    Instance();
    isGuest = true;
    uData = UserProfile{};
    if (!cloudUserId.empty()) Prefs::SetPlayerProfile(cloudUserId, "");
    Prefs::SetGuestProfile("");
    SaveJson();
}

void GameUserProfile::OnCoinsUpdatedListener(int coins) {
    Instance();
    if (isGuest) return;
    uData.e.c = coins;
    // The server's balance is the game's balance too; no wallet event, no write back.
    Platform::PlayerPrefs::SetInt(GameCoinKey, coins);
    SaveJson();
}

void GameUserProfile::OnRemoveAdsUpdatedListener(int removeAds) {
    Instance();
    if (isGuest) return;
    uData.e.ra = removeAds;
    SaveJson();
}

void GameUserProfile::OnDailyRewardsListener(std::string_view value) {
    Instance();
    if (value.empty()) return;
    uData.dr = value;
    SaveJson();
}

void GameUserProfile::OnAchivementListener(std::string_view json) {
    Instance();
    Json parsed = Json::parse(json.begin(), json.end(), nullptr, false);
    if (!parsed.is_object()) return;
    for (auto [name, field] :
         {std::pair{"c", &AchivementsData::c}, std::pair{"sb", &AchivementsData::sb},
          std::pair{"lb", &AchivementsData::lb}}) {
        if (auto value = parsed.find(name); value != parsed.end()) {
            uData.a.*field = ParseCloudInteger<int32_t>(*value);
        }
    }
    SaveJson();
}

void GameUserProfile::InstallSignIn(ProfileSignIn* signIn) {
    Hooks().signIn = signIn;
}

void GameUserProfile::InstallStorageSync(ProfileStorageSync* storageSync) {
    Hooks().storageSync = storageSync;
}

void GameUserProfile::Reset() {
    _instance.reset();
    uData = UserProfile{};
    isGuest = true;
    Hooks() = ProfileHooks{};
}

}  // namespace Ondel
