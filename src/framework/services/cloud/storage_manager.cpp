#include "framework/services/cloud/storage_manager.h"

#include <charconv>
#include <exception>
#include <nlohmann/json.hpp>

#include "framework/app/loader_script.h"
#include "framework/base/common_game_bus.h"
#include "framework/base/common_utils.h"
#include "framework/base/ui_controller.h"
#include "framework/monetization/daily_reward_manager.h"
#include "framework/services/cloud/cloud_auth_helper.h"
#include "framework/services/cloud/cloud_service_interface.h"
#include "framework/services/prefs.h"
#include "framework/services/profile/db_schema.h"
#include "framework/services/profile/game_user_profile.h"
#include "framework/services/remote_config/iap_catalogue.h"
#include "framework/services/social/social_handler.h"
#include "platform/core/log.h"

namespace Ondel {
namespace {

using Json = nlohmann::json;
using Platform::CloudDatabaseResult;

constexpr const char* kCheckProgressLoadingKey = "check_progress_loading";

std::string StatusText(const CloudDatabaseResult& result) {
    switch (result.status) {
        case CloudDatabaseResult::Status::Completed:
            return "completed";
        case CloudDatabaseResult::Status::Cancelled:
            return "cancelled";
        case CloudDatabaseResult::Status::Faulted:
            break;
    }
    return "faulted: " + result.error;
}

/// A listener's value as an int: a JSON integer, or text holding one; anything else is 0.
int ParseCloudInt(const Json& value) {
    if (value.is_number_integer()) {
        const auto number = value.get<int64_t>();
        if (number >= INT32_MIN && number <= INT32_MAX) return static_cast<int>(number);
        return 0;
    }
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        int number = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error == std::errc() && end == text.data() + text.size()) return number;
    }
    return 0;
}

/// Runs `apply` with the listener's value; an event without a value, or an empty node, is
/// ignored: an absent balance must not read as a balance of 0.
void HandleValueChange(const std::optional<std::string>& valueJson, void (*apply)(int)) {
    if (!valueJson.has_value()) return;
    try {
        const Json value = Json::parse(*valueJson, nullptr, false);
        if (value.is_discarded() || value.is_null()) return;
        apply(ParseCloudInt(value));
    } catch (const std::exception& error) {
        LOG_WARNING("cloud", std::string(StorageManager::mTAG) +
                                 "a value change could not be handled: " + error.what());
    }
}

}  // namespace

const char* const StorageManager::mTAG = "[StorageManager] ";

bool StorageManager::CanAccess() {
    return CloudAuthHelper::IsLoggedIn() && SocialHandler::IsAuthenticated();
}

void StorageManager::Awake() {
    SingletonMono<StorageManager>::Awake();
    if (Instance() != this) return;
    CloudAuthHelper::OnCloudLoginOutEvent.Remove(this, &StorageManager::OnCloudLoginOut);
    CloudAuthHelper::OnCloudLoginOutEvent.Add(this, &StorageManager::OnCloudLoginOut);
    GameUserProfile::InstallStorageSync(this);
    isInstalled = true;
}

void StorageManager::Start() {
    database = &Platform::CloudDatabaseService::Current();
    dataBaseRef = "";
    // Nothing here waits for the check: it only has to have run once.
    CloudServiceInterface::CheckDependency([] {});
}

void StorageManager::OnDestroy() {
    CloudAuthHelper::OnCloudLoginOutEvent.Remove(this, &StorageManager::OnCloudLoginOut);
    if (!isInstalled) return;
    // Whoever is signed in by now: the cloud sign-in may have gone first.
    if (coinsListener != 0) Database().RemoveValueListener(coinsListener);
    if (removeAdsListener != 0) Database().RemoveValueListener(removeAdsListener);
    GameUserProfile::InstallStorageSync(nullptr);
}

Platform::CloudDatabaseService& StorageManager::Database() const {
    return database != nullptr ? *database : Platform::CloudDatabaseService::Current();
}

