/*
 * Builds the sandbox's three overlays (banner strip, full-screen advert, ad inspector) as plain UI
 * trees under a root object the caller supplies. Each builder first puts a canvas with its own
 * sorting order on the root, then hangs images and labels below it through the small layout
 * helpers. Nothing here reacts to input or time: the builders attach no click handlers, and the
 * full-screen advert and the inspector hand back the parts the caller has to drive.
 */
#include "platform/services/sandbox/sandbox_ad_views.h"

#include "platform/core/game_object.h"
#include "platform/services/sandbox/sandbox_widgets.h"
#include "platform/render/color.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Platform {
namespace {

// An SDK's own windows sit above the game's canvases; the consent form (30000) stays above a
// banner, a full-screen advert above both.
constexpr int kBannerSortingOrder = 29000;
constexpr int kFullScreenSortingOrder = 30100;
// Above the full-screen advert's order, so an inspector opened while an advert is up covers it.
constexpr int kInspectorSortingOrder = 30200;

constexpr Color kBannerFill = Color::FromBytes(248, 249, 250);
constexpr Color kBannerEdge = Color::FromBytes(218, 220, 224);
constexpr Color kBadgeFill = Color::FromBytes(251, 188, 4);
constexpr Color kBadgeInk = Color::FromBytes(32, 33, 36);
constexpr Color kBodyInk = Color::FromBytes(60, 64, 67);
constexpr Color kNoteInk = Color::FromBytes(128, 134, 139);
constexpr Color kBackdrop = Color::FromBytes(32, 33, 36);
constexpr Color kCard = Color::FromBytes(250, 250, 252);
constexpr Color kInterstitialAccent = Color::FromBytes(26, 115, 232);
constexpr Color kRewardedAccent = Color::FromBytes(30, 142, 62);
constexpr Color kCloseFill = Color::FromBytes(95, 99, 104);

// UI units of the 1080 x 1920 reference layout.
constexpr float kBannerEdgeHeight = 3.0f;
constexpr float kBadgeWidth = 190.0f;
constexpr float kBadgeHeight = 64.0f;
constexpr float kBadgeInset = 36.0f;
constexpr float kCardWidth = 900.0f;
constexpr float kCardHeight = 1100.0f;
constexpr float kCloseSize = 110.0f;
constexpr float kCloseInset = 40.0f;

// Pins the corners to the parent's corners with no extra size, so the rect follows the parent's
// size. Returns the same rect so that calls can be nested.
RectTransform& Stretch(RectTransform& rect) {
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({});
    rect.SetAnchoredPosition({});
    return rect;
}

// Both anchors sit on one point, which makes `size` the real size instead of an addition to the
// parent's. With the pivot in the middle, `center` is the offset from that point to the rect's
// centre; below a top anchor y is negative. A badge 64 high at y -110 from the card's top covers
// 78 to 142 units below that edge.
RectTransform& Place(GameObject& parent, const char* name, Vector2 anchor, Vector2 center,
                     Vector2 size) {
    RectTransform& rect = AddUIChild(parent, name);
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(center);
    return rect;
}

// A corner fraction of 0 leaves the image without a rounded sprite. `catchesTaps` decides whether
// the image takes input; of the images built here only backdrops and close buttons do.
Image& AddImage(RectTransform& rect, Color color, float cornerFraction, bool catchesTaps) {
    auto& image = rect.gameObject().AddComponent<Image>();
    image.color = color;
    if (cornerFraction > 0.0f) image.sprite = Sprite::RoundedRect(cornerFraction);
    image.raycastTarget = catchesTaps;
    return image;
}

using SandboxWidgets::AddLabel;

// Adds the root's RectTransform itself, so the root must arrive without one.
void AddOverlayCanvas(GameObject& root, int sortingOrder) {
    root.AddComponent<RectTransform>();
    auto& canvas = root.AddComponent<Canvas>();
    canvas.renderMode = RenderMode::ScreenSpaceOverlay;
    canvas.sortingOrder = sortingOrder;
    root.AddComponent<CanvasScaler>().screenMatchMode = ScreenMatchMode::Expand;
}

void AddBadge(GameObject& parent, Vector2 anchor, Vector2 center) {
    RectTransform& badge =
        Place(parent, "TestAdBadge", anchor, center, {kBadgeWidth, kBadgeHeight});
    AddImage(badge, kBadgeFill, 0.3f, false);
    AddLabel(Stretch(AddUIChild(badge.gameObject(), "Label")), "Test ad", FontWeight::Bold, 36.0f,
             kBadgeInk);
}

}  // namespace

