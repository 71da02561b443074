#include "game/core/locator.h"

#include "game/core/main.h"
#include "game/entities/coin_generator.h"
#include "platform/core/run_state.h"

namespace Brolt {

#define BROLT_DEFINE_STATIC_FIELD(Type, name) Type Locator::name{};
BROLT_MAIN_FIELDS(BROLT_DEFINE_STATIC_FIELD)
#undef BROLT_DEFINE_STATIC_FIELD
std::shared_ptr<CoinGenerator> Locator::coinGenerator;
const Platform::RunState::Entry locatorRunState("Locator", &Locator::Reset);

void Locator::Init(const Main& main) {
#define BROLT_COPY_FIELD(Type, name) name = main.name;
    BROLT_MAIN_FIELDS(BROLT_COPY_FIELD)
#undef BROLT_COPY_FIELD
    coinGenerator = std::make_shared<CoinGenerator>();
}

void Locator::Reset() {
#define BROLT_CLEAR_FIELD(Type, name) name = Type{};
    BROLT_MAIN_FIELDS(BROLT_CLEAR_FIELD)
#undef BROLT_CLEAR_FIELD
    coinGenerator.reset();
}

}  // namespace Brolt
