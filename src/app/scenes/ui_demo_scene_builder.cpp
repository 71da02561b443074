#include "app/scenes/ui_demo_scene_builder.h"

#include <string>
#include <vector>

#include "app/scenes/ui_kit.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/event_system.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_tweens.h"
#include "platform/ui/vertical_layout_group.h"

namespace App {
namespace {

using Platform::Color;
using Platform::FontWeight;
using Platform::GameObject;
using Platform::RectTransform;
using Platform::Sprite;
using Platform::TextAnchor;
using Platform::Vector2;

constexpr Color kPanel = Color::FromBytes(80, 34, 108);
constexpr Color kPanelDark = Color::FromBytes(40, 11, 56);
constexpr Color kRowLight = Color::FromBytes(88, 40, 118);
constexpr Color kRowDark = Color::FromBytes(70, 28, 96);
constexpr Color kMutedText = Color::FromBytes(206, 196, 226);
constexpr Color kTrack{1.0f, 1.0f, 1.0f, 0.16f};
constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.6f};

constexpr float kCameraDepth = -90.0f;
constexpr float kPopupPlaneDistance = 70.0f;
constexpr int kPopupSortingOrder = 10;
constexpr float kButtonCorner = 0.3f;
constexpr float kFillAmountShown = 0.65f;
constexpr float kRadialFillShown = 0.7f;
constexpr float kSliderStart = 0.6f;
constexpr int kNameLimit = 16;

constexpr float kPulseScale = 1.06f;
constexpr float kPulseSeconds = 0.7f;
constexpr float kBadgeTravel = 240.0f;
constexpr float kBadgeSeconds = 1.4f;
constexpr float kFadeLowAlpha = 0.2f;
constexpr float kFadeSeconds = 1.0f;
constexpr float kPopupFadeSeconds = 0.25f;
constexpr float kPopupPopFrom = 0.85f;

const char* const kRowNames[] = {"Anna",  "Богдан", "Chloé", "Дмитро", "Emil",  "Фёдор",
                                 "Greta", "Ганна",  "Ivo",   "Ірина",  "Jonas", "Катерина"};
const char* const kEmoji[] = {"\U0001F600",   "\U0001F3AF", "\U0001F48E",   "\U0001F3C6",
                              "\u2764\uFE0F", "\U0001F47B", "\u2744\uFE0F", "\U0001F4B0"};

Platform::Button& AddButton(GameObject& parent, const char* name, const std::string& label,
                            Color color, float centerX, float top, float width, float height) {
    RectTransform& rect =
        PlaceFromTop(Platform::AddUIChild(parent, name), centerX, top, width, height);
    AddImage(rect, color, Sprite::RoundedRect(kButtonCorner));
    auto& button = rect.gameObject().AddComponent<Platform::Button>();
    Platform::Text& text = AddText(FillParent(Platform::AddUIChild(rect.gameObject(), "Label")),
                                   label, FontWeight::Bold, 46.0f);
    text.shadow = true;
    return button;
}

// Wires the showcase's widgets together and starts its tweens.
class UiDemoController : public Platform::Behaviour {
public:
    Platform::Handle<Platform::Button> playButton;
    Platform::Handle<Platform::Button> popupButton;
    Platform::Handle<Platform::Button> closeButton;
    Platform::Handle<Platform::Toggle> soundToggle;
    Platform::Handle<Platform::Slider> volumeSlider;
    Platform::Handle<Platform::InputField> nameField;
    Platform::Handle<GameObject> popupCanvas;
    Platform::Handle<Platform::CanvasGroup> popupGroup;
    Platform::Handle<RectTransform> popupPanel;
    Platform::Handle<RectTransform> badge;
    Platform::Handle<Platform::Text> statusLabel;
    std::vector<Platform::Handle<Platform::Button>> rows;

protected:
    void OnEnable() override {
        if (auto* button = playButton.Get()) button->onClick.Add(this, &UiDemoController::OnPlay);
        if (auto* button = popupButton.Get()) {
            button->onClick.Add(this, &UiDemoController::OpenPopup);
        }
        if (auto* button = closeButton.Get()) {
            button->onClick.Add(this, &UiDemoController::ClosePopup);
        }
        if (auto* toggle = soundToggle.Get()) {
            toggle->onValueChanged.Add(this, &UiDemoController::OnSound);
        }
        if (auto* slider = volumeSlider.Get()) {
            slider->onValueChanged.Add(this, &UiDemoController::OnVolume);
        }
        if (auto* field = nameField.Get()) field->onEndEdit.Add(this, &UiDemoController::OnName);
        rowTokens.clear();
        for (size_t i = 0; i < rows.size(); ++i) {
            if (auto* row = rows[i].Get()) {
                rowTokens.push_back(row->onClick.Add([this, i] { OnRow(static_cast<int>(i)); }));
            }
        }
    }

