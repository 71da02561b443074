#include "app/scenes/daily_rewards_template.h"

#include <string>

#include "app/scenes/top_bar_builder.h"
#include "app/scenes/ui_kit.h"
#include "framework/monetization/daily_rewards_popup.h"
#include "framework/services/currency/top_bar.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_layout_group.h"

namespace App {
namespace {

using Platform::Color;
using Platform::FontWeight;
using Platform::GameObject;
using Platform::RectTransform;
using Platform::Sprite;
using Platform::TextAnchor;

constexpr Color kDimColor{0.0f, 0.0f, 0.0f, 0.0f};  // the show animation fades it in
constexpr Color kCardColor = Color::FromBytes(82, 36, 110);
constexpr Color kCoinRim = Color::FromBytes(240, 170, 30);

constexpr float kPanelWidth = 920.0f;
constexpr float kPanelHeight = 1560.0f;
constexpr float kPanelCorner = 0.05f;
constexpr float kPanelEdgeWidth = 8.0f;
constexpr float kTitleTop = 56.0f;
constexpr float kTitleHeight = 120.0f;
constexpr float kTitleSize = 76.0f;
constexpr float kListTop = 210.0f;
constexpr float kListBottom = 250.0f;
constexpr float kListInset = 40.0f;
constexpr int kCards = Ondel::DailyRewardsPopup::kShownDays;
constexpr float kCardHeight = 170.0f;
constexpr float kCardSpacing = 18.0f;
constexpr float kBorderWidth = 7.0f;
constexpr float kCoinSize = 80.0f;
constexpr float kCheckSize = 96.0f;
constexpr float kButtonWidth = 520.0f;
constexpr float kButtonHeight = 150.0f;
constexpr float kButtonBottomGap = 60.0f;

constexpr const char* kCheckEmoji = "\u2705";

// One day: the yellow border behind the card, the day, the coins and the check.
void BuildDayCard(GameObject& holder, int day) {
    RectTransform& card = Platform::AddUIChild(holder, "Day" + std::to_string(day));
    card.SetSizeDelta({0.0f, kCardHeight});
    GameObject& object = card.gameObject();
    object.AddComponent<Platform::CanvasGroup>();
    auto& panel = object.AddComponent<Ondel::DailyRewardPanel>();

    panel.imgCollectedBorder =
        AddPicture(FillParent(Platform::AddUIChild(object, "imgCollectedBorder")), kTitleYellow,
                   Sprite::RoundedRect(0.25f));
    AddPicture(FillParent(Platform::AddUIChild(object, "Fill"), kBorderWidth), kCardColor,
               Sprite::RoundedRect(0.25f));

    Platform::Text& dayText =
        AddOutlinedText(AnchorLeft(Platform::AddUIChild(object, "txtDay"), 40.0f, 300.0f, 100.0f),
                        "Day " + std::to_string(day), FontWeight::Black, 58.0f, 3.0f);
    dayText.alignment = TextAnchor::MiddleLeft;
    panel.txtDay = dayText;

    RectTransform& coin = AnchorLeft(Platform::AddUIChild(object, "GemsRewardPlacement"), 380.0f,
                                     kCoinSize, kCoinSize);
    AddPicture(coin, kTitleYellow, Sprite::Circle("coin"));
    AddPicture(FillParent(Platform::AddUIChild(coin.gameObject(), "rim"), 15.0f), kCoinRim,
               Sprite::Circle("coin"));
    panel.GemsRewardPlacement = coin;
    Platform::Text& rewardText =
        AddOutlinedText(AnchorLeft(Platform::AddUIChild(object, "txtReward"),
                                   380.0f + kCoinSize + 20.0f, 220.0f, 100.0f),
                        "0", FontWeight::Black, 58.0f, 3.0f, kTitleYellow);
    rewardText.alignment = TextAnchor::MiddleLeft;
    panel.txtReward = rewardText;

    panel.imgCheckmark = AddPicture(
        AnchorRight(Platform::AddUIChild(object, "imgCheckmark"), 36.0f, kCheckSize, kCheckSize),
        Color::White(), Sprite::Emoji(std::string_view(kCheckEmoji)));
    panel.imgCheckmark->gameObject().SetActive(false);
    panel.imgCollectedBorder->gameObject().SetActive(false);
}

void BuildDailyRewardsPopup(GameObject& root) {
    root.AddComponent<RectTransform>();
    root.AddComponent<Platform::Canvas>().renderMode = Platform::RenderMode::ScreenSpaceOverlay;
    root.AddComponent<Platform::CanvasScaler>().screenMatchMode = Platform::ScreenMatchMode::Expand;
    auto& popup = root.AddComponent<Ondel::DailyRewardsPopup>();

    popup.imgBG = AddImage(FillParent(Platform::AddUIChild(root, "imgBG")), kDimColor);
    RectTransform& content =
        PlaceCentered(Platform::AddUIChild(root, "content"), {}, {kPanelWidth, kPanelHeight});
    AddImage(content, kAvailableViolet, Sprite::RoundedRect(kPanelCorner));
    popup.content = content;
    GameObject& panel = content.gameObject();
    AddPicture(FillParent(Platform::AddUIChild(panel, "Panel"), kPanelEdgeWidth), kDarkPurple,
               Sprite::RoundedRect(kPanelCorner));
    AddLocalizedOutlinedText(PlaceFromTop(Platform::AddUIChild(panel, "txtTitle"), 0.0f, kTitleTop,
                                          kPanelWidth - 120.0f, kTitleHeight),
                             "daily_rewards_title", FontWeight::Black, kTitleSize, 4.0f,
                             kTitleYellow);

    RectTransform& view = Platform::AddUIChild(panel, "scrollRect");
    view.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    view.SetOffsetMin({kListInset, kListBottom});
    view.SetOffsetMax({-kListInset, -kListTop});
    auto& scroll = view.gameObject().AddComponent<Platform::ScrollRect>();
    scroll.horizontal = false;
    popup.scrollRect = scroll;

    RectTransform& holder = Platform::AddUIChild(view.gameObject(), "itemHolder");
    holder.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    holder.SetPivot({0.5f, 1.0f});
    holder.SetSizeDelta({0.0f, kCards * kCardHeight + (kCards - 1) * kCardSpacing});
    holder.SetAnchoredPosition({0.0f, 0.0f});
    holder.gameObject().AddComponent<Platform::VerticalLayoutGroup>().spacing = kCardSpacing;
    scroll.content = holder;
    popup.itemHolder = holder.gameObject();
    for (int day = 1; day <= kCards; ++day) BuildDayCard(holder.gameObject(), day);

    RectTransform& button = Platform::AddUIChild(panel, "btnContinue");
    button.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    button.SetPivot({0.5f, 0.0f});
    button.SetSizeDelta({kButtonWidth, kButtonHeight});
    button.SetAnchoredPosition({0.0f, kButtonBottomGap});
    AddImage(button, kSelectionBlue, Sprite::RoundedRect(0.3f));
    Platform::Text& continueLabel =
        AddText(FillParent(Platform::AddUIChild(button.gameObject(), "Label")), "",
                FontWeight::Bold, 54.0f);
    continueLabel.shadow = true;
    Localize(continueLabel, "button_continue");
    popup.btnContinue = &button.gameObject().AddComponent<Platform::Button>();

    // Last, so it draws over the dimming.
    popup.topbar = BuildTopBar(root);
}

}  // namespace

Ondel::PopupTemplate<Ondel::DailyRewardsPopup> DailyRewardsPopupTemplate() {
    return {BuildDailyRewardsPopup};
}

}  // namespace App
