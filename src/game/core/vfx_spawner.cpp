#include "game/core/vfx_spawner.h"

#include <algorithm>
#include <cmath>

#include "game/core/coin_collected.h"
#include "game/core/fx_main.h"
#include "game/core/locator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/screen.h"
#include "platform/render/world_text.h"

namespace Brolt {
namespace {

// A text explosion rolls 0..10; multiples of 3 (4 chances in 11) show the split burst.
constexpr int kTextExplosionRolls = 11;
constexpr int kSplitBurstEvery = 3;

int CountCharacters(const std::string& utf8) {
    // UTF-8 continuation bytes are 10xxxxxx.
    return static_cast<int>(std::count_if(utf8.begin(), utf8.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0u) != 0x80u;
    }));
}

// What the main camera shows of the plane at `z`; empty without a main camera.
std::optional<ViewRect> ViewAt(float z) {
    const Platform::Camera* camera = Platform::Camera::Main();
    if (camera == nullptr) return std::nullopt;
    const float depth = z - camera->transform().Position().z;
    const float width = static_cast<float>(Platform::Screen::Width());
    const float height = static_cast<float>(Platform::Screen::Height());
    Platform::Vector3 low = camera->ScreenToWorldPoint({0.0f, 0.0f, depth});
    Platform::Vector3 high = camera->ScreenToWorldPoint({width, height, depth});
    return ViewRect{std::min(low.x, high.x), std::max(low.x, high.x), std::min(low.y, high.y),
                    std::max(low.y, high.y)};
}

bool IsPraiseWord(const FXMain& holder) {
    const std::vector<std::string>& words = holder.blastExplosions;
    return std::find(words.begin(), words.end(), holder.fxObject.name) != words.end();
}

}  // namespace

void VFXSpawner::SpawnBounceDust(Platform::Vector3 position, Platform::Vector3 scale) {
    FXMain& holder = TakeHolder();
    Spawn(holder, holder.bounceDust, position, scale);
}

void VFXSpawner::SpawnSplitExplosion(Platform::Vector3 position, Platform::Vector3 scale) {
    FXMain& holder = TakeHolder();
    Spawn(holder, holder.splitExplosion, position, scale);
}

void VFXSpawner::SpawnTextExplosion(Platform::Vector3 position, Platform::Vector3 scale) {
    int roll = Platform::Random::Range(0, kTextExplosionRolls);
    if (roll % kSplitBurstEvery == 0) {
        SpawnSplitExplosion(position, scale);
        return;
    }
    FXMain& holder = TakeHolder();
    const std::vector<std::string>& words = holder.blastExplosions;
    // An empty list is a template mistake; the empty name takes the unknown-effect path.
    static const std::string kNoWord;
    const std::string& word = words.empty() ? kNoWord
                                            : words[static_cast<size_t>(Platform::Random::Range(
                                                  0, static_cast<int>(words.size())))];
    if (!Spawn(holder, word, position, scale)) return;
    // The boss's scale would make a word wider than the field.
    Platform::ParticleSystem& effect = *holder.fxObject.particleEffect;
    if (auto box = TextBoxOf(effect)) {
        float line = 2.0f * box->halfSize.y / textBoxHeight;
        if (line > maxPraiseLineHeight) {
            Platform::Transform& pose = effect.transform();
            pose.SetLocalScale(pose.LocalScale() * (maxPraiseLineHeight / line));
        }
    }
    FitText(holder, true);
}

void VFXSpawner::SpawnRevive(Platform::Vector3 position, Platform::Vector3 scale) {
    FXMain& holder = TakeHolder();
    Spawn(holder, holder.revive, position, scale);
}

void VFXSpawner::SpawnCoinCollected(Platform::Vector3 position, Platform::Vector3 scale,
                                    const std::string& text) {
    FXMain& holder = TakeHolder();
    if (!Spawn(holder, holder.coinCollectedText, position, scale)) return;
    auto* coinText =
        holder.fxObject.particleEffect->gameObject().GetComponentInChildren<CoinCollected>();
    if (coinText == nullptr) {
        LOG_ERROR("fx", "the coin text effect has no CoinCollected; add one in the template");
        return;
    }
    coinText->Init(text);
    FitText(holder, false);
}

void VFXSpawner::SpawnHitImpact(Platform::Vector3 position, Platform::Transform& parent) {
    (void)position;
    (void)parent;
}

void VFXSpawner::Start() {
    CreatePool();
    TakeHolder().PrewarmEffects();
}

const Platform::Template& VFXSpawner::ItemTemplate() const {
    return Locator::fxMainTemplate;
}

FXMain& VFXSpawner::TakeHolder() {
    FXMain* holder = GetObjectFromPool();
    holder->gameObject().SetActive(true);
    return *holder;
}

bool VFXSpawner::Spawn(FXMain& holder, const std::string& fxName, Platform::Vector3 position,
                       Platform::Vector3 scale) {
    holder.TriggerEffect(fxName);
    Platform::ParticleSystem* effect = holder.fxObject.particleEffect;
    if (effect == nullptr) return false;
    effect->transform().SetPosition(position);
    effect->transform().SetLocalScale(scale);
    return true;
}

std::optional<TextBox> VFXSpawner::TextBoxOf(const Platform::ParticleSystem& effect) const {
    const auto* label = effect.gameObject().GetComponentInChildren<Platform::WorldText>();
    if (label == nullptr || label->text.empty()) return std::nullopt;
    const Platform::Vector3 scale = label->transform().LossyScale();
    const float line = label->lineHeight * std::abs(scale.y);
    const float width = textGlyphWidth * line * static_cast<float>(CountCharacters(label->text));
    return TextBox{label->transform().Position().XY(), {0.5f * width, 0.5f * line * textBoxHeight}};
}

std::vector<TextBox> VFXSpawner::ShownPraiseWords(const FXMain& except) const {
    std::vector<TextBox> shown;
    for (const FXMain* holder : pool) {
        if (holder == &except || !holder->gameObject().ActiveInHierarchy()) continue;
        const Platform::ParticleSystem* effect = holder->fxObject.particleEffect;
        if (effect == nullptr || !effect->gameObject().ActiveInHierarchy()) continue;
        if (!IsPraiseWord(*holder)) continue;
        if (auto box = TextBoxOf(*effect)) shown.push_back(*box);
    }
    return shown;
}

void VFXSpawner::FitText(FXMain& holder, bool isStacked) {
    Platform::ParticleSystem* effect = holder.fxObject.particleEffect;
    if (effect == nullptr) return;
    std::optional<TextBox> box = TextBoxOf(*effect);
    if (!box) return;
    std::optional<ViewRect> view = ViewAt(effect->transform().Position().z);
    if (!view) return;
    Platform::Vector2 center =
        isStacked ? EffectTextLayout::PlaceClear(*box, ShownPraiseWords(holder), *view,
                                                 textEdgeMargin, textStackGap)
                  : EffectTextLayout::KeepInside(*box, *view, textEdgeMargin);
    Platform::Vector2 shift = center - box->center;
    // A rising text keeps its own vertical path (the coin text's rise is a tween on y).
    if (!isStacked) shift.y = 0.0f;
    Platform::Transform& pose = effect->transform();
    pose.SetPosition(pose.Position() + Platform::Vector3{shift.x, shift.y, 0.0f});
}

}  // namespace Brolt
