#pragma once

namespace Brolt {

class Enemy;

/// A size body of a ball.
class IEnemyType {
public:
    virtual ~IEnemyType() = default;
    virtual void Init(int index, Enemy& enemy) = 0;
};

}  // namespace Brolt
