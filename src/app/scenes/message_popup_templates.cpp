/*
 * Builds the contents of five message popups, each with a plain function that fills the root
 * object it is given and is handed out wrapped in a PopupTemplate. Every builder starts with
 * BuildMessageFrame, which adds the popup component, has the frame built and wires the close
 * button, then hangs its own parts on the content rectangle that comes back. Parts stored in the
 * popup's fields are the ones its component works with, such as the action button or the star
 * selector; the others are only placed. Vertical positions count down from the top of the content,
 * so panel height, message top and message height depend on each other.
 */
#include "app/scenes/message_popup_templates.h"

#include <string>
#include <string_view>

#include "app/scenes/popup_frame.h"
#include "app/scenes/ui_kit.h"
#include "framework/base/constants.h"
#include "framework/localization/localized_text_script.h"
#include "framework/screens/new_update.h"
#include "framework/screens/no_internet_popup.h"
#include "framework/screens/quit_game_popup.h"
#include "framework/screens/rate_us_popup.h"
#include "framework/screens/select_rating_stars.h"
#include "framework/screens/support_popup.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace App {
namespace {

using Norvik::Localization::FontType;
using Platform::Color;
using Platform::FontWeight;
using Platform::GameObject;
using Platform::RectTransform;
using Platform::Sprite;

constexpr float kMessagePanelHeight = 760.0f;
constexpr float kNoticePanelHeight = 700.0f;
// The star well spans 430 to 610 from the top, which leaves 330 of these 940 units for the submit
// button and its gap.
constexpr float kRatingPanelHeight = 940.0f;
// Stays clear of the star well only while kPopupMessageTop is at most 250, because 250 + 180
// reaches kStarRowTop.
constexpr float kRatingMessageHeight = 180.0f;
constexpr float kStarRowTop = 430.0f;
constexpr int kStarCount = 5;
constexpr float kStarSize = 136.0f;
constexpr float kStarGap = 18.0f;
constexpr float kStarWellInset = 22.0f;
constexpr float kPictureSize = 150.0f;
constexpr float kPictureTop = 200.0f;
constexpr float kAddressHeight = 80.0f;
constexpr float kAddressSize = 44.0f;

constexpr Color kClear{1.0f, 1.0f, 1.0f, 0.0f};
constexpr const char* kFullStarEmoji = "\u2B50";
// The emoji font has no hollow star: an unlit moon reads as a star not given.
constexpr const char* kEmptyStarEmoji = "\U0001F311";
constexpr const char* kNoInternetEmoji = "\U0001F4E1";

// The message under the title, `height` tall.
Platform::Text& AddMessage(RectTransform& content, std::string_view key, float top, float height) {
    // The text starts empty because LocalizeLabel ties the label to `key`; the font type given
    // there has to match the weight chosen here.
    Platform::Text& text =
        AddText(PlaceFromTop(Platform::AddUIChild(content.gameObject(), "txtMessage"), 0.0f, top,
                             kPopupPanelWidth - 140.0f, height),
                "", FontWeight::Medium, kPopupMessageSize, kPopupMessageText);
    Norvik::Localization::LocalizeLabel(text, key, FontType::Medium);
    return text;
}

// The wide call to action on the bottom row.
Platform::Button& AddMainButton(RectTransform& content, const char* name, std::string_view key) {
    // AddPopupButton fills both pointers. Only the rectangle is used, to move the button to the
    // bottom row.
    RectTransform* rect = nullptr;
    Platform::Text* label = nullptr;
    Platform::Button& button =
        AddPopupButton(content.gameObject(), name, key, kSelectionBlue, rect, label);
    PlaceAtPopupBottom(*rect, 0.0f, kPopupWideButtonWidth);
    return button;
}

// Adds the popup component T and its frame to `root`. `content` is an output: callers pass a null
// pointer and may use it once this returns. The component has to exist before BuildPopupFrame,
// which takes it as an argument.
template <class T>
T& BuildMessageFrame(GameObject& root, std::string_view titleKey, float panelHeight,
                     RectTransform*& content) {
    auto& popup = root.AddComponent<T>();
    Platform::Text* title = nullptr;
    Platform::Button* close = nullptr;
    content = &BuildPopupFrame(root, popup, titleKey, panelHeight, title, close);
    popup.buttonClose = close;
    return popup;
}

// One half of a star: a clear area that the pointer picks, holding the star picture cut to
// that half. Pictures of neighbouring halves overlap, areas do not, so a point picks one half.
Platform::Image& AddHalfStar(GameObject& row, int index, float slotCenterX,
                             Ondel::SelectRatingStars& selector) {
    // Even indices are left halves and odd ones right halves: index 7 is the right half of slot 3,
    // the fourth star.
    const bool isLeft = index % 2 == 0;
    const float halfWidth = kStarSize / 2.0f;
    // Each area is 68 wide and its centre lies 34 to the side of the slot centre, so the two
    // halves meet exactly at the slot centre without a gap or an overlap.
    RectTransform& area = PlaceCentered(
        Platform::AddUIChild(row, std::string(Ondel::SelectRatingStars::kStarNameMarker) + "-" +
                                      std::to_string(index)),
        {slotCenterX + (isLeft ? -halfWidth : halfWidth) / 2.0f, 0.0f}, {halfWidth, kStarSize});
    AddImage(area, kClear);
    // The picture is full size and shifted back by the same 34, which puts both halves' pictures
    // on the slot centre. Without the shift the two halves would not join into one star.
    RectTransform& picture =
        PlaceCentered(Platform::AddUIChild(area.gameObject(), "star"),
                      {(isLeft ? halfWidth : -halfWidth) / 2.0f, 0.0f}, {kStarSize, kStarSize});
    Platform::Image& star = AddPicture(picture, Color::White(), selector.emptyStar);
    star.type = Platform::ImageType::Filled;
    star.SetFillMethod(Platform::FillMethod::Horizontal);
    // Filling starts from the outer edge of the half, so a fill of 0.5 stops at the middle of the
    // star and shows just the side that lies over this area.
    star.fillOrigin = static_cast<int>(isLeft ? Platform::OriginHorizontal::Left
                                              : Platform::OriginHorizontal::Right);
    star.SetFillAmount(0.5f);
    return star;
}

void BuildStarRow(RectTransform& content, Ondel::RateUsPopup& popup) {
    // Five stars and four gaps: 5 * 136 + 4 * 18 = 752. The well adds 22 on every side, giving 796
    // by 180.
    const float rowWidth = kStarCount * kStarSize + (kStarCount - 1) * kStarGap;
    RectTransform& well =
        PlaceFromTop(Platform::AddUIChild(content.gameObject(), "starsWell"), 0.0f, kStarRowTop,
                     rowWidth + 2.0f * kStarWellInset, kStarSize + 2.0f * kStarWellInset);
    AddPicture(well, kDeepPurple, Sprite::RoundedRect(0.3f));
    // The row is a sibling of the well, not its child, so its top repeats the well's top plus the
    // inset: 430 + 22 = 452.
    RectTransform& row = PlaceFromTop(Platform::AddUIChild(content.gameObject(), "ratingStars"),
                                      0.0f, kStarRowTop + kStarWellInset, rowWidth, kStarSize);
    auto& selector = row.gameObject().AddComponent<Ondel::SelectRatingStars>();
    selector.reviewAppScreen = popup;
    // Both sprites must be set before the loop below, because AddHalfStar reads selector.emptyStar
    // for the starting picture.
    selector.rateStar = Sprite::Emoji(std::string_view(kFullStarEmoji), "rateStar");
    selector.emptyStar = Sprite::Emoji(std::string_view(kEmptyStarEmoji), "emptyStar");
    for (int slot = 0; slot < kStarCount; ++slot) {
        // Slot centres are 154 apart and symmetric around the middle of the row: -308, -154, 0,
        // 154 and 308.
        const float centerX = -rowWidth / 2.0f + kStarSize / 2.0f + slot * (kStarSize + kStarGap);
        for (int half = 0; half < 2; ++half) {
            // Halves are appended from left to right, so the position in allStars equals the index
            // in the object's name.
            selector.allStars.emplace_back(
                &AddHalfStar(row.gameObject(), 2 * slot + half, centerX, selector));
        }
    }
    popup.ratingStars = selector;
}

void BuildRateUsPopup(GameObject& root) {
    RectTransform* content = nullptr;
    auto& popup =
        BuildMessageFrame<Ondel::RateUsPopup>(root, "rate_us_title", kRatingPanelHeight, content);
    AddMessage(*content, "rate_us_message", kPopupMessageTop, kRatingMessageHeight);
    BuildStarRow(*content, popup);
    popup.btnSubmitReview = AddMainButton(*content, "btnSubmitReview", "button_submit");
}

// Height left for a message that starts at `top`, with the bottom button and one gap above and one
// below it taken off. `panelHeight` must be the height the frame was built with, or the text runs
// into the button or stops short.
float MessageHeight(float panelHeight, float top) {
    return panelHeight - top - kPopupButtonHeight - 2.0f * kPopupButtonBottomGap;
}

void BuildNewUpdate(GameObject& root) {
    RectTransform* content = nullptr;
    auto& popup =
        BuildMessageFrame<Ondel::NewUpdate>(root, "update_title", kMessagePanelHeight, content);
    // The label is kept in the popup, unlike in the other builders, because the popup itself
    // chooses which message to show.
    popup.txtMessage = AddMessage(*content, Ondel::NewUpdate::kMessageKey, kPopupMessageTop,
                                  MessageHeight(kMessagePanelHeight, kPopupMessageTop));
    popup.btnUpdate = AddMainButton(*content, "btnUpdate", "button_update");
}

void BuildQuitGamePopup(GameObject& root) {
    RectTransform* content = nullptr;
    auto& popup =
        BuildMessageFrame<Ondel::QuitGamePopup>(root, "quit_title", kMessagePanelHeight, content);
    AddMessage(*content, "quit_message", kPopupMessageTop,
               MessageHeight(kMessagePanelHeight, kPopupMessageTop));
    popup.btnQuit = AddMainButton(*content, "btnQuit", "button_quit");
}

// No button at the bottom: the close button is the way out, and the text may use the room.
void BuildSupportPopup(GameObject& root) {
    RectTransform* content = nullptr;
    BuildMessageFrame<Ondel::SupportPopup>(root, "support_1", kMessagePanelHeight, content);
    const float messageHeight = MessageHeight(kMessagePanelHeight, kPopupMessageTop);
    AddMessage(*content, "txt_support_msg", kPopupMessageTop, messageHeight);
    const std::string& address = Ondel::Constants::MailIds().Support;
    // With no support address configured the popup keeps its message and simply has no address
    // line.
    if (address.empty()) return;
    // The address takes the place of the missing button: one gap below the message, which is where
    // the top of a bottom button would be.
    AddOutlinedText(PlaceFromTop(Platform::AddUIChild(content->gameObject(), "txtAddress"), 0.0f,
                                 kPopupMessageTop + messageHeight + kPopupButtonBottomGap,
                                 kPopupPanelWidth - 140.0f, kAddressHeight),
                    address, FontWeight::Bold, kAddressSize, 3.0f, kTitleYellow);
}

void BuildNoInternetPopup(GameObject& root) {
    RectTransform* content = nullptr;
    BuildMessageFrame<Ondel::NoInternetPopup>(root, "no_internet_1", kNoticePanelHeight, content);
    AddPicture(PlaceFromTop(Platform::AddUIChild(content->gameObject(), "imgNoInternet"), 0.0f,
                            kPictureTop, kPictureSize, kPictureSize),
               Color::White(), Sprite::Emoji(std::string_view(kNoInternetEmoji), "noInternet"));
    // The message starts 30 below the picture, at 200 + 150 + 30 = 380, and runs down to one gap
    // above the panel's bottom edge. MessageHeight does not fit here, as it would reserve room for
    // a button.
    const float top = kPictureTop + kPictureSize + 30.0f;
    AddMessage(*content, "no_internet_2", top, kNoticePanelHeight - top - kPopupButtonBottomGap);
}

}  // namespace

// Returns only the builder function wrapped in a template; no object is made by this call. The
// four functions below work the same way.
Ondel::PopupTemplate<Ondel::RateUsPopup> RateUsPopupTemplate() {
    return {BuildRateUsPopup};
}

Ondel::PopupTemplate<Ondel::NewUpdate> NewUpdatePopupTemplate() {
    return {BuildNewUpdate};
}

Ondel::PopupTemplate<Ondel::QuitGamePopup> QuitGamePopupTemplate() {
    return {BuildQuitGamePopup};
}

Ondel::PopupTemplate<Ondel::SupportPopup> SupportPopupTemplate() {
    return {BuildSupportPopup};
}

Ondel::PopupTemplate<Ondel::NoInternetPopup> NoInternetPopupTemplate() {
    return {BuildNoInternetPopup};
}

}  // namespace App
