#pragma once

namespace Platform {
class GameObject;
}

namespace App {

/// The boss template (Locator::enemyBossTemplate): an EnemyBoss with its upright tag (and the
/// ball's hidden share displays) and one "XL" body (EnemyObjectBoss, an ogre face, a child
/// "Trigger" that meets projectiles). No physics body anywhere: the boss moves by tweens.
void BuildEnemyBoss(Platform::GameObject& root);

/// The boss banner (Locator::bossEntryTemplate), built under the heads-up canvas (reference
/// units 1080 x 1920); it removes itself after 2 s of real time.
void BuildBossEntry(Platform::GameObject& root);

}  // namespace App
