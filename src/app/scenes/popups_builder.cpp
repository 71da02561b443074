#include "app/scenes/popups_builder.h"

#include <array>
#include <string>

#include "app/scenes/ui_kit.h"
#include "game/core/main.h"
#include "game/screens/cheat_console.h"
#include "game/screens/general_popup.h"
#include "game/screens/leaderboard_canvas.h"
#include "game/screens/pause_popup.h"
#include "game/screens/popups.h"
#include "game/screens/profile_pic_button.h"
#include "game/screens/profile_popup.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace App {
namespace {

using Platform::Color;
using Platform::FontWeight;
using Platform::GameObject;
using Platform::RectTransform;
using Platform::Sprite;

// Over the menus (10) and the splash (30); the framework's popups draw over every camera canvas.
constexpr int kPopupsSortingOrder = 40;

constexpr Color kDimColor{0.0f, 0.0f, 0.0f, 0.8f};
constexpr Color kPanelEdge = kAvailableViolet;
constexpr Color kMessageText = kSoftText;
constexpr Color kSecondaryButton = kMutedViolet;
constexpr Color kFieldColor = kDeepPurple;
constexpr Color kPlaceholderText = Color::FromBytes(150, 130, 170);
constexpr Color kAvatarBack = Color::FromBytes(76, 36, 102);

constexpr float kPanelCorner = 0.08f;
constexpr float kPanelEdgeWidth = 8.0f;
constexpr float kButtonCorner = 0.3f;
constexpr float kTitleTop = 56.0f;
constexpr float kTitleHeight = 120.0f;
constexpr float kTitleSize = 76.0f;
constexpr float kCloseSize = 110.0f;
constexpr float kCloseInset = 34.0f;
constexpr float kButtonLabelSize = 58.0f;

constexpr float kPausePanelWidth = 760.0f;
constexpr float kPausePanelHeight = 790.0f;
constexpr float kPauseButtonWidth = 520.0f;
constexpr float kPauseButtonHeight = 150.0f;
constexpr float kPauseIconSize = 150.0f;
constexpr float kPauseIconTop = 196.0f;
constexpr float kResumeTop = 386.0f;
constexpr float kHomeTop = 576.0f;

constexpr float kMessagePanelWidth = 920.0f;
constexpr float kMessagePanelHeight = 560.0f;
constexpr float kMessageTextSize = 50.0f;
constexpr float kMessageTextHeight = 300.0f;
constexpr float kMessageBottom = 60.0f;
constexpr float kMessageIconTop = 190.0f;
constexpr float kMessageIconSize = 200.0f;

constexpr float kProfilePanelWidth = 960.0f;
constexpr float kProfilePanelHeight = 1170.0f;
constexpr float kCurrentAvatarTop = 190.0f;
constexpr float kCurrentAvatarSize = 260.0f;
constexpr float kNameLabelTop = 480.0f;
constexpr float kNameLabelSize = 44.0f;
constexpr float kNameFieldTop = 550.0f;
constexpr float kNameFieldWidth = 800.0f;
constexpr float kNameFieldHeight = 130.0f;
constexpr int kLevelCharacterLimit = 9;
constexpr float kNameFieldPadding = 36.0f;
constexpr float kNameTextSize = 46.0f;
// Sixteen of the widest capitals still fit the field at this size; the mask clips the rest.
constexpr int kNameCharacterLimit = 16;
constexpr float kAvatarGridTop = 760.0f;
constexpr int kAvatarColumns = 5;
constexpr float kAvatarCell = 164.0f;
constexpr float kAvatarSize = 146.0f;
constexpr float kAvatarMarkWidth = 10.0f;
constexpr float kAvatarInset = 18.0f;

constexpr float kCheatPanelWidth = 980.0f;
constexpr float kCheatPanelHeight = 1640.0f;
constexpr float kCheatButtonWidth = 410.0f;
constexpr float kCheatButtonHeight = 120.0f;
constexpr float kCheatColumnX = 215.0f;
constexpr float kCheatRowStep = 140.0f;
constexpr float kCheatSectionSize = 40.0f;
constexpr float kCheatLabelSize = 44.0f;
constexpr float kCheatIconSize = 72.0f;
constexpr float kCheatIconInset = 28.0f;

struct Avatar {
    char32_t emoji;
    const char* name;
};

// The stored avatar is one of these names: renaming one loses a player's choice.
constexpr std::array kAvatars{
    Avatar{U'\U0001F60E', "avatar_cool"},  Avatar{U'\U0001F920', "avatar_cowboy"},
    Avatar{U'\U0001F973', "avatar_party"}, Avatar{U'\U0001F916', "avatar_robot"},
    Avatar{U'\U0001F47D', "avatar_alien"}, Avatar{U'\U0001F431', "avatar_cat"},
    Avatar{U'\U0001F436', "avatar_dog"},   Avatar{U'\U0001F98A', "avatar_fox"},
    Avatar{U'\U0001F43C', "avatar_panda"}, Avatar{U'\U0001F438', "avatar_frog"},
};

Platform::Button& AddButton(GameObject& parent, const char* name, const std::string& label,
                            Color color, Platform::Text** labelText = nullptr) {
    RectTransform& rect = Platform::AddUIChild(parent, name);
    AddImage(rect, color, Sprite::RoundedRect(kButtonCorner));
    Platform::Text& text = AddText(FillParent(Platform::AddUIChild(rect.gameObject(), "Label")),
                                   label, FontWeight::Bold, kButtonLabelSize);
    text.shadow = true;
    if (labelText != nullptr) *labelText = &text;
    return rect.gameObject().AddComponent<Platform::Button>();
}

// A button whose label shows the text of `key`.
Platform::Button& AddLocalizedButton(GameObject& parent, const char* name, const char* key,
                                     Color color) {
    Platform::Text* label = nullptr;
    Platform::Button& button = AddButton(parent, name, "", color, &label);
    Localize(*label, key);
    return button;
}

Platform::Button& AddCloseButton(GameObject& panel) {
    Platform::Button& close = AddButton(panel, "buttonClose", "X", kSecondaryButton);
    RectTransform& rect = *close.gameObject().GetComponent<RectTransform>();
    rect.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({1.0f, 1.0f});
    rect.SetSizeDelta({kCloseSize, kCloseSize});
    rect.SetAnchoredPosition({-kCloseInset, -kCloseInset});
    return close;
}

// A popup object over the whole canvas: a dim that keeps taps from the screens behind, and a
// centred panel with an edge, whose rect is returned.
RectTransform& BuildDimAndPanel(GameObject& popup, float width, float height) {
    FillParent(Platform::EnsureRectTransform(popup));
    AddImage(FillParent(Platform::AddUIChild(popup, "Dim")), kDimColor);
    RectTransform& panel = PlaceCentered(Platform::AddUIChild(popup, "Panel"), {}, {width, height});
    AddImage(panel, kPanelEdge, Sprite::RoundedRect(kPanelCorner));
    AddPicture(FillParent(Platform::AddUIChild(panel.gameObject(), "Inner"), kPanelEdgeWidth),
               kDarkPurple, Sprite::RoundedRect(kPanelCorner));
    return panel;
}

Platform::Text& AddTitle(RectTransform& panel, const std::string& title, float panelWidth) {
    return AddOutlinedText(
        PlaceFromTop(Platform::AddUIChild(panel.gameObject(), "Title"), 0.0f, kTitleTop,
                     panelWidth - 2.0f * (kCloseSize + kCloseInset), kTitleHeight),
        title, FontWeight::Black, kTitleSize, 4.0f, kTitleYellow);
}

Brolt::PausePopup& BuildPausePopup(GameObject& parent) {
    GameObject& object = parent.CreateChild(PopupsNames::kPausePopup);
    object.SetActive(false);
    RectTransform& panel = BuildDimAndPanel(object, kPausePanelWidth, kPausePanelHeight);
    Localize(AddTitle(panel, "", kPausePanelWidth), "pause_title");
    AddPicture(PlaceFromTop(Platform::AddUIChild(panel.gameObject(), "Icon"), 0.0f, kPauseIconTop,
                            kPauseIconSize, kPauseIconSize),
               Color::White(), Sprite::Emoji(U'\u23F8'));
    Platform::Button& resume =
        AddLocalizedButton(panel.gameObject(), "resumeBtn", "button_resume", kSelectionBlue);
    PlaceFromTop(*resume.gameObject().GetComponent<RectTransform>(), 0.0f, kResumeTop,
                 kPauseButtonWidth, kPauseButtonHeight);
    Platform::Button& home =
        AddLocalizedButton(panel.gameObject(), "homeBtn", "tab_home", kSecondaryButton);
    PlaceFromTop(*home.gameObject().GetComponent<RectTransform>(), 0.0f, kHomeTop,
                 kPauseButtonWidth, kPauseButtonHeight);

    auto& popup = object.AddComponent<Brolt::PausePopup>();
    popup.resumeBtn = resume;
    popup.homeBtn = home;
    return popup;
}

Brolt::GeneralPopup& BuildGeneralPopup(GameObject& parent) {
    GameObject& object = parent.CreateChild(PopupsNames::kGeneralPopup);
    object.SetActive(false);
    RectTransform& panel = BuildDimAndPanel(object, kMessagePanelWidth, kMessagePanelHeight);
    Platform::Text& title = AddTitle(panel, "", kMessagePanelWidth);
    Platform::Button& close = AddCloseButton(panel.gameObject());

    // The icon hangs from the top and the text from the bottom, so the taller panel of an icon
    // message opens room between them.
    RectTransform& icon = PlaceFromTop(Platform::AddUIChild(panel.gameObject(), "Icon"), 0.0f,
                                       kMessageIconTop, kMessageIconSize, kMessageIconSize);
    Platform::Image& iconImage = AddPicture(icon, Color::White());
    icon.gameObject().SetActive(false);
    RectTransform& desc = Platform::AddUIChild(panel.gameObject(), "Description");
    desc.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    desc.SetPivot({0.5f, 0.0f});
    desc.SetSizeDelta({kMessagePanelWidth - 140.0f, kMessageTextHeight});
    desc.SetAnchoredPosition({0.0f, kMessageBottom});
    Platform::Text& descText =
        AddText(desc, "", FontWeight::Medium, kMessageTextSize, kMessageText);

    auto& popup = object.AddComponent<Brolt::GeneralPopup>();
    popup.popupParent = panel;
    popup.titleText = title;
    popup.descText = descText;
    popup.icon = iconImage;
    popup.closeButton = close;
    popup.noInternetIcon = Sprite::Emoji(U'\U0001F4E1', "noInternet");
    popup.noVideoFoundIcon = Sprite::Emoji(U'\U0001F3AC', "noVideoFound");
    return popup;
}

// A one-line text field in `field`: a capsule, the hint while it is empty, and the typed text
// clipped to the capsule.
Platform::InputField& BuildTextField(RectTransform& field, const char* hint, int characterLimit,
                                     Platform::Text** hintText = nullptr) {
    AddImage(field, kFieldColor, Sprite::Capsule());
    RectTransform& area = FillParent(Platform::AddUIChild(field.gameObject(), "TextArea"));
    area.SetSizeDelta({-2.0f * kNameFieldPadding, 0.0f});
    area.gameObject().AddComponent<Platform::RectMask2D>();
    Platform::Text& placeholder = AddText(
        FillParent(Platform::AddUIChild(area.gameObject(), "Placeholder")), hint,
        FontWeight::Medium, kNameTextSize, kPlaceholderText, Platform::TextAnchor::MiddleLeft);
    placeholder.wrapping = false;
    if (hintText != nullptr) *hintText = &placeholder;
    Platform::Text& text =
        AddText(FillParent(Platform::AddUIChild(area.gameObject(), "Text")), "", FontWeight::Bold,
                kNameTextSize, Color::White(), Platform::TextAnchor::MiddleLeft);
    text.wrapping = false;
    // Typed names are shown as typed: a tag in one is letters.
    text.richText = false;

    auto& input = field.gameObject().AddComponent<Platform::InputField>();
    input.textComponent = text;
    input.placeholder = placeholder;
    input.characterLimit = characterLimit;
    input.caretColor = kTitleYellow;
    return input;
}

Platform::InputField& BuildNameField(RectTransform& panel) {
    RectTransform& field = PlaceFromTop(Platform::AddUIChild(panel.gameObject(), "NameField"), 0.0f,
                                        kNameFieldTop, kNameFieldWidth, kNameFieldHeight);
    Platform::Text* hint = nullptr;
    Platform::InputField& input = BuildTextField(field, "", kNameCharacterLimit, &hint);
    Localize(*hint, "profile_name_hint");
    return input;
}

Brolt::ProfilePicButton& BuildAvatarButton(GameObject& grid, int index) {
    const int column = index % kAvatarColumns;
    const int row = index / kAvatarColumns;
    const float x = (static_cast<float>(column) - (kAvatarColumns - 1) / 2.0f) * kAvatarCell;
    RectTransform& cell =
        PlaceFromTop(Platform::AddUIChild(grid, "Avatar" + std::to_string(index)), x,
                     static_cast<float>(row) * kAvatarCell, kAvatarSize, kAvatarSize);
    AddImage(cell, kAvatarBack, Sprite::Circle());
    // The mark is a ring drawn under the picture.
    RectTransform& mark = FillParent(Platform::AddUIChild(cell.gameObject(), "Selected"));
    Platform::Image& markImage = AddPicture(mark, kSelectionBlue, Sprite::Circle());
    AddPicture(FillParent(Platform::AddUIChild(mark.gameObject(), "Hole"), kAvatarMarkWidth),
               kAvatarBack, Sprite::Circle());
    mark.gameObject().SetActive(false);
    Platform::Image& picture =
        AddPicture(FillParent(Platform::AddUIChild(cell.gameObject(), "Picture"), kAvatarInset),
                   Color::White());

    auto& button = cell.gameObject().AddComponent<Platform::Button>();
    auto& avatar = cell.gameObject().AddComponent<Brolt::ProfilePicButton>();
    avatar.profilePicImage = picture;
    avatar.profilePicSelectedImage = markImage;
    avatar.profilPicButton = button;
    return avatar;
}

Brolt::ProfilePopup& BuildProfilePopup(GameObject& parent) {
    GameObject& object = parent.CreateChild(PopupsNames::kProfilePopup);
    object.SetActive(false);
    RectTransform& panel = BuildDimAndPanel(object, kProfilePanelWidth, kProfilePanelHeight);
    Localize(AddTitle(panel, "", kProfilePanelWidth), "profile_title");
    Platform::Button& close = AddCloseButton(panel.gameObject());

    RectTransform& current =
        PlaceFromTop(Platform::AddUIChild(panel.gameObject(), "CurrentAvatar"), 0.0f,
                     kCurrentAvatarTop, kCurrentAvatarSize, kCurrentAvatarSize);
    AddPicture(current, kSelectionBlue, Sprite::Circle());
    AddPicture(FillParent(Platform::AddUIChild(current.gameObject(), "Back"), kAvatarMarkWidth),
               kAvatarBack, Sprite::Circle());
    Platform::Image& profilePic = AddPicture(
        FillParent(Platform::AddUIChild(current.gameObject(), "profilePic"), 2.0f * kAvatarInset),
        Color::White());

    AddLocalizedText(PlaceFromTop(Platform::AddUIChild(panel.gameObject(), "NameLabel"), 0.0f,
                                  kNameLabelTop, kNameFieldWidth, 60.0f),
                     "profile_your_name", FontWeight::Bold, kNameLabelSize, kMessageText);
    Platform::InputField& nameField = BuildNameField(panel);

    RectTransform& grid =
        PlaceFromTop(Platform::AddUIChild(panel.gameObject(), "Avatars"), 0.0f, kAvatarGridTop,
                     kAvatarCell * kAvatarColumns, 2.0f * kAvatarCell);
    auto& popup = object.AddComponent<Brolt::ProfilePopup>();
    for (size_t index = 0; index < kAvatars.size(); ++index) {
        popup.profPicSprites.push_back(Sprite::Emoji(kAvatars[index].emoji, kAvatars[index].name));
        popup.profPicButtons.emplace_back(
            BuildAvatarButton(grid.gameObject(), static_cast<int>(index)));
    }
    popup.popupRect = panel;
    popup.playerNameINputField = nameField;
    popup.profilePic = profilePic;
    popup.closeButton = close;
    return popup;
}

// A section caption of the cheat console, `top` down from the panel's top.
void AddCheatSection(RectTransform& panel, const char* caption, float top) {
    AddText(PlaceFromTop(Platform::AddUIChild(panel.gameObject(), caption), 0.0f, top,
                         kCheatPanelWidth - 120.0f, 56.0f),
            caption, FontWeight::Bold, kCheatSectionSize, kMessageText);
}

// A cheat button in the left or right column of a row (2: the middle), its emoji before its
// label, bound to `handler` of the console.
void AddCheatButton(RectTransform& panel, Brolt::CheatConsole& console, const char* name,
                    const char* emoji, const std::string& label, int column, float top, Color color,
                    void (Brolt::CheatConsole::*handler)(), float width = kCheatButtonWidth) {
    RectTransform& rect = Platform::AddUIChild(panel.gameObject(), name);
    AddImage(rect, color, Sprite::RoundedRect(kButtonCorner));
    const float x = column == 0 ? -kCheatColumnX : column == 1 ? kCheatColumnX : 0.0f;
    PlaceFromTop(rect, x, top, width, kCheatButtonHeight);
    // The emoji keeps to the left edge; the label is centred in the room beside it.
    const float iconX = -width * 0.5f + kCheatIconInset + kCheatIconSize * 0.5f;
    AddPicture(PlaceCentered(Platform::AddUIChild(rect.gameObject(), "Icon"), {iconX, 0.0f},
                             {kCheatIconSize, kCheatIconSize}),
               Color::White(), Sprite::Emoji(std::string_view(emoji)));
    const float labelLeft = iconX + kCheatIconSize * 0.5f;
    const float labelWidth = width * 0.5f - labelLeft - kCheatIconInset;
    Platform::Text& text = AddText(
        PlaceCentered(Platform::AddUIChild(rect.gameObject(), "Label"),
                      {labelLeft + labelWidth * 0.5f, 0.0f}, {labelWidth, kCheatButtonHeight}),
        label, FontWeight::Bold, kCheatLabelSize);
    text.shadow = true;
    text.wrapping = false;
    rect.gameObject().AddComponent<Platform::Button>().onClick.Add(&console, handler);
}

Brolt::CheatConsole& BuildCheatConsole(GameObject& parent) {
    using Console = Brolt::CheatConsole;
    GameObject& object = parent.CreateChild(PopupsNames::kCheatConsole);
    object.SetActive(false);
    RectTransform& panel = BuildDimAndPanel(object, kCheatPanelWidth, kCheatPanelHeight);
    auto& console = object.AddComponent<Console>();
    AddTitle(panel, "CHEATS", kCheatPanelWidth);
    Platform::Button& back = AddCloseButton(panel.gameObject());
    back.onClick.Add(&console, &Console::OnClickCheatBackButton);

    float top = 200.0f;
    AddCheatSection(panel, "CURRENCIES", top);
    top += 70.0f;
    AddCheatButton(panel, console, "AddCoins", "\U0001FA99", "+1M", 0, top, kSelectionBlue,
                   &Console::OnClickAddCoins);
    AddCheatButton(panel, console, "AddCups", "\U0001F3C6", "+10", 1, top, kSelectionBlue,
                   &Console::OnClickAddCups);
    top += kCheatRowStep;
    AddCheatButton(panel, console, "AddGems", "\U0001F48E", "+100", 0, top, kSelectionBlue,
                   &Console::OnClickAddGems);
    AddCheatButton(panel, console, "AddHearts", "\u2764\uFE0F", "+10", 1, top, kSelectionBlue,
                   &Console::OnClickAddHearts);

    top += kCheatRowStep + 40.0f;
    AddCheatSection(panel, "LEVEL", top);
    top += 70.0f;
    RectTransform& field =
        PlaceFromTop(Platform::AddUIChild(panel.gameObject(), "LevelField"), 0.0f, top,
                     2.0f * kCheatButtonWidth + 20.0f, kCheatButtonHeight);
    Platform::InputField& input =
        BuildTextField(field, "Type a level number", kLevelCharacterLimit);

    top += kCheatRowStep + 40.0f;
    AddCheatSection(panel, "SHOOTER", top);
    top += 70.0f;
    RectTransform& toggle = Platform::AddUIChild(panel.gameObject(), "HealthModeToggle");
    AddImage(toggle, kSecondaryButton, Sprite::RoundedRect(kButtonCorner));
    Platform::Text& toggleLabel =
        AddText(FillParent(Platform::AddUIChild(toggle.gameObject(), "Label")),
                Console::ONE_HIT_KILL_TEXT, FontWeight::Bold, kCheatLabelSize);
    toggleLabel.shadow = true;
    PlaceFromTop(toggle, 0.0f, top, 2.0f * kCheatButtonWidth + 20.0f, kCheatButtonHeight);
    toggle.gameObject().AddComponent<Platform::Button>().onClick.Add(
        &console, &Console::OnClickHealthModeToggleButton);

    top += kCheatRowStep + 40.0f;
    AddCheatSection(panel, "POWER-UP DROPS", top);
    top += 70.0f;
    AddCheatButton(panel, console, "GhostPowerUp", "\U0001F47B", "GHOST", 0, top, kAvailableViolet,
                   &Console::OnClickGhostPowerUp);
    AddCheatButton(panel, console, "FreezePowerUp", "\u2744\uFE0F", "FREEZE", 1, top,
                   kAvailableViolet, &Console::OnClickFreezePowerUp);
    top += kCheatRowStep;
    AddCheatButton(panel, console, "CoinBlastPowerUp", "\U0001F4A5", "COIN BLAST", 0, top,
                   kAvailableViolet, &Console::OnClickCoinBlastPowerUp);
    AddCheatButton(panel, console, "AllPowerUp", "\U0001F3B2", "RANDOM", 1, top, kAvailableViolet,
                   &Console::OnClickAllPowerUp);

    top += kCheatRowStep + 40.0f;
    AddCheatButton(panel, console, "AdInspector", "\U0001F50D", "AD INSPECTOR", 2, top,
                   kSecondaryButton, &Console::OnClickAdInspector,
                   2.0f * kCheatButtonWidth + 20.0f);

    console.healthModeText = toggleLabel;
    console.levelNum_InputField = input;
    return console;
}

}  // namespace

Brolt::Popups& BuildPopups(Platform::Scene& scene, Brolt::Main& main, Platform::Camera& camera,
                           Brolt::LeaderboardCanvas* leaderboard) {
    GameObject& object = scene.CreateGameObject(PopupsNames::kPopups);
    AddCameraCanvas(object, camera, kPopupsSortingOrder);
    auto& popups = object.AddComponent<Brolt::Popups>();
    popups.leaderboardCanvas = leaderboard;
    popups.pausePopup = BuildPausePopup(object);
    popups.generalPopup = BuildGeneralPopup(object);
    popups.profilePopup = BuildProfilePopup(object);
    popups.cheatConsole = BuildCheatConsole(object);
    main.popups = popups;
    return popups;
}

}  // namespace App
