#pragma once

#include <memory>

#include "game/core/locator_fields.h"

namespace Brolt {

class Main;
class CoinGenerator;

/// Static registry of the game scene's services and templates, filled by Main before any
/// component starts. Every field is empty until Init.
class Locator {
public:
#define BROLT_DECLARE_STATIC_FIELD(Type, name) static Type name;
    BROLT_MAIN_FIELDS(BROLT_DECLARE_STATIC_FIELD)
#undef BROLT_DECLARE_STATIC_FIELD
    /// Created by Init itself with its construction defaults; lives until Reset.
    static std::shared_ptr<CoinGenerator> coinGenerator;

    /// Copies every reference of `main` into the field of the same name and creates a new
    /// coin generator. Called once per game scene, by Main.
    static void Init(const Main& main);
    /// Empties every field. The app calls it at boot and shutdown so that nothing of one boot
    /// reaches the next.
    static void Reset();
};

}  // namespace Brolt
