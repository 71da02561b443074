#include "app/scenes/app_framework_builder.h"

#include <memory>

#include "app/scenes/ui_kit.h"
#include "app/sounds/sound_bank.h"
#include "framework/app/audio_controller.h"
#include "framework/app/background_music.h"
#include "framework/app/canvas_scale_handler.h"
#include "framework/app/game_script.h"
#include "framework/app/input_manager.h"
#include "framework/app/loader_script.h"
#include "framework/localization/localization_handler.h"
#include "framework/monetization/ad_manager.h"
#include "framework/monetization/mediated_ads_manager.h"
#include "framework/services/remote_config/remote_config_manager.h"
#include "framework/services/cloud/cloud_auth_helper.h"
#include "framework/services/cloud/storage_manager.h"
#include "framework/services/social/social_handler.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/sprite.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/text.h"

namespace App {
namespace {

using Platform::GameObject;
using Platform::RectTransform;

constexpr Platform::Color kLoaderDim = Platform::Color::FromBytes(0, 0, 0, 170);
constexpr float kSpinnerSize = 140.0f;
constexpr float kLabelWidth = 900.0f;
constexpr float kLabelHeight = 90.0f;
constexpr float kLabelSize = 48.0f;

void BuildLoader(Platform::Scene& scene) {
    GameObject& root = scene.CreateGameObject("LoaderScript");
    auto& loader = root.AddComponent<Ondel::LoaderScript>();
    RectTransform& content = root.CreateChild("content").AddComponent<RectTransform>();
    content.gameObject().AddComponent<Platform::Canvas>().renderMode =
        Platform::RenderMode::ScreenSpaceOverlay;
    content.gameObject().AddComponent<Platform::CanvasScaler>().screenMatchMode =
        Platform::ScreenMatchMode::MatchWidthOrHeight;
    content.gameObject().AddComponent<Ondel::CanvasScaleHandler>();
    // The dim backdrop catches every tap while the panel shows.
    AddImage(FillParent(Platform::AddUIChild(content.gameObject(), "Blocker")), kLoaderDim);
    RectTransform& safe = FillParent(Platform::AddUIChild(content.gameObject(), "SafeArea"));
    safe.gameObject().AddComponent<Platform::SafeArea>();
    AddImage(PlaceCentered(Platform::AddUIChild(safe.gameObject(), "Spinner"), {},
                           {kSpinnerSize, kSpinnerSize}),
             kTitleYellow, Platform::Sprite::Circle());
    loader.content = content.gameObject();
    loader._text = AddText(PlaceCentered(Platform::AddUIChild(safe.gameObject(), "_text"),
                                         {0.0f, -kSpinnerSize}, {kLabelWidth, kLabelHeight}),
                           {}, Platform::FontWeight::Bold, kLabelSize);
    content.gameObject().SetActive(false);
}

void BuildAudioController(Platform::Scene& scene) {
    GameObject& root = scene.CreateGameObject("AudioController");
    auto& audio = root.AddComponent<Ondel::AudioController>();
    audio.audioSource = root.AddComponent<Platform::AudioSource>();
    audio.lowSoundSource = root.CreateChild("LowSound").AddComponent<Platform::AudioSource>();
    const SoundBank& bank = SoundBank::Shared();
    audio.btnPressSound = bank.Find("button_press");
    audio.addCoinsSound = bank.Find("add_coins");
    audio.addCoinsSoundChord = bank.Find("add_coins_chord");
}

// The game's audio manager owns every music track, with its fades between menu and play; a
// second track here would play over it. The component still follows pause, resume and the
// music switch, so a clip given here behaves as the game's music does.
void BuildBackgroundMusic(Platform::Scene& scene) {
    GameObject& root = scene.CreateGameObject("BackgroundMusic");
    auto& music = root.AddComponent<Ondel::BackgroundMusic>();
    music.CurrentAudioSource = root.AddComponent<Platform::AudioSource>();
}

}  // namespace

void BuildAppFramework(Platform::Scene& scene) {
    scene.CreateGameObject("GameScript").AddComponent<Ondel::GameScript>();
    // Before every label, so the first text shown is already in the chosen language.
    scene.CreateGameObject("LocalizationHandler")
        .AddComponent<Norvik::Localization::LocalizationHandler>();
    scene.CreateGameObject("InputManager").AddComponent<Ondel::InputManager>();
    BuildLoader(scene);
    BuildAudioController(scene);
    BuildBackgroundMusic(scene);
    auto& ads = scene.CreateGameObject("AdManager").AddComponent<Ondel::AdManager>();
    ads.adsManager = std::make_unique<Ondel::MediatedAdsManager>();
    scene.CreateGameObject("RemoteConfigManager").AddComponent<Ondel::RemoteConfigManager>();
    // They start on their own and nothing waits for them: the sign-in 0.3 s after start, the
    // cloud sign-in after it, the storage sync after that.
    scene.CreateGameObject("StorageManager").AddComponent<Ondel::StorageManager>();
    scene.CreateGameObject("CloudAuthHelper").AddComponent<Ondel::CloudAuthHelper>();
    scene.CreateGameObject("SocialHandler").AddComponent<Ondel::SocialHandler>();
}

}  // namespace App