    void OnDisable() override {
        if (auto* button = playButton.Get())
            button->onClick.Remove(this, &UiDemoController::OnPlay);
        if (auto* button = popupButton.Get()) {
            button->onClick.Remove(this, &UiDemoController::OpenPopup);
        }
        if (auto* button = closeButton.Get()) {
            button->onClick.Remove(this, &UiDemoController::ClosePopup);
        }
        if (auto* toggle = soundToggle.Get()) {
            toggle->onValueChanged.Remove(this, &UiDemoController::OnSound);
        }
        if (auto* slider = volumeSlider.Get()) {
            slider->onValueChanged.Remove(this, &UiDemoController::OnVolume);
        }
        if (auto* field = nameField.Get()) field->onEndEdit.Remove(this, &UiDemoController::OnName);
        for (size_t i = 0; i < rows.size() && i < rowTokens.size(); ++i) {
            if (auto* row = rows[i].Get()) row->onClick.Remove(rowTokens[i]);
        }
        rowTokens.clear();
    }

    void Start() override {
        // The showcase also runs where no tween system was made (a bare render check).
        if (Platform::TweenSystem::Current() == nullptr) return;
        if (auto* button = playButton.Get()) {
            Platform::DOScale(button->transform(), kPulseScale, kPulseSeconds)
                .SetLoops(Platform::kInfiniteLoops, Platform::LoopType::Yoyo)
                .SetEase(Platform::Ease::InOutSine);
        }
        if (auto* moving = badge.Get()) {
            Platform::DOAnchorPosX(*moving, moving->AnchoredPosition().x + kBadgeTravel,
                                   kBadgeSeconds)
                .SetLoops(Platform::kInfiniteLoops, Platform::LoopType::Yoyo)
                .SetEase(Platform::Ease::InOutQuad);
        }
        if (auto* label = statusLabel.Get()) {
            Platform::DOFade(*label, kFadeLowAlpha, kFadeSeconds)
                .SetLoops(Platform::kInfiniteLoops, Platform::LoopType::Yoyo)
                .SetEase(Platform::Ease::InOutSine);
        }
    }

private:
    void Say(const std::string& message) {
        if (auto* label = statusLabel.Get()) label->text = message;
    }

    void OnPlay() { Say("Play pressed"); }
    void OnSound(bool isOn) { Say(isOn ? "Sound on" : "Sound off"); }
    void OnVolume(float value) {
        Say("Volume " + std::to_string(static_cast<int>(value * 100.0f + 0.5f)) + " %");
    }
    void OnName(const std::string& name) { Say(name.empty() ? "No name" : "Hello, " + name); }
    void OnRow(int index) { Say("Row " + std::to_string(index + 1) + " tapped"); }

    void OpenPopup() {
        GameObject* popup = popupCanvas.Get();
        if (popup == nullptr) return;
        popup->SetActive(true);
        if (Platform::TweenSystem::Current() == nullptr) return;
        if (auto* group = popupGroup.Get()) {
            group->alpha = 0.0f;
            Platform::DOFade(*group, 1.0f, kPopupFadeSeconds).SetUpdate(true);
        }
        if (auto* panel = popupPanel.Get()) {
            panel->transform().SetLocalScale(Platform::Vector3::One() * kPopupPopFrom);
            Platform::DOScale(panel->transform(), 1.0f, kPopupFadeSeconds)
                .SetEase(Platform::Ease::OutBack)
                .SetUpdate(true);
        }
    }

