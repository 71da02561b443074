#include "game/core/main.h"

#include "game/core/locator.h"
#include "platform/core/time.h"

namespace Brolt {
namespace {

constexpr int kTargetFramesPerSecond = 100;

}  // namespace

void Main::Awake() {
    Platform::Time::SetTargetFrameRate(kTargetFramesPerSecond);
    Locator::Init(*this);
}

}  // namespace Brolt
