#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/presentation.h"

namespace Platform {
class DataDirLock;
class AnalyticsQueue;
class AnalyticsUploader;
class HttpAnalyticsSender;
class DesktopGameServicesService;
class HttpClient;
class RestCloudDatabaseService;
class HttpCloudAuthService;
class PreferenceStore;
class RemoteConfigService;
class DesktopDeviceServices;
class SandboxAdConsentService;
class SandboxAdMediationService;
class SandboxAdNetworkService;
class SandboxAttributionService;
class SandboxSocialService;
class SandboxStoreService;
}  // namespace Platform

namespace App {

struct ServiceConfiguration;

struct GameAppOptions {
    std::string dataDir;
    std::optional<uint64_t> seed;
    bool isOffline = false;
    /// The bot plays instead of the pointer.
    bool isAutoplay = false;
    /// The home panel shows the cheat console's button.
    bool isCheats = false;
    /// `--lang`: the language of this run only, never stored; empty: the usual choice.
    std::string language;
    std::string configFile;
    /// Values the remote-configuration service serves (JSON object); empty: none.
    std::string remoteConfigFile;
    PresentationMode presentation = PresentationMode::Headless;
    /// The window's or the offscreen frame's size in pixels; 0 keeps the portrait default.
    int windowWidth = 0;
    int windowHeight = 0;
    /// The scene loaded at boot: the game, or a showcase.
    std::string firstScene = "GameScene";
};

/// One boot of the whole game: log file, preference store, static services, engine and scenes.
/// Shutdown (or the destructor) takes all of it down again and, as Boot does, puts every static
/// that joined Platform::RunState back to its start, so the next boot in the same process
/// starts clean.
class GameApp {
public:
    explicit GameApp(GameAppOptions appOptions);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    /// False (with an error line) when the data dir cannot be used or another game runs on it.
    bool Boot();
    void Shutdown();
    bool IsBooted() const { return isBooted; }

    const GameAppOptions& Options() const { return options; }
    /// Input, tweens, audio and rendering of this boot; null before Boot.
    Presentation* GetPresentation() const { return presentation.get(); }

private:
    void InstallRemoteConfig(const ServiceConfiguration& configuration);

    GameAppOptions options;
    std::unique_ptr<Platform::DataDirLock> dataDirLock;
    std::unique_ptr<Platform::PreferenceStore> store;
    std::unique_ptr<Platform::AnalyticsQueue> analyticsQueue;
    std::unique_ptr<Platform::DesktopDeviceServices> deviceServices;
    std::unique_ptr<Platform::HttpClient> http;
    std::unique_ptr<Platform::HttpAnalyticsSender> analyticsSender;
    std::unique_ptr<Platform::AnalyticsUploader> analyticsUploader;
    std::unique_ptr<Platform::DesktopGameServicesService> gameServices;
    std::unique_ptr<Platform::HttpCloudAuthService> cloudAuth;
    std::unique_ptr<Platform::RestCloudDatabaseService> cloudDatabase;
    std::unique_ptr<Platform::RemoteConfigService> remoteConfig;
    std::unique_ptr<Platform::SandboxAdConsentService> adConsent;
    std::unique_ptr<Platform::SandboxAdNetworkService> adNetwork;
    std::unique_ptr<Platform::SandboxAdMediationService> adMediation;
    std::unique_ptr<Platform::SandboxStoreService> storeService;
    std::unique_ptr<Platform::SandboxAttributionService> attribution;
    std::unique_ptr<Platform::SandboxSocialService> social;
    std::unique_ptr<Presentation> presentation;
    bool isBooted = false;
};

}  // namespace App
