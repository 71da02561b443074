/*
 * Builds the splash canvas with the logo and the intro story, the main menu canvas that carries
 * the home screen, and the faint canvas of speech boxes behind play. The splash and the menu are
 * switched off before their handler is added, so its references are in place by the time it wakes;
 * each handler is then stored in Main. The speech box canvas hangs under the gameplay screen and
 * is given a build function in place of ready-made boxes. The story is four equal panels whose
 * moving parts are handed to IntroStory as pointers.
 */
#include "app/scenes/menu_builder.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "app/scenes/home_screen_builder.h"
#include "app/scenes/speech_box_fit.h"
#include "app/scenes/ui_kit.h"
#include "framework/app/home_script.h"
#include "game/core/background_animation.h"
#include "game/core/dialog_box.h"
#include "game/core/intro_story.h"
#include "game/core/main.h"
#include "game/core/main_menu_screen_handler.h"
#include "game/core/splash_screen_handler.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/scene.h"
#include "platform/render/color.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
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

constexpr Color kBottomColor = Color::FromBytes(30, 8, 44);
constexpr Color kOrange = Color::FromBytes(255, 146, 52);
constexpr Color kLime = Color::FromBytes(150, 232, 90);
constexpr Color kInk = Color::FromBytes(70, 12, 60);
constexpr Color kPanelFrame = Color::FromBytes(246, 240, 255);
constexpr Color kMutedText = Color::FromBytes(216, 204, 236);
constexpr Color kSkipColor{0.0f, 0.0f, 0.0f, 0.4f};
constexpr Color kPlayShadow{0.0f, 0.0f, 0.0f, 0.3f};

// The higher order draws on top, so the splash covers the menu whenever both are on.
constexpr int kSplashSortingOrder = 30;
constexpr int kMenuSortingOrder = 10;
// Above the field's background canvas (-10), under the world.
constexpr int kSpeechBoxSortingOrder = -5;
constexpr float kSpeechBoxAlpha = 0.1f;
constexpr int kGradientBands = 16;

// Intro story layout, reference units from the top of the canvas.
constexpr float kPanelWidth = 980.0f;
// Four panels and three gaps from the first top fill 130 + 4 * 410 + 3 * 24 = 1842 units of the
// canvas's height of 1920. A taller panel or a wider gap has only 78 units to grow into.
constexpr float kPanelHeight = 410.0f;
constexpr float kFirstPanelTop = 130.0f;
constexpr float kPanelGap = 24.0f;
constexpr float kPanelFrameInset = 10.0f;
constexpr float kPanelCorner = 0.09f;
constexpr float kCaptionHeight = 116.0f;
// The skip button: its inset from the top-right corner on the story's first frame, and the
// lead-in the story moves it by before it slides to its rest place.
constexpr float kSkipEdgeInset = 32.0f;
constexpr float kSkipLeadIn = 200.0f;
// The button is 86 high, so it ends at 24 + 86 = 110, above the first panel's top at 130.
constexpr float kSkipTop = 24.0f;

// A square picture around a centre measured from the parent's middle, with y upwards. Callers that
// place plain decoration drop the result; the story keeps it for its two viruses.
Platform::Image& AddEmoji(GameObject& parent, const char* name, std::string_view emoji,
                          Vector2 center, float size) {
    RectTransform& rect = PlaceCentered(Platform::AddUIChild(parent, name), center, {size, size});
    return AddPicture(rect, Color::White(), Sprite::Emoji(emoji));
}

void AddGradientBackdrop(GameObject& parent) {
    // The bands are children of the solid fill, so they draw over it.
    RectTransform& backdrop = FillParent(Platform::AddUIChild(parent, "Backdrop"));
    AddImage(backdrop, kDarkPurple);  // nothing behind the screen takes a tap
    AddGradientBands(backdrop.gameObject(), kGradientTop, kBottomColor, kGradientBands);
}

