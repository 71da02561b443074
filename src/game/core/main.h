#pragma once

#include "game/core/locator_fields.h"
#include "platform/core/behaviour.h"

namespace Brolt {

/// The game scene's bootstrap. Its fields are set by the scene; code never assigns them. When
/// the scene's objects are created (Awake, before any Start) it raises the frame-rate target and
/// fills the Locator.
class Main : public Platform::Behaviour {
public:
#define BROLT_DECLARE_FIELD(Type, name) Type name{};
    BROLT_MAIN_FIELDS(BROLT_DECLARE_FIELD)
#undef BROLT_DECLARE_FIELD

protected:
    void Awake() override;
};

}  // namespace Brolt
