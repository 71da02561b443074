#include "app/scenes/store_templates.h"

#include <string>

#include "app/scenes/ui_kit.h"
#include "framework/monetization/iap_button.h"
#include "framework/monetization/iap_manager.h"
#include "framework/monetization/ondel_iap_listener.h"
#include "framework/monetization/remove_ads_button.h"
#include "framework/monetization/shop_popup.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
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
constexpr Color kRowColor = Color::FromBytes(82, 36, 110);
constexpr Color kPriceGreen = Color::FromBytes(46, 184, 92);
constexpr Color kCloseButton = kMutedViolet;
constexpr Color kOfferText = kSoftText;
constexpr Color kTagColor = Color::FromBytes(120, 96, 150);

constexpr float kPanelWidth = 960.0f;
constexpr float kPanelHeight = 1500.0f;
constexpr float kPanelCorner = 0.05f;
constexpr float kPanelEdgeWidth = 8.0f;
constexpr float kTitleTop = 50.0f;
constexpr float kTitleHeight = 120.0f;
constexpr float kCloseSize = 110.0f;
constexpr float kCloseInset = 34.0f;
constexpr float kListTop = 200.0f;
constexpr float kRowHeight = 160.0f;
constexpr float kRowSpacing = 20.0f;
constexpr float kRowInset = 40.0f;
constexpr float kIconSize = 110.0f;
constexpr float kPriceWidth = 260.0f;
constexpr float kPriceHeight = 104.0f;

constexpr const char* kGemEmoji = "\U0001F48E";
constexpr const char* kHeartEmoji = "\u2764\uFE0F";
constexpr const char* kNoAdsEmoji = "\U0001F6AB";

// One product row; the row itself is the button.
void BuildRow(GameObject& row, Ondel::IAPButton& button, const Sprite& icon) {
    RectTransform& rect = row.GetComponent<RectTransform>() != nullptr
                              ? *row.GetComponent<RectTransform>()
                              : row.AddComponent<RectTransform>();
    rect.SetSizeDelta({0.0f, kRowHeight});
    AddImage(rect, kRowColor, Sprite::RoundedRect(0.25f));
    button.thisButton = &row.AddComponent<Platform::Button>();

    button.imgProduct = &AddPicture(
        AnchorLeft(Platform::AddUIChild(row, "imgProduct"), 30.0f, kIconSize, kIconSize),
        Color::White(), icon);
    button.txtTitle =
        &AddText(AnchorLeft(Platform::AddUIChild(row, "txtTitle"), 170.0f, 440.0f, 80.0f), "",
                 FontWeight::Black, 60.0f, Color::White(), TextAnchor::MiddleLeft);

    Platform::Text& description =
        AddText(AnchorLeft(Platform::AddUIChild(row, "txtDescription"), 170.0f, 440.0f, 50.0f), "",
                FontWeight::Medium, 30.0f, kOfferText, TextAnchor::MiddleLeft);
    description.rectTransform().SetAnchoredPosition({170.0f, -54.0f});
    button.txtDescription = &description;

    RectTransform& priceGroup =
        AnchorRight(Platform::AddUIChild(row, "priceGroup"), 30.0f, kPriceWidth, kPriceHeight);
    AddPicture(priceGroup, kPriceGreen, Sprite::RoundedRect(0.4f));
    Platform::Text& price =
        AddText(FillParent(Platform::AddUIChild(priceGroup.gameObject(), "txtPrice")), "",
                FontWeight::Bold, 46.0f);
    price.shadow = true;
    button.txtPrice = &price;
}

void BuildStoreButton(GameObject& root) {
    auto& button = root.AddComponent<Ondel::IAPButton>();
    BuildRow(root, button, Sprite::Emoji(std::string_view(kGemEmoji)));
}

