#include "game/core/fx_main.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/particle_system.h"

namespace Brolt {
namespace {

// Long enough for every effect to have drawn its first particles once.
constexpr float kPrewarmSeconds = 1.0f;

}  // namespace

void FXMain::TriggerEffect(const std::string& fxName) {
    auto found = std::find_if(FXObjects.begin(), FXObjects.end(),
                              [&fxName](const FXObject& effect) { return effect.name == fxName; });
    if (found == FXObjects.end() || found->particleEffect == nullptr) {
        fxObject = {};
        // A name the template lacks is a content mistake; warn without flooding the log, and
        // free the holder at once rather than keep it busy with nothing to show.
        if (std::find(reportedUnknownNames.begin(), reportedUnknownNames.end(), fxName) ==
            reportedUnknownNames.end()) {
            reportedUnknownNames.push_back(fxName);
            LOG_WARNING("fx", "no effect named \"" + fxName + "\" on " + gameObject().Name() +
                                  "; the holder goes back to the pool unused");
        }
        Reset();
        gameObject().SetActive(false);
        return;
    }
    fxObject = *found;
    Platform::ParticleSystem& system = *found->particleEffect;
    system.gameObject().SetActive(true);
    system.Play(true);
    // The last trigger owns the holder: an earlier timer must not cut the new effect short
    // (FXMainTest.ALaterTriggerOwnsTheHolder).
    StopCoroutine(effectTimer);
    effectTimer = StartCoroutine(EffectTimer(system, system.duration));
}

void FXMain::PrewarmEffects() {
    StartCoroutine(PrewarmRoutine());
}

void FXMain::Reset() {
    for (FXObject& effect : FXObjects) {
        if (effect.particleEffect != nullptr) effect.particleEffect->gameObject().SetActive(false);
    }
}

Platform::Routine FXMain::EffectTimer(Platform::Handle<Platform::ParticleSystem> played,
                                      float duration) {
    co_await Platform::WaitForSeconds(duration);
    Reset();
    if (Platform::ParticleSystem* system = played.Get()) system->Stop(true);
    gameObject().SetActive(false);
}

Platform::Routine FXMain::PrewarmRoutine() {
    for (FXObject& effect : FXObjects) {
        if (effect.particleEffect == nullptr) continue;
        effect.particleEffect->gameObject().SetActive(true);
        effect.particleEffect->Play(true);
    }
    co_await Platform::WaitForSeconds(kPrewarmSeconds);
    for (FXObject& effect : FXObjects) {
        if (effect.particleEffect == nullptr) continue;
        effect.particleEffect->Stop(true);
        effect.particleEffect->gameObject().SetActive(false);
    }
    co_await Platform::WaitForEndOfFrame();
    gameObject().SetActive(false);
}

}  // namespace Brolt
