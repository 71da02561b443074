#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/vector.h"

namespace Platform {
class ParticleSystem;
class WorldText;
}  // namespace Platform

namespace App {

/// Animates the WorldText on its object by the play time of the nearest ParticleSystem at or
/// above it, so the word lives and dies with its effect: it pops in, rises and fades out over
/// the system's duration, and is hidden while the system is not playing.
class EffectText final : public Platform::Behaviour {
public:
    EffectText();

    /// Fraction of the duration the pop takes, and the scale it overshoots to.
    float popFraction = 0.2f;
    float popPeakScale = 1.3f;
    /// Local units the text climbs over the duration.
    float riseUnits = 0.6f;
    /// Fraction of the duration after which the text fades out.
    float fadeFromFraction = 0.55f;
    /// When set, the word is this key's text in the language current when its effect starts or
    /// pops in again; a world text has no label script to follow the language.
    std::string key;

protected:
    void Awake() override;
    void LateUpdate() override;
    /// Hidden until its next LateUpdate, so a reused word never flashes its last pose; the
    /// pose goes back to rest.
    void OnDisable() override;
    void OnEnable() override;

private:
    void ReadWord();

    Platform::Handle<Platform::ParticleSystem> system;
    Platform::Handle<Platform::WorldText> label;
    Platform::Vector3 restPosition;
    Platform::Vector3 restScale;
};

}  // namespace App
