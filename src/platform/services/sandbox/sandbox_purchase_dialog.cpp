/*
 * Assembles the object tree of the purchase sheet and hands back pointers to its buttons. The root
 * gets the canvas parts first, then a backdrop and the sheet as its children, and the labels and
 * buttons hang under the sheet. Nothing here reacts to a tap: the caller adds the click handlers
 * and later destroys the root, which takes the whole tree with it. The pointers returned are not
 * owned and are of use only while that tree exists.
 */
#include "platform/services/sandbox/sandbox_purchase_dialog.h"

#include "platform/core/game_object.h"
#include "platform/render/color.h"
#include "platform/render/sprite.h"
#include "platform/services/sandbox/sandbox_widgets.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Platform {
namespace {

using SandboxWidgets::AddLabel;
using SandboxWidgets::PlaceCentered;

// Above any canvas order the game counts up to, as a store's own sheet would be.
constexpr int kDialogSortingOrder = 30000;

constexpr Color kBackdrop{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Color kSheet = Color::FromBytes(250, 250, 252);
constexpr Color kTitleInk = Color::FromBytes(32, 33, 36);
constexpr Color kBodyInk = Color::FromBytes(72, 75, 80);
constexpr Color kNoteInk = Color::FromBytes(128, 132, 138);
constexpr Color kBuyGreen = Color::FromBytes(1, 135, 95);
constexpr Color kSecondaryButton = Color::FromBytes(232, 234, 237);
constexpr Color kFailRed = Color::FromBytes(197, 34, 31);
constexpr Color kRule = Color::FromBytes(218, 220, 224);
// One base value for both shapes: the sheet uses half of it (0.06) and the buttons twice (0.24),
// so changing it alters both.
constexpr float kCornerFraction = 0.12f;

// UI units of the 1080 x 1920 reference layout; the sheet rises from the bottom edge.
constexpr float kSheetWidth = 1080.0f;
constexpr float kSheetHeight = 900.0f;
constexpr float kButtonWidth = 900.0f;
constexpr float kButtonHeight = 120.0f;
constexpr float kHalfButtonWidth = 440.0f;

constexpr const char* kTitle = "Test purchase";
constexpr const char* kNote = "Sandbox store: no money changes hands.";

// Fixes the height and corner shape shared by the sheet's buttons, so that callers vary only
// place, width, text and colours.
Button& AddSheetButton(GameObject& sheet, const std::string& name, Vector2 center, float width,
                       const char* label, Color fill, Color ink) {
    return SandboxWidgets::AddButton(sheet, name, center, {width, kButtonHeight}, label, fill, ink,
                                     kCornerFraction * 2.0f);
}

}  // namespace

PurchaseDialogButtons BuildPurchaseDialog(GameObject& root, const std::string& productId,
                                          const std::string& priceText) {
    root.AddComponent<RectTransform>();
    auto& canvas = root.AddComponent<Canvas>();
    canvas.renderMode = RenderMode::ScreenSpaceOverlay;
    canvas.sortingOrder = kDialogSortingOrder;
    root.AddComponent<CanvasScaler>().screenMatchMode = ScreenMatchMode::Expand;

    // Anchored to all four corners with no extra size, the backdrop fills the root whatever the
    // screen's shape.
    RectTransform& backdrop = AddUIChild(root, "Backdrop");
    backdrop.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    backdrop.SetSizeDelta({});
    backdrop.gameObject().AddComponent<Image>().color = kBackdrop;

    RectTransform& sheetRect = AddUIChild(root, "Sheet");
    sheetRect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    sheetRect.SetPivot({0.5f, 0.0f});
    sheetRect.SetSizeDelta({kSheetWidth, kSheetHeight});
    // The pivot is at the sheet's bottom edge, so -40 sinks that edge 40 units below the screen
    // and hides its rounded corners; 860 of the 900 units stay in view.
    sheetRect.SetAnchoredPosition({0.0f, -40.0f});
    GameObject& sheet = sheetRect.gameObject();
    auto& sheetImage = sheet.AddComponent<Image>();
    sheetImage.color = kSheet;
    sheetImage.sprite = Sprite::RoundedRect(kCornerFraction * 0.5f);

    // Positions from here on count from the sheet's centre, with y upwards: the sheet reaches from
    // -450 to 450, and the title covers 300 to 380.
    AddLabel(PlaceCentered(sheet, "Title", {0.0f, 340.0f}, {900.0f, 80.0f}), kTitle,
             FontWeight::Bold, 56.0f, kTitleInk);
    PlaceCentered(sheet, "Rule", {0.0f, 280.0f}, {900.0f, 4.0f})
        .gameObject()
        .AddComponent<Image>()
        .color = kRule;
    AddLabel(PlaceCentered(sheet, "Product", {0.0f, 200.0f}, {900.0f, 70.0f}), productId,
             FontWeight::Medium, 36.0f, kBodyInk);
    AddLabel(PlaceCentered(sheet, "Price", {0.0f, 100.0f}, {900.0f, 110.0f}), priceText,
             FontWeight::Black, 84.0f, kTitleInk);

    PurchaseDialogButtons buttons;
    buttons.buy = &AddSheetButton(sheet, "BuyButton", {0.0f, -40.0f}, kButtonWidth, "Buy",
                                  kBuyGreen, Color::White());
    // Lines the outer edges of the two small buttons up with the wide one: (900 - 440) / 2 = 230,
    // so they cover -450 to -10 and 10 to 450, with a gap of 20.
    const float halfOffset = (kButtonWidth - kHalfButtonWidth) / 2.0f;
    buttons.cancel = &AddSheetButton(sheet, "CancelButton", {-halfOffset, -190.0f},
                                     kHalfButtonWidth, "Cancel", kSecondaryButton, kTitleInk);
    buttons.fail = &AddSheetButton(sheet, "FailButton", {halfOffset, -190.0f}, kHalfButtonWidth,
                                   "Fail", kSecondaryButton, kFailRed);
    AddLabel(PlaceCentered(sheet, "Note", {0.0f, -310.0f}, {900.0f, 60.0f}), kNote,
             FontWeight::Regular, 32.0f, kNoteInk);
    return buttons;
}

}  // namespace Platform
