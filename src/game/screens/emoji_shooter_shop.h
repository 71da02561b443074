#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

namespace Brolt {

class ShooterCard;

/// The shooter collection tab: seven cards with their unlock levels and gem prices.
class EmojiShooterShop : public Platform::Behaviour {
public:
    Platform::Handle<ShooterCard> singleShotCard;
    Platform::Handle<ShooterCard> dualShotCard;
    Platform::Handle<ShooterCard> tripleShotCard;
    Platform::Handle<ShooterCard> spreadShotCard;
    Platform::Handle<ShooterCard> multiShotCard;
    Platform::Handle<ShooterCard> multiSpreadShotCard;
    Platform::Handle<ShooterCard> fiveShotCard;

    /// The card now equipped, shared by every card.
    static Platform::Handle<ShooterCard> equippedShooterCard;

    int shooter2_unlockValue = 0;
    int shooter3_unlockValue = 0;
    int shooter4_unlockValue = 0;
    int shooter5_unlockValue = 0;
    int shooter2_gemPrice = 0;
    int shooter3_gemPrice = 0;
    int shooter4_gemPrice = 0;
    int shooter5_gemPrice = 0;

    /// Reads the configuration, equips the single shot on the first run and sets up every
    /// card. The bottom bar calls it at start; it runs again whenever the tab opens.
    void Init();

    static void ResetStatics();

protected:
    void OnEnable() override;
};

}  // namespace Brolt