void BuildSandboxBanner(GameObject& root, float heightFraction) {
    AddOverlayCanvas(root, kBannerSortingOrder);
    // Anchored by fractions of the screen, so the strip stays inside the band it was given
    // whatever the window's shape.
    RectTransform& strip = AddUIChild(root, "Strip");
    // With no extra size the anchors alone set the height: a fraction of 0.08 on a 1920-unit-high
    // layout gives about 154 units, enough for the 64-unit badge.
    strip.SetAnchors({0.0f, 0.0f}, {1.0f, heightFraction});
    strip.SetSizeDelta({});
    AddImage(strip, kBannerFill, 0.0f, false);

    RectTransform& edge = AddUIChild(strip.gameObject(), "TopEdge");
    edge.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    // The pivot on the top side makes the line grow downwards, so its 3 units lie inside the strip
    // and do not stick out above the band.
    edge.SetPivot({0.5f, 1.0f});
    edge.SetSizeDelta({0.0f, kBannerEdgeHeight});
    AddImage(edge, kBannerEdge, 0.0f, false);

    // The offset names the badge's centre: 36 + 95 = 131, so the badge covers 36 to 226 units from
    // the left edge.
    AddBadge(strip.gameObject(), {0.0f, 0.5f}, {kBadgeInset + kBadgeWidth * 0.5f, 0.0f});
    RectTransform& message = AddUIChild(strip.gameObject(), "Message");
    message.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // Keeps the text clear of the badge. The width shrinks by 190 + 3 * 36 = 298, and the centre
    // moves right by (190 + 36) / 2 = 113. The left side then lies at 149 + 113 = 262, one inset
    // past the badge's end at 226, and the right side at 149 - 113 = 36 from the strip's edge. A
    // change to the badge's size or inset carries through both lines.
    message.SetSizeDelta({-(kBadgeWidth + kBadgeInset * 3.0f), 0.0f});
    message.SetAnchoredPosition({(kBadgeWidth + kBadgeInset) * 0.5f, 0.0f});
    AddLabel(message, "This is a test banner advert.", FontWeight::Regular, 38.0f, kBodyInk);
}

