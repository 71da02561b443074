/*
 * Builds two pieces of shooter interface: a collection panel with seven cards, and a banner
 * announcing a newly unlocked shooter. Both take names and pictures from the shooters they show,
 * with the pictures looked up in one table, kShooters. Each builder creates the objects first and
 * then stores references to them in a game component (ShooterCard, EmojiShooterShop or
 * ShooterUnlock), which is left to decide what shows and when. The panel is returned switched off
 * as a whole, while the banner keeps its root on and switches off the child inside it.
 */
#include "app/scenes/shooter_shop_builder.h"

#include <string_view>

#include "app/scenes/ui_kit.h"
#include "game/entities/shooter_type.h"
#include "game/screens/emoji_shooter_shop.h"
#include "game/screens/shooter_card.h"
#include "game/screens/shooter_unlock.h"
#include "platform/core/game_object.h"
#include "platform/render/color.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace App {
namespace {

using Brolt::ShooterType;
using Platform::Color;
using Platform::FontWeight;
using Platform::GameObject;
using Platform::RectTransform;
using Platform::Sprite;
using Platform::Vector2;

constexpr Color kPanelShade = Color::FromBytes(40, 12, 58, 245);
constexpr Color kCardColor = Color::FromBytes(86, 46, 128);
constexpr Color kCardRim = Color::FromBytes(151, 123, 239);
constexpr Color kGlowColor{1.0f, 1.0f, 1.0f, 0.16f};
// Partly transparent, so a locked card stays visible in the dark beneath its padlock.
constexpr Color kLockShade = Color::FromBytes(20, 6, 30, 200);
constexpr Color kBuyGreen = Color::FromBytes(88, 204, 92);
constexpr Color kEquippedColor = Color::FromBytes(255, 214, 64);
constexpr Color kMutedText = Color::FromBytes(216, 204, 236);
constexpr Color kBannerColor = Color::FromBytes(54, 17, 74, 240);

constexpr Vector2 kCardSize{320.0f, 400.0f};
// Distance between the centres of neighbouring columns, not the space between them: 340 - 320
// leaves 20 units.
constexpr float kCardGapX = 340.0f;
// The title starts at 190 and is 140 high, so the first row begins exactly where it ends.
constexpr float kFirstRowTop = 330.0f;
// From top to top, leaving the same 20 units between rows. The three rows start at 330, 750 and
// 1170, and the last ends at 1570.
constexpr float kRowStep = 420.0f;
constexpr int kColumns = 3;

// What the cards need to know about a shooter. The plain name goes into the object's name and the
// card's shooterName; the title a player reads is looked up through nameKey.
struct ShooterLook {
    ShooterType type;
    const char* emoji;
    const char* name;
    const char* nameKey;
};
// Collection order, which is the table order of the cards.
constexpr ShooterLook kShooters[] = {
    {ShooterType::SingleShot, "\U0001F446", "SINGLE", "shooter_single"},
    {ShooterType::DualShot, "\u270C", "DUO", "shooter_duo"},
    {ShooterType::TripleShot, "\U0001F91F", "TRIO", "shooter_trio"},
    {ShooterType::SpreadShot, "\U0001F596", "SPREAD", "shooter_spread"},
    {ShooterType::MultiShot, "\U0001F64C", "QUAD", "shooter_quad"},
    {ShooterType::MultiSpreadShot, "\U0001F450", "WIDE", "shooter_wide"},
    {ShooterType::FiveShot, "\U0001F590", "HIGH FIVE", "shooter_high_five"},
};

// Searches the table by type, so it does not depend on the order of the entries. A type that is
// not listed gets the same emoji as SingleShot.
Sprite ShooterSprite(ShooterType type) {
    for (const ShooterLook& look : kShooters) {
        if (look.type == type) return Sprite::Emoji(std::string_view(look.emoji));
    }
    return Sprite::Emoji(U'\U0001F446');
}

// Background shared by the buy and equip buttons. The caller adds the Button component, after it
// has put its own content inside.
RectTransform& AddCapsuleButton(GameObject& card, const char* name, Color color, float y) {
    RectTransform& rect =
        PlaceCentered(Platform::AddUIChild(card, name), {0.0f, y}, {250.0f, 84.0f});
    AddImage(rect, color, Sprite::Capsule());
    return rect;
}

// Builds one card from its table entry. The index must be 0 to 6 and is not checked; it picks both
// the shooter and the place. Index 4, for example, is row 1, column 1, so x is 0 and the top is
// 750.
Brolt::ShooterCard& BuildCard(GameObject& panel, int index) {
    const ShooterLook& look = kShooters[index];
    const int row = index / kColumns;
    const int column = index % kColumns;
    // The last row holds one card, centred.
    const float x = index == 6 ? 0.0f : (static_cast<float>(column) - 1.0f) * kCardGapX;
    RectTransform& rect =
        PlaceFromTop(Platform::AddUIChild(panel, std::string("Card_") + look.name), x,
                     kFirstRowTop + static_cast<float>(row) * kRowStep, kCardSize.x, kCardSize.y);
    auto& card = rect.gameObject().AddComponent<Brolt::ShooterCard>();
    card.type = look.type;
    card.shooterName = look.name;
    card.shooterSprite = ShooterSprite(look.type);
    AddImage(rect, kCardRim, Sprite::RoundedRect(0.14f));
    // Inset by 8 units over the rim-coloured background, which leaves a border of that width
    // around the card.
    AddPicture(FillParent(Platform::AddUIChild(rect.gameObject(), "Face"), 8.0f), kCardColor,
               Sprite::RoundedRect(0.13f));

    RectTransform& glow = PlaceCentered(Platform::AddUIChild(rect.gameObject(), "Glow"),
                                        {0.0f, 70.0f}, {230.0f, 230.0f});
    AddPicture(glow, kGlowColor, Sprite::Circle());
    // The card gets the whole glow object, so the effect can be switched without touching the
    // shooter's picture.
    card.glowingEffect = glow.gameObject();
    RectTransform& picture = PlaceCentered(Platform::AddUIChild(rect.gameObject(), "Shooter"),
                                           {0.0f, 70.0f}, {170.0f, 170.0f});
    AddPicture(picture, Color::White(), card.shooterSprite);
    AddLocalizedOutlinedText(PlaceCentered(Platform::AddUIChild(rect.gameObject(), "Name"),
                                           {0.0f, -50.0f}, {300.0f, 64.0f}),
                             look.nameKey, FontWeight::Black, 44.0f, 3.0f, kTitleYellow);

    // The buy button, the equip button and the "equipped" plate all sit at y = -135 and would
    // cover one another if shown together. All three are left on here; choosing between them is up
    // to the card.
    RectTransform& buy = AddCapsuleButton(rect.gameObject(), "PurchaseButton", kBuyGreen, -135.0f);
    AddPicture(PlaceCentered(Platform::AddUIChild(buy.gameObject(), "Gem"), {-80.0f, 0.0f},
                             {56.0f, 56.0f}),
               Color::White(), Sprite::Emoji(U'\U0001F48E'));
    card.priceText = AddOutlinedText(PlaceCentered(Platform::AddUIChild(buy.gameObject(), "Price"),
                                                   {24.0f, 0.0f}, {170.0f, 76.0f}),
                                     "0", FontWeight::Black, 46.0f, 3.0f);
    card.purchaseBtn = buy.gameObject().AddComponent<Platform::Button>();

    RectTransform& equip =
        AddCapsuleButton(rect.gameObject(), "EquipButton", kSelectionBlue, -135.0f);
    AddLocalizedOutlinedText(FillParent(Platform::AddUIChild(equip.gameObject(), "Label")),
                             "button_equip", FontWeight::Black, 46.0f, 3.0f);
    card.equipBtn = equip.gameObject().AddComponent<Platform::Button>();

    // Shows a state and takes no Button component, unlike the two capsules before it.
    RectTransform& equipped = PlaceCentered(Platform::AddUIChild(rect.gameObject(), "Equipped"),
                                            {0.0f, -135.0f}, {280.0f, 84.0f});
    AddPicture(equipped, Color{0.0f, 0.0f, 0.0f, 0.35f}, Sprite::Capsule());
    AddLocalizedOutlinedText(FillParent(Platform::AddUIChild(equipped.gameObject(), "Label")),
                             "equipped", FontWeight::Black, 42.0f, 3.0f, kEquippedColor);
    card.equippedImg = equipped.gameObject();

    // Added last so that it lies over everything else on the card, the buttons included. Its inset
    // of 8 matches the face, so the rim stays uncovered.
    RectTransform& lock = FillParent(Platform::AddUIChild(rect.gameObject(), "Lock"), 8.0f);
    AddImage(lock, kLockShade, Sprite::RoundedRect(0.13f));
    RectTransform& padlock = PlaceCentered(Platform::AddUIChild(lock.gameObject(), "Padlock"),
                                           {0.0f, 40.0f}, {120.0f, 120.0f});
    AddPicture(padlock, Color::White(), Sprite::Emoji(U'\U0001F512'));
    card.unlockLevelText =
        AddOutlinedText(PlaceCentered(Platform::AddUIChild(lock.gameObject(), "UnlockLevel"),
                                      {0.0f, -80.0f}, {280.0f, 70.0f}),
                        "LV. 0", FontWeight::Black, 52.0f, 3.0f, kMutedText);
    card.lockIndicator = lock.gameObject();
    return card;
}

}  // namespace

