#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/routine.h"

namespace Brolt {

/// The overlay shown after a won boss level. For now it only announces the win and reports
/// that it is done; the reward chest replaces it whole.
class BossRewards : public Platform::Behaviour {
public:
    /// True from creation until the overlay is done.
    bool bossRewardsInProgress = true;

protected:
    void OnEnable() override;

private:
    Platform::Routine ShowRoutine();
};

}  // namespace Brolt
