#include "app/scenes/shop_panel_builder.h"

#include <string>
#include <string_view>

#include "app/scenes/ui_kit.h"
#include "framework/monetization/iap_button.h"
#include "framework/monetization/remove_ads_button.h"
#include "game/screens/shop_card_gem.h"
#include "game/screens/shop_card_heart.h"
#include "game/screens/shop_card_no_ads.h"
#include "game/screens/shop_panel.h"
#include "platform/core/game_object.h"
#include "platform/render/color.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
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

constexpr Color kPanelShade = Color::FromBytes(40, 12, 58, 245);
constexpr Color kCardColor = Color::FromBytes(86, 46, 128);
constexpr Color kCardRim = Color::FromBytes(151, 123, 239);
constexpr Color kFreeRim = Color::FromBytes(88, 204, 92);
constexpr Color kHeartRim = Color::FromBytes(255, 110, 140);
constexpr Color kNoAdsColor = Color::FromBytes(36, 112, 196);
constexpr Color kBuyGreen = Color::FromBytes(88, 204, 92);
constexpr Color kGemBlue = Color::FromBytes(64, 170, 255);
constexpr Color kPricePill = Color::FromBytes(30, 8, 44, 210);
constexpr Color kDisabledShade = Color::FromBytes(20, 6, 30, 190);
constexpr Color kMutedText = Color::FromBytes(216, 204, 236);
constexpr Color kTimerColor = Color::FromBytes(255, 214, 64);
constexpr Color kTimerRibbon = Color::FromBytes(30, 8, 44);

constexpr Vector2 kCardSize{320.0f, 300.0f};
constexpr float kColumnStep = 345.0f;
constexpr float kTitleTop = 200.0f;
constexpr float kGemsLabelTop = 322.0f;
constexpr float kGemRowTop = 395.0f;
constexpr float kRowStep = 320.0f;
constexpr float kNoAdsTop = 1035.0f;
constexpr Vector2 kNoAdsSize{1010.0f, 150.0f};
constexpr float kHeartsLabelTop = 1207.0f;
constexpr float kHeartRowTop = 1280.0f;
constexpr int kColumns = 3;

constexpr const char* kGemEmoji = "\U0001F48E";
constexpr const char* kHeartEmoji = "\u2764";
constexpr const char* kVideoEmoji = "\U0001F3AC";

// The gem piles grow with the pack.
constexpr float kGemPileSizes[] = {96.0f, 100.0f, 108.0f, 116.0f, 124.0f, 132.0f};

RectTransform& Child(GameObject& parent, const char* name) {
    return Platform::AddUIChild(parent, name);
}

void AddSectionLabel(GameObject& panel, const char* name, const char* labelKey, float top) {
    AddLocalizedOutlinedText(PlaceFromTop(Child(panel, name), 0.0f, top, 1000.0f, 74.0f), labelKey,
                             FontWeight::Black, 54.0f, 4.0f, kMutedText);
}

// A card face: rim, face, and the button over all of it.
RectTransform& BuildCardFace(GameObject& panel, const std::string& name, float centerX, float top,
                             Vector2 size, Color rim) {
    RectTransform& rect = PlaceFromTop(Child(panel, name.c_str()), centerX, top, size.x, size.y);
    AddImage(rect, rim, Sprite::RoundedRect(0.14f));
    AddPicture(FillParent(Child(rect.gameObject(), "Face"), 7.0f), kCardColor,
               Sprite::RoundedRect(0.13f));
    return rect;
}

Platform::Text& AddPricePill(GameObject& card, Color color, float y, const char* content) {
    RectTransform& pill = PlaceCentered(Child(card, "PricePill"), {0.0f, y}, {250.0f, 78.0f});
    AddPicture(pill, color, Sprite::Capsule());
    return AddOutlinedText(FillParent(Child(pill.gameObject(), "Price")), content,
                           FontWeight::Black, 44.0f, 3.0f);
}

float ColumnX(int column) {
    return (static_cast<float>(column) - 1.0f) * kColumnStep;
}

