#include "app/scenes/effect_templates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/coin_collected.h"
#include "game/core/fx_main.h"
#include "game/core/locator.h"
#include "game/core/vfx_spawner.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/world_text.h"
#include "support/engine_fixture.h"
#include "support/render_pixels.h"
#include "support/tween_fixture.h"

namespace App {
namespace {

using Brolt::FXMain;
using Brolt::FXObject;
using Platform::GameObject;
using Platform::ParticleSystem;
using Platform::Vector3;

// Every name the game plays, read from the holder itself (the template may rename them).
std::vector<std::string> NamesTheGameAsksFor(const FXMain& holder) {
    std::vector<std::string> names = {holder.bounceDust, holder.splitExplosion, holder.revive,
                                      holder.coinCollectedText, holder.hitImpact};
    names.insert(names.end(), holder.blastExplosions.begin(), holder.blastExplosions.end());
    return names;
}

const FXObject* Find(const FXMain& holder, const std::string& name) {
    for (const FXObject& effect : holder.FXObjects) {
        if (effect.name == name) return &effect;
    }
    return nullptr;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

class EffectTemplatesTest : public Testing::EngineTest {};

TEST_F(EffectTemplatesTest, EveryEffectTheGameAsksForIsBuiltOffWithAShortDuration) {
    GameObject root("FXMain");
    BuildFxMain(root);
    FXMain* holder = root.GetComponent<FXMain>();
    ASSERT_NE(holder, nullptr);
    std::vector<std::string> names = NamesTheGameAsksFor(*holder);
    EXPECT_EQ(names.size(), 11u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const FXObject* effect = Find(*holder, name);
        ASSERT_NE(effect, nullptr);
        ASSERT_NE(effect->particleEffect, nullptr);
        GameObject& object = effect->particleEffect->gameObject();
        EXPECT_EQ(object.Parent(), &root);
        EXPECT_FALSE(object.ActiveSelf());
        EXPECT_GE(effect->particleEffect->duration, 0.2f);
        EXPECT_LE(effect->particleEffect->duration, 2.0f);
    }
    // Praise words show their own word.
    for (const std::string& word : holder->blastExplosions) {
        SCOPED_TRACE(word);
        auto* text = Find(*holder, word)
                         ->particleEffect->gameObject()
                         .GetComponentInChildren<Platform::WorldText>(true);
        ASSERT_NE(text, nullptr);
        EXPECT_NE(Lower(text->text).find(word), std::string::npos) << text->text;
        EXPECT_TRUE(text->hasOutline);
    }
    auto* coin = Find(*holder, holder->coinCollectedText)
                     ->particleEffect->gameObject()
                     .GetComponentInChildren<Brolt::CoinCollected>(true);
    ASSERT_NE(coin, nullptr);
    EXPECT_NE(coin->collectedText, nullptr);
}

// The real template in a real pool: each effect plays, shows particles where it was put, and
// its holder is back with everything off once the effect's time is over.
class EffectTemplatesPoolTest : public Testing::TweenTest {
protected:
    void SetUp() override {
        TweenTest::SetUp();
        Brolt::Locator::Reset();
        Platform::Random::InitState(1);
        Brolt::Locator::fxMainTemplate = BuildFxMain;
        LoadTestScene([this](Platform::Scene& scene) {
            spawner = &scene.CreateGameObject("VFXSpawner").AddComponent<Brolt::VFXSpawner>();
        });
        Step(105);  // past the prewarm
    }

    void TearDown() override {
        Brolt::Locator::Reset();
        TweenTest::TearDown();
    }

    Brolt::VFXSpawner* spawner = nullptr;
};

TEST_F(EffectTemplatesPoolTest, EachEffectPlaysOnAHolderThatReturnsToThePool) {
    ASSERT_FALSE(spawner->pool[0]->gameObject().ActiveSelf());
    std::vector<std::string> names = NamesTheGameAsksFor(*spawner->pool[0]);
    const Vector3 where{-8.0f, 12.0f, 0.0f};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        FXMain& holder = *spawner->pool[0];
        holder.gameObject().SetActive(true);
        holder.TriggerEffect(name);
        ASSERT_EQ(holder.fxObject.name, name);
        ParticleSystem& effect = *holder.fxObject.particleEffect;
        effect.transform().SetPosition(where);
        effect.transform().SetLocalScale({7.0f, 7.0f, 7.0f});
        Step(2);
        ASSERT_GT(effect.ParticleCount(), 0);
        for (const ParticleSystem::Particle& particle : effect.Particles()) {
            EXPECT_LT(Vector3::Distance(particle.position, where), 20.0f);
        }
        Step(static_cast<int64_t>(effect.duration * 100.0f) + 1);
        EXPECT_FALSE(holder.gameObject().ActiveSelf());
        for (const FXObject& each : holder.FXObjects) {
            EXPECT_FALSE(each.particleEffect->gameObject().ActiveSelf()) << each.name;
        }
    }
}

TEST_F(EffectTemplatesPoolTest, TheCoinTextShowsItsValue) {
    spawner->SpawnCoinCollected({0.0f, -30.0f, 0.0f}, Vector3::One(), "$7");
    FXMain& holder = *spawner->pool[0];
    auto* coin = holder.fxObject.particleEffect->gameObject().GetComponent<Brolt::CoinCollected>();
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->collectedText->text, "$7");
    EXPECT_TRUE(coin->collectedText->hasOutline);
}

constexpr int kWidth = 540;
constexpr int kHeight = 960;
const Testing::Rgba kBackground{54, 17, 74, 255};

// A split burst drawn on the real offscreen device through the main camera of the field.
class SplitBurstRenderTest : public Testing::TweenTest {
protected:
    void SetUp() override {
        TweenTest::SetUp();
        render = Testing::CreateOffscreenRenderSystem(kWidth, kHeight);
        ASSERT_NE(render, nullptr);
        TheEngine().AddSystem(*render);
        Platform::Random::InitState(3);
        LoadTestScene([](Platform::Scene& scene) {
            GameObject& cameraObject = scene.CreateGameObject("Main Camera");
            cameraObject.transform().SetPosition({0.0f, 0.0f, -90.0f});
            auto& camera = cameraObject.AddComponent<Platform::Camera>();
            camera.fieldOfView = 60.0f;
            camera.backgroundColor = Platform::Color::FromBytes(54, 17, 74);
        });
        holder = &Platform::Instantiate<FXMain>(BuildFxMain, nullptr, "FXMain");
    }