SandboxFullScreenAdView BuildSandboxFullScreenAd(GameObject& root, bool isRewarded,
                                                 const std::string& adUnitId) {
    AddOverlayCanvas(root, kFullScreenSortingOrder);
    // The one tap catcher besides the close button. It spans the whole root, so taps beside the
    // card are kept from the game too.
    AddImage(Stretch(AddUIChild(root, "Backdrop")), kBackdrop, 0.0f, true);

    const Color accent = isRewarded ? kRewardedAccent : kInterstitialAccent;
    RectTransform& cardRect = Place(root, "Card", {0.5f, 0.5f}, {}, {kCardWidth, kCardHeight});
    AddImage(cardRect, kCard, 0.05f, false);
    GameObject& card = cardRect.gameObject();
    AddBadge(card, {0.5f, 1.0f}, {0.0f, -110.0f});

    // Positions on the card are fixed and must not run into each other. Measured from the card's
    // centre, the picture covers -40 to 340 and the body text below it -200 to -80.
    RectTransform& picture = Place(card, "Picture", {0.5f, 0.5f}, {0.0f, 150.0f}, {760.0f, 380.0f});
    AddImage(picture, accent, 0.06f, false);
    AddLabel(Stretch(AddUIChild(picture.gameObject(), "Label")),
             isRewarded ? "Rewarded video" : "Interstitial", FontWeight::Bold, 84.0f,
             Color::White());

    AddLabel(Place(card, "Body", {0.5f, 0.5f}, {0.0f, -140.0f}, {800.0f, 120.0f}),
             isRewarded ? "Watch to the end to earn the reward." : "A full-screen test advert.",
             FontWeight::Regular, 44.0f, kBodyInk);
    AddLabel(Place(card, "AdUnit", {0.5f, 0.0f}, {0.0f, 70.0f}, {820.0f, 60.0f}),
             "Ad unit " + adUnitId, FontWeight::Regular, 30.0f, kNoteInk);

    SandboxFullScreenAdView view;
    // Left empty because the caller writes the text as time passes. Both returned pointers belong
    // to objects under `root` and are good only while those live.
    view.countdown =
        &AddLabel(Place(card, "Countdown", {0.5f, 0.0f}, {0.0f, 230.0f}, {800.0f, 110.0f}), "",
                  FontWeight::Bold, 60.0f, accent);

    // Hangs on the root's corner, not the card's, so it stays at the screen's edge whatever the
    // card's place. The centre offset of 40 + 55 = 95 leaves a 40-unit margin. The button is built
    // active; the caller hides it when closing has to wait.
    RectTransform& close =
        Place(root, "CloseButton", {1.0f, 1.0f},
              {-(kCloseInset + kCloseSize * 0.5f), -(kCloseInset + kCloseSize * 0.5f)},
              {kCloseSize, kCloseSize});
    AddImage(close, kCloseFill, 0.5f, true);
    AddLabel(Stretch(AddUIChild(close.gameObject(), "Label")), "X", FontWeight::Bold, 56.0f,
             Color::White());
    view.close = &close.gameObject().AddComponent<Button>();
    return view;
}

// Lays out fixed title and note lines above one text block holding `body` as given, line breaks
// included. The caller must add a click handler to the returned button, or the panel cannot be
// closed by tapping it.
Button& BuildSandboxAdInspector(GameObject& root, const std::string& body) {
    AddOverlayCanvas(root, kInspectorSortingOrder);
    AddImage(Stretch(AddUIChild(root, "Backdrop")), kBackdrop.WithAlpha(0.9f), 0.0f, true);
    RectTransform& cardRect = Place(root, "Card", {0.5f, 0.5f}, {}, {kCardWidth, kCardHeight});
    AddImage(cardRect, kCard, 0.05f, false);
    GameObject& card = cardRect.gameObject();
    AddLabel(Place(card, "Title", {0.5f, 1.0f}, {0.0f, -90.0f}, {820.0f, 100.0f}),
             "Ad inspector", FontWeight::Bold, 64.0f, kInterstitialAccent);
    AddLabel(Place(card, "Note", {0.5f, 1.0f}, {0.0f, -160.0f}, {820.0f, 50.0f}),
             "Sandbox network", FontWeight::Regular, 34.0f, kNoteInk);
    // Aligned to the upper left so that lines run down from the top of the box, which begins 180
    // units below the card's top edge and ends 60 above its bottom.
    Text& lines = AddLabel(Place(card, "Body", {0.5f, 0.5f}, {0.0f, -60.0f}, {780.0f, 860.0f}),
                           body, FontWeight::Regular, 40.0f, kBodyInk, TextAnchor::UpperLeft);
    lines.lineSpacing = 1.15f;

    // Unlike the advert's button this one hangs on the card's corner: 55 + 30 = 85 to its centre
    // leaves a 30-unit margin inside the card.
    RectTransform& close = Place(card, "CloseButton", {1.0f, 1.0f},
                                 {-(kCloseSize * 0.5f + 30.0f), -(kCloseSize * 0.5f + 30.0f)},
                                 {kCloseSize, kCloseSize});
    AddImage(close, kCloseFill, 0.5f, true);
    AddLabel(Stretch(AddUIChild(close.gameObject(), "Label")), "X", FontWeight::Bold, 56.0f,
             Color::White());
    return close.gameObject().AddComponent<Button>();
}

}  // namespace Platform
