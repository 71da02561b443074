#pragma once

#include <string>

namespace Ondel {

/// The cloud sign-in as the profile asks it. The cloud sign-in layer installs one with
/// GameUserProfile::InstallSignIn; with none installed nobody is signed in.
class ProfileSignIn {
public:
    virtual ~ProfileSignIn() = default;
    /// Whether the cloud authentication has a current user.
    virtual bool IsLoggedIn() const = 0;
    /// The current cloud user's id; "" when there is none (also after a sign-out).
    virtual std::string UserId() const = 0;
};

/// The cloud writes the profile asks for, one field at a time. The storage sync installs one
/// with GameUserProfile::InstallStorageSync and applies its own access rules (both sign-in
/// layers present). The profile calls these only while a cloud user is signed in; with none
/// installed the local profile is the only copy. Called on the main thread; they must not
/// call back into GameUserProfile before returning.
class ProfileStorageSync {
public:
    virtual ~ProfileStorageSync() = default;
    /// "e/c" = balance, and "a/c" = the invested total when it is above 0. `currenlyUsed` is
    /// only logged; -1 after a pending-coin merge.
    virtual void WriteCoins(int balance, int currenlyUsed) = 0;
    /// "e/ra" = 1, only when `productId` is the remove-ads product.
    virtual void WriteRemoveAds(const std::string& productId) = 0;
    /// "e/pc" = 0.
    virtual void ResetPendingCoins() = 0;
    /// "dr" = value.
    virtual void WriteDailyRewards(const std::string& value) = 0;
};

}  // namespace Ondel
