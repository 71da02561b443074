#include "app/scenes/effect_templates.h"

#include <string>

#include "app/scenes/effect_text.h"
#include "app/scenes/ui_kit.h"
#include "game/core/coin_collected.h"
#include "game/core/fx_main.h"
#include "game/core/vfx_spawner.h"
#include "platform/core/game_object.h"
#include "platform/render/color.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite.h"
#include "platform/render/world_text.h"

namespace App {
namespace {

using Platform::Color;
using Platform::GameObject;
using Platform::ParticleShape;
using Platform::ParticleSystem;
using Platform::Sprite;

// Every length below is at scale 1: callers place effects with a scale of a few units (dust
// 1.5 to 3, split and praise at a ball's scale of 7 to 20, revive at 15, coin text at 3.5).

// Above the pick-ups (20) and the field, words above the bursts.
constexpr int kDustSortingOrder = 15;
constexpr int kBurstSortingOrder = 30;
constexpr int kWordSortingOrder = 40;

constexpr float kDustSeconds = 0.6f;
constexpr float kSplitSeconds = 0.9f;
constexpr float kPraiseSeconds = 1.2f;
constexpr float kReviveSeconds = 1.5f;
// A little over the coin text's 1 s tweens, so they end before the holder goes back.
constexpr float kCoinTextSeconds = 1.1f;
constexpr float kHitImpactSeconds = 0.3f;

constexpr float kPraiseLineHeight = 0.5f;
// Where texts go in the field, world units: a little in from the sides, a small gap between
// stacked words, and words no taller than an S ball's so a boss's word fits the field.
constexpr float kTextEdgeMargin = 1.0f;
constexpr float kTextStackGap = 0.3f;
// The bold face's average character is a little over half its line; the outline adds a bit.
constexpr float kTextGlyphWidth = 0.6f;
// A drawn line with its ascent, descent and outline.
constexpr float kTextBoxHeight = 1.32f;
constexpr float kMaxPraiseLineHeight = 4.5f;
constexpr float kCoinTextLineHeight = 1.2f;
constexpr Color kCoinTextColor = Color::FromBytes(255, 204, 0);

constexpr char32_t kSparkles = U'\u2728';
constexpr char32_t kStar = U'\u2B50';
constexpr char32_t kGlowingStar = U'\U0001F31F';
constexpr char32_t kSparklingHeart = U'\U0001F496';
constexpr const char* kRedHeart = "\u2764\uFE0F";

struct PraiseWord {
    const char* effectName;
    const char* shownText;
    const char* key;
    Color color;
};

const PraiseWord kPraiseWords[] = {
    {"great", "Great!", "praise_great", Color::FromBytes(255, 153, 0)},
    {"nice", "Nice!", "praise_nice", Color::FromBytes(76, 217, 100)},
    {"awesome", "Awesome!", "praise_awesome", Color::FromBytes(68, 181, 250)},
    {"amazing", "Amazing!", "praise_amazing", Color::FromBytes(151, 123, 239)},
    {"splendid", "Splendid!", "praise_splendid", Color::FromBytes(255, 94, 168)},
    {"superb", "Superb!", "praise_superb", Color::FromBytes(255, 204, 0)},
};

// An effect's own object, off while idle, listed on the holder under `name`.
ParticleSystem& AddEffect(Brolt::FXMain& holder, GameObject& root, const std::string& name) {
    GameObject& object = root.CreateChild(name);
    ParticleSystem& system = object.AddComponent<ParticleSystem>();
    object.SetActive(false);
    holder.FXObjects.push_back({name, &system});
    return system;
}

// One fan of puffs off the floor, heading `degrees` (0 is right, 180 left).
void SetUpDustFan(ParticleSystem& fan, float degrees) {
    fan.duration = kDustSeconds;
    fan.sortingOrder = kDustSortingOrder;
    fan.burstCount = 6;
    fan.maxParticles = 8;
    fan.startLifetime = {0.35f, 0.6f};
    fan.startSpeed = {8.0f, 14.0f};
    fan.startSize = {0.5f, 1.0f};
    fan.coneDirectionDegrees = degrees;
    fan.coneAngleDegrees = 25.0f;
    fan.shapeRadius = 0.3f;
    fan.drag = 3.0f;
    fan.rise = 0.4f;
    fan.sizeOverLifetime = {0.6f, 1.8f};
    fan.startColor = Color::FromBytes(200, 200, 205, 210);
    fan.startColorAlt = Color::FromBytes(255, 255, 255, 230);
    fan.endTint = Color::White().WithAlpha(0.0f);
    fan.sprites = {Sprite::Circle()};
}

// Puffs to both sides of the bounce, low over the floor.
void BuildDust(ParticleSystem& dust) {
    constexpr float kRightDegrees = 15.0f;
    constexpr float kLeftDegrees = 165.0f;
    SetUpDustFan(dust, kRightDegrees);
    SetUpDustFan(dust.gameObject().CreateChild("Left").AddComponent<ParticleSystem>(),
                 kLeftDegrees);
}

void BuildSplit(ParticleSystem& split) {
    split.duration = kSplitSeconds;
    split.sortingOrder = kBurstSortingOrder;
    split.burstCount = 18;
    split.maxParticles = 20;
    split.startLifetime = {0.5f, 0.8f};
    split.startSpeed = {4.0f, 8.0f};
    split.startSize = {0.12f, 0.25f};
    split.shape = ParticleShape::Circle;
    split.drag = 3.0f;
    split.gravity = 2.0f;
    split.sizeOverLifetime = {1.0f, 0.4f};
    split.startColor = Color::FromBytes(255, 230, 60);
    split.startColorAlt = Color::FromBytes(255, 70, 200);
    split.endTint = Color::White().WithAlpha(0.0f);
    split.sprites = {Sprite::Circle(), Sprite::RoundedRect(0.25f), Sprite::Capsule()};

    // A few untinted stars on top; the holder plays and stops them with their parent.
    GameObject& starsObject = split.gameObject().CreateChild("Stars");
    ParticleSystem& stars = starsObject.AddComponent<ParticleSystem>();
    stars.duration = kSplitSeconds;
    stars.sortingOrder = kBurstSortingOrder + 1;
    stars.burstCount = 5;
    stars.maxParticles = 8;
    stars.startLifetime = {0.5f, 0.8f};
    stars.startSpeed = {2.0f, 4.0f};
    stars.startSize = {0.25f, 0.35f};
    stars.shape = ParticleShape::Circle;
    stars.drag = 2.5f;
    stars.sizeOverLifetime = {1.0f, 0.5f};
    stars.endTint = Color::White().WithAlpha(0.0f);
    stars.sprites = {Sprite::Emoji(kStar), Sprite::Emoji(kSparkles)};
}

void BuildPraise(ParticleSystem& sparkles, const PraiseWord& word) {
    sparkles.duration = kPraiseSeconds;
    sparkles.sortingOrder = kBurstSortingOrder;
    sparkles.burstCount = 8;
    sparkles.maxParticles = 10;
    sparkles.startLifetime = {0.5f, 0.9f};
    sparkles.startSpeed = {2.0f, 3.5f};
    sparkles.startSize = {0.2f, 0.35f};
    sparkles.shape = ParticleShape::Circle;
    sparkles.shapeRadius = 0.2f;
    sparkles.drag = 2.0f;
    sparkles.sizeOverLifetime = {1.0f, 0.3f};
    sparkles.endTint = Color::White().WithAlpha(0.0f);
    sparkles.sprites = {Sprite::Emoji(kSparkles), Sprite::Emoji(kGlowingStar)};

    GameObject& wordObject = sparkles.gameObject().CreateChild("Word");
    Platform::WorldText& text =
        AddOutlinedWorldText(wordObject, kPraiseLineHeight, word.color, kWordSortingOrder);
    text.text = word.shownText;
    text.isVisible = false;
    wordObject.AddComponent<EffectText>().key = word.key;
}

void BuildRevive(ParticleSystem& hearts) {
    hearts.duration = kReviveSeconds;
    hearts.sortingOrder = kBurstSortingOrder;
    hearts.burstCount = 12;
    hearts.maxParticles = 14;
    hearts.startLifetime = {1.0f, 1.4f};
    hearts.startSpeed = {0.5f, 1.0f};
    hearts.startSize = {0.15f, 0.2f};
    // A ring around the shooter that opens out and drifts up.
    hearts.shape = ParticleShape::Circle;
    hearts.shapeRadius = 0.5f;
    hearts.drag = 2.0f;
    hearts.rise = 0.1f;
    hearts.sizeOverLifetime = {0.5f, 1.2f};
    hearts.endTint = Color::White().WithAlpha(0.0f);
    hearts.sprites = {Sprite::Emoji(kRedHeart), Sprite::Emoji(kSparklingHeart)};

    GameObject& sparkleObject = hearts.gameObject().CreateChild("Sparkles");
    ParticleSystem& sparkles = sparkleObject.AddComponent<ParticleSystem>();
    sparkles.duration = 1.0f;
    sparkles.sortingOrder = kBurstSortingOrder + 1;
    sparkles.rateOverTime = 12.0f;
    sparkles.maxParticles = 16;
    sparkles.startLifetime = {0.4f, 0.6f};
    sparkles.startSpeed = {0.1f, 0.3f};
    sparkles.startSize = {0.08f, 0.12f};
    sparkles.shape = ParticleShape::Circle;
    sparkles.shapeRadius = 0.45f;
    sparkles.rise = 0.2f;
    sparkles.endTint = Color::White().WithAlpha(0.0f);
    sparkles.sprites = {Sprite::Emoji(kSparkles)};
}

void BuildCoinText(ParticleSystem& glints) {
    glints.duration = kCoinTextSeconds;
    glints.sortingOrder = kBurstSortingOrder;
    glints.burstCount = 3;
    glints.maxParticles = 4;
    glints.startLifetime = {0.4f, 0.6f};
    glints.startSpeed = {0.5f, 1.0f};
    glints.startSize = {0.3f, 0.4f};
    glints.shape = ParticleShape::Circle;
    glints.drag = 2.0f;
    glints.endTint = Color::White().WithAlpha(0.0f);
    glints.sprites = {Sprite::Emoji(kSparkles)};

    GameObject& object = glints.gameObject();
    Platform::WorldText& text =
        AddOutlinedWorldText(object, kCoinTextLineHeight, kCoinTextColor, kWordSortingOrder);
    object.AddComponent<Brolt::CoinCollected>().collectedText = &text;
}

// Never played by the game; a short white flash keeps the name valid.
void BuildHitImpact(ParticleSystem& flash) {
    flash.duration = kHitImpactSeconds;
    flash.sortingOrder = kBurstSortingOrder;
    flash.burstCount = 4;
    flash.maxParticles = 4;
    flash.startLifetime = {0.15f, 0.25f};
    flash.startSpeed = {1.0f, 2.0f};
    flash.startSize = {0.2f, 0.3f};
    flash.shape = ParticleShape::Circle;
    flash.endTint = Color::White().WithAlpha(0.0f);
    flash.sprites = {Sprite::Circle()};
}

}  // namespace

void SetUpEffectTextPlacement(Brolt::VFXSpawner& spawner) {
    spawner.textEdgeMargin = kTextEdgeMargin;
    spawner.textStackGap = kTextStackGap;
    spawner.textGlyphWidth = kTextGlyphWidth;
    spawner.textBoxHeight = kTextBoxHeight;
    spawner.maxPraiseLineHeight = kMaxPraiseLineHeight;
}

void BuildFxMain(GameObject& root) {
    Brolt::FXMain& holder = root.AddComponent<Brolt::FXMain>();
    BuildDust(AddEffect(holder, root, holder.bounceDust));
    for (const PraiseWord& word : kPraiseWords) {
        BuildPraise(AddEffect(holder, root, word.effectName), word);
    }
    BuildSplit(AddEffect(holder, root, holder.splitExplosion));
    BuildRevive(AddEffect(holder, root, holder.revive));
    BuildCoinText(AddEffect(holder, root, holder.coinCollectedText));
    BuildHitImpact(AddEffect(holder, root, holder.hitImpact));
}

}  // namespace App