Brolt::ShopCardGem& BuildGemCard(GameObject& panel, int index, Brolt::ShopPanel& shop) {
    const bool isFree = index == 0;
    const float top = kGemRowTop + static_cast<float>(index / kColumns) * kRowStep;
    RectTransform& rect =
        BuildCardFace(panel, "GemCard" + std::to_string(index), ColumnX(index % kColumns), top,
                      kCardSize, isFree ? kFreeRim : kCardRim);
    GameObject& card = rect.gameObject();
    auto& gem = card.AddComponent<Brolt::ShopCardGem>();
    const float pile = kGemPileSizes[index];
    AddPicture(PlaceCentered(Child(card, "Gem"), {0.0f, 62.0f}, {pile, pile}), Color::White(),
               Sprite::Emoji(std::string_view(kGemEmoji)));
    gem.quantityText =
        AddOutlinedText(PlaceCentered(Child(card, "Quantity"), {0.0f, -28.0f}, {300.0f, 64.0f}), "",
                        FontWeight::Black, 54.0f, 4.0f, kGemBlue);
    gem.priceText = AddPricePill(card, kBuyGreen, -100.0f, "");
    RectTransform& cost = PlaceCentered(Child(card, "CostGroup"), {0.0f, -100.0f}, {250.0f, 78.0f});
    AddPicture(cost, kBuyGreen, Sprite::Capsule());
    AddPicture(PlaceCentered(Child(cost.gameObject(), "Video"), {-88.0f, 0.0f}, {52.0f, 52.0f}),
               Color::White(), Sprite::Emoji(std::string_view(kVideoEmoji)));
    gem.rewardCardPriceText = AddOutlinedText(
        PlaceCentered(Child(cost.gameObject(), "Free"), {24.0f, 0.0f}, {190.0f, 70.0f}), "",
        FontWeight::Black, 40.0f, 3.0f);
    gem.groupCost = cost.gameObject();
    cost.gameObject().SetActive(isFree);

    if (isFree) {
        RectTransform& shade = FillParent(Child(card, "BgDisabled"), 7.0f);
        AddPicture(shade, kDisabledShade, Sprite::RoundedRect(0.13f));
        gem.bgDisabled = shade.gameObject();
        shade.gameObject().SetActive(false);
        RectTransform& claimed =
            PlaceCentered(Child(card, "Claimed"), {0.0f, 40.0f}, {300.0f, 76.0f});
        AddLocalizedOutlinedText(claimed, "claimed", FontWeight::Black, 54.0f, 4.0f, kMutedText);
        gem.claimedTextObj = claimed.gameObject();
        claimed.gameObject().SetActive(false);
        // A ribbon over the card's top edge, clear of the quantity.
        RectTransform& timer =
            PlaceCentered(Child(card, "CountDown"), {0.0f, 150.0f}, {230.0f, 56.0f});
        AddPicture(timer, kCardRim, Sprite::Capsule());
        AddPicture(FillParent(Child(timer.gameObject(), "Face"), 4.0f), kTimerRibbon,
                   Sprite::Capsule());
        gem.countDownTimerText = AddOutlinedText(FillParent(Child(timer.gameObject(), "Time")), "",
                                                 FontWeight::Black, 38.0f, 3.0f, kTimerColor);
        gem.countDownTimer = timer.gameObject();
        timer.gameObject().SetActive(false);
    }
    auto& button = card.AddComponent<Platform::Button>();
    gem.cardBtn = button;
    if (!isFree) {
        auto& store = card.AddComponent<Ondel::IAPButton>();
        store.thisButton = button;
        store.txtPrice = gem.priceText;
        store.txtTitle = gem.quantityText;
        gem.storeButton = store;
        shop.itemButtons.push_back(store);
    }
    return gem;
}

Brolt::ShopCardNoAds& BuildNoAdsCard(GameObject& panel, Brolt::ShopPanel& shop) {
    RectTransform& rect =
        PlaceFromTop(Child(panel, "NoAdsCard"), 0.0f, kNoAdsTop, kNoAdsSize.x, kNoAdsSize.y);
    AddImage(rect, kCardRim, Sprite::RoundedRect(0.2f));
    AddPicture(FillParent(Child(rect.gameObject(), "Face"), 7.0f), kNoAdsColor,
               Sprite::RoundedRect(0.19f));
    GameObject& card = rect.gameObject();
    auto& noAds = card.AddComponent<Brolt::ShopCardNoAds>();
    RectTransform& icon = PlaceCentered(Child(card, "Icon"), {-400.0f, 0.0f}, {110.0f, 110.0f});
    AddPicture(icon, Color::White(), Sprite::Emoji(std::string_view(kVideoEmoji)));
    AddPicture(PlaceCentered(Child(icon.gameObject(), "Cross"), {0.0f, 0.0f}, {120.0f, 120.0f}),
               Color::White(), Sprite::Emoji(std::string_view("\U0001F6AB")));
    AddLocalizedOutlinedText(PlaceCentered(Child(card, "Title"), {-80.0f, 26.0f}, {560.0f, 80.0f}),
                             "no_ads_title", FontWeight::Black, 58.0f, 4.0f);
    AddLocalizedText(PlaceCentered(Child(card, "Line"), {-80.0f, -34.0f}, {560.0f, 44.0f}),
                     "no_ads_message", FontWeight::Bold, 32.0f, kMutedText);
    // The price sits in its own group, which the store button hides once ads are removed.
    RectTransform& group =
        PlaceCentered(Child(card, "PriceGroup"), {340.0f, 0.0f}, {250.0f, 84.0f});
    AddPicture(group, kBuyGreen, Sprite::Capsule());
    noAds.priceText = AddOutlinedText(FillParent(Child(group.gameObject(), "Price")), "",
                                      FontWeight::Black, 46.0f, 3.0f);
    RectTransform& tag = PlaceCentered(Child(card, "AdsRemoved"), {340.0f, 0.0f}, {250.0f, 84.0f});
    AddLocalizedOutlinedText(tag, "removed", FontWeight::Black, 40.0f, 3.0f, kMutedText);
    tag.gameObject().SetActive(false);

    auto& button = card.AddComponent<Platform::Button>();
    noAds.cardBtn = button;
    auto& store = card.AddComponent<Ondel::RemoveAdsButton>();
    store.thisButton = button;
    store.tagAdsRemoved = tag.gameObject();
    shop.btnRemoveAds = store;
    return noAds;
}

