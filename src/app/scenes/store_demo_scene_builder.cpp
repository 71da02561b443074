#include "app/scenes/store_demo_scene_builder.h"

#include "app/scenes/app_framework_builder.h"
#include "app/scenes/popup_templates.h"
#include "app/scenes/demo_backdrop.h"
#include "app/scenes/ui_kit.h"
#include "framework/base/ui_controller.h"
#include "framework/monetization/iap_button.h"
#include "framework/monetization/shop_popup.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace App {
namespace {

constexpr float kPressAfterSeconds = 1.5f;

class StoreDemo : public Platform::Behaviour {
protected:
    void Start() override { StartCoroutine(OpenAndPressRoutine()); }

private:
    Platform::Routine OpenAndPressRoutine() {
        Ondel::UIController* controller = Ondel::UIController::Instance();
        if (controller == nullptr) co_return;
        controller->ShowShopPopup();
        co_await Platform::WaitForSecondsRealtime(kPressAfterSeconds);
        Platform::Scene* scene = gameObject().GetScene();
        if (scene == nullptr) co_return;
        for (size_t index = 0; index < scene->RootCount(); ++index) {
            auto* shop = scene->Root(index).GetComponent<Ondel::ShopPopup>();
            if (shop == nullptr || shop->storeButtons.empty()) continue;
            if (Ondel::IAPButton* first = shop->storeButtons.front().Get()) {
                first->OnPurchaseButtonPressed();
            }
            co_return;
        }
    }
};

}  // namespace

void BuildStoreDemoScene(Platform::Scene& scene) {
    Platform::Camera& camera = AddDemoCamera(scene);
    BuildAppFramework(scene);
    BuildUIFramework(scene);

    AddDemoBackdrop(scene, camera, false);
    scene.CreateGameObject("StoreDemo").AddComponent<StoreDemo>();
}

}  // namespace App