    void ClosePopup() {
        if (GameObject* popup = popupCanvas.Get()) popup->SetActive(false);
    }

    std::vector<Platform::Event<>::Token> rowTokens;
};

GameObject& BuildCanvas(Platform::Scene& scene, const char* name, Platform::Camera& camera,
                        float planeDistance, int sortingOrder) {
    GameObject& root = scene.CreateGameObject(name);
    AddCameraCanvas(root, camera, sortingOrder, planeDistance);
    return root;
}

void BuildHeader(GameObject& canvas) {
    Platform::Text& title = AddText(
        PlaceFromTop(Platform::AddUIChild(canvas, UiDemo::kTitle), 0.0f, 70.0f, 960.0f, 120.0f),
        "Brolt UI kit", FontWeight::Black, 96.0f);
    title.shadow = true;
    title.shadowOffset = {5.0f, -5.0f};
    AddText(PlaceFromTop(Platform::AddUIChild(canvas, UiDemo::kLatinText), 0.0f, 205.0f, 960.0f,
                         100.0f),
            "Rounded buttons, toggles, sliders and a scrolling list, laid out for any "
            "screen size.",
            FontWeight::Regular, 38.0f, kMutedText);
    AddText(PlaceFromTop(Platform::AddUIChild(canvas, UiDemo::kCyrillicText), 0.0f, 322.0f, 960.0f,
                         215.0f),
            "Съешь же ещё этих мягких французских булок, да выпей чаю.\n"
            "Чуєш їх, доцю, га? Кумедна ж ти, прощайся без ґольфів!",
            FontWeight::Medium, 38.0f);
}

void BuildToggleAndSlider(GameObject& canvas, UiDemoController& controller) {
    RectTransform& toggleRow =
        PlaceFromTop(Platform::AddUIChild(canvas, UiDemo::kToggle), -300.0f, 735.0f, 360.0f, 90.0f);
    AddImage(toggleRow, Color::Clear());
    auto& toggle = toggleRow.gameObject().AddComponent<Platform::Toggle>();
    RectTransform& box = Platform::AddUIChild(toggleRow.gameObject(), "Box");
    box.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    box.SetPivot({0.0f, 0.5f});
    box.SetSizeDelta({90.0f, 90.0f});
    toggle.targetGraphic = &AddImage(box, kTrack, Sprite::RoundedRect(0.25f));
    RectTransform& mark = Platform::AddUIChild(box.gameObject(), "Checkmark");
    FillParent(mark, 18.0f);
    Platform::Image& markImage = AddPicture(mark, kSelectionBlue, Sprite::RoundedRect(0.25f));
    toggle.graphic = &markImage;
    toggle.SetIsOnWithoutNotify(true);
    RectTransform& label = Platform::AddUIChild(toggleRow.gameObject(), "Label");
    label.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    label.SetOffsetMin({120.0f, 0.0f});
    label.SetOffsetMax({0.0f, 0.0f});
    AddText(label, "Sound", FontWeight::Medium, 44.0f, Color::White(), TextAnchor::MiddleLeft);
    controller.soundToggle = &toggle;

    RectTransform& sliderRoot =
        PlaceFromTop(Platform::AddUIChild(canvas, UiDemo::kSlider), 230.0f, 735.0f, 460.0f, 90.0f);
    AddImage(sliderRoot, Color::Clear());
    auto& slider = sliderRoot.gameObject().AddComponent<Platform::Slider>();
    RectTransform& track = Platform::AddUIChild(sliderRoot.gameObject(), "Background");
    track.SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    track.SetSizeDelta({0.0f, 22.0f});
    AddPicture(track, kTrack, Sprite::Capsule());
    RectTransform& fillArea = Platform::AddUIChild(sliderRoot.gameObject(), "FillArea");
    // The fill ends under the handle's middle, which travels inside the handle area's insets.
    fillArea.SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    fillArea.SetOffsetMin({0.0f, -11.0f});
    fillArea.SetOffsetMax({-32.0f, 11.0f});
    RectTransform& fill = FillParent(Platform::AddUIChild(fillArea.gameObject(), "Fill"));
    AddPicture(fill, kSelectionBlue, Sprite::Capsule());
    RectTransform& handleArea = Platform::AddUIChild(sliderRoot.gameObject(), "HandleArea");
    FillParent(handleArea);
    handleArea.SetSizeDelta({-64.0f, 0.0f});
    RectTransform& handle = Platform::AddUIChild(handleArea.gameObject(), "Handle");
    handle.SetSizeDelta({64.0f, -26.0f});
    slider.targetGraphic = &AddImage(handle, Color::White(), Sprite::Circle());
    slider.fillRect = &fill;
    slider.handleRect = &handle;
    slider.SetValueWithoutNotify(kSliderStart);
    controller.volumeSlider = &slider;
}

void BuildFills(GameObject& canvas) {
    RectTransform& bar = PlaceFromTop(Platform::AddUIChild(canvas, UiDemo::kProgressBar), -120.0f,
                                      893.0f, 720.0f, 44.0f);
    AddImage(bar, kTrack, Sprite::Capsule());
    RectTransform& barFill = FillParent(Platform::AddUIChild(bar.gameObject(), "Fill"));
    Platform::Image& barImage = AddImage(barFill, kAvailableViolet, Sprite::Capsule());
    barImage.type = Platform::ImageType::Filled;
    barImage.SetFillMethod(Platform::FillMethod::Horizontal);
    barImage.SetFillAmount(kFillAmountShown);

    RectTransform& radial = PlaceFromTop(Platform::AddUIChild(canvas, UiDemo::kRadialFill), 390.0f,
                                         860.0f, 110.0f, 110.0f);
    AddImage(radial, kTrack, Sprite::Circle());
    RectTransform& pie = FillParent(Platform::AddUIChild(radial.gameObject(), "Fill"));
    Platform::Image& pieImage = AddImage(pie, kSelectionBlue, Sprite::Circle());
    pieImage.type = Platform::ImageType::Filled;
    pieImage.SetFillMethod(Platform::FillMethod::Radial360);
    pieImage.fillOrigin = static_cast<int>(Platform::Origin360::Top);
    pieImage.SetFillAmount(kRadialFillShown);
    RectTransform& hole = FillParent(Platform::AddUIChild(radial.gameObject(), "Hole"), 22.0f);
    AddImage(hole, kDarkPurple, Sprite::Circle());
    AddText(FillParent(Platform::AddUIChild(hole.gameObject(), "Label")), "70%", FontWeight::Bold,
            28.0f);
}

void BuildEmojiRow(GameObject& canvas) {
    RectTransform& row = PlaceFromTop(Platform::AddUIChild(canvas, UiDemo::kEmojiRow), 0.0f,
                                      1000.0f, 960.0f, 120.0f);
    auto& layout = row.gameObject().AddComponent<Platform::HorizontalLayoutGroup>();
    layout.childControlWidth = false;
    layout.childForceExpandWidth = true;
    layout.childControlHeight = false;
    layout.childAlignment = TextAnchor::MiddleCenter;
    for (const char* emoji : kEmoji) {
        RectTransform& picture = Platform::AddUIChild(row.gameObject(), "Emoji");
        picture.SetSizeDelta({100.0f, 100.0f});
        AddImage(picture, Color::White(), Sprite::Emoji(std::string_view(emoji)));
    }
}

void BuildList(GameObject& canvas, UiDemoController& controller) {
    RectTransform& list =
        PlaceFromTop(Platform::AddUIChild(canvas, UiDemo::kList), 0.0f, 1150.0f, 960.0f, 500.0f);
    AddImage(list, kPanelDark, Sprite::RoundedRect(0.06f));
    auto& scroll = list.gameObject().AddComponent<Platform::ScrollRect>();
    scroll.horizontal = false;
    RectTransform& viewport =
        FillParent(Platform::AddUIChild(list.gameObject(), "Viewport"), 14.0f);
    RectTransform& content = Platform::AddUIChild(viewport.gameObject(), UiDemo::kListContent);
    content.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    content.SetPivot({0.5f, 1.0f});
    content.SetSizeDelta({0.0f, 0.0f});
    auto& layout = content.gameObject().AddComponent<Platform::VerticalLayoutGroup>();
    layout.spacing = 8.0f;
    layout.padding = {6.0f, 6.0f, 6.0f, 6.0f};
    content.gameObject().AddComponent<Platform::ContentSizeFitter>().verticalFit =
        Platform::FitMode::PreferredSize;
    scroll.viewport = &viewport;
    scroll.content = &content;

    for (int i = 0; i < UiDemo::kListRowCount; ++i) {
        RectTransform& row =
            Platform::AddUIChild(content.gameObject(), "Row" + std::to_string(i + 1));
        row.SetSizeDelta({0.0f, 86.0f});
        AddImage(row, i % 2 == 0 ? kRowLight : kRowDark, Sprite::RoundedRect(0.2f));
        controller.rows.emplace_back(&row.gameObject().AddComponent<Platform::Button>());
        RectTransform& rank = Platform::AddUIChild(row.gameObject(), "Rank");
        rank.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
        rank.SetPivot({0.0f, 0.5f});
        rank.SetSizeDelta({110.0f, 0.0f});
        rank.SetAnchoredPosition({20.0f, 0.0f});
        // Appended, not "#" + ...: GCC 12 at -O3 warns (-Wrestrict) on a prefix put in front
        // of a temporary string.
        AddText(rank, std::string("#").append(std::to_string(i + 1)), FontWeight::Bold, 38.0f, kAvailableViolet,
                TextAnchor::MiddleLeft);
        RectTransform& name = Platform::AddUIChild(row.gameObject(), "Name");
        name.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        name.SetOffsetMin({140.0f, 0.0f});
        name.SetOffsetMax({-200.0f, 0.0f});
        AddText(name, kRowNames[i % std::size(kRowNames)], FontWeight::Regular, 38.0f,
                Color::White(), TextAnchor::MiddleLeft);
        RectTransform& score = Platform::AddUIChild(row.gameObject(), "Score");
        score.SetAnchors({1.0f, 0.0f}, {1.0f, 1.0f});
        score.SetPivot({1.0f, 0.5f});
        score.SetSizeDelta({180.0f, 0.0f});
        score.SetAnchoredPosition({-24.0f, 0.0f});
        AddText(score, std::to_string(9800 - i * 270), FontWeight::Medium, 38.0f, kSelectionBlue,
                TextAnchor::MiddleRight);
    }
}

void BuildInputField(GameObject& canvas, UiDemoController& controller) {
    RectTransform& root = PlaceFromTop(Platform::AddUIChild(canvas, UiDemo::kInputField), 0.0f,
                                       1680.0f, 960.0f, 100.0f);
    AddImage(root, kPanel, Sprite::RoundedRect(0.3f));
    auto& field = root.gameObject().AddComponent<Platform::InputField>();
    field.characterLimit = kNameLimit;
    RectTransform& textArea = FillParent(Platform::AddUIChild(root.gameObject(), "Text"));
    textArea.SetSizeDelta({-60.0f, 0.0f});
    field.textComponent =
        &AddText(textArea, "", FontWeight::Regular, 40.0f, Color::White(), TextAnchor::MiddleLeft);
    field.textComponent->wrapping = false;
    RectTransform& hintArea = FillParent(Platform::AddUIChild(root.gameObject(), "Placeholder"));
    hintArea.SetSizeDelta({-60.0f, 0.0f});
    Platform::Text& hint = AddText(hintArea, "Enter your name… / Введіть ім’я…", FontWeight::Light,
                                   40.0f, kMutedText, TextAnchor::MiddleLeft);
    hint.wrapping = false;
    field.placeholder = &hint;
    controller.nameField = &field;
}

void BuildFooter(GameObject& canvas, UiDemoController& controller) {
    RectTransform& badge =
        PlaceFromTop(Platform::AddUIChild(canvas, UiDemo::kBadge), -360.0f, 1815.0f, 200.0f, 70.0f);
    AddImage(badge, kAvailableViolet, Sprite::Capsule());
    AddText(FillParent(Platform::AddUIChild(badge.gameObject(), "Label")), "NEW", FontWeight::Black,
            38.0f);
    controller.badge = &badge;
    RectTransform& label = PlaceFromTop(Platform::AddUIChild(canvas, UiDemo::kFadingLabel), 250.0f,
                                        1815.0f, 460.0f, 70.0f);
    controller.statusLabel = &AddText(label, "Tap a button", FontWeight::Medium, 40.0f, kMutedText,
                                      TextAnchor::MiddleRight);
}

void BuildPopup(Platform::Scene& scene, Platform::Camera& camera, UiDemoController& controller) {
    GameObject& root =
        BuildCanvas(scene, UiDemo::kPopupCanvas, camera, kPopupPlaneDistance, kPopupSortingOrder);
    controller.popupGroup = &root.AddComponent<Platform::CanvasGroup>();
    AddImage(FillParent(Platform::AddUIChild(root, "Dim")), kDim);
    RectTransform& panel =
        PlaceFromTop(Platform::AddUIChild(root, UiDemo::kPopupPanel), 0.0f, 660.0f, 820.0f, 600.0f);
    AddImage(panel, kPanel, Sprite::RoundedRect(0.08f));
    AddText(PlaceFromTop(Platform::AddUIChild(panel.gameObject(), "Title"), 0.0f, 50.0f, 700.0f,
                         110.0f),
            "Paused", FontWeight::Bold, 80.0f);
    AddText(PlaceFromTop(Platform::AddUIChild(panel.gameObject(), "Body"), 0.0f, 180.0f, 700.0f,
                         170.0f),
            "The screen behind is dimmed.\nЕкран позаду затемнено.", FontWeight::Regular, 40.0f,
            kMutedText);
    controller.closeButton = &AddButton(panel.gameObject(), "CloseButton", "Close", kSelectionBlue,
                                        0.0f, 410.0f, 360.0f, 130.0f);
    controller.popupPanel = &panel;
    controller.popupCanvas = &root;
    root.SetActive(false);
}

}  // namespace

