#pragma once

#include "game/entities/enemy_type.h"
#include "platform/core/behaviour.h"

namespace Brolt {

/// A ball of the field: pooled by EnemySpawner.
class Enemy : public Platform::Behaviour {
public:
    EnemyType activeEnemyType = EnemyType::S;

    EnemyType GetEnemyType() const;
};

inline EnemyType Enemy::GetEnemyType() const { return activeEnemyType; }

}  // namespace Brolt
