#include "framework/base/mono_parent.h"

#include <algorithm>

#include "framework/app/loader_script.h"
#include "framework/base/common_utils.h"
#include "framework/base/ui_controller.h"
#include "framework/services/prefs.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas.h"

namespace Ondel {

bool MonoParent::IsActiveInHeirarchy() const {
    return gameObject().ActiveInHierarchy();
}

bool MonoParent::IsActive() const {
    return gameObject().ActiveSelf();
}

std::string MonoParent::ClassName() const {
    const std::string full = TypeName();
    const size_t dot = full.rfind('.');
    return dot == std::string::npos ? full : full.substr(dot + 1);
}

std::string MonoParent::MethodName(std::source_location caller) {
    std::string name = caller.function_name();
    // "void Ondel::Popup::Show(int)" -> "Show"
    const size_t open = name.find('(');
    if (open != std::string::npos) name.resize(open);
    const size_t colon = name.rfind(':');
    if (colon != std::string::npos) name.erase(0, colon + 1);
    const size_t blank = name.rfind(' ');
    if (blank != std::string::npos) name.erase(0, blank + 1);
    return name;
}

std::string MonoParent::ClassMethodName(std::source_location caller) const {
    return ClassName() + " " + MethodName(caller) + "()";
}

void MonoParent::SetPosition(Platform::Vector3 position) {
    transform().SetPosition(position);
}

Platform::Vector3 MonoParent::GetPosition() const {
    return transform().Position();
}

void MonoParent::SetScale(Platform::Vector3 scale) {
    transform().SetLocalScale(scale);
}

void MonoParent::SetLocalPosition(Platform::Vector3 position) {
    transform().SetLocalPosition(position);
}

void MonoParent::SetActive(bool active) {
    gameObject().SetActive(active);
}

void MonoParent::UpdateCanvasOrder() {
    Platform::Canvas* canvas = gameObject().GetComponent<Platform::Canvas>();
    if (canvas == nullptr) canvas = gameObject().GetComponentInChildren<Platform::Canvas>();
    if (canvas == nullptr) canvas = gameObject().GetComponentInParent<Platform::Canvas>();
    if (canvas == nullptr) return;
    canvas->sortingOrder = GetUpdatedCanvasOrder();
}

int MonoParent::GetUpdatedCanvasOrder() {
    const int order = Prefs::CurrentCanvasOrder();
    Prefs::SetCurrentCanvasOrder(order + 1);
    return order;
}

void MonoParent::GetUpdatedCanvasOrderValue() {
    int highest = 0;
    for (const Platform::Canvas* canvas : Platform::Canvas::ActiveCanvases()) {
        highest = std::max(highest, canvas->sortingOrder);
    }
    Prefs::SetCurrentCanvasOrder(highest);
}

bool MonoParent::IsInternetOn(bool showNoInternetPopup) {
    const bool isOn = CommonUtils::IsInternetIsOn();
    if (!isOn && showNoInternetPopup) {
        if (UIController* controller = UIController::Instance()) controller->ShowNoInternetPopup();
    }
    return isOn;
}

void MonoParent::HideLoader() {
    LoaderScript::HideIfPresent();
}

}  // namespace Ondel
