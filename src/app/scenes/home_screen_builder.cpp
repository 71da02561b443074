/*
 * Builds the contents of the menu canvas: a panel for each of the five tabs, the bottom bar that
 * holds the tabs, and the shooter unlock banner. BuildHomeScreen creates the panels first, then
 * the bar and finally the banner, and since later siblings draw on top, that order is also the
 * drawing order. The helpers add the game components and fill in their references, so the
 * components never need to search for their parts. Tabs are matched by index across the names, the
 * looks and the bar's fields. The home tab starts selected, and the menu handler receives the
 * finished bar.
 */
#include "app/scenes/home_screen_builder.h"

#include <string>
#include <string_view>

#include "app/scenes/menu_builder.h"
#include "app/scenes/shooter_shop_builder.h"
#include "app/scenes/shop_panel_builder.h"
#include "app/scenes/ui_kit.h"
#include "game/core/main_menu_screen_handler.h"
#include "game/entities/upgrade_button.h"
#include "game/screens/bottom_panel.h"
#include "game/screens/bud_tab_button.h"
#include "game/screens/emoji_shooter_shop.h"
#include "game/screens/home_panel.h"
#include "game/screens/leaderboard_canvas.h"
#include "game/screens/shop_panel.h"
#include "platform/core/game_object.h"
#include "platform/render/color.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace App {
namespace {

using Platform::Color;
using Platform::FontWeight;
using Platform::GameObject;
using Platform::RectTransform;
using Platform::Sprite;
using Platform::Vector2;

constexpr Color kBarColor = Color::FromBytes(34, 10, 50, 235);
constexpr Color kTabColor = Color::FromBytes(78, 40, 110);
constexpr Color kLockShade{0.0f, 0.0f, 0.0f, 0.55f};
constexpr Color kDotColor = Color::FromBytes(255, 64, 84);
constexpr Color kCardColor = Color::FromBytes(86, 46, 128, 235);
constexpr Color kCardRim = Color::FromBytes(151, 123, 239);
constexpr Color kPricePill = Color::FromBytes(30, 8, 44, 200);
constexpr Color kPanelShade = Color::FromBytes(40, 12, 58, 245);
constexpr Color kHintColor = Color::FromBytes(255, 214, 64);
constexpr Color kPlayShadow{0.0f, 0.0f, 0.0f, 0.3f};
constexpr Color kMutedText = Color::FromBytes(216, 204, 236);
constexpr Color kPlayGreen = Color::FromBytes(88, 204, 92);

// Bottom bar, reference units. The tab sizes are the bar's own defaults, so that the first
// selection tween starts from the sizes it captures.
constexpr float kBarHeight = 220.0f;
constexpr float kBarBottom = 0.0f;
// One selected tab, four others and four gaps take 267.9 + 4 * 197.4 + 4 * 6, about 1081.6 units,
// which already fills the 1080-unit bar. Wider tabs or a larger spacing would push the outer tabs
// off the screen.
constexpr Vector2 kTabSelected{267.9051f, 187.92f};
constexpr Vector2 kTabUnselected{197.4355f, 187.92f};
// The selected icon is lifted to make room for the label. The tab's middle is about 94 units up,
// so a 118-unit icon would reach down to 35; raised by 22 it ends at 57, near the top of the
// label's box, which covers 8 to 64.
constexpr Vector2 kIconSelectedPos{0.0f, 22.0f};
constexpr Vector2 kIconSelectedSize{118.0f, 118.0f};
constexpr Vector2 kIconUnselectedPos{0.0f, 0.0f};
constexpr Vector2 kIconUnselectedSize{96.0f, 96.0f};
constexpr float kTabSpacing = 6.0f;

// Home panel, from the top of the canvas.
constexpr float kTitleTop = 240.0f;
// The rows follow one another without overlap: level 700 to 816, score 830 to 900, upgrades 930 to
// 1280 and Play 1340 to 1550. On a canvas 1920 high the bottom bar begins at 1700, so 150 units
// stay free above it.
constexpr float kLevelTop = 700.0f;
constexpr float kScoreTop = 830.0f;
constexpr float kUpgradesTop = 930.0f;
// Three cards and two gaps take 3 * 310 + 2 * 30 = 990 units, which fits the row's width of 1040.
constexpr Vector2 kUpgradeSize{310.0f, 350.0f};
constexpr float kUpgradeSpacing = 30.0f;
constexpr float kPlayTop = 1340.0f;
constexpr Vector2 kPlaySize{620.0f, 210.0f};

struct TabLook {
    const char* emoji;
    const char* labelKey;
};
// The order is a contract: entry i belongs to HomeScreenNames::kTabs[i] and to tabs[i] in
// BuildHomeScreen. Reordering one of them alone would put the wrong icon and caption on a tab.
constexpr TabLook kTabLooks[] = {{"\U0001F6D2", "tab_shop"},
                                 {"\U0001F3C6", "tab_league"},
                                 {"\U0001F3E0", "tab_home"},
                                 {"\U0001F590", "tab_shooters"},
                                 {"\U0001F381", "tab_mystery"}};

// Anchors and pivot all sit at the bottom centre, so `bottom` is the distance from the parent's
// lower edge to the rect's own lower edge. Because the two anchors coincide, the size delta is the
// actual size and does not depend on the parent.
RectTransform& PlaceAtBottom(RectTransform& rect, float bottom, float width, float height) {
    rect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect.SetPivot({0.5f, 0.0f});
    rect.SetSizeDelta({width, height});
    rect.SetAnchoredPosition({0.0f, bottom});
    return rect;
}

Platform::Image& AddEmoji(GameObject& parent, const char* name, std::string_view emoji,
                          Vector2 center, float size) {
    RectTransform& rect = PlaceCentered(Platform::AddUIChild(parent, name), center, {size, size});
    return AddPicture(rect, Color::White(), Sprite::Emoji(emoji));
}

// The one flag isSelected decides the tab's size, its highlight, the icon's place and size, and
// whether the label shows, so a tab always starts in one consistent look. The index must be from 0
// to 4; it is used on the name and look tables unchecked.
Brolt::BUDTabButton& BuildTab(GameObject& bar, int index, bool isSelected) {
    RectTransform& rect = Platform::AddUIChild(bar, HomeScreenNames::kTabs[index]);
    rect.SetSizeDelta(isSelected ? kTabSelected : kTabUnselected);
    auto& tab = rect.gameObject().AddComponent<Brolt::BUDTabButton>();
    tab.rectTrans = rect;
    AddImage(FillParent(Platform::AddUIChild(rect.gameObject(), "Background"), 6.0f), kTabColor,
             Sprite::RoundedRect(0.28f));
    // Inset by 2 units where the plain background is inset by 6, so the highlight covers it
    // completely and makes the selected tab look slightly larger.
    RectTransform& selected =
        FillParent(Platform::AddUIChild(rect.gameObject(), "SelectedBackground"), 2.0f);
    tab.bgSelected = AddPicture(selected, kSelectionBlue, Sprite::RoundedRect(0.28f));
    selected.gameObject().SetActive(isSelected);

    RectTransform& icon = Platform::AddUIChild(rect.gameObject(), "Icon");
    PlaceCentered(icon, isSelected ? kIconSelectedPos : kIconUnselectedPos,
                  isSelected ? kIconSelectedSize : kIconUnselectedSize);
    AddPicture(icon, Color::White(), Sprite::Emoji(kTabLooks[index].emoji));
    tab.iconRectTrans = icon;

    RectTransform& label = Platform::AddUIChild(rect.gameObject(), "Label");
    // Shown only while the tab is selected, so as wide as the selected tab whatever its size.
    label.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    label.SetPivot({0.5f, 0.0f});
    // About 256 units wide, while an unselected tab is only 197. Tying the width to the tab's
    // current size would squeeze the caption while the tab is still growing.
    label.SetSizeDelta({kTabSelected.x - 12.0f, 56.0f});
    label.SetAnchoredPosition({0.0f, 8.0f});
    tab.labelText =
        AddLocalizedOutlinedText(label, kTabLooks[index].labelKey, FontWeight::Black, 35.0f, 3.0f);
    label.gameObject().SetActive(isSelected);

    RectTransform& dot = Platform::AddUIChild(rect.gameObject(), "Notification");
    // Anchored to the top right corner, so the dot stays in that corner when selection changes the
    // tab's width. Its centre is 30 units in and 26 down with a radius of 23, so it stays just
    // inside the tab.
    dot.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    dot.SetPivot({0.5f, 0.5f});
    dot.SetSizeDelta({46.0f, 46.0f});
    dot.SetAnchoredPosition({-30.0f, -26.0f});
    AddPicture(dot, kDotColor, Sprite::Circle());
    AddOutlinedText(FillParent(Platform::AddUIChild(dot.gameObject(), "Mark")), "!",
                    FontWeight::Black, 34.0f, 2.0f);
    dot.gameObject().SetActive(false);
    tab.notificObject = dot.gameObject();

    // Added after the icon, label and dot, so its dark shade lies over all of them when the tab is
    // locked.
    RectTransform& lock = FillParent(Platform::AddUIChild(rect.gameObject(), "Lock"), 6.0f);
    AddPicture(lock, kLockShade, Sprite::RoundedRect(0.28f));
    AddEmoji(lock.gameObject(), "Padlock", "\U0001F512", {0.0f, 0.0f}, 76.0f);
    lock.gameObject().SetActive(false);
    tab.lockObject = lock.gameObject();

    // The button shares the tab's root object, so the whole tab takes the press and not only its
    // icon.
    tab.btn = rect.gameObject().AddComponent<Platform::Button>();
    return tab;
}

// Builds one upgrade card and returns its component with the texts, ad badge and button already
// connected. The card has to be a child of the row, whose layout group sets its position; only the
// size is set here.
Brolt::UpgradeButton& BuildUpgradeButton(GameObject& row, const char* name, std::string_view emoji,
                                         const char* titleKey) {
    RectTransform& rect = Platform::AddUIChild(row, name);
    rect.SetSizeDelta(kUpgradeSize);
    auto& upgrade = rect.gameObject().AddComponent<Brolt::UpgradeButton>();
    // The root carries the rim colour and the face on top is inset by 8 units, so what stays
    // visible around it forms the border.
    AddImage(rect, kCardRim, Sprite::RoundedRect(0.16f));
    AddPicture(FillParent(Platform::AddUIChild(rect.gameObject(), "Face"), 8.0f), kCardColor,
               Sprite::RoundedRect(0.15f));
    AddEmoji(rect.gameObject(), "Icon", emoji, {0.0f, 100.0f}, 110.0f);
    AddLocalizedOutlinedText(PlaceCentered(Platform::AddUIChild(rect.gameObject(), "Title"),
                                           {0.0f, 22.0f}, {290.0f, 60.0f}),
                             titleKey, FontWeight::Black, 40.0f, 3.0f, kTitleYellow);
    // The percentages and the price are starting texts only; the component keeps these text
    // objects so that it can write the real values into them.
    upgrade.currentText = AddText(PlaceCentered(Platform::AddUIChild(rect.gameObject(), "Current"),
                                                {-72.0f, -40.0f}, {130.0f, 50.0f}),
                                  "100%", FontWeight::Bold, 38.0f, kMutedText);
    AddText(PlaceCentered(Platform::AddUIChild(rect.gameObject(), "Arrow"), {0.0f, -40.0f},
                          {40.0f, 50.0f}),
            "\u00BB", FontWeight::Black, 38.0f, kMutedText);
    upgrade.upgradeText = AddText(PlaceCentered(Platform::AddUIChild(rect.gameObject(), "Next"),
                                                {72.0f, -40.0f}, {130.0f, 50.0f}),
                                  "110%", FontWeight::Black, 40.0f, kPlayGreen);

    RectTransform& pill = PlaceCentered(Platform::AddUIChild(rect.gameObject(), "PricePill"),
                                        {0.0f, -120.0f}, {250.0f, 76.0f});
    AddPicture(pill, kPricePill, Sprite::Capsule());
    RectTransform& coin = PlaceCentered(Platform::AddUIChild(pill.gameObject(), "Coin"),
                                        {-84.0f, 0.0f}, {52.0f, 52.0f});
    AddPicture(coin, kTitleYellow, Sprite::Circle());
    upgrade.upgradePriceText =
        AddOutlinedText(PlaceCentered(Platform::AddUIChild(pill.gameObject(), "Price"),
                                      {24.0f, 0.0f}, {170.0f, 70.0f}),
                        "1", FontWeight::Black, 44.0f, 3.0f);

    RectTransform& ad = Platform::AddUIChild(rect.gameObject(), "AdIcon");
    // The badge is centred 18 units in from the card's top right corner with a radius of 42, so it
    // sticks out 24 units. The gap between cards is 30, which leaves 6 units before the next card;
    // a bigger badge would run into it.
    ad.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    ad.SetPivot({0.5f, 0.5f});
    ad.SetSizeDelta({84.0f, 84.0f});
    ad.SetAnchoredPosition({-18.0f, -18.0f});
    upgrade.adIconImg = AddPicture(ad, kDotColor, Sprite::Circle());
    AddPicture(FillParent(Platform::AddUIChild(ad.gameObject(), "Video"), 14.0f), Color::White(),
               Sprite::Emoji(U'\U0001F3AC'));
    // The badge starts hidden; the component holds its image, and the video icon is a child that
    // appears and disappears with it.
    ad.gameObject().SetActive(false);
    upgrade.btn = rect.gameObject().AddComponent<Platform::Button>();
    return upgrade;
}

// The hint beside the first upgrade: a word and an arrow, until the first upgrade. The other
// two buttons only come later, so the space beside it is free.
GameObject& BuildUpgradeIntro(GameObject& upgrade) {
    // Placed relative to the card's centre: 155 for half the card plus 130 gives 285, so the
    // 240-unit box starts at 165, which is 10 units beyond the card's edge. As a child of the card
    // it moves along when the layout shifts the card.
    RectTransform& hint = PlaceCentered(Platform::AddUIChild(upgrade, "UpgradeIntro"),
                                        {kUpgradeSize.x * 0.5f + 130.0f, 20.0f}, {240.0f, 200.0f});
    AddLocalizedOutlinedText(PlaceCentered(Platform::AddUIChild(hint.gameObject(), "Word"),
                                           {0.0f, 56.0f}, {300.0f, 60.0f}),
                             "upgrade_badge", FontWeight::Black, 40.0f, 4.0f, kHintColor);
    AddOutlinedText(PlaceCentered(Platform::AddUIChild(hint.gameObject(), "Arrow"),
                                  {-30.0f, -40.0f}, {180.0f, 150.0f}),
                    "\u00AB", FontWeight::Black, 150.0f, 5.0f, kHintColor);
    // Hidden at first; the upgrade button receives the object and can switch it on.
    hint.gameObject().SetActive(false);
    return hint.gameObject();
}

// Lays out the home tab from top to bottom and connects each live element to the HomePanel
// component. Elements without a field there, such as the title, the faces and the captions, stay
// as they are built here. This panel is left active, which matches the home tab being the selected
// one.
Brolt::HomePanel& BuildHomePanel(GameObject& canvas, Brolt::MainMenuScreenHandler& handler) {
    RectTransform& root = FillParent(Platform::AddUIChild(canvas, HomeScreenNames::kHomePanel));
    auto& home = root.gameObject().AddComponent<Brolt::HomePanel>();
    home.mainMenuScreenHandler = handler;

    RectTransform& title = PlaceFromTop(Platform::AddUIChild(root.gameObject(), "Title"), 0.0f,
                                        kTitleTop, 1000.0f, 220.0f);
    Platform::Text& titleText =
        AddOutlinedText(title, "BROLT", FontWeight::Black, 190.0f, 10.0f, kTitleYellow);
    titleText.shadow = true;
    titleText.shadowOffset = {8.0f, -10.0f};
    // The title ends at 240 + 220 = 460 and the faces start at 470, so moving kTitleTop shifts
    // both and keeps the 10-unit gap.
    GameObject& faces = PlaceFromTop(Platform::AddUIChild(root.gameObject(), "Faces"), 0.0f,
                                     kTitleTop + 230.0f, 600.0f, 150.0f)
                            .gameObject();
    AddEmoji(faces, "Devil", "\U0001F608", {-190.0f, 0.0f}, 130.0f);
    AddEmoji(faces, "StarStruck", "\U0001F929", {0.0f, 0.0f}, 150.0f);
    AddEmoji(faces, "Angry", "\U0001F621", {190.0f, 0.0f}, 130.0f);

    RectTransform& level =
        PlaceFromTop(Platform::AddUIChild(root.gameObject(), MenuScreens::kLevelLabel), 0.0f,
                     kLevelTop, 460.0f, 116.0f);
    AddPicture(level, kAvailableViolet, Sprite::Capsule());
    // A starting text, like the score of 0 below; the component holds both text objects and can
    // replace them.
    home.levelNumberText =
        AddOutlinedText(FillParent(Platform::AddUIChild(level.gameObject(), "Label")), "LEVEL 1",
                        FontWeight::Black, 64.0f, 4.0f);

    RectTransform& score = PlaceFromTop(Platform::AddUIChild(root.gameObject(), "BestScore"), 0.0f,
                                        kScoreTop, 520.0f, 70.0f);
    AddEmoji(score.gameObject(), "Star", "\u2B50", {-200.0f, 0.0f}, 56.0f);
    AddLocalizedText(PlaceCentered(Platform::AddUIChild(score.gameObject(), "Caption"),
                                   {-60.0f, 0.0f}, {220.0f, 60.0f}),
                     "best_score", FontWeight::Bold, 42.0f, kMutedText);
    home.highScoreText =
        AddOutlinedText(PlaceCentered(Platform::AddUIChild(score.gameObject(), "Value"),
                                      {120.0f, 0.0f}, {240.0f, 66.0f}),
                        "0", FontWeight::Black, 52.0f, 3.0f);

    // The shown upgrades sit centred in their row: a hidden one leaves no gap.
    RectTransform& row = PlaceFromTop(Platform::AddUIChild(root.gameObject(), "Upgrades"), 0.0f,
                                      kUpgradesTop, 1040.0f, kUpgradeSize.y);
    auto& layout = row.gameObject().AddComponent<Platform::HorizontalLayoutGroup>();
    // The group positions the cards but leaves their widths alone, so the size set by
    // BuildUpgradeButton holds. With width control on, a row showing fewer cards could stretch
    // them.
    layout.childControlWidth = false;
    layout.childForceExpandWidth = false;
    layout.childAlignment = Platform::TextAnchor::MiddleCenter;
    layout.spacing = kUpgradeSpacing;
    Brolt::UpgradeButton& fireRate = BuildUpgradeButton(
        row.gameObject(), HomeScreenNames::kFireRateUpgrade, "\u26A1", "upgrade_fire_rate");
    // Only the fire rate button gets the hint; the other two cards are left without one.
    fireRate.upgradeButtonIntro = BuildUpgradeIntro(fireRate.gameObject());
    Brolt::UpgradeButton& damage = BuildUpgradeButton(
        row.gameObject(), HomeScreenNames::kDamageUpgrade, "\U0001F4A5", "upgrade_damage");
    Brolt::UpgradeButton& income = BuildUpgradeButton(
        row.gameObject(), HomeScreenNames::kIncomeUpgrade, "\U0001F4B0", "upgrade_income");
    home.fireRateUpgradeBtn = fireRate;
    home.damageUpgradeBtn = damage;
    home.incomeUpgradeBtn = income;

    // The shadow is an earlier sibling of the Play button, so it draws beneath it, 8 units to the
    // right and 14 lower. It is not a child of the button, so moving or scaling the button leaves
    // the shadow where it is.
    RectTransform& shadow = PlaceFromTop(Platform::AddUIChild(root.gameObject(), "PlayShadow"),
                                         8.0f, kPlayTop + 14.0f, kPlaySize.x, kPlaySize.y);
    AddPicture(shadow, kPlayShadow, Sprite::RoundedRect(0.32f));
    RectTransform& play =
        PlaceFromTop(Platform::AddUIChild(root.gameObject(), MenuScreens::kPlayButton), 0.0f,
                     kPlayTop, kPlaySize.x, kPlaySize.y);
    AddImage(play, kSelectionBlue, Sprite::RoundedRect(0.32f));
    home.playBtn = play.gameObject().AddComponent<Platform::Button>();
    AddLocalizedOutlinedText(FillParent(Platform::AddUIChild(play.gameObject(), "Label")),
                             "button_play", FontWeight::Black, 130.0f, 7.0f);

    // The developer's way in; the panel hides the container unless cheats are on.
    RectTransform& cheats =
        PlaceFromTop(Platform::AddUIChild(root.gameObject(), HomeScreenNames::kCheatContainer),
                     430.0f, kLevelTop, 130.0f, 130.0f);
    // The button fills a separate container, so hiding the container removes the button and its
    // icon together. The container spans 365 to 495 to the right of the centre: clear of the level
    // label, which ends at 230, and inside the canvas edge at 540.
    RectTransform& cheat =
        FillParent(Platform::AddUIChild(cheats.gameObject(), HomeScreenNames::kCheatButton));
    AddImage(cheat, kAvailableViolet, Sprite::Circle());
    AddPicture(FillParent(Platform::AddUIChild(cheat.gameObject(), "Icon"), 26.0f), Color::White(),
               Sprite::Emoji(U'\U0001F6E0'));
    home.cheatBtn = cheat.gameObject().AddComponent<Platform::Button>();
    return home;
}

// A full-screen panel of a tab other than home: a shaded backdrop and a title.
RectTransform& BuildTitledPanel(GameObject& canvas, const char* name, std::string_view emoji,
                                const char* titleKey, const char* lineKey) {
    // The icon is measured from the centre and the texts from the top. On a canvas 1920 high, the
    // icon's centre at 560 is 400 below the top edge, so it covers 315 to 485, above the title at
    // 520 to 690 and the line at 700 to 900.
    RectTransform& root = FillParent(Platform::AddUIChild(canvas, name));
    AddImage(root, kPanelShade);
    AddGradientBands(root.gameObject(), Color::FromBytes(70, 28, 100, 200),
                     Color::FromBytes(30, 8, 44, 230), 12);
    AddEmoji(root.gameObject(), "Icon", emoji, {0.0f, 560.0f}, 170.0f);
    AddLocalizedOutlinedText(PlaceFromTop(Platform::AddUIChild(root.gameObject(), "Title"), 0.0f,
                                          520.0f, 1000.0f, 170.0f),
                             titleKey, FontWeight::Black, 120.0f, 7.0f, kTitleYellow);
    Platform::Text& text = AddLocalizedText(
        PlaceFromTop(Platform::AddUIChild(root.gameObject(), "Line"), 0.0f, 700.0f, 860.0f, 200.0f),
        lineKey, FontWeight::Bold, 50.0f, kMutedText);
    text.lineSpacing = 1.1f;
    // Returned switched off, so a new panel does not cover the home tab until something activates
    // it.
    root.gameObject().SetActive(false);
    return root;
}

}  // namespace