void BuildUiDemoScene(Platform::Scene& scene) {
    GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.transform().SetPosition({0.0f, 0.0f, kCameraDepth});
    auto& camera = cameraObject.AddComponent<Platform::Camera>();
    camera.backgroundColor = kDarkPurple;

    scene.CreateGameObject("EventSystem").AddComponent<Platform::EventSystem>();
    auto& controller = scene.CreateGameObject("UiDemo").AddComponent<UiDemoController>();

    GameObject& canvas = BuildCanvas(scene, UiDemo::kCanvas, camera, kCanvasPlaneDistance, 0);
    BuildHeader(canvas);
    controller.playButton = &AddButton(canvas, UiDemo::kPlayButton, "Play", kAvailableViolet,
                                       -330.0f, 560.0f, 300.0f, 130.0f);
    controller.popupButton = &AddButton(canvas, UiDemo::kPopupButton, "Popup", kSelectionBlue, 0.0f,
                                        560.0f, 300.0f, 130.0f);
    AddButton(canvas, UiDemo::kLockedButton, "Locked", kAvailableViolet, 330.0f, 560.0f, 300.0f,
              130.0f)
        .SetInteractable(false);
    BuildToggleAndSlider(canvas, controller);
    BuildFills(canvas);
    BuildEmojiRow(canvas);
    BuildList(canvas, controller);
    BuildInputField(canvas, controller);
    BuildFooter(canvas, controller);
    BuildPopup(scene, camera, controller);
}

}  // namespace App
