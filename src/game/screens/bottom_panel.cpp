/*
 * Runs the home screen's bottom bar, from a tab press to the panel it opens. The click handlers
 * all end in PressTab, which ignores a tab whose panel is already active, reports the navigation,
 * and then either explains the lock or passes on to EnablePanel and SelectButton. Start measures
 * the home and shop tabs, and SelectButton lays out every tab from those sizes. Locks are
 * refreshed each frame from the stored level into the tabs' lock objects, which PressTab reads
 * back.
 */
#include "game/screens/bottom_panel.h"

#include "framework/base/ui_controller.h"
#include "game/config/remote_config_manager.h"
#include "game/core/audio_manager.h"
#include "framework/localization/localization_handler.h"
#include "game/core/game_events.h"
#include "game/core/player_pref_manager.h"
#include "game/screens/bud_tab_button.h"
#include "game/screens/emoji_shooter_shop.h"
#include "game/screens/home_panel.h"
#include "game/screens/leaderboard_canvas.h"
#include "game/screens/screen_texts.h"
#include "game/screens/shop_panel.h"
#include "platform/core/game_object.h"
#include "platform/tween/ease.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"

namespace Brolt {
namespace {

constexpr float kTabGrowSeconds = 0.2f;
constexpr float kIconSeconds = 0.3f;
constexpr float kLabelSeconds = 0.5f;
// Tested for equality only, so any other negative level would count as already reached.
constexpr int kNeverUnlocks = -1;

constexpr BottomPanel::Tab kTabs[] = {BottomPanel::Tab::Shop, BottomPanel::Tab::Ranking,
                                      BottomPanel::Tab::Home, BottomPanel::Tab::Upgrade,
                                      BottomPanel::Tab::Mystery};
// Analytics and navigation names, in bar order.
constexpr const char* kNavigationNames[] = {"game_shop_select", "leaderboard_select", "home_select",
                                            "emoji_shop_select", "extra_button_select"};

// Gives a tab's slot in the parallel tables of names, handlers, levels and handles, which must all
// keep the enum's order. Ranking is 1, for instance, and so picks "leaderboard_select".
int Index(BottomPanel::Tab tab) {
    return static_cast<int>(tab);
}

void PlayButtonSound() {
    if (AudioManager* audio = AudioManager::instance.Get()) {
        audio->Play(AudioManager::SoundType::ButtonClickSounds, audio->btnClick);
    }
}

}  // namespace

// Asks for the frame updates that Update needs to keep the locks current.
BottomPanel::BottomPanel() {
    ReceiveUpdates(Platform::kUpdate);
}

void BottomPanel::Start() {
    BUDTabButton* home = homeTab.Get();
    BUDTabButton* shop = shopTab.Get();
    // The home tab serves as the model of the selected look and the shop tab as that of the
    // unselected one, so the scene must start with home highlighted. If a tab or one of its rects
    // is missing, the values from the header stay.
    if (home != nullptr && home->RectTrans() != nullptr && home->IconRectTrans() != nullptr) {
        buttonSelected = home->RectTrans()->SizeDelta();
        iconPosSelected = home->IconRectTrans()->AnchoredPosition();
        iconScaleSelected = home->IconRectTrans()->SizeDelta();
    }
    if (shop != nullptr && shop->RectTrans() != nullptr && shop->IconRectTrans() != nullptr) {
        buttonUnselected = shop->RectTrans()->SizeDelta();
        iconPosUnselected = shop->IconRectTrans()->AnchoredPosition();
        iconScaleUnselected = shop->IconRectTrans()->SizeDelta();
    }
    if (EmojiShooterShop* collection = upgradePanel.Get()) collection->Init();
    // The shop's free gem card resumes its refill countdown now, not on the tab's first opening.
    if (Platform::GameObject* shopObject = shopPanel.Get()) {
        if (ShopPanel* panel = shopObject->GetComponent<ShopPanel>()) panel->Init();
    }
    // Read before the first lock pass, so that pass already uses the configured level and not the
    // default of 5.
    upgradeUnlockLevel = RemoteConfigManager::EmojiShop().buttonUnlockLevel;
    UpdateTabLocks();
}

// Polling lets a newly stored level open its tab on the next frame, with no event needed.
void BottomPanel::Update() {
    UpdateTabLocks();
}

void BottomPanel::OnEnable() {
    SetListeners(true);
}

void BottomPanel::OnDisable() {
    SetListeners(false);
}

void BottomPanel::SetListeners(bool isAdding) {
    using Handler = void (BottomPanel::*)();
    // Indexed by Tab, so the handlers must stay in enum order or a button would open another tab's
    // panel.
    constexpr Handler kHandlers[] = {
        &BottomPanel::OnClick_ShopBtn, &BottomPanel::OnClick_RankingBtn,
        &BottomPanel::OnClick_HomeBtn, &BottomPanel::OnClick_UpgradeBtn,
        &BottomPanel::OnClick_MysteryBtn};
    for (Tab tab : kTabs) {
        BUDTabButton* button = TabButton(tab);
        if (button == nullptr || button->Btn() == nullptr) continue;
        // Removing first keeps a single registration per button, even if listeners are added twice
        // in a row; otherwise one press would run its handler twice.
        button->Btn()->onClick.Remove(this, kHandlers[Index(tab)]);
        if (isAdding) button->Btn()->onClick.Add(this, kHandlers[Index(tab)]);
    }
}

void BottomPanel::UpdateTabLocks() {
    for (Tab tab : kTabs) {
        if (BUDTabButton* button = TabButton(tab)) button->UnlockButton(IsUnlocked(tab));
    }
}

// The never-unlocks value is ruled out first because -1 would pass the comparison at any level
// from 0 up. With an unlock level of 5, a stored level of 4 is locked and 5 is open.
bool BottomPanel::IsUnlocked(Tab tab) const {
    const int unlockLevel = UnlockLevel(tab);
    return unlockLevel != kNeverUnlocks &&
           PlayerPrefManager::GetInt(PlayerPrefManager::CURRENT_LEVEL) >= unlockLevel;
}

// Builds the table on each call, so a change to a level field, such as the one made in Start,
// takes effect at once.
int BottomPanel::UnlockLevel(Tab tab) const {
    const int levels[] = {shopUnlockLevel, rankingUnlockLevel, homeUnlockLevel, upgradeUnlockLevel,
                          mysteryUnlockLevel};
    return levels[Index(tab)];
}

// Null when the tab's handle holds nothing, so callers check before use.
BUDTabButton* BottomPanel::TabButton(Tab tab) const {
    const Platform::Handle<BUDTabButton>* tabs[] = {&shopTab, &rankingTab, &homeTab, &upgradeTab,
                                                    &mysteryTab};
    return tabs[Index(tab)]->Get();
}

// The home and collection handles refer to components, so their game object is taken from them;
// the other three already are game objects. An unset panel gives null.
Platform::GameObject* BottomPanel::Panel(Tab tab) const {
    switch (tab) {
        case Tab::Home:
            return homePanel ? &homePanel->gameObject() : nullptr;
        case Tab::Upgrade:
            return upgradePanel ? &upgradePanel->gameObject() : nullptr;
        case Tab::Shop:
            return shopPanel.Get();
        case Tab::Ranking:
            return rankingPanel.Get();
        case Tab::Mystery:
            return mysteryPanel.Get();
    }
    return nullptr;
}

void BottomPanel::OnClick_ShopBtn() {
    PressTab(Tab::Shop);
}

void BottomPanel::OnClick_RankingBtn() {
    PressTab(Tab::Ranking);
}

void BottomPanel::OnClick_HomeBtn() {
    PressTab(Tab::Home);
}

void BottomPanel::OnClick_UpgradeBtn() {
    PressTab(Tab::Upgrade);
}

void BottomPanel::OnClick_MysteryBtn() {
    PressTab(Tab::Mystery);
}

void BottomPanel::OpenShopPanel() {
    OnClick_ShopBtn();
}

void BottomPanel::PressTab(Tab tab) {
    // Comes before the early return, so pressing the tab that is already open still clicks.
    PlayButtonSound();
    Platform::GameObject* panel = Panel(tab);
    // The active panel decides whether the player is already there. selectedScreen could not, as a
    // press on a locked tab changes it without opening anything.
    if (panel != nullptr && panel->ActiveSelf()) return;
    const std::string name = kNavigationNames[Index(tab)];
    // Recorded for a locked tab too: the press counts as a visit to it.
    GameEvents::NavigationMenu::TriggerEvent_BUDNavigation(name, selectedScreen);
    // Must follow the event, which needs the screen being left: going from home to the shop sends
    // "game_shop_select" with "home_select".
    selectedScreen = name;

    BUDTabButton* button = TabButton(tab);
    // Reads the lock overlay and not the level, so a tab without a lock object is never treated as
    // locked here.
    const bool isLocked =
        button != nullptr && button->LockObject() != nullptr && button->LockObject()->ActiveSelf();
    // A locked press leaves the open panel and the highlighted tab as they were.
    if (isLocked) {
        ShowLockedMessage(tab);
        return;
    }
    if (panel != nullptr) EnablePanel(*panel);
    if (button != nullptr) SelectButton(*button);
    if (tab == Tab::Shop) {
        GameEvents::GameShop::TriggerEvent_GameShopOpen("bud");
    } else if (tab == Tab::Ranking) {
        if (LeaderboardCanvas* board = leaderboardCanvas.Get()) {
            // Refreshes before scrolling, so the scroll looks for the player's entry in the
            // updated table.
            board->UpdateLeaderboard();
            board->ScrollDownToPlayerEntry();
        }
    }
}

// An unlock level of -1 gives the coming-soon text; a level of 5 gives the locked text formatted
// with "5".
void BottomPanel::ShowLockedMessage(Tab tab) const {
    const int unlockLevel = UnlockLevel(tab);
    const std::string text = unlockLevel == kNeverUnlocks
                                 ? Norvik::Localization::LocalizationHandler::GetLocalizedString(COMING_SOON_KEY)
                                 : LocalizedFormat(BUTTON_LOCKED_KEY, std::to_string(unlockLevel));
    if (Ondel::UIController* controller = Ondel::UIController::Instance()) {
        controller->ShowInfoPopup(text, text);
    }
}

// Hides all five before showing the one, so no two of them stay active, whichever was open before.
void BottomPanel::EnablePanel(Platform::GameObject& panel) {
    for (Tab tab : kTabs) {
        if (Platform::GameObject* each = Panel(tab)) each->SetActive(false);
    }
    panel.SetActive(true);
}

// Works in two passes: the first puts every tab, the chosen one included, into the unselected
// layout, and the second animates the chosen tab out of it.
void BottomPanel::SelectButton(BUDTabButton& tab) {
    for (Tab each : kTabs) {
        BUDTabButton* button = TabButton(each);
        if (button == nullptr) continue;
        if (Platform::RectTransform* rect = button->RectTrans()) {
            // Stops a tween left from an earlier selection, which would otherwise keep overwriting
            // the size set on the next line.
            Platform::DOKill(*rect);
            rect->SetSizeDelta(buttonUnselected);
        }
        if (Platform::RectTransform* icon = button->IconRectTrans()) {
            Platform::DOKill(*icon);
            icon->SetAnchoredPosition(iconPosUnselected);
            icon->SetSizeDelta(iconScaleUnselected);
        }
        if (Platform::Text* label = button->LabelText()) label->gameObject().SetActive(false);
        button->SelectButton(false);
    }
    if (Platform::RectTransform* rect = tab.RectTrans()) ScaleUpButton(*rect);
    if (Platform::RectTransform* icon = tab.IconRectTrans()) {
        // Position and size run side by side for the same time; only the position overshoots its
        // target before settling.
        Platform::DOAnchorPos(*icon, iconPosSelected, kIconSeconds)
            .SetEase(Platform::Ease::OutBack);
        Platform::DOSizeDelta(*icon, iconScaleSelected, kIconSeconds)
            .SetEase(Platform::Ease::Linear);
    }
    if (Platform::Text* label = tab.LabelText()) {
        Platform::Transform& labelTransform = label->transform();
        Platform::DOKill(labelTransform);
        label->gameObject().SetActive(true);
        // Starts from zero scale after the old tween is stopped, so the label grows from nothing
        // even when tabs are switched quickly.
        labelTransform.SetLocalScale(Platform::Vector3());
        Platform::DOScale(labelTransform, 1.0f, kLabelSeconds).SetEase(Platform::Ease::InOutBack);
    }
    tab.SelectButton(true);
}

// Needs no kill of its own, because SelectButton has already stopped the tweens on this rect.
void BottomPanel::ScaleUpButton(Platform::RectTransform& rect) {
    Platform::DOSizeDelta(rect, buttonSelected, kTabGrowSeconds);
}

void BottomPanel::ShowHomePanel() {
    Platform::GameObject* panel = Panel(Tab::Home);
    BUDTabButton* button = TabButton(Tab::Home);
    // With the home panel already active, nothing is touched, not even the highlight.
    if (panel == nullptr || button == nullptr || panel->ActiveSelf()) return;
    EnablePanel(*panel);
    SelectButton(*button);
    // Bypassing PressTab means the name has to be set here, or the next navigation event would
    // report the wrong screen as its origin.
    selectedScreen = kNavigationNames[Index(Tab::Home)];
}

// Other names are ignored. The dot stays until its tab is selected.
void BottomPanel::ShowNotificIcon(const std::string& buttonName) {
    if (buttonName == "game_shop") {
        if (BUDTabButton* button = shopTab.Get()) button->ShowNotificIcon(true);
    } else if (buttonName == "emoji_shooter_shop") {
        if (BUDTabButton* button = upgradeTab.Get()) button->ShowNotificIcon(true);
    }
}

}  // namespace Brolt
