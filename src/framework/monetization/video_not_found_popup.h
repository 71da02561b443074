#pragma once

#include "framework/base/closable_popup.h"

namespace Ondel {

/// Said when a rewarded video was asked for and none was ready. Its close button (debounced)
/// appends "0" to Prefs::RateUsValidation before closing.
class VideoNotFoundPopup : public ClosablePopup {
protected:
    void SetListeners() override;
    void RemoveListeners() override;

private:
    void OnClickClose();
};

}  // namespace Ondel
