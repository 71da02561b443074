#pragma once

#include "game/core/dialog_box.h"
#include "game/core/pooled_spawner.h"
#include "platform/core/routine.h"

namespace Brolt {

/// The speech boxes that rise behind the play field while a level runs: a pool of boxes built
/// from `dialogBoxTemplate`, one new box every 2 s of game time. Sits on the canvas the boxes
/// are laid out in.
class BackgroundAnimation : public PooledSpawner<DialogBox> {
public:
    Platform::Template dialogBoxTemplate;
    /// The running animation routine, or null.
    Platform::RoutineId cor;

    /// Stops a running animation and starts a new one; the object must be active.
    void StartBackgroundAnimation();
    /// Switches every box off and stops the routine.
    void StopBackgroundAnimation();

protected:
    const Platform::Template& ItemTemplate() const override;

private:
    Platform::Routine BackgroundAnimationRoutine();
};

inline const Platform::Template& BackgroundAnimation::ItemTemplate() const {
    return dialogBoxTemplate;
}

}  // namespace Brolt