Brolt::ShopCardHeart& BuildHeartCard(GameObject& panel, int index, Brolt::ShopPanel& shop) {
    RectTransform& rect = BuildCardFace(panel, "HeartCard" + std::to_string(index), ColumnX(index),
                                        kHeartRowTop, kCardSize, index == 0 ? kFreeRim : kHeartRim);
    GameObject& card = rect.gameObject();
    auto& heart = card.AddComponent<Brolt::ShopCardHeart>();
    const float size = index == 2 ? 124.0f : 100.0f;
    AddPicture(PlaceCentered(Child(card, "Heart"), {0.0f, 62.0f}, {size, size}), Color::White(),
               Sprite::Emoji(std::string_view(kHeartEmoji)));
    heart.quantityText =
        AddOutlinedText(PlaceCentered(Child(card, "Quantity"), {0.0f, -28.0f}, {300.0f, 64.0f}), "",
                        FontWeight::Black, 54.0f, 4.0f, kHeartRim);
    RectTransform& pill = PlaceCentered(Child(card, "PricePill"), {0.0f, -100.0f}, {250.0f, 78.0f});
    AddPicture(pill, kBuyGreen, Sprite::Capsule());
    // The picture beside the price says what pays: an advert or gems.
    const bool hasIcon = index < 2;
    if (hasIcon) {
        AddPicture(PlaceCentered(Child(pill.gameObject(), "Icon"), {-88.0f, 0.0f}, {52.0f, 52.0f}),
                   Color::White(),
                   Sprite::Emoji(std::string_view(index == 0 ? kVideoEmoji : kGemEmoji)));
    }
    heart.priceText = AddOutlinedText(
        PlaceCentered(Child(pill.gameObject(), "Price"), {hasIcon ? 24.0f : 0.0f, 0.0f},
                      {hasIcon ? 190.0f : 240.0f, 70.0f}),
        "", FontWeight::Black, 44.0f, 3.0f);
    auto& button = card.AddComponent<Platform::Button>();
    heart.cardBtn = button;
    if (index == 2) {
        auto& store = card.AddComponent<Ondel::IAPButton>();
        store.thisButton = button;
        store.txtPrice = heart.priceText;
        heart.storeButton = store;
        // The catalogue holds the remove-ads product between the gem packs and the hearts;
        // its position stays empty here.
        shop.itemButtons.emplace_back();
        shop.itemButtons.push_back(store);
    }
    return heart;
}

}  // namespace

Brolt::ShopPanel& BuildShopPanel(GameObject& parent, const char* name) {
    RectTransform& root = FillParent(Platform::AddUIChild(parent, name));
    AddImage(root, kPanelShade);
    AddGradientBands(root.gameObject(), Color::FromBytes(70, 28, 100, 200),
                     Color::FromBytes(30, 8, 44, 230), 12);
    GameObject& panel = root.gameObject();
    AddLocalizedOutlinedText(
        PlaceFromTop(Child(panel, "Title"), 0.0f, kTitleTop - 16.0f, 1000.0f, 140.0f), "tab_shop",
        FontWeight::Black, 100.0f, 6.0f, kTitleYellow);
    // Cards are wired when the panel first shows, so it starts hidden before they are added.
    panel.SetActive(false);
    auto& shop = panel.AddComponent<Brolt::ShopPanel>();
    AddSectionLabel(panel, "GemsLabel", "shop_gems", kGemsLabelTop);
    for (int i = 0; i < Brolt::ShopPanel::kGemCardCount; ++i) {
        shop.shopCardGems[i] = BuildGemCard(panel, i, shop);
    }
    shop.shopCardNoAds = BuildNoAdsCard(panel, shop);
    AddSectionLabel(panel, "HeartsLabel", "shop_hearts", kHeartsLabelTop);
    for (int i = 0; i < Brolt::ShopPanel::kHeartCardCount; ++i) {
        shop.shopCardHearts[i] = BuildHeartCard(panel, i, shop);
    }
    return shop;
}

}  // namespace App
