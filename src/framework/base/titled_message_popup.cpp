#include "framework/base/titled_message_popup.h"

#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace Ondel {

void TitledMessagePopup::Show(CommonMessage commonMessage) {
    message = std::move(commonMessage);
    if (Platform::Text* title = txtTitle.Get(); title != nullptr && !message.title.empty()) {
        title->text = message.title;
    }
    if (Platform::Text* text = txtMessage.Get(); text != nullptr && !message.message.empty()) {
        text->text = message.message;
    }
    ShowPopup();
}

}  // namespace Ondel