std::optional<std::string> StorageManager::UserPath(const std::string& userId) const {
    if (!Platform::CloudDatabaseService::IsValidPathSegment(userId)) {
        // The id comes from the sign-in server; the database would read it as a path.
        LOG_WARNING("cloud", std::string(mTAG) + "the user id (" + std::to_string(userId.size()) +
                                 " characters) cannot name a node; nothing is sent");
        return std::nullopt;
    }
    std::string path = dataBaseRef.empty() ? std::string() : dataBaseRef + "/";
    return path + std::string(DBSchema::Node::Users) + "/" + userId;
}

Json StorageManager::GetCommonParam() {
    return Json{{std::string(DBSchema::Node::OS), DBSchema::Value::CurrentOS},
                {std::string(DBSchema::Node::VersionCode), DBSchema::Value::VersionCode()},
                {std::string(DBSchema::Node::TimeStamp), CommonUtils::CurrentTimeInMilli()}};
}

void StorageManager::WriteUserFields(const char* operation, const Json& fields) {
    const std::optional<std::string> path = UserPath(CloudAuthHelper::UserId());
    if (!path) return;
    Json update = GetCommonParam();
    update.update(fields);
    const std::string text = update.dump();
    LOG_INFO("cloud", std::string(mTAG) + operation + " " + text);
    Database().Update(*path, text, [operation](const CloudDatabaseResult& result) {
        const std::string line = std::string(mTAG) + operation + " " + StatusText(result);
        if (result.IsCompleted()) {
            LOG_INFO("cloud", line);
        } else {
            LOG_WARNING("cloud", line);
        }
    });
}

void StorageManager::WriteCoins(int balance, int currenlyUsed) {
    if (!CanAccess()) return;
    Json fields{{"e/c", balance}};
    const int invested = GameUserProfile::InvestedCoin();
    if (invested > 0) fields["a/c"] = invested;
    LOG_INFO("cloud", std::string(mTAG) + "coins used " + std::to_string(currenlyUsed));
    WriteUserFields("WriteCoins", fields);
}

void StorageManager::WriteRemoveAds(const std::string& productId) {
    if (!CanAccess()) return;
    const std::string removeAdsKey = IapCatalogue::RemoveAdsKey();
    if (productId.empty() || productId != removeAdsKey) return;
    WriteUserFields("WriteRemoveAds", Json{{"e/ra", 1}});
}

void StorageManager::ResetPendingCoins() {
    if (!CanAccess()) return;
    WriteUserFields("ResetPendingCoins", Json{{"e/pc", 0}});
}

void StorageManager::WriteDailyRewards(const std::string& value) {
    if (!CanAccess()) return;
    WriteUserFields("WriteDailyRewards", Json{{"dr", value}});
}

void StorageManager::FetchCurrentUserData(std::function<void(const std::string&)> callback) {
    std::optional<std::string> path;
    if (CanAccess()) path = UserPath(CloudAuthHelper::UserId());
    if (!path) {
        if (callback) callback("");
        return;
    }
    Database().Read(*path, [callback = std::move(callback)](const CloudDatabaseResult& result) {
        if (!result.IsCompleted()) {
            LOG_WARNING("cloud", std::string(mTAG) + "reading the user " + StatusText(result));
        }
        if (callback) callback(result.IsCompleted() ? result.json : std::string());
    });
}

void StorageManager::IsUserCreated(const std::string& userId,
                                   std::function<void(int, bool)> callback) {
    const std::optional<std::string> path = UserPath(userId);
    if (!path) {
        if (callback) callback(0, false);
        return;
    }
    Database().Read(*path + "/" + std::string(DBSchema::Node::OS),
                    [callback = std::move(callback)](const CloudDatabaseResult& result) {
                        const bool exists =
                            result.IsCompleted() && !result.json.empty() && result.json != "null";
                        if (!result.IsCompleted()) {
                            LOG_WARNING("cloud", std::string(mTAG) + "looking up the user " +
                                                     StatusText(result));
                        }
                        if (callback) callback(exists ? 1 : 0, exists);
                    });
}

