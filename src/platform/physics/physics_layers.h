#pragma once

#include <cstdint>

namespace Platform {

/// Which layers may touch: a symmetric 32 x 32 matrix, every pair on by default. Changes reach
/// existing contacts at the next physics step.
class PhysicsLayers {
public:
    static constexpr int kLayerCount = 32;

    PhysicsLayers();

    /// Layers outside 0..31 are ignored.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    /// The matrix alone; colliders' own exclusions are applied by the world.
    bool CanCollide(int layerA, int layerB) const;
    /// Bumped on every change, so the world knows to refilter.
    unsigned Version() const { return version; }

private:
    uint32_t masks[kLayerCount];
    unsigned version = 0;
};

}  // namespace Platform
