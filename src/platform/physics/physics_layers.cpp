#include "platform/physics/physics_layers.h"

namespace Platform {

namespace {

bool IsLayer(int layer) {
    return layer >= 0 && layer < PhysicsLayers::kLayerCount;
}

}  // namespace

PhysicsLayers::PhysicsLayers() {
    for (uint32_t& mask : masks) mask = 0xFFFFFFFFu;
}

void PhysicsLayers::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!IsLayer(layerA) || !IsLayer(layerB)) return;
    const uint32_t bitA = 1u << layerA;
    const uint32_t bitB = 1u << layerB;
    if (ignore) {
        masks[layerA] &= ~bitB;
        masks[layerB] &= ~bitA;
    } else {
        masks[layerA] |= bitB;
        masks[layerB] |= bitA;
    }
    ++version;
}

bool PhysicsLayers::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return !CanCollide(layerA, layerB);
}

bool PhysicsLayers::CanCollide(int layerA, int layerB) const {
    if (!IsLayer(layerA) || !IsLayer(layerB)) return false;
    return (masks[layerA] & (1u << layerB)) != 0;
}

}  // namespace Platform