// The returned panel is inactive, and the caller has to activate its object to show it. The order
// inside matters: background and title, switch off, cards, then the shop component.
Brolt::EmojiShooterShop& BuildShooterCollection(GameObject& parent, const char* name) {
    RectTransform& root = FillParent(Platform::AddUIChild(parent, name));
    AddImage(root, kPanelShade);
    AddGradientBands(root.gameObject(), Color::FromBytes(70, 28, 100, 200),
                     Color::FromBytes(30, 8, 44, 230), 12);
    AddLocalizedOutlinedText(PlaceFromTop(Platform::AddUIChild(root.gameObject(), "Title"), 0.0f,
                                          190.0f, 1000.0f, 140.0f),
                             "tab_shooters", FontWeight::Black, 100.0f, 6.0f, kTitleYellow);
    // The cards' buttons are wired when the panel first shows; the shop is added after them
    // so that its own enable sees them.
    root.gameObject().SetActive(false);
    // The size, the loop below and the table must agree at seven. The pointers serve just to fill
    // in the shop's fields.
    Brolt::ShooterCard* cards[7] = {};
    for (int i = 0; i < 7; ++i) cards[i] = &BuildCard(root.gameObject(), i);
    auto& shop = root.gameObject().AddComponent<Brolt::EmojiShooterShop>();
    // From here on the fields are matched by position, so the order of kShooters is part of this
    // code. Moving DualShot to the front of the table, for instance, would put its card into
    // singleShotCard unless these lines move too.
    shop.singleShotCard = cards[0];
    shop.dualShotCard = cards[1];
    shop.tripleShotCard = cards[2];
    shop.spreadShotCard = cards[3];
    shop.multiShotCard = cards[4];
    shop.multiSpreadShotCard = cards[5];
    shop.fiveShotCard = cards[6];
    return shop;
}