// The block is 700 high and starts 560 below the canvas's top, so its middle lies at 910 and the
// child offsets count from there. The hand at -310, for one, is centred 1220 below the top.
void BuildLogo(GameObject& canvas) {
    RectTransform& logo = PlaceFromTop(Platform::AddUIChild(canvas, MenuScreens::kLogo), 0.0f,
                                       560.0f, 1000.0f, 700.0f);
    AddEmoji(logo.gameObject(), "Devil", "\U0001F608", {-270.0f, 200.0f}, 190.0f);
    AddEmoji(logo.gameObject(), "StarStruck", "\U0001F929", {0.0f, 250.0f}, 230.0f);
    AddEmoji(logo.gameObject(), "Angry", "\U0001F621", {270.0f, 200.0f}, 190.0f);
    RectTransform& title = PlaceCentered(Platform::AddUIChild(logo.gameObject(), "Title"),
                                         {0.0f, -10.0f}, {1000.0f, 280.0f});
    // Fixed text, the same in each language, while the tagline below goes through a localization
    // key.
    Platform::Text& text =
        AddOutlinedText(title, "BROLT", FontWeight::Black, 250.0f, 12.0f, kTitleYellow);
    text.shadow = true;
    text.shadowOffset = {10.0f, -12.0f};
    RectTransform& tagline = PlaceCentered(Platform::AddUIChild(logo.gameObject(), "Tagline"),
                                           {0.0f, -190.0f}, {1000.0f, 80.0f});
    AddLocalizedText(tagline, "menu_tagline", FontWeight::Bold, 54.0f, kMutedText);
    AddEmoji(logo.gameObject(), "Hand", "\U0001F446", {0.0f, -310.0f}, 130.0f);
}

// A sound-effect picture of the story: a bold word on a bright badge, turned a little.
Platform::Image& AddSoundWord(GameObject& panel, const char* name, const char* wordKey, Color badge,
                              Vector2 center, float width, float degrees) {
    RectTransform& rect = PlaceCentered(Platform::AddUIChild(panel, name), center, {width, 130.0f});
    // The turn is put on the badge, so the word, its child, leans with it.
    rect.transform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
    Platform::Image& image = AddPicture(rect, badge, Sprite::Capsule());
    RectTransform& label = FillParent(Platform::AddUIChild(rect.gameObject(), "Word"));
    AddLocalizedText(label, wordKey, FontWeight::Black, 78.0f, kInk);
    return image;
}

// Pointers into one finished panel, which the scene's objects own. BuildStory adds pictures to the
// scene and passes the panel and the caption on to the story.
struct StoryPanelParts {
    RectTransform* panel = nullptr;
    GameObject* scene = nullptr;
    Platform::Text* caption = nullptr;
};

// The index picks both the name and the place, so it must lie within kStoryPanels; the tops come
// out at 130, 564, 998 and 1432. The caption strip is made here, before BuildStory adds its
// pictures, so a picture that reaches down to the strip draws over it.
StoryPanelParts AddStoryPanel(GameObject& story, int index, Color sceneColor,
                              const char* captionKey) {
    const float top = kFirstPanelTop + static_cast<float>(index) * (kPanelHeight + kPanelGap);
    RectTransform& panel =
        PlaceFromTop(Platform::AddUIChild(story, MenuScreens::kStoryPanels[index]), 0.0f, top,
                     kPanelWidth, kPanelHeight);
    AddPicture(panel, kPanelFrame, Sprite::RoundedRect(kPanelCorner));
    RectTransform& scene =
        FillParent(Platform::AddUIChild(panel.gameObject(), "Scene"), kPanelFrameInset);
    // The scene lies inside the frame, so it takes a slightly tighter corner than the frame's own.
    AddPicture(scene, sceneColor, Sprite::RoundedRect(kPanelCorner * 0.8f));
    RectTransform& strip = Platform::AddUIChild(scene.gameObject(), "CaptionStrip");
    // Stretched along the scene's bottom edge: 40 units narrower than the scene, and covering 18
    // to 18 + 116 = 134 above that edge.
    strip.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    strip.SetPivot({0.5f, 0.0f});
    strip.SetSizeDelta({-40.0f, kCaptionHeight});
    strip.SetAnchoredPosition({0.0f, 18.0f});
    AddPicture(strip, Color{0.0f, 0.0f, 0.0f, 0.3f}, Sprite::Capsule());
    RectTransform& text = FillParent(Platform::AddUIChild(strip.gameObject(), "Caption"));
    StoryPanelParts parts;
    parts.panel = &panel;
    parts.scene = &scene.gameObject();
    parts.caption = &AddLocalizedText(text, captionKey, FontWeight::Bold, 46.0f);
    return parts;
}

