#include "platform/services/sandbox/sandbox_ad_consent_form.h"

#include <string>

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

// Above any canvas order the game counts up to, as an SDK's own window would be.
constexpr int kFormSortingOrder = 30000;

constexpr Color kBackdrop{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Color kPanel = Color::FromBytes(250, 250, 252);
constexpr Color kTitleInk = Color::FromBytes(32, 33, 36);
constexpr Color kBodyInk = Color::FromBytes(72, 75, 80);
constexpr Color kNoteInk = Color::FromBytes(128, 132, 138);
constexpr Color kConsentBlue = Color::FromBytes(26, 115, 232);
constexpr Color kSecondaryButton = Color::FromBytes(232, 234, 237);
constexpr float kCornerFraction = 0.12f;

// UI units of the 1080 x 1920 reference layout.
constexpr float kPanelWidth = 920.0f;
constexpr float kPanelHeight = 960.0f;
constexpr float kButtonWidth = 780.0f;
constexpr float kButtonHeight = 130.0f;

constexpr const char* kTitle = "Your privacy";
constexpr const char* kBody =
    "This app and its advert partners would like to use data from this device to choose the "
    "adverts you see. Do you consent?";
constexpr const char* kNote = "Test consent form: nothing leaves this device.";

Button& AddFormButton(GameObject& panel, const std::string& name, float centerY, const char* label,
                      Color fill, Color ink) {
    return SandboxWidgets::AddButton(panel, name, {0.0f, centerY}, {kButtonWidth, kButtonHeight},
                                     label, fill, ink, kCornerFraction * 2.0f);
}

}  // namespace

AdConsentFormButtons BuildAdConsentForm(GameObject& root) {
    root.AddComponent<RectTransform>();
    auto& canvas = root.AddComponent<Canvas>();
    canvas.renderMode = RenderMode::ScreenSpaceOverlay;
    canvas.sortingOrder = kFormSortingOrder;
    // The whole form stays on screen whatever the window's shape.
    root.AddComponent<CanvasScaler>().screenMatchMode = ScreenMatchMode::Expand;

    RectTransform& backdrop = AddUIChild(root, "Backdrop");
    backdrop.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    backdrop.SetSizeDelta({});
    backdrop.gameObject().AddComponent<Image>().color = kBackdrop;

    GameObject& panel = PlaceCentered(root, "Panel", {}, {kPanelWidth, kPanelHeight}).gameObject();
    auto& panelImage = panel.AddComponent<Image>();
    panelImage.color = kPanel;
    panelImage.sprite = Sprite::RoundedRect(kCornerFraction * 0.5f);

    AddLabel(PlaceCentered(panel, "Title", {0.0f, 378.0f}, {800.0f, 90.0f}), kTitle,
             FontWeight::Bold, 62.0f, kTitleInk);
    AddLabel(PlaceCentered(panel, "Message", {0.0f, 168.0f}, {800.0f, 260.0f}), kBody,
             FontWeight::Regular, 42.0f, kBodyInk);

    AdConsentFormButtons buttons;
    buttons.consent =
        &AddFormButton(panel, "ConsentButton", -115.0f, "Consent", kConsentBlue, Color::White());
    buttons.doNotConsent = &AddFormButton(panel, "DoNotConsentButton", -275.0f, "Do not consent",
                                          kSecondaryButton, kConsentBlue);
    AddLabel(PlaceCentered(panel, "Note", {0.0f, -400.0f}, {800.0f, 60.0f}), kNote,
             FontWeight::Regular, 30.0f, kNoteInk);
    return buttons;
}

}  // namespace Platform
