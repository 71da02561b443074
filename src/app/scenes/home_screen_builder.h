#pragma once

namespace Platform {
class GameObject;
}

namespace Brolt {
class BottomPanel;
class LeaderboardCanvas;
class MainMenuScreenHandler;
}  // namespace Brolt

namespace App {

/// Names of the home screen's elements, for tests, the bot and screenshots.
namespace HomeScreenNames {
inline constexpr const char* kBottomPanel = "BottomPanel";
inline constexpr const char* kHomePanel = "HomePanel";
inline constexpr const char* kShopPanel = "ShopPanel";
inline constexpr const char* kRankingPanel = "RankingPanel";
inline constexpr const char* kUpgradePanel = "ShooterCollection";
inline constexpr const char* kMysteryPanel = "MysteryPanel";
/// Tabs in bar order: shop, ranking, home, collection, mystery.
inline constexpr const char* kTabs[] = {"ShopTab", "RankingTab", "HomeTab", "ShooterTab",
                                        "MysteryTab"};
inline constexpr const char* kFireRateUpgrade = "FireRateUpgrade";
inline constexpr const char* kDamageUpgrade = "DamageUpgrade";
inline constexpr const char* kIncomeUpgrade = "IncomeUpgrade";
inline constexpr const char* kShooterUnlock = "ShooterUnlock";
inline constexpr const char* kCheatContainer = "CheatContainer";
inline constexpr const char* kCheatButton = "CheatButton";
}  // namespace HomeScreenNames

/// The home screen on the main menu's canvas: the five panels, the bottom bar with its tabs,
/// the home panel with the upgrades and Play, and the shooter-unlock banner. Sets
/// handler.bottomPanel.
Brolt::BottomPanel& BuildHomeScreen(Platform::GameObject& canvas,
                                    Brolt::MainMenuScreenHandler& handler,
                                    Brolt::LeaderboardCanvas* leaderboard);

}  // namespace App
