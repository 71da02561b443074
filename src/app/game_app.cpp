#include "app/game_app.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/app_config.h"
#include "app/bot/bot_input_source.h"
#include "app/scenes/ad_demo_scene_builder.h"
#include "app/scenes/field_builder.h"
#include "app/scenes/game_scene_builder.h"
#include "app/scenes/popup_demo_scene_builder.h"
#include "app/scenes/splash_scene_builder.h"
#include "app/scenes/store_demo_scene_builder.h"
#include "app/scenes/ui_demo_scene_builder.h"
#include "framework/localization/localization_handler.h"
#include "framework/services/analytics/event_handler.h"
#include "framework/services/profile/game_user_profile.h"
#include "framework/services/remote_config/iap_catalogue.h"
#include "game/core/game_coins.h"
#include "game/core/store_rewards.h"
#include "game/screens/cheat_console.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/run_state.h"
#include "platform/services/analytics/analytics_queue.h"
#include "platform/services/analytics/analytics_uploader.h"
#include "platform/services/analytics/http_analytics_sender.h"
#include "platform/services/desktop/desktop_device_services.h"
#include "platform/services/local/file_remote_config_service.h"
#include "platform/services/net/desktop_game_services_service.h"
#include "platform/services/net/http_client.h"
#include "platform/services/net/http_cloud_auth_service.h"
#include "platform/services/net/network_remote_config_service.h"
#include "platform/services/net/rest_cloud_database_service.h"
#include "platform/services/sandbox/sandbox_ad_consent_service.h"
#include "platform/services/sandbox/sandbox_ad_mediation_service.h"
#include "platform/services/sandbox/sandbox_ad_network_service.h"
#include "platform/services/sandbox/sandbox_attribution_service.h"
#include "platform/services/sandbox/sandbox_social_service.h"
#include "platform/services/sandbox/sandbox_store_service.h"
#include "platform/store/data_dir_lock.h"
#include "platform/store/player_prefs.h"
#include "platform/store/preference_store.h"

