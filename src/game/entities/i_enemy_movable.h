#pragma once

namespace Platform {
class Behaviour;
}

namespace Brolt {

/// A ball's (or the boss's) movement strategy. Its timed steps run as routines on `enemy`.
class IEnemyMovable {
public:
    virtual ~IEnemyMovable() = default;
    virtual void Move(Platform::Behaviour& enemy) = 0;
    virtual void StopMove(Platform::Behaviour& enemy) = 0;
};

}  // namespace Brolt
