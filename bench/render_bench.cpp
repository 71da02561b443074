// Frame time of a busy play field on the offscreen software renderer at 540 x 960: 60 emoji
// balls with number tags, 300 small capsule projectiles, 100 UI-like rounded rectangles with
// labels drawn straight through the device. Reports the median and 99th percentile frame and
// the memory the emoji cache holds afterwards. Arguments: whether the balls turn, and whether
// turned sprites are filtered smoothly (the offscreen default; a window that fell back to the
// software renderer turns them unfiltered). The headless run of the same scene is the
// baseline. `--png=FILE` saves the last offscreen frame.
// The game benches boot the whole game offscreen with seed 1 and the bot playing (or the
// popup showcase) and time the frames after a warm-up: the real UI and world of a software-
// rendered frame.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/presentation.h"
#include "app/scenes/popup_demo_scene_builder.h"
#include "app/scenes/splash_scene_builder.h"
#include "framework/services/prefs.h"
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/headless/headless_render_device.h"
#include "platform/render/render_pass.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/sdl/sdl_render_device.h"
#include "platform/render/sdl/sdl_render_setup.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/world_text.h"

namespace {

using namespace Platform;

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kBallCount = 60;
constexpr int kProjectileCount = 300;
constexpr int kPanelCount = 100;
constexpr int kWarmUpFrames = 30;
// Half the visible field at depth 90 for 9:16, in world units.
constexpr float kFieldHalfWidth = 29.0f;
constexpr float kFieldHalfHeight = 52.0f;

std::string pngPath;

const char32_t kFaces[] = {0x1F608, 0x1F620, 0x1F624, 0x1F612, 0x1F929, 0x1F635, 0x1F976};

// Moves its object across the field and bounces it off the edges, turning as it goes.
class Drifter : public Behaviour {
public:
    Drifter(Vector3 startVelocity, float turnDegreesPerSecond)
        : velocity(startVelocity), turnSpeed(turnDegreesPerSecond) {
        ReceiveUpdates(kUpdate);
    }

protected:
    void Update() override {
        Vector3 position = transform().Position() + velocity * Time::DeltaTime();
        if (position.x < -kFieldHalfWidth || position.x > kFieldHalfWidth) velocity.x = -velocity.x;
        if (position.y < -kFieldHalfHeight) velocity.y = std::abs(velocity.y);
        if (position.y > kFieldHalfHeight) position.y = -kFieldHalfHeight;  // projectiles wrap
        transform().SetPosition(position);
        if (turnSpeed != 0.0f) {
            angle += turnSpeed * Time::DeltaTime();
            transform().SetEulerAngles({0, 0, angle});
        }
    }

private:
    Vector3 velocity;
    float turnSpeed;
    float angle = 0.0f;
};

// The background and panels a UI layer would draw, straight through the device.
class BackgroundPass : public RenderPass {
public:
    void Draw(RenderDevice& device) override {
        device.FillVerticalGradient(
            {0, 0, static_cast<float>(device.Width()), static_cast<float>(device.Height())},
            Color::FromBytes(54, 17, 74), Color::FromBytes(20, 6, 30));
    }
};

class PanelPass : public RenderPass {
public:
    explicit PanelPass(RenderSystem& renderSystem) : system(renderSystem) {}
    void Draw(RenderDevice& device) override {
        TextStyle style;
        style.weight = FontWeight::Bold;
        style.pixelSize = 18;
        for (int i = 0; i < kPanelCount; ++i) {
            float x = 8.0f + (i % 5) * 106.0f;
            float y = 8.0f + (i / 5) * 47.0f;
            ScreenRect panel{x, y, 100.0f, 40.0f};
            device.FillRoundedRect(panel, 10.0f, Color::FromBytes(151, 123, 239, 210));
            std::string label = "Item " + std::to_string(i + 1);
            if (std::shared_ptr<Texture> text = system.Text().Rasterize(label, style)) {
                float width = static_cast<float>(text->Width());
                float height = static_cast<float>(text->Height());
                device.DrawTexture(
                    *text, {x + (100.0f - width) / 2, y + (40.0f - height) / 2, width, height},
                    Color::White());
            }
        }
    }

private:
    RenderSystem& system;
};

bool areBallsTurning = true;

void BuildField(Scene& scene) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-kFieldHalfWidth, kFieldHalfWidth);
    std::uniform_real_distribution<float> along(-kFieldHalfHeight, kFieldHalfHeight);
    std::uniform_real_distribution<float> speed(-12.0f, 12.0f);
    std::uniform_real_distribution<float> ballSize(7.0f, 20.0f);

    GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.transform().SetPosition({0, 0, -90});
    cameraObject.AddComponent<Camera>().backgroundColor = Color::FromBytes(54, 17, 74);

    for (int i = 0; i < kBallCount; ++i) {
        GameObject& ball = scene.CreateGameObject("Ball");
        ball.transform().SetPosition({across(random), along(random), 0});
        float turnSpeed = speed(random) * 5.0f;
        ball.AddComponent<Drifter>(Vector3{speed(random), speed(random), 0},
                                   areBallsTurning ? turnSpeed : 0.0f);
        auto& face = ball.AddComponent<SpriteRenderer>();
        float size = ballSize(random);
        face.sprite = Sprite::Emoji(kFaces[i % std::size(kFaces)]);
        face.size = {size, size};
        GameObject& tagObject = ball.CreateChild("Tag");
        auto& tag = tagObject.AddComponent<WorldText>();
        tag.text = std::to_string(1 + i * 7 % 150);
        tag.lineHeight = size * 0.4f;
        tag.hasOutline = true;
        tag.sortingOrder = 1;
    }
    for (int i = 0; i < kProjectileCount; ++i) {
        GameObject& projectile = scene.CreateGameObject("Projectile");
        projectile.transform().SetPosition({across(random), along(random), 0});
        projectile.AddComponent<Drifter>(Vector3{0, 80, 0}, 0.0f);
        auto& sprite = projectile.AddComponent<SpriteRenderer>();
        sprite.sprite = Sprite::Capsule();
        sprite.size = {0.8f, 2.4f};
        sprite.color = Color::FromBytes(255, 230, 90);
        sprite.sortingOrder = 2;
    }
}

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    size_t index = static_cast<size_t>(fraction * (values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

void RunField(benchmark::State& state, std::unique_ptr<RenderDevice> device) {
    Log::SetStderrEnabled(false);
    Screen::Reset();
    Engine& engine = Engine::Boot();
    RenderDevice* target = device.get();
    std::unique_ptr<RenderSystem> system = CreateSdlRenderSystem(std::move(device));
    engine.AddSystem(*system);
    BackgroundPass background;
    PanelPass panels(*system);
    system->AddPass(background, -100);
    system->AddPass(panels, RenderSystem::kUiPassOrder);
    engine.Scenes().RegisterScene("Field", BuildField);
    engine.Scenes().LoadScene("Field");
    for (int i = 0; i < kWarmUpFrames; ++i) engine.RunFrame(kFrameSeconds);

    std::vector<double> frameMilliseconds;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        engine.RunFrame(kFrameSeconds);
        auto end = std::chrono::steady_clock::now();
        frameMilliseconds.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    state.counters["median_ms"] = Percentile(frameMilliseconds, 0.5);
    state.counters["p99_ms"] = Percentile(frameMilliseconds, 0.99);
    state.counters["emoji_cache_KiB"] = system->Emoji().MemoryBytes() / 1024.0;
    state.counters["emoji_textures"] = static_cast<double>(system->Emoji().CachedCount());
    state.counters["shape_cache_KiB"] = system->Shapes().MemoryBytes() / 1024.0;
    if (!pngPath.empty() && target->IsDrawing()) SavePng(target->ReadPixels(), pngPath);

    system->RemovePass(panels);
    system->RemovePass(background);
    system.reset();
    Engine::Shutdown();
    Screen::Reset();
}

void BM_FieldFrameOffscreen(benchmark::State& state) {
    areBallsTurning = state.range(0) != 0;
    std::unique_ptr<SdlRenderDevice> device = SdlRenderDevice::CreateOffscreen(kWidth, kHeight);
    device->SetSmoothRotation(state.range(1) != 0);
    RunField(state, std::move(device));
}
BENCHMARK(BM_FieldFrameOffscreen)
    ->ArgNames({"turning", "smooth"})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_FieldFrameHeadless(benchmark::State& state) {
    areBallsTurning = true;
    RunField(state, std::make_unique<HeadlessRenderDevice>(kWidth, kHeight));
}
BENCHMARK(BM_FieldFrameHeadless)->Iterations(600)->Unit(benchmark::kMillisecond)->UseRealTime();

// Answers the first-launch consent in a fresh data dir, so that no consent popup covers the
// game.
std::string ConsentedDataDir() {
    char dirTemplate[] = "/tmp/brolt-render-bench-XXXXXX";
    const char* made = mkdtemp(dirTemplate);
    if (made == nullptr) return {};
    std::string dataDir = made;
    App::GameAppOptions options;
    options.dataDir = dataDir;
    App::GameApp app(options);
    if (!app.Boot()) return {};
    Ondel::Prefs::SetIsATTDetermined(true);
    Ondel::Prefs::SetIsConsentAllowed(true);
    Ondel::Prefs::SetIsConsentVerified(true);
    app.Shutdown();
    return dataDir;
}

void RunGame(benchmark::State& state, const std::string& firstScene, int warmUpFrames) {
    Log::SetStderrEnabled(false);
    std::string dataDir = ConsentedDataDir();
    if (dataDir.empty()) {
        state.SkipWithError("no data dir");
        return;
    }
    App::GameAppOptions options;
    options.dataDir = dataDir;
    options.seed = 1;
    options.isAutoplay = true;
    options.presentation = App::PresentationMode::Offscreen;
    options.windowWidth = kWidth;
    options.windowHeight = kHeight;
    options.firstScene = firstScene;
    {
        App::GameApp app(options);
        if (!app.Boot()) {
            state.SkipWithError("the game did not boot");
            return;
        }
        Engine& engine = Engine::Current();
        for (int i = 0; i < warmUpFrames; ++i) engine.RunFrame(App::kFixedFrameSeconds);
        std::vector<double> frameMilliseconds;
        for (auto _ : state) {
            auto start = std::chrono::steady_clock::now();
            engine.RunFrame(App::kFixedFrameSeconds);
            auto end = std::chrono::steady_clock::now();
            frameMilliseconds.push_back(
                std::chrono::duration<double, std::milli>(end - start).count());
        }
        state.counters["median_ms"] = Percentile(frameMilliseconds, 0.5);
        state.counters["p99_ms"] = Percentile(frameMilliseconds, 0.99);
        if (!pngPath.empty()) app.GetPresentation()->SaveScreenshot(pngPath);
        app.Shutdown();
    }
    std::system(("rm -rf '" + dataDir + "'").c_str());
}

// The intro and the first level as the bot plays them: frames 300 to 1500.
void BM_GameFrameOffscreen(benchmark::State& state) {
    RunGame(state, App::kSplashSceneName, 300);
}
BENCHMARK(BM_GameFrameOffscreen)->Iterations(1200)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PopupFrameOffscreen(benchmark::State& state) {
    RunGame(state, App::kPopupDemoSceneName, 60);
}
BENCHMARK(BM_PopupFrameOffscreen)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> arguments;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--png=", 6) == 0) {
            pngPath = argv[i] + 6;
        } else {
            arguments.push_back(argv[i]);
        }
    }
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
