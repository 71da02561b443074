#pragma once

#include "framework/base/mono_parent.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace Ondel {

class CurrencyDisplay;
class TopBar;

/// The home screen's own script: the top bar in its home state, the balance label kept
/// current, and the daily reward offered once the screen first shows.
class HomeScript : public MonoParent {
public:
    Platform::Handle<TopBar> topBar;
    Platform::Handle<CurrencyDisplay> currencyDisplay;

    /// Plus hidden; settings and achievements shown.
    void UpdateTopbarContent();
    /// Opens the daily-rewards popup when a reward is due.
    void ManagePopup();

protected:
    void Start() override;
    void OnDestroy() override;
    void SetListeners() override;
    void RemoveListeners() override;

private:
    void OnCoinsUpdate(int change);
    Platform::Routine ManagePopupAfterDelay();
};

}  // namespace Ondel