void StorageManager::OnUserDataFetched(const std::string& rawJson) {
    GameUserProfile::SyncDataAfterLogin(rawJson);
    CommonGameBus::OnStorageDataSynced.Invoke();
    auto markNoticeShown = [] {
        if (UIController* controller = UIController::Instance()) {
            controller->ShowRestoredProgressPopup();
        }
        Prefs::SetIsStorageRestorePopupShown(true);
    };
    if (SocialHandler::isPreviousStatusChangedToSHowRestorePopup) {
        markNoticeShown();
        return;
    }
    if (Prefs::IsStorageRestorePopupShown() || !Prefs::IsATTDetermined()) return;
    if (DailyRewardManager::CheckForDailyReward()) {
        // The daily reward comes first; the notice waits for the home screen.
        Prefs::SetShowRestoredPopupOnHomeScreen(true);
        return;
    }
    Prefs::SetShowRestoredPopupOnHomeScreen(false);
    markNoticeShown();
}

void StorageManager::ToggleOnUpdateListener(bool shouldAdd) {
    const std::string userId = CloudAuthHelper::UserId();
    if (userId.empty()) return;
    Platform::CloudDatabaseService& db = Database();
    if (coinsListener != 0) db.RemoveValueListener(coinsListener);
    if (removeAdsListener != 0) db.RemoveValueListener(removeAdsListener);
    coinsListener = 0;
    removeAdsListener = 0;
    if (!shouldAdd) return;
    const std::optional<std::string> path = UserPath(userId);
    if (!path) return;
    const std::string economy = *path + "/" + std::string(DBSchema::Node::Economy) + "/";
    coinsListener = db.AddValueListener(
        economy + std::string(DBSchema::Node::Coins), [](const std::optional<std::string>& value) {
            HandleValueChange(value, &GameUserProfile::OnCoinsUpdatedListener);
        });
    removeAdsListener = db.AddValueListener(
        economy + std::string(DBSchema::Node::RemoveAds),
        [](const std::optional<std::string>& value) {
            HandleValueChange(value, &GameUserProfile::OnRemoveAdsUpdatedListener);
        });
}

void StorageManager::RemoveUserData(std::function<void(bool)> callback) {
    if (!CloudAuthHelper::IsLoggedIn() || !Database().IsOpen()) return;
    const std::optional<std::string> path = UserPath(CloudAuthHelper::UserId());
    if (!path) {
        if (callback) callback(false);
        return;
    }
    Database().Remove(*path, [callback = std::move(callback)](const CloudDatabaseResult& result) {
        if (!result.IsCompleted()) {
            LOG_WARNING("cloud", std::string(mTAG) + "removing the user " + StatusText(result));
        }
        if (callback) callback(result.IsCompleted());
    });
}

void StorageManager::OnCloudLoginOut(bool isLoggedIn) {
    if (!isLoggedIn) return;
    try {
        ToggleOnUpdateListener(true);
    } catch (const std::exception& error) {
        LOG_WARNING("cloud", std::string(mTAG) + "adding the listeners failed: " + error.what());
    }
    IsUserCreated(CloudAuthHelper::UserId(), [](int code, bool) {
        if (code != 1) {
            // A new user: its node comes with the first write.
            LoaderScript::HideIfPresent();
            return;
        }
        if (!Prefs::IsStorageRestorePopupShown()) {
            if (LoaderScript* loader = LoaderScript::Instance()) {
                loader->ShowLoaderWithKey(kCheckProgressLoadingKey);
            }
        }
        StorageManager* manager = Instance();
        if (manager == nullptr) return;
        manager->FetchCurrentUserData([](const std::string& json) {
            LoaderScript::HideIfPresent();
            if (json.empty()) return;
            if (StorageManager* current = Instance()) current->OnUserDataFetched(json);
        });
    });
}

}  // namespace Ondel
