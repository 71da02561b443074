#pragma once

namespace Brolt {

/// A ball's size class; the values are stored codes and must not be renumbered.
enum class EnemyType : int { XL = 0, L = 1, M = 2, S = 3, PowerUp = 4 };

}  // namespace Brolt
