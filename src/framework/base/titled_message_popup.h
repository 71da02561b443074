#pragma once

#include "framework/base/closable_popup.h"
#include "framework/base/common_message_popup.h"
#include "platform/core/handle.h"

namespace Platform {
class Text;
}

namespace Ondel {

/// A closable popup that shows a message record's title and text.
class TitledMessagePopup : public ClosablePopup {
public:
    CommonMessage message;
    Platform::Handle<Platform::Text> txtTitle;
    Platform::Handle<Platform::Text> txtMessage;

    /// Stores the record, shows its title and text (those that are not empty) and activates the
    /// popup.
    void Show(CommonMessage commonMessage);
};

}  // namespace Ondel
