#pragma once

#include "platform/core/behaviour.h"

namespace Brolt {

/// A game state: a scene component that exists once. States are compared by identity.
class IState : public Platform::Behaviour {
public:
    virtual void Enter() = 0;
    virtual void Exit() = 0;
};

}  // namespace Brolt