// Everything hangs under one root that fills the canvas, and the story component sits on that
// root. Only the pieces the story has fields for are handed over; the phone, the chat and the
// faces are decoration that goes along with its panel.
Brolt::IntroStory& BuildStory(GameObject& canvas) {
    RectTransform& root = FillParent(Platform::AddUIChild(canvas, MenuScreens::kStory));
    AddImage(root, kDarkPurple);
    auto& story = root.gameObject().AddComponent<Brolt::IntroStory>();

    StoryPanelParts one =
        AddStoryPanel(root.gameObject(), 0, Color::FromBytes(40, 84, 158), "story_caption_1");
    AddEmoji(*one.scene, "Phone", "\U0001F4F1", {-300.0f, 50.0f}, 230.0f);
    AddEmoji(*one.scene, "Finger", "\U0001F446", {-190.0f, -20.0f}, 120.0f);
    story.storyPanel1 = one.panel;
    story.storyPanel1_Text = one.caption;
    // Both words of a pair share one key and differ in place and tilt, so one translation serves
    // the two. The same holds for the pairs in panels three and four.
    story.storyPanel1_Tap1 = &AddSoundWord(*one.scene, "Tap1", "story_sound_tap", kTitleYellow,
                                           {40.0f, 95.0f}, 260.0f, 8.0f);
    story.storyPanel1_Tap2 = &AddSoundWord(*one.scene, "Tap2", "story_sound_tap", kTitleYellow,
                                           {300.0f, 20.0f}, 260.0f, -10.0f);

    StoryPanelParts two =
        AddStoryPanel(root.gameObject(), 1, Color::FromBytes(124, 34, 86), "story_caption_2");
    AddEmoji(*two.scene, "Chat", "\U0001F4AC", {300.0f, 45.0f}, 240.0f);
    story.storyPanel2 = two.panel;
    story.storyPanel2_Text = two.caption;
    story.storyPanel2_Virus1 =
        &AddEmoji(*two.scene, "Virus1", "\U0001F9A0", {-270.0f, 50.0f}, 190.0f);
    story.storyPanel2_Virus2 =
        &AddEmoji(*two.scene, "Virus2", "\U0001F9A0", {-40.0f, 75.0f}, 140.0f);

    StoryPanelParts three =
        AddStoryPanel(root.gameObject(), 2, Color::FromBytes(58, 40, 132), "story_caption_3");
    AddEmoji(*three.scene, "Angry", "\U0001F621", {-320.0f, 50.0f}, 200.0f);
    AddEmoji(*three.scene, "Huffing", "\U0001F624", {320.0f, 60.0f}, 180.0f);
    story.storyPanel3 = three.panel;
    story.storyPanel3_Text = three.caption;
    story.storyPanel3_Klank1 = &AddSoundWord(*three.scene, "Klank1", "story_sound_klank", kOrange,
                                             {-40.0f, 110.0f}, 350.0f, -7.0f);
    story.storyPanel3_Klank2 = &AddSoundWord(*three.scene, "Klank2", "story_sound_klank", kOrange,
                                             {60.0f, -5.0f}, 350.0f, 6.0f);

    StoryPanelParts four =
        AddStoryPanel(root.gameObject(), 3, Color::FromBytes(26, 104, 100), "story_caption_4");
    AddEmoji(*four.scene, "Shooter", "\U0001F446", {0.0f, 40.0f}, 210.0f);
    story.storyPanel4 = four.panel;
    story.storyPanel4_Text = four.caption;
    story.storyPanel4_Boing1 = &AddSoundWord(*four.scene, "Boing1", "story_sound_boing", kLime,
                                             {-290.0f, 70.0f}, 320.0f, -9.0f);
    story.storyPanel4_Boing2 = &AddSoundWord(*four.scene, "Boing2", "story_sound_boing", kLime,
                                             {290.0f, 70.0f}, 320.0f, 9.0f);

    // Made after the panels, so it draws over them.
    RectTransform& skip = Platform::AddUIChild(root.gameObject(), MenuScreens::kSkipButton);
    // Anchors and pivot all sit in the top-right corner, so the position below is the distance
    // between that corner and the button's own. At rest it is 32 + 200 = 232 units in; moved right
    // by the lead-in it is still 32 in.
    skip.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    skip.SetPivot({1.0f, 1.0f});
    skip.SetSizeDelta({230.0f, 86.0f});
    // The story opens with the button kSkipLeadIn to the right of this rest place and slides it
    // home later; resting that far in keeps it wholly in view from the first frame.
    skip.SetAnchoredPosition({-(kSkipEdgeInset + kSkipLeadIn), -kSkipTop});
    AddImage(skip, kSkipColor, Sprite::Capsule());
    story.skipButton = &skip.gameObject().AddComponent<Platform::Button>();
    AddLocalizedText(FillParent(Platform::AddUIChild(skip.gameObject(), "Label")), "story_skip",
                     FontWeight::Bold, 44.0f);
    return story;
}

