#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/routine.h"

namespace Brolt {

/// The lasting power-ups (ghost, freeze) and the coin blast's value.
class PowerUps : public Platform::Behaviour {
public:
    float freezePowerImaginaryYPoint = -10.0f;
    float freezePowerDragValue = 20.0f;
    Platform::RoutineId ghostCor;
    Platform::RoutineId freezeCor;
    Platform::RoutineId updateRigidbodyDragCor;
    /// Read by every ball body every frame.
    bool freezeActivated = false;
    float ghostPowerDuration = 0.0f;
    float freezePowerDuration = 0.0f;
    int coinBlastValueBase = 0;
    int coinBlastIncrementValue = 0;

    /// Shooter half transparent and invincible for ghostPowerDuration s of game time; a second
    /// one restarts the full duration.
    void ActivateGhostPowerUp();
    /// Ends the ghost at once: opaque and no longer invincible.
    void DeactivateGhostPowerUp();
    /// Frost shown and steeply falling balls above freezePowerImaginaryYPoint slowed, once per
    /// physics step, for freezePowerDuration s of game time; a second one restarts it.
    void ActivateFreezePowerUp();
    /// Ends the freeze at once (ResetRigidBody).
    void DeactivateFreezePowerUp();
    /// Does nothing: the shooter pays the coin blast.
    void ActivateCoinBlastPowerUp() {}
    /// The coin blast's payment at the stored income level.
    int CoinBlastValueFinal() const;
    void ShowFrost();
    void HideFrost();
    /// Drag 0 on every pooled ball; freeze off.
    void ResetRigidBody();

protected:
    void Awake() override;

private:
    Platform::Routine GhostRoutine();
    Platform::Routine FreezeRoutine();
    Platform::Routine FreezePhysicsRoutine();
    void TintPlayer(float alpha);
};

}  // namespace Brolt
