/*
 * Builds the settings popup in code and fills in the SettingsScreen component that runs it.
 * BuildSettingsScreen adds the component to the given root, sets its sprites and game callbacks,
 * then lays rows into the content rectangle returned by the shared popup frame. The cell and row
 * helpers write the buttons and images they create into handles passed by reference, so the screen
 * ends up pointing at its controls. Positions come from the constants at the top, checked at
 * compile time against the two panel heights. SettingsScreenTemplate hands the builder out and
 * builds nothing itself.
 */
#include "app/scenes/settings_template.h"

#include <string>
#include <string_view>

#include "app/scenes/account_templates.h"
#include "app/scenes/debug_panel_template.h"
#include "app/scenes/popup_frame.h"
#include "app/scenes/ui_kit.h"
#include "framework/localization/localized_text_script.h"
#include "framework/screens/delete_account_button.h"
#include "framework/services/social/social_sign_in_toggle_button.h"
#include "game/core/audio_manager.h"
#include "game/core/game_events.h"
#include "game/screens/cheat_console.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace App {
namespace {

using Norvik::Localization::FontType;
using Norvik::Localization::LocalizeLabel;
using Ondel::SettingsScreen;
using Platform::Color;
using Platform::FontWeight;
using Platform::GameObject;
using Platform::RectTransform;
using Platform::Sprite;
using Platform::TextAnchor;

// Rows from the panel's top; the version label sits on its bottom edge, so it follows the
// height the screen gives the panel (870 signed out, 1160 signed in).
constexpr float kCellWidth = 410.0f;
// Spans both columns: cells 410 wide centred at -215 and 215 run from -420 to -10 and from 10 to
// 420, which makes 840 with a gap of 20.
constexpr float kWideWidth = 840.0f;
constexpr float kColumnX = 215.0f;
constexpr float kRowHeight = 96.0f;
constexpr float kFirstRowTop = 184.0f;
// Measured from top to top, so rows 96 high have 14 units between them.
constexpr float kRowStep = 110.0f;
// Extra space between groups of rows: once after the switches (in RowTop) and once more before the
// sign-in row (in kSignInTop).
constexpr float kSectionGap = 18.0f;
// 184 + 4 * 110 + 2 * 18 = 660. Row 3 of the cells ends at 628, so 32 units stay clear, the same
// as between rows 1 and 2.
constexpr float kSignInTop = kFirstRowTop + 4.0f * kRowStep + 2.0f * kSectionGap;
// 790, with the row ending at 886. That is past the signed-out height of 870, so this row fits
// only the taller signed-in panel.
constexpr float kRestoreTop = kSignInTop + kRowHeight + 34.0f;
constexpr float kDeleteTop = kRestoreTop + kRowHeight + 34.0f;
constexpr float kCellCorner = 0.3f;
constexpr float kCellLabelSize = 31.0f;
constexpr float kWideLabelSize = 40.0f;
constexpr float kLabelInset = 22.0f;
constexpr float kStateIconSize = 68.0f;
constexpr float kStateIconInset = 18.0f;
constexpr float kRowIconSize = 64.0f;
constexpr float kRowIconInset = 26.0f;
constexpr float kVersionWidth = 560.0f;
constexpr float kVersionHeight = 90.0f;
constexpr float kVersionBottom = 18.0f;
constexpr float kVersionTextSize = 30.0f;
constexpr float kDebugSize = 84.0f;
constexpr float kDebugInset = 30.0f;
constexpr Color kDeleteRed = Color::FromBytes(196, 38, 60);

// 920 + 96 + 90 + 18 = 1124 against 1160, which leaves 36 units. The label hangs from the bottom
// edge while the rows hang from the top, so a change to either side can make them meet.
static_assert(kDeleteTop + kRowHeight + kVersionHeight + kVersionBottom <=
                  SettingsScreen::kSignedInPanelHeight,
              "the delete button sits above the version label");
// 660 + 96 + 90 + 18 = 864 against 870, which leaves 6 units. Raising kRowStep by 2 moves the
// sign-in row down by 8 and stops the build here.
static_assert(kSignInTop + kRowHeight + kVersionHeight + kVersionBottom <=
                  SettingsScreen::kSignedOutPanelHeight,
              "signed out, the sign-in button sits above the version label");

// Top of a row of cells, counted from 0. Rows 0 and 1 give 184 and 294; from row 2 the section gap
// is added, giving 422 and 532.
float RowTop(int row) {
    return kFirstRowTop + static_cast<float>(row) * kRowStep + (row >= 2 ? kSectionGap : 0.0f);
}

// Shared by the cells and the wide rows, so they have the same height. centerX is 0 for a row in
// the middle and plus or minus kColumnX for a column.
RectTransform& Row(RectTransform& content, const char* name, float centerX, float top,
                   float width) {
    return PlaceFromTop(Platform::AddUIChild(content.gameObject(), name), centerX, top, width,
                        kRowHeight);
}

// A label filling its row between `left` and `right` units in from the row's edges.
Platform::Text& RowLabel(RectTransform& row, std::string_view key, float left, float right,
                         float size, TextAnchor alignment) {
    RectTransform& rect = Platform::AddUIChild(row.gameObject(), "Label");
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetOffsetMin({left, 0.0f});
    // The upper offset is measured from the parent's right edge, so an inset to the left has to be
    // negative.
    rect.SetOffsetMax({-right, 0.0f});
    // Starts empty because the text comes from the key, which LocalizeLabel ties to the label just
    // below.
    Platform::Text& label = AddText(rect, "", FontWeight::Bold, size, Color::White(), alignment);
    label.shadow = true;
    LocalizeLabel(label, key, FontType::Bold);
    return label;
}

// Puts the background and the button on the row object itself, so the whole row is the button and
// its labels and icons are children.
Platform::Button& RowButton(RectTransform& row, Color color) {
    AddImage(row, color, Sprite::RoundedRect(kCellCorner));
    return row.gameObject().AddComponent<Platform::Button>();
}

// A switch: its label on the left, the picture of its state on the right.
void AddToggleCell(RectTransform& content, const char* name, std::string_view key, int column,
                   int row, Platform::Handle<Platform::Button>& button,
                   Platform::Handle<Platform::Image>& stateImage) {
    RectTransform& cell =
        Row(content, name, column == 0 ? -kColumnX : kColumnX, RowTop(row), kCellWidth);
    button = RowButton(cell, kDeepPurple);
    // The right margin is 68 + 2 * 18 = 104, which keeps the text clear of the state picture and
    // leaves it 410 - 22 - 104 = 284 units.
    RowLabel(cell, key, kLabelInset, kStateIconSize + 2.0f * kStateIconInset, kCellLabelSize,
             TextAnchor::MiddleLeft);
    // Created without a sprite. The on and off sprites are held by the screen (see SetSprites),
    // and it reaches this image through the handle.
    stateImage = AddPicture(AnchorRight(Platform::AddUIChild(cell.gameObject(), "State"),
                                        kStateIconInset, kStateIconSize, kStateIconSize),
                            Color::White());
}

// A cell that opens something instead of switching it: no state picture, so its label is centred
// with a small equal margin on both sides.
void AddLinkCell(RectTransform& content, const char* name, std::string_view key, int column,
                 int row, Platform::Handle<Platform::Button>& button) {
    RectTransform& cell =
        Row(content, name, column == 0 ? -kColumnX : kColumnX, RowTop(row), kCellWidth);
    button = RowButton(cell, kMutedViolet);
    RowLabel(cell, key, kLabelInset / 2.0f, kLabelInset / 2.0f, kCellLabelSize,
             TextAnchor::MiddleCenter);
}

// A full-width row with an emoji on its left and its label centred.
RectTransform& AddWideRow(RectTransform& content, const char* name, float top, Color color,
                          std::string_view key, std::string_view emoji,
                          Platform::Handle<Platform::Button>& button) {
    RectTransform& row = Row(content, name, 0.0f, top, kWideWidth);
    button = RowButton(row, color);
    AddPicture(AnchorLeft(Platform::AddUIChild(row.gameObject(), "Icon"), kRowIconInset,
                          kRowIconSize, kRowIconSize),
               Color::White(), Sprite::Emoji(emoji));
    // 26 + 64 + 22 = 112, used on both sides although the icon is only on the left, so the label
    // is centred on the row and not on the space beside the icon. It gets 840 - 224 = 616 units.
    const float side = kRowIconInset + kRowIconSize + kLabelInset;
    RowLabel(row, key, side, side, kWideLabelSize, TextAnchor::MiddleCenter);
    return row;
}

// Laid out like AddWideRow but built by hand, because the row needs a second face for the
// signed-in state and its parts go to a SocialSignInToggleButton on the row, not to the screen.
void AddSignInRow(RectTransform& content) {
    RectTransform& row = Row(content, "SignInButton", 0.0f, kSignInTop, kWideWidth);
    auto& toggle = row.gameObject().AddComponent<Ondel::SocialSignInToggleButton>();
    toggle.signButton = RowButton(row, kSelectionBlue);
    const float side = kRowIconInset + kRowIconSize + kLabelInset;
    toggle.signText =
        RowLabel(row, "settings_sign_in", side, side, kWideLabelSize, TextAnchor::MiddleCenter);
    // While signed in this covers the sign-in label with its own; the icon stays on top.
    RectTransform& signedIn = FillParent(Platform::AddUIChild(row.gameObject(), "SignOut"));
    toggle.signOutImg = AddPicture(signedIn, kMutedViolet, Sprite::RoundedRect(kCellCorner));
    RowLabel(signedIn, "settings_sign_out", side, side, kWideLabelSize, TextAnchor::MiddleCenter);
    toggle.spGameServices = Sprite::Emoji(U'\U0001F3AE');
    // Both sprites are the same picture, so the icon looks alike whichever of them the toggle
    // uses.
    toggle.spGameCenter = toggle.spGameServices;
    // Has to be created after the SignOut cover: later children are drawn over earlier ones, and
    // an icon added sooner would disappear under it.
    toggle.signImage = AddPicture(AnchorLeft(Platform::AddUIChild(row.gameObject(), "Icon"),
                                             kRowIconInset, kRowIconSize, kRowIconSize),
                                  Color::White(), toggle.spGameServices);
}

void AddVersionLabel(RectTransform& content, SettingsScreen& screen) {
    RectTransform& rect = Platform::AddUIChild(content.gameObject(), "versionTextButton");
    // Anchor and pivot are both at the bottom centre, so the label keeps its distance of 18 from
    // the lower edge when the panel's height changes.
    rect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect.SetPivot({0.5f, 0.0f});
    rect.SetSizeDelta({kVersionWidth, kVersionHeight});
    rect.SetAnchoredPosition({0.0f, kVersionBottom});
    // A fully clear image gives the button its area without showing a background behind the text.
    AddImage(rect, Color::Clear());
    screen.versionTextButton = rect.gameObject().AddComponent<Platform::Button>();
    Platform::Text& version =
        AddText(FillParent(Platform::AddUIChild(rect.gameObject(), "txtVersion")), "",
                FontWeight::Medium, kVersionTextSize, kSoftText);
    // It may show the cloud user id, which is not markup.
    version.richText = false;
    screen.txtVersion = version;
}

// Only in a developer's run (--cheats), as the home panel's cheat button.
void AddDebugButton(RectTransform& content, SettingsScreen& screen) {
    RectTransform& rect = Platform::AddUIChild(content.gameObject(), "btnDebug");
    rect.SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
    rect.SetPivot({1.0f, 0.0f});
    rect.SetSizeDelta({kDebugSize, kDebugSize});
    // Lines the button up with the middle of the version label: 18 + (90 - 84) / 2 = 21, so both
    // centres lie 63 units above the panel's bottom.
    rect.SetAnchoredPosition({-kDebugInset, kVersionBottom + (kVersionHeight - kDebugSize) / 2});
    AddImage(rect, kMutedViolet, Sprite::Circle());
    AddPicture(FillParent(Platform::AddUIChild(rect.gameObject(), "Icon"), 14.0f), Color::White(),
               Sprite::Emoji(U'\U0001F41E'));
    screen.btnDebug = rect.gameObject().AddComponent<Platform::Button>();
    screen.debugTemplate = DebugPanelTemplate();
    // Read once, when the popup is built. The button and its template are set up either way, so
    // the screen's btnDebug refers to a real button even when it is hidden.
    rect.gameObject().SetActive(Brolt::CheatConsole::isAvailable);
}

// Gives the screen the picture pairs for its four switches. Sound and music share one "off"
// picture; vibration and notifications have their own.
void SetSprites(SettingsScreen& screen) {
    const Sprite muted = Sprite::Emoji(U'\U0001F507');
    screen.spSoundOn = Sprite::Emoji(U'\U0001F50A');
    screen.spSoundOff = muted;
    screen.spMusicOn = Sprite::Emoji(U'\U0001F3B5');
    screen.spMusicOff = muted;
    screen.spVibrationOn = Sprite::Emoji(U'\U0001F4F3');
    screen.spVibrationOff = Sprite::Emoji(U'\U0001F4F4');
    screen.spNotificationOn = Sprite::Emoji(U'\U0001F514');
    screen.spNotificationOff = Sprite::Emoji(U'\U0001F515');
}

// Connects the framework's screen to this game through callbacks, so the screen needs no knowledge
// of the game's audio or event classes.
void ConnectGame(SettingsScreen& screen) {
    screen.musicOnOff = [](const std::string& state) {
        // Looked up on each call and not captured, so a manager that is created or replaced later
        // is still found. With none present the switch does nothing here.
        if (Brolt::AudioManager* audio = Brolt::AudioManager::instance.Get()) {
            audio->MusicOnOff(state);
        }
    };
    screen.soundOnOff = [](const std::string& state) {
        if (Brolt::AudioManager* audio = Brolt::AudioManager::instance.Get()) {
            audio->SoundOnOff(state);
        }
    };
    using Events = Brolt::GameEvents::SettingsPopup;
    screen.analytics.settingsClicked = &Events::TriggerEvent_SettingsClicked;
    screen.analytics.musicToggled = &Events::TriggerEvent_MusicToggled;
    screen.analytics.sfxToggled = &Events::TriggerEvent_SfxToggled;
}

// Runs once per popup object. The component comes first because the frame and the helpers below
// write into its fields.
void BuildSettingsScreen(GameObject& root) {
    auto& screen = root.AddComponent<SettingsScreen>();
    SetSprites(screen);
    ConnectGame(screen);
    Platform::Text* title = nullptr;
    Platform::Button* close = nullptr;
    // Built at the signed-out height; the screen changes it for a signed-in player. The frame
    // returns the title and the close button through the two pointers.
    RectTransform& content = BuildPopupFrame(root, screen, "settings_title",
                                             SettingsScreen::kSignedOutPanelHeight, title, close);
    screen.closeButton = close;

    // The last two numbers are column and row, so the eight cells fill rows 0 to 3 from left to
    // right.
    AddToggleCell(content, "soundToggleButton", "settings_sound", 0, 0, screen.soundToggleButton,
                  screen.soundToggleImg);
    AddToggleCell(content, "musicToggleButton", "settings_music", 1, 0, screen.musicToggleButton,
                  screen.musicToggleImg);
    AddToggleCell(content, "vibrationToggleButton", "settings_vibration", 0, 1,
                  screen.vibrationToggleButton, screen.vibrationToggleImg);
    AddToggleCell(content, "notificationButton", "settings_notifications", 1, 1,
                  screen.notificationButton, screen.notificationImg);
    AddLinkCell(content, "selectLanguageButton", "settings_language", 0, 2,
                screen.selectLanguageButton);
    AddLinkCell(content, "supportButton", "settings_support", 1, 2, screen.supportButton);
    AddLinkCell(content, "privacyPolicyButton", "settings_privacy_policy", 0, 3,
                screen.privacyPolicyButton);
    AddLinkCell(content, "termNServicesButton", "settings_terms_of_service", 1, 3,
                screen.termNServicesButton);

    AddSignInRow(content);
    AddWideRow(content, "restoreButton", kRestoreTop, kMutedViolet, "settings_restore_purchases",
               "\xF0\x9F\x9B\x8D\xEF\xB8\x8F", screen.restoreButton);
    // Held locally because the screen does not take this button directly: it goes to the
    // DeleteAccountButton component below, and the screen gets that component.
    Platform::Handle<Platform::Button> deleteButton;
    RectTransform& deleteRow =
        AddWideRow(content, "deleteAccButton", kDeleteTop, kDeleteRed, "settings_delete_account",
                   "\xF0\x9F\x97\x91\xEF\xB8\x8F", deleteButton);
    auto& deleteAccount = deleteRow.gameObject().AddComponent<Ondel::DeleteAccountButton>();
    deleteAccount.btn = deleteButton;
    deleteAccount.popupTemplate = DeleteAccountPopupTemplate();
    // Passes the game's event to the component, in the same way as the analytics callbacks in
    // ConnectGame.
    deleteAccount.sendDeleteDataClicked =
        &Brolt::GameEvents::DeleteData::TriggerEvent_DeleteDataClicked;
    screen.deleteAccButton = deleteAccount;

    AddVersionLabel(content, screen);
    AddDebugButton(content, screen);
    // The debug panel's template is hooked up with the panel itself.
}

}  // namespace

// The returned template carries the builder function; the popup's objects come into being when
// that function is run on a root object.
Ondel::PopupTemplate<SettingsScreen> SettingsScreenTemplate() {
    return {BuildSettingsScreen};
}

}  // namespace App
