#pragma once

#include <array>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/vector.h"

namespace Platform {
class GameObject;
class RectTransform;
}  // namespace Platform

namespace Brolt {

class BUDTabButton;
class EmojiShooterShop;
class HomePanel;
class LeaderboardCanvas;

/// The home screen's five-tab bottom bar: it switches the full-screen panels (shop, ranking,
/// home, shooter collection, mystery) and locks each tab below its unlock level. The home
/// screen handler owns it.
class BottomPanel : public Platform::Behaviour {
public:
    /// Tabs in bar order; also the index of a tab's entry in the bar's tables.
    enum class Tab : int { Shop = 0, Ranking = 1, Home = 2, Upgrade = 3, Mystery = 4 };

    static constexpr const char* BUTTON_LOCKED_KEY = "Unlocks_at_txt";
    static constexpr const char* COMING_SOON_KEY = "Coming_soon_toast";

    Platform::Handle<Platform::GameObject> shopPanel;
    Platform::Handle<Platform::GameObject> rankingPanel;
    Platform::Handle<HomePanel> homePanel;
    Platform::Handle<EmojiShooterShop> upgradePanel;
    Platform::Handle<Platform::GameObject> mysteryPanel;
    Platform::Handle<BUDTabButton> shopTab;
    Platform::Handle<BUDTabButton> rankingTab;
    Platform::Handle<BUDTabButton> homeTab;
    Platform::Handle<BUDTabButton> upgradeTab;
    Platform::Handle<BUDTabButton> mysteryTab;
    /// The league table the ranking tab refreshes; set in the scene.
    Platform::Handle<LeaderboardCanvas> leaderboardCanvas;

    /// Captured from the home tab (selected) and the shop tab (unselected) at start.
    Platform::Vector2 buttonSelected{267.9051f, 187.92f};
    Platform::Vector2 buttonUnselected{197.4355f, 187.92f};
    Platform::Vector2 iconPosSelected;
    Platform::Vector2 iconScaleSelected;
    Platform::Vector2 iconPosUnselected;
    Platform::Vector2 iconScaleUnselected;

    /// -1: the tab never unlocks and is announced as coming soon.
    int shopUnlockLevel = 0;
    int rankingUnlockLevel = 1;
    int homeUnlockLevel = 0;
    /// Read from EmojiShop's buttonUnlockLevel at start.
    int upgradeUnlockLevel = 5;
    int mysteryUnlockLevel = -1;
    /// The navigation name of the tab chosen last.
    std::string selectedScreen = "home_select";

    BottomPanel();

    void OnClick_ShopBtn();
    void OnClick_RankingBtn();
    void OnClick_HomeBtn();
    void OnClick_UpgradeBtn();
    void OnClick_MysteryBtn();
    /// The shop tab's press; other screens send the player to the shop with it.
    void OpenShopPanel();
    /// "game_shop" shows the shop tab's dot, "emoji_shooter_shop" the collection tab's.
    void ShowNotificIcon(const std::string& buttonName);
    /// Deselects every tab at once, then grows `tab` and its icon and pops its label in.
    void SelectButton(BUDTabButton& tab);
    /// Hides the five panels and shows `panel`.
    void EnablePanel(Platform::GameObject& panel);
    void ScaleUpButton(Platform::RectTransform& rect);
    /// Back on the home tab without a sound or an event: every entry into the main menu.
    void ShowHomePanel();
    HomePanel* GetHomePanel() const { return homePanel.Get(); }

    /// Whether `tab` is open at the stored level.
    bool IsUnlocked(Tab tab) const;
    int UnlockLevel(Tab tab) const;
    BUDTabButton* TabButton(Tab tab) const;
    Platform::GameObject* Panel(Tab tab) const;

protected:
    void Start() override;
    /// The tab locks, from the stored level.
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void PressTab(Tab tab);
    void ShowLockedMessage(Tab tab) const;
    void UpdateTabLocks();
    void SetListeners(bool isAdding);
};

}  // namespace Brolt
