#pragma once

#include "game/core/pooled_spawner.h"

namespace Brolt {

class Enemy;

/// The pool of balls, built from the Locator's enemy template.
class EnemySpawner : public PooledSpawner<Enemy> {
public:
    /// The balls active in the scene, in pool order; the level generator weighs them.
    std::vector<Enemy*> GetActiveEnemyList() const;

protected:
    const Platform::Template& ItemTemplate() const override;
};

}  // namespace Brolt