// A speech box reads as chat behind play, never as a ball: no emoji, only grey lines of
// "text" on a pale pill, at a reduced size. The lines are fractions of the box's rect, from
// its hanging edge: {start, end, height centre}.
struct SpeechLine {
    // Left and right ends as fractions of the width, which become the bar's horizontal anchors.
    float fromX;
    float toX;
    // The middle of the bar as a fraction of the height, from the bottom; half of
    // kSpeechLineThickness goes to either side.
    float centerY;
};
// The first line fills heights 0.58 to 0.70 and the second 0.30 to 0.42. The second is shorter and
// ends at 0.58 of the width, as the last line of a message would.
constexpr SpeechLine kSpeechLines[] = {{0.16f, 0.84f, 0.64f}, {0.16f, 0.58f, 0.36f}};
constexpr float kSpeechLineThickness = 0.12f;
constexpr Color kSpeechLineColor = Color::FromBytes(54, 17, 74, 150);
// A right box's pill: a grey lilac, not the saturated violet of the menu's buttons.
constexpr Color kSpeechRightColor = Color::FromBytes(200, 192, 214);
// Brings the box from 600 x 200 down to 360 x 120 in its parent's units.
constexpr float kSpeechBoxScale = 0.6f;
// The bubble sits inside the box's rect: a new box overlaps the one before by 50 units.
constexpr float kSpeechBubbleInset = 30.0f;

// Runs on an object it is given, so it makes sure of a RectTransform on it first and does not
// create a child for the box. The pill and its lines are children, while the DialogBox sits on the
// root with pointers to the root's rect and the pill's image.
void BuildDialogBox(GameObject& root) {
    RectTransform& rect = Platform::EnsureRectTransform(root);
    PlaceCentered(rect, {}, {600.0f, 200.0f});
    // Hangs from its left edge; a right box is mirrored about it and hangs from the right.
    rect.SetPivot({0.0f, 0.5f});
    root.transform().SetLocalScale(Platform::Vector3::One() * kSpeechBoxScale);
    RectTransform& bubble = FillParent(Platform::AddUIChild(root, "Bubble"), kSpeechBubbleInset);
    // White to begin with; the grey lilac for a right box is passed to the DialogBox further down.
    Platform::Image& image = AddPicture(bubble, Color::White(), Sprite::RoundedRect(0.5f));
    for (const SpeechLine& line : kSpeechLines) {
        RectTransform& bar = Platform::AddUIChild(bubble.gameObject(), "Line");
        // The anchors alone shape the bar: with no size delta added, it stretches with the bubble
        // and keeps its proportions at any size.
        bar.SetAnchors({line.fromX, line.centerY - kSpeechLineThickness * 0.5f},
                       {line.toX, line.centerY + kSpeechLineThickness * 0.5f});
        bar.SetSizeDelta({});
        AddPicture(bar, kSpeechLineColor, Sprite::Capsule());
    }
    auto& box = root.AddComponent<Brolt::DialogBox>();
    box.rectTransform = &rect;
    box.image = &image;
    box.rightDialogBoxColor = kSpeechRightColor;
    // Gets the same constant as the transform's scale above, so a change to kSpeechBoxScale
    // reaches both.
    root.AddComponent<SpeechBoxFit>().restScale = kSpeechBoxScale;
}

}  // namespace

