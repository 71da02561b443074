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

// The real effect pool under the field's camera, with the scene's text placement, on the real
// offscreen device so that texts are measured with the real font.
class EffectTextPlacementTest : public Testing::TweenTest {
protected:
    void SetUp() override {
        TweenTest::SetUp();
        render = Testing::CreateOffscreenRenderSystem(kWidth, kHeight);
        ASSERT_NE(render, nullptr);
        TheEngine().AddSystem(*render);
        Brolt::Locator::Reset();
        Platform::Random::InitState(11);
        Brolt::Locator::fxMainTemplate = BuildFxMain;
        LoadTestScene([this](Platform::Scene& scene) {
            GameObject& cameraObject = scene.CreateGameObject("Main Camera");
            cameraObject.transform().SetPosition({0.0f, 0.0f, -90.0f});
            cameraObject.AddComponent<Platform::Camera>().fieldOfView = 60.0f;
            spawner = &scene.CreateGameObject("VFXSpawner").AddComponent<Brolt::VFXSpawner>();
            SetUpEffectTextPlacement(*spawner);
        });
        Step(105);  // past the prewarm
        const Platform::Camera& camera = *Platform::Camera::Main();
        left = camera.ScreenToWorldPoint({0.0f, 0.0f, 90.0f}).x;
        right = camera.ScreenToWorldPoint({static_cast<float>(kWidth), 0.0f, 90.0f}).x;
        pixelsPerUnit = kWidth / (right - left);
    }

    void TearDown() override {
        Brolt::Locator::Reset();
        render.reset();
        Platform::Screen::Reset();
        TweenTest::TearDown();
    }

    // The world rectangle a text covers as the renderer draws it: x from, x to, y from, y to.
    struct Span {
        float left, right, bottom, top;
    };
    Span DrawnSpan(const Platform::WorldText& text) {
        float linePixels =
            text.lineHeight * std::abs(text.transform().LossyScale().y) * pixelsPerUnit;
        float lineRatio = render->LineHeightPerPixelSize(text.weight);
        Platform::TextStyle style;
        style.weight = text.weight;
        style.pixelSize = Platform::RenderSystem::TextPixelSizeStep(linePixels / lineRatio);
        style.outlinePixels = std::max(1, static_cast<int>(style.pixelSize * 0.08f + 0.5f));
        float stretch = linePixels / (lineRatio * static_cast<float>(style.pixelSize));
        Platform::Vector2 size =
            render->Text().Measure(text.text, style) * (stretch / pixelsPerUnit);
        Vector3 center = text.transform().Position();
        return {center.x - size.x * 0.5f, center.x + size.x * 0.5f, center.y - size.y * 0.5f,
                center.y + size.y * 0.5f};
    }

    // Text explosions at `where` until `count` praise words show (the others are bursts).
    std::vector<Platform::WorldText*> SpawnPraiseWords(Vector3 where, float scale, int count) {
        std::vector<Platform::WorldText*> words;
        for (int attempt = 0; attempt < 100 && static_cast<int>(words.size()) < count; ++attempt) {
            spawner->SpawnTextExplosion(where, Vector3::One() * scale);
            words.clear();
            for (FXMain* holder : spawner->pool) {
                if (!holder->gameObject().ActiveSelf()) continue;
                auto* text = holder->fxObject.particleEffect->gameObject()
                                 .GetComponentInChildren<Platform::WorldText>();
                if (text != nullptr && holder->fxObject.name != holder->coinCollectedText)
                    words.push_back(text);
            }
        }
        return words;
    }

    std::unique_ptr<Platform::RenderSystem> render;
    Brolt::VFXSpawner* spawner = nullptr;
    float left = 0.0f;
    float right = 0.0f;
    float pixelsPerUnit = 1.0f;
};

// Praise words used to stack on one spot and run off the right edge. Spawned in one frame at
// a ball by either edge, each is drawn whole in the view and clear of the other, through its
// whole life.
TEST_F(EffectTextPlacementTest, PraiseWordsAtOnceStayInTheViewAndApart) {
    for (float x : {right - 2.0f, left + 2.0f}) {
        SCOPED_TRACE(x);
        std::vector<Platform::WorldText*> words = SpawnPraiseWords({x, 10.0f, 0.0f}, 7.0f, 2);
        ASSERT_EQ(words.size(), 2u);
        for (int frame = 0; frame < 110; frame += 10) {
            Step(10);
            if (!words[0]->isVisible || !words[1]->isVisible) break;
            Span a = DrawnSpan(*words[0]);
            Span b = DrawnSpan(*words[1]);
            for (const Span& span : {a, b}) {
                EXPECT_GE(span.left, left) << words[0]->text << " frame " << frame;
                EXPECT_LE(span.right, right) << words[1]->text << " frame " << frame;
            }
            bool isApart =
                a.top <= b.bottom || b.top <= a.bottom || a.right <= b.left || b.right <= a.left;
            EXPECT_TRUE(isApart) << words[0]->text << " / " << words[1]->text << " frame " << frame;
        }
        Step(150);  // every holder back
    }
}

TEST_F(EffectTextPlacementTest, TheBossesPraiseWordFitsTheView) {
    std::vector<Platform::WorldText*> words = SpawnPraiseWords({0.0f, 25.0f, 0.0f}, 20.0f, 1);
    ASSERT_EQ(words.size(), 1u);
    Step(40);
    Span span = DrawnSpan(*words[0]);
    EXPECT_GE(span.left, left) << words[0]->text;
    EXPECT_LE(span.right, right) << words[0]->text;
}

// The rising "$1" used to be cut at the left edge.
TEST_F(EffectTextPlacementTest, TheCoinTextAtAnEdgeIsWhole) {
    for (float x : {left + 0.2f, right - 0.2f}) {
        SCOPED_TRACE(x);
        spawner->SpawnCoinCollected({x, -30.0f, 0.0f}, Vector3::One(), "$125");
        FXMain* shown = nullptr;
        for (FXMain* holder : spawner->pool) {
            if (holder->gameObject().ActiveSelf() &&
                holder->fxObject.name == holder->coinCollectedText)
                shown = holder;
        }
        ASSERT_NE(shown, nullptr);
        auto* coin =
            shown->fxObject.particleEffect->gameObject().GetComponent<Brolt::CoinCollected>();
        Step(30);
        Span span = DrawnSpan(*coin->collectedText);
        EXPECT_GE(span.left, left);
        EXPECT_LE(span.right, right);
        EXPECT_GT(span.top, -30.0f) << "it still rises";
        Step(120);
    }
}

}  // namespace
}  // namespace App
