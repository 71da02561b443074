#include "game/core/vfx_spawner.h"

#include "game/core/coin_collected.h"
#include "game/core/fx_main.h"
#include "game/core/locator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/render/particle_system.h"

namespace Brolt {
namespace {

// A text explosion rolls 0..10; multiples of 3 (4 chances in 11) show the split burst.
constexpr int kTextExplosionRolls = 11;
constexpr int kSplitBurstEvery = 3;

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
    Spawn(holder, word, position, scale);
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

}  // namespace Brolt
