#pragma once

#include <string>

#include "framework/base/mono_parent.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/vector.h"

namespace Platform {
class Text;
class Transform;
}  // namespace Platform

namespace Ondel {

/// The balance label. A change counts to the new balance in ten steps; touch input is off for
/// the first part of the count, so the player does not act on a half-counted balance.
class CurrencyDisplay : public MonoParent {
public:
    Platform::Handle<Platform::Text> txtGemsBalance;
    /// The coin icon, where the flying coins land.
    Platform::Transform* coinImg = nullptr;
    /// The balance last shown after a finished count.
    int lastBalance = 0;
    /// The change waiting to be counted.
    int updatedBY = 0;

    /// Where the last display to start has its coin icon.
    static Platform::Vector3 PositionedCoin();
    /// With group separators and no decimals: 12,345 and -1,000.
    static std::string FormatBalance(int balance);

    void RefreshCurrencyBalance();
    void OnStorageDataSynced();

    /// Back to (0, 0, 0).
    static void ResetCoinPosition();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnCurrencyUpdated(int change);
    Platform::Routine StoreCoinPosition();
    Platform::Routine CountAfterDelay();
    Platform::Routine PlayCurrencyIncreaseCounter(int change);
    void Show(int balance);
};

}  // namespace Ondel
