#pragma once

#include <string>

#include "platform/services/sandbox/sandbox_ad_network_service.h"
#include "platform/services/sandbox/sandbox_store_service.h"

namespace App {

/// What the configuration file says about the app itself.
struct ServiceConfiguration {
    /// "Offline": true makes the network count as unreachable, as --offline does.
    bool isOffline = false;
    /// "AdConsentRequired": the sandbox advert-consent form is required.
    bool isAdConsentRequired = false;
    /// "AdFill", "AdLoadSeconds", "AdOpenFails", "AdInterstitialSeconds", "AdRewardedSeconds":
    /// how the sandbox advert network answers.
    Platform::SandboxAdSettings adSettings;
    /// "StoreOutcome": how the sandbox store answers purchases: "ask", "success", "failure"
    /// or "cancel".
    Platform::SandboxStoreOutcome storeOutcome = Platform::SandboxStoreOutcome::Ask;
    /// "StoreCurrency": the ISO code the sandbox store prices in.
    std::string storeCurrency = "USD";
    /// "RemoteConfigUrl": where the remote-configuration document is fetched (https, or http
    /// to a loopback address); "" keeps the registered defaults.
    std::string remoteConfigUrl;
    /// "AnalyticsUrl": where analytics batches are posted; "" keeps them queued.
    std::string analyticsUrl;
    /// "AuthUrl": the sign-in exchange; "" leaves the player signed out.
    std::string authUrl;
    /// "PlayerId" and "PlayerSecret": the desktop game-services player. The secret is never
    /// logged.
    std::string playerId;
    std::string playerSecret;
    /// "DatabaseUrl": the realtime database root; "" keeps the cloud off.
    std::string databaseUrl;
};

/// Reads the service configuration file (`--config FILE`, JSON) into the framework's settings:
/// web pages, support mail, test device ids, the ad-mediation key, the advert manager's
/// "AdUnitIds" (an object of "Banner", "Interstitial", "Rewarded") and "EnableTestAds", and the
/// store's licence key ("GoogleAPIKey", never logged), and the game services' "AchievementIds".
/// A missing, unreadable or malformed file is logged and the built-in placeholders stay in
/// force. An empty path means no file.
ServiceConfiguration LoadServiceConfiguration(const std::string& path);

}  // namespace App
