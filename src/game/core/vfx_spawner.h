#pragma once

#include <string>

// Complete here: the pool's template code is instantiated wherever a VFXSpawner is made.
#include "game/core/fx_main.h"
#include "game/core/pooled_spawner.h"
#include "platform/core/vector.h"

namespace Platform {
class Transform;
}

namespace Brolt {

/// The pool of effect holders: plays effects by name at a point of the field. Each spawn takes
/// a holder, switches it on, triggers one effect and places that effect's object at `position`
/// (world) with local scale `scale`; the holder goes back by itself when the effect is over.
class VFXSpawner : public PooledSpawner<FXMain> {
public:
    void SpawnBounceDust(Platform::Vector3 position, Platform::Vector3 scale);
    void SpawnSplitExplosion(Platform::Vector3 position, Platform::Vector3 scale);
    /// A praise word 7 times in 11, else the split burst.
    void SpawnTextExplosion(Platform::Vector3 position, Platform::Vector3 scale);
    void SpawnRevive(Platform::Vector3 position, Platform::Vector3 scale);
    /// The rising coin text, started with `text`.
    void SpawnCoinCollected(Platform::Vector3 position, Platform::Vector3 scale,
                            const std::string& text);
    /// Does nothing.
    void SpawnHitImpact(Platform::Vector3 position, Platform::Transform& parent);

protected:
    /// Stocks the holders, then prewarms the effects on one of them.
    void Start() override;
    const Platform::Template& ItemTemplate() const override;

private:
    /// A free holder, switched on.
    FXMain& TakeHolder();
    /// Triggers `fxName` on `holder` and places the effect; false when the holder has no such
    /// effect (it is back in the pool then).
    bool Spawn(FXMain& holder, const std::string& fxName, Platform::Vector3 position,
               Platform::Vector3 scale);
};

}  // namespace Brolt