// The component sits on the root, which stays active, and not on the banner it controls, so hiding
// the banner does not disable it.
Brolt::ShooterUnlock& BuildShooterUnlockBanner(GameObject& parent, const char* name) {
    RectTransform& root = FillParent(Platform::AddUIChild(parent, name));
    RectTransform& banner = FillParent(Platform::AddUIChild(root.gameObject(), "Banner"));
    auto& group = banner.gameObject().AddComponent<Platform::CanvasGroup>();
    // Passes taps through to the home screen while it shows.
    group.blocksRaycasts = false;
    RectTransform& content = PlaceCentered(Platform::AddUIChild(banner.gameObject(), "Content"),
                                           {0.0f, 120.0f}, {860.0f, 560.0f});
    AddPicture(content, kBannerColor, Sprite::RoundedRect(0.12f));
    // A negative inset makes the rim larger than its parent, by 8 units on each side. The face is
    // added after it and inset by 6, so a border of 14 units remains visible.
    AddPicture(FillParent(Platform::AddUIChild(content.gameObject(), "Rim"), -8.0f), kCardRim,
               Sprite::RoundedRect(0.12f));
    AddPicture(FillParent(Platform::AddUIChild(content.gameObject(), "Face"), 6.0f), kBannerColor,
               Sprite::RoundedRect(0.12f));
    AddLocalizedOutlinedText(PlaceCentered(Platform::AddUIChild(content.gameObject(), "Headline"),
                                           {0.0f, 215.0f}, {820.0f, 80.0f}),
                             "new_shooter_unlocked", FontWeight::Black, 56.0f, 4.0f, kTitleYellow);
    // DualShot is the starting picture. The name and description below start empty, and the
    // component receives references to all three.
    Platform::Image& picture =
        AddPicture(PlaceCentered(Platform::AddUIChild(content.gameObject(), "ShooterImage"),
                                 {0.0f, 50.0f}, {220.0f, 220.0f}),
                   Color::White(), ShooterSprite(ShooterType::DualShot));
    Platform::Text& shooterName =
        AddOutlinedText(PlaceCentered(Platform::AddUIChild(content.gameObject(), "ShooterName"),
                                      {0.0f, -110.0f}, {820.0f, 90.0f}),
                        "", FontWeight::Black, 76.0f, 4.0f);
    Platform::Text& description =
        AddText(PlaceCentered(Platform::AddUIChild(content.gameObject(), "Description"),
                              {0.0f, -200.0f}, {780.0f, 70.0f}),
                "", FontWeight::Bold, 46.0f, kMutedText);
    // Hidden until it is needed. Only the banner child is switched off here.
    banner.gameObject().SetActive(false);

    auto& unlock = root.gameObject().AddComponent<Brolt::ShooterUnlock>();
    unlock.canvasGroup = group;
    unlock.parentObj = content;
    unlock.shooterImg = picture;
    unlock.shooterNameText = shooterName;
    unlock.shooterDescriptionText = description;
    unlock.shooter2 = ShooterSprite(ShooterType::DualShot);
    unlock.shooter3 = ShooterSprite(ShooterType::TripleShot);
    // The number in the field is not a position in kShooters: MultiShot is the fifth entry there.
    // The two spread shooters get no sprite in this banner.
    unlock.shooter4 = ShooterSprite(ShooterType::MultiShot);
    unlock.shooter5 = ShooterSprite(ShooterType::FiveShot);
    return unlock;
}

}  // namespace App