void BuildShopPopup(GameObject& root) {
    root.AddComponent<RectTransform>();
    root.AddComponent<Platform::Canvas>().renderMode = Platform::RenderMode::ScreenSpaceOverlay;
    root.AddComponent<Platform::CanvasScaler>().screenMatchMode = Platform::ScreenMatchMode::Expand;
    auto& popup = root.AddComponent<Ondel::ShopPopup>();
    popup.buttonTemplate = BuildStoreButton;
    popup.gemSprite = Sprite::Emoji(std::string_view(kGemEmoji));
    popup.heartSprite = Sprite::Emoji(std::string_view(kHeartEmoji));

    popup.imgBG = AddImage(FillParent(Platform::AddUIChild(root, "imgBG")), kDimColor);
    RectTransform& content =
        PlaceCentered(Platform::AddUIChild(root, "content"), {}, {kPanelWidth, kPanelHeight});
    AddImage(content, kAvailableViolet, Sprite::RoundedRect(kPanelCorner));
    popup.content = content;
    AddPicture(FillParent(Platform::AddUIChild(content.gameObject(), "Panel"), kPanelEdgeWidth),
               kDarkPurple, Sprite::RoundedRect(kPanelCorner));
    AddLocalizedOutlinedText(
        PlaceFromTop(Platform::AddUIChild(content.gameObject(), "txtTitle"), 0.0f, kTitleTop,
                     kPanelWidth - 2.0f * (kCloseSize + kCloseInset), kTitleHeight),
        "shop_title", FontWeight::Black, 76.0f, 4.0f, kTitleYellow);

    RectTransform& close = Platform::AddUIChild(content.gameObject(), "buttonClose");
    close.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    close.SetPivot({1.0f, 1.0f});
    close.SetSizeDelta({kCloseSize, kCloseSize});
    close.SetAnchoredPosition({-kCloseInset, -kCloseInset});
    AddImage(close, kCloseButton, Sprite::RoundedRect(0.3f));
    AddText(FillParent(Platform::AddUIChild(close.gameObject(), "Label")), "X", FontWeight::Bold,
            54.0f)
        .shadow = true;
    popup.buttonClose = &close.gameObject().AddComponent<Platform::Button>();

    RectTransform& list = Platform::AddUIChild(content.gameObject(), "contentHolder");
    list.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    list.SetOffsetMin({kRowInset, kRowInset});
    list.SetOffsetMax({-kRowInset, -kListTop});
    auto& layout = list.gameObject().AddComponent<Platform::VerticalLayoutGroup>();
    layout.spacing = kRowSpacing;
    popup.contentHolder = list.gameObject();

    GameObject& removeAdsRow = Platform::AddUIChild(list.gameObject(), "btnRemoveAds").gameObject();
    auto& removeAds = removeAdsRow.AddComponent<Ondel::RemoveAdsButton>();
    BuildRow(removeAdsRow, removeAds, Sprite::Emoji(std::string_view(kNoAdsEmoji)));
    RectTransform& tag = AnchorRight(Platform::AddUIChild(removeAdsRow, "tagAdsRemoved"), 30.0f,
                                     kPriceWidth, kPriceHeight);
    AddPicture(tag, kTagColor, Sprite::RoundedRect(0.4f));
    AddLocalizedText(FillParent(Platform::AddUIChild(tag.gameObject(), "Label")), "removed",
                     FontWeight::Bold, 40.0f);
    tag.gameObject().SetActive(false);
    removeAds.tagAdsRemoved = tag.gameObject();
    popup.btnRemoveAds = removeAds;
}

}  // namespace

Ondel::PopupTemplate<Ondel::ShopPopup> ShopPopupTemplate() {
    return {BuildShopPopup};
}

void BuildStoreFramework(Platform::Scene& scene) {
    scene.CreateGameObject("IAPManager").AddComponent<Ondel::IAPManager>();
    scene.CreateGameObject("OndelIAPListener").AddComponent<Ondel::OndelIAPListener>();
}

}  // namespace App