    void TearDown() override {
        render.reset();
        Platform::Screen::Reset();
        TweenTest::TearDown();
    }

    // The device pixels around a world point, `half` pixels each way.
    static Platform::ScreenRect AreaAround(Vector3 world, float half) {
        Vector3 screen = Platform::Camera::Main()->WorldToScreenPoint(world);
        return {screen.x - half, kHeight - screen.y - half, 2.0f * half, 2.0f * half};
    }

    std::unique_ptr<Platform::RenderSystem> render;
    FXMain* holder = nullptr;
};

TEST_F(SplitBurstRenderTest, BurstDrawsColouredPixelsAtTheEffectAndNothingOnceItEnds) {
    const Vector3 where{10.0f, 15.0f, 0.0f};
    holder->TriggerEffect("split");
    ParticleSystem& burst = *holder->fxObject.particleEffect;
    burst.transform().SetPosition(where);
    burst.transform().SetLocalScale({7.0f, 7.0f, 7.0f});
    Step(5);
    Platform::PixelImage picture = render->Device().ReadPixels();
    const Platform::ScreenRect near = AreaAround(where, 120.0f);
    const Platform::ScreenRect whole{0.0f, 0.0f, kWidth, kHeight};
    int drawn = Testing::CountPixelsUnlike(picture, near, kBackground);
    EXPECT_GT(drawn, 200);
    // Everything drawn is near the effect.
    EXPECT_EQ(Testing::CountPixelsUnlike(picture, whole, kBackground), drawn);
    // Bright and coloured, not grey: some pixel has strong red and a clearly lower blue or green.
    EXPECT_GT(Testing::CountPixelsWhere(picture, near,
                                        [](const Testing::Rgba& pixel) {
                                            return pixel.r > 200 &&
                                                   std::min(pixel.g, pixel.b) < 150;
                                        }),
              0);

    Step(static_cast<int64_t>(burst.duration * 100.0f));
    EXPECT_FALSE(holder->gameObject().ActiveSelf());
    picture = render->Device().ReadPixels();
    EXPECT_EQ(Testing::CountPixelsUnlike(picture, whole, kBackground), 0);
}

}  // namespace
}  // namespace App
