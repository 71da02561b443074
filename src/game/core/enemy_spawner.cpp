#include "game/core/enemy_spawner.h"

#include "game/core/locator.h"
#include "game/entities/enemy.h"

namespace Brolt {

std::vector<Enemy*> EnemySpawner::GetActiveEnemyList() const { return GetActiveObjectsList(); }

const Platform::Template& EnemySpawner::ItemTemplate() const { return Locator::enemyTemplate; }

}  // namespace Brolt
