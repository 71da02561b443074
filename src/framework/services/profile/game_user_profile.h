#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/base/base_class.h"
#include "framework/services/profile/profile_cloud.h"
#include "framework/services/profile/user_profile.h"

namespace Ondel {

/// The process-wide access point to the user profile. The profile is one JSON text in the
/// preference store, under "k_GuestProfile" for a guest and "k_" + the cloud user id once a
/// signed-in profile has been merged (SyncDataAfterLogin). Every change is saved at once; while
/// a cloud user is signed in, coins, the remove-ads state and the daily reward are also written
/// through the installed storage sync. A stored text that cannot be read loads as a new record;
/// the text itself is first kept under its key + ".broken" (Prefs::KeepBrokenGuestProfile) and
/// a warning names that key. Main thread only.
class GameUserProfile : public BaseClass {
public:
    /// The game's own coin key (its stored format): the balance itself, of which "e"."c" is
    /// the copy. A sign-in merge and a server change of the balance set it too. The framework may not see the game, so the name is repeated here; a game test
    /// holds the two equal.
    static constexpr std::string_view GameCoinKey = "playerCoin";

    /// The current profile. Read and change it through the operations below, which save.
    static UserProfile uData;
    /// True at start; false from SyncDataAfterLogin until DeleteAllData.
    static bool isGuest;

    /// Created on first use; creation loads the profile (and merges a guest's pending coins).
    static GameUserProfile& Instance();

    /// Whether the installed sign-in has a current cloud user; false when none is installed.
    static bool IsLoggedIn();

    /// The balance ("e"."c"). Setting it saves and, when signed in, writes the balance to the
    /// cloud. It raises no event: the wallet does.
    static int Coins();
    static void SetCoins(int coins);
    /// Coins spent through the wallet ("a"."c"). Setting it saves locally.
    static int InvestedCoin();
    static void SetInvestedCoin(int investedCoin);

    /// "dr"; "" when none.
    static std::string DailyRewardData();
    /// Ignores an empty value; otherwise stores and saves it, and writes "dr" when signed in.
    static void SetDailyRewardData(std::string_view value);

    /// "e"."pc". Setting it saves locally.
    static int AddPendingCoins();
    static void SetAddPendingCoins(int pendingCoins);

    /// True when Prefs::AdsRemovedBy is 1.
    static bool IsAdsRemoved();
    /// Nothing when `state` is false. Otherwise "e"."ra" and Prefs::AdsRemovedBy become 1 for
    /// the remove-ads product and 0 for any other key; saves, and writes the cloud when signed in.
    static void SetRemoveAds(bool state, std::string_view productKey);

    /// The profile as JSON.
    static std::string GetJsonData();
    /// Writes uData to "k_GuestProfile" while a guest, else to "k_" + the signed-in user id.
    static void SaveJson();

    /// Merges the raw JSON of the user's cloud node into the local signed-in profile: the
    /// cloud wins for every key it has, pending coins are added once and cleared on the server.
    static void SyncDataAfterLogin(std::string_view json);
    /// Back to an empty guest: clears the profile of `cloudUserId` (when not empty) and the
    /// guest profile, and saves the new record as the guest profile.
    static void DeleteAllData(std::string_view cloudUserId);

    /// Cloud changes, called by the storage sync. Coins and remove-ads apply to signed-in
    /// profiles only and raise nothing; coins also set the game's coin key.
    static void OnCoinsUpdatedListener(int coins);
    static void OnRemoveAdsUpdatedListener(int removeAds);
    /// Ignores an empty value.
    static void OnDailyRewardsListener(std::string_view value);
    /// Takes "c", "sb" and "lb" that parse as ints from a JSON object into "a".
    static void OnAchivementListener(std::string_view json);

    /// Not owned; null uninstalls. Each must outlive its installation.
    static void InstallSignIn(ProfileSignIn* signIn);
    static void InstallStorageSync(ProfileStorageSync* storageSync);

    /// Back to a fresh run: no instance (the next use loads again), a guest, nothing installed.
    static void Reset();

    /// A log tag; empty.
    std::string mTAG;

private:
    GameUserProfile() = default;

    static void Load();
    /// The signed-in user's id, or "" when nobody is signed in.
    static std::string CurrentUserId();
    static ProfileStorageSync* SignedInStorageSync();
    /// The stored profile under the guest key or that user's key; a text that does not read
    /// is kept aside first and gives a new record.
    static UserProfile ReadStored(bool isGuestProfile, std::string_view userId);

    static std::unique_ptr<GameUserProfile> _instance;
};

}  // namespace Ondel
