#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "framework/base/singleton_mono.h"
#include "framework/services/profile/profile_cloud.h"
#include "platform/services/cloud_database_service.h"

namespace Ondel {

/// Keeps the signed-in player's node "u/{id}" of the cloud database and the local profile
/// together: after each cloud sign-in it reads the node once and merges it, it writes each
/// changed field at once (one multi-path update each, no queue, no retry) and it follows the
/// server's changes of the balance and the remove-ads state. Nothing is read or written while
/// either sign-in layer is missing. A user id that cannot be one path segment makes no request
/// and is logged. Installed as the profile's storage sync while it lives.
class StorageManager : public SingletonMono<StorageManager>, public ProfileStorageSync {
public:
    /// Not used.
    bool isInitialisd = false;
    /// The root below which every path is taken; "" is the database's root.
    std::string dataBaseRef;
    /// Not owned: the database taken when this starts; null before.
    Platform::CloudDatabaseService* database = nullptr;
    /// Not used.
    bool isDepencyOk = false;
    static const char* const mTAG;

    /// Both the cloud user and the game-services player are signed in.
    static bool CanAccess();

    void WriteCoins(int balance, int currenlyUsed) override;
    void WriteRemoveAds(const std::string& productId) override;
    void ResetPendingCoins() override;
    void WriteDailyRewards(const std::string& value) override;

    /// The node's raw JSON; "" when access is off or the read fails or is cancelled.
    void FetchCurrentUserData(std::function<void(const std::string&)> callback);
    /// (1, true) when "u/{userId}/o" has a value, else (0, false).
    void IsUserCreated(const std::string& userId, std::function<void(int, bool)> callback);
    /// Merges the node into the profile, tells the bus, and settles the restore notice.
    void OnUserDataFetched(const std::string& rawJson);
    /// Removes the listeners on "e/c" and "e/ra", and adds them again when `shouldAdd`.
    void ToggleOnUpdateListener(bool shouldAdd);
    /// Deletes the node. No callback at all with nobody signed in or no database open;
    /// otherwise false on a failure, true once removed.
    void RemoveUserData(std::function<void(bool)> callback);
    /// "o", "v" and "ts" (UTC ms from the installed clock), built fresh for each write.
    static nlohmann::json GetCommonParam();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnCloudLoginOut(bool isLoggedIn);
    Platform::CloudDatabaseService& Database() const;
    /// "u/{id}" for the signed-in user, or nothing (logged) when the id cannot be a segment.
    std::optional<std::string> UserPath(const std::string& userId) const;
    /// One multi-path update of the signed-in user's node: the common fields and `fields`.
    void WriteUserFields(const char* operation, const nlohmann::json& fields);

    /// This copy is the profile's storage sync (a later copy destroys itself unused).
    bool isInstalled = false;
    Platform::CloudDatabaseService::ListenerId coinsListener = 0;
    Platform::CloudDatabaseService::ListenerId removeAdsListener = 0;
};

}  // namespace Ondel