Brolt::SplashScreenHandler& BuildSplashScreen(Platform::Scene& scene, Brolt::Main& main,
                                              Platform::Camera& camera) {
    GameObject& object = scene.CreateGameObject(MenuScreens::kSplashScreen);
    AddCameraCanvas(object, camera, kSplashSortingOrder);
    AddGradientBackdrop(object);
    BuildLogo(object);
    // Added after the logo on the same canvas, so the story's full-screen fill hides the logo
    // while the story is on.
    Brolt::IntroStory& story = BuildStory(object);
    object.SetActive(false);
    // References first, so that the handler's Awake (at the first switch-on) sees them.
    auto& handler = object.AddComponent<Brolt::SplashScreenHandler>();
    handler.splashCanvas = object.GetComponent<Platform::Canvas>();
    handler.storyPanel = &story;
    main.splashScreenHandler = handler;
    return handler;
}

// The handler has to exist before the home screen is built, because BuildHomeScreen sets its
// bottomPanel. The canvas group is added early so that the handler can be given it.
Brolt::MainMenuScreenHandler& BuildMainMenuScreen(Platform::Scene& scene, Brolt::Main& main,
                                                  Platform::Camera& camera) {
    GameObject& object = scene.CreateGameObject(MenuScreens::kMainMenuScreen);
    AddCameraCanvas(object, camera, kMenuSortingOrder);
    auto& group = object.AddComponent<Platform::CanvasGroup>();
    // Off before the handler and the home screen are added, so that they first wake with their
    // references set.
    object.SetActive(false);
    auto& handler = object.AddComponent<Brolt::MainMenuScreenHandler>();
    handler.mainMenuCanvas = object.GetComponent<Platform::Canvas>();
    handler.mainMenuCanvasGroup = &group;
    // No leaderboard is passed, so the home screen is built without one.
    BuildHomeScreen(object, handler, nullptr);
    // The daily reward check of the framework; the game's top panel shows the balances.
    object.AddComponent<Ondel::HomeScript>();
    main.mainMenuScreenHandler = handler;
    return handler;
}

// The canvas is a child of the gameplay screen, so it goes on and off together with it. Its
// sorting order of -5 puts it over the field's background and under the world.
Brolt::BackgroundAnimation& BuildBackgroundAnimation(GameObject& gameplayScreen,
                                                     Platform::Camera& camera) {
    GameObject& object = gameplayScreen.CreateChild(MenuScreens::kBackgroundAnimation);
    AddCameraCanvas(object, camera, kSpeechBoxSortingOrder);
    // Faint, so that the boxes stay behind play.
    object.AddComponent<Platform::CanvasGroup>().alpha = kSpeechBoxAlpha;
    auto& animation = object.AddComponent<Brolt::BackgroundAnimation>();
    // A function and not a finished box: the animation runs it on an object whenever it needs a
    // new one. Boxes placed under this canvas take on the group's alpha, so a line of alpha 150 of
    // 255 ends up at about 0.59 * 0.1 = 0.06.
    animation.dialogBoxTemplate = BuildDialogBox;
    return animation;
}

}  // namespace App
