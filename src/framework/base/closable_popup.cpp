#include "framework/base/closable_popup.h"

#include "framework/app/input_manager.h"
#include "platform/ui/button.h"

namespace Ondel {

void ClosablePopup::OnEnable() {
    PopupBaseClass::OnEnable();
    RemoveListeners();
    SetListeners();
}

void ClosablePopup::OnDisable() {
    RemoveListeners();
}

void ClosablePopup::SetListeners() {
    if (Platform::Button* close = buttonClose.Get()) {
        close->onClick.Add(this, &ClosablePopup::OnClickClose);
    }
}

void ClosablePopup::RemoveListeners() {
    if (Platform::Button* close = buttonClose.Get()) {
        close->onClick.Remove(this, &ClosablePopup::OnClickClose);
    }
}

void ClosablePopup::OnClickClose() {
    if (!InputManager::AcceptTap()) return;
    ClosePopup();
}

}  // namespace Ondel