// The league table may be null at this point. It is only stored, in the ranking panel and in the
// bar, and BuildGameScene sets both again once the table exists.
Brolt::BottomPanel& BuildHomeScreen(GameObject& canvas, Brolt::MainMenuScreenHandler& handler,
                                    Brolt::LeaderboardCanvas* leaderboard) {
    Brolt::HomePanel& home = BuildHomePanel(canvas, handler);
    Brolt::ShopPanel& shop = BuildShopPanel(canvas, HomeScreenNames::kShopPanel);
    // The table is a canvas of its own under this one; the tab's panel only lets it show.
    RectTransform& ranking =
        FillParent(Platform::AddUIChild(canvas, HomeScreenNames::kRankingPanel));
    // Switched off before its component is added, so the ranking panel does not come to life while
    // the menu is being built.
    ranking.gameObject().SetActive(false);
    ranking.gameObject().AddComponent<Brolt::RankingPanel>().leaderboardCanvas = leaderboard;
    RectTransform& mystery = BuildTitledPanel(canvas, HomeScreenNames::kMysteryPanel, "\U0001F381",
                                              "tab_mystery", "mystery_coming");
    // Built before the bar, which takes it as its upgrade panel; the popups later reach the same
    // shop through the bar.
    Brolt::EmojiShooterShop& collection =
        BuildShooterCollection(canvas, HomeScreenNames::kUpgradePanel);

    // The bar is created after the panels because they fill the whole canvas and would otherwise
    // cover it.
    RectTransform& barRect =
        PlaceAtBottom(Platform::AddUIChild(canvas, HomeScreenNames::kBottomPanel), kBarBottom,
                      1080.0f, kBarHeight);
    AddImage(barRect, kBarColor);
    RectTransform& row = FillParent(Platform::AddUIChild(barRect.gameObject(), "Tabs"));
    auto& layout = row.gameObject().AddComponent<Platform::HorizontalLayoutGroup>();
    // Each tab changes its own width when selected; the group must not control widths, or it would
    // override that and only has to keep the row centred.
    layout.childControlWidth = false;
    layout.childForceExpandWidth = false;
    layout.childAlignment = Platform::TextAnchor::MiddleCenter;
    layout.spacing = kTabSpacing;

    Brolt::BUDTabButton* tabs[5] = {};
    // Index 2 is the home tab, in line with the third entry of kTabLooks and with bar.homeTab
    // below. Starting on another tab would also mean changing which panel is left active.
    for (int i = 0; i < 5; ++i) tabs[i] = &BuildTab(row.gameObject(), i, i == 2);
    // Added once the panels and tabs exist, so all its references can be filled in one go.
    auto& bar = barRect.gameObject().AddComponent<Brolt::BottomPanel>();
    bar.shopPanel = shop.gameObject();
    bar.rankingPanel = ranking.gameObject();
    bar.homePanel = home;
    bar.upgradePanel = collection;
    bar.mysteryPanel = mystery.gameObject();
    bar.shopTab = tabs[0];
    bar.rankingTab = tabs[1];
    bar.homeTab = tabs[2];
    bar.upgradeTab = tabs[3];
    bar.mysteryTab = tabs[4];
    bar.leaderboardCanvas = leaderboard;
    // Shop and home are set to unlock level 0 explicitly; the other three tabs keep whatever
    // levels the component itself defines.
    bar.shopUnlockLevel = 0;
    bar.homeUnlockLevel = 0;
    // Closes the loop between menu and bar: the handler gets the bar here, just as the home panel
    // got the handler above.
    handler.bottomPanel = bar;

    // Created last so that the banner lies over the panels and the bar.
    BuildShooterUnlockBanner(canvas, HomeScreenNames::kShooterUnlock);
    return bar;
}

}  // namespace App
