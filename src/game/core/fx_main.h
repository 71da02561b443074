#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace Platform {
class ParticleSystem;
}

namespace Brolt {

/// One effect a holder can play.
struct FXObject {
    std::string name;
    /// In the holder's own tree; its object is off while the effect is idle.
    Platform::ParticleSystem* particleEffect = nullptr;
};

/// An effect holder taken from the effect pool: plays one effect by name and goes back to the
/// pool (switches itself off) when the effect's duration of game time is over.
class FXMain : public Platform::Behaviour {
public:
    std::vector<FXObject> FXObjects;
    std::string bounceDust = "dust";
    std::vector<std::string> blastExplosions = {"great",   "nice",     "awesome",
                                                "amazing", "splendid", "superb"};
    std::string splitExplosion = "split";
    std::string revive = "revive";
    std::string coinCollectedText = "coin_text";
    std::string hitImpact = "hit_impact";
    /// The effect triggered last on this holder; empty before the first and after an unknown
    /// name.
    FXObject fxObject;

    /// Plays the first effect named `fxName` (exact match) with its child systems; the holder
    /// returns to the pool after the system's duration of game time. A later trigger on the
    /// same holder takes over the timer. An unknown name logs a warning (once per holder and
    /// name) and returns the holder at once. Call it on an active holder.
    void TriggerEffect(const std::string& fxName);
    /// Plays every effect for 1 s of game time, then stops them and returns the holder at the
    /// end of that frame. Call it on an active holder.
    void PrewarmEffects();
    /// Switches the objects of all effects off.
    void Reset();

private:
    Platform::Routine EffectTimer(Platform::Handle<Platform::ParticleSystem> played,
                                  float duration);
    Platform::Routine PrewarmRoutine();

    Platform::RoutineId effectTimer;
    std::vector<std::string> reportedUnknownNames;
};

}  // namespace Brolt