namespace App {
namespace {

// Beyond this many unsent events the oldest give way to new ones.
constexpr std::size_t kAnalyticsQueueCapacity = 10000;

constexpr const char* kLogFileName = "brolt.log";
// The banner keeps to the band below the floor line, with room to spare, so it never covers
// play.
constexpr float kBannerShareOfFloorBand = 0.6f;

float BannerBandFraction() {
    return FloorBandScreenFraction() * kBannerShareOfFloorBand;
}

// The sandbox store's console lists the built-in catalogue at its display prices: "$4.99" is
// 4.99 in whatever currency the store is run with.
std::vector<Platform::SandboxStorePrice> SandboxPriceSheet() {
    std::vector<Platform::SandboxStorePrice> prices;
    for (const Ondel::ProductInfo& product : Ondel::IapCatalogue::BuiltInProducts()) {
        std::string digits;
        for (char symbol : product.price) {
            if ((symbol >= '0' && symbol <= '9') || symbol == '.') digits += symbol;
        }
        prices.push_back({product.productId, std::strtod(digits.c_str(), nullptr)});
    }
    return prices;
}

}  // namespace

GameApp::GameApp(GameAppOptions appOptions) : options(std::move(appOptions)) {}

GameApp::~GameApp() {
    Shutdown();
}

bool GameApp::Boot() {
    if (isBooted) return true;
    std::error_code error;
    std::filesystem::create_directories(options.dataDir, error);
    if (error) {
        LOG_ERROR("app", "cannot create the data dir " + options.dataDir + ": " + error.message());
        return false;
    }
    // A second game would play on stale values and write over the first one's progress.
    dataDirLock = Platform::DataDirLock::Acquire(options.dataDir);
    if (dataDirLock->Result() == Platform::DataDirLock::Outcome::HeldByAnother) {
        long owner = dataDirLock->OwnerProcessId();
        LOG_ERROR("app", "brolt is already running with the data dir " + options.dataDir +
                             (owner != 0 ? " (process " + std::to_string(owner) + ")" : ""));
        dataDirLock.reset();
        return false;
    }
    if (!dataDirLock->IsHeld()) LOG_WARNING("app", dataDirLock->Problem());
    Platform::Log::OpenFile(options.dataDir + "/" + kLogFileName);
    // From here on every piece is torn down by Shutdown, also when a later step fails.
    isBooted = true;

    deviceServices = std::make_unique<Platform::DesktopDeviceServices>(options.isOffline);
    Platform::DeviceServices::Install(deviceServices.get());
    store = Platform::PreferenceStore::Open(options.dataDir);
    Platform::PlayerPrefs::Install(store.get());
    analyticsQueue = Platform::AnalyticsQueue::Open(options.dataDir, kAnalyticsQueueCapacity);
    Ondel::EventHandler::Install(analyticsQueue.get());
    Platform::RunState::ResetAll();
    // After the reset, which clears the console's switches.
    Brolt::CheatConsole::isAvailable = options.isCheats;
    Norvik::Localization::LocalizationHandler::SetRunLanguage(options.language);
    const ServiceConfiguration configuration = LoadServiceConfiguration(options.configFile);
    if (configuration.isOffline) deviceServices->SetOffline(true);
    adConsent = std::make_unique<Platform::SandboxAdConsentService>(
        store.get(), configuration.isAdConsentRequired);
    Platform::AdConsentService::Install(adConsent.get());
    Platform::SandboxAdSettings adSettings = configuration.adSettings;
    adSettings.bannerHeightFraction = BannerBandFraction();
    adNetwork = std::make_unique<Platform::SandboxAdNetworkService>(adSettings);
    Platform::AdNetworkService::Install(adNetwork.get());
    adMediation = std::make_unique<Platform::SandboxAdMediationService>();
    Platform::AdMediationService::Install(adMediation.get());
    Platform::SandboxStoreOptions storeOptions;
    storeOptions.outcome = configuration.storeOutcome;
    storeOptions.currencyCode = configuration.storeCurrency;
    storeOptions.prices = SandboxPriceSheet();
    storeOptions.store = store.get();
    storeService = std::make_unique<Platform::SandboxStoreService>(std::move(storeOptions));
    Platform::StoreService::Install(storeService.get());
    attribution = std::make_unique<Platform::SandboxAttributionService>();
    Platform::AttributionService::Install(attribution.get());
    social = std::make_unique<Platform::SandboxSocialService>();
    Platform::SocialService::Install(social.get());
    // One client for every online service; its completions arrive at the start of a frame.
    http = std::make_unique<Platform::HttpClient>();
    InstallRemoteConfig(configuration);
    if (!configuration.analyticsUrl.empty() && analyticsQueue) {
        analyticsSender =
            std::make_unique<Platform::HttpAnalyticsSender>(*http, configuration.analyticsUrl);
        analyticsUploader = std::make_unique<Platform::AnalyticsUploader>(
            *analyticsQueue, *analyticsSender, Platform::AnalyticsUploader::Policy{});
    }

    // Without a sign-in address the signed-out fallbacks stay, and the player is a guest.
    if (!configuration.authUrl.empty()) {
        gameServices = std::make_unique<Platform::DesktopGameServicesService>(
            *http, configuration.authUrl, configuration.playerId, configuration.playerSecret);
        Platform::GameServicesService::Install(gameServices.get());
        cloudAuth = std::make_unique<Platform::HttpCloudAuthService>(*http, configuration.authUrl);
        Platform::CloudAuthService::Install(cloudAuth.get());
    }
    // Without a database root the closed fallback stays and the profile is only local.
    if (!configuration.databaseUrl.empty()) {
        cloudDatabase =
            std::make_unique<Platform::RestCloudDatabaseService>(*http, configuration.databaseUrl);
        Platform::CloudDatabaseService::Install(cloudDatabase.get());
    }

    Platform::Engine& engine = Platform::Engine::Boot();
    uint64_t seed = options.seed ? *options.seed
                                 : static_cast<uint64_t>(Platform::Clock::Current().NowUtcMillis());
    Platform::Random::InitState(seed);
    engine.AddSystem(*http);
    // After the client, so a frame's answer is seen before that frame's send.
    if (analyticsUploader) engine.AddSystem(*analyticsUploader);
    Ondel::EventHandler::Start();
    // The wallet and the game's coins meet here, before any scene can spend or grant.
    Ondel::GameUserProfile::Instance();
    Brolt::GameCoins::InstallInWallet();
    Brolt::StoreRewards::InstallInListener();
    presentation = Presentation::Create(
        options.presentation, options.isAutoplay ? std::make_unique<BotInputSource>() : nullptr,
        {options.windowWidth, options.windowHeight});
    engine.Scenes().RegisterScene(kSplashSceneName, BuildSplashScene);
    engine.Scenes().RegisterScene(kGameSceneName, BuildGameScene);
    engine.Scenes().RegisterScene(kUiDemoSceneName, BuildUiDemoScene);
    engine.Scenes().RegisterScene(kPopupDemoSceneName, BuildPopupDemoScene);
    engine.Scenes().RegisterScene(kAdDemoSceneName, BuildAdDemoScene);
    engine.Scenes().RegisterScene(kStoreDemoSceneName, BuildStoreDemoScene);
    if (!presentation || !engine.Scenes().HasScene(options.firstScene)) {
        if (presentation) LOG_ERROR("app", "there is no scene called '" + options.firstScene + "'");
        Shutdown();
        return false;
    }
    engine.Scenes().LoadScene(options.firstScene);
    return true;
}

void GameApp::InstallRemoteConfig(const ServiceConfiguration& configuration) {
    if (!options.remoteConfigFile.empty()) {
        remoteConfig = std::make_unique<Platform::FileRemoteConfigService>(
            Platform::FileRemoteConfigService::FromFile(options.remoteConfigFile));
    } else if (!configuration.remoteConfigUrl.empty()) {
        // The manager fetches once the cloud SDK is ready; nothing waits for the answer.
        remoteConfig = std::make_unique<Platform::NetworkRemoteConfigService>(
            *http, configuration.remoteConfigUrl, store.get());
    } else {
        remoteConfig = std::make_unique<Platform::FileRemoteConfigService>(
            Platform::FileRemoteConfigService::Empty());
    }
    Platform::RemoteConfigService::Install(remoteConfig.get());
}

void GameApp::Shutdown() {
    if (!isBooted) return;
    if (Platform::Engine::IsBooted()) {
        // Scene objects go first, while the systems they use still exist.
        Platform::Engine::Current().FlushDestroys();
        Platform::Engine::Current().Scenes().UnloadAll();
        presentation.reset();
        if (analyticsUploader) Platform::Engine::Current().RemoveSystem(*analyticsUploader);
        if (http) Platform::Engine::Current().RemoveSystem(*http);
        Platform::Engine::Shutdown();
    }
    Platform::AdConsentService::Install(nullptr);
    adConsent.reset();
    Platform::AdNetworkService::Install(nullptr);
    adNetwork.reset();
    Platform::AdMediationService::Install(nullptr);
    adMediation.reset();
    Platform::StoreService::Install(nullptr);
    storeService.reset();
    Platform::AttributionService::Install(nullptr);
    attribution.reset();
    Platform::SocialService::Install(nullptr);
    social.reset();
    Platform::RunState::ResetAll();
    Ondel::EventHandler::Install(nullptr);
    // A batch in flight is given up, not awaited: it stays queued and goes out next start.
    analyticsUploader.reset();
    analyticsSender.reset();
    analyticsQueue.reset();
    Platform::PlayerPrefs::Install(nullptr);
    store.reset();
    // Only once the store is closed may another process take over the data dir.
    dataDirLock.reset();
    Platform::DeviceServices::Install(nullptr);
    deviceServices.reset();
    // The database closes its streams on the client; nothing is delivered any more, as the
    // engine is down.
    Platform::CloudDatabaseService::Install(nullptr);
    cloudDatabase.reset();
    // Then the client: what is still in flight is dropped, never delivered to a gone service.
    http.reset();
    Platform::GameServicesService::Install(nullptr);
    gameServices.reset();
    Platform::CloudAuthService::Install(nullptr);
    cloudAuth.reset();
    Platform::RemoteConfigService::Install(nullptr);
    remoteConfig.reset();
    Platform::Log::CloseFile();
    isBooted = false;
}

}  // namespace App
